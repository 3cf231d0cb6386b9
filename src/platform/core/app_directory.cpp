#include "platform/core/app_directory.h"

#include "platform/base/app_folder.h"

namespace werkbank::platform {
namespace {

QString WithoutTrailingSeparator(QString directory) {
  while (directory.size() > 1 && (directory.endsWith(u'/') || directory.endsWith(u'\\'))) directory.chop(1);
  return directory;
}

QString ChosenDirectory() { return QString::fromStdString(ChooseAppFolder(RunningProgramFolder())); }

// Looked up once: a program never moves while it runs, and termin asks for every one of
// the hundreds of keys it reads.
QString& CurrentDirectory() {
  static QString directory = WithoutTrailingSeparator(ChosenDirectory());
  return directory;
}

}  // namespace

QString AppDirectory() { return CurrentDirectory(); }

void SetAppDirectory(const QString& directory) {
  CurrentDirectory() = WithoutTrailingSeparator(directory.isEmpty() ? ChosenDirectory() : directory);
}

QString ProgramDirectory() {
  static const QString directory = QString::fromStdString(RunningProgramFolder());
  return directory;
}

QString AppFilePath(const QString& fileName) {
  const QString& directory = CurrentDirectory();
  // A drive root keeps its one separator.
  if (directory.endsWith(u'/') || directory.endsWith(u'\\')) return directory + fileName;
  return directory + u'/' + fileName;
}

}  // namespace werkbank::platform
