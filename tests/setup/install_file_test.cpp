/*
 * Checks installing, renaming and looking up single files against a real file system, in a
 * temporary folder made anew for each test. A test writes a source, often packed by Compressed
 * first, calls the platform function and then compares both the returned result and what lies in
 * the folder afterwards. A failed install must say whether the source or the target was at fault
 * and must leave an existing target as it was. The parameterized suites send many contents, kinds
 * of damage and special files through the same few checks.
 */
#include "platform/install/install_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>

#include "platform/core/regular_file.h"
#include "setup/media_fixture.h"
#include "support/not_a_file.h"

using namespace werkbank::platform;
using namespace werkbank::testing;

namespace {

// Repeats a text of 33 bytes and cuts the last copy, so the length is exact and the content
// compresses well. For a size of 100 the loop appends four copies, 132 bytes, and left() keeps
// 100.
QByteArray Repeating(qsizetype size) {
  QByteArray bytes;
  while (bytes.size() < size) bytes += "Werkbanker, Termin und Adressen; ";
  return bytes.left(size);
}

struct Content {
  const char* what;
  QByteArray plain;
};

// Found by the test framework through the argument's type, so that a failing case shows its name
// instead of a dump of the bytes.
void PrintTo(const Content& c, std::ostream* os) { *os << c.what; }

class Expanding : public ::testing::TestWithParam<Content> {};

// Whatever the tool compressed comes back byte for byte, with the source's time.
TEST_P(Expanding, GivesBackWhatWasCompressed) {
  QTemporaryDir dir;
  const QString source = dir.filePath("datei.wa_");
  const QString target = dir.filePath("datei.wav");
  WriteFile(source, Compressed(GetParam().plain));
  const InstallResult result = InstallFile(source, target, true, false);
  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_EQ(ReadFile(target), GetParam().plain);
  // The installed copy must not carry the time of copying. The run compares it with the medium's
  // time later, and a copy that looked newer than its own medium would never be replaced from it.
  EXPECT_EQ(QFileInfo(target).lastModified(), QFileInfo(source).lastModified());
}

// The last case puts 4097 bytes of noise between two stretches of the same text, so the second
// stretch starts more than 4096 bytes behind the end of the first.
INSTANTIATE_TEST_SUITE_P(
    Contents, Expanding,
    // The compressing tool loses files under 16 bytes; the media hold none so small.
    ::testing::Values(Content{"sixteen bytes", "Werkbanker 1.0\r\n"}, Content{"text that repeats", Repeating(20000)},
                      Content{"zeros, long matches", QByteArray(70000, '\0')},
                      Content{"noise, no matches", NoiseBytes(100000, 7)},
                      Content{"window boundary", Repeating(4096) + NoiseBytes(4097, 9) + Repeating(4095)}));

// With expand false the bytes are taken as they are, so noise without any header must pass and
// come out unchanged.
TEST(InstallFile, CopiesAnUncompressedFileAsItIs) {
  QTemporaryDir dir;
  const QByteArray picture = NoiseBytes(200000, 3);
  WriteFile(dir.filePath("bild.png"), picture);
  ASSERT_TRUE(InstallFile(dir.filePath("bild.png"), dir.filePath("ziel.png"), false, false).Ok());
  EXPECT_EQ(ReadFile(dir.filePath("ziel.png")), picture);
}

// The same source is installed twice and only the last argument differs, so the mode must come
// from that argument and not from the source's own permissions.
TEST(InstallFile, ProgramsBecomeExecutableAndDocumentsDoNot) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("quelle"), Compressed(Repeating(100)));
  ASSERT_TRUE(InstallFile(dir.filePath("quelle"), dir.filePath("programm"), true, true).Ok());
  ASSERT_TRUE(InstallFile(dir.filePath("quelle"), dir.filePath("dokument"), true, false).Ok());
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(dir.filePath("programm")).constData(), &info), 0);
  // The mask drops the file type bits that st_mode also holds and leaves the nine permission bits.
  EXPECT_EQ(info.st_mode & 0777, 0755u);
  ASSERT_EQ(::stat(QFile::encodeName(dir.filePath("dokument")).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(InstallFile, ReplacesAnInstalledCopyWhole) {
  QTemporaryDir dir;
  // The old content is longer than the new one, so writing over it in place without cutting it
  // would leave a tail of the old text behind.
  WriteFile(dir.filePath("ziel.lbl"), "alt und viel länger als das neue");
  WriteFile(dir.filePath("quelle.lb_"), Compressed("die neue Fassung vom Medium"));
  ASSERT_TRUE(InstallFile(dir.filePath("quelle.lb_"), dir.filePath("ziel.lbl"), true, false).Ok());
  EXPECT_EQ(ReadFile(dir.filePath("ziel.lbl")), "die neue Fassung vom Medium");
  // Source and target are the two files expected. Hidden files are listed too, since a temporary
  // file may have a name that starts with a dot.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "a temporary file was left";
}

// One way to spoil a medium file: the function gets a good compressed file and returns the bytes
// to write in its place.
struct Damage {
  const char* what;
  std::function<QByteArray(const QByteArray& good)> damage;
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

// Overwrites bytes 10 to 13, the length in the header, lowest byte first: 40000 is 0x9C40 and
// becomes 40 9C 00 00. The array must hold at least 14 bytes. It is taken by value, so the
// caller's good file stays whole.
QByteArray WithLength(QByteArray bytes, quint32 length) {
  for (int i = 0; i < 4; ++i) bytes[10 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  return bytes;
}

class DamagedFile : public ::testing::TestWithParam<Damage> {};

// A damaged medium file is reported as the source's fault, and the installed copy that was
// there stays as it was, with no temporary file beside it.
TEST_P(DamagedFile, IsRefusedAndLeavesTheTargetAlone) {
  QTemporaryDir dir;
  const QByteArray good = Compressed(Repeating(30000) + NoiseBytes(3000, 5));
  // The damages below cut at byte 14 or write just before it, so they need a file longer than its
  // header.
  ASSERT_GT(good.size(), 14);
  WriteFile(dir.filePath("quelle.do_"), GetParam().damage(good));
  WriteFile(dir.filePath("Liesmich.doc"), "die alte Fassung");
  const InstallResult result = InstallFile(dir.filePath("quelle.do_"), dir.filePath("Liesmich.doc"), true, false);
  EXPECT_FALSE(result.Ok());
  EXPECT_TRUE(result.sourceFailed);
  EXPECT_EQ(result.error, kDamagedCompressedFile);
  EXPECT_EQ(ReadFile(dir.filePath("Liesmich.doc")), "die alte Fassung");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "a temporary file was left";
}

// The good stream holds 33000 bytes of plain content, so a claimed length of 40000 can't be met.
// The last case keeps the true header, with its promise of 33000 bytes, before 900 bytes of noise.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedFile,
    ::testing::Values(Damage{"empty", [](const QByteArray&) { return QByteArray(); }},
                      Damage{"wrong signature", [](QByteArray b) { return b.replace(0, 4, "SZDX"); }},
                      Damage{"header cut short", [](const QByteArray& b) { return b.left(9); }},
                      Damage{"stream cut in half", [](const QByteArray& b) { return b.left(b.size() / 2); }},
                      Damage{"last byte missing", [](const QByteArray& b) { return b.chopped(1); }},
                      Damage{"header claims more than the stream holds",
                             [](const QByteArray& b) { return WithLength(b, 40000); }},
                      Damage{"header claims 4 GB", [](const QByteArray& b) { return WithLength(b, 0xFFFFFFFFu); }},
                      Damage{"random bytes", [](const QByteArray&) { return NoiseBytes(5000, 11); }},
                      Damage{"random bytes after a true header",
                             [](const QByteArray& b) { return b.left(14) + NoiseBytes(900, 13); }}));

class SourceNotAFile : public ::testing::TestWithParam<NotAFile> {};

// A pipe or a device under a medium file's name is refused at once; nothing is read from it.
TEST_P(SourceNotAFile, IsRefusedWithoutWaiting) {
  QTemporaryDir dir;
  ASSERT_TRUE(MakeNotAFile(GetParam(), dir.filePath("walkin.mi_")));
  // Copying and expanding must both refuse the source. Opening a pipe that has no writer would
  // block, and the test would then hang instead of failing.
  for (const bool expand : {true, false}) {
    const InstallResult result = InstallFile(dir.filePath("walkin.mi_"), dir.filePath("walkin.mid"), expand, false);
    EXPECT_TRUE(result.sourceFailed);
    EXPECT_EQ(result.error, kNotARegularFile);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("walkin.mid")));
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SourceNotAFile, ::testing::ValuesIn(kNotAFiles));

// A missing source and a missing target folder both give ENOENT, so only sourceFailed tells them
// apart.
TEST(InstallFile, TellsTheSourceFromTheTargetFailing) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("da"), Compressed(Repeating(100)));
  const InstallResult missing = InstallFile(dir.filePath("fehlt"), dir.filePath("ziel"), true, false);
  EXPECT_TRUE(missing.sourceFailed);
  EXPECT_EQ(missing.error, ENOENT);
  const InstallResult noFolder = InstallFile(dir.filePath("da"), dir.filePath("kein/ziel"), true, false);
  EXPECT_FALSE(noFolder.sourceFailed);
  EXPECT_EQ(noFolder.error, ENOENT);
  ASSERT_TRUE(QDir(dir.path()).mkdir("ordner"));
  const InstallResult folder = InstallFile(dir.filePath("da"), dir.filePath("ordner"), true, false);
  EXPECT_FALSE(folder.sourceFailed);
  // Which error a folder in the target's place gives is left open; it must only be an error, and
  // the folder must survive.
  EXPECT_NE(folder.error, 0);
  EXPECT_TRUE(QFileInfo(dir.filePath("ordner")).isDir());
}

