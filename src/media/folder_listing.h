#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace werkbank::media {

// The names of the files in the folder that match one of the patterns ("*.wav"; letters in
// any case), in the order of a file list: by name, case ignored. Nothing when the folder
// cannot be read.
std::optional<QStringList> ListFiles(const QString& folder, const QStringList& patterns);

// The names of the folder's subfolders in the same order; nothing when it cannot be read.
std::optional<QStringList> ListFolders(const QString& folder);

// A path for the old windows' texts: the folder with a "/" unless it ends with one, then
// the name.
QString JoinPath(const QString& folder, const QString& name);

}  // namespace werkbank::media
