#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/core/file_system.h"
#include "utilities/backup_manifest.h"
#include "utilities/backup_set.h"

namespace werkbank::utilities {

// A restore from one medium after another into a folder beside the application's files;
// only when the whole set is there and every file matches its checksum are the
// application's files replaced, each by a rename. A set that is damaged or incomplete
// restores nothing. A medium without a list (an old backup) gives every file of the set's
// kinds it holds. Only plain files are read from a medium: a link there is refused by name,
// never followed.
class RestoreJob {
 public:
  RestoreJob(platform::FileSystem& files, QString appDirectory, QString root);
  ~RestoreJob() { Abandon(); }
  RestoreJob(const RestoreJob&) = delete;
  RestoreJob& operator=(const RestoreJob&) = delete;

  // Reads the medium now in the drive: the first one, or the next one the set needs.
  std::optional<BackupFailure> OpenMedium();
  // The names still to be copied from this medium, the next first.
  const QStringList& WorkList() const { return work_; }
  // Copies the first name of the work list into the waiting folder and checks it.
  std::optional<BackupFailure> CopyNext();
  // True when the set goes on on another medium; its number.
  bool NeedsNextMedium() const { return listed_ && !manifest_.complete; }
  int NextMediumNumber() const { return manifest_.medium + 1; }
  // Puts the restored files in place of the application's.
  std::optional<BackupFailure> Commit();
  // Leaves the application's files as they are and clears the waiting folder.
  void Abandon();

  // The folder in the application directory where a restore waits until it is whole.
  static QString WaitingFolder(const QString& appDirectory);

 private:
  struct Copied {
    qint64 size = 0;
    QByteArray sha256;
  };

  std::optional<BackupFailure> ReadManifest(const QStringList& onMedium, const QStringList& others);
  QString Waiting(const QString& name) const { return waiting_ + QLatin1Char('/') + name; }

  platform::FileSystem& files_;
  QString appDirectory_;
  QString root_;
  QString waiting_;
  bool waitingMade_ = false;
  bool started_ = false;  // a first medium was read
  bool listed_ = false;   // the set has a list (WERKBANK.SIC)
  Manifest manifest_;     // the list of the medium read last
  QStringList work_;
  QStringList order_;  // the names restored, in the order they came
  QHash<QString, Copied> copied_;
};

}  // namespace werkbank::utilities
