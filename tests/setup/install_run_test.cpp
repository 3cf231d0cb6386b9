/*
 * Plays whole installations against an in-memory system and checks what the user was told and what
 * ended up in the target folder. Drive steps an InstallRun to its end, collects captions, progress
 * and messages in a Transcript, and answers the questions from a script and then with default
 * buttons. The fixture owns the FakeInstallSystem that the run works on, so a test can put
 * failures in the way beforehand or change the media between a question and its answer. The
 * parameterized suites cover progress rounding, install errors and the age rule for files already
 * installed.
 */
#include "setup/install_run.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cerrno>
#include <deque>

#include "platform/core/app_directory.h"
#include "platform/install/install_file.h"
#include "setup/fake_install_system.h"
#include "setup/install_list.h"

using namespace werkbank::setup;
using werkbank::platform::InstallResult;
using werkbank::testing::FakeInstallSystem;

namespace {

const QString kTarget = QStringLiteral("/home/anna/Werkbank");
// Eleven entries: eight files, two disk markers and the end marker, which is why complete runs
// expect 8 installs and 8 progress steps. Tests cut single media out by index: mid(0, 2) is the
// first disk, mid(3, 2) the second and mid(6, 4) the third, each cut leaving the markers out.
// Moving an entry shifts these cuts and the indexes into system.installs.
const QStringList kList = {"werkbank.ex_", "termin.ex_",       "Diskette 2",   "alarm.wa_",
                           "Liesmich.do_", "Diskette 3",       "aufklebe.lb_", "umschlag.lb_",
                           "visitenk.lb_", "visitenkarte.png", "Fertig"};

// Everything the window was told during a run, and the replies given: scripted ones first,
// then the default button as a user pressing Enter.
struct Transcript {
  QStringList captions;
  // One element per step that reported progress, so its size tells how many files were counted as
  // dealt with, skipped ones included.
  std::vector<Progress> progress;
  QStringList messages;
  // Copied from the run after the loop; a run that was aborted leaves it false.
  bool completed = false;
};

using Script = std::deque<Reply>;

// Picks the button a plain Enter would press. For AbortRetryIgnore that is Abort, so a test that
// wants the run to go on after such a message has to script Retry or Ignore.
Reply DefaultReply(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
      return Reply::Ok;
    case Buttons::YesNo:
      return Reply::Yes;
    case Buttons::AbortRetryIgnore:
      return Reply::Abort;
  }
  // Reached just for a value that no case names; the function must still return a reply then.
  return Reply::Ok;
}

// `between` runs after each message, as a user who changes a disk meanwhile.
Transcript Drive(InstallRun& run, Script script = {}, std::function<void(int message)> between = {}) {
  // A step may carry a caption, progress and a message at once, or none of them, so each is tested
  // on its own. A message has to be answered before the next call of Next, which is why Answer is
  // called inside the loop.
  Transcript t;
  for (int steps = 0; !run.Finished(); ++steps) {
    // A run that repeats a question forever would hang the test program. ADD_FAILURE marks the
    // test as failed without returning, so the transcript gathered so far still reaches the
    // caller.
    if (steps > 10000) {
      ADD_FAILURE() << "the run does not end";
      break;
    }
    const RunStep step = run.Next();
    if (step.caption) t.captions << *step.caption;
    if (step.progress) t.progress.push_back(*step.progress);
    if (step.message) {
      t.messages << step.message->text;
      Reply reply = DefaultReply(step.message->buttons);
      // The comma joins both steps under the one if: the scripted reply is taken and then dropped
      // from the queue. Once the script is empty the default reply stands.
      if (!script.empty()) reply = script.front(), script.pop_front();
      // The number passed starts at 1, because the message was appended before. This runs ahead of
      // Answer, so a disk put in here is already there when the run acts on the reply.
      if (between) between(static_cast<int>(t.messages.size()));
      run.Answer(reply);
    }
  }
  t.completed = run.Completed();
  return t;
}

// All media files in one folder.
void AddMedia(FakeInstallSystem& system, const QString& folder, const QStringList& list = kList) {
  // The content of a media file is its own list entry, so a test can tell from an installed file
  // which medium file it came from. The time is the fake's default of 1000, which the age tests
  // build on.
  system.folders.insert(folder);
  for (const QString& entry : list)
    if (IsFileEntry(entry)) system.AddFile(folder + u'/' + entry, entry.toUtf8());
}

