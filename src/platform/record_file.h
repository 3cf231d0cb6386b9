#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include "platform/regular_file.h"

namespace werkbank::platform {

// Why a record file that was to be written can only be read.
enum class ReadOnlyCause {
  None,
  WriteProtected,  // the read-only attribute, or no permission to write it or its folder
  InUse,           // another program holds it open for writing
};

// A data file of fixed-length records without header, held open while a window works on
// it: records are read and written in place, record n (from 1) at (n - 1) * size. Only a
// regular file is opened, and opening never blocks (see RegularFile). A file opened for
// writing is locked, so that two programs never write over each other's records.
//
// Failures leave Error() set; ErrorText() says in German what went wrong.
class RecordFile {
 public:
  explicit RecordFile(int recordSize) : recordSize_(recordSize) {}

  // Opens the file for reading and writing, creating it when missing. A file that may not
  // be written, or that another program is writing, is opened for reading only, and
  // Cause() says why. False when it cannot be opened at all.
  bool Open(const QString& path);
  // Writes what the system still holds to the disk; false when the disk refused.
  bool Flush();
  void Close() { file_.Close(); }

  bool IsOpen() const { return file_.IsOpen(); }
  bool IsReadOnly() const { return cause_ != ReadOnlyCause::None; }
  ReadOnlyCause Cause() const { return cause_; }
  int Error() const { return error_; }
  QString ErrorText() const { return FileErrorText(error_); }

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
  // Writes one record at its place. A gap between the end of the file and the record is
  // filled with the filler byte, never left as zero bytes. All or nothing: when the write
  // breaks off, what was written is taken back.
  bool Write(qint64 record, QByteArrayView bytes, char filler);

 private:
  bool Fail(int error);

  int recordSize_;
  RegularFile file_;
  ReadOnlyCause cause_ = ReadOnlyCause::None;
  int error_ = 0;
};

}  // namespace werkbank::platform
