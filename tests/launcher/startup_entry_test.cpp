/*
 * Checks how an autostart entry is written for a program: the path of its .desktop file, its text,
 * the quoting of the Exec value and the reaction to a failed write. The tests call the platform
 * function CreateAutostartEntry directly, then go through launcher::CreateStartupEntry, which adds
 * the messages to the user. Results are read back from disk and compared with the text expected.
 * The configuration folder comes from the environment, so tests that need another place change the
 * variables through ScopedEnv before calling.
 */
#include "launcher/startup_entry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/app_directory.h"
#include "platform/core/autostart.h"
#include "platform/ui/mouse_pointer.h"
#include "preferences_support.h"

using namespace werkbank;
using namespace werkbank::platform;
using werkbank::testing::ScopedEnv;

namespace {

class StartupEntry : public werkbank::testing::PreferencesTest {};

// Returns what follows "Exec=" on the first such line, the prefix being 5 characters long. An
// entry without that line gives a null string, which then fails the comparison in the caller.
QString ExecLine(const QString& entry) {
  for (const QString& line : entry.split('\n'))
    if (line.startsWith("Exec=")) return line.mid(5);
  return {};
}

}  // namespace

TEST_F(StartupEntry, WritesTheEntryAndItsFolder) {
  // The folder must be missing at the start, otherwise the test would not show that writing the
  // entry also creates it.
  ASSERT_FALSE(QDir(ConfigHome() + "/autostart").exists());
  EXPECT_TRUE(CreateAutostartEntry("Termin-Starter", "/opt/werkbank/termin"));
  EXPECT_EQ(AutostartEntryPath("Termin-Starter"), ConfigHome() + "/autostart/Termin-Starter.desktop");
  EXPECT_EQ(EntryText("Termin-Starter"), ExpectedEntry("Termin-Starter", "/opt/werkbank/termin"));
}

