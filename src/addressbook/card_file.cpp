#include "addressbook/card_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <limits>

#include "addressbook/list_box_order.h"
#include "platform/app_directory.h"
#include "platform/dialogs.h"
#include "platform/german_text.h"
#include "platform/locked_file_update.h"
#include "platform/pad_to_width.h"
#include "platform/win1252.h"

namespace werkbank::addressbook {

using platform::RightTrimmed;
namespace {

const QString kFileName = QStringLiteral("ADRESSEN.DAT");
const QString kTitle = QStringLiteral("Werkbank");
constexpr int kComposedWidth = 145;

// The file of the application directory; a copy from Windows may differ in the case of
// its name, and is found all the same.
QString DefaultPath() {
  const QString exact = platform::AppFilePath(kFileName);
  if (QFileInfo::exists(exact)) return exact;
  const QString directory = platform::AppDirectory();
  const QStringList present = QDir(directory).entryList({kFileName}, QDir::Files | QDir::Hidden);
  for (const QString& name : present)
    if (name.compare(kFileName, Qt::CaseInsensitive) == 0) return directory + u'/' + name;
  return exact;
}

QString Reason(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return QStringLiteral("Der Datenträger ist voll.");
    case EFBIG:
      return QStringLiteral("Die Datei darf nicht weiter wachsen.");
    case EACCES:
    case EPERM:
    case EROFS:
      return QStringLiteral("Die Datei oder ihr Ordner ist schreibgeschützt.");
    case ENOENT:
    case ENOTDIR:
      return QStringLiteral("Der Ordner ist nicht vorhanden.");
    case EISDIR:
      return QStringLiteral("Unter diesem Namen steht ein Ordner, keine Datei.");
    case EWOULDBLOCK:
    case EBUSY:
    case ETXTBSY:
      return QStringLiteral("Die Datei wird von einem anderen Programm benutzt.");
    case EIO:
      return QStringLiteral("Der Datenträger meldet einen Lese- oder Schreibfehler.");
    default:
      return QStringLiteral("Fehlernummer %1 des Systems.").arg(error);
  }
}

void Tell(const QString& text, platform::MsgIcon icon = platform::MsgIcon::Critical) {
  platform::MessageBox(text, kTitle, icon, platform::MsgButtons::Ok);
}

bool PreadAll(int fd, char* into, qint64 length, qint64 offset) {
  qint64 done = 0;
  while (done < length) {
    const ssize_t got = ::pread(fd, into + done, static_cast<size_t>(length - done), offset + done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += got;
  }
  return true;
}

bool PwriteAll(int fd, const char* from, qint64 length, qint64 offset) {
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
  return true;
}

qint64 FileSize(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return -1;
  return info.st_size;
}

// A record whose Index marks it deleted and whose other fields are blank: the form in which
// cards are deleted. An "@" record that still holds an address (a name typed with a leading
// "@", or damage) is kept, so that reusing slots never destroys an address.
bool IsEmptyDeletedRecord(QByteArrayView record) {
  if (record.isEmpty() || record[0] != '@') return false;
  const QByteArrayView rest = record.sliced(std::min<qsizetype>(kFieldWidths[Index], record.size()));
  return std::all_of(rest.begin(), rest.end(), [](char c) { return c == ' '; });
}

// The first record that is deleted and holds nothing else, or 0.
int FirstFreeSlot(const QByteArray& data, int cardCount) {
  for (int record = 1; record <= cardCount; ++record) {
    const qint64 offset = qint64(record - 1) * kCardSize;
    if (offset >= data.size()) break;
    if (IsEmptyDeletedRecord(QByteArrayView(data).sliced(offset, std::min<qint64>(kCardSize, data.size() - offset))))
      return record;
  }
  return 0;
}

}  // namespace

CardFile::CardFile() : CardFile(DefaultPath()) {}

CardFile::CardFile(QString path) : path_(std::move(path)) {}

CardFile::~CardFile() { CloseCardFile(); }

// ---------------------------------------------------------------- file access

bool CardFile::OpenCardFile() {
  currentCard_ = 1;
  CloseCardFile();
  readOnly_ = false;
  readOnlyReason_.clear();

  const QByteArray name = QFile::encodeName(path_);
  const QString readOnlyFile = QStringLiteral("Die Adressen-Kartei ist schreibgeschützt.");
  int fd = -1;
  int openError = 0;
  if (platform::IsReadOnlyFile(path_)) {
    // The read-only attribute is honoured even where the system would let us write.
    fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    openError = errno;
    readOnlyReason_ = readOnlyFile;
  } else {
    fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    openError = errno;
    // Only a lock held by someone else counts; a file system without locks is used as it is.
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      // Someone else is writing this file (another user sharing the folder): let this
      // window look, never write over the other one's changes.
      ::close(fd);
      fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
      openError = errno;
      readOnlyReason_ = QStringLiteral("Die Adressen-Kartei wird gerade von einem anderen Programm benutzt.");
    } else if (fd < 0 && (openError == EACCES || openError == EPERM || openError == EROFS)) {
      fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
      if (fd >= 0) readOnlyReason_ = readOnlyFile;
    }
  }
  if (fd < 0) {
    Tell(QStringLiteral("Die Adressen-Kartei\n%1\nkann nicht geöffnet werden.\n%2")
             .arg(QDir::toNativeSeparators(path_), Reason(openError)));
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    Tell(QStringLiteral("Die Adressen-Kartei\n%1\nkann nicht geöffnet werden.\n%2")
             .arg(QDir::toNativeSeparators(path_), Reason(EISDIR)));
    return false;
  }
  fd_ = fd;
  readOnly_ = !readOnlyReason_.isEmpty();
  if (readOnly_)
    Tell(readOnlyReason_ + QStringLiteral("\nDie Adressen können angesehen, aber nicht geändert werden."),
         platform::MsgIcon::Exclamation);

