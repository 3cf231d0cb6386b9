#include "media/folder_listing.h"

#include <QDir>
#include <QFileInfo>

namespace werkbank::media {
namespace {

// QDir answers an unreadable folder with an empty list, the same as an empty one.
bool Readable(const QString& folder) {
  const QFileInfo info(folder);
  return info.isDir() && info.isReadable() && info.isExecutable();
}

}  // namespace

std::optional<QStringList> ListFiles(const QString& folder, const QStringList& patterns) {
  if (!Readable(folder)) return std::nullopt;
  QDir dir(folder);
  dir.setNameFilters(patterns);
  // Pipes and devices are not files and are left out; a link counts as what it leads to.
  return dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

std::optional<QStringList> ListFolders(const QString& folder) {
  if (!Readable(folder)) return std::nullopt;
  return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QString JoinPath(const QString& folder, const QString& name) {
  return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

}  // namespace werkbank::media
