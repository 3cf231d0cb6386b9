// The installer as a user meets it: the media made from this build, `setup` started from the
// first medium on a desktop, a target typed in, and the installed suite run from there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "setup/install_list.h"
#include "support/x_display.h"

using namespace werkbank;
using werkbank::testing::XDisplay;

namespace {

const QString kBuild = QStringLiteral(WERKBANK_BUILD_DIR);

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
}

// A program of the build as the media carry it: without its symbols.
QByteArray Stripped(const QString& path) {
  QTemporaryDir work;
  QProcess strip;
  strip.start(QStringLiteral("strip"), {QStringLiteral("--strip-unneeded"), QStringLiteral("-o"),
                                        work.filePath(QStringLiteral("programm")), path});
  if (!strip.waitForFinished(-1) || strip.exitCode() != 0) return QByteArray("<strip fehlgeschlagen>");
  return Read(work.filePath(QStringLiteral("programm")));
}

bool Executable(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 && (info.st_mode & S_IXUSR);
}

// The media in folders side by side: disk1 with the installer, disk2, disk3. They stay in
// the build folder, so that a second run packs only what the build has changed since.
const QString kMedia = kBuild + QStringLiteral("/test-medien");

QString MakeDisks() {
  QProcess script;
  script.setProcessChannelMode(QProcess::MergedChannels);
  script.start(QStringLiteral(WERKBANK_SOURCE_DIR "/scripts/make-disks"), {kBuild, kMedia});
  if (!script.waitForFinished(-1) || script.exitCode() != 0) return QString::fromUtf8(script.readAll());
  return {};
}

// Distribution media are read-only: the media folders are, while the installer runs from them
// (the permission bits count, for the superuser too), and writable again for the next make-disks.
class ReadOnlyMedia {
 public:
  explicit ReadOnlyMedia(const QDir& media) : media_(media) { SetWritable(false); }
  ~ReadOnlyMedia() { SetWritable(true); }
  ReadOnlyMedia(const ReadOnlyMedia&) = delete;
  ReadOnlyMedia& operator=(const ReadOnlyMedia&) = delete;

 private:
  void SetWritable(bool writable) const {
    const QFile::Permissions readable =
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    for (const char* folder : {"disk1", "disk2", "disk3"})
      QFile::setPermissions(media_.filePath(folder), writable ? readable | QFile::WriteOwner : readable);
  }
  QDir media_;
};

// A new managed window titled "Installation" that is none of the known ones.
std::optional<XDisplay::ManagedWindow> NextInstallationWindow(const XDisplay& display, QList<unsigned long>& known) {
  for (int attempt = 0; attempt < 600; ++attempt) {
    for (const unsigned long id : display.ClientWindows()) {
      if (known.contains(id)) continue;
      const auto window = display.WaitUntilManaged(id);
      if (!window) continue;
      known << id;
      if (window->title == QStringLiteral("Installation")) return window;
    }
    QThread::msleep(50);
  }
  return std::nullopt;
}

