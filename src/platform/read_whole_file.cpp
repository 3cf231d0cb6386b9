/*
 * Reads a file through one descriptor, checking the limit against the reported size first and then
 * against the bytes that really arrive. Content is handed over only after the end of the file was
 * reached; an early return leaves it empty and sets the error.
 */
#include "platform/read_whole_file.h"

#include <algorithm>

#include "platform/regular_file.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace werkbank::platform {

#ifdef Q_OS_UNIX
WholeFile ReadWholeFile(const QString& path, qint64 maxSize) {
  WholeFile result;
  RegularFile file(path, FileAccess::Read);
  if (!file.IsOpen()) {
    result.error = file.Error();
    return result;
  }
  struct stat info {};
  if (::fstat(file.Descriptor(), &info) != 0) {
    result.error = errno;
    return result;
  }
  if (info.st_size > maxSize) {
    result.error = EFBIG;
    return result;
  }

  // One byte more than the file should hold tells a file that grew while it was read.
  QByteArray content(static_cast<qsizetype>(std::min<qint64>(info.st_size, maxSize)) + 1, Qt::Uninitialized);
  qsizetype filled = 0;
  for (;;) {
    if (filled == content.size()) {
      if (filled > maxSize) {
        result.error = EFBIG;
        return result;
      }
      // Doubles up to one byte past the limit. With maxSize 100 and a reported size of 10 the
      // buffer grows 11, 22, 44, 88, 101; filling all 101 means the file is too large.
      content.resize(std::min<qsizetype>(content.size() * 2, maxSize + 1));
    }
    const ssize_t got =
        ::read(file.Descriptor(), content.data() + filled, static_cast<size_t>(content.size() - filled));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.error = errno;
      return result;
    }
    if (got == 0) break;
    filled += got;
  }
  content.truncate(filled);
  result.content = std::move(content);
  return result;
}

#else
#error "ReadWholeFile needs a port to this system"
#endif

}  // namespace werkbank::platform
