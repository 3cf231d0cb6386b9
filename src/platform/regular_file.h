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
// The same for a file that was to be read: a missing permission is one to read it.
QString FileReadErrorText(int error);

enum class FileAccess { Read, ReadWrite, ReadWriteCreate };

// A data file opened for one kind of access. Data files are only ever regular files (after
// following links): a pipe or a device under a data file's name is refused, and opening it
// never blocks. The descriptor is closed by the destructor.
class RegularFile {
 public:
  RegularFile() = default;
  RegularFile(const QString& path, FileAccess access) { Open(path, access); }
  ~RegularFile() { Close(); }
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;

  // False with Error() set when the file cannot be opened (or is not a regular file).
  bool Open(const QString& path, FileAccess access);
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
// half of it. The error number when that failed, 0 when the file now holds the content.
int ReplaceFile(const QString& path, const QByteArray& content);

}  // namespace werkbank::platform
