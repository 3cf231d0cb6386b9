#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/core/file_system.h"
#include "utilities/backup_manifest.h"
#include "utilities/backup_set.h"

namespace werkbank::utilities {

// A backup of the application's data files onto one medium after another, step by step so
// that the window can repaint and ask between files. Each file is copied under a passing
// name, read back and compared, and only then given its own name: a medium that fills up
// never keeps half a file. Each medium carries the list of the whole set (WERKBANK.SIC).
class BackupJob {
 public:
  // `root` is the folder of the target drive; empty when the typed letter names no drive.
  BackupJob(platform::FileSystem& files, QString appDirectory, QString root);

  // Checks the target, collects the set and starts the first medium.
  std::optional<BackupFailure> Start();
  // The names still to be copied, the next first.
  const QStringList& WorkList() const { return work_; }
  int SetSize() const { return static_cast<int>(manifest_.files.size()); }
  // Copies the first name of the work list, which then leaves the list.
  std::optional<BackupFailure> CopyNext();
  // After a full medium: goes on with the medium now in the drive.
  std::optional<BackupFailure> NextMedium();
  // Marks the list on the last medium as a whole set.
  std::optional<BackupFailure> Finish();
  int Medium() const { return manifest_.medium; }

 private:
  QString OnMedium(const QString& name) const { return root_ + QLatin1Char('/') + name; }
  std::optional<BackupFailure> WriteManifest();

  platform::FileSystem& files_;
  QString appDirectory_;
  QString root_;
  QStringList work_;
  Manifest manifest_;
  int filesOnMedium_ = 0;
};

// The passing name a file has on a medium until it is complete and checked.
QString PassingName(const QString& name);

}  // namespace werkbank::utilities
