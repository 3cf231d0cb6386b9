/*
 * Runs LocalFileSystem against real files in a temporary folder: copying with a checksum, listing,
 * writing, renaming and removing. Results are errno-style numbers with 0 for success, plus
 * kNotARegularFile for things such as pipes. Much of it concerns links: what is written replaces a
 * link, what is removed is the link and not its target, and reading follows one just where the
 * caller allows it.
 */
#include "platform/core/file_system.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <functional>

#include "platform/core/regular_file.h"
#include "support/not_a_file.h"

using werkbank::platform::FileDigest;
using werkbank::platform::Links;
using werkbank::platform::LocalFileSystem;

namespace {

// Each test gets a fresh fixture and with it an empty folder of its own, which QTemporaryDir
// deletes at the end. The helpers use QFile directly, so that LocalFileSystem is not checked with
// its own code.
class LocalFiles : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }
  void Write(const QString& name, const QByteArray& bytes) const {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QByteArray Read(const QString& name) const {
    QFile file(Path(name));
    // A file that cannot be opened reads as empty, so comparing with an empty array does not tell
    // a missing file from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir dir_;
  LocalFileSystem files_;
};

TEST_F(LocalFiles, CopiesWithTheChecksumOfWhatWasRead) {
  // 3 MiB and four bytes, 3145732 in all, so that the copy and its checksum have to be put
  // together from several reads with a short one at the end.
  const QByteArray content = QByteArray(3 << 20, 'x') + "Ende";  // more than one piece
  Write("quelle.dat", content);
  // A limit of -1 copies everything, and one beyond the size changes nothing. With 10 just the
  // first ten bytes are copied, and 0 gives an empty file without an error.
  const struct {
    qint64 limit;
    qint64 size;
  } cases[] = {{-1, content.size()}, {content.size() + 1, content.size()}, {10, 10}, {0, 0}};
  for (const auto& c : cases) {
    const FileDigest copy = files_.CopyFile(Path("quelle.dat"), Path("ziel.dat"), c.limit, Links::Follow);
    ASSERT_EQ(copy.error, 0) << c.limit;
    EXPECT_EQ(copy.size, c.size) << c.limit;
    EXPECT_EQ(Read("ziel.dat"), content.left(c.size)) << c.limit;
    // Size and checksum describe the bytes copied, not the whole source: at limit 10 the hash is
    // that of ten times 'x'. Hashing the target again must give the same value.
    EXPECT_EQ(copy.sha256, QCryptographicHash::hash(content.left(c.size), QCryptographicHash::Sha256)) << c.limit;
    const FileDigest back = files_.HashFile(Path("ziel.dat"), -1);
    EXPECT_EQ(back.sha256, copy.sha256) << c.limit;
  }
}

TEST_F(LocalFiles, NeverReadsFromWhatIsNotAFile) {
  for (const auto kind : werkbank::testing::kNotAFiles) {
    const QString path = Path("quelle.dat");
    // Clears what the previous round left under this name, as the next kind is made in the same
    // place.
    QFile::remove(path);
    ASSERT_TRUE(werkbank::testing::MakeNotAFile(kind, path));
    EXPECT_EQ(files_.CopyFile(path, Path("ziel.dat"), -1, Links::Follow).error, werkbank::platform::kNotARegularFile)
        << werkbank::testing::Describe(kind);
    QStringList names;
    QStringList others;
    // Such an entry does not make the listing fail; it is reported in the second list instead of
    // the first.
    EXPECT_EQ(files_.ListFiles(dir_.path(), &names, &others), 0);
    EXPECT_FALSE(names.contains("quelle.dat")) << werkbank::testing::Describe(kind);
    EXPECT_TRUE(others.contains("quelle.dat")) << werkbank::testing::Describe(kind);
  }
}

TEST_F(LocalFiles, WritesInPlaceOfALinkNotThroughIt) {
  Write("fremd.dat", "nicht anfassen");
  // The target name is a link to a file that must stay untouched. Afterwards "ziel.dat" holds the
  // new content while "fremd.dat" keeps its own, for CopyFile and for WriteFile alike.
  ASSERT_TRUE(QFile::link(Path("fremd.dat"), Path("ziel.dat")));
  Write("quelle.dat", "neu");
  ASSERT_EQ(files_.CopyFile(Path("quelle.dat"), Path("ziel.dat"), -1, Links::Follow).error, 0);
  EXPECT_EQ(Read("fremd.dat"), "nicht anfassen");
  EXPECT_EQ(Read("ziel.dat"), "neu");
  ASSERT_TRUE(QFile::link(Path("fremd.dat"), Path("liste.sic")));
  ASSERT_EQ(files_.WriteFile(Path("liste.sic"), "Liste"), 0);
  EXPECT_EQ(Read("fremd.dat"), "nicht anfassen");
}

TEST_F(LocalFiles, AWriteCutShortLeavesTheOldFileAsItWas) {
  Write("liste.sic", "alte Liste");
  // The system lets no file grow beyond 100 bytes: the write fails halfway with EFBIG.
  struct rlimit unlimited {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
  struct rlimit small = unlimited;
  // Just the soft limit is lowered; the hard one stays, so the process may raise it again
  // afterwards.
  small.rlim_cur = 100;
  // Going over the limit sends SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write return EFBIG instead.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const int error = files_.WriteFile(Path("liste.sic"), QByteArray(1000, 'n'));
  ::setrlimit(RLIMIT_FSIZE, &unlimited);
  // Limit and handler belong to the whole process, so both are put back before the checks and
  // before any other file is written.
  std::signal(SIGXFSZ, handler);
  EXPECT_EQ(error, EFBIG);
  EXPECT_EQ(Read("liste.sic"), "alte Liste");
  // Hidden files are listed too, so that a half-written temporary file with a leading dot would be
  // noticed.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"liste.sic"}));
  ASSERT_EQ(files_.WriteFile(Path("liste.sic"), "neue Liste"), 0);
  EXPECT_EQ(Read("liste.sic"), "neue Liste");
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"liste.sic"}));
}

