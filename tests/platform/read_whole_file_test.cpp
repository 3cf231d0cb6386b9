#include "platform/core/read_whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <functional>

#include "platform/core/regular_file.h"

using namespace werkbank::platform;

namespace {

constexpr qint64 kLimit = 16;

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// Overwrites the file's bytes where it is, as an editor that saves in place does.
void OverwriteInPlace(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

struct ReadCase {
  const char* what;
  std::function<void(const QString& path)> make;
  int error;
  QByteArray content;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

class ReadWholeFileCase : public ::testing::TestWithParam<ReadCase> {};

// Whatever stands under a data file's name, reading it neither blocks nor reads more than
// the limit allows.
TEST_P(ReadWholeFileCase, ReadsRegularFilesUpToTheLimitOnly) {
  const ReadCase& c = GetParam();
  QTemporaryDir dir;
  const QString path = dir.filePath("Kalender.INI");
  c.make(path);
  const WholeFile file = ReadWholeFile(path, kLimit);
  EXPECT_EQ(file.error, c.error);
  EXPECT_EQ(file.content, c.content);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReadWholeFileCase,
    ::testing::Values(
        ReadCase{"regular file", [](const QString& p) { WriteAll(p, "[A]\r\nk=1\r\n"); }, 0, "[A]\r\nk=1\r\n"},
        ReadCase{"empty file", [](const QString& p) { WriteAll(p, ""); }, 0, ""},
        ReadCase{"exactly the limit", [](const QString& p) { WriteAll(p, QByteArray(kLimit, 'x')); }, 0,
                 QByteArray(kLimit, 'x')},
        ReadCase{"one byte over the limit", [](const QString& p) { WriteAll(p, QByteArray(kLimit + 1, 'x')); }, EFBIG,
                 ""},
        ReadCase{"sparse 2 GB file",
                 [](const QString& p) {
                   QFile f(p);
                   ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                   ASSERT_TRUE(f.resize(qint64(2) << 30));
                 },
                 EFBIG, ""},
        ReadCase{"missing", [](const QString&) {}, ENOENT, ""},
        ReadCase{"pipe", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
                 kNotARegularFile, ""},
        ReadCase{"link to /dev/zero", [](const QString& p) { ASSERT_TRUE(QFile::link("/dev/zero", p)); },
                 kNotARegularFile, ""},
        ReadCase{"folder", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }, EISDIR, ""},
        ReadCase{"link to a file",
                 [](const QString& p) {
                   WriteAll(p + ".echt", "[B]");
                   ASSERT_TRUE(QFile::link(p + ".echt", p));
                 },
                 0, "[B]"}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(FileStamp, TellsKindsAndFollowsRenames) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Kalender.INI");
  EXPECT_EQ(StampOf(path).error, ENOENT);
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  EXPECT_EQ(StampOf(path).error, kNotARegularFile);
  QFile::remove(path);

  WriteAll(path, "alt");
  const StampResult before = StampOf(path);
  ASSERT_EQ(before.error, 0);
  EXPECT_EQ(before.stamp.size, 3);
  EXPECT_EQ(StampOf(path).stamp, before.stamp);
  // Another program renames a new file of the same size into place.
  WriteAll(path + ".neu", "neu");
  ASSERT_EQ(std::rename(QFile::encodeName(path + ".neu").constData(), QFile::encodeName(path).constData()), 0);
  EXPECT_NE(StampOf(path).stamp, before.stamp);
}

// A stamp that matches a settled read vouches for the content: whatever the resolution of
// the file times, a change right after a read must not hide behind an equal stamp.
TEST(FileStamp, AnEqualStampOfASettledReadMeansTheSameContent) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Kalender.INI");
  WriteAll(path, "0000");
  for (int round = 1; round <= 200; ++round) {
    const WholeFile read = ReadWholeFile(path, kLimit);
    ASSERT_EQ(read.error, 0);
    const QByteArray next = QByteArray::number(round).rightJustified(4, '0');
    OverwriteInPlace(path, next);
    const StampResult now = StampOf(path);
    EXPECT_FALSE(read.settled && now.stamp == read.stamp) << "round " << round;
  }
}

TEST(FileStamp, AFileLeftAloneSettles) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Kalender.INI");
  WriteAll(path, "[A]");
  // The file's change lies in the past once the clock has moved on by one tick.
  const QDeadlineTimer guard(10000);
  WholeFile read;
  do {
    read = ReadWholeFile(path, kLimit);
  } while (!read.settled && !guard.hasExpired());
  EXPECT_TRUE(read.settled);
  EXPECT_EQ(StampOf(path).stamp, read.stamp);
}

// A save replaces a file; a name that leads to something else keeps what is there. (A link
// to a real device is left out on purpose: should this ever break, a test run with the
// rights to do so would replace the device.)
TEST(ReplaceFile, ReplacesFilesAndLeavesEverythingElseAlone) {
  QTemporaryDir dir;
  const QString pipe = dir.filePath("rohr");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString target = dir.filePath("ziel.txt");
  WriteAll(target, "alt");
  const struct {
    const char* what;
    std::function<bool(const QString&)> make;
    int error;
  } cases[] = {
      {"a file", [](const QString&) { return true; }, 0},
      {"a link to a file", [&target](const QString& path) { return QFile::link(target, path); }, 0},
      {"nothing yet", [](const QString&) { return true; }, 0},
      {"a pipe", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
       kNotARegularFile},
      {"a link to a pipe", [&pipe](const QString& path) { return QFile::link(pipe, path); }, kNotARegularFile},
      {"a folder", [](const QString& path) { return QDir().mkdir(path); }, EISDIR},
  };
  for (const auto& c : cases) {
    const QString path = dir.filePath(QStringLiteral("fall-%1").arg(&c - cases));
    if (QByteArray(c.what) == "a file") WriteAll(path, "alt");
    ASSERT_TRUE(c.make(path)) << c.what;
    const QFileInfo before(path);
    EXPECT_EQ(ReplaceFile(path, "neu"), c.error) << c.what;
    if (c.error == 0) {
      QFile written(path);
      ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << c.what;
      EXPECT_EQ(written.readAll(), "neu") << c.what;
    } else {
      EXPECT_EQ(QFileInfo(path).isFile(), before.isFile()) << c.what;
      EXPECT_EQ(QFileInfo(pipe).isFile(), false) << c.what << ": the pipe is still a pipe";
    }
  }
}

}  // namespace