  cardCount_ = CountOf(info.st_size);
  if (cardCount_ == 0) {
    if (hooks_) {
      hooks_->SetBackwardEnabled(false);
      hooks_->SetForwardEnabled(false);
    }
    cardCount_ = 1;
    record_ = {};
    SaveCard();
  }
  RebuildIndexList();
  return true;
}

void CardFile::CloseCardFile() {
  if (fd_ < 0) return;
  if (!readOnly_) ::fsync(fd_);
  ::close(fd_);
  fd_ = -1;
}

int CardFile::CountOf(qint64 fileSize) {
  // A trailing part of a record counts when it is longer than half a record.
  const qint64 count = fileSize / kCardSize + (fileSize % kCardSize > kCardSize / 2 ? 1 : 0);
  return static_cast<int>(std::min<qint64>(count, std::numeric_limits<int>::max() / kCardSize));
}

std::optional<QByteArray> CardFile::ReadAll() const {
  if (fd_ < 0) return std::nullopt;
  const qint64 size = FileSize(fd_);
  QByteArray data;
  if (size > 0) {
    data.resize(size);
    if (!PreadAll(fd_, data.data(), size, 0)) {
      const int error = errno;
      Tell(QStringLiteral("Die Adressen-Kartei kann nicht gelesen werden.\n%1").arg(Reason(error)));
      return std::nullopt;
    }
  }
  return data;
}

bool CardFile::ReadCard(int record) {
  if (fd_ < 0) return false;
  if (record < 1) {
    record_ = {};
    return true;
  }
  const qint64 offset = qint64(record - 1) * kCardSize;
  const qint64 size = FileSize(fd_);
  const qint64 length = std::clamp<qint64>(size - offset, 0, kCardSize);
  QByteArray bytes(length, Qt::Uninitialized);
  if (length > 0 && !PreadAll(fd_, bytes.data(), length, offset)) {
    const int error = errno;
    Tell(QStringLiteral("Die Adressen-Kartei kann nicht gelesen werden.\n%1").arg(Reason(error)));
    return false;
  }
  record_ = AddressCard::FromRecord(bytes);
  return true;
}

