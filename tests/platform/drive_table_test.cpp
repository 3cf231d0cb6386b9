/*
 * Checks how a table of drive letters is built from kernel mount lines plus overrides, and how it
 * translates between old drive paths and local ones. Most tests feed FromMounts the fixed text in
 * kMounts, so the letters do not depend on the machine; the last one asks the running system.
 */
#include "platform/core/drive_table.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace werkbank::platform;

namespace {

// Lines as the kernel writes them: the fifth field is the mount point.
const QString kMounts = QStringLiteral(
    "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
    "25 22 0:5 / /dev rw shared:2 - devtmpfs udev rw\n"
    "40 22 8:17 / /media/anna/USB\\040STICK rw,nosuid shared:30 - vfat /dev/sdb1 rw\n"
    "41 22 11:0 / /run/media/anna/AUDIO_CD ro shared:31 - iso9660 /dev/sr0 ro\n"
    "42 22 8:33 / /mnt/backup rw shared:32 - ext4 /dev/sdc1 rw\n"
    "43 22 8:34 / /mnt rw shared:33 - ext4 /dev/sdc2 rw\n");

QString Letters(const DriveTable& table) {
  QString letters;
  for (const Drive& drive : table.Drives()) letters += drive.letter;
  return letters;
}

}  // namespace

TEST(DriveTable, GivesMediaTheLettersAroundCInMountOrder) {
  const DriveTable table = DriveTable::FromMounts(kMounts, {});
  // Six mounts give four letters: the stick and the CD take A and B, the root is C, and
  // /mnt/backup follows as D. /dev and /mnt itself get none.
  EXPECT_EQ(Letters(table), "ABCD");
  EXPECT_EQ(table.RootOf(u'c'), "/");
  EXPECT_EQ(table.RootOf(u'A'), "/media/anna/USB STICK");
  EXPECT_EQ(table.RootOf(u'B'), "/run/media/anna/AUDIO_CD");
  EXPECT_EQ(table.RootOf(u'D'), "/mnt/backup");
  EXPECT_FALSE(table.RootOf(u'E').has_value());
  EXPECT_TRUE(table.Drives()[0].removable);
  EXPECT_FALSE(table.Drives()[2].removable);
}

TEST(DriveTable, OverridesReplaceOrAddLettersAndHideNoMedium) {
  // The override takes A, so the stick moves from A to B and the backup from D to E. The
  // lower-case letter and the trailing slash are both normalised.
  const DriveTable table = DriveTable::FromMounts(kMounts, {{u'a', "/srv/floppy/"}, {u'Z', "/tmp/z"}});
  EXPECT_EQ(Letters(table), "ABCDEZ");
  EXPECT_EQ(table.RootOf(u'A'), "/srv/floppy");
  EXPECT_EQ(table.RootOf(u'B'), "/media/anna/USB STICK");
  EXPECT_EQ(table.RootOf(u'E'), "/mnt/backup");
  EXPECT_EQ(table.RootOf(u'Z'), "/tmp/z");
}

TEST(DriveTable, TurnsOldPathsIntoLocalOnesAndBack) {
  const DriveTable table = DriveTable::FromMounts(kMounts, {});
  struct Case {
    QString path;
    std::optional<QString> local;
  };
  // An unknown drive gives no value, which differs from the empty path that comes back empty. ".."
  // is resolved before the result is returned.
  const Case cases[] = {
      {"C:\\Werkbank\\ADRESSEN.DAT", "/Werkbank/ADRESSEN.DAT"},
      {"c:", "/"},
      {"C:\\", "/"},
      {"a:\\Musik\\..\\a.wav", "/media/anna/USB STICK/a.wav"},
      {"D:Daten", "/mnt/backup/Daten"},
      {"/home/anna/x.wav", "/home/anna/x.wav"},
      {"Q:\\x", std::nullopt},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(table.ToLocalPath(c.path), c.local) << c.path.toStdString();

  EXPECT_EQ(table.LetterOf("/media/anna/USB STICK/Musik"), QChar(u'A'));
  // The root has to match whole folder names: "/mnt/backupX" merely begins like D's root, so it
  // falls to C.
  EXPECT_EQ(table.LetterOf("/mnt/backupX/a"), QChar(u'C'));
  EXPECT_EQ(table.LetterOf("/mnt/backup"), QChar(u'D'));
}

TEST(DriveTable, OldDefaultDirectoriesOnCMeanTheHomeFolder) {
  EXPECT_EQ(DefaultDirectory("C:\\"), QDir::homePath());
  // Here C: stands for the home folder, unlike in ToLocalPath, where it is "/". Other drives keep
  // their letter.
  EXPECT_EQ(DefaultDirectory("c:\\Werkbank"), QDir::homePath() + "/Werkbank");
  EXPECT_EQ(DefaultDirectory("D:\\Bilder"), "D:/Bilder");
}

TEST(DriveTable, TheRunningSystemHasAtLeastC) { EXPECT_EQ(DriveTable::Current({}).RootOf(u'C'), "/"); }
