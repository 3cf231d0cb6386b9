#include "addressbook/card_browser.h"

#include <algorithm>
#include <utility>

#include "addressbook/list_box_order.h"
#include "platform/core/german_text.h"
#include "platform/core/win1252.h"

namespace werkbank::addressbook {

using platform::RightTrimmed;
namespace {

CardFileMessages NotOpen() {
  return {{CardFileMessage::Kind::Failure, QStringLiteral("Die Adressen-Kartei ist nicht geöffnet.")}};
}

// The stored Index of a record without its trailing blanks, as the file holds it.
QByteArrayView TrimmedIndex(QByteArrayView record) {
  return RightTrimmed(record.first(std::min<qsizetype>(kFieldWidths[Index], record.size())));
}

// True when saving the record would change nothing the user typed: the card is in the
// file, and all but the index is as it stands there (a short record reads as padded with
// blanks). Its index stays as stored then, even where an older program or damage gave it
// another form than the one composed now.
bool LeavesCardAsStored(const QByteArray& record, const QByteArray& stored) {
  if (stored.isEmpty()) return false;  // not in the file yet: written by its first save
  if (record == stored) return true;
  if (HoldsNoCard(stored)) return false;  // a blank card for a free slot
  const QByteArrayView rest = QByteArrayView(record).sliced(kFieldWidths[Index]);
  return rest == stored.mid(kFieldWidths[Index]).leftJustified(rest.size(), ' ', true);
}

}  // namespace

CardBrowser::CardBrowser() : CardBrowser(CardStore::DefaultPath()) {}

CardBrowser::CardBrowser(QString path) : store_(std::move(path)) {}

// ---------------------------------------------------------------- opening and closing

CardFileMessages CardBrowser::OpenCardFile() {
  currentCard_ = 1;
  stored_ = {};
  unlisted_.clear();
  CardFileMessages messages = store_.Open();
  if (!IsOpen()) return messages;
  if (const CardFileMessages failed = store_.Count(cardCount_); !failed.isEmpty()) {
    store_.Close();
    return messages + failed;
  }
  if (cardCount_ == 0) {
    if (hooks_) {
      hooks_->SetBackwardEnabled(false);
      hooks_->SetForwardEnabled(false);
    }
    cardCount_ = 1;
    record_ = {};
    messages += SaveCard();
  }
  messages += RebuildIndexList();
  return messages;
}

void CardBrowser::CloseCardFile() { store_.Close(); }

// ---------------------------------------------------------------- the card

CardFileMessages CardBrowser::LoadStored(int record) {
  if (record == stored_.record && record != 0) return {};
  QByteArray bytes;
  if (CardFileMessages failed = store_.Read(record, bytes); !failed.isEmpty()) return failed;
  stored_ = {record, std::move(bytes)};
  return {};
}

CardFileMessages CardBrowser::ReadCard(int record) {
  if (!IsOpen()) return NotOpen();
  if (record < 1) {
    record_ = {};
    return {};
  }
  if (CardFileMessages failed = LoadStored(record); !failed.isEmpty()) return failed;
  record_ = AddressCard::FromRecord(stored_.bytes);
  return {};
}

CardFileMessages CardBrowser::SaveCard() {
  if (!IsOpen()) return NotOpen();
  fields_[Index] = StoredIndexText(ComposeIndex(fields_), currentCard_);
  const QByteArray bytes = fields_.ToRecord();
  // The window shows what the file holds: a character the code page cannot store is "?"
  // there too, and the index list finds the card by the same text.
  fields_ = AddressCard::FromRecord(bytes);
  CardFileMessages failed = LoadStored(currentCard_);
  const bool unchanged = failed.isEmpty() && LeavesCardAsStored(bytes, stored_.bytes);
  if (unchanged) {
    record_ = AddressCard::FromRecord(stored_.bytes);
    fields_[Index] = record_[Index];
  }
  if (hooks_) hooks_->FieldsChanged();
  if (!failed.isEmpty() || unchanged) return failed;

  // A record past the end grows the file; the gap before it, if any, is filled with blanks
  // and becomes records too (with what a part record at the end held).
  int records = currentCard_;
  if (stored_.bytes.isEmpty()) failed = store_.Count(records);
  if (failed.isEmpty()) failed = store_.Write(currentCard_, bytes);
  if (!failed.isEmpty()) return failed;
  for (int record = records + 1; record < currentCard_; ++record) unlisted_.push_back(record);
  if (stored_.bytes.isEmpty() || AddressCard::RawIndex(stored_.bytes) != AddressCard::RawIndex(bytes))
    unlisted_.push_back(currentCard_);
  stored_.bytes = bytes;
  record_ = fields_;
  return {};
}

void CardBrowser::ShowCard() {
  fields_ = record_;
  for (QString& field : fields_.fields) field.truncate(RightTrimmed(field).size());
  if (hooks_) hooks_->FieldsChanged();
}

void CardBrowser::ClearCard() {
  record_ = {};
  fields_ = {};
  if (hooks_) hooks_->FieldsChanged();
}

// ---------------------------------------------------------------- the index list

CardFileMessages CardBrowser::RebuildIndexList() {
  if (!IsOpen()) return NotOpen();
  struct Entry {
    ListBoxPrefix prefix;
    QString text;
    int record;
  };
  std::vector<Entry> entries;
  entries.reserve(static_cast<size_t>(cardCount_));
  const CardFileMessages failed = store_.Scan(cardCount_, [&entries](int record, QByteArrayView bytes) {
    if (!HoldsNoCard(bytes)) {
      QString text = AddressCard::RawIndex(bytes);
      entries.push_back({MakeListBoxPrefix(text), std::move(text), record});
    }
    return true;
  });
  if (!failed.isEmpty()) return failed;  // the list stays as it was
  std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
    if (const int c = CompareListBoxPrefixes(x.prefix, y.prefix)) return c < 0;
    const int c = CompareListBox(x.text, y.text);
    return c != 0 ? c < 0 : x.record < y.record;
  });

  indexList_.clear();
  indexList_.reserve(static_cast<qsizetype>(entries.size()));
  listEntries_.clear();
  listEntries_.reserve(entries.size());
  for (Entry& entry : entries) {
    listEntries_.push_back({entry.record, RightTrimmed(entry.text).size()});
    indexList_.append(std::move(entry.text));
  }
  unlisted_.clear();
  ListChanged();
  return {};
}

