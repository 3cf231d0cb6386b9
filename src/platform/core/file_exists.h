#pragma once

#include <QString>

namespace werkbank::platform {

// True when the path names an existing file (not a folder). A doubled separator, as
// callers get from joining a directory that already ends in one, counts as one.
// Any error counts as not found.
bool FileExists(const QString& path);

// The path of the file of that name in the folder. When nothing of exactly that name is
// there, a file whose name differs only in letter case (as copies from Windows come) is
// taken instead; when there is none either, the path the file would be created under.
QString FindFileIgnoringCase(const QString& directory, const QString& name);

}  // namespace werkbank::platform
