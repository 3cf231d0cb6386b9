#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>

namespace werkbank::addressbook {

// One card of ADRESSEN.DAT: 14 fixed-width Windows-1252 fields, 714 bytes, no separators.
// Field k (0-based here) belongs to the address window's field Text<k+1>.
inline constexpr int kCardSize = 714;
inline constexpr int kFieldCount = 14;

// Record numbers of the card file are 16-bit signed numbers: the file never grows past
// this many cards, so that it keeps working with every program that reads it. A longer
// file is damaged.
inline constexpr int kMaxCardCount = 32767;

enum Field {
  Index = 0,
  Anrede,
  Name,
  Vorname,
  Zusatz,
  Strasse,
  Plz,
  Ort,
  Telefon,
  Telefon2,
  Fax,
  Anmerkung1,
  Anmerkung2,
  Anmerkung3,
};

inline constexpr std::array<int, kFieldCount> kFieldWidths = {150, 35, 35, 35, 35, 35, 9, 35, 35, 35, 35, 80, 80, 80};

struct AddressCard {
  std::array<QString, kFieldCount> fields;  // as read: trailing blanks removed

  QString& operator[](Field f) { return fields[f]; }
  const QString& operator[](Field f) const { return fields[f]; }

  // The 714 bytes of the record: every field cut or blank-padded to its width.
  QByteArray ToRecord() const;
  // A record's fields, right-trimmed. Short input is read as if padded with blanks.
  static AddressCard FromRecord(QByteArrayView record);
  // The stored Index field of a record as it stands (150 characters, blanks included).
  static QString RawIndex(QByteArrayView record);
};

// Who the card is for, from Anrede, Name, Vorname and Zusatz: the start of the index text
// and the name line of the phone list.
QString NameLine(const AddressCard& card);
// The index text: the name line, the street and the place.
QString ComposeIndex(const AddressCard& card);
// The index a card gets that has neither name, street nor town.
inline constexpr char kEmptyCardIndex[] = "*****  LEER *****";
// The stored Index field of a live card: the composed text cut or padded so that a blank
// and the whole record number follow it within the 150 characters (145 characters of text
// up to record 9999, fewer beyond, so the stored text stays unique).
QString StoredIndexText(const QString& composed, int recordNumber);

// True for the Index field of a deleted card.
inline bool IsDeletedIndex(QStringView index) { return index.startsWith(u'@'); }
// A record that holds no card: a deleted one, or one of nothing but blanks and zero bytes
// (as damage or a file made longer with nothing leave them). It is not listed.
bool HoldsNoCard(QByteArrayView record);
// A record whose Index marks it deleted and whose other fields are blank: the form in which
// cards are deleted, and the only one whose place a new card may take. An "@" record that
// still holds an address (a name typed with a leading "@", or damage) keeps its place, and
// so does a record of nothing, which this program never writes.
bool IsFreeSlot(QByteArrayView record);

}  // namespace werkbank::addressbook
