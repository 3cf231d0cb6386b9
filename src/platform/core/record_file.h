#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

#include "platform/core/regular_file.h"

namespace werkbank::platform {

// Why a record file that was to be written can only be read.
enum class ReadOnlyCause {
  None,
  WriteProtected,  // the read-only attribute, or no permission to write it or its folder
  InUse,           // another program holds it open for writing
};

// One record to be written: its number (from 1) and its bytes.
struct RecordWrite {
  qint64 record = 0;
  QByteArray bytes;
};

// A data file of fixed-length records without header, held open while a window works on
// it: records are read and written in place, record n (from 1) at (n - 1) * size. Only a
// regular file is opened, and opening never blocks (see RegularFile). A file opened for
// writing is locked, so that two programs never write over each other's records.
//
// A write lands whole or not at all, even when the program is killed in the middle of it:
// the new bytes first go into a journal beside the file (its name with "-journal"), which
// is synced before the file is touched and removed once the file is synced. The next
// writer to open the file finishes a journal that is whole and drops one that is not, so
// the file only ever holds the records as they were before a write or after it.
//
// Failures leave Error() set; ErrorText() says in German what went wrong.
class RecordFile {
 public:
  explicit RecordFile(int recordSize) : recordSize_(recordSize) {}

  // Opens the file for reading and writing, creating it when missing, and finishes or
  // drops a write a killed program left in the journal. A file that may not be written, or
  // that another program is writing, is opened for reading only, and Cause() says why.
  // False when it cannot be opened at all.
  bool Open(const QString& path);
  // Writes what the system still holds to the disk; false when the disk refused.
  bool Flush();
  void Close() { file_.Close(); }

  bool IsOpen() const { return file_.IsOpen(); }
  bool IsReadOnly() const { return cause_ != ReadOnlyCause::None; }
  ReadOnlyCause Cause() const { return cause_; }
  int Error() const { return error_; }
  // What went wrong, for a read (the open for reading included) or a write.
  QString ErrorText() const { return failedRead_ ? ReadErrorText(error_, path_) : FileErrorText(error_); }

  int RecordSize() const { return recordSize_; }
  // The file's length in bytes; -1 on failure.
  qint64 Size();
  // The number of records by rounding: a trailing part longer than half a record counts as
  // one. -1 on failure.
  qint64 RecordCount();

  // Reads `count` records from record `first` on into the buffer, as far as the file holds
  // them: the last may be short, and past the end nothing is read. The buffer keeps its
  // memory from call to call, so reading a file piece by piece allocates once.
  bool Read(qint64 first, qint64 count, QByteArray& into);
  // Writes the records at their places, in this order, as one change: all of them land or
  // none does. A gap between the end of the file and a record is filled with the filler
  // byte, never left as zero bytes. A change larger than kLargestChange is refused.
  bool Write(const QList<RecordWrite>& writes, char filler);
  bool Write(qint64 record, QByteArrayView bytes, char filler) {
    return Write({{record, bytes.toByteArray()}}, filler);
  }

  // The journal of a change, which may not exceed this (a whole card file is far smaller).
  static constexpr qint64 kLargestChange = 64LL * 1024 * 1024;

 private:
  bool Fail(int error, bool read = false);
  QString JournalPath() const { return path_ + QStringLiteral("-journal"); }
  bool FinishJournal();
  bool PutJournal(const QByteArray& journal);
  void DropJournal();

  int recordSize_;
  QString path_;
  RegularFile file_;
  ReadOnlyCause cause_ = ReadOnlyCause::None;
  int error_ = 0;
  bool failedRead_ = false;
};

// For tests of what a kill leaves behind: from now on, the process ends at once, as if it
// were killed, when record writes (journals included) have put down this many bytes; the
// write that crosses the mark puts down only the bytes before it. Negative: never.
void EndProcessAfterWrittenBytes(qint64 bytes);
// The exit code of a process ended so.
inline constexpr int kEndedAtWrittenBytes = 86;

}  // namespace werkbank::platform
