/*
 * Checks which folder ChooseAppFolder picks for the application's data and what it copies there. A
 * program folder that can be written is used as it is; otherwise the choice is Werkbank under the
 * user's data home, filled with the shipped files. Each test builds an Installation in its own
 * temporary root, arranges the files, takes away write permission last and then makes the call.
 * That permission rests on mode bits, which bind ordinary accounts but not root.
 */
#include "platform/base/app_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace werkbank::platform;

namespace {

// A system-wide installation in a temporary root: programs in usr/lib/werkbank, the data
// they ship in usr/share/werkbank, and a home with its data folder.
class Installation {
 public:
  Installation() {
    QDir(root_.path()).mkpath("usr/lib/werkbank");
    QDir(root_.path()).mkpath("usr/share/werkbank");
    QDir(root_.path()).mkpath("home/.local/share");
    Write("usr/lib/werkbank/termin", "program", true);
    Ship("Kalender.INI", "[Start]\r\nStart1=1\r\n");
    Ship("label.neu", "template");
  }
  // Entries can only be deleted from a folder that is writable. This body runs before root_ is
  // destroyed, so the temporary tree can then be removed.
  ~Installation() { ::chmod(Path("usr/lib/werkbank").c_str(), 0755); }

  std::string Path(const QString& relative) const { return (root_.path() + '/' + relative).toStdString(); }
  std::string Programs() const { return Path("usr/lib/werkbank"); }
  std::string DataHome() const { return Path("home/.local/share"); }
  // An empty name gives the data folder itself, with a slash at the end.
  QString DataFile(const QString& name) const { return root_.path() + "/home/.local/share/Werkbank/" + name; }
  void Ship(const QString& name, const QByteArray& bytes) const { Write("usr/share/werkbank/" + name, bytes); }
  // const because only the disk changes, not the object. A failed ASSERT leaves just this method,
  // not the test that called it.
  void Write(const QString& relative, const QByteArray& bytes, bool executable = false) const {
    QFile file(root_.path() + '/' + relative);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    if (executable) file.setPermissions(file.permissions() | QFile::ExeOwner);
  }
  // Mode 0555 still allows listing and reading but no new entries, so files for the program folder
  // must be written before this call.
  void MakeProgramsReadOnly() const { ::chmod(Programs().c_str(), 0555); }
  static QByteArray Read(const QString& path) {
    QFile file(path);
    // The marker tells a missing file from an empty one, which reads as "".
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
  }

 private:
  QTemporaryDir root_;
};

}  // namespace

TEST(AppFolder, AWritableProgramFolderIsTheApplicationDirectory) {
  Installation installation;
  EXPECT_EQ(ChooseAppFolder(installation.Programs(), installation.DataHome()), installation.Programs());
  EXPECT_FALSE(QFile::exists(installation.DataFile("")));  // no data folder made
}

TEST(AppFolder, AReadOnlyProgramFolderSendsTheDataToTheUsersFolderSeededOnce) {
  Installation installation;
  installation.MakeProgramsReadOnly();
  const std::string expected = installation.DataHome() + "/Werkbank";

  EXPECT_EQ(ChooseAppFolder(installation.Programs(), installation.DataHome()), expected);
  EXPECT_EQ(Installation::Read(installation.DataFile("Kalender.INI")), "[Start]\r\nStart1=1\r\n");
  EXPECT_EQ(Installation::Read(installation.DataFile("label.neu")), "template");

  // The user works: changes one file, deletes another. A later version ships a new file.
  installation.Write("home/.local/share/Werkbank/Kalender.INI", "[Start]\r\nStart1=0\r\n");
  // label.neu is now as absent as testtext.hed, yet only the latter may be copied by the next
  // call. Seeding therefore cannot go by absence alone; it has to know what it has already handed
  // out.
  QFile::remove(installation.DataFile("label.neu"));
  installation.Ship("testtext.hed", "sample");
  // The shipped file now differs from both the first copy and the user's, so an overwrite would
  // show in the contents.
  installation.Ship("Kalender.INI", "[Start]\r\nStart1=1\r\n; newer\r\n");

  EXPECT_EQ(ChooseAppFolder(installation.Programs(), installation.DataHome()), expected);
  EXPECT_EQ(Installation::Read(installation.DataFile("Kalender.INI")), "[Start]\r\nStart1=0\r\n");
  EXPECT_FALSE(QFile::exists(installation.DataFile("label.neu")));
  EXPECT_EQ(Installation::Read(installation.DataFile("testtext.hed")), "sample");
}

