#include "platform/core/file_system.h"

#include <QCryptographicHash>
#include <QFile>

#include "platform/core/lazy_crypto.h"
#include "platform/core/regular_file.h"

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace werkbank::platform {

#ifdef Q_OS_UNIX

namespace {

constexpr qint64 kChunk = 1 << 20;

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// Writes all of the bytes; the error number or 0.
int WriteAll(int fd, const char* data, qint64 size) {
  while (size > 0) {
    const ssize_t done = ::write(fd, data, static_cast<size_t>(size));
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return errno;
    data += done;
    size -= done;
  }
  return 0;
}

// SHA-256 from OpenSSL, which uses the processor's own SHA instructions where it has them:
// several times faster than a portable implementation, and hashing is most of a backup's work.
// Qt's own where libcrypto is missing, for the same checksums.
class Sha256 {
 public:
  Sha256() {
    if (!lazy::Crypto().Open()) return;
    context_ = EVP_MD_CTX_new();
    if (context_) EVP_DigestInit_ex(context_, EVP_sha256(), nullptr);
  }
  ~Sha256() {
    if (context_) EVP_MD_CTX_free(context_);
  }
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;
  void addData(QByteArrayView data) {
    if (context_)
      EVP_DigestUpdate(context_, data.data(), static_cast<size_t>(data.size()));
    else
      portable_.addData(data);
  }
  QByteArray result() {
    if (!context_) return portable_.result();
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int size = 0;
    EVP_DigestFinal_ex(context_, reinterpret_cast<unsigned char*>(digest.data()), &size);
    digest.truncate(size);
    return digest;
  }

 private:
  EVP_MD_CTX* context_ = nullptr;
  QCryptographicHash portable_{QCryptographicHash::Sha256};
};

// Reads the open file from its start, at most `limit` bytes, handing each piece on.
template <typename Sink>
FileDigest ReadThrough(int fd, qint64 limit, Sink&& sink) {
  FileDigest digest;
  Sha256 hash;
  const auto buffer = std::make_unique<char[]>(kChunk);
  while (limit < 0 || digest.size < limit) {
    const qint64 want = limit < 0 ? kChunk : std::min(kChunk, limit - digest.size);
    const ssize_t got = ::read(fd, buffer.get(), static_cast<size_t>(want));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      digest.error = errno;
      return digest;
    }
    if (got == 0) break;
    hash.addData(QByteArrayView(buffer.get(), got));
    digest.size += got;
    if (const int error = sink(buffer.get(), got); error != 0) {
      digest.error = error;
      return digest;
    }
  }
  digest.sha256 = hash.result();
  return digest;
}

// Closes a written file after putting it onto the medium; a full medium may only show here.
int Finish(int fd) {
  int error = 0;
  if (::fdatasync(fd) != 0 && errno != EINVAL) error = errno;
  // The medium's copy, not the system's memory of it, is what a later read-back checks.
  if (error == 0) ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  return error;
}

// A new file in place of whatever had the name: a link left under the name must not lead
// the write somewhere else.
int CreateForWriting(const QString& path) {
  const QByteArray name = Native(path);
  if (::unlink(name.constData()) != 0 && errno != ENOENT) return -1;
  return ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
}

}  // namespace

int LocalFileSystem::ListFiles(const QString& folder, QStringList* names, QStringList* others) {
  names->clear();
  if (others != nullptr) others->clear();
  DIR* dir = ::opendir(Native(folder).constData());
  if (dir == nullptr) return errno;
  const int dirFd = ::dirfd(dir);
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    struct stat info {};
    // Links are followed: a link to a data file counts as that file.
    if (::fstatat(dirFd, entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode))
      names->append(QFile::decodeName(entry->d_name));
    else if (others != nullptr && std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      others->append(QFile::decodeName(entry->d_name));
    errno = 0;
  }
  const int error = errno;
  ::closedir(dir);
  return error;
}

FileDigest LocalFileSystem::CopyFile(const QString& from, const QString& to, qint64 limit, Links links) {
  RegularFile source(from, FileAccess::Read, links);
  if (!source.IsOpen()) return FileDigest{source.Error(), 0, {}};
  const int target = CreateForWriting(to);
  if (target < 0) return FileDigest{errno, 0, {}};
  FileDigest digest = ReadThrough(source.Descriptor(), limit,
                                  [target](const char* data, qint64 size) { return WriteAll(target, data, size); });
  const int closed = Finish(target);
  if (digest.error == 0) digest.error = closed;
  return digest;
}

FileDigest LocalFileSystem::HashFile(const QString& path, qint64 limit) {
  RegularFile file(path, FileAccess::Read);
  if (!file.IsOpen()) return FileDigest{file.Error(), 0, {}};
  ::posix_fadvise(file.Descriptor(), 0, 0, POSIX_FADV_DONTNEED);
  return ReadThrough(file.Descriptor(), limit, [](const char*, qint64) { return 0; });
}

QByteArray LocalFileSystem::ReadFile(const QString& path, qint64 limit, int* error) {
  RegularFile file(path, FileAccess::Read, Links::Refuse);
  std::optional<QByteArray> content;
  if (file.IsOpen()) content = file.ReadAll(limit);
  *error = content ? 0 : file.Error();
  return content.value_or(QByteArray());
}

int LocalFileSystem::WriteFile(const QString& path, const QByteArray& content) {
  // Written beside the file under a passing name and renamed over it: the name never holds
  // half of the content, and a failed write leaves the old file as it was.
  const int slash = static_cast<int>(path.lastIndexOf(QLatin1Char('/')));
  const QString passing = path.left(slash + 1) + QLatin1Char('.') + path.mid(slash + 1) + QStringLiteral(".neu");
  const auto writePassing = [&]() {
    const int fd = CreateForWriting(passing);
    if (fd < 0) return errno;
    const int written = WriteAll(fd, content.constData(), content.size());
    const int closed = Finish(fd);
    return written != 0 ? written : closed;
  };
  int error = writePassing();
  if (error == ENOSPC || error == EDQUOT) {
    // A full medium has no room for the old and the new file side by side: the old one goes
    // first, so that at worst the name holds nothing, never half a file.
    Remove(passing);
    Remove(path);
    error = writePassing();
  }
  if (error == 0 && ::rename(Native(passing).constData(), Native(path).constData()) != 0) error = errno;
  if (error != 0) Remove(passing);
  return error;
}

int LocalFileSystem::Rename(const QString& from, const QString& to) {
  return ::rename(Native(from).constData(), Native(to).constData()) == 0 ? 0 : errno;
}

int LocalFileSystem::Remove(const QString& path) {
  if (::unlink(Native(path).constData()) == 0 || errno == ENOENT) return 0;
  return errno;
}

int LocalFileSystem::MakeFolder(const QString& path) {
  return ::mkdir(Native(path).constData(), 0777) == 0 ? 0 : errno;
}

int LocalFileSystem::RemoveFolder(const QString& path) {
  // Looks at the name itself: a link is removed, and nothing it leads to is ever touched.
  std::error_code error;
  std::filesystem::remove_all(std::filesystem::path(Native(path).toStdString()), error);
  return error ? error.value() : 0;
}

bool LocalFileSystem::SameFolder(const QString& a, const QString& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(Native(a).constData(), &first) == 0 && ::stat(Native(b).constData(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

#else
#error "LocalFileSystem needs a port to this system"
#endif

}  // namespace werkbank::platform