bool CardFile::WriteRecord(int record, const QByteArray& bytes) {
  if (fd_ < 0 || record < 1) return false;
  const qint64 offset = qint64(record - 1) * kCardSize;
  const qint64 size = FileSize(fd_);
  if (size < 0) {
    Tell(QStringLiteral("Die Adresse konnte nicht gespeichert werden.\n%1").arg(Reason(errno)));
    return false;
  }
  // What stands there now: unchanged cards are not written again, which also lets a
  // read-only file be browsed.
  const qint64 oldLength = std::clamp<qint64>(size - offset, 0, kCardSize);
  QByteArray old(oldLength, Qt::Uninitialized);
  if (oldLength > 0 && !PreadAll(fd_, old.data(), oldLength, offset)) old.clear();
  if (oldLength == kCardSize && old == bytes) return true;

  if (readOnly_) {
    Tell(QStringLiteral("Die Adresse kann nicht gespeichert werden.\n%1\nIhre Eingaben bleiben im Fenster stehen.")
             .arg(readOnlyReason_),
         platform::MsgIcon::Exclamation);
    return false;
  }

  // A short last record is completed with blanks, never with zero bytes.
  QByteArray out;
  qint64 at = offset;
  if (offset > size) {
    out.fill(' ', offset - size);
    at = size;
  }
  out.append(bytes);
  if (PwriteAll(fd_, out.constData(), out.size(), at)) return true;

  const int error = errno;
  // Undo whatever part went through, so no half-written record stays behind.
  if (oldLength > 0 && old.size() == oldLength) PwriteAll(fd_, old.constData(), oldLength, offset);
  if (FileSize(fd_) > size) (void)::ftruncate(fd_, size);
  Tell(QStringLiteral("Die Adresse konnte nicht gespeichert werden.\n%1\nIhre Eingaben bleiben im Fenster stehen.")
           .arg(Reason(error)));
  return false;
}

int CardFile::FindInData(const QByteArray& data, int cardCount, const QString& text, int occurrence) {
  const QByteArray wanted = platform::EncodeWin1252(text);
  // A text that Windows-1252 cannot hold is in no record.
  if (platform::DecodeWin1252(wanted) != text) return 0;
  int seen = 0;
  for (int record = 1; record <= cardCount; ++record) {
    const qint64 offset = qint64(record - 1) * kCardSize;
    if (offset >= data.size()) break;
    const QByteArrayView index(data.constData() + offset, std::min<qint64>(kFieldWidths[Index], data.size() - offset));
    if (RightTrimmed(index) == wanted && seen++ == occurrence) return record;
  }
  return 0;
}

// ---------------------------------------------------------------- index texts

QString CardFile::ComposeIndex(const AddressCard& fields) {
  const QStringView a = RightTrimmed(fields[Anrede]);
  const QStringView n = RightTrimmed(fields[Name]);
  const QStringView v = RightTrimmed(fields[Vorname]);
  const QStringView z = RightTrimmed(fields[Zusatz]);
  const QStringView s = RightTrimmed(fields[Strasse]);
  const QStringView o = RightTrimmed(fields[Ort]);
  const QString tail = QStringLiteral(", %1, %2").arg(s, o);

  QString text;
  const int filled = !a.isEmpty() + !n.isEmpty() + !v.isEmpty() + !z.isEmpty();
  if (filled == 1) {
    text = (!a.isEmpty() ? a : !n.isEmpty() ? n : !v.isEmpty() ? v : z).toString() + tail;
  } else if (a.size() < 6) {
    text = n.toString();
    if (!v.isEmpty()) text += u' ' + v.toString();
    if (!v.isEmpty() && !z.isEmpty()) text += u',';
    if (!z.isEmpty()) text += u' ' + z.toString();
    text += tail;
  } else {
    text = n.toString();
    if (!v.isEmpty()) text += u' ' + v.toString();
    text += QStringLiteral(", ") + a.toString() + tail;
  }
  if (text.trimmed() == QStringLiteral(", ,")) return QStringLiteral("*****  LEER *****");
  return text;
}

QString CardFile::StoredIndexText(const QString& composed, int recordNumber) {
  const QString suffix = u' ' + QString::number(recordNumber);
  const int width = std::min<int>(kComposedWidth, kFieldWidths[Index] - static_cast<int>(suffix.size()));
  return platform::PadToWidth(composed, width) + suffix;
}

QString CardFile::CaptionFor(int visibleCount) {
  return QStringLiteral("Adressen Kartei:   %1 Einträge").arg(visibleCount);
}

// ---------------------------------------------------------------- operations

