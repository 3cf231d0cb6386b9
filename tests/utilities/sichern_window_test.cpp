/*
 * Drives the backup window through its own widgets and checks what reaches the disks, what comes
 * back from them and what the user is told. The fixture joins an application directory holding the
 * files to save, a fake drive whose disks are plain folders, and a dialog service that records
 * each message and lets the test answer it. Messages arrive while a button click is still being
 * handled, so a test sets its answer and the state of the drive before it clicks. The settings
 * link the parts: they map a drive letter to the fake drive's root and name the letter the window
 * starts with.
 */
#include "utilities/sichern_window.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <functional>

#include "launcher/program_state.h"
#include "platform/ui/dialogs.h"
#include "settings/settings_store.h"
#include "support/fake_drive.h"
#include "support/media_doubles.h"
#include "support/temp_app_dir.h"
#include "support/widget_driver.h"
#include "utilities/backup_manifest.h"

using werkbank::ReadSetting;
using werkbank::WriteSetting;
using werkbank::platform::MessageRequest;
using werkbank::platform::MsgButtons;
using werkbank::platform::MsgIcon;
using werkbank::platform::MsgResult;
using werkbank::testing::Click;
using werkbank::testing::Control;
using werkbank::testing::FakeDrive;
using werkbank::testing::TempAppDir;
using werkbank::utilities::Sichern;

namespace {

// Messages answered by the test as they come, so that it can change the disk meanwhile.
class Answering final : public werkbank::platform::DialogService {
 public:
  // Registers the object as the process-wide dialog service for its lifetime. The destructor sets
  // the service to null and does not bring back an earlier one, so two of these must not overlap.
  Answering() { werkbank::platform::SetDialogs(this); }
  ~Answering() override { werkbank::platform::SetDialogs(nullptr); }
  // Replaceable per test. The default answers Ok, which a message offering a retry takes as a wish
  // to go on; tests in which the fault persists answer Cancel instead.
  std::function<MsgResult(const MessageRequest&)> answer = [](const MessageRequest&) { return MsgResult::Ok; };
  std::vector<MessageRequest> shown;
  QStringList Texts() const {
    QStringList texts;
    for (const MessageRequest& request : shown) texts << request.text;
    return texts;
  }
  int beeps = 0;

  // The request is recorded before the answer runs, so it is in the list even while the answer
  // swaps disks or clears an error.
  MsgResult ShowMessage(const MessageRequest& request) override {
    shown.push_back(request);
    return answer(request);
  }
  werkbank::platform::FileDialogResult ChooseFile(const werkbank::platform::FileDialogRequest&) override { return {}; }
  void Beep() override { ++beeps; }
  std::optional<werkbank::platform::PrinterSetupChoice> PrinterSetup(
      const werkbank::platform::PrinterSetupRequest&) override {
    return std::nullopt;
  }
};

// Each test gets a new fixture, and with it new folders, settings and an empty message list. The
// windows are locals of the tests and so are gone before the drive and the dialog service they
// use.
class SichernWindow : public ::testing::Test {
 protected:
  // The program state is global and outlives a test, so it is reset first. Letter B is then mapped
  // to the fake drive and chosen as the backup drive; both settings must be there before a window
  // is opened.
  void SetUp() override {
    werkbank::launcher::State() = werkbank::launcher::ProgramState{};
    for (const char* folder : {"disk1", "disk2"}) QDir(media_.path()).mkdir(folder);
    drive_.Insert(Disk("disk1"));
    EXPECT_TRUE(WriteSetting("Werkbank", "Laufwerke", "B", drive_.Root()));
    EXPECT_TRUE(WriteSetting("Werkbank", "Daten-Sicherung", "Laufwerk", "B"));
    // The contents differ by name, so files that were mixed up would show. The 900 filler bytes
    // give them a known size: ADRESSEN.DAT has 11 + 12 + 900 = 923 bytes. The tests with a small
    // disk depend on this.
    for (const QString& name : SetNames()) app_.Write(name, "Inhalt von " + name.toUtf8() + QByteArray(900, 'x'));
    // A file outside the set, there to show that a backup leaves it alone.
    app_.Write("Liesmich.doc", "kein Teil der Sicherung");
  }

