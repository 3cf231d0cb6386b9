#include "platform/core/locked_file_update.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/core/read_whole_file.h"
#include "platform/core/regular_file.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace werkbank::platform {
namespace {

#ifdef Q_OS_UNIX

// The lock of a folder, held while it lives. A waiting writer sleeps in the kernel until
// the lock is free, instead of polling and missing its turn; the kernel releases the lock
// with the last descriptor, also when its holder is killed: there is no lock file that
// could outlive a writer or pile up beside the data files.
class FolderLock {
 public:
  explicit FolderLock(const QString& folder)
      : fd_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    // A file system without locks gets the write all the same: losing it would be worse.
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // False when the folder cannot be opened: it is missing, or it is none.
  bool Opened() const { return fd_ >= 0; }

 private:
  int fd_;
};

#else
#error "UpdateFileLocked needs a port to this system"
#endif

}  // namespace

bool IsReadOnlyFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return false;
  constexpr auto kAnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
  return (info.permissions() & kAnyWrite) == 0;
}

QString WhyNotWritten(const QString& path) {
  const QFileInfo info(path);
  const QFileInfo folder(info.absolutePath());
  if (!folder.isDir()) return FileErrorText(ENOENT);
  if (info.exists() && info.isDir()) return FileErrorText(EISDIR);
  if (info.exists() && !info.isFile()) return FileErrorText(kNotARegularFile);
  if (IsReadOnlyFile(path)) return QStringLiteral("Die Datei ist schreibgeschützt.");
  // The superuser passes every permission check, but not that of a read-only mount.
  if (::access(QFile::encodeName(folder.absoluteFilePath()).constData(), W_OK) != 0)
    return QStringLiteral("Der Ordner ist schreibgeschützt.");
  if (info.exists() && !info.isReadable()) return QStringLiteral("Die Datei kann nicht gelesen werden.");
  return QStringLiteral("Die Datei ist beschädigt oder zu groß, oder der Datenträger ist voll.");
}

bool UpdateFileLocked(const QString& path, qint64 maxSize, const FileContentEdit& edit, int* error) {
  const auto fail = [error](int why) {
    if (error) *error = why != 0 ? why : EIO;
    return false;
  };
  const FolderLock lock(QFileInfo(path).absolutePath());
  if (!lock.Opened()) return fail(errno);

  WholeFile current = ReadWholeFile(path, maxSize);
  const bool existed = current.error != ENOENT;
  // A file we cannot read, or something that is no file, must not be replaced by a file
  // built from nothing.
  if (existed && current.error != 0) return fail(current.error);
  if (existed && IsReadOnlyFile(path)) return fail(EACCES);

  const QByteArray updated = edit(current.content);
  if (existed && updated == current.content) return true;
  if (updated.size() > maxSize) return fail(EFBIG);  // nobody could read it any more

  // Unbuffered: a buffered QSaveFile reports a full disk only while closing, and then
  // renames the truncated file into place all the same.
  QSaveFile target(path);
  errno = 0;
  if (!target.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail(errno);
  errno = 0;
  if (target.write(updated) != updated.size() || target.error() != QFileDevice::NoError) {
    const int why = errno;
    target.cancelWriting();
    target.commit();  // only discards the temporary file
    return fail(why);
  }
  errno = 0;
  return target.commit() || fail(errno);
}

}  // namespace werkbank::platform
