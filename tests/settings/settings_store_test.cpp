#include "settings/settings_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <functional>

#include "platform/core/app_directory.h"
#include "platform/core/read_whole_file.h"
#include "support/temp_app_dir.h"

using namespace werkbank;
using werkbank::testing::TempAppDir;

class SettingsStore : public ::testing::Test {
 protected:
  TempAppDir dir_;
};

TEST_F(SettingsStore, ReadingAMissingFileGivesTheDefaultAndCreatesNothing) {
  EXPECT_EQ(ReadSetting("Kalender", "Start", "Start1", "1"), "1");
  EXPECT_EQ(ReadSetting("Kalender", "Start", "Start1", 8), "8");
  EXPECT_EQ(ReadSetting("Kalender", "Start", "Start1"), "");
  EXPECT_TRUE(dir_.Entries().isEmpty());
}

TEST_F(SettingsStore, WritingCreatesTheFileInWindowsForm) {
  ASSERT_TRUE(WriteSetting("Werkbank", "Farbe", "Hinter", 12640511));
  ASSERT_TRUE(WriteSetting("Werkbank", "Position", "höhe", "4500"));
  EXPECT_EQ(dir_.Entries(), QStringList{"Werkbank.INI"});
  EXPECT_EQ(dir_.Read("Werkbank.INI"), "[Farbe]\r\nHinter=12640511\r\n\r\n[Position]\r\nh\xF6he=4500\r\n");
  EXPECT_EQ(ReadSetting("Werkbank", "farbe", "HINTER", "0"), "12640511");
}

TEST_F(SettingsStore, AnEmptyValueIsNotAMissingOne) {
  ASSERT_TRUE(WriteSetting("Kalender", "Mai", "5", "J 05.05.1950 12 Geburtstag"));
  ASSERT_TRUE(WriteSetting("Kalender", "Mai", "5", ""));
  EXPECT_EQ(ReadSetting("Kalender", "Mai", "5", "Vorgabe"), "");
  EXPECT_EQ(dir_.Read("Kalender.INI"), "[Mai]\r\n5=\r\n");
}

TEST_F(SettingsStore, KeysWithBlanksAreTheSameKey) {
  ASSERT_TRUE(WriteSetting("Kalender", "Juni", " 5", "a"));
  EXPECT_EQ(ReadSetting("Kalender", "Juni", "5"), "a");
  ASSERT_TRUE(WriteSetting("Kalender", "Juni", "5", "b"));
  EXPECT_EQ(ReadSetting("Kalender", "Juni", " 5"), "b");
  EXPECT_EQ(dir_.Read("Kalender.INI"), "[Juni]\r\n5=b\r\n");
}

TEST_F(SettingsStore, LongValuesReadBackCutTo299Characters) {
  const QString value = QString(300, u'x') + QString(20, u'y');
  ASSERT_TRUE(WriteSetting("Werkbank", "Musik", "Musikname", value));
  EXPECT_EQ(ReadSetting("Werkbank", "Musik", "Musikname"), value.left(299));
}

TEST_F(SettingsStore, UmlautSectionsMatchInEveryCase) {
  ASSERT_TRUE(WriteSetting("Kalender", "März", "5", "Termin"));
  EXPECT_EQ(ReadSetting("Kalender", "MÄRZ", "5"), "Termin");
  EXPECT_EQ(ReadSetting("Kalender", "märz", "5"), "Termin");
  ASSERT_TRUE(WriteSetting("Kalender", "MÄRZ", "6", "zwei"));
  EXPECT_EQ(dir_.Read("Kalender.INI"), "[M\xE4rz]\r\n5=Termin\r\n6=zwei\r\n");
}

