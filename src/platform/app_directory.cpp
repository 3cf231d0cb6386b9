#include "platform/app_directory.h"

#include <QDir>
#include <QFileInfo>

namespace werkbank::platform {
namespace {

QString WithoutTrailingSeparator(QString directory) {
  while (directory.size() > 1 && (directory.endsWith(u'/') || directory.endsWith(u'\\'))) directory.chop(1);
  return directory;
}

QString ExecutableDirectory() {
  // The kernel knows the program file whether or not an application object exists yet.
  const QFileInfo self(QStringLiteral("/proc/self/exe"));
  if (self.exists()) return QFileInfo(self.symLinkTarget()).absolutePath();
  return QDir::currentPath();
}

// Looked up once: a program never moves while it runs, and termin asks for every one of
// the hundreds of keys it reads.
QString& CurrentDirectory() {
  static QString directory = WithoutTrailingSeparator(ExecutableDirectory());
  return directory;
}

}  // namespace

QString AppDirectory() { return CurrentDirectory(); }

void SetAppDirectory(const QString& directory) {
  CurrentDirectory() = WithoutTrailingSeparator(directory.isEmpty() ? ExecutableDirectory() : directory);
}

QString AppFilePath(const QString& fileName) {
  const QString& directory = CurrentDirectory();
  // A drive root keeps its one separator.
  if (directory.endsWith(u'/') || directory.endsWith(u'\\')) return directory + fileName;
  return directory + u'/' + fileName;
}

}  // namespace werkbank::platform
