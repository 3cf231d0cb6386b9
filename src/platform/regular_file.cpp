/*
 * Opens a path as a bare file descriptor and turns error numbers into German sentences for the
 * user. Open gets a descriptor from the system, checks what kind of thing it leads to, and stores
 * it in fd_ only when that is a regular file. A failed open leaves fd_ at -1 and the reason in
 * error_. Moving hands the descriptor on and leaves -1 behind, so that a single object closes it.
 */
#include "platform/regular_file.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <utility>

namespace werkbank::platform {

QString FileErrorText(int error) {
  switch (error) {
    // Our own number is negative while errno values are positive, so the two cannot collide in
    // this switch.
    case kNotARegularFile:
      return QStringLiteral("Unter diesem Namen steht keine Datei, sondern ein Gerät oder eine Pipe.");
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return QStringLiteral("Der Datenträger ist voll.");
    case EFBIG:
      return QStringLiteral("Die Datei darf nicht weiter wachsen.");
    case EACCES:
    case EPERM:
#ifdef EROFS
    case EROFS:
#endif
      return QStringLiteral("Die Datei oder ihr Ordner ist schreibgeschützt.");
    case ENOENT:
    case ENOTDIR:
      return QStringLiteral("Der Ordner ist nicht vorhanden.");
    case EISDIR:
      return QStringLiteral("Unter diesem Namen steht ein Ordner, keine Datei.");
#ifdef EWOULDBLOCK
    case EWOULDBLOCK:
#endif
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
      return QStringLiteral("Die Datei wird von einem anderen Programm benutzt.");
    case EIO:
      return QStringLiteral("Der Datenträger meldet einen Lese- oder Schreibfehler.");
    default:
      return QStringLiteral("Fehlernummer %1 des Systems.").arg(error);
  }
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(std::exchange(other.error_, 0)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    // The descriptor held so far would leak if it were overwritten unclosed.
    Close();
    fd_ = std::exchange(other.fd_, -1);
    error_ = std::exchange(other.error_, 0);
  }
  return *this;
}

#ifdef Q_OS_UNIX

bool RegularFile::Open(const QString& path, FileAccess access) {
  // An object can be opened again: the old descriptor goes first, so a failed open leaves the
  // object closed and not on the earlier file.
  Close();
  error_ = 0;
  int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  switch (access) {
    case FileAccess::Read:
      flags |= O_RDONLY;
      break;
    case FileAccess::ReadWrite:
      flags |= O_RDWR;
      break;
    case FileAccess::ReadWriteCreate:
      flags |= O_RDWR | O_CREAT;
      break;
  }
  // Non-blocking, so that a pipe without a writer cannot hold the program at the open.
  const int fd = ::open(QFile::encodeName(path).constData(), flags, 0666);
  if (fd < 0) {
    error_ = errno;
    return false;
  }
  // Asks about the descriptor and not the path, so what is checked is what was opened, even if the
  // name leads elsewhere by now.
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    // Kept before the close, which may set errno itself.
    error_ = errno;
    ::close(fd);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    // A folder gets this far only when opened for reading; with write access the open itself fails
    // with EISDIR.
    error_ = S_ISDIR(info.st_mode) ? EISDIR : kNotARegularFile;
    ::close(fd);
    return false;
  }
  // Regular files never block; plain reads and writes from here on.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  return true;
}

void RegularFile::Close() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

qint64 RegularFile::Size() {
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
    // Without a descriptor no call was made and errno would be stale, so a closed file reports
    // EBADF.
    error_ = fd_ < 0 ? EBADF : errno;
    return -1;
  }
  return info.st_size;
}

#else
#error "RegularFile needs a port to this system"
#endif

}  // namespace werkbank::platform