// A plain POSIX rename would silently replace the user's file. Here the refusal must leave both
// files as they were, and the same source can then still take a free name.
TEST(RenameWithoutReplacing, KeepsAnExistingFileOfTheNewName) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("aufklebe.lbl"), "neu");
  WriteFile(dir.filePath("Aufkleber f. Adressenkartei.lbl"), "vom Benutzer");
  EXPECT_EQ(RenameWithoutReplacing(dir.filePath("aufklebe.lbl"), dir.filePath("Aufkleber f. Adressenkartei.lbl")),
            EEXIST);
  EXPECT_EQ(ReadFile(dir.filePath("Aufkleber f. Adressenkartei.lbl")), "vom Benutzer");
  EXPECT_EQ(ReadFile(dir.filePath("aufklebe.lbl")), "neu");
  EXPECT_EQ(RenameWithoutReplacing(dir.filePath("aufklebe.lbl"), dir.filePath("Visitenkarten.lbl")), 0);
  EXPECT_EQ(ReadFile(dir.filePath("Visitenkarten.lbl")), "neu");
}

TEST(LookUpFile, TellsFoundMissingAndAFolderThatCannotBeRead) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("da"), "x");
  EXPECT_EQ(LookUpFile(dir.filePath("da")), Lookup::Found);
  EXPECT_EQ(LookUpFile(dir.filePath("fehlt")), Lookup::Missing);
  // A path that leads through a plain file, and a name longer than common file systems allow, fail
  // with errors other than ENOENT. Both still mean that no such file exists.
  EXPECT_EQ(LookUpFile(dir.filePath("da/unter")), Lookup::Missing);
  EXPECT_EQ(LookUpFile(dir.filePath(QString(300, u'x'))), Lookup::Missing);
}

}  // namespace
