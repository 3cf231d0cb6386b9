#include "platform/install/install_file.h"

#include <fcntl.h>
#include <mspack.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/regular_file.h"

namespace werkbank::platform {
namespace {

// libmspack reads and writes through a table of functions. Ours works on descriptors that
// are already open, so the library never opens a name itself (and never blocks on a pipe),
// and it keeps the error number of a failed read or write for the caller.
struct Stream {
  int fd = -1;
  int error = 0;
  // The library writes what it expands one byte at a time; the bytes are gathered here and
  // written in blocks.
  static constexpr size_t kBlock = 1 << 16;
  std::vector<char> pending = std::vector<char>(kBlock);
  size_t used = 0;
};

Stream* AsStream(mspack_file* file) { return reinterpret_cast<Stream*>(file); }

mspack_file* OpenStream(mspack_system*, const char* name, int) {
  // The "name" is the stream itself, handed to the library by the caller below.
  return reinterpret_cast<mspack_file*>(const_cast<char*>(name));
}

void CloseStream(mspack_file*) {}

int ReadStream(mspack_file* file, void* buffer, int bytes) {
  Stream* stream = AsStream(file);
  for (;;) {
    const ssize_t got = ::read(stream->fd, buffer, static_cast<size_t>(bytes));
    if (got >= 0) return static_cast<int>(got);
    if (errno == EINTR) continue;
    stream->error = errno;
    return -1;
  }
}

int WriteFully(int fd, const char* data, size_t size, int& error) {
  size_t done = 0;
  while (done < size) {
    const ssize_t put = ::write(fd, data + done, size - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      error = put < 0 ? errno : EIO;
      break;
    }
    done += static_cast<size_t>(put);
  }
  return static_cast<int>(done);
}

bool Flush(Stream& stream) {
  const size_t used = std::exchange(stream.used, 0);
  return WriteFully(stream.fd, stream.pending.data(), used, stream.error) == static_cast<int>(used);
}

int WriteStream(mspack_file* file, void* buffer, int bytes) {
  Stream* stream = AsStream(file);
  const auto size = static_cast<size_t>(bytes);
  if (stream->used + size > Stream::kBlock && !Flush(*stream)) return 0;
  if (size > Stream::kBlock) return WriteFully(stream->fd, static_cast<const char*>(buffer), size, stream->error);
  std::memcpy(stream->pending.data() + stream->used, buffer, size);
  stream->used += size;
  return bytes;
}

int SeekStream(mspack_file* file, off_t offset, int mode) {
  const int whence = mode == MSPACK_SYS_SEEK_START ? SEEK_SET : mode == MSPACK_SYS_SEEK_CUR ? SEEK_CUR : SEEK_END;
  return ::lseek(AsStream(file)->fd, offset, whence) < 0 ? -1 : 0;
}

off_t TellStream(mspack_file* file) { return ::lseek(AsStream(file)->fd, 0, SEEK_CUR); }

void IgnoreMessage(mspack_file*, const char*, ...) {}

void* Allocate(mspack_system*, size_t bytes) { return std::malloc(bytes); }

void Free(void* memory) { std::free(memory); }

void CopyMemory(void* from, void* to, size_t bytes) { std::memcpy(to, from, bytes); }

mspack_system kStreams = {OpenStream,    CloseStream, ReadStream, WriteStream, SeekStream, TellStream,
                          IgnoreMessage, Allocate,    Free,       CopyMemory,  nullptr};

struct Decompressor {
  void operator()(msszdd_decompressor* d) const { mspack_destroy_szdd_decompressor(d); }
};

// What went wrong in the library, as the caller is told: the error of the failed read or
// write when there was one, otherwise a damaged file.
InstallResult FromLibrary(int code, const Stream& in, const Stream& out) {
  if (code == MSPACK_ERR_NOMEMORY) return {ENOMEM, false};
  if (code == MSPACK_ERR_WRITE || out.error != 0) return {out.error != 0 ? out.error : EIO, false};
  if (in.error != 0) return {in.error, true};
  return {kDamagedCompressedFile, true};
}

InstallResult Expand(int source, int target) {
  int selfTest = 0;
  MSPACK_SYS_SELFTEST(selfTest);
  if (selfTest != MSPACK_ERR_OK) return {kDamagedCompressedFile, true};
  std::unique_ptr<msszdd_decompressor, Decompressor> decompressor(mspack_create_szdd_decompressor(&kStreams));
  if (!decompressor) return {ENOMEM, false};
  Stream in;
  in.fd = source;
  Stream out;
  out.fd = target;
  msszddd_header* header = decompressor->open(decompressor.get(), reinterpret_cast<const char*>(&in));
  if (!header) return FromLibrary(decompressor->last_error(decompressor.get()), in, out);
  const off_t length = header->length;
  const int code = decompressor->extract(decompressor.get(), header, reinterpret_cast<const char*>(&out));
  decompressor->close(decompressor.get(), header);
  if (code != MSPACK_ERR_OK) return FromLibrary(code, in, out);
  if (!Flush(out)) return {out.error != 0 ? out.error : EIO, false};
  // The stream decodes without complaint when it is only cut short; its length tells.
  const off_t written = ::lseek(target, 0, SEEK_CUR);
  if (written != length) return {kDamagedCompressedFile, true};
  return {};
}

InstallResult Copy(int source, int target) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(source, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {errno, true};
    if (got == 0) return {};
    int error = 0;
    if (WriteFully(target, buffer, static_cast<size_t>(got), error) != got) return {error, false};
  }
}

// The temporary file beside the target, removed again unless it was renamed into place.
class TemporaryBeside {
 public:
  explicit TemporaryBeside(const QString& target) {
    const QFileInfo info(target);
    name_ = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    fd_ = ::mkostemp(name_.data(), O_CLOEXEC);
    if (fd_ < 0) error_ = errno;
  }
  ~TemporaryBeside() {
    if (fd_ >= 0) ::close(fd_);
    if (!renamed_) ::unlink(name_.constData());
  }
  TemporaryBeside(const TemporaryBeside&) = delete;
  TemporaryBeside& operator=(const TemporaryBeside&) = delete;

