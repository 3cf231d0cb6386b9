/*
 * Reads and writes records of a fixed size, numbered from 1, at positions computed from that size.
 * Open() decides whether the file may be written or only read and notes the cause, which Flush()
 * and Write() obey. Failures go through Fail(), which keeps the error number and returns false so
 * that callers can return it directly.
 */
#include "platform/record_file.h"

#include <algorithm>
#include <cerrno>

#include "platform/locked_file_update.h"

#ifdef Q_OS_UNIX
#include <sys/file.h>
#include <unistd.h>
#else
#error "RecordFile needs a port to this system"
#endif

namespace werkbank::platform {
namespace {

// A single pread() may deliver less than asked, so it is repeated until the length or the end of
// the file is reached. A short file still counts as success; done tells how much arrived.
bool ReadAt(int fd, char* into, qint64 length, qint64 offset, qint64& done) {
  done = 0;
  while (done < length) {
    const ssize_t got = ::pread(fd, into + done, static_cast<size_t>(length - done), offset + done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;  // the file became shorter meanwhile
    done += got;
  }
  return true;
}

bool WriteAt(int fd, const char* from, qint64 length, qint64 offset) {
  qint64 done = 0;
  while (done < length) {
    const ssize_t put = ::pwrite(fd, from + done, static_cast<size_t>(length - done), offset + done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // A write of nothing sets no errno, so one is supplied for the caller to report.
      if (put == 0) errno = EIO;
      return false;
    }
    done += put;
  }
  return true;
}

bool IsWriteProtection(int error) { return error == EACCES || error == EPERM || error == EROFS; }

}  // namespace

bool RecordFile::Fail(int error) {
  error_ = error;
  return false;
}

bool RecordFile::Open(const QString& path) {
  Close();
  cause_ = ReadOnlyCause::None;
  error_ = 0;
  if (IsReadOnlyFile(path)) {
    // The read-only attribute is honoured even where the system would let us write.
    if (!file_.Open(path, FileAccess::Read)) return Fail(file_.Error());
    cause_ = ReadOnlyCause::WriteProtected;
    return true;
  }
  if (file_.Open(path, FileAccess::ReadWriteCreate)) {
    // Only a lock held by someone else counts; a file system without locks is used as it is.
    if (::flock(file_.Descriptor(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return true;
    // Someone else is writing this file: look, never write over the other one's changes.
    if (!file_.Open(path, FileAccess::Read)) return Fail(file_.Error());
    cause_ = ReadOnlyCause::InUse;
    return true;
  }
  // Kept now, because the attempt to open for reading may replace it.
  const int error = file_.Error();
  if (IsWriteProtection(error) && file_.Open(path, FileAccess::Read)) {
    cause_ = ReadOnlyCause::WriteProtected;
    return true;
  }
  return Fail(error);
}

bool RecordFile::Flush() {
  if (!IsOpen() || IsReadOnly()) return true;
  return ::fsync(file_.Descriptor()) == 0 || Fail(errno);
}

qint64 RecordFile::Size() {
  const qint64 size = file_.Size();
  if (size < 0) Fail(file_.Error());
  return size;
}

qint64 RecordFile::RecordCount() {
  const qint64 size = Size();
  if (size < 0) return -1;
  // A rest counts as a record only when it is more than half of one: with records of 100 bytes,
  // 250 bytes are 2 records and 251 are 3.
  return size / recordSize_ + (size % recordSize_ > recordSize_ / 2 ? 1 : 0);
}

bool RecordFile::Read(qint64 first, qint64 count, QByteArray& into) {
  into.resize(0);
  if (!IsOpen()) return Fail(EBADF);
  const qint64 size = Size();
  if (size < 0) return false;
  if (first < 1 || count <= 0) return true;
  const qint64 offset = (first - 1) * recordSize_;
  // Cuts the request at the end of the file. With 250 bytes and records of 100, reading 2 records
  // from record 3 starts at 200 and yields 50 bytes; from record 4 on the result is empty.
  const qint64 length = std::clamp<qint64>(size - offset, 0, count * recordSize_);
  into.resize(length);
  qint64 done = 0;
  const bool read = ReadAt(file_.Descriptor(), into.data(), length, offset, done);
  into.resize(done);
  return read || Fail(errno);
}

bool RecordFile::Write(qint64 record, QByteArrayView bytes, char filler) {
  if (!IsOpen() || record < 1) return Fail(EBADF);
  if (IsReadOnly()) return Fail(EACCES);
  const int fd = file_.Descriptor();
  const qint64 offset = (record - 1) * recordSize_;
  const qint64 size = Size();
  if (size < 0) return false;

  // What stands there now, to be put back should the write break off.
  const qint64 oldLength = std::clamp<qint64>(size - offset, 0, bytes.size());
  QByteArray old(oldLength, Qt::Uninitialized);
  qint64 got = 0;
  if (!ReadAt(fd, old.data(), oldLength, offset, got)) return Fail(errno);
  old.resize(got);

  QByteArray out;
  qint64 at = offset;
  if (offset > size) {
    // Closes the gap before a record beyond the end: with 250 bytes and records of 100, record 5
    // starts at 400, so 150 fillers go first, from 250.
    out.fill(filler, offset - size);
    at = size;
  }
  out.append(bytes);
  if (WriteAt(fd, out.constData(), out.size(), at)) return true;

  // Saved before the repair below, whose own calls may change errno.
  const int error = errno;
  WriteAt(fd, old.constData(), old.size(), offset);
  // The old bytes cover only what existed before; whatever was added past the former end is cut
  // off.
  if (file_.Size() > size) (void)::ftruncate(fd, size);
  return Fail(error);
}

}  // namespace werkbank::platform
