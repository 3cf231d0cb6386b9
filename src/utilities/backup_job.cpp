/*
 * Copies the backup set file by file and keeps its list in memory, writing that list when a medium
 * is begun, when one holding files fills up, and at the end. Start comes first, then CopyNext
 * until the work list is empty, then Finish. After a disk-full failure NextMedium must succeed
 * before CopyNext goes on; the failed name is still first in the work list, so the new medium
 * begins with it.
 */
#include "utilities/backup_job.h"

#include <QRandomGenerator>
#include <cerrno>

namespace werkbank::utilities {

QString PassingName(const QString& name) { return name + QStringLiteral(".sic-teil"); }

BackupJob::BackupJob(platform::FileSystem& files, QString appDirectory, QString root)
    : files_(files), appDirectory_(std::move(appDirectory)), root_(std::move(root)) {}

std::optional<BackupFailure> BackupJob::Start() {
  if (root_.isEmpty()) return FailureOf(ENOENT);
  QStringList onTarget;
  if (const int error = files_.ListFiles(root_, &onTarget, nullptr); error != 0) return FailureOf(error);
  if (files_.SameFolder(root_, appDirectory_))
    return Refusal(
        FailureKind::Refused,
        QStringLiteral("Das Laufwerk ist der Programmordner selbst. Bitte wählen Sie ein anderes Laufwerk."));
  QStringList names;
  if (const int error = files_.ListFiles(appDirectory_, &names, nullptr); error != 0) return FailureOf(error);
  work_ = CollectBackupSet(names);
  manifest_ = Manifest{};
  // Four 32-bit random numbers make a 16-byte id, by which NextMedium knows a medium of this same
  // set.
  quint32 id[4];
  QRandomGenerator::system()->fillRange(id);
  manifest_.setId = QByteArray(reinterpret_cast<const char*>(id), sizeof id);
  // Each name is entered at once with medium 0, so the list has its full length before the first
  // copy.
  for (const QString& name : work_) manifest_.files.push_back(ManifestEntry{name, 0, 0, {}});
  filesOnMedium_ = 0;
  if (work_.isEmpty()) return std::nullopt;  // nothing to save, nothing written
  return WriteManifest();
}

std::optional<BackupFailure> BackupJob::WriteManifest() {
  const QString path = OnMedium(QString::fromLatin1(kManifestName));
  const int error = files_.WriteFile(path, EncodeManifest(manifest_));
  if (error == 0) return std::nullopt;
  files_.Remove(path);
  return FailureOf(error);
}

// Needs a work list that is not empty. The manifest changes only after the rename, so a file that
// failed keeps medium 0 in it.
std::optional<BackupFailure> BackupJob::CopyNext() {
  const QString name = work_.front();
  const QString passing = OnMedium(PassingName(name));
  const platform::FileDigest copy =
      files_.CopyFile(appDirectory_ + QLatin1Char('/') + name, passing, -1, platform::Links::Follow);
  if (copy.error != 0) {
    files_.Remove(passing);
    // The list on the full medium gets what it holds before the medium is changed.
    // A medium that holds nothing of the set keeps no list of it.
    if (KindOfError(copy.error) == FailureKind::DiskFull) {
      if (filesOnMedium_ > 0)
        WriteManifest();
      else
        files_.Remove(OnMedium(QString::fromLatin1(kManifestName)));
    }
    return FailureOf(copy.error);
  }
  const platform::FileDigest back = files_.HashFile(passing, copy.size + 1);
  if (back.error != 0 || back.size != copy.size || back.sha256 != copy.sha256) {
    files_.Remove(passing);
    if (back.error != 0) return FailureOf(back.error);
    return Refusal(FailureKind::Refused,
                   QStringLiteral("Die Kopie von „%1“ auf dem Datenträger stimmt nicht mit dem Original überein. "
                                  "Der Datenträger ist vermutlich beschädigt.")
                       .arg(name));
  }
  if (const int error = files_.Rename(passing, OnMedium(name)); error != 0) {
    files_.Remove(passing);
    return FailureOf(error);
  }
  for (ManifestEntry& entry : manifest_.files) {
    if (entry.name == name) {
      entry.medium = manifest_.medium;
      entry.size = copy.size;
      entry.sha256 = copy.sha256;
    }
  }
  ++filesOnMedium_;
  work_.removeFirst();
  return std::nullopt;
}

std::optional<BackupFailure> BackupJob::NextMedium() {
  QStringList onTarget;
  if (const int error = files_.ListFiles(root_, &onTarget, nullptr); error != 0) return FailureOf(error);
  // The full medium still in the drive (or an earlier one of this set) is no next medium.
  int error = 0;
  const QByteArray listed = files_.ReadFile(OnMedium(QString::fromLatin1(kManifestName)), 1 << 22, &error);
  // ENOSPC counts as DiskFull, so the caller can ask for another medium; number and count are
  // still unchanged here.
  if (const std::optional<Manifest> there = DecodeManifest(listed); there && there->setId == manifest_.setId)
    return FailureOf(ENOSPC);
  // A medium that took no file uses up no number. After three files on medium 1 the number becomes
  // 2 and the count 0, so a retry after a failed write stays at 2.
  if (filesOnMedium_ > 0) ++manifest_.medium;
  filesOnMedium_ = 0;
  return WriteManifest();
}

// Does not look at the work list, so it must wait for the last copy.
std::optional<BackupFailure> BackupJob::Finish() {
  if (manifest_.files.empty()) return std::nullopt;
  manifest_.complete = true;
  return WriteManifest();
}

}  // namespace werkbank::utilities