class InstallRunTest : public ::testing::Test {
 protected:
  // The target folder exists from the start, so these tests do not depend on the run making it.
  InstallRunTest() { system.folders.insert(kTarget); }
  InstallRun MakeRun(const QString& source = QStringLiteral("/media/cd"), Language language = Language::German) {
    // The run works on the fixture's system itself; files added or removed after this call are
    // seen by it.
    return InstallRun(system, language, source, kTarget, kList);
  }
  FakeInstallSystem system;
};

TEST_F(InstallRunTest, FromOneFolderEverythingIsInstalledWithoutAQuestion) {
  AddMedia(system, "/media/cd");
  InstallRun run = MakeRun();
  const Transcript t = Drive(run);
  EXPECT_TRUE(t.completed);
  EXPECT_EQ(t.messages, QStringList{"Installation erfolgreich beendet!"});
  // The markers in the list are not installed, so indexes here count files alone: installs[3] is
  // Liesmich.do_, although it is the fifth entry of kList.
  ASSERT_EQ(system.installs.size(), 8u);
  EXPECT_EQ(system.installs[0].source, "/media/cd/werkbank.ex_");
  EXPECT_EQ(system.installs[0].target, kTarget + "/werkbank");
  EXPECT_TRUE(system.installs[0].expand);
  EXPECT_TRUE(system.installs[0].executable);
  EXPECT_EQ(system.installs[3].target, kTarget + "/Liesmich.doc");
  EXPECT_FALSE(system.installs[3].executable);
  EXPECT_EQ(system.installs[7].target, kTarget + "/visitenkarte.png");
  // A name without the trailing underscore is copied as it is, whereas the packed ones are
  // expanded.
  EXPECT_FALSE(system.installs[7].expand);
  EXPECT_EQ(t.captions.front(), "Kopiere: WERKBANK.EX_");
  EXPECT_EQ(t.captions.back(), "Kopiere: VISITENKARTE.PNG");
  // The label layouts took their long names.
  EXPECT_TRUE(system.files.contains(kTarget + "/Aufkleber f. Adressenkartei.lbl"));
  EXPECT_TRUE(system.files.contains(kTarget + "/Umschlag f. Adressenkartei.lbl"));
  EXPECT_TRUE(system.files.contains(kTarget + "/Visitenkarten.lbl"));
  // The layouts are installed under their short names first and renamed afterwards; the short name
  // must not remain beside the long one.
  EXPECT_FALSE(system.files.contains(kTarget + "/aufklebe.lbl"));
  // The menu and its two entries.
  EXPECT_EQ(system.menus, QStringList{"Werkbank"});
  ASSERT_EQ(system.menuEntries.size(), 2u);
  EXPECT_EQ(system.menuEntries[0].title, "Werkbanker");
  EXPECT_EQ(system.menuEntries[0].command, QStringList{kTarget + "/werkbank"});
  EXPECT_EQ(system.menuEntries[0].workingDirectory, kTarget);
  EXPECT_EQ(system.menuEntries[0].windowClass, "werkbank");
  EXPECT_EQ(system.menuEntries[1].title, "LiesMich");
  EXPECT_EQ(system.menuEntries[1].command, (QStringList{"xdg-open", kTarget + "/Liesmich.doc"}));
  EXPECT_EQ(system.menuEntries[1].windowClass, "");  // the read-me opens in a program not ours
}

TEST_F(InstallRunTest, TheProgressAdvancesOncePerFileAndEndsFull) {
  AddMedia(system, "/media/cd");
  InstallRun run = MakeRun();
  const Transcript t = Drive(run);
  ASSERT_EQ(t.progress.size(), 8u);
  // One file of eight: 4095 / 8 = 511.875 and 100 / 8 = 12.5, both cut down, not rounded.
  EXPECT_EQ(t.progress[0].barTwips, 511);
  EXPECT_EQ(t.progress[0].percent, " 12 %");
  EXPECT_EQ(t.progress.back().barTwips, kFullBarTwips);
  EXPECT_EQ(t.progress.back().percent, " 100 %");
}

struct ProgressCase {
  int done;
  int count;
  int bar;
  const char* percent;
};

void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.done << " of " << c.count; }

class ProgressDisplay : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressDisplay, ShowsWholePercentsWithALeadingBlank) {
  const Progress p = ProgressAfter(GetParam().done, GetParam().count);
  EXPECT_EQ(p.barTwips, GetParam().bar);
  EXPECT_EQ(p.percent, GetParam().percent);
}

