#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "addressbook/address_card.h"
#include "platform/core/record_file.h"

namespace werkbank::addressbook {

// Something the user must be told about the card file, in German. A failure broke an
// operation off (a file that cannot be opened, read or written); a refusal is the file's
// own limit (read only, damaged, full), which the user can do something about.
struct CardFileMessage {
  enum class Kind { Failure, Refusal };
  Kind kind = Kind::Failure;
  QString text;
};
// What an operation has to tell; empty when it went well.
using CardFileMessages = QList<CardFileMessage>;

// ADRESSEN.DAT on the disk: records read and written in place through the platform's
// record file, held open (and locked) while the address window is open. A file that may
// not be written, is written by someone else or is damaged opens for reading only; every
// write is then refused, so nothing of it is replaced and it never grows.
//
// Nothing is shown here: every failure comes back as a message for the window to show.
class CardStore {
 public:
  explicit CardStore(QString path) : path_(std::move(path)) {}

  // ADRESSEN.DAT in the application directory, in whatever letter case it was copied.
  static QString DefaultPath();
  const QString& Path() const { return path_; }

  // Opens the file, creating it when missing. The messages say why it did not open (then
  // IsOpen() is false) or why it opened for reading only.
  CardFileMessages Open();
  // Writes what the system still holds to the disk, and closes the file.
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }
  bool IsReadOnly() const { return !readOnlyReason_.isEmpty(); }

  // The records in the file, counted by rounding (a trailing part longer than half a
  // record counts), and never more than kMaxCardCount: only that many of a damaged file
  // are used.
  CardFileMessages Count(int& records);

  // One record as the file holds it: short for a short last record, empty past the last
  // record (a part record too short to count is none).
  CardFileMessages Read(int record, QByteArray& bytes);
  // Writes a whole record at its place; a gap before it is filled with blanks. Refused for
  // a file opened for reading only, and for records past kMaxCardCount.
  CardFileMessages Write(int record, QByteArrayView bytes);
  // The same for several records as one change: all of them land, or none does, even when
  // the program is killed meanwhile. The message names the file and why it was not written.
  CardFileMessages Write(const QList<platform::RecordWrite>& records);
  // Hands every record from 1 to `count`, as far as the file holds them (see Read), to
  // the visitor, reading a few hundred at a time: memory stays small however long the file
  // is. The visitor returns false when it has seen enough.
  CardFileMessages Scan(int count, const std::function<bool(int record, QByteArrayView bytes)>& visit);

 private:
  CardFileMessages ReadFailure() const;
  // Why the records were not written (the text says only why); nothing when they were.
  std::optional<CardFileMessage> WriteRecords(const QList<platform::RecordWrite>& records);

  QString path_;
  platform::RecordFile file_{kCardSize};
  QString readOnlyReason_;
  QByteArray buffer_;
};

}  // namespace werkbank::addressbook
