#include "platform/app_directory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace werkbank::platform {
namespace {

QString& OverrideDirectory() {
  static QString directory;
  return directory;
}

QString WithoutTrailingSeparator(QString directory) {
  while (directory.size() > 1 && (directory.endsWith(u'/') || directory.endsWith(u'\\'))) directory.chop(1);
  return directory;
}

QString ExecutableDirectory() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  // Before the application object exists (or in tools without one) the kernel still knows.
  const QFileInfo self(QStringLiteral("/proc/self/exe"));
  if (self.exists()) return QFileInfo(self.symLinkTarget()).absolutePath();
  return QDir::currentPath();
}

}  // namespace

QString AppDirectory() {
  const QString& forced = OverrideDirectory();
  return WithoutTrailingSeparator(forced.isEmpty() ? ExecutableDirectory() : forced);
}

void SetAppDirectory(const QString& directory) { OverrideDirectory() = directory; }

QString AppFilePath(const QString& fileName) {
  const QString directory = AppDirectory();
  // A drive root keeps its one separator.
  if (directory.endsWith(u'/') || directory.endsWith(u'\\')) return directory + fileName;
  return directory + u'/' + fileName;
}

}  // namespace werkbank::platform