CardFileMessages CardBrowser::UpdateListInPlace() {
  const bool changes = !unlisted_.empty();
  while (!unlisted_.empty()) {
    const int record = unlisted_.front();
    if (CardFileMessages failed = LoadStored(record); !failed.isEmpty()) return failed;
    unlisted_.erase(unlisted_.begin());
    const auto old = std::find_if(listEntries_.begin(), listEntries_.end(),
                                  [record](const ListEntry& entry) { return entry.record == record; });
    if (old != listEntries_.end()) {
      indexList_.removeAt(old - listEntries_.begin());
      listEntries_.erase(old);
    }
    if (stored_.bytes.isEmpty() || HoldsNoCard(stored_.bytes)) continue;
    // Where a rebuild would put it: in list box order, equal texts by record number.
    QString text = AddressCard::RawIndex(stored_.bytes);
    const ListBoxKey key = MakeListBoxKey(text);
    qsizetype low = 0;
    qsizetype high = indexList_.size();
    while (low < high) {
      const qsizetype middle = (low + high) / 2;
      const int c = CompareListBoxKeys(MakeListBoxKey(indexList_[middle]), key);
      if (c < 0 || (c == 0 && listEntries_[static_cast<size_t>(middle)].record < record))
        low = middle + 1;
      else
        high = middle;
    }
    listEntries_.insert(listEntries_.begin() + low, {record, RightTrimmed(text).size()});
    indexList_.insert(low, std::move(text));
  }
  // As after a rebuild, the first entry is selected.
  if (changes)
    ListChanged();
  else
    Select(0);
  return {};
}

void CardBrowser::ListChanged() {
  selected_ = indexList_.isEmpty() ? -1 : 0;
  ++listGeneration_;
  if (hooks_) hooks_->CaptionChanged(Caption());
}

void CardBrowser::Select(int position) { selected_ = (position >= 0 && position < indexList_.size()) ? position : -1; }

CardFileMessages CardBrowser::SelectCurrentInList() {
  const QStringView field = RightTrimmed(fields_[Index]);
  CardFileMessages failed;
  if (currentIndexText_ != field) {
    failed = UpdateListInPlace();
    currentIndexText_ = field.toString();
  }
  const qsizetype length = currentIndexText_.size();
  for (size_t i = 0; i < listEntries_.size(); ++i) {
    const QString& entry = indexList_[static_cast<qsizetype>(i)];
    if (listEntries_[i].textLength == length && QStringView(entry).first(length) == currentIndexText_) {
      selected_ = static_cast<int>(i);
      break;
    }
  }
  return failed;
}

