#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace werkbank::platform {

// Turns the current content of a file (empty when there is no file) into its new content.
using FileContentEdit = std::function<QByteArray(const QByteArray& current)>;

// Read-modify-write of a file that several programs share. The new content is written to
// a temporary file beside it and renamed into place, so that nobody ever reads a torn file;
// a lock beside the file is held from the read to the rename, so that two programs updating
// it at once lose nothing. A read-only file, a folder that cannot be written or a full disk
// leave the file exactly as it was. Returns whether the file now holds the new content.
bool UpdateFileLocked(const QString& path, const FileContentEdit& edit);

// True when the file exists and carries no write permission at all: what the old platform
// called the read-only attribute. Unlike an access check this holds for the superuser too.
bool IsReadOnlyFile(const QString& path);

}  // namespace werkbank::platform