// One of 39 gives exactly 105 twips but 2.56 percent, shown as 2; 38 of 39 gives 97.4, shown as
// 97, so 100 does not appear early. A count of zero shows a full bar and must not lead to a
// division by zero.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressDisplay,
                         ::testing::Values(ProgressCase{0, 39, 0, " 0 %"}, ProgressCase{1, 39, 105, " 2 %"},
                                           ProgressCase{38, 39, 3990, " 97 %"}, ProgressCase{39, 39, 4095, " 100 %"},
                                           ProgressCase{15, 15, 4095, " 100 %"}, ProgressCase{0, 0, 4095, " 100 %"}));

TEST_F(InstallRunTest, MediaInFoldersSideBySideNeedNoQuestion) {
  AddMedia(system, "/tmp/medien/disk1", kList.mid(0, 2));
  AddMedia(system, "/tmp/medien/disk2", kList.mid(3, 2));
  AddMedia(system, "/tmp/medien/disk3", kList.mid(6, 4));
  // The run is given the first folder alone and has to find disk2 and disk3 beside it by itself.
  InstallRun run = MakeRun("/tmp/medien/disk1");
  const Transcript t = Drive(run);
  EXPECT_EQ(t.messages, QStringList{"Installation erfolgreich beendet!"});
  ASSERT_EQ(system.installs.size(), 8u);
  EXPECT_EQ(system.installs[1].source, "/tmp/medien/disk1/termin.ex_");
  EXPECT_EQ(system.installs[2].source, "/tmp/medien/disk2/alarm.wa_");
  EXPECT_EQ(system.installs[4].source, "/tmp/medien/disk3/aufklebe.lb_");
}

TEST_F(InstallRunTest, AMissingDiskIsAskedForUntilItIsThere) {
  AddMedia(system, "/media/cd", kList.mid(0, 2));
  InstallRun run = MakeRun();
  // The user inserts the second disk after the second question, the third at once.
  const Transcript t = Drive(run, {}, [this](int message) {
    // The first question is answered with nothing changed, so it comes again. The files added at
    // message 2 let the run go on to the third disk, whose files arrive at message 3.
    if (message == 2) AddMedia(system, "/media/cd", kList.mid(3, 2));
    if (message == 3) AddMedia(system, "/media/cd", kList.mid(6, 4));
  });
  EXPECT_EQ(t.messages, (QStringList{"Bitte Diskette 2 einlegen!", "Bitte Diskette 2 einlegen!",
                                     "Bitte Diskette 3 einlegen!", "Installation erfolgreich beendet!"}));
  EXPECT_EQ(system.installs.size(), 8u);
  // Asking for a disk again must not move the progress: four messages, still one step per file.
  EXPECT_EQ(t.progress.size(), 8u);
}

TEST_F(InstallRunTest, CancelAtTheDiskQuestionAbortsAndKeepsWhatIsInstalled) {
  AddMedia(system, "/media/cd", kList.mid(0, 2));
  InstallRun run = MakeRun();
  // The script covers the disk question; the abort message after it gets the default reply.
  const Transcript t = Drive(run, {Reply::Cancel});
  EXPECT_FALSE(t.completed);
  EXPECT_EQ(t.messages, (QStringList{"Bitte Diskette 2 einlegen!",
                                     "Fehler beim Kopiervorgang!\nDas Programm wurde nicht richtig installiert.\n"
                                     "Setup wird abgebrochen"}));
  EXPECT_TRUE(system.files.contains(kTarget + "/termin"));
  // The menu is made after the copying, so an aborted run must leave none behind.
  EXPECT_TRUE(system.menus.isEmpty());
  EXPECT_TRUE(system.menuEntries.empty());
}

TEST_F(InstallRunTest, AMediumThatCannotBeReadWhileLookingIsReportedAndLookedAtAgain) {
  AddMedia(system, "/media/cd");
  // One lookup fails and the next succeeds, so the message appears once and the default reply is
  // enough to go on.
  system.unreadable["/media/cd/alarm.wa_"] = 1;
  InstallRun run = MakeRun();
  const Transcript t = Drive(run);
  EXPECT_EQ(t.messages, (QStringList{"Diskette nicht bereit", "Installation erfolgreich beendet!"}));
}

