#include "platform/core/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>

namespace werkbank::platform {

bool ClaimSingleInstance(const QString& programName) {
  static std::unique_ptr<QLockFile> held;
  QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (directory.isEmpty()) directory = QDir::tempPath();
  auto lock = std::make_unique<QLockFile>(directory + u'/' + programName + QStringLiteral(".lock"));
  // A lock left by a crashed instance belongs to a dead process and is taken over.
  if (!lock->tryLock(0)) return lock->error() != QLockFile::LockFailedError;
  held = std::move(lock);
  return true;
}

}  // namespace werkbank::platform
