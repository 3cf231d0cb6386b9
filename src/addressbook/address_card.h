#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace werkbank::addressbook {

// One card of ADRESSEN.DAT: 14 fixed-width Windows-1252 fields, 714 bytes, no separators.
// Field k (0-based here) belongs to the address window's field Text<k+1>.
inline constexpr int kCardSize = 714;
inline constexpr int kFieldCount = 14;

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

}  // namespace werkbank::addressbook