TEST_F(InstallRunTest, AMissingFileNotRetriedIsSkippedAndTheRunEndsIncomplete) {
  AddMedia(system, "/media/cd");
  system.files.remove("/media/cd/Liesmich.do_");
  InstallRun run = MakeRun();
  const Transcript t = Drive(run, {Reply::No});
  EXPECT_EQ(t.messages, (QStringList{"Die Datei /media/cd/Liesmich.do_ wurde nicht gefunden! \nNochmal versuchen zu "
                                     "kopieren?",
                                     "Installation fertig,\nwurde aber nicht korrekt durchgeführt!"}));
  EXPECT_TRUE(t.completed);
  // A skipped file still advances the progress; otherwise the bar would stop short of full.
  EXPECT_EQ(t.progress.size(), 8u);
  EXPECT_EQ(t.progress.back().percent, " 100 %");
  EXPECT_FALSE(system.files.contains(kTarget + "/Liesmich.doc"));
  EXPECT_TRUE(system.files.contains(kTarget + "/alarm.wav"));
}

TEST_F(InstallRunTest, ARetriedFileThatTurnsUpIsInstalledOnceAndCountedOnce) {
  AddMedia(system, "/media/cd");
  system.files.remove("/media/cd/Liesmich.do_");
  InstallRun run = MakeRun();
  const Transcript t = Drive(run, {Reply::Yes, Reply::Yes}, [this](int message) {
    // The file appears during the second question, so the first Yes finds it still missing and the
    // second one finds it. With the closing message that makes three.
    if (message == 2) system.AddFile("/media/cd/Liesmich.do_");
  });
  EXPECT_EQ(t.messages.size(), 3);
  EXPECT_EQ(t.messages.back(), "Installation erfolgreich beendet!");
  EXPECT_EQ(t.progress.size(), 8u);
  // The fake records failed attempts too, so a count of one shows that the missing file was
  // noticed by looking it up, not by trying to install it.
  EXPECT_EQ(std::count_if(system.installs.begin(), system.installs.end(),
                          [](const auto& i) { return i.source.endsWith("Liesmich.do_"); }),
            1);
}

struct FailureCase {
  const char* what;
  // The flag beside the error is true in the cases where the medium could not be read and false in
  // the others.
  InstallResult result;
  Script replies;
  QStringList messages;  // before the outcome
  bool completed;
  // Compared just for runs that completed; after an abort it is not looked at.
  bool incomplete;
  // Whether alarm.wav is in the target folder when the run is over, after whatever retry the
  // replies led to.
  bool installedAtLast;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

class InstallFailure : public InstallRunTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(InstallFailure, IsAnsweredAsTheUserChooses) {
  const FailureCase& c = GetParam();
  AddMedia(system, "/media/cd");
  // A single failure is queued, so a second attempt at the same file succeeds. That is what lets
  // the retry cases end with the file installed.
  system.installFailures["/media/cd/alarm.wa_"] = {c.result};
  InstallRun run = MakeRun();
  Transcript t = Drive(run, c.replies);
  ASSERT_FALSE(t.messages.isEmpty());
  // The closing message is taken off first, so the rest can be compared with the expected
  // questions alone.
  const QString outcome = t.messages.takeLast();
  EXPECT_EQ(t.messages, c.messages);
  EXPECT_EQ(t.completed, c.completed);
  EXPECT_EQ(system.files.contains(kTarget + "/alarm.wav"), c.installedAtLast);
  if (!c.completed) {
    EXPECT_TRUE(outcome.startsWith("Fehler beim Kopiervorgang!"));
    // Liesmich.do_ follows alarm.wa_ in the list and would have been installed had the run
    // continued.
    EXPECT_FALSE(system.files.contains(kTarget + "/Liesmich.doc")) << "the run went on after the abort";
  } else {
    EXPECT_EQ(run.Incomplete(), c.incomplete);
    EXPECT_EQ(t.progress.size(), 8u);
  }
}

const QString kNotReady = QStringLiteral("Diskette nicht bereit");
const QString kFail = QStringLiteral("Fehler -*- Fehler -*- Fehler -*- Fehler -*-");

// The errors fall into groups. Unreadable and damaged media share one message and can be tried
// again or cancelled. A full disk or quota ends the run under the default reply. EACCES offers all
// three choices, and Ignore leaves the run incomplete. A program in use is passed over silently
// and does not make the run incomplete, while lack of memory is reported, skips the file and does.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstallFailure,
    ::testing::Values(
        FailureCase{"unreadable medium, tried again", {EIO, true}, {Reply::Ok}, {kNotReady}, true, false, true},
        FailureCase{"unreadable medium, cancelled", {EIO, true}, {Reply::Cancel}, {kNotReady}, false, false, false},
        FailureCase{"damaged file, cancelled",
                    {werkbank::platform::kDamagedCompressedFile, true},
                    {Reply::Cancel},
                    {kNotReady},
                    false,
                    false,
                    false},
        FailureCase{"full disk", {ENOSPC, false}, {}, {"Mediumspeicher voll"}, false, false, false},
        FailureCase{"quota exceeded", {EDQUOT, false}, {}, {"Mediumspeicher voll"}, false, false, false},
        FailureCase{"no right to write, retried", {EACCES, false}, {Reply::Retry}, {kFail}, true, false, true},
        FailureCase{"no right to write, ignored", {EACCES, false}, {Reply::Ignore}, {kFail}, true, true, false},
        FailureCase{"no right to write, aborted", {EACCES, false}, {Reply::Abort}, {kFail}, false, false, false},
        FailureCase{"a program in use", {ETXTBSY, false}, {}, {}, true, false, false},
        FailureCase{"out of memory",
                    {ENOMEM, false},
                    {},
                    {"Nicht genügend Speicher um Setup auszuführen."},
                    true,
                    true,
                    false}));