TEST_F(StartupEntry, ReplacesAnExistingEntryAndLeavesNothingElse) {
  ASSERT_TRUE(QDir().mkpath(ConfigHome() + "/autostart"));
  QFile old(AutostartEntryPath("Werkbanker"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  // The old text is longer than the new entry, so overwriting without truncating would leave its
  // tail behind. A surviving Hidden=true would also switch the entry off.
  old.write(
      "[Desktop Entry]\nType=Application\nName=Werkbanker\nExec=/alt/werkbank --irgendwas\nHidden=true\n"
      "Comment=ein viel längerer alter Eintrag, der nicht stehen bleiben darf\n");
  old.close();

  EXPECT_TRUE(CreateAutostartEntry("Werkbanker", "/neu/werkbank"));
  EXPECT_EQ(EntryText("Werkbanker"), ExpectedEntry("Werkbanker", "/neu/werkbank"));
  // Hidden files are listed too, so a leftover temporary file with a leading dot would be noticed.
  EXPECT_EQ(QDir(ConfigHome() + "/autostart").entryList(QDir::Files | QDir::Hidden), QStringList{"Werkbanker.desktop"});
}

// Readers undo the string escapes first and then the quotes, so the quoting comes first and
// backslashes end up doubled on top of it.
TEST_F(StartupEntry, QuotesProgramPathsThatNeedIt) {
  struct Case {
    QString program;
    QString exec;
  };
  // A dollar sign, quote or backtick gets a backslash inside the quotes, which is then doubled:
  // a$b is stored as a\\$b, read as a\$b after the first pass and as a$b after the second. One
  // backslash therefore becomes four. Spaces, brackets and apostrophes need the quotes alone,
  // umlauts need nothing. A percent sign starts a field code, so it is doubled, with or without
  // quotes.
  const Case cases[] = {
      {"/opt/werkbank/termin", "/opt/werkbank/termin"},
      {"/home/jörg/werkbank/termin", "/home/jörg/werkbank/termin"},
      {"/home/max mustermann/termin", "\"/home/max mustermann/termin\""},
      {"/opt/a$b/termin", "\"/opt/a\\\\$b/termin\""},
      {"/opt/a\"b/termin", "\"/opt/a\\\\\"b/termin\""},
      {"/opt/a`b/termin", "\"/opt/a\\\\`b/termin\""},
      {"/opt/a\\b/termin", "\"/opt/a\\\\\\\\b/termin\""},
      {"/opt/Büro (alt)/termin", "\"/opt/Büro (alt)/termin\""},
      {"/opt/it's/termin", "\"/opt/it's/termin\""},
      {"/opt/100%/termin", "/opt/100%%/termin"},
      {"/opt/100% neu/termin", "\"/opt/100%% neu/termin\""},
  };
  for (const Case& c : cases) {
    // All cases write to the same entry name. Stopping on a failed write keeps the next line from
    // judging the entry of the previous case.
    ASSERT_TRUE(CreateAutostartEntry("Termin-Starter", c.program));
    EXPECT_EQ(ExecLine(EntryText("Termin-Starter")), c.exec) << c.program.toStdString();
  }
}

TEST_F(StartupEntry, FallsBackToTheHomeConfigFolder) {
  QTemporaryDir home;
  const ScopedEnv homeEnv("HOME", home.path().toLocal8Bit());
  // A relative XDG_CONFIG_HOME is not resolved against the working directory; the path falls back
  // to .config below HOME.
  for (const char* configHome : {"", "relativ/config"}) {
    const ScopedEnv unset("XDG_CONFIG_HOME", configHome);
    EXPECT_EQ(AutostartEntryPath("Werkbanker"), home.path() + "/.config/autostart/Werkbanker.desktop") << configHome;
  }
  const ScopedEnv unset("XDG_CONFIG_HOME", "");
  EXPECT_TRUE(CreateAutostartEntry("Werkbanker", "/opt/werkbank/werkbank"));
  EXPECT_TRUE(QFile::exists(home.path() + "/.config/autostart/Werkbanker.desktop"));
}

TEST_F(StartupEntry, CreatesTheEntryOfASuiteProgramQuietly) {
  // Beside the running program, not in the data folder, which differs after a system-wide
  // installation.
  const QString termin = QCoreApplication::applicationDirPath() + "/termin";
  EXPECT_EQ(launcher::SuiteProgramPath("termin"), termin);
  EXPECT_TRUE(launcher::CreateStartupEntry("Termin-Starter", launcher::SuiteProgramPath("termin")));
  EXPECT_EQ(EntryText("Termin-Starter"), ExpectedEntry("Termin-Starter", termin));
  // Success is silent: no dialog, no beep, and the mouse pointer is back to normal once the call
  // returns.
  EXPECT_TRUE(dialogs_.Shown().empty());
  EXPECT_EQ(dialogs_.Beeps(), 0);
  EXPECT_EQ(CurrentMousePointer(), MousePointer::Normal);
}

// A file where the configuration folder should be: no folder can be made there, whoever runs
// the test.
TEST_F(StartupEntry, ReportsAnEntryThatCannotBeWritten) {
  const QString blocker = ConfigHome() + "/keinordner";
  QFile file(blocker);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const ScopedEnv configEnv("XDG_CONFIG_HOME", blocker.toLocal8Bit());

  // The platform function reports failure through its return value alone. The single dialog
  // counted below belongs to the launcher call after it.
  EXPECT_FALSE(CreateAutostartEntry("Termin-Starter", "/opt/werkbank/termin"));
  EXPECT_FALSE(launcher::CreateStartupEntry("Termin-Starter", "/opt/werkbank/termin"));
  // Stops here if the count is wrong, because the following lines index the first dialog.
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, "Fehler beim Erzeugen des Programm-Icon!");
  EXPECT_EQ(dialogs_.Shown()[0].title, "Installation");
  EXPECT_EQ(dialogs_.Shown()[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(dialogs_.Shown()[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(dialogs_.Beeps(), 1);
  EXPECT_EQ(SoundsPlayed(), QStringList{SoundPath("message")});
  // The pointer has to return to normal on the failure path as well.
  EXPECT_EQ(CurrentMousePointer(), MousePointer::Normal);
}
