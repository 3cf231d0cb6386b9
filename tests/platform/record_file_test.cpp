/*
 * Checks RecordFile, which reads and writes fixed-size records by number, against the bytes on
 * disk. A write first puts its whole change into a journal beside the data file and then in place;
 * the next Open carries out a whole journal and drops a broken one. To show that a kill leaves
 * either the old or the new records, the later tests write in child processes that end after a
 * given number of bytes. A file that is write-protected or locked elsewhere still opens, for
 * reading only.
 */
#include "platform/core/record_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <functional>
#include <vector>

#include "support/child_process.h"
#include "support/not_a_file.h"

using namespace werkbank::platform;
using namespace werkbank::testing;

namespace {

class RecordFileTest : public ::testing::Test {
 protected:
  QString Path() const { return dir_.filePath("DATEN.DAT"); }
  // Truncates and rewrites the same file, so a RecordFile that is already open sees the new bytes.
  void WriteFile(const QByteArray& bytes) const {
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Reads through a handle of its own, so it shows what has reached the file; the text for a
  // failed open keeps a missing file apart from an empty one.
  QByteArray FileBytes() const {
    QFile file(Path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
  }

  QTemporaryDir dir_;
};

}  // namespace

TEST_F(RecordFileTest, ReadsAndWritesRecordsInPlace) {
  WriteFile("aaaabbbb");
  RecordFile file(4);
  ASSERT_TRUE(file.Open(Path()));
  EXPECT_FALSE(file.IsReadOnly());
  // Records count from 1: record n begins at byte (n - 1) * 4, so record 2 is bytes 4 to 7.
  ASSERT_TRUE(file.Write(2, "BBBB", '.'));
  EXPECT_EQ(FileBytes(), "aaaaBBBB");
  // A record past the end: the gap is filled, not left as zero bytes.
  ASSERT_TRUE(file.Write(4, "DDDD", '.'));
  // Record 4 begins at byte 12 and the file ended at 8, so bytes 8 to 11 take the filler.
  EXPECT_EQ(FileBytes(), "aaaaBBBB....DDDD");

  struct Case {
    qint64 first, count;
    QByteArray read;
  };
  // Asking past the end, for no records or for record 0 is no failure. 3+10 begins at byte 8 of 16
  // and gives the 8 bytes there are; 5+1 begins at the end and gives none.
  const Case cases[] = {
      {1, 1, "aaaa"}, {2, 2, "BBBB...."}, {3, 10, "....DDDD"}, {5, 1, ""}, {1, 0, ""}, {0, 1, ""},
  };
  // One buffer serves all cases, so an empty result also shows that Read clears what the case
  // before left in it.
  QByteArray buffer;
  for (const Case& c : cases) {
    EXPECT_TRUE(file.Read(c.first, c.count, buffer));
    EXPECT_EQ(buffer, c.read) << c.first << "+" << c.count;
  }
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_FALSE(file.Read(1, 1, buffer));
}

TEST_F(RecordFileTest, ASecondOpenCreatesNothingAndAShortLastRecordReadsShort) {
  RecordFile file(4);
  ASSERT_TRUE(file.Open(Path()));
  // Empty, not unreadable: Open has created the missing file.
  EXPECT_EQ(FileBytes(), "");
  EXPECT_EQ(file.RecordCount(), 0);
  WriteFile("aaaab");
  QByteArray buffer;
  ASSERT_TRUE(file.Read(2, 1, buffer));
  EXPECT_EQ(buffer, "b");
}

TEST_F(RecordFileTest, CountsRecordsByRounding) {
  // A remainder counts only when it is more than half a record: 15 bytes are one record of 10, 16
  // are two.
  const std::pair<int, qint64> cases[] = {{0, 0}, {5, 0}, {6, 1}, {10, 1}, {15, 1}, {16, 2}, {40, 4}};
  for (const auto& [size, count] : cases) {
    WriteFile(QByteArray(size, 'x'));
    RecordFile file(10);
    ASSERT_TRUE(file.Open(Path()));
    EXPECT_EQ(file.RecordCount(), count) << size << " bytes";
    EXPECT_EQ(file.Size(), size);
  }
}

TEST_F(RecordFileTest, OpensOnlyRegularFilesAndNeverBlocks) {
  std::vector<std::pair<QString, QString>> cases = {
      {dir_.path(), QStringLiteral("Unter diesem Namen steht ein Ordner, keine Datei.")},
      {dir_.filePath("fehlt/DATEN.DAT"), QStringLiteral("Der Ordner ist nicht vorhanden.")},
  };
  for (const NotAFile kind : kNotAFiles) {
    const QString path = dir_.filePath(Describe(kind));
    ASSERT_TRUE(MakeNotAFile(kind, path)) << Describe(kind);
    cases.push_back({path, QString::fromUtf8(kNotAFileText)});
  }
  for (const auto& [path, text] : cases) {
    RecordFile file(4);
    EXPECT_FALSE(file.Open(path)) << path.toStdString();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.ErrorText(), text) << path.toStdString();
  }
}

// The file itself may be written, but the journal of a change needs a new file beside it, which
// this folder refuses; so the file counts as write-protected.
TEST_F(RecordFileTest, AFileInAFolderThatTakesNoNewFileOpensForReading) {
  // A folder others may enter, with a file anybody may write, in a folder nobody may write.
  ASSERT_TRUE(QFile::setPermissions(
      dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
  WriteFile("aaaa");
  ASSERT_TRUE(
      QFile::setPermissions(Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther));
  ASSERT_TRUE(
      QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
  const ChildResult child = RunInChild(
      [this](QByteArray& text) {
        // Expectations in the child would not reach this process, so the outcome travels as text
        // and exit code: 1 not opened, 2 written after all, 0 as wanted.
        RecordFile file(4);
        if (!file.Open(Path())) return 1;
        const bool written = file.Write(1, "AAAA", ' ');
        text = QByteArray::number(static_cast<int>(file.Cause())) + ' ' + file.ErrorText().toUtf8();
        return written ? 2 : 0;
      },
      true);
  // Given back before the checks, or the temporary folder could not be emptied at the end.
  ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  EXPECT_EQ(child.code, 0);
  EXPECT_EQ(QString::fromUtf8(child.text), QString::number(static_cast<int>(ReadOnlyCause::WriteProtected)) +
                                               " Die Datei oder ihr Ordner ist schreibgeschützt.");
  EXPECT_EQ(FileBytes(), "aaaa");
}

TEST_F(RecordFileTest, AFileThatMayNotBeWrittenOpensForReading) {
  WriteFile("aaaa");
  QFile::setPermissions(Path(), QFile::ReadOwner | QFile::ReadGroup);
  {
    RecordFile file(4);
    ASSERT_TRUE(file.Open(Path()));
    EXPECT_EQ(file.Cause(), ReadOnlyCause::WriteProtected);
    QByteArray buffer;
    ASSERT_TRUE(file.Read(1, 1, buffer));
    EXPECT_EQ(buffer, "aaaa");
    EXPECT_FALSE(file.Write(1, "AAAA", ' '));
    EXPECT_EQ(file.ErrorText(), "Die Datei oder ihr Ordner ist schreibgeschützt.");
    EXPECT_TRUE(file.Flush());
  }
  QFile::setPermissions(Path(), QFile::ReadOwner | QFile::WriteOwner);

  // flock ties a lock to the open file, not to the process, so this second handle acts like
  // another program.
  const int other = ::open(QFile::encodeName(Path()).constData(), O_RDWR);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  {
    RecordFile file(4);
    ASSERT_TRUE(file.Open(Path()));
    EXPECT_EQ(file.Cause(), ReadOnlyCause::InUse);
    EXPECT_FALSE(file.Write(1, "AAAA", ' '));
  }
  ::close(other);
  RecordFile file(4);
  ASSERT_TRUE(file.Open(Path()));
  EXPECT_EQ(file.Cause(), ReadOnlyCause::None);
  // Held by this program now: another one is kept from writing.
  const int later = ::open(QFile::encodeName(Path()).constData(), O_RDWR);
  // LOCK_NB makes a refused lock return at once; without it the test would wait for a lock its own
  // RecordFile holds.
  EXPECT_NE(::flock(later, LOCK_EX | LOCK_NB), 0);
  ::close(later);
  EXPECT_EQ(FileBytes(), "aaaa");
}

TEST_F(RecordFileTest, AWriteThatBreaksOffIsTakenBack) {
  const QByteArray bytes(150, 'a');
  struct Case {
    const char* what;
    qint64 record;
  };
  // The file may grow by 30 bytes only: the write stops midway.
  const Case cases[] = {{"the next record", 3}, {"a record beyond a gap", 5}, {"a record across the end", 2}};
  // The file ends at byte 150, inside record 2. That record covers bytes 100 to 199, so taking it
  // back means the 50 old bytes must be right again, not just the length; records 3 and 5 begin at
  // 200 and 400, beyond a gap.
  for (const Case& c : cases) {
    WriteFile(bytes);
    RecordFile file(100);
    ASSERT_TRUE(file.Open(Path()));
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Growing past the limit raises SIGXFSZ, which ends the process by default; ignored, it leaves
    // the write to fail with an error.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit goes down, because a lowered hard limit could not be raised again
    // without privileges.
    small.rlim_cur = 180;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool written = file.Write(c.record, QByteArray(100, 'n'), ' ');
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written) << c.what;
    EXPECT_EQ(file.ErrorText(), "Die Datei ist zu groß.") << c.what;
    EXPECT_EQ(FileBytes(), bytes) << c.what;
    // Nor is it done later.
    EXPECT_FALSE(QFile::exists(Path() + "-journal")) << c.what;
  }
}

namespace {

// Writes the records in a child process that ends, as if killed, once record writes have
// put down `bytes` bytes (negative: never); the child's exit code.
int WriteAndEndAfter(const QString& path, int recordSize, const QList<RecordWrite>& writes, qint64 bytes) {
  const pid_t child = ::fork();
  if (child == 0) {
    EndProcessAfterWrittenBytes(bytes);
    // _exit skips exit handlers and buffers copied from the parent, so nothing of the test run
    // happens twice.
    RecordFile file(recordSize);
    ::_exit(file.Open(path) && file.Write(writes, '.') ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST_F(RecordFileTest, AWriteKilledAtAnyByteLeavesTheRecordsAsTheyWereOrAsTheyWereToBe) {
  // A record overwritten, a short last record completed, and one beyond a gap.
  const QByteArray before = "aaaaaaaabbbbbbbbcc";
  // With records of 8 bytes, record 3 begins at 16, where only two bytes stood, and record 6 at
  // 40, so bytes 24 to 39 become filler.
  const QList<RecordWrite> writes = {{2, "BBBBBBBB"}, {3, "CCCCCCCC"}, {6, "FFFFFFFF"}};
  const QByteArray after = "aaaaaaaaBBBBBBBBCCCCCCCC................FFFFFFFF";
  const QString journal = Path() + "-journal";
  // The smallest number of bytes after which the next Open gives the new records; from there on
  // the old ones must not come back. It stays -1 until then.
  qint64 firstNew = -1;
  // No upper bound is needed: the loop ends once the child completes its write before the bytes
  // run out, and exits with 0.
  for (qint64 bytes = 0;; ++bytes) {
    SCOPED_TRACE(bytes);
    WriteFile(before);
    const int code = WriteAndEndAfter(Path(), 8, writes, bytes);
    ASSERT_TRUE(code == 0 || code == kEndedAtWrittenBytes) << code;
    {
      // The next writer finds the file as it was or as it was to be, and the journal gone.
      RecordFile file(8);
      ASSERT_TRUE(file.Open(Path()));
      const QByteArray found = FileBytes();
      if (found == after && firstNew < 0) firstNew = bytes;
      if (firstNew < 0) {
        EXPECT_EQ(found, before);
      } else {
        EXPECT_EQ(found, after);
      }
      EXPECT_FALSE(QFile::exists(journal));
      // Written again, as a user would after the kill: the same file as one write gives.
      ASSERT_TRUE(file.Write(writes, '.'));
      EXPECT_EQ(FileBytes(), after);
    }
    if (code == 0) break;
  }
  // Neither before the first byte nor after the last did the change land.
  EXPECT_GT(firstNew, 0);
}

TEST_F(RecordFileTest, AJournalThatIsNotWholeIsDroppedAndNothingUnderItsNameHoldsTheOpeningUp) {
  const QByteArray before = "aaaabbbb";
  const QList<RecordWrite> writes = {{1, "AAAA"}, {3, "CCCC"}};
  const QByteArray after = "AAAAbbbbCCCC";
  const QString journal = Path() + "-journal";
  // The whole journal of the change: what a writer killed before its first byte in place
  // leaves behind.
  QByteArray whole;
  // Each round lets the writer get one byte further. The first round whose Open yields the new
  // records had a complete journal.
  for (qint64 bytes = 1; whole.isEmpty() && bytes < 1000; ++bytes) {
    WriteFile(before);
    ASSERT_EQ(WriteAndEndAfter(Path(), 4, writes, bytes), kEndedAtWrittenBytes);
    QFile left(journal);
    ASSERT_TRUE(left.open(QIODevice::ReadOnly));
    // Read before Open, which removes the journal.
    const QByteArray bytesLeft = left.readAll();
    left.close();
    RecordFile file(4);
    ASSERT_TRUE(file.Open(Path()));
    if (FileBytes() == after) whole = bytesLeft;
  }
  ASSERT_FALSE(whole.isEmpty());

  QByteArray flipped = whole;
  // The length stays the same, so only a check of the content can tell this journal from the whole
  // one.
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 1);
  struct Case {
    const char* what;
    QByteArray file;
    std::function<bool()> make;  // puts something under the journal's name
    QByteArray found;
  };
  // Returns a function with its own copy of the bytes, so the journal is written when the case
  // runs, not when the table is built.
  const auto put = [&journal](const QByteArray& bytes) {
    return [&journal, bytes] {
      QFile file(journal);
      return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
  };
  // A whole journal is carried out over the old 8 bytes and also over 10 of the final 12, which a
  // kill midway can leave. A file of 4 bytes is shorter than the one the journal was made for, so
  // it stays as it is.
  const Case cases[] = {
      {"the whole journal", before, put(whole), after},
      {"the whole journal, the change partly in place", "AAAAbbbbCC", put(whole), after},
      {"a journal cut short by one byte", before, put(whole.chopped(1)), before},
      {"a journal with one bit changed", before, put(flipped), before},
      {"a journal of a longer file", "aaaa", put(whole), "aaaa"},
      {"an empty journal", before, put({}), before},
      {"2 GB of nothing", before,
       [&journal] {
         QFile file(journal);
         return file.open(QIODevice::WriteOnly) && file.resize(2000000000);
       },
       before},
      {"a pipe", before, [&journal] { return MakeNotAFile(NotAFile::Pipe, journal); }, before},
      {"a link to a device", before, [&journal] { return MakeNotAFile(NotAFile::DeviceLink, journal); }, before},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(c.file);
    ASSERT_TRUE(c.make());
    RecordFile file(4);
    ASSERT_TRUE(file.Open(Path()));
    EXPECT_EQ(FileBytes(), c.found);
    // exists() follows a link, so a link whose target is gone would be missed without isSymLink().
    EXPECT_FALSE(QFileInfo::exists(journal) || QFileInfo(journal).isSymLink());
    // Nothing is in the way of the next change.
    ASSERT_TRUE(file.Write(2, "XXXX", ' '));
  }
}
