#include "platform/core/regular_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <utility>

namespace werkbank::platform {

QString FileErrorText(int error) {
  switch (error) {
    case kNotARegularFile:
      return QStringLiteral("Unter diesem Namen steht keine Datei, sondern ein Gerät oder eine Pipe.");
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return QStringLiteral("Der Datenträger ist voll.");
    case EFBIG:
      return QStringLiteral("Die Datei ist zu groß.");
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
    case ELOOP:
      return QStringLiteral("Unter diesem Namen steht eine Verknüpfung (ein Link), keine Datei.");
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

QString ReadErrorText(int error, const QString& path) {
  if (error == ENOENT && QFileInfo(QFileInfo(path).absolutePath()).isDir())
    return QStringLiteral("Die Datei ist nicht vorhanden.");
  if (error == EACCES || error == EPERM)
    return QStringLiteral("Die Datei oder ihr Ordner darf nicht gelesen werden: es fehlt die Leseberechtigung.");
  if (error == EFBIG) return QStringLiteral("Die Datei ist zu groß; sie ist beschädigt oder keine Datei dieser Art.");
  return FileErrorText(error);
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(std::exchange(other.error_, 0)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    error_ = std::exchange(other.error_, 0);
  }
  return *this;
}

#ifdef Q_OS_UNIX

bool RegularFile::Open(const QString& path, FileAccess access, Links links) {
  Close();
  error_ = 0;
  int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (links == Links::Refuse ? O_NOFOLLOW : 0);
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
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error_ = errno;
    ::close(fd);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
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
    error_ = fd_ < 0 ? EBADF : errno;
    return -1;
  }
  return info.st_size;
}

std::optional<QByteArray> RegularFile::ReadAll(qint64 limit) {
  const qint64 size = Size();
  if (size < 0) return std::nullopt;
  QByteArray content(std::min(size, limit), Qt::Uninitialized);
  qint64 done = 0;
  while (done < content.size()) {
    const ssize_t got = ::pread(fd_, content.data() + done, static_cast<size_t>(content.size() - done), done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error_ = errno;
      return std::nullopt;
    }
    if (got == 0) break;  // the file became shorter meanwhile
    done += got;
  }
  content.truncate(done);
  return content;
}

#else
#error "RegularFile needs a port to this system"
#endif

int ReplaceFile(const QString& path, const QByteArray& content) {
  // A save follows links and renames its new file over whatever they lead to: through a link
  // to a device it would put a file in the device's place. Only a file is replaced.
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode))
    return S_ISDIR(info.st_mode) ? EISDIR : kNotARegularFile;
  // Unbuffered: a buffered QSaveFile reports a full disk only while closing, and then
  // renames the truncated file into place all the same.
  QSaveFile target(path);
  errno = 0;
  if (!target.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return errno != 0 ? errno : EACCES;
  errno = 0;
  if (target.write(content) != content.size() || target.error() != QFileDevice::NoError) {
    const int error = errno != 0 ? errno : EIO;
    target.cancelWriting();
    target.commit();  // only discards the temporary file
    return error;
  }
  if (!target.commit()) return errno != 0 ? errno : EIO;
  return 0;
}

PendingFile::PendingFile(QString target) : target_(std::move(target)) {
  const QFileInfo info(target_);
  // Hidden and named after the target and the process, so that two programs writing the
  // same target never share it and a leftover of a killed run is recognisable.
  writePath_ =
      info.dir().filePath(QStringLiteral(".%1.%2.teil").arg(info.fileName()).arg(QCoreApplication::applicationPid()));
}

PendingFile::~PendingFile() {
  if (!committed_) QFile::remove(writePath_);
}

int PendingFile::Commit() {
  committed_ = true;
  const QByteArray written = QFile::encodeName(writePath_);
  const int fd = ::open(written.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  int error = fd < 0 ? errno : 0;
  if (fd >= 0) {
    if (::fsync(fd) != 0) error = errno;
    ::close(fd);
  }
  if (error == 0 && QFileInfo(target_).isDir()) error = EISDIR;
  if (error == 0 && ::rename(written.constData(), QFile::encodeName(target_).constData()) != 0) error = errno;
  if (error != 0) ::unlink(written.constData());
  return error;
}

}  // namespace werkbank::platform