// ---------------------------------------------------------------- finding cards

CardFileMessages CardBrowser::FindInFile(const QString& text, int occurrence, int& record) {
  record = 0;
  const QByteArray wanted = platform::EncodeWin1252(text);
  // A text that Windows-1252 cannot hold is in no record.
  if (platform::DecodeWin1252(wanted) != text) return {};
  int seen = 0;
  return store_.Scan(cardCount_, [&](int number, QByteArrayView bytes) {
    if (TrimmedIndex(bytes) == wanted && seen++ == occurrence) record = number;
    return record == 0;
  });
}

CardFileMessages CardBrowser::LocateSelected(int& record) {
  record = 0;
  if (selected_ < 0 || selected_ >= indexList_.size()) return {};
  const int listed = listEntries_[static_cast<size_t>(selected_)].record;
  const QStringView text = RightTrimmed(indexList_[selected_]);
  if (CardFileMessages failed = LoadStored(listed); !failed.isEmpty()) return failed;
  if (TrimmedIndex(stored_.bytes) == platform::EncodeWin1252(text)) {
    record = listed;
    return {};
  }
  // The file no longer agrees with the list here. Equal stored texts (from damage, or from
  // a file written by a program that cut record numbers of 10000 and above) are told
  // apart by their order: the second equal entry of the list is the second such record.
  int occurrence = 0;
  for (int i = 0; i < selected_; ++i)
    if (RightTrimmed(indexList_[i]) == text) ++occurrence;
  const QString wanted = text.toString();
  CardFileMessages failed = FindInFile(wanted, occurrence, record);
  if (failed.isEmpty() && record == 0 && occurrence > 0) failed = FindInFile(wanted, 0, record);
  return failed;
}

int CardBrowser::RecordOfSelected() {
  int record = 0;
  (void)LocateSelected(record);
  return record;
}

int CardBrowser::FindCard(const QString& text) {
  int record = 0;
  // The list holds the index of every card that is not deleted, as the file holds it,
  // unless a save has not reached it yet.
  if (!unlisted_.empty() || IsDeletedIndex(text) || platform::DecodeWin1252(platform::EncodeWin1252(text)) != text) {
    (void)FindInFile(text, 0, record);
    return record;
  }
  for (size_t i = 0; i < listEntries_.size(); ++i) {
    const ListEntry& entry = listEntries_[i];
    if (entry.textLength == text.size() && (record == 0 || entry.record < record) &&
        QStringView(indexList_[static_cast<qsizetype>(i)]).first(text.size()) == text)
      record = entry.record;
  }
  return record;
}

CardFileMessages CardBrowser::FirstFreeSlot(int& record) {
  record = 0;
  return store_.Scan(cardCount_, [&record](int number, QByteArrayView bytes) {
    if (IsFreeSlot(bytes)) record = number;
    return record == 0;
  });
}

CardFileMessages CardBrowser::LoadSelectedCard() {
  if (!IsOpen()) return NotOpen();
  const bool hasSelection = selected_ >= 0 && selected_ < indexList_.size();
  currentIndexText_ = hasSelection ? RightTrimmed(indexList_[selected_]).toString() : QString();
  if (indexList_.isEmpty()) {
    // Every card is deleted: a blank card. It is saved into a free slot when it is left,
    // never into a deleted record that still holds an address.
    int records = 0;
    if (CardFileMessages failed = store_.Count(records); !failed.isEmpty()) return failed;
    const bool currentIsNew = currentCard_ >= 1 && currentCard_ <= cardCount_ && currentCard_ > records;
    if (!currentIsNew) {
      int free = 0;
      if (CardFileMessages failed = FirstFreeSlot(free); !failed.isEmpty()) return failed;
      if (free != 0)
        currentCard_ = free;
      else if (cardCount_ < kMaxCardCount)
        AppendCard();
    }
    ClearCard();
    return {};
  }
  int found = 0;
  CardFileMessages failed = hasSelection ? LocateSelected(found) : FindInFile(currentIndexText_, 0, found);
  if (failed.isEmpty()) {
    if (found != 0) currentCard_ = found;
    failed = ReadCard(currentCard_);
  }
  if (!failed.isEmpty()) return failed;
  ShowCard();
  currentIndexText_ = RightTrimmed(fields_[Index]).toString();
  return {};
}

// ---------------------------------------------------------------- deleting and new cards