TEST(AppFolder, AnOlderDataFolderKeepsEveryFileOfTheUsers) {
  Installation installation;
  installation.MakeProgramsReadOnly();
  // The folder exists before the first call, so its presence must not be taken as proof that it
  // was seeded: Kalender.INI still has to arrive.
  QDir().mkpath(installation.DataFile(""));
  installation.Write("home/.local/share/Werkbank/label.neu", "the user's own");
  installation.Write("home/.local/share/Werkbank/ADRESSEN.DAT", "cards");

  ChooseAppFolder(installation.Programs(), installation.DataHome());
  EXPECT_EQ(Installation::Read(installation.DataFile("label.neu")), "the user's own");
  EXPECT_EQ(Installation::Read(installation.DataFile("ADRESSEN.DAT")), "cards");
  EXPECT_EQ(Installation::Read(installation.DataFile("Kalender.INI")), "[Start]\r\nStart1=1\r\n");
}

TEST(AppFolder, AReadOnlyPortableCopyGivesItsDataFilesButNotItsPrograms) {
  Installation installation;
  installation.Write("usr/lib/werkbank/walkin.mid", "music");
  // Written without the executable bit, unlike termin, so that bit alone cannot be what keeps
  // programs out of the copy.
  installation.Write("usr/lib/werkbank/libtermin_window.so", "module");
  // Without usr/share/werkbank the data lies beside the programs.
  QDir(QString::fromStdString(installation.Path("usr/share/werkbank"))).removeRecursively();
  installation.MakeProgramsReadOnly();

  ChooseAppFolder(installation.Programs(), installation.DataHome());
  EXPECT_EQ(Installation::Read(installation.DataFile("walkin.mid")), "music");
  EXPECT_FALSE(QFile::exists(installation.DataFile("termin")));
  EXPECT_FALSE(QFile::exists(installation.DataFile("libtermin_window.so")));
}

// Read-only sources (a write-protected medium, files of mode 0444) must not leave the user
// with copies that saving cannot replace: each copy is a new file of the user's, with the
// mode the umask gives any new file. An empty file is copied like any other.
TEST(AppFolder, SeededCopiesOfReadOnlyFilesAreTheUsersToWrite) {
  Installation installation;
  installation.Ship("leer.lbl", "");
  for (const char* name : {"Kalender.INI", "label.neu", "leer.lbl"})
    ::chmod(installation.Path(QStringLiteral("usr/share/werkbank/") + name).c_str(), 0444);
  installation.MakeProgramsReadOnly();
  // The umask is fixed so that the expected mode does not depend on the account: 0666 without 022
  // is 0644. It belongs to the whole process, so it is put back before the first ASSERT that could
  // leave the test.
  const mode_t before = ::umask(022);

  ChooseAppFolder(installation.Programs(), installation.DataHome());
  ::umask(before);
  for (const char* name : {"Kalender.INI", "label.neu", "leer.lbl"}) {
    struct stat info {};
    ASSERT_EQ(::stat(installation.DataFile(name).toLocal8Bit().constData(), &info), 0) << name;
    // The mask drops the file type from st_mode and keeps the permission and special bits. A copy
    // that took over the source's mode would show 0444.
    EXPECT_EQ(info.st_mode & 07777, 0644u) << name;
  }
  EXPECT_EQ(Installation::Read(installation.DataFile("label.neu")), "template");
  EXPECT_EQ(Installation::Read(installation.DataFile("leer.lbl")), "");
}
