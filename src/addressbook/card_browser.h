#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "addressbook/address_card.h"
#include "addressbook/card_store.h"

namespace werkbank::addressbook {

// What the card file asks of the window that shows it. Every call is optional for the
// window to honour; the card file works without a window too (tests, benchmarks).
class CardWindowHooks {
 public:
  virtual ~CardWindowHooks() = default;
  // The caption text with the card count, whenever the index list changed.
  virtual void CaptionChanged(const QString& caption) = 0;
  // The working copy of the card (Text1 to Text14) was replaced: show it.
  virtual void FieldsChanged() = 0;
  // Enable or disable the backward ("<<") or forward (">>") browse button.
  virtual void SetBackwardEnabled(bool enabled) = 0;
  virtual void SetForwardEnabled(bool enabled) = 0;
  // The input focus belongs in the Anrede field now.
  virtual void FocusAnrede() = 0;
};

// The address book while its window is open: the card file, the current card and the
// working copy of the window's 14 fields, and the index list with its selection, through
// which cards are found and browsed. No widgets here: the window keeps its fields in step
// with Fields() and SetField(), learns of changes through CardWindowHooks and shows the
// messages the operations return.
//
// An operation that fails changes nothing, so no typed text and no stored card is lost.
// The list is built from the file when the file is opened and changed in place afterwards
// when a card is saved under another index text; a card the user did not change is not
// written again, so browsing reads one card a step and writes nothing.
class CardBrowser {
 public:
  // The card file of the application directory.
  CardBrowser();
  explicit CardBrowser(QString path);
  CardBrowser(const CardBrowser&) = delete;
  CardBrowser& operator=(const CardBrowser&) = delete;

  void SetHooks(CardWindowHooks* hooks) { hooks_ = hooks; }
  const QString& Path() const { return store_.Path(); }

  // --- the working copy of the window fields (Text1 = Index ... Text14 = Anmerkung3)
  const AddressCard& Fields() const { return fields_; }
  void SetField(Field field, const QString& text) { fields_.fields[field] = text; }
  void SetFields(const AddressCard& fields) { fields_ = fields; }

  // --- the operations on the open file; each returns what the user must be told
  // Opens (creating it when missing) the file for reading and writing; a file that can only
  // be read is opened for reading, which the messages explain. IsOpen() tells whether it
  // opened at all.
  [[nodiscard]] CardFileMessages OpenCardFile();
  void CloseCardFile();
  bool IsOpen() const { return store_.IsOpen(); }
  bool IsReadOnly() const { return store_.IsReadOnly(); }

  // Writes the window fields as record CurrentCard, after composing its index; a card
  // that is not changed is left as the file holds it. Nothing is written when it fails.
  [[nodiscard]] CardFileMessages SaveCard();
  void ShowCard();
  void ClearCard();
  [[nodiscard]] CardFileMessages RebuildIndexList();
  [[nodiscard]] CardFileMessages SelectCurrentInList();
  [[nodiscard]] CardFileMessages LoadSelectedCard();
  // The record number of the first card whose right-trimmed Index equals the text, or 0
  // (also when the file cannot be read: the read that follows reports it).
  int FindCard(const QString& text);
  // The record of the selected list entry, found in the file by its stored index text as
  // LoadSelectedCard finds it; 0 when no record carries it (or nothing is selected).
  int RecordOfSelected();
  // Marks CurrentCard as deleted and shows the first card of the list.
  [[nodiscard]] CardFileMessages DeleteCard();
  // Reuses a deleted record or starts a new one at the end; refused when the file already
  // holds kMaxCardCount cards and none is deleted.
  [[nodiscard]] CardFileMessages NewCard();

  // --- the window's commands, made of the operations above
  // SaveCard and SelectCurrentInList: what every command that leaves the card does first.
  [[nodiscard]] CardFileMessages LeaveCard();
  // ">>" (forward) and "<<": leaves the card, selects the next entry (none after the last)
  // or the previous one (the first, when none is before) and loads it.
  [[nodiscard]] CardFileMessages Browse(bool forward);

  // Reads record n (1-based) into the in-memory record; a record past the end of the
  // file reads as a blank card.
  [[nodiscard]] CardFileMessages ReadCard(int record);
  const AddressCard& Record() const { return record_; }

  // --- working state
  int CardCount() const { return cardCount_; }
  int CurrentCard() const { return currentCard_; }
  void SetCurrentCard(int record) { currentCard_ = record; }
  int VisibleCount() const { return static_cast<int>(indexList_.size()); }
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
  // Grows with every change of the list, so a view of the list knows when to refill itself.
  int ListGeneration() const { return listGeneration_; }

  // "Adressen Kartei:  ", a blank, VisibleCount and " Einträge".
  static QString CaptionFor(int visibleCount);
  QString Caption() const { return CaptionFor(VisibleCount()); }

  // --- for the phone list and its print-out
  // The live cards in the order of the index list, as they stand in the file. Callers
  // leave the card first (LeaveCard), so list and file agree.
  [[nodiscard]] CardFileMessages CardsInIndexOrder(QList<AddressCard>& cards);

  // --- for cards added from elsewhere (an import): the file itself. Callers leave the card
  // first and open the file again afterwards (OpenCardFile), so count, list and file agree.
  CardStore& Store() { return store_; }

 private:
  struct ListEntry {
    int record;
    qsizetype textLength;  // without the trailing blanks
  };
  // A record as the file holds it (empty when the file ends before it), read once and then
  // kept for as long as it is the current card: this program alone writes the file.
  struct StoredRecord {
    int record = 0;
    QByteArray bytes;
  };

  // Makes stored_ hold the record.
  CardFileMessages LoadStored(int record);
  // The record that carries the selected entry: the one the list names, or, when the file
  // no longer agrees with the list there, the record the file holds the entry in.
  CardFileMessages LocateSelected(int& record);
  // The record number of the n-th (0-based) record whose trimmed Index equals the text.
  CardFileMessages FindInFile(const QString& text, int occurrence, int& record);
  CardFileMessages FirstFreeSlot(int& record);
  // Makes a new record after the last one the current card.
  void AppendCard();
  // Puts the list entry of every record whose index the file now holds differently where
  // it belongs.
  CardFileMessages UpdateListInPlace();
  void ListChanged();

  CardStore store_;
  CardWindowHooks* hooks_ = nullptr;

  AddressCard fields_;  // the window's working copy
  AddressCard record_;  // the in-memory record
  StoredRecord stored_;
  int cardCount_ = 0;
  int currentCard_ = 1;
  QString currentIndexText_;
  int savedCard_ = 1;

  QStringList indexList_;
  std::vector<ListEntry> listEntries_;  // beside each text of the index list
  std::vector<int> unlisted_;           // records saved under another index since
  int selected_ = -1;
  int listGeneration_ = 0;
};

}  // namespace werkbank::addressbook
