// scripts/make-disks on a build of a few files: the media it makes, what it makes again, and
// what it refuses to read or write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "platform/install/install_file.h"
#include "setup/media_fixture.h"
#include "support/not_a_file.h"

using werkbank::testing::NoiseBytes;
using werkbank::testing::ReadFile;
using werkbank::testing::WriteFile;

namespace {

// A build as make-disks reads it: the installer, the tool that lists the media's files, and
// the files it names, one packed on the first medium and one as it is on the second.
class MakeDisks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(Path("build/app")));
    ASSERT_TRUE(QDir().mkpath(Path("build/src/setup")));
    WriteProgram("build/src/setup/setup-medienliste",
                 "#!/bin/sh\nprintf '1\\tbrief.he_\\tbrief.hed\\n2\\tbild.png\\tbild.png\\n'\n");
    WriteProgram("build/app/setup", "#!/bin/sh\necho Installation\n");
    WriteFile(Path("build/app/brief.hed"), NoiseBytes(3000, 1));
    WriteFile(Path("build/app/bild.png"), NoiseBytes(500, 2));
  }

  QString Path(const QString& name) const { return base_.filePath(name); }
  void WriteProgram(const QString& name, const QByteArray& script) const {
    WriteFile(Path(name), script);
    QFile::setPermissions(Path(name), QFile::permissions(Path(name)) | QFile::ExeOwner);
  }

  struct Outcome {
    int exitCode = -1;
    std::string output;
  };
  Outcome Make() const {
    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(QStringLiteral(WERKBANK_SOURCE_DIR "/scripts/make-disks"), {Path("build"), Path("medien")});
    script.waitForFinished(-1);
    return {script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1, script.readAll().toStdString()};
  }

  // The medium file expanded as the installer expands it.
  QByteArray Expanded(const QString& name) const {
    const QString plain = Path("ausgepackt");
    QFile::remove(plain);
    if (!werkbank::platform::InstallFile(Path(name), plain, true, false).Ok()) return "<nicht lesbar>";
    return ReadFile(plain);
  }
  QStringList Entries(const QString& folder) const {
    return QDir(Path(folder))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  }

  QTemporaryDir base_;
};

