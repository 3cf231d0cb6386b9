#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace werkbank::platform {

// Turns the current content of a file (empty when there is no file) into its new content.
using FileContentEdit = std::function<QByteArray(const QByteArray& current)>;

// Read-modify-write of a file that several programs share. The new content is written to
// a temporary file beside it and renamed into place, so that nobody ever reads a torn file.
// From the read to the rename the writer holds the lock of the file's folder, waiting as
// long as another program holds it; the system hands the lock on as soon as its holder is
// done or dies, so no writer gives up and none leaves a lock behind. The edit must not
// update a file of the same folder itself: it would wait for its own lock.
// A missing folder, a read-only file, a full disk, a name that leads to something other
// than a regular file, and a file (or new content) larger than maxSize bytes leave
// everything exactly as it was. Returns whether the file now holds the new content; when
// not, `error` (when given) says why: an error number, or kNotARegularFile (regular_file.h).
bool UpdateFileLocked(const QString& path, qint64 maxSize, const FileContentEdit& edit, int* error = nullptr);

// True when the file exists and carries no write permission at all: what the old platform
// called the read-only attribute. Unlike an access check this holds for the superuser too.
bool IsReadOnlyFile(const QString& path);

// Why the file could not be written, in the German words the user is told: looked for
// after a failed write, in the file and its folder as they are now.
QString WhyNotWritten(const QString& path);

}  // namespace werkbank::platform