  // The names are in the order QStringList::sort gives, by code unit, so capitals come before
  // small letters. Werkbank.INI is part of a backup too but is missing here, because writing the
  // settings creates it.
  static QStringList SetNames() { return {"ADRESSEN.DAT", "Brief an Müller.hed", "Kalender.INI", "label.lbl"}; }
  QString Disk(const QString& name) const { return media_.filePath(name); }
  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(fehlt)");
  }
  // Hidden files are listed as well, so a leftover temporary file would make a comparison fail.
  // Sorting makes the result independent of the file system; WERKBANK.SIC comes before
  // Werkbank.INI because E sorts before e.
  QStringList OnDisk(const QString& disk) const {
    QStringList names = QDir(Disk(disk)).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
  }
  // Waits until the window is active, since the tests type into it and click as a user would.
  // Settings that the window should show have to be written before this call.
  std::unique_ptr<Sichern> Open() {
    auto window = std::make_unique<Sichern>(nullptr, &drive_);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return window;
  }
  // Selecting the old entry first makes the typed text replace it instead of being added to it.
  static void Type(Sichern& window, const QString& letter) {
    auto* text6 = Control<QLineEdit>(window, "Text6");
    text6->selectAll();
    werkbank::testing::TypeText(text6, letter);
  }
  // True only when all three buttons are enabled. Its negation therefore says that at least one is
  // disabled, not that all of them are.
  static bool ButtonsEnabled(const Sichern& window) {
    return Control<QPushButton>(window, "Command3d1")->isEnabled() &&
           Control<QPushButton>(window, "Command3d3")->isEnabled() &&
           Control<QPushButton>(window, "Command3d5")->isEnabled();
  }

  // The order of the members matters: the drive's initialiser uses the path of media_, so media_
  // has to be declared before it. Destruction runs the other way round and ends the drive before
  // its folder is removed.
  TempAppDir app_;
  QTemporaryDir media_;
  FakeDrive drive_{media_.filePath("laufwerk")};
  Answering dialogs_;
  werkbank::platform::RecordingSoundOutput sound_;
};

TEST_F(SichernWindow, ShowsItsControlsAndTheDriveOfTheSettings) {
  // Overrides the B from SetUp, so the D expected below can only come from the settings.
  EXPECT_TRUE(WriteSetting("Werkbank", "Daten-Sicherung", "Laufwerk", "D"));
  auto window = Open();
  EXPECT_EQ(window->windowTitle(), "Daten-Sicherung");
  const std::pair<const char*, const char*> labels[] = {{"Label1", "Sicherungskopie von:"},
                                                        {"Label2", "-  Adress-Datenbank"},
                                                        {"Label3", "-  Einstellungen Werkbanker"},
                                                        {"Label4", "-  Visites-Dateien"},
                                                        {"Label5", "-  Kalender-Datei"},
                                                        {"Label6", "-  Textverarbeitung-Dateien"},
                                                        {"Bezeichnung2", " Laufwerk:"},
                                                        {"Bezeichnung3", ""},
                                                        {"Bezeichnung4", ""}};
  for (const auto& [name, text] : labels) EXPECT_EQ(Control<QLabel>(*window, name)->text(), QString::fromUtf8(text));
  EXPECT_EQ(Control<QLineEdit>(*window, "Text6")->text(), "D");
  EXPECT_EQ(Control<QPushButton>(*window, "Command3d1")->text(), "auf &Laufwerk D:");
  EXPECT_EQ(Control<QPushButton>(*window, "Command3d3")->text(), "&vom Laufwerk D:");
  EXPECT_EQ(Control<QPushButton>(*window, "Command3d5")->text(), "A&bbrechen");
  // These are looked up as plain widgets because only their presence under the name matters here,
  // not their class.
  for (const char* name :
       {"Picture1", "Picture2", "Picture3", "Balken", "Datei1", "Liste_für_Dateien", "SSPanel1", "SSPanel2"})
    EXPECT_NE(window->findChild<QWidget*>(name), nullptr) << name;
}

TEST_F(SichernWindow, TheDriveEntryIsTrimmedUpperCasedAndStoredAtOnce) {
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"a", "A"}, {"d", "D"}, {"Z", "Z"}, {"ü", "Ü"}, {"1", "1"}, {" ", ""}};
  // One window serves all cases, so each entry also has to replace the one before it.
  auto window = Open();
  for (const auto& c : cases) {
    Type(*window, QString::fromUtf8(c.typed));
    EXPECT_EQ(Control<QLineEdit>(*window, "Text6")->text().toStdString(), c.shown) << c.typed;
    // The setting is read with neither a button pressed nor the window closed. The default is a
    // visible word because an empty string is a valid stored value: a blank is trimmed to nothing
    // and must be stored as such.
    EXPECT_EQ(ReadSetting("Werkbank", "Daten-Sicherung", "Laufwerk", "<fehlt>").toStdString(), c.shown) << c.typed;
    EXPECT_EQ(Control<QPushButton>(*window, "Command3d1")->text(), "auf &Laufwerk " + QString::fromUtf8(c.shown) + ":");
    EXPECT_EQ(Control<QPushButton>(*window, "Command3d3")->text(), "&vom Laufwerk " + QString::fromUtf8(c.shown) + ":");
  }
}

