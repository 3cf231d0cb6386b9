/*
 * Converts a card between its text fields and the fixed-width Windows-1252 record, composes the
 * index text, and tells deleted or empty records from live ones. Both directions work from
 * kFieldWidths, so a field's place follows from the widths before it. ComposeIndex builds on
 * NameLine, and StoredIndexText then adds the record number.
 */
#include "addressbook/address_card.h"

#include <algorithm>

#include "platform/core/german_text.h"
#include "platform/core/pad_to_width.h"
#include "platform/core/win1252.h"

namespace werkbank::addressbook {

using platform::RightTrimmed;
namespace {

constexpr int kComposedWidth = 145;

// Sums the widths of the fields before it: Plz starts at 150 + 5 * 35 = 325.
int OffsetOf(int field) {
  int offset = 0;
  for (int k = 0; k < field; ++k) offset += kFieldWidths[k];
  return offset;
}

QByteArrayView FieldBytes(QByteArrayView record, int field) {
  const qsizetype offset = OffsetOf(field);
  // A record cut short gives partial or empty fields: of 330 bytes, Plz gets 5 and Ort none.
  if (offset >= record.size()) return {};
  return record.sliced(offset, std::min<qsizetype>(kFieldWidths[field], record.size() - offset));
}

}  // namespace

QByteArray AddressCard::ToRecord() const {
  QByteArray record;
  record.reserve(kCardSize);
  for (int k = 0; k < kFieldCount; ++k)
    record.append(platform::EncodeWin1252(platform::PadToWidth(fields[k], kFieldWidths[k])));
  return record;
}

AddressCard AddressCard::FromRecord(QByteArrayView record) {
  AddressCard card;
  for (int k = 0; k < kFieldCount; ++k) card.fields[k] = platform::DecodeWin1252(RightTrimmed(FieldBytes(record, k)));
  return card;
}

QString AddressCard::RawIndex(QByteArrayView record) {
  return platform::PadToWidth(platform::DecodeWin1252(FieldBytes(record, Index)), kFieldWidths[Index]);
}

QString NameLine(const AddressCard& card) {
  const QStringView a = RightTrimmed(card[Anrede]);
  const QStringView n = RightTrimmed(card[Name]);
  const QStringView v = RightTrimmed(card[Vorname]);
  const QStringView z = RightTrimmed(card[Zusatz]);
  const int filled = !a.isEmpty() + !n.isEmpty() + !v.isEmpty() + !z.isEmpty();
  // A lone entry stands by itself, even a short salutation that the rules below would drop.
  if (filled == 1) return (!a.isEmpty() ? a : !n.isEmpty() ? n : !v.isEmpty() ? v : z).toString();
  QString line = n.toString();
  if (!v.isEmpty()) line += u' ' + v.toString();
  // A long salutation is a company or family name that belongs on the line; a short one
  // ("Herr", "Frau") is left out and the addition takes its place.
  if (a.size() >= 6) return line + QStringLiteral(", ") + a.toString();
  // "Muster", "Max" and "Dr." give "Muster Max, Dr."; without the first name it is "Muster Dr.".
  if (!z.isEmpty()) line += (v.isEmpty() ? QStringLiteral(" ") : QStringLiteral(", ")) + z.toString();
  return line;
}

QString ComposeIndex(const AddressCard& card) {
  const QString text = NameLine(card) + QStringLiteral(", ") + RightTrimmed(card[Strasse]).toString() +
                       QStringLiteral(", ") + RightTrimmed(card[Ort]).toString();
  // With all parts empty the text is ", , ", which trims to the two commas compared here.
  if (text.trimmed() == QStringLiteral(", ,")) return QString::fromLatin1(kEmptyCardIndex);
  return text;
}

QString StoredIndexText(const QString& composed, int recordNumber) {
  const QString suffix = u' ' + QString::number(recordNumber);
  // Record 32767 needs a suffix of 6 characters, so the text gets 150 - 6 = 144.
  const int width = std::min<int>(kComposedWidth, kFieldWidths[Index] - static_cast<int>(suffix.size()));
  return platform::PadToWidth(composed, width) + suffix;
}

namespace {

bool IsNothing(QByteArrayView bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' ' || c == '\0'; });
}

}  // namespace

bool HoldsNoCard(QByteArrayView record) { return !record.isEmpty() && (record[0] == '@' || IsNothing(record)); }

bool IsFreeSlot(QByteArrayView record) {
  if (record.isEmpty() || record[0] != '@') return false;
  // Text after the "@" within the Index field does not matter, but a zero byte behind that field
  // does: only blanks count here.
  const QByteArrayView rest = record.sliced(std::min<qsizetype>(kFieldWidths[Index], record.size()));
  return std::all_of(rest.begin(), rest.end(), [](char c) { return c == ' '; });
}

}  // namespace werkbank::addressbook
