/*
 * Drives a backup of an application folder onto one or more simulated disks and the restore back,
 * comparing real files in a temporary folder. A BackupJob is started, asked for one file at a time
 * while its work list has entries, moved on with NextMedium when a disk is full, and finished. A
 * RestoreJob opens a medium, copies until its work list is empty, repeats this for each further
 * disk, and changes the live folder only at Commit. The fixture's run helpers put these calls in
 * order, while tests about a single step call the jobs themselves. The later tests check the pure
 * parts without a disk: the choice of files, drive letters, error kinds and the encoded list.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>

#include "support/fake_drive.h"
#include "support/not_a_file.h"
#include "utilities/backup_job.h"
#include "utilities/backup_manifest.h"
#include "utilities/restore_job.h"

using werkbank::testing::FakeDrive;
using namespace werkbank::utilities;

namespace {

// Fills the array with a repeatable pattern. Multiples of 7 alone would repeat every 256 bytes;
// adding i / 251 shifts the pattern, so swapped or repeated blocks show up in a comparison. A
// shorter array is a prefix of a longer one with the same seed, which the case of the shortened
// ADRESSEN.DAT uses.
QByteArray Bytes(int size, char seed) {
  QByteArray bytes(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 7 + i / 251);
  return bytes;
}

// An application directory, a drive and three disks in a temporary folder.
class Backup : public ::testing::Test {
 protected:
  void SetUp() override {
    // GoogleTest builds a new fixture for each test, so these folders start empty and no test sees
    // another's files.
    for (const char* folder : {"app", "fresh", "disk1", "disk2", "disk3"}) QDir(base_.path()).mkdir(folder);
    // Inserted without a capacity, so a test that needs a full disk has to insert it again with
    // one.
    drive_.Insert(Path("disk1"));
  }

  QString Path(const QString& name) const { return base_.filePath(name); }
  // WriteOnly truncates, so writing a shorter text over an old file leaves no tail. ASSERT_TRUE
  // leaves only this function: a failed open is recorded, but the calling test runs on.
  void Write(const QString& file, const QByteArray& bytes) const {
    QFile out(Path(file));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << qPrintable(file);
    out.write(bytes);
  }
  // A file that cannot be opened yields a marker text instead of empty bytes, so a missing file is
  // told apart from an empty one in comparisons.
  QByteArray Read(const QString& file) const {
    QFile in(Path(file));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(fehlt)");
  }
  // Hidden entries and folders are listed too, so that leftovers of a job show up in the
  // comparisons and not just its finished files.
  QStringList Entries(const QString& folder) const {
    return QDir(Path(folder)).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  }
  // The application's data files of the round-trip tests.
  void FillApp() const {
    Write("app/Werkbank.INI", "[Daten-Sicherung]\r\nLaufwerk=B\r\n");
    Write("app/Kalender.INI", "[Kalender]\r\n");
    Write("app/ADRESSEN.DAT", Bytes(3000, 'a'));
    Write("app/Brief an Müller.hed", Bytes(1500, 'b'));
    Write("app/briefkop.dru", Bytes(800, 'c'));
    Write("app/Foto.BMP", Bytes(2500, 'd'));
    Write("app/werkbank", "das Programm");   // not of the set
    Write("app/Liesmich.doc", "Lies mich");  // not of the set
  }
  // The order ignores case and is the order in which the jobs work: index 0 is ADRESSEN.DAT and
  // index 2 is briefkop.dru. Tests that edit list entries by index, or expect a certain file
  // first, depend on it.
  static const QStringList& SetNames() {
    static const QStringList names = {"ADRESSEN.DAT", "Brief an Müller.hed", "briefkop.dru",
                                      "Foto.BMP",     "Kalender.INI",        "Werkbank.INI"};
    return names;
  }

  // A backup as the window runs it: a full disk is answered with the next disk of the list.
  std::optional<BackupFailure> RunBackup(const QStringList& nextDisks = {}, qint64 capacity = -1) {
    // The job keeps working on the same drive folder throughout; changing disks happens behind it,
    // through drive_.Insert.
    BackupJob job(drive_, Path("app"), drive_.Root());
    std::optional<BackupFailure> failure = job.Start();
    QStringList disks = nextDisks;
    // Each pass copies one file. A failure other than a full disk, or a full disk with no further
    // one given, ends the loop and is returned without Finish being called.
    while (!failure && !job.WorkList().isEmpty()) {
      failure = job.CopyNext();
      // A loop and not a single test, because the new disk can be too small as well. The file that
      // did not fit is still at the front of the work list, so CopyNext after NextMedium tries
      // that same file again.
      while (failure && failure->kind == FailureKind::DiskFull && !disks.isEmpty()) {
        drive_.Insert(Path(disks.takeFirst()), capacity);
        failure = job.NextMedium();
        if (!failure) failure = job.CopyNext();
      }
    }
    return failure ? failure : job.Finish();
  }

  // A restore as the window runs it, into `app`, with the disks in the order given.
  std::optional<BackupFailure> RunRestore(const QString& app, QStringList disks) {
    RestoreJob job(drive_, Path(app), drive_.Root());
    // Takes the first disk unconditionally, so the caller must name at least one.
    drive_.Insert(Path(disks.takeFirst()));
    std::optional<BackupFailure> failure = job.OpenMedium();
    while (!failure) {
      while (!failure && !job.WorkList().isEmpty()) failure = job.CopyNext();
      // Leaving here without a failure means that the last disk has been read, and Commit follows.
      // With a failure, Commit is skipped.
      if (failure || !job.NeedsNextMedium()) break;
      // Running out of disks stands for a user who gives up: the restore ends as refused and
      // Commit is not reached.
      if (disks.isEmpty()) return Refusal(FailureKind::Refused, "abgebrochen");
      drive_.Insert(Path(disks.takeFirst()));
      failure = job.OpenMedium();
    }
    return failure ? failure : job.Commit();
  }

  // Empty when the list does not decode. A missing list reaches the decoder as the marker text of
  // Read.
  std::optional<Manifest> ManifestOn(const QString& disk) const {
    return DecodeManifest(Read(disk + "/" + kManifestName));
  }

  // Must stay declared before drive_, whose initializer asks it for a path: members are built in
  // the order of declaration. The folder is deleted with the fixture, after drive_ is gone.
  QTemporaryDir base_;
  FakeDrive drive_{base_.filePath("drive")};
};

TEST_F(Backup, ARoundTripGivesByteIdenticalFilesOfTheSetOnly) {
  FillApp();
  Write("disk1/Alt.txt", "bleibt");
  // Has the name of a file of the set, so the backup has to replace it, while Alt.txt beside it
  // belongs to nobody and has to stay.
  Write("disk1/Foto.BMP", "ein altes Bild");
  ASSERT_EQ(RunBackup(), std::nullopt);
  QStringList onDisk = SetNames();
  onDisk << "Alt.txt" << kManifestName;
  // Both lists are sorted the same way before comparing, because SetNames ignores case and sort()
  // does not.
  onDisk.sort();
  QStringList found = Entries("disk1");
  found.sort();
  EXPECT_EQ(found, onDisk);
  EXPECT_EQ(Read("disk1/Alt.txt"), "bleibt");
  const std::optional<Manifest> manifest = ManifestOn("disk1");
  ASSERT_TRUE(manifest);
  EXPECT_TRUE(manifest->complete);
  EXPECT_EQ(manifest->files.size(), 6u);

  ASSERT_EQ(RunRestore("fresh", {"disk1"}), std::nullopt);
  for (const QString& name : SetNames()) EXPECT_EQ(Read("fresh/" + name), Read("app/" + name)) << qPrintable(name);
  EXPECT_FALSE(QFile::exists(Path("fresh/werkbank")));
  EXPECT_FALSE(QFile::exists(Path("fresh/Alt.txt")));
  // The count catches an extra entry under a name that the checks above do not ask for.
  EXPECT_EQ(Entries("fresh").size(), SetNames().size()) << qPrintable(Entries("fresh").join(", "));
}

// The first two files take 3000 + 1500 = 4500 of the 6000 bytes. The remaining 1500 must hold the
// list and the 800 bytes of briefkop.dru, which together are too much.
TEST_F(Backup, ASetLargerThanOneDiskGoesOnOnTheNextWithTheFileThatDidNotFit) {
  FillApp();
  // Room for the list, the address data and the letter, and half of the letterhead.
  drive_.Insert(Path("disk1"), 6000);
  BackupJob job(drive_, Path("app"), drive_.Root());
  ASSERT_EQ(job.Start(), std::nullopt);
  EXPECT_EQ(job.CopyNext(), std::nullopt);  // ADRESSEN.DAT
  EXPECT_EQ(job.CopyNext(), std::nullopt);  // Brief an Müller.hed
  const std::optional<BackupFailure> full = job.CopyNext();
  ASSERT_TRUE(full);
  EXPECT_EQ(full->kind, FailureKind::DiskFull);
  // The failed file stays at the front of the work list; that is what lets the copy after a change
  // of disk pick it up again.
  EXPECT_EQ(job.WorkList().front(), "briefkop.dru");
  QStringList first = Entries("disk1");
  first.sort();
  // The part of briefkop.dru that had been written is gone again, and the list stays with the two
  // whole files.
  EXPECT_EQ(first, QStringList({"ADRESSEN.DAT", "Brief an Müller.hed", kManifestName}));
  const std::optional<Manifest> open = ManifestOn("disk1");
  ASSERT_TRUE(open);
  // The list is on the disk while the backup is still running, marked as unfinished until Finish.
  EXPECT_FALSE(open->complete);

  // OK without changing the disk: it is still the full one.
  const std::optional<BackupFailure> same = job.NextMedium();
  ASSERT_TRUE(same);
  EXPECT_EQ(same->kind, FailureKind::DiskFull);

  drive_.Insert(Path("disk2"), 100000);
  ASSERT_EQ(job.NextMedium(), std::nullopt);
  // Both files on the first disk count, so the new disk is number two.
  EXPECT_EQ(job.Medium(), 2);
  ASSERT_EQ(job.CopyNext(), std::nullopt);
  EXPECT_TRUE(QFile::exists(Path("disk2/briefkop.dru")));
  while (!job.WorkList().isEmpty()) ASSERT_EQ(job.CopyNext(), std::nullopt);
  ASSERT_EQ(job.Finish(), std::nullopt);
  QStringList second = Entries("disk2");
  second.sort();
  // The plain sort puts capitals before small letters, hence WERKBANK.SIC before Werkbank.INI and
  // briefkop.dru at the end.
  EXPECT_EQ(second, QStringList({"Foto.BMP", "Kalender.INI", "WERKBANK.SIC", "Werkbank.INI", "briefkop.dru"}));
  const std::optional<Manifest> last = ManifestOn("disk2");
  ASSERT_TRUE(last);
  EXPECT_TRUE(last->complete);
  EXPECT_EQ(last->medium, 2);
  // The last disk's list covers the whole set and not just its own files. The condition groups as
  // (address data or letter) ? 1 : 2, so ADRESSEN.DAT gives 1 and Foto.BMP gives 2.
  for (const ManifestEntry& entry : last->files)
    EXPECT_EQ(entry.medium, entry.name == "ADRESSEN.DAT" || entry.name.startsWith("Brief") ? 1 : 2)
        << qPrintable(entry.name);

  ASSERT_EQ(RunRestore("fresh", {"disk1", "disk2"}), std::nullopt);
  for (const QString& name : SetNames()) EXPECT_EQ(Read("fresh/" + name), Read("app/" + name)) << qPrintable(name);
}

TEST_F(Backup, AFileLargerThanAWholeDiskIsNeverLeftHalfWritten) {
  Write("app/Gross.bmp", Bytes(5000, 'x'));
  // 3000 bytes for a file of 5000: even an empty disk of this size cannot take it.
  drive_.Insert(Path("disk1"), 3000);
  BackupJob job(drive_, Path("app"), drive_.Root());
  ASSERT_EQ(job.Start(), std::nullopt);
  const std::optional<BackupFailure> full = job.CopyNext();
  ASSERT_TRUE(full);
  EXPECT_EQ(full->kind, FailureKind::DiskFull);
  // Nothing of the set on the disk, not even its list.
  EXPECT_EQ(Entries("disk1"), QStringList());
  drive_.Insert(Path("disk2"), 3000);
  ASSERT_EQ(job.NextMedium(), std::nullopt);
  EXPECT_EQ(job.Medium(), 1);  // the first disk held nothing: this one is the first
}

TEST_F(Backup, TheRestoreAsksForTheDisksInOrder) {
  FillApp();
  // disk1 has no limit here, so disk2 is never asked for and stays empty.
  ASSERT_EQ(RunBackup({"disk2"}, 100000), std::nullopt);  // unlimited first disk: one disk
  drive_.Insert(Path("disk1"), 6000);
  // Clears what the first backup left, so that the second one starts on an empty disk of 6000
  // bytes and has to go on to disk2.
  for (const QString& name : Entries("disk1")) QFile::remove(Path("disk1/" + name));
  ASSERT_EQ(RunBackup({"disk2"}, 100000), std::nullopt);

  RestoreJob job(drive_, Path("fresh"), drive_.Root());
  // Begins with the wrong disk on purpose: the refusal must name the disk that is wanted, and the
  // same job must still accept the right one afterwards.
  drive_.Insert(Path("disk2"));
  std::optional<BackupFailure> failure = job.OpenMedium();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, FailureKind::WrongMedium);
  EXPECT_TRUE(failure->text.contains("Diskette 1")) << qPrintable(failure->text);
  drive_.Insert(Path("disk1"));
  ASSERT_EQ(job.OpenMedium(), std::nullopt);
  while (!job.WorkList().isEmpty()) ASSERT_EQ(job.CopyNext(), std::nullopt);
  ASSERT_TRUE(job.NeedsNextMedium());
  EXPECT_EQ(job.NextMediumNumber(), 2);
  // The first disk again, or a disk of another backup, is not the second.
  failure = job.OpenMedium();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, FailureKind::WrongMedium);
  // disk3 is an empty folder. A disk without a list can be restored as a first disk, but it cannot
  // continue a set that has already begun.
  drive_.Insert(Path("disk3"));
  failure = job.OpenMedium();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, FailureKind::WrongMedium);
  drive_.Insert(Path("disk2"));
  ASSERT_EQ(job.OpenMedium(), std::nullopt);
  while (!job.WorkList().isEmpty()) ASSERT_EQ(job.CopyNext(), std::nullopt);
  EXPECT_FALSE(job.NeedsNextMedium());
  ASSERT_EQ(job.Commit(), std::nullopt);
  for (const QString& name : SetNames()) EXPECT_EQ(Read("fresh/" + name), Read("app/" + name)) << qPrintable(name);
  // The folder that holds the copies until Commit must not outlive a successful restore.
  EXPECT_FALSE(QDir(RestoreJob::WaitingFolder(Path("fresh"))).exists());
}

// A damaged or incomplete set restores nothing: the live files stay as they were.
TEST_F(Backup, ADamagedOrIncompleteSetRestoresNothing) {
  // Changes the lowest bit only, so the length stays the same and only a check of the contents can
  // notice. For byte 1000 of Foto.BMP, 191 becomes 190. The position must lie inside the file.
  const auto flipByte = [this](const QString& file, int at) {
    QByteArray bytes = Read(file);
    bytes[at] = static_cast<char>(bytes[at] ^ 1);
    Write(file, bytes);
  };
  // Moves the file out of the medium and leaves a link to it, or puts something else there.
  const auto linkOutside = [this](const QString& file) {
    const QString outside = Path("aussen/" + QFileInfo(file).fileName());
    ASSERT_TRUE(QDir(base_.path()).mkpath("aussen"));
    // rename does not overwrite an existing file, so a leftover under the same name has to go
    // first.
    QFile::remove(outside);
    ASSERT_TRUE(QFile::rename(Path(file), outside));
    ASSERT_TRUE(QFile::link(outside, Path(file)));
  };
  const QString list = QString("disk1/") + kManifestName;
  // Puts something that is not a regular file under the list's name. The list has to be removed
  // first, since neither a pipe nor a folder can be made over it.
  const auto replaceList = [this, list](const std::function<bool(const QString&)>& make) {
    ASSERT_TRUE(QFile::remove(Path(list)));
    ASSERT_TRUE(make(Path(list)));
  };
  // Encodes the list afresh after the edit, so it is refused for what it says. flipByte, by
  // contrast, leaves a list whose bytes no longer agree with each other.
  const auto editList = [this](const QString& disk, const std::function<void(Manifest&)>& edit) {
    std::optional<Manifest> manifest = ManifestOn(disk);
    ASSERT_TRUE(manifest);
    edit(*manifest);
    Write(disk + "/" + kManifestName, EncodeManifest(*manifest));
  };
  // The damage functions hold references to the helpers above and to the fixture, and run later in
  // the loop below, while all of these still exist.
  const struct {
    const char* what;
    std::function<void()> damage;
    QStringList disks;
    const char* message;  // part of what the user is told
  } cases[] = {
      {"a changed byte in a file", [&] { flipByte("disk1/Foto.BMP", 1000); }, {"disk1"}, "Foto.BMP"},
      {"a file shorter than listed", [&] { Write("disk1/ADRESSEN.DAT", Bytes(2000, 'a')); }, {"disk1"}, "ADRESSEN.DAT"},
      {"a file longer than listed", [&] { Write("disk1/briefkop.dru", Bytes(900, 'c')); }, {"disk1"}, "briefkop.dru"},
      {"a file missing", [&] { QFile::remove(Path("disk1/Kalender.INI")); }, {"disk1"}, "Kalender.INI"},
      {"a changed byte in the list",
       [&] { flipByte(QString("disk1/") + kManifestName, 30); },
       {"disk1"},
       "Inhaltsverzeichnis"},
      {"a list cut short",
       [&] { Write(QString("disk1/") + kManifestName, Read(QString("disk1/") + kManifestName).left(150)); },
       {"disk1"},
       "Inhaltsverzeichnis"},
      {"a list that lies about a size",
       [&] { editList("disk1", [](Manifest& m) { m.files[0].size = 1 << 30; }); },
       {"disk1"},
       "ADRESSEN.DAT"},
      {"a list naming a file outside the folder",
       [&] { editList("disk1", [](Manifest& m) { m.files[0].name = "../Werkbank.INI"; }); },
       {"disk1"},
       "Inhaltsverzeichnis"},
      {"a list naming a program file",
       [&] { editList("disk1", [](Manifest& m) { m.files[0].name = "werkbank"; }); },
       {"disk1"},
       "Inhaltsverzeichnis"},
      {"a list naming a file twice",
       [&] { editList("disk1", [](Manifest& m) { m.files[1].name = m.files[0].name.toLower(); }); },
       {"disk1"},
       "Inhaltsverzeichnis"},
      {"a list of a set that never finished",
       [&] { editList("disk1", [](Manifest& m) { m.complete = false; }); },
       {"disk1"},
       "abgebrochen"},
      {"a finished list with a file not written",
       [&] { editList("disk1", [](Manifest& m) { m.files[2].medium = 0; }); },
       {"disk1"},
       "briefkop.dru"},
      // Links are refused, never followed, even to the very file the list names.
      {"a file that is a link to its copy elsewhere", [&] { linkOutside("disk1/Foto.BMP"); }, {"disk1"}, "„Foto.BMP“"},
      {"a list that is a link to its copy elsewhere", [&] { linkOutside(list); }, {"disk1"}, "„WERKBANK.SIC“"},
      {"a list that is a pipe",
       [&] {
         // Opening a pipe for reading normally waits for a writer, so a restore that simply opened
         // the list could hang here instead of returning a refusal.
         replaceList([](const QString& path) {
           return werkbank::testing::MakeNotAFile(werkbank::testing::NotAFile::Pipe, path);
         });
       },
       {"disk1"},
       "„WERKBANK.SIC“"},
      {"a list that is a folder",
       [&] { replaceList([](const QString& path) { return QDir().mkdir(path); }); },
       {"disk1"},
       "„WERKBANK.SIC“"},
  };
  for (const auto& c : cases) {
    // Each case needs an undamaged backup: the links, pipes and folders of the case before are
    // removed, and FillApp puts back the contents that the loop overwrote.
    QDir(Path("disk1")).removeRecursively();
    QDir(base_.path()).mkdir("disk1");
    FillApp();
    drive_.Insert(Path("disk1"));
    ASSERT_EQ(RunBackup(), std::nullopt) << c.what;
    // Comes after the backup and before the live files are changed. If those still had their saved
    // contents, a restore that wrongly replaced them could not be told from one that did nothing.
    c.damage();
    // The live files, changed since the backup: a restore that fails must leave them so.
    for (const QString& name : SetNames()) Write("app/" + name, "neuer Stand von " + name.toUtf8());
    const std::optional<BackupFailure> failure = RunRestore("app", c.disks);
    ASSERT_TRUE(failure) << c.what;
    EXPECT_EQ(failure->kind, FailureKind::Refused) << c.what;
    EXPECT_TRUE(failure->text.contains(c.message)) << c.what << ": " << qPrintable(failure->text);
    for (const QString& name : SetNames())
      EXPECT_EQ(Read("app/" + name), "neuer Stand von " + name.toUtf8()) << c.what << " " << qPrintable(name);
    // A refused restore has to clear away its half-filled waiting folder too.
    EXPECT_FALSE(QDir(RestoreJob::WaitingFolder(Path("app"))).exists()) << c.what;
  }
}

TEST_F(Backup, ADiskWithoutAListIsRestoredByTheKindsOfItsFiles) {
  Write("app/Werkbank.INI", "alt");
  Write("app/Brief.hed", "alter Brief");
  Write("disk1/WERKBANK.INI", "von der Diskette");
  Write("disk1/brief.HED", "Brief von der Diskette");
  Write("disk1/Neu.lbl", "Etikett");
  Write("disk1/Programm.exe", "nicht der Art");
  // With no list to go by, the ending decides, whatever its case: Neu.lbl is taken, Programm.exe
  // is not.
  ASSERT_EQ(RunRestore("app", {"disk1"}), std::nullopt);
  // A file differing only in case is the file it replaces.
  EXPECT_EQ(Read("app/Werkbank.INI"), "von der Diskette");
  EXPECT_EQ(Read("app/Brief.hed"), "Brief von der Diskette");
  EXPECT_EQ(Read("app/Neu.lbl"), "Etikett");
  // The spelling in the application folder wins. WERKBANK.INI was written into Werkbank.INI, so no
  // second file differing only in case stands beside it.
  EXPECT_EQ(Entries("app"), QStringList({"Brief.hed", "Neu.lbl", "Werkbank.INI"}));
}

TEST_F(Backup, ALinkOnADiskWithoutAListIsRefusedByName) {
  Write("app/Werkbank.INI", "alt");
  Write("geheim.txt", "nicht von der Diskette");
  Write("disk1/Brief.hed", "Brief von der Diskette");
  // The link has a name of the set and leads to a readable file, so following it would succeed and
  // bring in contents that are not on the disk.
  ASSERT_TRUE(QFile::link(Path("geheim.txt"), Path("disk1/Werkbank.INI")));
  const std::optional<BackupFailure> failure = RunRestore("app", {"disk1"});
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, FailureKind::Refused);
  EXPECT_TRUE(failure->text.contains("„Werkbank.INI“")) << qPrintable(failure->text);
  EXPECT_TRUE(failure->text.contains("Verknüpfung")) << qPrintable(failure->text);
  EXPECT_EQ(Read("app/Werkbank.INI"), "alt");
  // Brief.hed on the same disk was in order, yet it is not restored either: one refused file stops
  // the whole restore.
  EXPECT_EQ(Entries("app"), QStringList({"Werkbank.INI"}));
}

// Whatever stands under the name of the waiting folder goes, and only that: a link is
// removed, never followed to the files it leads to.
TEST_F(Backup, TheWaitingFolderIsMadeAfreshWhateverHadItsName) {
  FillApp();
  ASSERT_EQ(RunBackup(), std::nullopt);
  // The path is derived from the application folder, so each case can put its obstacle there
  // before a RestoreJob exists.
  const QString waiting = RestoreJob::WaitingFolder(Path("fresh"));
  const struct {
    const char* what;
    std::function<bool()> make;
  } cases[] = {
      {"a link to another folder", [&] { return QFile::link(Path("andere"), waiting); }},
      {"a link to a file of another folder", [&] { return QFile::link(Path("andere/bleibt.dat"), waiting); }},
      {"a link that leads nowhere", [&] { return QFile::link(Path("fehlt"), waiting); }},
      {"a file", [&] { return QFile(waiting).open(QIODevice::WriteOnly); }},
      {"a folder left with a folder and a link in it",
       [&] {
         // mkpath makes the waiting folder as well, which the links need, so it has to come first.
         // The second link has the name of a file of the set: writing through it would overwrite
         // bleibt.dat in the other folder.
         return QDir().mkpath(waiting + "/innen") && QFile::link(Path("andere"), waiting + "/Verweis.dat") &&
                QFile::link(Path("andere/bleibt.dat"), waiting + "/Werkbank.INI");
       }},
  };
  for (const auto& c : cases) {
    // Starts every case from an empty target and an untouched neighbour folder, so that files
    // restored by the case before cannot pass for this one's.
    QDir(Path("fresh")).removeRecursively();
    QDir(base_.path()).mkdir("fresh");
    QDir(Path("andere")).removeRecursively();
    QDir(base_.path()).mkdir("andere");
    Write("andere/bleibt.dat", "nicht anfassen");
    ASSERT_TRUE(c.make()) << c.what;
    const std::optional<BackupFailure> failure = RunRestore("fresh", {"disk1"});
    // Compares the text instead of testing for a failure, so that the test's output shows the
    // message of a restore that went wrong.
    EXPECT_EQ(failure ? failure->text.toStdString() : "", "") << c.what;
    EXPECT_EQ(Read("andere/bleibt.dat"), "nicht anfassen") << c.what;
    for (const QString& name : SetNames()) EXPECT_EQ(Read("fresh/" + name), Read("app/" + name)) << c.what;
    // exists() follows links and is false for one that leads nowhere, so isSymLink() is needed to
    // notice a dangling link left behind.
    EXPECT_FALSE(QFileInfo(waiting).exists() || QFileInfo(waiting).isSymLink()) << c.what;
  }
}

TEST_F(Backup, AFolderInPlaceOfAFileOfTheSetRestoresNothing) {
  FillApp();
  ASSERT_EQ(RunBackup(), std::nullopt);
  for (const QString& name : SetNames()) Write("app/" + name, "neuer Stand von " + name.toUtf8());
  // The file has to go before mkdir can use its name. Werkbank.INI is the last of the set, so a
  // restore that found the folder only on reaching it would already have replaced the five others.
  ASSERT_TRUE(QFile::remove(Path("app/Werkbank.INI")));
  ASSERT_TRUE(QDir(Path("app")).mkdir("Werkbank.INI"));
  const std::optional<BackupFailure> failure = RunRestore("app", {"disk1"});
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, FailureKind::Refused);
  EXPECT_TRUE(failure->text.contains("„Werkbank.INI“")) << qPrintable(failure->text);
  for (const QString& name : SetNames()) {
    if (name != "Werkbank.INI") {
      EXPECT_EQ(Read("app/" + name), "neuer Stand von " + name.toUtf8()) << qPrintable(name);
    }
  }
  EXPECT_TRUE(QFileInfo(Path("app/Werkbank.INI")).isDir());
}

TEST_F(Backup, AnEmptySetCopiesNothing) {
  Write("app/werkbank", "das Programm");
  BackupJob job(drive_, Path("app"), drive_.Root());
  ASSERT_EQ(job.Start(), std::nullopt);
  EXPECT_TRUE(job.WorkList().isEmpty());
  ASSERT_EQ(job.Finish(), std::nullopt);
  // With nothing to copy, not even a list is written, although Start and Finish both succeed.
  EXPECT_EQ(Entries("disk1"), QStringList());
}

TEST_F(Backup, ACopyThatDoesNotReadBackAsWrittenIsNotKept) {
  FillApp();
  drive_.CorruptWrites(true);
  const std::optional<BackupFailure> failure = RunBackup();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, FailureKind::Refused);
  EXPECT_TRUE(failure->text.contains("ADRESSEN.DAT")) << qPrintable(failure->text);
  // The faulty copy is deleted, while the list, written before the first file, remains. A file
  // that does not fit on an otherwise empty disk takes the list with it instead.
  EXPECT_EQ(Entries("disk1"), QStringList({kManifestName}));
}

// Which drive and which error: the backup's start and the restore's first medium.
TEST_F(Backup, TargetsThatCannotBeOneAreReportedByKind) {
  FillApp();
  Write("einedatei", "x");
  const struct {
    const char* what;
    std::function<QString()> root;  // the drive's folder; empty: no such drive
    // Zero lets the drive work normally. The values are those of Linux, where EROFS is 30 and EIO
    // is 5, as the expected texts spell out.
    int driveError;
    FailureKind backup;
    FailureKind restore;
    const char* text;
  } cases[] = {
      {"a letter that names no drive", [] { return QString(); }, 0, FailureKind::PathNotFound,
       FailureKind::PathNotFound, ""},
      {"a folder that is not there", [&] { return Path("fehlt"); }, 0, FailureKind::PathNotFound,
       FailureKind::PathNotFound, ""},
      {"a file in place of a folder", [&] { return Path("einedatei"); }, 0, FailureKind::PathNotFound,
       FailureKind::PathNotFound, ""},
      {"the application directory itself", [&] { return Path("app"); }, 0, FailureKind::Refused, FailureKind::Refused,
       "Das Laufwerk ist der Programmordner selbst."},
      {"no medium in the drive", [&] { return drive_.Root(); }, ENOMEDIUM, FailureKind::NotReady, FailureKind::NotReady,
       ""},
      {"a read-only medium", [&] { return drive_.Root(); }, EROFS, FailureKind::Other, FailureKind::Other,
       "Fehlernummer 30\nDie Datei oder ihr Ordner ist schreibgeschützt."},
      {"a device error", [&] { return drive_.Root(); }, EIO, FailureKind::Other, FailureKind::Other,
       "Fehlernummer 5\n"},
  };
  for (const auto& c : cases) {
    drive_.FailWith(c.driveError);
    BackupJob backup(drive_, Path("app"), c.root());
    std::optional<BackupFailure> failure = backup.Start();
    ASSERT_TRUE(failure) << c.what;
    EXPECT_EQ(failure->kind, c.backup) << c.what;
    // rfind from position 0 tests for a beginning: the text must start with the expected part and
    // may go on. An empty expectation therefore accepts whatever text there is.
    EXPECT_EQ(failure->text.toStdString().rfind(c.text, 0), 0u) << c.what << ": " << qPrintable(failure->text);
    RestoreJob restore(drive_, Path("app"), c.root());
    failure = restore.OpenMedium();
    ASSERT_TRUE(failure) << c.what;
    EXPECT_EQ(failure->kind, c.restore) << c.what;
  }
  // The last case left the drive failing, so this sets it back to normal before the disk is looked
  // at.
  drive_.FailWith(0);
  EXPECT_EQ(Entries("disk1"), QStringList());
}

TEST_F(Backup, ARestoreWaitsForADiskThatWasNotReady) {
  FillApp();
  ASSERT_EQ(RunBackup(), std::nullopt);
  RestoreJob job(drive_, Path("fresh"), drive_.Root());
  drive_.FailWith(ENOMEDIUM);
  const std::optional<BackupFailure> failure = job.OpenMedium();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, FailureKind::NotReady);
  drive_.FailWith(0);
  // The same job is used again: a medium that was not ready does not end the restore, and
  // OpenMedium can be repeated until it succeeds.
  ASSERT_EQ(job.OpenMedium(), std::nullopt);
  while (!job.WorkList().isEmpty()) ASSERT_EQ(job.CopyNext(), std::nullopt);
  ASSERT_EQ(job.Commit(), std::nullopt);
  EXPECT_EQ(Read("fresh/ADRESSEN.DAT"), Read("app/ADRESSEN.DAT"));
}

TEST(BackupSet, TakesTheKindsOfTheSetWhateverTheCase) {
  // Only the last ending counts, so x.ini.bak and a.dat.sic-teil are left out, and so is the
  // list's own name. The spelling is kept and the order ignores case; a plain sort would put
  // Werkbank.INI before b.lbl.
  EXPECT_EQ(CollectBackupSet({"werkbank", "b.lbl", "Werkbank.INI", "A.Dat", "x.ini.bak", "Liesmich.doc", "c.BMP",
                              "brief.hed", "kopf.dru", "WERKBANK.SIC", "a.dat.sic-teil"}),
            QStringList({"A.Dat", "b.lbl", "brief.hed", "c.BMP", "kopf.dru", "Werkbank.INI"}));
}

TEST(BackupSet, ReadsTheDriveLetter) {
  // Blanks around the letter are ignored, as " d " shows, but exactly one letter from A to Z must
  // remain. "ü" is a single letter and still no drive.
  const struct {
    const char* typed;
    char letter;  // 0: none
  } cases[] = {{"a", 'A'}, {"B", 'B'}, {" d ", 'D'}, {"z", 'Z'}, {"1", 0},
               {" ", 0},   {"", 0},    {"ü", 0},     {"ab", 0},  {":", 0}};
  for (const auto& c : cases) {
    const std::optional<QChar> letter = DriveLetter(QString::fromUtf8(c.typed));
    if (c.letter == 0)
      EXPECT_FALSE(letter) << c.typed;
    else
      EXPECT_EQ(letter, QChar(QLatin1Char(c.letter))) << c.typed;
  }
}

TEST(BackupSet, SortsSystemErrorsIntoTheKindsTheUserIsToldAbout) {
  // Kinds that say enough by themselves come without a text, while Other explains itself. The -1
  // is no system error number, so its text has no number in front.
  const struct {
    int error;
    FailureKind kind;
    const char* text;
  } cases[] = {{ENOENT, FailureKind::PathNotFound, ""},
               {ENOTDIR, FailureKind::PathNotFound, ""},
               {ENODEV, FailureKind::PathNotFound, ""},
               {ENOMEDIUM, FailureKind::NotReady, ""},
               {ENOSPC, FailureKind::DiskFull, ""},
               {EDQUOT, FailureKind::DiskFull, ""},
               {EFBIG, FailureKind::DiskFull, ""},
               {ENOMEM, FailureKind::OutOfMemory, ""},
               {EACCES, FailureKind::Other, "Fehlernummer 13\nDie Datei oder ihr Ordner ist schreibgeschützt."},
               {EIO, FailureKind::Other, "Fehlernummer 5\nDer Datenträger meldet einen Lese- oder Schreibfehler."},
               {-1, FailureKind::Other, "Unter diesem Namen steht keine Datei, sondern ein Gerät oder eine Pipe."}};
  for (const auto& c : cases) {
    const BackupFailure failure = FailureOf(c.error);
    EXPECT_EQ(failure.kind, c.kind) << c.error;
    EXPECT_EQ(failure.error, c.error);
    EXPECT_EQ(failure.text.toStdString(), c.text) << c.error;
  }
}

TEST(BackupManifest, ReadsBackWhatItWroteAndRefusesEveryDamage) {
  Manifest manifest;
  // The length is given because these are raw bytes and not text; the identifier must survive
  // encoding even with values outside ASCII.
  manifest.setId = QByteArray("\x01\x02\xfe", 3);
  manifest.medium = 2;
  // The second name has a percent sign and a line break, which must come back unchanged from the
  // encoded text. The third entry is a file not yet written: medium 0, size 0 and no checksum.
  manifest.files = {{"Brief an Müller.hed", 1, 1500, QByteArray(32, '\x11')},
                    {"100%\nneu.lbl", 2, 0, QByteArray(32, '\x22')},
                    {"später.dat", 0, 0, {}}};
  const QByteArray text = EncodeManifest(manifest);
  std::optional<Manifest> read = DecodeManifest(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->setId, manifest.setId);
  EXPECT_EQ(read->medium, 2);
  EXPECT_FALSE(read->complete);
  ASSERT_EQ(read->files.size(), 3u);
  EXPECT_EQ(read->files[0].name, "Brief an Müller.hed");
  EXPECT_EQ(read->files[1].name, "100%\nneu.lbl");
  EXPECT_EQ(read->files[0].size, 1500);
  EXPECT_EQ(read->files[1].sha256, QByteArray(32, '\x22'));
  EXPECT_EQ(read->files[2].medium, 0);

  // Filled in and finished, the list keeps its length: it fits where it stood.
  manifest.complete = true;
  // The size grows from one digit to six and the checksum from nothing to 32 bytes, yet the
  // encoded length must not change. A list that grew could fail to fit on a disk that the copies
  // have filled.
  manifest.files[2] = {"später.dat", 2, 123456, QByteArray(32, '\x33')};
  EXPECT_EQ(EncodeManifest(manifest).size(), text.size());

  // Samples the start, the middle and the end, flipping one bit each time, so a check that covered
  // just a part of the text would be noticed. The casts give all four positions the same type,
  // which the braced list needs.
  for (qsizetype at : {qsizetype(0), qsizetype(25), text.size() / 2, text.size() - 3}) {
    QByteArray damaged = text;
    damaged[at] = static_cast<char>(damaged[at] ^ 4);
    EXPECT_FALSE(DecodeManifest(damaged)) << at;
  }
  // One byte less or one more is refused as well, so the decoder does not ignore a missing end or
  // trailing bytes.
  EXPECT_FALSE(DecodeManifest(text.left(text.size() - 1)));
  EXPECT_FALSE(DecodeManifest(text + "x"));
  EXPECT_FALSE(DecodeManifest(QByteArray()));
  // Nothing but line breaks: many empty lines must give an empty result and not a list without
  // files.
  EXPECT_FALSE(DecodeManifest(QByteArray(5000, '\n')));
}

}  // namespace
