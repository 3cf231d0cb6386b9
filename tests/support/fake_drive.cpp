/*
 * Redirects paths under the drive's root to the folder of the inserted disk and leaves the work to
 * the local file system. Operations on files and listings first return failure_ when it is set and
 * a path lies on the drive. Copies and writes that reach the disk then pass through Fit, which
 * applies the capacity. Changing the disk changes only the mapping, so a disk put back in still
 * has its files.
 */
#include "support/fake_drive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace werkbank::testing {

void FakeDrive::Insert(const QString& disk, qint64 capacity) {
  disk_ = disk;
  capacity_ = capacity;
}

// The slash keeps neighbours out: with the root /m/usb, /m/usb2/a is not on the drive.
bool FakeDrive::OnDrive(const QString& path) const {
  return path == root_ || path.startsWith(root_ + QLatin1Char('/'));
}

QString FakeDrive::Map(const QString& path) const {
  if (!OnDrive(path)) return path;
  // An empty drive: a folder that is not there.
  const QString disk = disk_.isEmpty() ? root_ + QStringLiteral("-leer") : disk_;
  // With the root /drive and the disk /tmp/a, /drive/x becomes /tmp/a/x, and the root itself
  // becomes /tmp/a.
  return disk + path.mid(root_.size());
}

// Runs after the file is written in full. With a capacity of 100, 70 bytes of older files and a
// new file of 50, 120 are used, so the new file is cut by 20 to 30. If the older files alone
// exceed the capacity, it is cut to 0.
int FakeDrive::Fit(const QString& mapped) {
  if (capacity_ < 0) return 0;
  qint64 used = 0;
  for (const QFileInfo& file : QDir(disk_).entryInfoList(QDir::Files | QDir::Hidden)) used += file.size();
  if (used <= capacity_) return 0;
  QFile file(mapped);
  file.resize(std::max<qint64>(0, file.size() - (used - capacity_)));
  return ENOSPC;
}

int FakeDrive::ListFiles(const QString& folder, QStringList* names, QStringList* others) {
  if (OnDrive(folder) && failure_ != 0) return failure_;
  return local_.ListFiles(Map(folder), names, others);
}

platform::FileDigest FakeDrive::CopyFile(const QString& from, const QString& to, qint64 limit, platform::Links links) {
  // Called before failure_ and the disk are looked at, so the hook can still eject the disk or
  // make this very copy fail.
  if (onCopy_) onCopy_();
  if ((OnDrive(from) || OnDrive(to)) && failure_ != 0) return platform::FileDigest{failure_, 0, {}};
  platform::FileDigest digest = local_.CopyFile(Map(from), Map(to), limit, links);
  if (digest.error == 0 && OnDrive(to)) {
    digest.error = Fit(Map(to));
    // The digest was taken before this change and is returned as it was, so only reading the copy
    // again shows the damage. Flipping one bit always gives a different byte and keeps the size;
    // an empty file stays as it is.
    if (corrupt_ && digest.error == 0) {
      QFile copy(Map(to));
      if (copy.open(QIODevice::ReadWrite) && copy.size() > 0) {
        const char first = copy.read(1)[0];
        copy.seek(0);
        copy.write(QByteArray(1, static_cast<char>(first ^ 0x20)));
      }
    }
  }
  return digest;
}

platform::FileDigest FakeDrive::HashFile(const QString& path, qint64 limit) {
  if (OnDrive(path) && failure_ != 0) return platform::FileDigest{failure_, 0, {}};
  return local_.HashFile(Map(path), limit);
}

QByteArray FakeDrive::ReadFile(const QString& path, qint64 limit, int* error) {
  if (OnDrive(path) && failure_ != 0) return *error = failure_, QByteArray();
  return local_.ReadFile(Map(path), limit, error);
}

int FakeDrive::WriteFile(const QString& path, const QByteArray& content) {
  if (OnDrive(path) && failure_ != 0) return failure_;
  const int error = local_.WriteFile(Map(path), content);
  return error != 0 || !OnDrive(path) ? error : Fit(Map(path));
}

int FakeDrive::Rename(const QString& from, const QString& to) {
  if ((OnDrive(from) || OnDrive(to)) && failure_ != 0) return failure_;
  return local_.Rename(Map(from), Map(to));
}

int FakeDrive::Remove(const QString& path) {
  if (OnDrive(path) && failure_ != 0) return failure_;
  return local_.Remove(Map(path));
}

int FakeDrive::MakeFolder(const QString& path) { return local_.MakeFolder(Map(path)); }

int FakeDrive::RemoveFolder(const QString& path) { return local_.RemoveFolder(Map(path)); }

bool FakeDrive::SameFolder(const QString& a, const QString& b) { return local_.SameFolder(Map(a), Map(b)); }

}  // namespace werkbank::testing