TEST_F(SichernWindow, BacksUpAndRestoresTheSetThroughADisk) {
  bool busyWhileCopying = true;
  auto window = Open();
  // Runs during the copying, the only time the busy state can be seen. The flag can fall but never
  // rise again, so a single copy with the wrong state fails the test. Bezeichnung4 has to name a
  // file that exists in the application directory.
  drive_.OnCopy([&] {
    busyWhileCopying = busyWhileCopying && !ButtonsEnabled(*window) &&
                       Control<QLabel>(*window, "Bezeichnung3")->text() == "Kopiere..." &&
                       app_.Exists(Control<QLabel>(*window, "Bezeichnung4")->text());
  });
  Click(Control<QPushButton>(*window, "Command3d1"));
  EXPECT_TRUE(dialogs_.shown.empty()) << qPrintable(dialogs_.Texts().join(" | "));
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->result(), QDialog::Accepted);
  EXPECT_TRUE(busyWhileCopying);
  EXPECT_EQ(OnDisk("disk1"), QStringList({"ADRESSEN.DAT", "Brief an Müller.hed", "Kalender.INI", "WERKBANK.SIC",
                                          "Werkbank.INI", "label.lbl"}));

  // A fresh application directory gets every file back, byte for byte.
  QMap<QString, QByteArray> saved;
  for (const QString& name : SetNames()) saved[name] = app_.Read(name);
  // Taken before the new directory and its settings are set up, as the state the restore has to
  // bring back.
  const QByteArray settings = app_.Read("Werkbank.INI");
  TempAppDir fresh;
  // The new directory has no settings yet, and without these two the window would not find the
  // drive.
  EXPECT_TRUE(WriteSetting("Werkbank", "Laufwerke", "B", drive_.Root()));
  EXPECT_TRUE(WriteSetting("Werkbank", "Daten-Sicherung", "Laufwerk", "B"));
  window = Open();
  // The hook looks for the files in the first directory, while the restore writes to the new one,
  // so it is taken off.
  drive_.OnCopy({});
  Click(Control<QPushButton>(*window, "Command3d3"));
  EXPECT_TRUE(dialogs_.shown.empty()) << qPrintable(dialogs_.Texts().join(" | "));
  EXPECT_FALSE(window->isVisible());
  for (const QString& name : SetNames()) EXPECT_EQ(fresh.Read(name), saved[name]) << qPrintable(name);
  EXPECT_EQ(fresh.Read("Werkbank.INI"), settings);
  EXPECT_FALSE(fresh.Exists("Liesmich.doc"));
}

TEST_F(SichernWindow, AFullDiskAsksForTheNextAndTheSetGoesOnThere) {
  // The first two files have 923 and 931 bytes, 1854 together. A third of 923 would make 2777
  // before the list is counted, and the test expects that not to fit.
  drive_.Insert(Disk("disk1"), 3000);  // the list and two files
  // Puts in the next disk before answering, as a user would. Ok is returned only to a message that
  // also offers Cancel; any other message is answered with Cancel, which ends the backup and fails
  // the checks below.
  dialogs_.answer = [&](const MessageRequest& request) {
    drive_.Insert(Disk("disk2"), 100000);
    return request.buttons == MsgButtons::OkCancel ? MsgResult::Ok : MsgResult::Cancel;
  };
  auto window = Open();
  Click(Control<QPushButton>(*window, "Command3d1"));
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text, "Mediumspeicher voll!\nLegen Sie bitte die nächste Diskette ein!");
  EXPECT_EQ(dialogs_.shown[0].title, "Datensicherung");
  EXPECT_EQ(dialogs_.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_FALSE(window->isVisible());
  // Each disk carries its own WERKBANK.SIC beside the files that went onto it.
  EXPECT_EQ(OnDisk("disk1"), QStringList({"ADRESSEN.DAT", "Brief an Müller.hed", "WERKBANK.SIC"}));
  EXPECT_EQ(OnDisk("disk2"), QStringList({"Kalender.INI", "WERKBANK.SIC", "Werkbank.INI", "label.lbl"}));

  // Back, with the disks asked for in order.
  for (const QString& name : SetNames()) app_.Write(name, "geändert");
  // The message of the backup is dropped so that the comparison below sees those of the restore
  // alone.
  dialogs_.shown.clear();
  drive_.Insert(Disk("disk1"));
  dialogs_.answer = [&](const MessageRequest&) {
    drive_.Insert(Disk("disk2"));
    return MsgResult::Ok;
  };
  window = Open();
  Click(Control<QPushButton>(*window, "Command3d3"));
  EXPECT_EQ(dialogs_.Texts(), QStringList{"Legen Sie bitte die Diskette 2 der Sicherung ein!"});
  EXPECT_FALSE(window->isVisible());
  for (const QString& name : SetNames()) EXPECT_TRUE(app_.Read(name).startsWith("Inhalt von ")) << qPrintable(name);
}