TEST_F(LocalFiles, ListsTheFilesOfAFolderOnly) {
  Write("a.dat", "a");
  Write("Brief an Müller.hed", "b");
  QDir(dir_.path()).mkdir("Ordner.dat");
  ASSERT_TRUE(QFile::link(Path("a.dat"), Path("Verweis.dat")));
  ASSERT_TRUE(QFile::link(Path("fehlt.dat"), Path("Nirgends.dat")));
  QStringList names;
  QStringList others;
  ASSERT_EQ(files_.ListFiles(dir_.path(), &names, &others), 0);
  // Sorted so that the test does not depend on the order of the folder. Capitals come before small
  // letters, which puts "a.dat" last.
  names.sort();
  others.sort();
  EXPECT_EQ(names, QStringList({"Brief an Müller.hed", "Verweis.dat", "a.dat"}));
  // A link is judged by what it leads to: the one to a.dat counts as a file, the dangling one goes
  // to the others along with the folder.
  EXPECT_EQ(others, QStringList({"Nirgends.dat", "Ordner.dat"}));
  ASSERT_EQ(files_.ListFiles(dir_.path(), &names, nullptr), 0);
  // Still three, not six: the list passed in is replaced, not added to. The second list may be
  // null.
  EXPECT_EQ(names.size(), 3);
  EXPECT_EQ(files_.ListFiles(Path("fehlt"), &names, nullptr), ENOENT);
  EXPECT_EQ(files_.ListFiles(Path("a.dat"), &names, nullptr), ENOTDIR);
}

