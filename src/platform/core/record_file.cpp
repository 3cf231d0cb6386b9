#include "platform/core/record_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>

#include "platform/core/locked_file_update.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#else
#error "RecordFile needs a port to this system"
#endif

namespace werkbank::platform {
namespace {

// Bytes record writes may still put down before the process ends (see
// EndProcessAfterWrittenBytes); negative: no end.
std::atomic<qint64> writeBudget{-1};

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
  const qint64 budget = writeBudget.load();
  const bool ends = budget >= 0 && budget < length;
  if (budget >= 0) writeBudget.store(ends ? 0 : budget - length);
  if (ends) length = budget;
  qint64 done = 0;
  while (done < length) {
    const ssize_t put = ::pwrite(fd, from + done, static_cast<size_t>(length - done), offset + done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = EIO;
      return false;
    }
    done += put;
  }
  if (ends) ::_exit(kEndedAtWrittenBytes);
  return true;
}

bool IsWriteProtection(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Syncs a folder, so that a file made or removed in it stays so.
void SyncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The journal of a change: a mark, the length of the file before the change, the byte
// extents to be written, and a hash of all that, so that a journal cut short by a kill is
// known as such.
//   "WBJOURN1" | length before (8) | extents (8) | { offset (8) | length (8) | bytes } | SHA-256
constexpr char kJournalMark[] = "WBJOURN1";
constexpr qsizetype kMarkSize = 8;
constexpr qsizetype kHashSize = 32;

struct Extent {
  qint64 offset = 0;
  QByteArray bytes;
};

struct Journal {
  qint64 sizeBefore = 0;
  QList<Extent> extents;
};

void AppendNumber(QByteArray& to, qint64 value) {
  const quint64 le = qToLittleEndian(static_cast<quint64>(value));
  to.append(reinterpret_cast<const char*>(&le), sizeof le);
}

QByteArray Hash(QByteArrayView bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

QByteArray JournalBytes(const Journal& journal) {
  qsizetype size = kMarkSize + 16 + kHashSize;
  for (const Extent& extent : journal.extents) size += 16 + extent.bytes.size();
  QByteArray bytes;
  bytes.reserve(size);
  bytes.append(kJournalMark, kMarkSize);
  AppendNumber(bytes, journal.sizeBefore);
  AppendNumber(bytes, journal.extents.size());
  for (const Extent& extent : journal.extents) {
    AppendNumber(bytes, extent.offset);
    AppendNumber(bytes, extent.bytes.size());
    bytes.append(extent.bytes);
  }
  bytes.append(Hash(bytes));
  return bytes;
}

// Nothing for a journal that is not whole: cut short, damaged, or not one at all.
std::optional<Journal> ParseJournal(QByteArrayView bytes) {
  if (bytes.size() < kMarkSize + 16 + kHashSize || !bytes.startsWith(QByteArrayView(kJournalMark, kMarkSize)))
    return std::nullopt;
  const QByteArrayView body = bytes.first(bytes.size() - kHashSize);
  if (Hash(body) != bytes.last(kHashSize)) return std::nullopt;
  qsizetype at = kMarkSize;
  const auto number = [&](qint64& value) {
    if (body.size() - at < 8) return false;
    value = static_cast<qint64>(qFromLittleEndian<quint64>(body.data() + at));
    at += 8;
    return value >= 0;
  };
  Journal journal;
  qint64 count = 0;
  if (!number(journal.sizeBefore) || !number(count)) return std::nullopt;
  for (qint64 i = 0; i < count; ++i) {
    Extent extent;
    qint64 length = 0;
    if (!number(extent.offset) || !number(length) || length > body.size() - at) return std::nullopt;
    extent.bytes = body.sliced(at, length).toByteArray();
    at += length;
    journal.extents.append(std::move(extent));
  }
  if (at != body.size()) return std::nullopt;
  return journal;
}

bool WriteExtents(int fd, const QList<Extent>& extents) {
  for (const Extent& extent : extents)
    if (!WriteAt(fd, extent.bytes.constData(), extent.bytes.size(), extent.offset)) return false;
  return ::fdatasync(fd) == 0;
}

}  // namespace

void EndProcessAfterWrittenBytes(qint64 bytes) { writeBudget.store(bytes); }

bool RecordFile::Fail(int error, bool read) {
  error_ = error;
  failedRead_ = read;
  return false;
}

bool RecordFile::Open(const QString& path) {
  Close();
  path_ = path;
  cause_ = ReadOnlyCause::None;
  error_ = 0;
  failedRead_ = false;
  if (IsReadOnlyFile(path)) {
    // The read-only attribute is honoured even where the system would let us write.
    if (!file_.Open(path, FileAccess::Read)) return Fail(file_.Error(), true);
    cause_ = ReadOnlyCause::WriteProtected;
    return true;
  }
  if (file_.Open(path, FileAccess::ReadWriteCreate)) {
    // Every change goes through the journal beside the file: a folder that takes no new
    // file protects the file as well.
    if (::access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) != 0 &&
        IsWriteProtection(errno)) {
      if (!file_.Open(path, FileAccess::Read)) return Fail(file_.Error(), true);
      cause_ = ReadOnlyCause::WriteProtected;
      return true;
    }
    // Only a lock held by someone else counts; a file system without locks is used as it is.
    if (::flock(file_.Descriptor(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) {
      if (FinishJournal()) return true;
      Close();
      return false;
    }
    // Someone else is writing this file: look, never write over the other one's changes.
    if (!file_.Open(path, FileAccess::Read)) return Fail(file_.Error(), true);
    cause_ = ReadOnlyCause::InUse;
    return true;
  }
  const int error = file_.Error();
  if (IsWriteProtection(error)) {
    if (!file_.Open(path, FileAccess::Read)) return Fail(file_.Error(), true);
    cause_ = ReadOnlyCause::WriteProtected;
    return true;
  }
  return Fail(error);
}

bool RecordFile::FinishJournal() {
  RegularFile journalFile(JournalPath(), FileAccess::Read);
  if (!journalFile.IsOpen() && journalFile.Error() == ENOENT) return true;
  // Whatever else stands under the journal's name (a journal cut short, damaged or too
  // large, a pipe, a device) is no change to finish; the file was not touched for it.
  const qint64 length = journalFile.Size();
  std::optional<QByteArray> bytes;
  if (journalFile.IsOpen() && length >= 0 && length <= kLargestChange + 1024) bytes = journalFile.ReadAll(length);
  journalFile.Close();
  const std::optional<Journal> journal = bytes ? ParseJournal(*bytes) : std::nullopt;
  const qint64 size = Size();
  if (size < 0) return false;
  // A file shorter than before the change is not the one the journal was written for.
  if (journal && journal->sizeBefore <= size && !WriteExtents(file_.Descriptor(), journal->extents)) return Fail(errno);
  DropJournal();
  return true;
}

bool RecordFile::PutJournal(const QByteArray& journal) {
  const QByteArray name = QFile::encodeName(JournalPath());
  // Made afresh, so that nothing standing under the name is followed or written into.
  if (::unlink(name.constData()) != 0 && errno != ENOENT) return Fail(errno);
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return Fail(errno);
  const bool put = WriteAt(fd, journal.constData(), journal.size(), 0) && ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  if (!put) {
    ::unlink(name.constData());
    return Fail(error);
  }
  SyncFolder(QFileInfo(path_).absolutePath());
  return true;
}

void RecordFile::DropJournal() { ::unlink(QFile::encodeName(JournalPath()).constData()); }

bool RecordFile::Flush() {
  if (!IsOpen() || IsReadOnly()) return true;
  return ::fsync(file_.Descriptor()) == 0 || Fail(errno);
}

qint64 RecordFile::Size() {
  const qint64 size = file_.Size();
  if (size < 0) Fail(file_.Error(), true);
  return size;
}

qint64 RecordFile::RecordCount() {
  const qint64 size = Size();
  if (size < 0) return -1;
  return size / recordSize_ + (size % recordSize_ > recordSize_ / 2 ? 1 : 0);
}

bool RecordFile::Read(qint64 first, qint64 count, QByteArray& into) {
  into.resize(0);
  if (!IsOpen()) return Fail(EBADF, true);
  const qint64 size = Size();
  if (size < 0) return false;
  if (first < 1 || count <= 0) return true;
  const qint64 offset = (first - 1) * recordSize_;
  const qint64 length = std::clamp<qint64>(size - offset, 0, count * recordSize_);
  into.resize(length);
  qint64 done = 0;
  const bool read = ReadAt(file_.Descriptor(), into.data(), length, offset, done);
  into.resize(done);
  return read || Fail(errno, true);
}

bool RecordFile::Write(const QList<RecordWrite>& writes, char filler) {
  if (!IsOpen()) return Fail(EBADF);
  if (IsReadOnly()) return Fail(EACCES);
  const int fd = file_.Descriptor();
  const qint64 size = Size();
  if (size < 0) return false;

  Journal journal{size, {}};
  qint64 end = size;
  qint64 journalSize = 0;
  for (const RecordWrite& write : writes) {
    if (write.record < 1) return Fail(EBADF);
    const qint64 offset = (write.record - 1) * recordSize_;
    Extent extent{std::min(offset, end), {}};
    if (offset > end) extent.bytes.fill(filler, offset - end);
    journalSize += offset - extent.offset + write.bytes.size() + 16;
    if (journalSize > kLargestChange) return Fail(EFBIG);
    extent.bytes.append(write.bytes);
    end = std::max(end, offset + write.bytes.size());
    journal.extents.append(std::move(extent));
  }
  if (journal.extents.isEmpty()) return true;

  // What stands there now, to be put back should the write break off.
  QList<Extent> old;
  for (const Extent& extent : journal.extents) {
    Extent before{extent.offset,
                  QByteArray(std::clamp<qint64>(size - extent.offset, 0, extent.bytes.size()), Qt::Uninitialized)};
    qint64 got = 0;
    if (!ReadAt(fd, before.bytes.data(), before.bytes.size(), before.offset, got)) return Fail(errno, true);
    before.bytes.resize(got);
    old.prepend(std::move(before));
  }

  if (!PutJournal(JournalBytes(journal))) return false;
  if (WriteExtents(fd, journal.extents)) {
    DropJournal();
    return true;
  }
  const int error = errno;
  // Taken back, and the journal with it; should that fail too, the journal stays and the
  // next opening completes the change instead.
  if (WriteExtents(fd, old) && (file_.Size() == size || ::ftruncate(fd, size) == 0)) DropJournal();
  return Fail(error);
}

}  // namespace werkbank::platform