struct VersionCase {
  const char* what;
  qint64 installedTime;  // 0: nothing installed
  bool replaced;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.what; }

class VersionRule : public InstallRunTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionRule, ANewerInstalledCopyStaysAndCountsAsInstalled) {
  AddMedia(system, "/media/cd");
  // The time 0 stands for no earlier copy, so no file is added then. Otherwise the old content
  // marks the user's copy, to be told from the medium's.
  if (GetParam().installedTime) system.AddFile(kTarget + "/alarm.wav", "eigener Klang", GetParam().installedTime);
  InstallRun run = MakeRun();
  const Transcript t = Drive(run);
  EXPECT_EQ(t.messages, QStringList{"Installation erfolgreich beendet!"});
  // The old content must be there exactly when the copy was not to be replaced, so one comparison
  // covers both outcomes.
  EXPECT_EQ(system.files[kTarget + "/alarm.wav"].content == "eigener Klang", !GetParam().replaced);
}

// The medium's file has time 1000. A copy from 999 is replaced and so is one of the same age; one
// from 1001, strictly newer, stays.
INSTANTIATE_TEST_SUITE_P(Cases, VersionRule,
                         ::testing::Values(VersionCase{"nothing installed", 0, true},
                                           VersionCase{"older copy", 999, true}, VersionCase{"same age", 1000, true},
                                           VersionCase{"newer copy", 1001, false}));

TEST_F(InstallRunTest, ASecondInstallationKeepsTheUsersLabelLayouts) {
  AddMedia(system, "/media/cd");
  // The long name is taken, so the freshly installed aufklebe.lbl cannot be renamed to it. The
  // user's layout wins and the fresh short-named copy is removed.
  system.AddFile(kTarget + "/Aufkleber f. Adressenkartei.lbl", "meine Aufkleber", 5000);
  // A short-named file of the user's own, newer than the medium's: it is not replaced, and
  // nothing of it goes either.
  system.AddFile(kTarget + "/umschlag.lbl", "mein Umschlag", 5000);
  system.AddFile(kTarget + "/Umschlag f. Adressenkartei.lbl", "mein langer Umschlag", 5000);
  InstallRun run = MakeRun();
  const Transcript t = Drive(run);
  EXPECT_TRUE(t.completed);
  EXPECT_EQ(system.files[kTarget + "/Aufkleber f. Adressenkartei.lbl"].content, "meine Aufkleber");
  EXPECT_FALSE(system.files.contains(kTarget + "/aufklebe.lbl")) << "the fresh copy beside it stays";
  EXPECT_EQ(system.files[kTarget + "/umschlag.lbl"].content, "mein Umschlag");
  EXPECT_EQ(system.files[kTarget + "/Umschlag f. Adressenkartei.lbl"].content, "mein langer Umschlag");
  // No long-named file was in the way here, so the medium's copy took the name; its content is the
  // list entry AddMedia wrote.
  EXPECT_EQ(system.files[kTarget + "/Visitenkarten.lbl"].content, "visitenk.lb_");
  // The sole removal is the copy this run installed itself. umschlag.lbl was there before and was
  // not replaced, so it must not show up here.
  EXPECT_EQ(system.removed, QStringList{kTarget + "/aufklebe.lbl"});
}