TEST_F(LocalFiles, ReadsThroughALinkOnlyWhenAskedTo) {
  Write("fremd.dat", "von anderswo");
  ASSERT_TRUE(QFile::link(Path("fremd.dat"), Path("Verweis.dat")));
  EXPECT_EQ(files_.CopyFile(Path("Verweis.dat"), Path("a.dat"), -1, Links::Follow).error, 0);
  EXPECT_EQ(Read("a.dat"), "von anderswo");
  EXPECT_EQ(files_.CopyFile(Path("Verweis.dat"), Path("b.dat"), -1, Links::Refuse).error, ELOOP);
  EXPECT_EQ(files_.CopyFile(Path("fremd.dat"), Path("b.dat"), -1, Links::Refuse).error, 0);
  int error = 0;
  // ReadFile has no choice of link handling and refuses with ELOOP, as CopyFile does under
  // Links::Refuse. The empty result alone would not show this; the error does.
  EXPECT_EQ(files_.ReadFile(Path("Verweis.dat"), 100, &error), QByteArray());
  EXPECT_EQ(error, ELOOP);
}

TEST_F(LocalFiles, RemovesWhateverStandsUnderANameNeverWhatALinkLeadsTo) {
  const struct {
    const char* what;
    std::function<bool(const QString&)> make;
  } cases[] = {
      {"a folder with a folder and links in it",
       [this](const QString& path) {
         // The links inside the folder lead to "draussen", so a removal that followed them would
         // delete "bleibt.dat".
         return QDir().mkpath(path + "/innen/tiefer") && QFile::link(Path("draussen"), path + "/Ordner") &&
                QFile::link(Path("draussen/bleibt.dat"), path + "/innen/Datei.dat");
       }},
      {"a link to a folder", [this](const QString& path) { return QFile::link(Path("draussen"), path); }},
      {"a link to a file", [this](const QString& path) { return QFile::link(Path("draussen/bleibt.dat"), path); }},
      {"a link that leads nowhere", [this](const QString& path) { return QFile::link(Path("fehlt"), path); }},
      {"a pipe",
       [](const QString& path) { return werkbank::testing::MakeNotAFile(werkbank::testing::NotAFile::Pipe, path); }},
  };
  ASSERT_TRUE(QDir().mkpath(Path("draussen")));
  Write("draussen/bleibt.dat", "nicht anfassen");
  for (const auto& c : cases) {
    // The rounds share the name "warten", so each relies on the one before having removed it
    // completely.
    ASSERT_TRUE(c.make(Path("warten"))) << c.what;
    EXPECT_EQ(files_.RemoveFolder(Path("warten")), 0) << c.what;
    // exists() follows links and is false for a dangling one, so isSymLink() is needed to see a
    // link that was left behind.
    EXPECT_FALSE(QFileInfo(Path("warten")).exists() || QFileInfo(Path("warten")).isSymLink()) << c.what;
    EXPECT_EQ(Read("draussen/bleibt.dat"), "nicht anfassen") << c.what;
  }
}

TEST_F(LocalFiles, RemovesAndRenames) {
  Write("a.dat", "a");
  Write("b.dat", "b");
  // Renaming onto an existing name replaces that file.
  EXPECT_EQ(files_.Rename(Path("a.dat"), Path("b.dat")), 0);
  EXPECT_EQ(Read("b.dat"), "a");
  EXPECT_EQ(files_.Remove(Path("b.dat")), 0);
  EXPECT_EQ(files_.Remove(Path("b.dat")), 0);  // gone already
  EXPECT_EQ(files_.Rename(Path("fehlt.dat"), Path("b.dat")), ENOENT);
  ASSERT_EQ(files_.MakeFolder(Path("warten")), 0);
  Write("warten/x.dat", "x");
  EXPECT_TRUE(files_.SameFolder(Path("warten"), Path("warten/../warten")));
  EXPECT_FALSE(files_.SameFolder(Path("warten"), dir_.path()));
  EXPECT_EQ(files_.RemoveFolder(Path("warten")), 0);
  EXPECT_FALSE(QDir(Path("warten")).exists());
  // Removing what is no longer there counts as success, for folders as for files, whereas renaming
  // a missing file gives ENOENT.
  EXPECT_EQ(files_.RemoveFolder(Path("warten")), 0);
}

}  // namespace