TEST_F(SettingsStore, AWriteChangesOnlyItsOneEntry) {
  const QByteArray before =
      "; von Hand bearbeitet\n"
      "[Position]\n"
      "hauptleft=1200\n"
      "unbekannte Zeile\n"
      "pic3left=300\n"
      "\n"
      "[Farbe]\r\n"  // mixed line ends, as an editor may leave them
      "Hinter=12640511\r\n"
      "[Sound]\n"
      "Ton=-1";
  dir_.Write("Werkbank.INI", before);
  ASSERT_TRUE(WriteSetting("Werkbank", "position", "PIC3LEFT", "450"));
  QByteArray expected = before;
  expected.replace("pic3left=300", "pic3left=450");
  EXPECT_EQ(dir_.Read("Werkbank.INI"), expected);
  ASSERT_TRUE(WriteSetting("Werkbank", "Sound", "Neu", "1"));
  EXPECT_EQ(dir_.Read("Werkbank.INI"), expected + "\nNeu=1\n");
}

TEST_F(SettingsStore, AFileCopiedFromWindowsIsFoundWhateverTheCaseOfItsName) {
  dir_.Write("KALENDER.ini", "[Start]\r\nStart1=0\r\n");
  EXPECT_EQ(ReadSetting("Kalender", "Start", "Start1", "1"), "0");
  ASSERT_TRUE(WriteSetting("Kalender", "Start", "Start2", "0"));
  EXPECT_EQ(dir_.Entries(), QStringList{"KALENDER.ini"});
  EXPECT_EQ(dir_.Read("KALENDER.ini"), "[Start]\r\nStart1=0\r\nStart2=0\r\n");
}

// What a read remembers of a file never outlives the file the name leads to.
TEST_F(SettingsStore, ReadsFollowTheFileTheNameLeadsToNow) {
  dir_.Write("KALENDER.ini", "[Start]\r\nStart1=0\r\n");
  EXPECT_EQ(ReadSetting("Kalender", "Start", "Start1", "1"), "0");
  dir_.Write("Kalender.INI", "[Start]\r\nStart1=2\r\n");
  EXPECT_EQ(ReadSetting("Kalender", "Start", "Start1", "1"), "2");
  const TempAppDir other;
  other.Write("Kalender.INI", "[Start]\r\nStart1=3\r\n");
  EXPECT_EQ(ReadSetting("Kalender", "Start", "Start1", "1"), "3");
  platform::SetAppDirectory(dir_.Path());
  EXPECT_EQ(ReadSetting("Kalender", "Start", "Start1", "1"), "2");
}