TEST_F(SichernWindow, CancellingAtAFullDiskLeavesTheWindowOpenAndASecondBackupCopiesTheWholeSet) {
  drive_.Insert(Disk("disk1"), 3000);
  dialogs_.answer = [](const MessageRequest&) { return MsgResult::Cancel; };
  auto window = Open();
  Click(Control<QPushButton>(*window, "Command3d1"));
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(ButtonsEnabled(*window));
  EXPECT_EQ(Control<QLabel>(*window, "Bezeichnung3")->text(), "");
  // What was copied before the cancel stays on the disk, together with its list.
  EXPECT_EQ(OnDisk("disk1"), QStringList({"ADRESSEN.DAT", "Brief an Müller.hed", "WERKBANK.SIC"}));

  drive_.Insert(Disk("disk2"));
  Click(Control<QPushButton>(*window, "Command3d1"));
  // The list of messages was not cleared, so still one means the second run asked nothing. The
  // disk below holds the first two files again: the run began anew instead of going on where the
  // first had stopped.
  EXPECT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(OnDisk("disk2"), QStringList({"ADRESSEN.DAT", "Brief an Müller.hed", "Kalender.INI", "WERKBANK.SIC",
                                          "Werkbank.INI", "label.lbl"}));
}

// A backup that fails at once shows an empty bar, not what the run before reached.
TEST_F(SichernWindow, ABackupThatFailsAtOnceStartsItsBarEmpty) {
  drive_.Insert(Disk("disk1"), 3000);
  dialogs_.answer = [](const MessageRequest&) { return MsgResult::Cancel; };
  auto window = Open();
  Click(Control<QPushButton>(*window, "Command3d1"));  // stops at the full disk, cancelled
  const auto* bar = Control<QFrame>(*window, "Balken");
  ASSERT_GT(bar->width(), 0) << "the first run copied some files";
  // The drive now fails before anything is copied, so a width above zero could only be left over
  // from the first run.
  drive_.FailWith(ENOMEDIUM);
  Click(Control<QPushButton>(*window, "Command3d1"));
  EXPECT_EQ(bar->width(), 0);
  drive_.FailWith(0);
}