bool CardFile::SaveCard() {
  if (fd_ < 0) return false;
  fields_[Index] = StoredIndexText(ComposeIndex(fields_), currentCard_);
  const QByteArray bytes = fields_.ToRecord();
  // The window shows what the file holds: a character the code page cannot store is "?"
  // there too, and the index list finds the card by the same text.
  fields_ = AddressCard::FromRecord(bytes);
  if (hooks_) hooks_->FieldsChanged();
  if (!WriteRecord(currentCard_, bytes)) return false;
  record_ = AddressCard::FromRecord(bytes);
  return true;
}

void CardFile::ShowCard() {
  fields_ = record_;
  for (QString& field : fields_.fields) field.truncate(RightTrimmed(field).size());
  if (hooks_) hooks_->FieldsChanged();
}

void CardFile::ClearCard() {
  record_ = {};
  fields_ = {};
  if (hooks_) hooks_->FieldsChanged();
}

void CardFile::RebuildIndexList() {
  const std::optional<QByteArray> data = ReadAll();
  if (!data) return;  // the user has been told; the list stays as it was

  struct Entry {
    ListBoxKey key;
    int record;
  };
  std::vector<Entry> entries;
  entries.reserve(static_cast<size_t>(cardCount_));
  for (int record = 1; record <= cardCount_; ++record) {
    const qint64 offset = qint64(record - 1) * kCardSize;
    // Only records in the file are listed: a new card joins the list with its first save.
    if (offset >= data->size()) break;
    const QByteArrayView bytes(data->constData() + offset, std::min<qint64>(kCardSize, data->size() - offset));
    if (!bytes.isEmpty() && bytes[0] == '@') continue;
    entries.push_back({MakeListBoxKey(AddressCard::RawIndex(bytes)), record});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
    const int c = CompareListBoxKeys(x.key, y.key);
    return c != 0 ? c < 0 : x.record < y.record;
  });

  indexList_.clear();
  indexList_.reserve(static_cast<qsizetype>(entries.size()));
  listRecords_.clear();
  listRecords_.reserve(entries.size());
  for (Entry& entry : entries) {
    indexList_.append(std::move(entry.key.text));
    listRecords_.push_back(entry.record);
  }
  visibleCount_ = static_cast<int>(indexList_.size());
  selected_ = indexList_.isEmpty() ? -1 : 0;
  ++listGeneration_;
  if (hooks_) hooks_->CaptionChanged(Caption());
}

void CardFile::Select(int position) { selected_ = (position >= 0 && position < indexList_.size()) ? position : -1; }

void CardFile::SelectCurrentInList() {
  const QStringView field = RightTrimmed(fields_[Index]);
  if (currentIndexText_ != field) {
    RebuildIndexList();
    currentIndexText_ = field.toString();
  }
  for (qsizetype i = 0; i < indexList_.size(); ++i) {
    if (RightTrimmed(indexList_[i]) == currentIndexText_) {
      selected_ = static_cast<int>(i);
      return;
    }
  }
}

int CardFile::RecordOfSelected() const {
  if (selected_ < 0 || selected_ >= indexList_.size()) return 0;
  const std::optional<QByteArray> data = ReadAll();
  return data ? RecordOfSelected(*data) : 0;
}

int CardFile::RecordOfSelected(const QByteArray& data) const {
  const QStringView text = RightTrimmed(indexList_[selected_]);
  // Equal stored texts (from damage, or from a file written by a program that cut record
  // numbers of 10000 and above) are told apart by their order: the second equal entry of
  // the list is the second such record of the file.
  int occurrence = 0;
  for (int i = 0; i < selected_; ++i)
    if (RightTrimmed(indexList_[i]) == text) ++occurrence;
  const QString wanted = text.toString();
  const int found = FindInData(data, cardCount_, wanted, occurrence);
  return (found == 0 && occurrence > 0) ? FindInData(data, cardCount_, wanted, 0) : found;
}