TEST_F(SettingsStore, AReadOnlyFileIsLeftAloneAndStillRead) {
  dir_.Write("Werkbank.INI", "[Sound]\r\nTon=0\r\n");
  QFile::setPermissions(dir_.FilePath("Werkbank.INI"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
  EXPECT_FALSE(WriteSetting("Werkbank", "Sound", "Ton", "-1"));
  EXPECT_EQ(dir_.Read("Werkbank.INI"), "[Sound]\r\nTon=0\r\n");
  EXPECT_EQ(ReadSetting("Werkbank", "Sound", "Ton", "-1"), "0");
  EXPECT_EQ(dir_.Entries(), QStringList{"Werkbank.INI"});
}

TEST_F(SettingsStore, AMissingApplicationDirectoryIsNotCreated) {
  platform::SetAppDirectory(dir_.FilePath("weg"));
  EXPECT_FALSE(WriteSetting("Werkbank", "Sound", "Ton", "-1"));
  EXPECT_EQ(ReadSetting("Werkbank", "Sound", "Ton", "0"), "0");
  EXPECT_FALSE(QFileInfo::exists(dir_.FilePath("weg")));
}

namespace {

QProcess* StartWriter(const TempAppDir& dir, const QString& prefix, int count, const QString& sizeLimit = {}) {
  auto* p = new QProcess;
  QStringList args{dir.Path(), "Kalender", "Dezember", prefix, QString::number(count)};
  if (!sizeLimit.isEmpty()) args << sizeLimit;
  p->start(SETTINGS_WRITER, args);
  return p;
}

}  // namespace

// A disk that fills up during the write: the file must stay as it was, with no leftovers.
TEST_F(SettingsStore, AWriteThatRunsOutOfSpaceLeavesTheFileAsItWas) {
  QByteArray before = "[Dezember]\r\n";
  for (int day = 1; day <= 31; ++day)
    before += QByteArray::number(day) + "=J 24.12.2026 14 Ein ziemlich langer Termintext Nummer " +
              QByteArray::number(day) + "\r\n";
  dir_.Write("Kalender.INI", before);
  ASSERT_GT(before.size(), 1024);  // larger than the writer may write
  std::unique_ptr<QProcess> writer(StartWriter(dir_, "neu", 1, "1024"));
  ASSERT_TRUE(writer->waitForFinished(20000));
  EXPECT_EQ(writer->exitCode(), 1);  // the failed write is reported
  EXPECT_EQ(dir_.Read("Kalender.INI"), before);
  EXPECT_EQ(dir_.Entries(), QStringList{"Kalender.INI"});
}

// werkbank and termin may write Kalender.INI at the same moment; no update may get lost,
// and a reader in between never sees a torn file.
TEST_F(SettingsStore, ProgramsWritingAtOnceLoseNoUpdate) {
  ASSERT_TRUE(WriteSetting("Kalender", "Start", "Start1", "1"));
  constexpr int kWriters = 4;
  constexpr int kKeys = 25;
  std::vector<std::unique_ptr<QProcess>> writers;
  for (int w = 0; w < kWriters; ++w) writers.emplace_back(StartWriter(dir_, QStringLiteral("w%1_").arg(w), kKeys));
  const auto anyRunning = [&] {
    bool any = false;
    for (auto& w : writers) {
      w->waitForFinished(0);
      any = any || w->state() != QProcess::NotRunning;
    }
    return any;
  };
  int reads = 0;
  do {
    ASSERT_EQ(ReadSetting("Kalender", "Start", "Start1", "weg"), "1") << "after " << reads << " reads";
    ++reads;
  } while (anyRunning());
  for (auto& w : writers) {
    EXPECT_EQ(w->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(w->exitCode(), 0);
  }
  for (int w = 0; w < kWriters; ++w)
    for (int k = 0; k < kKeys; ++k)
      EXPECT_EQ(ReadSetting("Kalender", "Dezember", QStringLiteral("w%1_%2").arg(w).arg(k)), QString::number(k));
  EXPECT_EQ(dir_.Entries(), QStringList{"Kalender.INI"});
}

namespace {

// Whatever may stand under a settings file's name besides a settings file.
struct UnusableFile {
  const char* what;
  std::function<void(const QString& path)> make;
};

void PrintTo(const UnusableFile& c, std::ostream* os) { *os << c.what; }

constexpr qint64 kLargestSettingsFile = 16 * 1024 * 1024;

void MakeFileOfSize(const QString& path, qint64 size) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write("[Start]\r\nStart1=0\r\n"), 19);
  ASSERT_TRUE(f.resize(size));  // the rest reads as NUL bytes: a damaged file
}

// What the test can tell about a file without opening it: its kind, its size, a link's target.
QString Describe(const QString& path) {
  const QFileInfo info(path);
  return QStringLiteral("%1 %2 %3 %4")
      .arg(info.isSymLink() ? info.symLinkTarget() : QString())
      .arg(info.isDir())
      .arg(info.isFile())
      .arg(info.isSymLink() ? 0 : info.size());
}

class UnusableSettingsFile : public ::testing::TestWithParam<UnusableFile> {
 protected:
  TempAppDir dir_;
};

// Nothing blocks, nothing reads without bound, and nothing is replaced: reads give the
// defaults and writes leave the name as it was.
TEST_P(UnusableSettingsFile, ReadsGiveDefaultsAndWritesLeaveItAlone) {
  const QString path = dir_.FilePath("Kalender.INI");
  GetParam().make(path);
  const QString before = Describe(path);
  EXPECT_EQ(ReadSetting("Kalender", "Start", "Start1", "1"), "1");
  EXPECT_FALSE(WriteSetting("Kalender", "Start", "Start1", "1"));
  EXPECT_EQ(Describe(path), before);
  EXPECT_EQ(QDir(dir_.Path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"Kalender.INI"});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnusableSettingsFile,
    ::testing::Values(
        UnusableFile{"pipe", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); }},
        UnusableFile{"link to /dev/zero", [](const QString& p) { ASSERT_TRUE(QFile::link("/dev/zero", p)); }},
        UnusableFile{"folder", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }},
        UnusableFile{"one byte over 16 MB", [](const QString& p) { MakeFileOfSize(p, kLargestSettingsFile + 1); }},
        UnusableFile{"sparse 2 GB", [](const QString& p) { MakeFileOfSize(p, qint64(2) << 30); }}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(SettingsStore, AFileOf16MegabytesIsStillRead) {
  MakeFileOfSize(dir_.FilePath("Kalender.INI"), kLargestSettingsFile);
  EXPECT_EQ(ReadSetting("Kalender", "Start", "Start1", "1"), "0");
  // A write would make it too large to read: it is left as it is.
  EXPECT_FALSE(WriteSetting("Kalender", "Start", "Start2", "0"));
  EXPECT_EQ(QFileInfo(dir_.FilePath("Kalender.INI")).size(), kLargestSettingsFile);
  EXPECT_EQ(ReadSetting("Kalender", "Start", "Start2", "1"), "1");
}

// Waits until the file's last change lies before the current tick of the file clock, so
// that the store trusts its identity from then on.
void WaitUntilSettled(const QString& path) {
  const QDeadlineTimer guard(10000);
  while (!platform::ReadWholeFile(path, kLargestSettingsFile).settled && !guard.hasExpired()) {
  }
}

struct Change {
  const char* what;
  std::function<void(const TempAppDir& dir)> make;
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.what; }

class ChangeByAnotherProgram : public ::testing::TestWithParam<Change> {
 protected:
  TempAppDir dir_;
};

// Reads that follow each other are served from the file as read before only while the
// file has not changed; every change by another program is seen by the next read.
TEST_P(ChangeByAnotherProgram, IsSeenByTheNextRead) {
  dir_.Write("Kalender.INI", "[Dezember]\r\nk0=9\r\n");
  WaitUntilSettled(dir_.FilePath("Kalender.INI"));
  EXPECT_EQ(ReadSetting("Kalender", "Dezember", "k0"), "9");
  EXPECT_EQ(ReadSetting("Kalender", "Dezember", "k0"), "9");
  GetParam().make(dir_);
  EXPECT_EQ(ReadSetting("Kalender", "Dezember", "k0"), "0");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChangeByAnotherProgram,
                         ::testing::Values(Change{"rename of a new file into place",
                                                  [](const TempAppDir& dir) {
                                                    const std::unique_ptr<QProcess> writer(StartWriter(dir, "k", 1));
                                                    ASSERT_TRUE(writer->waitForFinished(20000));
                                                  }},
                                           Change{"write of the same size in place",
                                                  [](const TempAppDir& dir) {
                                                    QFile f(dir.FilePath("Kalender.INI"));
                                                    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                                                    ASSERT_TRUE(f.seek(15));
                                                    ASSERT_EQ(f.write("0"), 1);
                                                  }},
                                           Change{"new file whose time is set back",
                                                  [](const TempAppDir& dir) {
                                                    const QString path = dir.FilePath("Kalender.INI");
                                                    const QDateTime old = QFileInfo(path).lastModified();
                                                    dir.Write("Kalender.INI", "[Dezember]\r\nk0=0\r\n");
                                                    QFile f(path);
                                                    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                                                    ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
                                                  }}),
                         [](const auto& info) { return std::to_string(info.index); });

// Busy loops on every core for as long as it lives, so that racing writers get preempted
// in the middle of their work. A loop also ends when the test program is gone.
class AllCoresBusy {
 public:
  AllCoresBusy() {
    const QString loop =
        QStringLiteral("while kill -0 %1 2>/dev/null; do :; done").arg(QCoreApplication::applicationPid());
    for (int i = 0; i < QThread::idealThreadCount(); ++i) {
      auto& process = loops_.emplace_back(std::make_unique<QProcess>());
      process->start("/bin/sh", {"-c", loop});
      process->waitForStarted();
    }
  }
  ~AllCoresBusy() {
    for (auto& process : loops_) {
      process->kill();
      process->waitForFinished();
    }
  }

 private:
  std::vector<std::unique_ptr<QProcess>> loops_;
};

TEST_F(SettingsStore, FourProgramsWritingAThousandKeysEachOnABusyMachineLoseNothing) {
  constexpr int kWriters = 4;
  constexpr int kKeys = 1000;
  {
    const AllCoresBusy busy;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < kWriters; ++w) writers.emplace_back(StartWriter(dir_, QStringLiteral("w%1_").arg(w), kKeys));
    for (auto& w : writers) {
      ASSERT_TRUE(w->waitForFinished(-1));
      EXPECT_EQ(w->exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(w->exitCode(), 0);
    }
  }
  int lost = 0;
  for (int w = 0; w < kWriters; ++w)
    for (int k = 0; k < kKeys; ++k)
      lost += ReadSetting("Kalender", "Dezember", QStringLiteral("w%1_%2").arg(w).arg(k)) != QString::number(k);
  EXPECT_EQ(lost, 0);
}

// Holds the lock that a write of a settings file waits for: that of the file's folder.
class FolderLockHeld {
 public:
  // Not inherited: a program started meanwhile would hold the lock as well.
  explicit FolderLockHeld(const QString& folder)
      : fd_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_CLOEXEC)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
  }
  ~FolderLockHeld() { Release(); }
  void Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// A writer never gives up: it waits as long as another program holds the lock, however