CardFileMessages CardBrowser::DeleteCard() {
  if (!IsOpen()) return NotOpen();
  AddressCard mark;
  mark[Index] = u'@' + QString::number(currentCard_);
  // When the mark cannot be written, the card stays as it is.
  if (CardFileMessages failed = store_.Write(currentCard_, mark.ToRecord()); !failed.isEmpty()) return failed;
  ClearCard();
  record_ = mark;
  // Opened again, which recounts and rebuilds the list; no need to wait for the disk in
  // between.
  CardFileMessages messages = OpenCardFile();
  if (!IsOpen()) return messages;
  currentIndexText_.clear();
  Select(0);
  return messages + LoadSelectedCard();
}

CardFileMessages CardBrowser::NewCard() {
  if (!IsOpen()) return NotOpen();
  int free = 0;
  if (CardFileMessages failed = FirstFreeSlot(free); !failed.isEmpty()) return failed;
  if (free != 0) {
    currentCard_ = free;
    if (CardFileMessages failed = ReadCard(free); !failed.isEmpty()) return failed;
    ShowCard();
    fields_[Index].clear();
    currentIndexText_.clear();
    if (CardFileMessages failed = SaveCard(); !failed.isEmpty()) return failed;
    if (CardFileMessages failed = UpdateListInPlace(); !failed.isEmpty()) return failed;
    if (hooks_) hooks_->SetForwardEnabled(true);
    CardFileMessages messages = LoadSelectedCard();
    if (hooks_) hooks_->FocusAnrede();
    return messages;
  }

  if (cardCount_ >= kMaxCardCount)
    return {{CardFileMessage::Kind::Refusal,
             QStringLiteral("Die Adressen-Kartei ist voll: sie hat bereits %1 Karteiblätter.\n"
                            "Löschen Sie nicht mehr benötigte Adressen, dann ist wieder Platz.")
                 .arg(kMaxCardCount)}};
  AppendCard();
  record_ = {};
  ShowCard();
  currentIndexText_ = RightTrimmed(fields_[Index]).toString();
  // The new card is not in the file yet: it joins the list with its first save.
  CardFileMessages messages = UpdateListInPlace();
  if (hooks_) {
    hooks_->FocusAnrede();
    hooks_->SetBackwardEnabled(true);
  }
  return messages;
}

void CardBrowser::AppendCard() {
  currentCard_ = ++cardCount_;
  // In the file with its first save.
  stored_ = {currentCard_, {}};
}

// ---------------------------------------------------------------- the window's commands

CardFileMessages CardBrowser::LeaveCard() {
  if (CardFileMessages failed = SaveCard(); !failed.isEmpty()) return failed;
  return SelectCurrentInList();
}

CardFileMessages CardBrowser::Browse(bool forward) {
  if (CardFileMessages failed = LeaveCard(); !failed.isEmpty()) return failed;
  if (forward) {
    if (selected_ < IndexListSize() - 1) Select(selected_ + 1);
  } else {
    Select(std::max(selected_ - 1, 0));
  }
  return LoadSelectedCard();
}

QString CardBrowser::CaptionFor(int visibleCount) {
  return QStringLiteral("Adressen Kartei:   %1 Einträge").arg(visibleCount);
}

CardFileMessages CardBrowser::CardsInIndexOrder(QList<AddressCard>& cards) {
  cards.clear();
  if (!IsOpen()) return NotOpen();
  // Each record the list names, as it stands in the file; one pass over the file.
  std::vector<qsizetype> position(static_cast<size_t>(cardCount_) + 1, -1);
  for (size_t i = 0; i < listEntries_.size(); ++i)
    if (listEntries_[i].record <= cardCount_) position[static_cast<size_t>(listEntries_[i].record)] = qsizetype(i);
  QList<AddressCard> found(indexList_.size());
  std::vector<bool> present(listEntries_.size(), false);
  const CardFileMessages failed = store_.Scan(cardCount_, [&](int record, QByteArrayView bytes) {
    const qsizetype i = position[static_cast<size_t>(record)];
    // An entry the file no longer holds is left out: callers leave the card first, after
    // which nothing is missing.
    if (i >= 0 && TrimmedIndex(bytes) == platform::EncodeWin1252(RightTrimmed(indexList_[i]))) {
      found[i] = AddressCard::FromRecord(bytes);
      present[static_cast<size_t>(i)] = true;
    }
    return true;
  });
  if (!failed.isEmpty()) return failed;
  cards.reserve(found.size());
  for (qsizetype i = 0; i < found.size(); ++i)
    if (present[static_cast<size_t>(i)]) cards.append(std::move(found[i]));
  return {};
}

}  // namespace werkbank::addressbook
