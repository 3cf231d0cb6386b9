#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "addressbook/address_card.h"

namespace werkbank::addressbook {

// Record numbers of the card file are 16-bit signed numbers: the file never grows past
// this many cards, so that the file keeps working with every program that reads it.
inline constexpr int kMaxCardCount = 32767;

// What the card file asks of the window that shows it. Every call is optional for the
// window to honour; the card file works without a window too (tests, benchmarks).
class CardWindowHooks {
 public:
  virtual ~CardWindowHooks() = default;
  // The caption text with the card count, after every rebuild of the index list.
  virtual void CaptionChanged(const QString& caption) = 0;
  // The working copy of the card (Text1 to Text14) was replaced: show it.
  virtual void FieldsChanged() = 0;
  // Enable or disable the backward ("<<") or forward (">>") browse button.
  virtual void SetBackwardEnabled(bool enabled) = 0;
  virtual void SetForwardEnabled(bool enabled) = 0;
  // The input focus belongs in the Anrede field now.
  virtual void FocusAnrede() = 0;
};

// ADRESSEN.DAT, held open while the address window is open, with the working state of the
// address book: the current card, the index list and its selection, and the working copy
// of the window's 14 fields. No widgets here: the window keeps its fields in step with
// Fields() and SetField(), and learns of changes through CardWindowHooks.
//
// Failures (a file that cannot be opened, read or written) are told to the user through
// the dialog service in German; the operation that failed then changes nothing, so no
// typed text and no stored card is lost.
class CardFile {
 public:
  // The card file of the application directory.
  CardFile();
  explicit CardFile(QString path);
  ~CardFile();
  CardFile(const CardFile&) = delete;
  CardFile& operator=(const CardFile&) = delete;

  void SetHooks(CardWindowHooks* hooks) { hooks_ = hooks; }
  const QString& Path() const { return path_; }

  // --- the working copy of the window fields (Text1 = Index ... Text14 = Anmerkung3)
  const AddressCard& Fields() const { return fields_; }
  void SetField(Field field, const QString& text) { fields_.fields[field] = text; }
  void SetFields(const AddressCard& fields) { fields_ = fields; }

  // --- the operations on the open file
  // Opens (creating it when missing) the file for reading and writing. A file that can
  // only be read is opened for reading: cards can be looked at, saving a change is refused
  // with a message. False when the file cannot be opened at all (the user has been told).
  bool OpenCardFile();
  void CloseCardFile();
  bool IsOpen() const { return fd_ >= 0; }
  bool IsReadOnly() const { return readOnly_; }

  // The index text composed from Anrede, Name, Vorname, Zusatz, Strasse and Ort.
  static QString ComposeIndex(const AddressCard& fields);
  // The stored Index field of a live card: the composed text cut or padded so that a blank
  // and the whole record number follow it within the 150 characters (145 characters of text
  // up to record 9999, fewer beyond, so the stored text stays unique).
  static QString StoredIndexText(const QString& composed, int recordNumber);
  // True for the Index field of a deleted card.
  static bool IsDeletedIndex(QStringView index) { return index.startsWith(u'@'); }

  // Writes the window fields as record CurrentCard, after composing its index. False when
  // the write failed or the file is read-only (the user has been told; nothing was written).
  bool SaveCard();
  void ShowCard();
  void ClearCard();
  void RebuildIndexList();
  void SelectCurrentInList();
  void LoadSelectedCard();
  // The record number of the first card whose right-trimmed Index equals the text, or 0.
  int FindCard(const QString& text) const;
  // The record of the selected list entry, found in the file by its stored index text as
  // LoadSelectedCard finds it; 0 when no record carries it (or nothing is selected).
  int RecordOfSelected() const;
  // Marks CurrentCard as deleted and shows the first card of the list. False when the
  // deletion could not be written (nothing changed then).
  bool DeleteCard();
  // Reuses a deleted record or starts a new one at the end. False when the file already
  // holds kMaxCardCount cards and none is deleted (the user has been told).
  bool NewCard();

  // Reads record n (1-based) into the in-memory record; a record past the end of the
  // file reads as a blank card. False when the file could not be read.
  bool ReadCard(int record);
  const AddressCard& Record() const { return record_; }

  // --- working state
  int CardCount() const { return cardCount_; }
  int CurrentCard() const { return currentCard_; }
  void SetCurrentCard(int record) { currentCard_ = record; }
  int VisibleCount() const { return visibleCount_; }
  const QString& CurrentIndexText() const { return currentIndexText_; }
  void SetCurrentIndexText(const QString& text) { currentIndexText_ = text; }
  int SavedCard() const { return savedCard_; }
  void SetSavedCard(int record) { savedCard_ = record; }

  // --- the index list: stored Index fields (150 characters) of the live cards, sorted
  // as a case-insensitive list box sorts them (see list_box_order.h).
  const QStringList& IndexList() const { return indexList_; }
  int IndexListSize() const { return static_cast<int>(indexList_.size()); }
  // The selected position, -1 for none.
  int Selected() const { return selected_; }
  // Selects a position; anything outside the list selects nothing.
  void Select(int position);
  // Grows by one with every rebuild, so a view of the list knows when to refill itself.
  int ListGeneration() const { return listGeneration_; }

  // "Adressen Kartei:  ", a blank, VisibleCount and " Einträge".
  static QString CaptionFor(int visibleCount);
  QString Caption() const { return CaptionFor(visibleCount_); }

  // --- for the phone list and its print-out
  // The live cards in the order of the index list, as they stand in the file. Callers
  // save the current card and run SelectCurrentInList first, so list and file agree.
  QList<AddressCard> CardsInIndexOrder() const;

 private:
  // The whole file in one read; nullopt when it cannot be read (the user has been told).
  std::optional<QByteArray> ReadAll() const;
  // CardCount of a file of that length: by rounding, so a trailing part of more than half
  // a record counts as a record.
  static int CountOf(qint64 fileSize);
  bool WriteRecord(int record, const QByteArray& bytes);
  int RecordOfSelected(const QByteArray& data) const;
  // Record number of the n-th (0-based) record whose trimmed Index equals the text.
  static int FindInData(const QByteArray& data, int cardCount, const QString& text, int occurrence);

  QString path_;
  int fd_ = -1;
  bool readOnly_ = false;
  QString readOnlyReason_;
  CardWindowHooks* hooks_ = nullptr;

  AddressCard fields_;  // the window's working copy
  AddressCard record_;  // the in-memory record
  int cardCount_ = 0;
  int currentCard_ = 1;
  int visibleCount_ = 0;
  QString currentIndexText_;
  int savedCard_ = 1;

  QStringList indexList_;
  std::vector<int> listRecords_;  // the record number of each list entry
  int selected_ = -1;
  int listGeneration_ = 0;
};

}  // namespace werkbank::addressbook
