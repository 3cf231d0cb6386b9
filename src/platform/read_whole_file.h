#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace werkbank::platform {

struct WholeFile {
  int error = 0;  // 0, or why there is no content: an error number, EFBIG when too large
  QByteArray content;
};

// The whole content of a regular file (links followed) of at most maxSize bytes. A pipe, a
// device or a file that is or grows larger is refused without blocking and without reading
// more than maxSize + 1 bytes.
WholeFile ReadWholeFile(const QString& path, qint64 maxSize);

}  // namespace werkbank::platform
