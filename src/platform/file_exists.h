#pragma once

#include <QString>

namespace werkbank::platform {

// True when the path names an existing file (not a folder). A doubled separator, as
// callers get from joining a directory that already ends in one, counts as one.
// Any error counts as not found.
bool FileExists(const QString& path);

}  // namespace werkbank::platform