// What the user is told when the drive cannot be used, for a backup and for a restore.
TEST_F(SichernWindow, ADriveThatCannotBeUsedIsReported) {
  const struct {
    const char* what;
    const char* letter;
    int driveError;
    const char* backup;
    const char* restore;
    const char* restoreTitle;
  } cases[] = {
      {"a letter that names no drive", "Q", 0, "Laufwerk ungültig!", "Keine Diskette eingelegt", "Datensicherung"},
      {"a digit", "1", 0, "Laufwerk ungültig!", "Keine Diskette eingelegt", "Datensicherung"},
      {"an umlaut", "ü", 0, "Laufwerk ungültig!", "Keine Diskette eingelegt", "Datensicherung"},
      {"an empty entry", " ", 0, "Laufwerk ungültig!", "Keine Diskette eingelegt", "Datensicherung"},
      {"no disk in the drive", "B", ENOMEDIUM, "Keine Diskette eingelegt!", "Diskette nicht bereit", "Installation"},
      {"a read-only disk", "b", EROFS, "Fehlernummer 30\nDie Datei oder ihr Ordner ist schreibgeschützt.",
       "Fehlernummer 30\nDie Datei oder ihr Ordner ist schreibgeschützt.", "Datensicherung"},
  };
  // Cancel ends the loop of a message that offers a retry; Ok would have it ask again, since the
  // fault stays.
  dialogs_.answer = [](const MessageRequest&) { return MsgResult::Cancel; };
  for (const auto& c : cases) {
    // An error of 0 leaves the drive working; in those cases the letter alone is at fault. The
    // small b in the last case becomes B when typed and so does reach the fake drive.
    drive_.FailWith(c.driveError);
    auto window = Open();
    Type(*window, QString::fromUtf8(c.letter));
    for (const char* button : {"Command3d1", "Command3d3"}) {
      dialogs_.shown.clear();
      // The recorder keeps the sounds of earlier clicks, so the count before this click is needed
      // to show that it added exactly one.
      const qsizetype sounds = sound_.Played().size();
      Click(Control<QPushButton>(*window, button));
      ASSERT_EQ(dialogs_.shown.size(), 1u) << c.what;
      const bool backup = QByteArray(button) == "Command3d1";
      EXPECT_EQ(dialogs_.shown[0].text.toStdString(), backup ? c.backup : c.restore) << c.what;
      EXPECT_EQ(dialogs_.shown[0].title.toStdString(), backup ? "Datensicherung" : c.restoreTitle) << c.what;
      EXPECT_EQ(dialogs_.shown[0].icon, MsgIcon::Exclamation);
      ASSERT_EQ(sound_.Played().size(), sounds + 1) << c.what;
      EXPECT_TRUE(sound_.Played().last().endsWith("/message.wav")) << c.what;
      EXPECT_TRUE(window->isVisible()) << c.what;
      EXPECT_TRUE(ButtonsEnabled(*window)) << c.what;
    }
  }
  drive_.FailWith(0);
  // None of the failed backups left anything on the disk, not even a list.
  EXPECT_EQ(OnDisk("disk1"), QStringList());
}

TEST_F(SichernWindow, ARestoreWaitsUntilTheDiskIsReady) {
  auto window = Open();
  Click(Control<QPushButton>(*window, "Command3d1"));
  ASSERT_TRUE(dialogs_.shown.empty());
  for (const QString& name : SetNames()) app_.Write(name, "geändert");
  drive_.FailWith(ENOMEDIUM);
  // The drive recovers while the message is still open, so the retry that follows Ok finds a
  // readable disk and no second message appears.
  dialogs_.answer = [&](const MessageRequest&) {
    drive_.FailWith(0);
    return MsgResult::Ok;
  };
  window = Open();
  Click(Control<QPushButton>(*window, "Command3d3"));
  EXPECT_EQ(dialogs_.Texts(), QStringList{"Diskette nicht bereit"});
  EXPECT_EQ(dialogs_.shown[0].buttons, MsgButtons::OkCancel);
  EXPECT_FALSE(window->isVisible());
  for (const QString& name : SetNames()) EXPECT_TRUE(app_.Read(name).startsWith("Inhalt von ")) << qPrintable(name);
}

TEST_F(SichernWindow, ADamagedDiskRestoresNothing) {
  auto window = Open();
  Click(Control<QPushButton>(*window, "Command3d1"));
  ASSERT_TRUE(dialogs_.shown.empty());
  QFile label(Disk("disk1/label.lbl"));
  ASSERT_TRUE(label.open(QIODevice::ReadWrite));
  // Byte 5 is the t of "Inhalt", which becomes #. The length of the file stays the same, so a
  // comparison of sizes would not notice the damage.
  label.seek(5);
  label.write("#");
  label.close();
  for (const QString& name : SetNames()) app_.Write(name, "geändert");
  window = Open();
  Click(Control<QPushButton>(*window, "Command3d3"));
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_TRUE(dialogs_.shown[0].text.contains("label.lbl")) << qPrintable(dialogs_.shown[0].text);
  EXPECT_TRUE(dialogs_.shown[0].text.contains("nichts zurückgeschrieben")) << qPrintable(dialogs_.shown[0].text);
  EXPECT_TRUE(window->isVisible());
  // The other files on the disk are intact, yet they are not restored either: the set is checked
  // as a whole before the first file is replaced.
  for (const QString& name : SetNames()) EXPECT_EQ(app_.Read(name), "geändert") << qPrintable(name);
  // No folder, hidden ones included, may remain in the application directory after the refused
  // restore.
  EXPECT_EQ(QDir(app_.Path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(SichernWindow, AbbrechenClosesTheWindow) {
  auto window = Open();
  Click(Control<QPushButton>(*window, "Command3d5"));
  EXPECT_FALSE(window->isVisible());
  // Leaving by this button writes nothing to the disk.
  EXPECT_EQ(OnDisk("disk1"), QStringList());
}

}  // namespace
