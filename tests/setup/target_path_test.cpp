/*
 * Checks how a typed target becomes a folder to install into. CorrectTarget works on the text,
 * with a lookup from drive letter to root; PrepareTarget refuses the same kinds of text and then
 * makes the missing folders level by level, here in a fake system. Both answer with a TargetCheck,
 * whose outcome decides what else counts: the directory when the target is usable or already
 * exists, or the path so far when a drive fails.
 */
#include "setup/target_path.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "setup/fake_install_system.h"

using namespace werkbank::setup;
using werkbank::testing::FakeInstallSystem;
using Outcome = TargetCheck::Outcome;

namespace {

// C: is the root, D: a stick.
std::optional<QString> Drives(QChar letter) {
  // Only capital letters are known here, yet c:\werkbank is expected to work, so the letter must
  // be raised before the lookup.
  if (letter == u'C') return QStringLiteral("/");
  if (letter == u'D') return QStringLiteral("/media/usb");
  return std::nullopt;
}

struct TextCase {
  const char* typed;
  Outcome outcome;
  const char* shown;
  const char* directoryOrPathSoFar;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class Correction : public ::testing::TestWithParam<TextCase> {};

TEST_P(Correction, OfTheTypedText) {
  const TextCase& c = GetParam();
  const TargetCheck check = CorrectTarget(QString::fromUtf8(c.typed), Drives);
  EXPECT_EQ(check.outcome, c.outcome);
  EXPECT_EQ(check.shown, QString::fromUtf8(c.shown));
  const QString place = c.outcome == Outcome::DriveInvalid ? check.pathSoFar : check.directory;
  EXPECT_EQ(place, QString::fromUtf8(c.directoryOrPathSoFar));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Correction,
    ::testing::Values(
        // Three characters or fewer name no folder; the text stays as typed.
        TextCase{"C:\\", Outcome::MissingName, "C:\\", ""}, TextCase{"C:", Outcome::MissingName, "C:", ""},
        TextCase{"", Outcome::MissingName, "", ""}, TextCase{"ab", Outcome::MissingName, "ab", ""},
        TextCase{"C:\\\\", Outcome::MissingName, "C:\\", ""},
        // The missing backslash after the drive, a trailing one.
        TextCase{"D:Daten", Outcome::Ready, "D:\\Daten", "/media/usb/Daten"},
        TextCase{"C:\\Werkbank\\", Outcome::Ready, "C:\\Werkbank", "/Werkbank"},
        TextCase{"c:\\werkbank", Outcome::Ready, "c:\\werkbank", "/werkbank"},
        TextCase{"C:\\Programme\\Werkbank", Outcome::Ready, "C:\\Programme\\Werkbank", "/Programme/Werkbank"},
        TextCase{"C:/a/b", Outcome::Ready, "C:/a/b", "/a/b"},
        TextCase{"Q:\\Werkbank", Outcome::DriveInvalid, "Q:\\Werkbank", "Q:\\"},
        // Folders of this system as they are.
        TextCase{"/home/anna/Werkbank/", Outcome::Ready, "/home/anna/Werkbank", "/home/anna/Werkbank"},
        TextCase{"/a//b", Outcome::Ready, "/a//b", "/a/b"}, TextCase{"/ab", Outcome::Ready, "/ab", "/ab"},
        TextCase{"/home/Änne Müller/Werk bank", Outcome::Ready, "/home/Änne Müller/Werk bank",
                 "/home/Änne Müller/Werk bank"},
        TextCase{"/", Outcome::MissingName, "/", ""},
        // Relative to nothing, or stepping elsewhere.
        TextCase{"Werkbank", Outcome::Invalid, "Werkbank", ""},
        TextCase{"/home/anna/../root/Werkbank", Outcome::Invalid, "/home/anna/../root/Werkbank", ""},
        TextCase{"C:\\a\\.\\b", Outcome::Invalid, "C:\\a\\.\\b", ""},
        TextCase{"D:..", Outcome::Invalid, "D:\\..", ""}));

// Folders made level by level; existing levels above are used without a question.
TEST(PrepareTarget, MakesEachLevelAndAsksOnlyAboutTheTargetItself) {
  FakeInstallSystem system;
  system.folders.insert("/home");
  const TargetCheck made = PrepareTarget("/home/anna/Werkbank", Drives, system, false);
  EXPECT_EQ(made.outcome, Outcome::Ready);
  EXPECT_EQ(made.directory, "/home/anna/Werkbank");
  EXPECT_TRUE(system.folders.contains("/home/anna"));
  EXPECT_TRUE(system.folders.contains("/home/anna/Werkbank"));

  // The same call now finds the folder that the first one made. With true as the last argument the
  // existing target is accepted.
  const TargetCheck again = PrepareTarget("/home/anna/Werkbank", Drives, system, false);
  EXPECT_EQ(again.outcome, Outcome::Exists);
  EXPECT_EQ(again.directory, "/home/anna/Werkbank");
  EXPECT_EQ(PrepareTarget("/home/anna/Werkbank", Drives, system, true).outcome, Outcome::Ready);
}

struct FolderCase {
  const char* what;
  const char* typed;
  // Runs after /media/usb is in place, so a case can also take the stick away.
  std::function<void(FakeInstallSystem&)> arrange;
  Outcome outcome;
  const char* pathSoFar;
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.what; }

class FolderTrouble : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderTrouble, EndsTheCheckWithItsMessage) {
  FakeInstallSystem system;
  system.folders.insert("/media/usb");
  GetParam().arrange(system);
  // With true an existing target would be accepted, so a refusal here comes from the trouble
  // arranged.
  const TargetCheck check = PrepareTarget(GetParam().typed, Drives, system, true);
  EXPECT_EQ(check.outcome, GetParam().outcome);
  EXPECT_EQ(check.pathSoFar, GetParam().pathSoFar);
  EXPECT_TRUE(check.directory.isEmpty());
}

// Errors are keyed by the folder whose making fails. EACCES, EROFS, ENOSPC and ENAMETOOLONG end as
// Invalid, while ENOENT counts as a drive that has gone. For D:\Daten\Werkbank the level Daten is
// made and the next one fails; the path so far is given in the typed form, not as
// /media/usb/Daten/Werkbank.
INSTANTIATE_TEST_SUITE_P(
    Cases, FolderTrouble,
    ::testing::Values(
        FolderCase{"the target is a file", "/home/Werkbank",
                   [](FakeInstallSystem& s) { s.folders.insert("/home"), s.AddFile("/home/Werkbank"); },
                   Outcome::Invalid, ""},
        FolderCase{"a file above the target", "C:\\home\\Werkbank", [](FakeInstallSystem& s) { s.AddFile("/home"); },
                   Outcome::Invalid, ""},
        FolderCase{"inside a read-only folder", "/usr/Werkbank",
                   [](FakeInstallSystem& s) { s.folders.insert("/usr"), s.folderErrors["/usr/Werkbank"] = EACCES; },
                   Outcome::Invalid, ""},
        FolderCase{"on a read-only file system", "/cdrom/Werkbank",
                   [](FakeInstallSystem& s) { s.folderErrors["/cdrom"] = EROFS; }, Outcome::Invalid, ""},
        FolderCase{"on a full file system", "/voll/Werkbank",
                   [](FakeInstallSystem& s) { s.folderErrors["/voll"] = ENOSPC; }, Outcome::Invalid, ""},
        FolderCase{"a name too long", "/home/x", [](FakeInstallSystem& s) { s.folderErrors["/home"] = ENAMETOOLONG; },
                   Outcome::Invalid, ""},
        FolderCase{"a level that vanished", "D:\\Daten\\Werkbank",
                   [](FakeInstallSystem& s) { s.folderErrors["/media/usb/Daten/Werkbank"] = ENOENT; },
                   Outcome::DriveInvalid, "D:\\Daten\\Werkbank"},
        FolderCase{"a drive that is not mounted", "D:\\Werkbank",
                   [](FakeInstallSystem& s) { s.folders.remove("/media/usb"); }, Outcome::DriveInvalid, "D:\\"}));

TEST(PrepareTarget, MakesNothingWhenTheTextIsRefused) {
  FakeInstallSystem system;
  // One text for each kind of refusal: no name, a step upward, no root, an unknown drive. They
  // share one system, so a folder made by any of them would show in the check below.
  for (const char* typed : {"C:\\", "/a/../b", "relativ/ordner", "Q:\\X"})
    EXPECT_NE(PrepareTarget(typed, Drives, system, false).outcome, Outcome::Ready) << typed;
  EXPECT_EQ(system.folders, QSet<QString>{"/"});
}

TEST(PrepareTarget, LongTargetsAreMadeAsDeepAsTheyGo) {
  FakeInstallSystem system;
  QString typed;
  // Ten names of 7 characters and twenty of 8, slashes included, give 230, above the 200 asked for
  // next.
  for (int level = 0; level < 30; ++level) typed += QStringLiteral("/ebene%1").arg(level);
  ASSERT_GT(typed.size(), 200);
  const TargetCheck check = PrepareTarget(typed, Drives, system, false);
  EXPECT_EQ(check.outcome, Outcome::Ready);
  EXPECT_EQ(check.directory, typed);
  // Thirty levels and the root itself.
  EXPECT_EQ(system.folders.size(), 31);
}

}  // namespace
