#include "platform/read_whole_file.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace werkbank::platform {

#ifdef Q_OS_UNIX

std::optional<QByteArray> ReadWholeFile(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // No fstat for the size: a settings file fits the first read, and a short read of a
  // regular file means its end. A folder fails the read.
  QByteArray content(64 * 1024, Qt::Uninitialized);
  qsizetype filled = 0;
  for (;;) {
    const ssize_t got = ::read(fd, content.data() + filled, static_cast<size_t>(content.size() - filled));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    filled += got;
    if (got == 0 || filled < content.size()) break;
    content.resize(content.size() * 2);
  }
  ::close(fd);
  content.truncate(filled);
  return content;
}

#else

std::optional<QByteArray> ReadWholeFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray content = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return content;
}

#endif

}  // namespace werkbank::platform
