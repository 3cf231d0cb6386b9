/*
 * Looks files up by paths whose separators or letter case may not match the disk exactly.
 */
#include "platform/core/file_exists.h"

#include <QDir>
#include <QFileInfo>

namespace werkbank::platform {

bool FileExists(const QString& path) {
  if (path.isEmpty()) return false;
  QString collapsed = path;
  collapsed.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
  // Keep a leading "//" (a network path); collapse the rest.
  const qsizetype from = collapsed.startsWith(QStringLiteral("//")) ? 1 : 0;
  // The search resumes where a slash was removed, so a longer run shrinks step by step: a///b,
  // a//b, a/b.
  for (qsizetype i = collapsed.indexOf(QStringLiteral("//"), from); i >= 0;
       i = collapsed.indexOf(QStringLiteral("//"), i))
    collapsed.remove(i, 1);
  const QFileInfo info(collapsed);
  return info.exists() && !info.isDir();
}

QString FindFileIgnoringCase(const QString& directory, const QString& name) {
  const QDir folder(directory);
  const QString exact = folder.filePath(name);
  if (QFileInfo::exists(exact)) return exact;
  // Name filters match without regard to case.
  const QStringList present = folder.entryList({name}, QDir::Files | QDir::Hidden);
  // A name with * or ? works as a pattern and may bring in other files, so the whole name is
  // compared.
  for (const QString& found : present)
    if (found.compare(name, Qt::CaseInsensitive) == 0) return folder.filePath(found);
  return exact;
}

}  // namespace werkbank::platform
