#include "platform/locked_file_update.h"

#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include "platform/read_whole_file.h"

namespace werkbank::platform {
namespace {

// A writer holds the lock for milliseconds; waiting longer means something is wrong, and
// then leaving the file alone is better than writing without the lock.
constexpr int kLockTimeoutMs = 5000;

}  // namespace

bool IsReadOnlyFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return false;
  constexpr auto kAnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
  return (info.permissions() & kAnyWrite) == 0;
}

bool UpdateFileLocked(const QString& path, const FileContentEdit& edit) {
  QLockFile lock(path + QStringLiteral(".lock"));
  if (!lock.tryLock(kLockTimeoutMs)) return false;

  QByteArray current;
  const bool existed = QFileInfo::exists(path);
  if (existed) {
    if (IsReadOnlyFile(path)) return false;
    // A file we cannot read must not be replaced by one built from nothing.
    std::optional<QByteArray> content = ReadWholeFile(path);
    if (!content) return false;
    current = std::move(*content);
  }

  const QByteArray updated = edit(current);
  if (existed && updated == current) return true;

  // Unbuffered: a buffered QSaveFile reports a full disk only while closing, and then
  // renames the truncated file into place all the same.
  QSaveFile target(path);
  if (!target.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  if (target.write(updated) != updated.size() || target.error() != QFileDevice::NoError) {
    target.cancelWriting();
    target.commit();  // only discards the temporary file
    return false;
  }
  return target.commit();
}

}  // namespace werkbank::platform