// long that is, and then writes.
TEST_F(SettingsStore, AWriterWaitsForTheLockAsLongAsItIsHeld) {
  FolderLockHeld lock(dir_.Path());
  const std::unique_ptr<QProcess> writer(StartWriter(dir_, "k", 1));
  EXPECT_FALSE(writer->waitForFinished(6000));
  EXPECT_FALSE(dir_.Exists("Kalender.INI"));
  lock.Release();
  ASSERT_TRUE(writer->waitForFinished(20000));
  EXPECT_EQ(ReadSetting("Kalender", "Dezember", "k0"), "0");
}

// A writer killed in the middle of its work leaves nothing behind that holds up the next.
TEST_F(SettingsStore, AWriterKilledWhileWritingBlocksNobody) {
  dir_.Write("Kalender.INI", "[Dezember]\r\n");
  for (int round = 0; round < 20; ++round) {
    const std::unique_ptr<QProcess> writer(StartWriter(dir_, QStringLiteral("r%1_").arg(round), 100000));
    // Killed once it is well into its writes.
    while (ReadSetting("Kalender", "Dezember", QStringLiteral("r%1_%2").arg(round).arg(round)).isEmpty() &&
           writer->state() != QProcess::NotRunning)
      writer->waitForFinished(1);
    ::kill(static_cast<pid_t>(writer->processId()), SIGKILL);
    ASSERT_TRUE(writer->waitForFinished(20000));
    ASSERT_EQ(writer->exitStatus(), QProcess::CrashExit) << "round " << round;
    ASSERT_TRUE(WriteSetting("Kalender", "Start", "Runde", round));
    ASSERT_EQ(ReadSetting("Kalender", "Start", "Runde"), QString::number(round));
    EXPECT_FALSE(dir_.Exists("Kalender.INI.lock"));
  }
}

}  // namespace
