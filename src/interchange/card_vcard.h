#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

#include "addressbook/address_card.h"
#include "addressbook/card_store.h"

namespace werkbank::interchange {

enum class VCardVersion { V3, V4 };

// A card that holds more than its index: blank cards are no addresses and do not travel.
bool HoldsAddress(const addressbook::AddressCard& card);

// The live cards of the card file that hold an address, or those whose index text holds
// `filter` (any letter case).
addressbook::CardFileMessages ReadLiveCards(addressbook::CardStore& store, const QString& filter,
                                            QList<addressbook::AddressCard>& cards);

// The cards as vCards: Name, Vorname and Anrede as the name, the address with Zusatz as
// its second line, Telefon as the home, Telefon-2 as the work and Fax as the fax number,
// the remark lines as the note. With an installation, each card's UID is made of it and the
// card's record number, so that the card is known again when it comes back; without one
// (a card handed on by itself, say in a QR code) the cards carry no UID.
QByteArray CardsToVCard(const QList<addressbook::AddressCard>& cards, VCardVersion version,
                        const QString& installation = {});

// The content of a vCard file; nothing, with the reason in German, when it cannot be read
// or is too large for an address book (photos and all, thousands of cards stay well below).
std::optional<QByteArray> ReadVCardFile(const QString& path, QString& why);
// A name under which vCards are kept.
bool IsVCardName(const QString& path);

// A birthday of a vCard; year 0 when the card gives none.
struct CardBirthday {
  QString who;  // "Vorname Name"
  int year = 0;
  int month = 0;
  int day = 0;
};

// The cards a vCard file holds, each field within its width and within Windows-1252 (the
// index is left for the import to compose). Title, e-mail and web address, birthday, a
// second organisation and a country abroad go into the remark lines the note leaves free.
// A card equal in every field to one before it is taken once and named in `repeated`; what
// was cut or left out is named by card in `cut` and counted by kind in `leftOut`, cards
// without anything a card holds in `skipped`, what the file itself lacked in `problems`.
struct VCardCards {
  QList<addressbook::AddressCard> cards;
  QStringList uids;  // of each card, as the file gives it (often empty)
  QList<CardBirthday> birthdays;
  QList<std::pair<QString, int>> leftOut;  // what no card had room for, by kind: how many
  QStringList skipped;
  QStringList cut;
  QStringList problems;
  // Cards given more than once, taken once: who, and how often again.
  QList<std::pair<QString, int>> repeated;
  // Cards after the first 2 x 32767 different ones: not one of them could find a place in a
  // card file, which holds either the cards before them or is full with them.
  int notRead = 0;
  int replacedCharacters = 0;  // characters Windows-1252 has not, written as a plain letter or "?"
  bool readable = true;        // false: not a vCard file at all
};
VCardCards VCardToCards(QByteArrayView bytes);

// Adds the cards to the card file, as one change that lands whole or not at all: into the
// places of deleted cards first, then at its end. A card whose index text a card of the file
// already has is there already and is not added again (a card without name and address only
// when all its fields agree); so is a card whose UID names a card of this installation that
// still has its name or its address. When such a card differs from the one in the file, the
// fields that differ are named in `differing`. Nothing present is ever overwritten; the file
// opens as the address window opens it, so a file in use or write-protected is refused as a
// whole.
struct CardImport {
  int imported = 0;
  int present = 0;        // already in the file
  QStringList differing;  // of those, the ones with other fields: who, and which fields
  int leftOver = 0;       // not added because the file is full, or could not be read or written
  bool failed = false;    // nothing added: the card file could not be read or written
  addressbook::CardFileMessages messages;
};
CardImport ImportCards(addressbook::CardStore& store, const QList<addressbook::AddressCard>& cards,
                       const QStringList& uids = {}, const QString& installation = {});

// The German summary of an import for the user.
QString CardImportSummary(const VCardCards& read, const CardImport& written);

}  // namespace werkbank::interchange
