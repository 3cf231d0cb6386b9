/*
 * Keeps the card file behind one gate for reading and one for writing. Open settles whether the
 * file may be written and stores the reason if not; that text is also the read-only flag. Reading
 * goes through Count, which bounds record numbers before the file is touched, and both forms of
 * Write go through WriteRecords, which checks the flag and the range first. Results come back as
 * message lists, so an empty list means success.
 */
#include "addressbook/card_store.h"

#include <QDir>
#include <algorithm>
#include <cerrno>

#include "platform/core/app_directory.h"
#include "platform/core/file_exists.h"

namespace werkbank::addressbook {
namespace {

// Records read at once while scanning: a third of a megabyte.
constexpr int kScanRecords = 512;

CardFileMessages Tell(CardFileMessage::Kind kind, const QString& text) { return {CardFileMessage{kind, text}}; }

}  // namespace

QString CardStore::DefaultPath() {
  return platform::FindFileIgnoringCase(platform::AppDirectory(), QStringLiteral("ADRESSEN.DAT"));
}

CardFileMessages CardStore::Open() {
  // A reason left from an earlier Open would keep a file that is now writable locked.
  readOnlyReason_.clear();
  if (!file_.Open(path_))
    return Tell(CardFileMessage::Kind::Failure,
                QStringLiteral("Die Adressen-Kartei\n%1\nkann nicht geöffnet werden.\n%2")
                    .arg(QDir::toNativeSeparators(path_), file_.ErrorText()));

  const QString file = QDir::toNativeSeparators(path_);
  QString canBeSeen = QStringLiteral("Die Adressen können angesehen, aber nicht geändert werden.");
  switch (file_.Cause()) {
    case platform::ReadOnlyCause::WriteProtected:
      readOnlyReason_ = QStringLiteral("Die Adressen-Kartei %1 ist schreibgeschützt.").arg(file);
      break;
    case platform::ReadOnlyCause::InUse:
      readOnlyReason_ =
          QStringLiteral("Die Adressen-Kartei %1 wird gerade von einem anderen Programm benutzt.").arg(file);
      break;
    case platform::ReadOnlyCause::None:
      break;
  }
  // Checked after the switch on purpose: damage replaces a milder reason, so a file both
  // write-protected and too long is reported as damaged.
  if (file_.RecordCount() > kMaxCardCount) {
    // More records than record numbers: whatever wrote this, a write here could only make
    // it worse.
    readOnlyReason_ = QStringLiteral("Die Adressen-Kartei %1 ist beschädigt: sie ist länger als %2 Karteiblätter.")
                          .arg(file)
                          .arg(kMaxCardCount);
    canBeSeen =
        QStringLiteral("Die ersten %1 Adressen können angesehen, aber nicht geändert werden.").arg(kMaxCardCount);
  }
  if (readOnlyReason_.isEmpty()) return {};
  // Only the reason is stored, without the sentence on viewing, because WriteRecords quotes it
  // again for each refused write.
  return Tell(CardFileMessage::Kind::Refusal, readOnlyReason_ + u'\n' + canBeSeen);
}

void CardStore::Close() {
  file_.Flush();
  file_.Close();
}

CardFileMessages CardStore::Count(int& records) {
  const qint64 count = file_.RecordCount();
  // A negative count means the read failed and becomes 0 records; clamping before the cast also
  // keeps a huge count from overflowing int.
  records = static_cast<int>(std::clamp<qint64>(count, 0, kMaxCardCount));
  return count < 0 ? ReadFailure() : CardFileMessages();
}

CardFileMessages CardStore::ReadFailure() const {
  // Both values go in through one arg call, so a "%2" inside the path is not taken for the place
  // of the error text.
  return Tell(CardFileMessage::Kind::Failure, QStringLiteral("Die Adressen-Kartei %1 kann nicht gelesen werden.\n%2")
                                                  .arg(QDir::toNativeSeparators(path_), file_.ErrorText()));
}

CardFileMessages CardStore::Read(int record, QByteArray& bytes) {
  bytes.clear();
  int records = 0;
  if (CardFileMessages failed = Count(records); !failed.isEmpty()) return failed;
  // Past the end is no failure: the caller gets no message and recognises the missing record by
  // the empty bytes.
  if (record > records) return {};
  if (!file_.Read(record, 1, bytes)) return ReadFailure();
  return {};
}

std::optional<CardFileMessage> CardStore::WriteRecords(const QList<platform::RecordWrite>& records) {
  if (IsReadOnly()) return CardFileMessage{CardFileMessage::Kind::Refusal, readOnlyReason_};
  // One number outside 1 to kMaxCardCount fails the whole list before anything is written, with
  // the system's text for a file that is too large.
  const bool inRange = std::all_of(records.begin(), records.end(), [](const platform::RecordWrite& write) {
    return write.record >= 1 && write.record <= kMaxCardCount;
  });
  if (inRange && file_.Write(records, ' ')) return std::nullopt;
  return CardFileMessage{CardFileMessage::Kind::Failure, inRange ? file_.ErrorText() : platform::FileErrorText(EFBIG)};
}

CardFileMessages CardStore::Write(int record, QByteArrayView bytes) {
  const std::optional<CardFileMessage> failed = WriteRecords({{record, bytes.toByteArray()}});
  if (!failed) return {};
  const bool refused = failed->kind == CardFileMessage::Kind::Refusal;
  return Tell(failed->kind, QStringLiteral("Die Adresse %1 nicht gespeichert werden.\n%2\nIhre Eingaben bleiben im "
                                           "Fenster stehen.")
                                .arg(refused ? QStringLiteral("kann") : QStringLiteral("konnte"), failed->text));
}

CardFileMessages CardStore::Write(const QList<platform::RecordWrite>& records) {
  const std::optional<CardFileMessage> failed = WriteRecords(records);
  if (!failed) return {};
  return Tell(failed->kind, QStringLiteral("Die Adressen-Kartei\n%1\nkann nicht geschrieben werden.\n%2")
                                .arg(QDir::toNativeSeparators(path_), failed->text));
}

// The views handed to the visitor point into buffer_, which the next block overwrites: a visitor
// must copy what it keeps and must not start another Scan on this store.
CardFileMessages CardStore::Scan(int count, const std::function<bool(int, QByteArrayView)>& visit) {
  int records = 0;
  if (CardFileMessages failed = Count(records); !failed.isEmpty()) return failed;
  count = std::min(count, records);
  for (int first = 1; first <= count; first += kScanRecords) {
    // The last block may be smaller: with 1000 records the first asks for 512 and the second, from
    // record 513, for 1000 - 513 + 1 = 488.
    const int wanted = std::min(kScanRecords, count - first + 1);
    if (!file_.Read(first, wanted, buffer_)) return ReadFailure();
    for (qsizetype offset = 0; offset < buffer_.size(); offset += kCardSize) {
      const QByteArrayView record =
          QByteArrayView(buffer_).sliced(offset, std::min<qsizetype>(kCardSize, buffer_.size() - offset));
      // Record numbers start at 1: in the block from 513, an offset of two cards is record 515. A
      // visitor that stops early yields the same empty list as a full scan.
      if (!visit(first + static_cast<int>(offset / kCardSize), record)) return {};
    }
    if (buffer_.size() < qsizetype(wanted) * kCardSize) break;  // the end of the file
  }
  return {};
}

}  // namespace werkbank::addressbook
