#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "setup/install_system.h"
#include "setup/setup_texts.h"

namespace werkbank::setup {

// The progress display after some of the files: the red bar's width in twips (4095 when
// all are done) and the percentage as `Prozent` shows it (" 2 %").
struct Progress {
  int barTwips = 0;
  QString percent;
};
inline constexpr int kFullBarTwips = 4095;
Progress ProgressAfter(int filesDone, int fileCount);

// What the window does after one step of the run: show the caption and the progress, and
// when the run has finished, switch to its end; then show the message, if any, and hand the
// user's reply back before the next step.
struct RunStep {
  std::optional<QString> caption;
  std::optional<Progress> progress;
  std::optional<Message> message;
  bool finished = false;  // the run is over: completed when Completed(), else aborted
};

// The installation from the media into the target folder, one step at a time, so that the
// window can let the desktop run between the steps and end the run whenever the user asks.
class InstallRun {
 public:
  // `sourceDirectory`: the folder of the first medium (or of all of them); `targetDirectory`:
  // the prepared target folder. Both without a trailing separator.
  InstallRun(InstallSystem& system, Language language, QString sourceDirectory, QString targetDirectory,
             QStringList list);

  RunStep Next();
  // The reply to the message of the last step.
  void Answer(Reply reply);

  bool Finished() const { return phase_ == Phase::Finished; }
  bool Completed() const { return completed_; }
  // Some file was not installed: skipped, or its failure ignored.
  bool Incomplete() const { return incomplete_; }
  int FilesDone() const { return filesDone_; }

 private:
  enum class Phase {
    Entry,
    Install,
    Skip,
    DiskChange,
    Renames,
    Menu,
    WorkEntry,
    ReadMeEntry,
    Complete,
    Aborting,
    Finished
  };
  enum class Waiting {
    Nothing,
    NotFound,
    NotReady,
    DiskFull,
    OtherError,
    OutOfMemory,
    InsertDisk,
    LookingNotReady,
    GoOn
  };

  RunStep Ask(Waiting waiting, Message message);
  RunStep Advance();
  RunStep InstallCurrent();
  RunStep ChangeDisk();
  void RenameLabelLayouts();
  QString SourcePath(const QString& directory, const QString& name) const;
  QString TargetPath(const QString& name) const;

  InstallSystem& system_;
  const SetupTexts& texts_;
  QString source_;
  QString target_;
  QStringList list_;
  int fileCount_;
  qsizetype index_ = 0;
  int filesDone_ = 0;
  bool incomplete_ = false;
  bool completed_ = false;
  Phase phase_ = Phase::Entry;
  Waiting waiting_ = Waiting::Nothing;
  QSet<QString> written_;  // the files this run has put in place
};

// The menu the installation adds to the desktop, and its entries.
inline constexpr char kMenuName[] = "Werkbank";
inline constexpr char kWorkEntryTitle[] = "Werkbanker";
inline constexpr char kReadMeEntryTitle[] = "LiesMich";

}  // namespace werkbank::setup
