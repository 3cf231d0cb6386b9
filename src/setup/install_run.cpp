/*
 * Carries out an installation as a state machine that does a small piece of work per call. Next()
 * acts on the current phase and returns a step for the window; a step that asks something also
 * records the kind of question in waiting_, and Answer() turns the reply into the phase from which
 * the following Next() goes on. The phases walk the list entry by entry, then rename the label
 * layouts, create the menu and its entries, and finish. An abort goes straight to the end and
 * leaves the files installed so far in place.
 */
#include "setup/install_run.h"

#include <QFileInfo>
#include <cerrno>
#include <utility>

#include "platform/core/desktop_entry.h"
#include "setup/install_list.h"

namespace werkbank::setup {
namespace {

// The folder of another medium beside the first one: "disk2" for "Diskette 2".
QString SiblingMedium(const QString& source, const QString& marker) {
  // The digits are gathered from the end of the marker, so "Diskette 12" gives "12". From the
  // source "/media/disk1" the marker "Diskette 2" leads to "/media/disk2"; a marker without digits
  // gives an empty text, which ChangeDisk takes as no sibling.
  QString number;
  for (qsizetype i = marker.size(); i > 0 && marker[i - 1].isDigit(); --i) number.prepend(marker[i - 1]);
  if (number.isEmpty()) return {};
  return QFileInfo(source).absolutePath() + QStringLiteral("/disk") + number;
}

}  // namespace

Progress ProgressAfter(int filesDone, int fileCount) {
  // A list without files counts as done, which also keeps the divisions below from dividing by
  // zero.
  if (fileCount <= 0) return {kFullBarTwips, QStringLiteral(" 100 %")};
  // Whole numbers from the count of files done, so that the last file shows 100 and the full
  // bar, not what a running sum of fractions leaves.
  const int percent = 100 * filesDone / fileCount;
  // Multiplying comes before dividing, or the whole-number quotient would be 0 until the last
  // file: 1 of 21 files gives 4095 / 21 = 195 twips and " 4 %".
  return {kFullBarTwips * filesDone / fileCount, u' ' + QString::number(percent) + QStringLiteral(" %")};
}

// The files are counted in list_, since the parameter has been moved from by then; this relies on
// list_ being declared before fileCount_.
InstallRun::InstallRun(InstallSystem& system, Language language, QString sourceDirectory, QString targetDirectory,
                       QStringList list)
    : system_(system),
      texts_(TextsFor(language)),
      source_(std::move(sourceDirectory)),
      target_(std::move(targetDirectory)),
      list_(std::move(list)),
      fileCount_(FileCount(list_)) {}

QString InstallRun::SourcePath(const QString& directory, const QString& name) const { return directory + u'/' + name; }

QString InstallRun::TargetPath(const QString& name) const { return target_ + u'/' + name; }

// Leaves phase_ alone, so a caller that wants the run to go on whatever the reply must set the
// next phase before asking.
RunStep InstallRun::Ask(Waiting waiting, Message message) {
  waiting_ = waiting;
  RunStep step;
  step.message = std::move(message);
  return step;
}

RunStep InstallRun::Next() {
  switch (phase_) {
    case Phase::Entry: {
      if (index_ >= list_.size() || IsEndMarker(list_[index_])) {
        phase_ = Phase::Renames;
        // Phases with nothing to show run on into the next one instead of returning an empty step.
        return Next();
      }
      if (IsDiskMarker(list_[index_])) {
        phase_ = Phase::DiskChange;
        return ChangeDisk();
      }
      const QString path = SourcePath(source_, list_[index_]);
      if (system_.LookUp(path) != platform::Lookup::Found) return Ask(Waiting::NotFound, texts_.notFound(path));
      // The caption goes out as a step of its own, so the window can show the name before the
      // copying starts.
      phase_ = Phase::Install;
      RunStep step;
      step.caption = texts_.copying + list_[index_].toUpper();
      return step;
    }
    case Phase::Install:
      return InstallCurrent();
    case Phase::Skip:
      // A skipped file still passes through Advance, so the bar reaches its full width even in an
      // incomplete run.
      incomplete_ = true;
      return Advance();
    case Phase::DiskChange:
      return ChangeDisk();
    case Phase::Renames:
      RenameLabelLayouts();
      phase_ = Phase::Menu;
      return Next();
    case Phase::Menu:
      // The phase moves on before the attempt: a failure is reported once, is not retried and does
      // not make the run incomplete.
      phase_ = Phase::WorkEntry;
      if (!system_.CreateMenu(QString::fromLatin1(kMenuName))) return Ask(Waiting::GoOn, texts_.menuFailed);
      return Next();
    case Phase::WorkEntry:
      phase_ = Phase::ReadMeEntry;
      if (!system_.CreateMenuEntry(QString::fromLatin1(kMenuName), QString::fromLatin1(kWorkEntryTitle),
                                   {TargetPath(QStringLiteral("werkbank"))}, target_,
                                   QString::fromLatin1(platform::kSuiteDesktopEntry)))
        return Ask(Waiting::GoOn, texts_.menuEntryFailed);
      return Next();
    case Phase::ReadMeEntry:
      phase_ = Phase::Complete;
      // The desktop's opener shows the read-me with whatever program the user has for it.
      if (!system_.CreateMenuEntry(QString::fromLatin1(kMenuName), QString::fromLatin1(kReadMeEntryTitle),
                                   {QStringLiteral("xdg-open"), TargetPath(QStringLiteral("Liesmich.doc"))}, target_,
                                   {}))
        return Ask(Waiting::GoOn, texts_.menuEntryFailed);
      return Next();
    case Phase::Complete: {
      completed_ = true;
      phase_ = Phase::Finished;
      RunStep step;
      step.finished = true;
      step.message = incomplete_ ? texts_.incomplete : texts_.success;
      return step;
    }
    case Phase::Aborting: {
      phase_ = Phase::Finished;
      RunStep step;
      step.finished = true;
      step.message = texts_.aborted;
      return step;
    }
    case Phase::Finished:
      break;
  }
  RunStep step;
  step.finished = true;
  return step;
}

void InstallRun::Answer(Reply reply) {
  // Taking the question away makes a second Answer without a new question do nothing.
  const Waiting waiting = std::exchange(waiting_, Waiting::Nothing);
  const bool yes = reply == Reply::Yes || reply == Reply::Ok || reply == Reply::Retry;
  switch (waiting) {
    case Waiting::Nothing:
    case Waiting::GoOn:
      return;
    case Waiting::NotFound:
      // A retry goes back to Entry, not Install, so the file is looked up again first.
      phase_ = yes ? Phase::Entry : Phase::Skip;
      return;
    case Waiting::NotReady:
      phase_ = yes ? Phase::Entry : Phase::Aborting;
      return;
    case Waiting::DiskFull:
      phase_ = Phase::Aborting;
      return;
    case Waiting::OtherError:
      // This question has three outcomes, so the reply itself is compared: `yes` cannot tell
      // Ignore from Abort.
      phase_ = reply == Reply::Retry ? Phase::Entry : reply == Reply::Ignore ? Phase::Skip : Phase::Aborting;
      return;
    case Waiting::OutOfMemory:
      phase_ = Phase::Skip;
      return;
    case Waiting::InsertDisk:
    case Waiting::LookingNotReady:
      phase_ = yes ? Phase::DiskChange : Phase::Aborting;
      return;
  }
}

// index_ counts markers too, filesDone_ files alone; ChangeDisk therefore moves index_ by itself
// when it passes a marker.
RunStep InstallRun::Advance() {
  ++index_;
  ++filesDone_;
  phase_ = Phase::Entry;
  RunStep step;
  step.progress = ProgressAfter(filesDone_, fileCount_);
  return step;
}

RunStep InstallRun::InstallCurrent() {
  const QString name = list_[index_];
  const QString source = SourcePath(source_, name);
  const QString target = TargetPath(DestinationName(name));
  // An installed copy newer than the medium's stays; it counts as installed.
  const std::optional<qint64> installedTime = system_.ModificationTime(target);
  const std::optional<qint64> sourceTime = system_.ModificationTime(source);
  // Equal times, or a time missing on either side, lead to installing. A copy kept here is not
  // entered in written_, so RenameLabelLayouts will not remove it.
  if (installedTime && sourceTime && *installedTime > *sourceTime) return Advance();

  const platform::InstallResult result = system_.Install(source, target, IsCompressed(name), IsProgram(name));
  if (result.Ok()) {
    written_.insert(target);
    return Advance();
  }
  // Trouble with the source is sorted out first, so the error numbers below are read as concerning
  // the target or the system.
  if (result.sourceFailed) return Ask(Waiting::NotReady, texts_.diskNotReady);
  switch (result.error) {
    case ENOMEM:
      return Ask(Waiting::OutOfMemory, texts_.outOfMemory);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return Ask(Waiting::DiskFull, texts_.diskFull);
    case ETXTBSY:
    case EBUSY:
      // A file in use counts as installed, as it always has.
      return Advance();
    default:
      return Ask(Waiting::OtherError, texts_.otherError);
  }
}

RunStep InstallRun::ChangeDisk() {
  const QString& marker = list_[index_];
  const auto pass = [this] {
    ++index_;
    phase_ = Phase::Entry;
    return Next();
  };
  // The first file after the marker tells whether the right medium is there; a marker with no file
  // after it needs no medium.
  if (index_ + 1 >= list_.size() || !IsFileEntry(list_[index_ + 1])) return pass();
  const QString& first = list_[index_ + 1];
  const platform::Lookup here = system_.LookUp(SourcePath(source_, first));
  if (here == platform::Lookup::Found) return pass();
  // Media copied into folders side by side: the next one is found without a question.
  const QString sibling = SiblingMedium(source_, marker);
  if (!sibling.isEmpty() && system_.LookUp(SourcePath(sibling, first)) == platform::Lookup::Found) {
    // Later files are read from here as well, and the next marker looks for its sibling from this
    // folder.
    source_ = sibling;
    return pass();
  }
  if (here == platform::Lookup::Unreadable) return Ask(Waiting::LookingNotReady, texts_.diskNotReadyWhileLooking);
  return Ask(Waiting::InsertDisk, texts_.insertDisk(marker));
}

void InstallRun::RenameLabelLayouts() {
  for (const LongName& layout : LabelLayoutNames()) {
    const QString shortPath = TargetPath(layout.installedAs);
    if (system_.LookUp(shortPath) != platform::Lookup::Found) continue;  // skipped: nothing to rename
    // After an error other than EEXIST the layout keeps its short name and the run goes on.
    const int error = system_.RenameWithoutReplacing(shortPath, TargetPath(layout.longName));
    // The user's document of the long name stays as it is; the copy this run put beside it
    // goes again, a file of the short name that was there before stays too.
    if (error == EEXIST && written_.contains(shortPath)) system_.RemoveFile(shortPath);
  }
}

}  // namespace werkbank::setup
