#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace werkbank::platform {

// One state of a file. Every write gives the file a new stamp, and so does a rename that
// puts another file in its place; the stamp may only come back when the file changed twice
// within one tick of the clock that stamps file times (see WholeFile::settled).
struct FileStamp {
  quint64 device = 0;
  quint64 inode = 0;
  qint64 size = 0;
  qint64 modifiedNs = 0;
  qint64 changedNs = 0;

  bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file a path leads to (links followed). Error: the error number
// (kNotARegularFile for a pipe, a device or a socket; EISDIR for a folder), 0 when found.
struct StampResult {
  int error = 0;
  FileStamp stamp;
};
StampResult StampOf(const QString& path);

// A path in the form the system takes it, for a file that is looked at again and again.
QByteArray NativePath(const QString& path);
StampResult StampOf(const QByteArray& nativePath);

struct WholeFile {
  int error = 0;  // 0, or why there is no content: an error number, EFBIG when too large
  QByteArray content;
  FileStamp stamp;  // the state the content was read in
  // True when the file's last change lies before the current tick of the clock that stamps
  // file times, so that any later change gives a different stamp. A file changed within the
  // tick may change again without a new stamp: its content must be read afresh.
  bool settled = false;
};

// The whole content of a regular file (links followed) of at most maxSize bytes. A pipe, a
// device or a file that is or grows larger is refused without blocking and without reading
// more than maxSize + 1 bytes.
WholeFile ReadWholeFile(const QString& path, qint64 maxSize);

}  // namespace werkbank::platform
