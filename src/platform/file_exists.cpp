/*
 * Tells whether a path names an existing entry that is not a folder, after thinning doubled
 * separators.
 */
#include "platform/file_exists.h"

#include <QFileInfo>

namespace werkbank::platform {

bool FileExists(const QString& path) {
  if (path.isEmpty()) return false;
  QString collapsed = path;
  collapsed.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
  // Keep a leading "//" (a network path); collapse the rest.
  const qsizetype from = collapsed.startsWith(QStringLiteral("//")) ? 1 : 0;
  // The search resumes where it removed, so longer runs shrink too: "a///b" becomes "a//b", then
  // "a/b".
  for (qsizetype i = collapsed.indexOf(QStringLiteral("//"), from); i >= 0;
       i = collapsed.indexOf(QStringLiteral("//"), i))
    collapsed.remove(i, 1);
  const QFileInfo info(collapsed);
  return info.exists() && !info.isDir();
}

}  // namespace werkbank::platform