  int Descriptor() const { return fd_; }
  int Error() const { return error_; }

  // Makes the content durable and gives it the target's name.
  int Commit(const QString& target) {
    if (::fsync(fd_) != 0) return errno;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return errno;
    if (::rename(name_.constData(), QFile::encodeName(target).constData()) != 0) return errno;
    renamed_ = true;
    return 0;
  }

 private:
  QByteArray name_;
  int fd_ = -1;
  int error_ = 0;
  bool renamed_ = false;
};

}  // namespace

InstallResult InstallFile(const QString& source, const QString& target, bool expand, bool executable) {
  RegularFile in(source, FileAccess::Read);
  if (!in.IsOpen()) return {in.Error(), true};
  struct stat sourceInfo {};
  if (::fstat(in.Descriptor(), &sourceInfo) != 0) return {errno, true};

  TemporaryBeside out(target);
  if (out.Descriptor() < 0) return {out.Error(), false};
  const InstallResult written =
      expand ? Expand(in.Descriptor(), out.Descriptor()) : Copy(in.Descriptor(), out.Descriptor());
  if (!written.Ok()) return written;
  if (::fchmod(out.Descriptor(), executable ? 0755 : 0644) != 0) return {errno, false};
  // The source's time, so that a copy installed later from newer media is seen as older.
  const struct timespec times[2] = {{0, UTIME_OMIT}, sourceInfo.st_mtim};
  if (::futimens(out.Descriptor(), times) != 0) return {errno, false};
  return {out.Commit(target), false};
}

Lookup LookUpFile(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) == 0) return Lookup::Found;
  return errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG ? Lookup::Missing : Lookup::Unreadable;
}

int MakeDirectory(const QString& path) { return ::mkdir(QFile::encodeName(path).constData(), 0755) == 0 ? 0 : errno; }

bool IsDirectory(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<qint64> ModificationTime(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
  return qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
}

int RenameWithoutReplacing(const QString& from, const QString& to) {
  const QByteArray fromName = QFile::encodeName(from);
  const QByteArray toName = QFile::encodeName(to);
  if (::renameat2(AT_FDCWD, fromName.constData(), AT_FDCWD, toName.constData(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL) return errno;
  // A file system without the flag: a second link that cannot replace anything, then the
  // old name goes.
  if (::link(fromName.constData(), toName.constData()) != 0) return errno;
  return ::unlink(fromName.constData()) == 0 ? 0 : errno;
}

}  // namespace werkbank::platform
