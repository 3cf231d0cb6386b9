/*
 * Builds address cards as test input, one from field and value pairs or a numbered series whose
 * texts can be worked out from the index.
 */
#pragma once

#include <QList>
#include <QString>
#include <initializer_list>
#include <utility>

#include "addressbook/address_card.h"

namespace werkbank::testing {

inline addressbook::AddressCard Card(std::initializer_list<std::pair<addressbook::Field, QString>> fields) {
  addressbook::AddressCard card;
  // A field listed twice keeps its later value; fields not listed stay as a new card has them.
  for (const auto& [field, value] : fields) card[field] = value;
  return card;
}

// n ordinary cards in index order: "Meier01 Hans", "Meier02 Hans", ... with their addresses
// and numbers.
inline QList<addressbook::AddressCard> Cards(int n) {
  using namespace addressbook;
  QList<AddressCard> cards;
  for (int i = 1; i <= n; ++i) {
    // Padded to two digits, so card 7 gets "07" and with it "Meier07", "Gasse07 7", "53107" and
    // "0228/107".
    const QString number = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    cards.append(Card({{Anrede, QStringLiteral("Herr")},
                       {Name, QStringLiteral("Meier") + number},
                       {Vorname, QStringLiteral("Hans")},
                       {Strasse, QStringLiteral("Gasse%1 %2").arg(number).arg(i)},
                       {Plz, QStringLiteral("531%1").arg(number)},
                       {Ort, QStringLiteral("Bonn")},
                       {Telefon, QStringLiteral("0228/1%1").arg(number)},
                       {Telefon2, QStringLiteral("0171/2%1").arg(number)},
                       {Fax, QStringLiteral("0228/3%1").arg(number)}}));
  }
  return cards;
}

}  // namespace werkbank::testing
