/*
 * Identifies file states through stat data and loads whole files within a size limit. StampOf asks
 * by path, while ReadWholeFile asks the descriptor it reads from, so stamp and content belong to
 * the same file even if the path is renamed over. Both build stamps through StampFrom, which makes
 * their results comparable.
 */
#include "platform/core/read_whole_file.h"

#include <QFile>
#include <algorithm>

#include "platform/core/regular_file.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#endif

namespace werkbank::platform {

#ifdef Q_OS_UNIX
namespace {

qint64 Nanoseconds(const timespec& t) { return static_cast<qint64>(t.tv_sec) * 1000000000 + t.tv_nsec; }

FileStamp StampFrom(const struct stat& info) {
  return {static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino), static_cast<qint64>(info.st_size),
          Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim)};
}

int KindError(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return 0;
  return S_ISDIR(info.st_mode) ? EISDIR : kNotARegularFile;
}

}  // namespace

QByteArray NativePath(const QString& path) { return QFile::encodeName(path); }

StampResult StampOf(const QString& path) { return StampOf(NativePath(path)); }

StampResult StampOf(const QByteArray& nativePath) {
  struct stat info {};
  if (::stat(nativePath.constData(), &info) != 0) return {errno, {}};
  // The stamp is filled in even when the kind is refused, so check the error first.
  return {KindError(info), StampFrom(info)};
}

WholeFile ReadWholeFile(const QString& path, qint64 maxSize) {
  WholeFile result;
  RegularFile file(path, FileAccess::Read);
  if (!file.IsOpen()) {
    result.error = file.Error();
    return result;
  }
  // The clock first: a change after this moment is stamped with this tick or a later one.
  timespec tick{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &tick);
  struct stat info {};
  if (::fstat(file.Descriptor(), &info) != 0) {
    result.error = errno;
    return result;
  }
  if (info.st_size > maxSize) {
    result.error = EFBIG;
    return result;
  }
  // Taken before the first read: once settled, a write during the read shows up as a differing
  // stamp later.
  result.stamp = StampFrom(info);
  // Uses the change time because programs can set the modification time freely.
  result.settled = Nanoseconds(info.st_ctim) < Nanoseconds(tick);

  // One byte more than the file should hold tells a file that grew while it was read.
  QByteArray content(static_cast<qsizetype>(std::min<qint64>(info.st_size, maxSize)) + 1, Qt::Uninitialized);
  qsizetype filled = 0;
  for (;;) {
    // With maxSize 15, a file of 10 bytes gets 11; if it grows, the buffer goes to 16, and filling
    // that means EFBIG.
    if (filled == content.size()) {
      if (filled > maxSize) {
        result.error = EFBIG;
        return result;
      }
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