void CardFile::LoadSelectedCard() {
  const bool hasSelection = selected_ >= 0 && selected_ < indexList_.size();
  currentIndexText_ = hasSelection ? RightTrimmed(indexList_[selected_]).toString() : QString();
  const std::optional<QByteArray> data = ReadAll();
  if (!data) return;
  if (indexList_.isEmpty()) {
    // Every card is deleted: a blank card. It is saved into a free slot when it is left,
    // never into a deleted record that still holds an address.
    const bool currentIsNew =
        currentCard_ >= 1 && currentCard_ <= cardCount_ && qint64(currentCard_ - 1) * kCardSize >= data->size();
    if (!currentIsNew) {
      if (const int free = FirstFreeSlot(*data, cardCount_))
        currentCard_ = free;
      else if (cardCount_ < kMaxCardCount)
        currentCard_ = ++cardCount_;
    }
    ClearCard();
    return;
  }
  const int found = hasSelection ? RecordOfSelected(*data) : FindInData(*data, cardCount_, currentIndexText_, 0);
  if (found != 0) currentCard_ = found;

  const qint64 offset = qint64(currentCard_ - 1) * kCardSize;
  record_ = (currentCard_ >= 1 && offset < data->size()) ? AddressCard::FromRecord(data->mid(offset, kCardSize))
                                                         : AddressCard{};
  ShowCard();
  currentIndexText_ = RightTrimmed(fields_[Index]).toString();
}

int CardFile::FindCard(const QString& text) const {
  const std::optional<QByteArray> data = ReadAll();
  return data ? FindInData(*data, cardCount_, text, 0) : 0;
}

bool CardFile::DeleteCard() {
  if (fd_ < 0) return false;
  AddressCard mark;
  mark[Index] = u'@' + QString::number(currentCard_);
  if (!WriteRecord(currentCard_, mark.ToRecord())) return false;  // the card stays as it is
  ClearCard();
  record_ = mark;
  // Closed and opened again, which recounts; no need to wait for the disk in between.
  ::close(fd_);
  fd_ = -1;
  if (!OpenCardFile()) return false;
  currentIndexText_.clear();
  Select(0);
  LoadSelectedCard();
  return true;
}

bool CardFile::NewCard() {
  const std::optional<QByteArray> data = ReadAll();
  if (!data) return false;
  if (const int record = FirstFreeSlot(*data, cardCount_)) {
    currentCard_ = record;
    if (!ReadCard(record)) return false;
    ShowCard();
    fields_[Index].clear();
    currentIndexText_.clear();
    if (!SaveCard()) return false;
    RebuildIndexList();
    if (hooks_) hooks_->SetForwardEnabled(true);
    LoadSelectedCard();
    if (hooks_) hooks_->FocusAnrede();
    return true;
  }

  if (cardCount_ >= kMaxCardCount) {
    Tell(QStringLiteral("Die Adressen-Kartei ist voll: sie hat bereits %1 Karteiblätter.\n"
                        "Löschen Sie nicht mehr benötigte Adressen, dann ist wieder Platz.")
             .arg(kMaxCardCount),
         platform::MsgIcon::Exclamation);
    return false;
  }
  ++cardCount_;
  record_ = {};
  currentCard_ = cardCount_;
  ShowCard();
  currentIndexText_ = RightTrimmed(fields_[Index]).toString();
  RebuildIndexList();
  if (hooks_) {
    hooks_->FocusAnrede();
    hooks_->SetBackwardEnabled(true);
  }
  return true;
}

QList<AddressCard> CardFile::CardsInIndexOrder() const {
  QList<AddressCard> cards;
  const std::optional<QByteArray> data = ReadAll();
  if (!data) return cards;
  // One pass over the file: every stored index text with the records that carry it.
  QHash<QByteArray, std::vector<int>> records;
  for (int record = 1; record <= cardCount_; ++record) {
    const qint64 offset = qint64(record - 1) * kCardSize;
    if (offset >= data->size()) break;
    const QByteArrayView index(data->constData() + offset,
                               std::min<qint64>(kFieldWidths[Index], data->size() - offset));
    records[RightTrimmed(index).toByteArray()].push_back(record);
  }
  QHash<QByteArray, int> used;
  cards.reserve(indexList_.size());
  for (const QString& entry : indexList_) {
    const QByteArray key = platform::EncodeWin1252(RightTrimmed(entry));
    const auto found = records.constFind(key);
    if (found == records.constEnd()) continue;  // the list is rebuilt before use; nothing to show
    int& seen = used[key];
    const int record = found->at(static_cast<size_t>(seen) < found->size() ? static_cast<size_t>(seen++) : 0);
    cards.append(AddressCard::FromRecord(data->mid(qint64(record - 1) * kCardSize, kCardSize)));
  }
  return cards;
}

}  // namespace werkbank::addressbook