TEST_F(InstallRunTest, ASkippedLabelLayoutDoesNotStopTheRenaming) {
  AddMedia(system, "/media/cd");
  // The missing layout lies between the other two in the list, so the checks cover one before it
  // and one after it.
  system.files.remove("/media/cd/umschlag.lb_");
  InstallRun run = MakeRun();
  const Transcript t = Drive(run, {Reply::No});
  EXPECT_TRUE(t.completed);
  EXPECT_TRUE(system.files.contains(kTarget + "/Aufkleber f. Adressenkartei.lbl"));
  EXPECT_FALSE(system.files.contains(kTarget + "/Umschlag f. Adressenkartei.lbl"));
  EXPECT_TRUE(system.files.contains(kTarget + "/Visitenkarten.lbl"));
}

TEST_F(InstallRunTest, MenuFailuresAreToldAndTheRunGoesOn) {
  AddMedia(system, "/media/cd");
  system.menuFails = true;
  system.menuEntryFails.insert("Werkbanker");
  InstallRun run = MakeRun();
  const Transcript t = Drive(run);
  // Menu failures do not make the run incomplete: the closing message is still the one for
  // success.
  EXPECT_EQ(t.messages, (QStringList{"Fehler beim Erzeugen der Programm-Gruppe!",
                                     "Fehler beim Erzeugen des Programm-Icon!", "Installation erfolgreich beendet!"}));
  // Neither the failed menu nor the failed first entry keeps the second entry from being made.
  ASSERT_EQ(system.menuEntries.size(), 1u);
  EXPECT_EQ(system.menuEntries[0].title, "LiesMich");
}

TEST_F(InstallRunTest, EnglishTextsWhenTheLanguageIsEnglish) {
  AddMedia(system, "/media/cd", kList.mid(0, 2));
  InstallRun run = MakeRun("/media/cd", Language::English);
  const Transcript t = Drive(run, {Reply::Cancel});
  EXPECT_EQ(t.captions.front(), "Copy: WERKBANK.EX_");
  // The disk's name comes from the list entry, so it stays German within the English sentence.
  EXPECT_EQ(t.messages, (QStringList{"Please insert Diskette 2",
                                     "Failed in Copy!\nThe programm isn´t correct installed!\nSetup abort!"}));
}

TEST_F(InstallRunTest, AMediumFolderThatDisappearsAsksForTheFile) {
  AddMedia(system, "/media/cd");
  InstallRun run = MakeRun();
  // The first file is looked up, then the medium goes away before it is copied.
  RunStep first = run.Next();
  ASSERT_TRUE(first.caption);
  // Everything on the medium goes, but the target folder stays, so the failures come from the
  // source alone.
  system.files.clear();
  system.folders.remove("/media/cd");
  // Ok answers the medium that is not ready, Yes asks for werkbank.ex_ once more, the two No skip
  // it and termin.ex_, and Cancel ends the run at the second disk. The sixth message, about the
  // abort, gets the default reply.
  const Transcript t = Drive(run, {Reply::Ok, Reply::Yes, Reply::No, Reply::No, Reply::Cancel});
  ASSERT_EQ(t.messages.size(), 6);
  EXPECT_EQ(t.messages[0], kNotReady);
  EXPECT_TRUE(t.messages[1].startsWith("Die Datei /media/cd/werkbank.ex_ wurde nicht gefunden!"));
  EXPECT_TRUE(t.messages[2].startsWith("Die Datei /media/cd/werkbank.ex_ wurde nicht gefunden!"));
  EXPECT_TRUE(t.messages[3].startsWith("Die Datei /media/cd/termin.ex_ wurde nicht gefunden!"));
  EXPECT_EQ(t.messages[4], "Bitte Diskette 2 einlegen!");
  EXPECT_FALSE(t.completed);
  // The one attempt is the first file, which had been looked up while it was still there. After
  // that the lookups report the files missing and nothing more is tried.
  EXPECT_TRUE(system.installs.size() == 1u);
}

// A medium the user may not write moves the suite's data folder elsewhere, never the
// installer's source: the other media lie beside the program's own folder.
TEST(MediumFolder, IsTheRunningProgramsFolderWhereverTheDataFolderLies) {
  QTemporaryDir dataFolder;
  werkbank::platform::SetAppDirectory(dataFolder.path());
  EXPECT_EQ(MediumFolder(), QCoreApplication::applicationDirPath());
  // The directory is set for the whole process, so it is reset before the temporary folder is
  // deleted; later tests would otherwise inherit a path that is gone.
  werkbank::platform::SetAppDirectory({});
}

}  // namespace