TEST(SetupProgram, MakesMediaInstallsFromThemAndTheInstalledSuiteRuns) {
  ASSERT_EQ(MakeDisks().toStdString(), "");
  const QDir media(kMedia);
  for (const char* folder : {"disk1", "disk2", "disk3"}) EXPECT_TRUE(media.exists(folder)) << folder;
  EXPECT_TRUE(media.exists("disk1/setup"));
  EXPECT_TRUE(media.exists("disk1/werkbank.ex_"));
  EXPECT_TRUE(media.exists("disk2/alarm.wa_"));
  EXPECT_TRUE(media.exists("disk3/aufklebe.lb_"));

  const ReadOnlyMedia readOnly(media);
  const XDisplay display;
  if (!display.Running()) GTEST_SKIP() << "no X server: " << display.Error().toStdString();
  ASSERT_EQ(display.WindowManagerError().toStdString(), "");

  // The user's folders of this test alone: home, menus and the target in it.
  QTemporaryDir home;
  const QString target = home.filePath("Meine Programme/Werkbank");
  QProcessEnvironment env = display.Environment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("HOME", home.path());
  env.insert("XDG_DATA_HOME", home.filePath("daten"));
  env.insert("XDG_CONFIG_HOME", home.filePath("einstellungen"));
  env.insert("XDG_RUNTIME_DIR", home.path());
  QProcess setup;
  setup.setProcessEnvironment(env);
  setup.setProcessChannelMode(QProcess::MergedChannels);
  setup.start(media.filePath("disk1/setup"), {});
  ASSERT_TRUE(setup.waitForStarted());

  QList<unsigned long> known;
  const auto dialog = NextInstallationWindow(display, known);
  ASSERT_TRUE(dialog.has_value()) << setup.readAll().toStdString();
  const QString id = QString::number(dialog->id);
  // The focus starts on `start`: up into the field, which selects its text, type over it,
  // Enter back to `start`, and the space bar presses it.
  display.Run("xdotool", {"windowactivate", "--sync", id, "key", "--delay", "50", "Up"});
  display.Run("xdotool", {"type", "--delay", "20", target});
  display.Run("xdotool", {"key", "--delay", "50", "Return", "space"});

  const auto outcome = NextInstallationWindow(display, known);
  ASSERT_TRUE(outcome.has_value()) << setup.readAll().toStdString();
  display.Run("xdotool", {"windowactivate", "--sync", QString::number(outcome->id), "key", "Return"});
  ASSERT_TRUE(setup.waitForFinished(60000)) << setup.readAll().toStdString();
  EXPECT_EQ(setup.exitCode(), 0);

  // Every file as the build made it (the programs stripped) and executable, nothing else
  // beside them.
  QStringList expected;
  for (const QString& entry : setup::InstallList()) {
    if (!setup::IsFileEntry(entry)) continue;
    const QString name = setup::BuildFileName(entry);
    expected << name;
    const QString built = kBuild + "/app/" + name;
    EXPECT_TRUE(Read(target + u'/' + name) == (setup::IsProgram(entry) ? Stripped(built) : Read(built)))
        << qPrintable(name);
    EXPECT_EQ(Executable(target + u'/' + name), setup::IsProgram(entry)) << qPrintable(name);
  }
  expected.sort();
  EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
  // The installer made no data folder of the suite for itself.
  EXPECT_FALSE(QFileInfo::exists(home.filePath("daten/Werkbank")));

  // The menu with its two entries.
  const QString werkbanker = Read(home.filePath("daten/applications/werkbank-werkbanker.desktop"));
  EXPECT_TRUE(werkbanker.contains("Name=Werkbanker\n")) << werkbanker.toStdString();
  EXPECT_TRUE(werkbanker.contains("Exec=\"" + target + "/werkbank\"\n")) << werkbanker.toStdString();
  EXPECT_TRUE(werkbanker.contains("Path=" + target + "\n"));
  EXPECT_TRUE(werkbanker.contains("Categories=X-Werkbank;\n"));
  // The launcher's windows (class "werkbank") belong to this entry.
  EXPECT_TRUE(werkbanker.contains("StartupWMClass=werkbank\n")) << werkbanker.toStdString();
  const QString readMe = Read(home.filePath("daten/applications/werkbank-liesmich.desktop"));
  EXPECT_TRUE(readMe.contains("Exec=xdg-open \"" + target + "/Liesmich.doc\"\n")) << readMe.toStdString();
  EXPECT_TRUE(Read(home.filePath("daten/desktop-directories/werkbank.directory")).contains("Name=Werkbank\n"));
  EXPECT_TRUE(Read(home.filePath("einstellungen/menus/applications-merged/werkbank.menu"))
                  .contains("<Category>X-Werkbank</Category>"));

  // The installed termin finds its window module beside it and shows what is due.
  {
    QFile calendar(target + "/Kalender.INI");
    ASSERT_TRUE(calendar.open(QIODevice::WriteOnly));
    calendar.write("[Dezember]\r\n20=JX20.12.20.12. 02026Heute\r\n");
  }
  QProcess termin;
  QProcessEnvironment fake = env;
  fake.insert("LD_PRELOAD", "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1");
  fake.insert("FAKETIME", "@2026-12-20 10:00:00");
  fake.insert("NO_FAKE_STAT", "1");
  fake.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");
  termin.setProcessEnvironment(fake);
  termin.setProcessChannelMode(QProcess::MergedChannels);
  termin.start(target + "/termin", {});
  ASSERT_TRUE(termin.waitForStarted());
  const auto reminder = display.WaitForWindow([](const QString& title) { return title.contains("Heutiges Datum"); });
  ASSERT_TRUE(reminder.has_value()) << termin.readAll().toStdString();
  display.Run("xdotool", {"windowactivate", "--sync", QString::number(reminder->id), "key", "Return"});
  EXPECT_TRUE(termin.waitForFinished(20000));
  EXPECT_EQ(termin.exitCode(), 0);
}

}  // namespace