TEST_F(MakeDisks, MakesTheMediaAndMakesADamagedFileAnewWhateverItsTime) {
  ASSERT_EQ(Make().exitCode, 0);
  EXPECT_EQ(Entries("medien/disk1"), QStringList({"brief.he_", "setup"}));
  EXPECT_EQ(Entries("medien/disk2"), QStringList({"bild.png"}));
  EXPECT_EQ(Expanded("medien/disk1/brief.he_"), ReadFile(Path("build/app/brief.hed")));
  EXPECT_EQ(ReadFile(Path("medien/disk2/bild.png")), ReadFile(Path("build/app/bild.png")));
  EXPECT_EQ(ReadFile(Path("medien/disk1/setup")), ReadFile(Path("build/app/setup")));
  EXPECT_TRUE(QFileInfo(Path("medien/disk1/setup")).isExecutable());

  // One byte changed on each medium file, its time kept, as a failing medium leaves it.
  for (const char* name : {"medien/disk1/brief.he_", "medien/disk2/bild.png"}) {
    const QByteArray path = QFile::encodeName(Path(name));
    struct stat kept {};
    ASSERT_EQ(::stat(path.constData(), &kept), 0);
    QByteArray bytes = ReadFile(Path(name));
    bytes[bytes.size() - 10] = static_cast<char>(bytes[bytes.size() - 10] ^ 0x40);
    WriteFile(Path(name), bytes);
    const struct timespec times[2] = {kept.st_atim, kept.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
  }
  struct stat before {};
  ASSERT_EQ(::stat(QFile::encodeName(Path("medien/disk1/setup")).constData(), &before), 0);
  ASSERT_EQ(Make().exitCode, 0);
  EXPECT_EQ(Expanded("medien/disk1/brief.he_"), ReadFile(Path("build/app/brief.hed")));
  EXPECT_EQ(ReadFile(Path("medien/disk2/bild.png")), ReadFile(Path("build/app/bild.png")));
  // What was whole is kept as it was; nothing is left beside the media files.
  struct stat after {};
  ASSERT_EQ(::stat(QFile::encodeName(Path("medien/disk1/setup")).constData(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(Entries("medien/disk1"), QStringList({"brief.he_", "setup"}));
  EXPECT_EQ(Entries("medien/disk2"), QStringList({"bild.png"}));
}

// A program goes onto the medium as the Debian package has it, without its symbols, and
// Debian's own tool still expands it; the build's file stays as it was.
TEST_F(MakeDisks, PacksProgramsStrippedAndLeavesTheBuildsOwnAsItWas) {
  WriteProgram("build/src/setup/setup-medienliste", "#!/bin/sh\nprintf '1\\tprogramm.ex_\\tprogramm\\n'\n");
  const QByteArray built = ReadFile(QStringLiteral(PROGRAM_WITH_SYMBOLS));
  WriteProgram("build/app/programm", built);
  ASSERT_EQ(Make().exitCode, 0);
  EXPECT_EQ(ReadFile(Path("build/app/programm")), built);

  QProcess strip;
  strip.start("strip", {"--strip-unneeded", "-o", Path("ohne-symbole"), Path("build/app/programm")});
  ASSERT_TRUE(strip.waitForFinished(-1) && strip.exitCode() == 0);
  const QByteArray stripped = ReadFile(Path("ohne-symbole"));
  EXPECT_LT(stripped.size(), built.size());
  QProcess expand;
  expand.setStandardInputFile(Path("medien/disk1/programm.ex_"));
  expand.start("msexpand", {});
  ASSERT_TRUE(expand.waitForFinished(-1));
  EXPECT_EQ(expand.exitCode(), 0);
  EXPECT_TRUE(expand.readAllStandardOutput() == stripped);
  EXPECT_TRUE(Expanded("medien/disk1/programm.ex_") == stripped);
}

// Only plain files are read and written: anything else under a name ends the run with a
// message naming it, and is left as it was.
TEST_F(MakeDisks, RefusesWhatIsNoPlainFile) {
  const auto pipe = [](const QString& path) {
    return werkbank::testing::MakeNotAFile(werkbank::testing::NotAFile::Pipe, path);
  };
  const struct {
    const char* what;
    const char* name;
    std::function<bool(const QString&)> make;
  } cases[] = {
      {"the installer is a pipe", "build/app/setup",
       [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0755) == 0; }},
      {"a build file is a pipe", "build/app/bild.png", pipe},
      {"a medium file's name holds a pipe", "medien/disk2/bild.png", pipe},
      {"a packed medium file's name holds a folder", "medien/disk1/brief.he_",
       [](const QString& path) { return QDir().mkpath(path); }},
      {"a medium file's name holds a folder", "medien/disk2/bild.png",
       [](const QString& path) { return QDir().mkpath(path); }},
      {"the installer's name on the medium holds a link", "medien/disk1/setup",
       [this](const QString& path) { return QFile::link(Path("fremd"), path); }},
  };
  for (const auto& c : cases) {
    for (const char* folder : {"medien", "build/app/setup", "build/app/bild.png"}) {
      QDir(Path(folder)).removeRecursively();
      QFile::remove(Path(folder));
    }
    SetUp();
    WriteFile(Path("fremd"), "nicht anfassen");
    ASSERT_TRUE(QDir().mkpath(Path("medien/disk1")) && QDir().mkpath(Path("medien/disk2")));
    QFile::remove(Path(c.name));
    ASSERT_TRUE(c.make(Path(c.name))) << c.what;
    const QFileInfo made(Path(c.name));

    const Outcome outcome = Make();
    EXPECT_NE(outcome.exitCode, 0) << c.what;
    EXPECT_NE(outcome.output.find(c.name), std::string::npos) << c.what << ": " << outcome.output;
    EXPECT_NE(outcome.output.find("keine gewöhnliche Datei"), std::string::npos) << c.what << ": " << outcome.output;
    const QFileInfo left(Path(c.name));
    EXPECT_EQ(left.isDir(), made.isDir()) << c.what;
    EXPECT_EQ(left.isSymLink(), made.isSymLink()) << c.what;
    EXPECT_EQ(ReadFile(Path("fremd")), "nicht anfassen") << c.what;
    if (made.isDir()) {
      EXPECT_EQ(Entries(c.name), QStringList()) << c.what;
    }
  }
}

}  // namespace
