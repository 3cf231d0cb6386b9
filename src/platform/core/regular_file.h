#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace werkbank::platform {

// The error numbers the system gives for file operations, and one of our own for a name
// that leads to something else than a file (a pipe, a device, a socket).
inline constexpr int kNotARegularFile = -1;

// What went wrong with a file, in the German words the user is told.
QString FileErrorText(int error);
// The same for a file that was to be read: a missing file in a folder that is there is
// called missing, not its folder; a refused permission means the file may not be read, not
// that it is write-protected; a refused size that it is too large for its kind.
QString ReadErrorText(int error, const QString& path);

enum class FileAccess { Read, ReadWrite, ReadWriteCreate };

// Whether a link under the file's name leads on to what it points at, or is refused (ELOOP),
// so that a file is taken only from where it lies: the files of a medium are.
enum class Links { Follow, Refuse };

// A data file opened for one kind of access. Data files are only ever regular files (after
// following links, unless refused): a pipe or a device under a data file's name is refused,
// and opening it never blocks. The descriptor is closed by the destructor.
class RegularFile {
 public:
  RegularFile() = default;
  RegularFile(const QString& path, FileAccess access, Links links = Links::Follow) { Open(path, access, links); }
  ~RegularFile() { Close(); }
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;

  // False with Error() set when the file cannot be opened (or is not a regular file).
  bool Open(const QString& path, FileAccess access, Links links = Links::Follow);
  void Close();

  bool IsOpen() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }
  // The error number of the last failed operation (errno or kNotARegularFile).
  int Error() const { return error_; }

  // The current size; -1 on failure.
  qint64 Size();
  // The content from the start, at most `limit` bytes of it; nothing on a read error.
  std::optional<QByteArray> ReadAll(qint64 limit);

 private:
  int fd_ = -1;
  int error_ = 0;
};

// Puts the content in place of the file as a whole: written to a temporary file beside it
// and renamed over it, so a failed write leaves the old file as it was and nobody ever reads
// half of it. The error number when that failed, 0 when the file now holds the content. A name
// that leads (maybe through links) to a folder, a pipe or a device is left alone.
int ReplaceFile(const QString& path, const QByteArray& content);

// The same for a file that a writer of its own opens by name (a PDF file): it is written under
// a temporary name beside the target and renamed over it once complete, so a killed or failed
// print never leaves the target cut or empty. Until Commit() the target is untouched; a
// pending file never committed is removed.
class PendingFile {
 public:
  explicit PendingFile(QString target);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  const QString& Target() const { return target_; }
  // The name to write to.
  const QString& WritePath() const { return writePath_; }
  // Puts the written file in place of the target (synced first): 0, or the error number, and
  // then the written file is gone and the target as it was.
  int Commit();

 private:
  QString target_;
  QString writePath_;
  bool committed_ = false;
};

}  // namespace werkbank::platform
