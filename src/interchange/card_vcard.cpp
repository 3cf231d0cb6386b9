/*
 * Turns address cards into vCard text, and vCard files into cards that fit the card file's field
 * widths and Windows-1252. On the way in, VCardToCards maps each parsed vCard to fields, fits
 * them, and only then tests for content and repeats, so the tests see the card as it would be
 * stored. ImportCards compares that list with the store and hands over the additions in one write.
 * On the way out, ReadLiveCards collects the cards that CardsToVCard writes. Both work on a store
 * the caller has opened. Losses and refusals are gathered in the result structures, and
 * CardImportSummary words them for the user.
 */
#include "interchange/card_vcard.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "interchange/import_file.h"
#include "interchange/vcard.h"
#include "platform/core/german_text.h"
#include "platform/core/win1252.h"

namespace werkbank::interchange {

using namespace addressbook;

namespace {

// Must match the fields Anmerkung1 to Anmerkung3, which TakeNote reaches as Anmerkung1 + i; they
// have to stay consecutive in the field order.
constexpr int kRemarkLines = 3;
// Ten thousand cards with photos stay below this; more cards than a card file holds come in
// a small part of it.
constexpr qint64 kLargestVCardFile = 64 * 1024 * 1024;

// What the user knows the fields by: the captions of the card window.
const char16_t* const kCaptions[kFieldCount] = {
    u"Such-Index", u"Anrede",  u"Name",      u"Vorname", u"Zusatz",    u"Straße/Postfach", u"Plz.",
    u"Ort",        u"Telefon", u"Telefon-2", u"Fax",     u"Anmerkung", u"Anmerkung",       u"Anmerkung",
};

// Who a card is for, as the user would recognise it in a list.
QString Label(const AddressCard& card) {
  const QString name = NameLine(card);
  return name.isEmpty() ? ComposeIndex(card) : name;
}

// Given name before family name. When one of the two is blank, the second return yields just the
// other, without a stray blank; with neither, the name line stands in.
QString DisplayName(const AddressCard& card) {
  const QString given = card[Vorname].trimmed();
  const QString family = card[Name].trimmed();
  if (!given.isEmpty() && !family.isEmpty()) return given + u' ' + family;
  if (!given.isEmpty() || !family.isEmpty()) return given + family;
  return NameLine(card);
}

// Each component is escaped before joining, so a semicolon inside a field cannot be taken for one
// that separates components.
QString Structured(std::initializer_list<QString> components) {
  QStringList escaped;
  for (const QString& component : components) escaped.append(EscapeVCardText(component));
  return escaped.join(u';');
}

// `taken` marks a number that has found its field; later passes go by it, and so does the final
// count of numbers left over.
struct Phone {
  QString number;
  QStringList types;
  bool taken = false;
};

// The phone numbers onto the three phone fields: the home number first, the work number
// second, the fax number third; numbers without such a type fill the phone fields left.
// Returns how many numbers found no field.
int TakePhones(const VCard& vcard, AddressCard& card) {
  QList<Phone> phones;
  for (const VCardProperty* tel : vcard.All("TEL")) {
    QString number = VCardText(tel->value).trimmed();
    if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive)) number = number.mid(4);
    if (!number.isEmpty()) phones.append({number, tel->types});
  }
  // Gives a field the first free number the test accepts. A field already filled is left alone,
  // which is why the same field can be offered again below with a looser test.
  const auto take = [&phones](QString& field, auto wanted) {
    if (!field.isEmpty()) return;
    for (Phone& phone : phones) {
      if (phone.taken || !wanted(phone)) continue;
      field = phone.number;
      phone.taken = true;
      return;
    }
  };
  const auto fax = [](const Phone& p) { return p.types.contains(QLatin1String("FAX")); };
  // The strict tests must run before the loose ones. With 111 untyped, 222 WORK and 333 HOME,
  // Telefon gets 333, Telefon2 gets 222 and 111 is left, so the result is 1; a loose test first
  // would have given Telefon to 111. A second fax number is also left over, because the loose
  // tests refuse fax numbers.
  take(card[Fax], fax);
  take(card[Telefon], [&](const Phone& p) { return !fax(p) && p.types.contains(QLatin1String("HOME")); });
  take(card[Telefon2], [&](const Phone& p) { return !fax(p) && p.types.contains(QLatin1String("WORK")); });
  take(card[Telefon], [&](const Phone& p) { return !fax(p); });
  take(card[Telefon2], [&](const Phone& p) { return !fax(p); });
  return static_cast<int>(std::count_if(phones.begin(), phones.end(), [](const Phone& p) { return !p.taken; }));
}

// The note onto the three remark lines; more lines than that are joined into the last, a
// line too long for its field goes on in the next while remark lines are free.
bool TakeNote(const VCard& vcard, AddressCard& card) {
  QStringList lines;
  for (const VCardProperty* note : vcard.All("NOTE")) {
    QString text = VCardText(note->value);
    // The pair is replaced before the single carriage return; the other way round, one line break
    // would become two and leave an empty line between.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    lines += text.split(u'\n');
  }
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  bool joined = false;
  // Blank lines are given up before anything is joined: five lines with two blank ones become
  // three, and no joining is reported. Only when more than three remain does the third take all
  // the rest, and only then is the result true.
  if (lines.size() > kRemarkLines) {
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    if (lines.size() > kRemarkLines) {
      lines[kRemarkLines - 1] = lines.mid(kRemarkLines - 1).join(u' ');
      lines.resize(kRemarkLines);
      joined = true;
    }
  }
  const int width = kFieldWidths[Anmerkung1];
  // An inserted remainder is looked at in the next round, so one long line can spread over all
  // three fields. What is still too long once no line is free stays whole here and is cut and
  // reported through Fitted.
  for (qsizetype i = 0; i < lines.size() && lines.size() < kRemarkLines; ++i) {
    if (lines[i].size() <= width) continue;
    // The search starts at `width` itself: with a width of 30, a blank at index 30 leaves exactly
    // 30 characters before it. That blank is dropped. Without a blank, or with one only at index
    // 0, the line is split hard at the width and loses no character.
    qsizetype cut = lines[i].lastIndexOf(u' ', width);
    const bool atBlank = cut > 0;
    if (!atBlank) cut = width;
    lines.insert(i + 1, lines[i].mid(cut + (atBlank ? 1 : 0)));
    lines[i].truncate(cut);
  }
  for (int i = 0; i < lines.size(); ++i) card.fields[Anmerkung1 + i] = lines[i];
  return joined;
}

// Fills the fields as the vCard gives them; width and character set are dealt with later by
// Fitted. `notFitting` collects what the card has no place for. value() yields an empty string for
// a component that is not there, so a short N or ADR needs no check.
AddressCard CardOf(const VCard& vcard, QStringList& notFitting) {
  AddressCard card;
  if (const VCardProperty* n = vcard.First("N")) {
    const QStringList parts = VCardComponents(n->value);
    card[Name] = parts.value(0);
    // Middle names are given names too.
    card[Vorname] = parts.value(1);
    if (!parts.value(2).trimmed().isEmpty())
      card[Vorname] += (card[Vorname].isEmpty() ? QString() : QStringLiteral(" ")) + parts.value(2);
    card[Anrede] = parts.value(3);
  }

  const QList<const VCardProperty*> addresses = vcard.All("ADR");
  if (!addresses.isEmpty()) {
    // The first address marked HOME wins, otherwise the first of all; the others are only
    // reported.
    const auto home = std::find_if(addresses.begin(), addresses.end(),
                                   [](const VCardProperty* adr) { return adr->types.contains(QLatin1String("HOME")); });
    const QStringList parts = VCardComponents((home != addresses.end() ? *home : addresses.first())->value);
    card[Zusatz] = parts.value(1);
    // The components of ADR are post office box, extended address, street, town, region, postal
    // code and country. The street field serves for the box as well, so the box is used only when
    // the street is blank.
    card[Strasse] = parts.value(2).trimmed().isEmpty() ? parts.value(0) : parts.value(2);
    card[Ort] = parts.value(3);
    card[Plz] = parts.value(5);
    if (addresses.size() > 1) notFitting.append(QStringLiteral("weitere Anschriften"));
  }
  if (card[Zusatz].trimmed().isEmpty()) {
    // The organisation moves into Zusatz only when the address left it blank. Empty units are
    // dropped first: "Firma;;Vertrieb" becomes "Firma, Vertrieb".
    if (const VCardProperty* org = vcard.First("ORG")) {
      QStringList parts = VCardComponents(org->value);
      parts.removeIf([](const QString& part) { return part.trimmed().isEmpty(); });
      card[Zusatz] = parts.join(QStringLiteral(", "));
    }
  }
  // A company or a name given only as a whole: the display name becomes the name, unless it
  // is what the addition holds already.
  if (card[Name].trimmed().isEmpty() && card[Vorname].trimmed().isEmpty() && card[Anrede].trimmed().isEmpty()) {
    if (const VCardProperty* fn = vcard.First("FN")) {
      const QString name = VCardText(fn->value).trimmed();
      if (name != card[Zusatz].trimmed()) card[Name] = name;
    }
  }
  if (TakePhones(vcard, card) > 0) notFitting.append(QStringLiteral("weitere Telefonnummern"));
  if (TakeNote(vcard, card)) notFitting.append(QStringLiteral("Zeilen der Anmerkung zusammengefasst"));
  return card;
}

// A field as a card holds it: one line, Windows-1252, within its width.
QString Fitted(const QString& value, int field, int& replaced, bool& cut) {
  QString line = value;
  // Line breaks must go before the control characters, or the loop below would turn them into bare
  // blanks instead of ", ".
  line.replace(QLatin1String("\r\n"), QLatin1String(", ")).replace(u'\n', QLatin1String(", "));
  for (QChar& ch : line)
    if (ch.unicode() < 0x20 || ch.unicode() == 0x7F) ch = u' ';
  line = platform::NearestWin1252Text(line, replaced);
  // Trimming comes before the width test, so blanks at the end do not make a field count as cut.
  line = platform::RightTrimmed(line).toString();
  cut = line.size() > kFieldWidths[field];
  if (cut) line.truncate(kFieldWidths[field]);
  return line;
}

// Every field of a card: what makes two cards of one file the same card.
QString WholeCardKey(const AddressCard& card) {
  QStringList fields;
  // The index is left out, since it is composed from the other fields. The line break between
  // fields keeps "ab", "c" apart from "a", "bc"; cards from a vCard have no line break within a
  // field once Fitted has run.
  for (int k = Anrede; k < kFieldCount; ++k) fields.append(platform::RightTrimmed(card.fields[k]).toString());
  return fields.join(u'\n');
}

// What tells a card from the others: its index text, as the address window finds cards.
// Cards without name and address share one index text, so for them all fields count.
QString SameCardKey(const AddressCard& card) {
  const QString index = ComposeIndex(card);
  return index != ComposeIndex(AddressCard()) ? index : WholeCardKey(card);
}

QString Listed(const QString& title, const QStringList& items) {
  return u'\n' + title + QStringLiteral("\n  ") + items.join(QStringLiteral("\n  "));
}

}  // namespace

bool HoldsAddress(const AddressCard& card) {
  for (int k = Anrede; k < kFieldCount; ++k)
    if (!platform::RightTrimmed(card.fields[k]).isEmpty()) return true;
  return false;
}

// The filter is matched against an index composed anew from the fields, not against the stored
// index text. Cards are appended to `cards`, which may hold some of them when the scan fails, so
// the messages have to be checked first.
CardFileMessages ReadLiveCards(CardStore& store, const QString& filter, QList<AddressCard>& cards) {
  int count = 0;
  if (CardFileMessages failed = store.Count(count); !failed.isEmpty()) return failed;
  return store.Scan(count, [&](int, QByteArrayView record) {
    if (HoldsNoCard(record)) return true;
    AddressCard card = AddressCard::FromRecord(record);
    if (!HoldsAddress(card)) return true;
    if (!filter.isEmpty() && !ComposeIndex(card).contains(filter, Qt::CaseInsensitive)) return true;
    cards.append(card);
    return true;
  });
}

QByteArray CardsToVCard(const QList<AddressCard>& cards, VCardVersion version) {
  // The two versions differ only in the VERSION line and the letter case of the types.
  const bool v4 = version == VCardVersion::V4;
  VCardWriter out;
  for (const AddressCard& card : cards) {
    out.Line("BEGIN", u"VCARD");
    out.Line("VERSION", v4 ? u"4.0" : u"3.0");
    out.Line("PRODID", u"-//Werkbank//Adressen//DE");
    out.Line("FN", EscapeVCardText(DisplayName(card)));
    // The empty components hold the places of middle names and suffixes, so that Anrede stands
    // fourth, where CardOf looks for it.
    out.Line("N", Structured({card[Name], card[Vorname], {}, card[Anrede], {}}));
    if (!(card[Zusatz] + card[Strasse] + card[Plz] + card[Ort]).isEmpty())
      out.Line(v4 ? "ADR;TYPE=home" : "ADR;TYPE=HOME",
               Structured({{}, card[Zusatz], card[Strasse], card[Ort], {}, card[Plz], {}}));
    if (!card[Telefon].isEmpty())
      out.Line(v4 ? "TEL;TYPE=home,voice" : "TEL;TYPE=HOME,VOICE", EscapeVCardText(card[Telefon]));
    if (!card[Telefon2].isEmpty())
      out.Line(v4 ? "TEL;TYPE=work,voice" : "TEL;TYPE=WORK,VOICE", EscapeVCardText(card[Telefon2]));
    if (!card[Fax].isEmpty()) out.Line(v4 ? "TEL;TYPE=fax" : "TEL;TYPE=FAX", EscapeVCardText(card[Fax]));
    // Only blank lines at the end are dropped. One in the middle stays, so "a", "", "c" comes back
    // from TakeNote in the same three fields.
    QStringList remarks = {card[Anmerkung1], card[Anmerkung2], card[Anmerkung3]};
    while (!remarks.isEmpty() && remarks.last().isEmpty()) remarks.removeLast();
    if (!remarks.isEmpty()) out.Line("NOTE", EscapeVCardText(remarks.join(u'\n')));
    out.Line("END", u"VCARD");
  }
  return out.Bytes();
}

std::optional<QByteArray> ReadVCardFile(const QString& path, QString& why) {
  return ReadImportFile(path, kLargestVCardFile, why);
}

bool IsVCardName(const QString& path) {
  return path.endsWith(QLatin1String(".vcf"), Qt::CaseInsensitive) ||
         path.endsWith(QLatin1String(".vcard"), Qt::CaseInsensitive);
}

VCardCards VCardToCards(QByteArrayView bytes) {
  VCardCards result;
  // Every card taken, with its place in result.repeated once it came again (-1 before).
  QHash<QString, int> taken;
  int withoutAddress = 0;  // named once, however many there are
  VCardFile file = ParseVCards(bytes, [&](VCard&& vcard) {
    QStringList notFitting;
    AddressCard card = CardOf(vcard, notFitting);
    int replaced = 0;
    for (int k = Anrede; k < kFieldCount; ++k) {
      bool cut = false;
      card.fields[k] = Fitted(card.fields[k], k, replaced, cut);
      const QString caption = QString::fromUtf16(kCaptions[k]);
      if (cut && !notFitting.contains(caption)) notFitting.append(caption);
    }
    if (!HoldsAddress(card)) {
      ++withoutAddress;
      return;
    }
    if (IsDeletedIndex(ComposeIndex(card))) {
      // The card file takes a card whose index begins so for a deleted one.
      result.skipped.append(Label(card) + QStringLiteral(": beginnt mit „@“"));
      return;
    }
    const QString whole = WholeCardKey(card);
    // Two cards that differ only in what Fitted cut off count as the same. For the cards A, B, A,
    // A the entry of A goes from -1 to 0, its place in `repeated`, with the count 1, and then the
    // count rises to 2. Since this precedes the limit below, repeats of cards already taken are
    // not counted in `notRead`.
    if (const auto again = taken.constFind(whole); again != taken.cend()) {
      if (*again < 0) {
        taken[whole] = static_cast<int>(result.repeated.size());
        result.repeated.append({Label(card), 1});
      } else {
        ++result.repeated[*again].second;
      }
      return;
    }
    if (result.cards.size() >= 2 * kMaxCardCount) {
      ++result.notRead;
      return;
    }
    taken.insert(whole, -1);
    result.replacedCharacters += replaced;
    if (!notFitting.isEmpty())
      result.cut.append(Label(card) + QStringLiteral(": ") + notFitting.join(QStringLiteral(", ")));
    result.cards.append(card);
  });
  if (withoutAddress > 0)
    result.skipped.prepend(withoutAddress == 1
                               ? QStringLiteral("eine Adresse ohne Name, Anschrift und Telefon")
                               : QStringLiteral("%1 Adressen ohne Name, Anschrift und Telefon").arg(withoutAddress));
  result.readable = file.readable;
  result.problems = std::move(file.problems);
  return result;
}

CardImport ImportCards(CardStore& store, const QList<AddressCard>& cards) {
  CardImport result;
  int count = 0;
  result.messages = store.Count(count);
  QSet<QString> present;
  QList<int> freeSlots;
  if (result.messages.isEmpty())
    result.messages = store.Scan(count, [&](int record, QByteArrayView bytes) {
      // Free slots are kept for reuse. Other records without a card are neither reused nor
      // compared.
      if (IsFreeSlot(bytes))
        freeSlots.append(record);
      else if (!HoldsNoCard(bytes))
        present.insert(SameCardKey(AddressCard::FromRecord(bytes)));
      return true;
    });
  // Without a full scan it is unknown what is present and which places are free, so nothing is
  // planned at all.
  if (!result.messages.isEmpty()) {
    result.failed = true;
    result.leftOver = static_cast<int>(cards.size());
    return result;
  }
  QList<platform::RecordWrite> writes;
  for (qsizetype i = 0; i < cards.size(); ++i) {
    // `present` holds what the store had before this import and is not added to, so two new cards
    // with the same index text but different other fields both go in.
    if (present.contains(SameCardKey(cards[i]))) {
      ++result.present;
      continue;
    }
    int record = 0;
    if (!freeSlots.isEmpty()) {
      record = freeSlots.takeFirst();
    } else if (count < kMaxCardCount) {
      // Records are numbered from 1: with 10 records in the file the next card becomes record 11.
      record = ++count;
    } else {
      // A full file ends the loop but is no failure: the cards planned so far are still written,
      // and the message travels with `failed` false.
      result.messages.append(
          {CardFileMessage::Kind::Refusal,
           QStringLiteral("Die Adressen-Kartei ist voll: sie fasst %1 Karteiblätter.").arg(kMaxCardCount)});
      result.leftOver = static_cast<int>(cards.size() - i);
      break;
    }
    AddressCard stored = cards[i];
    // The stored index text depends on the record number, so it can be made only once the place is
    // known.
    stored[Index] = StoredIndexText(ComposeIndex(cards[i]), record);
    writes.append({record, stored.ToRecord()});
  }
  if (writes.isEmpty()) return result;
  if (CardFileMessages failed = store.Write(writes); !failed.isEmpty()) {
    result.messages = failed;
    result.failed = true;
    // Of 10 cards, 2 present, 3 without a place and 5 planned: a failed write raises `leftOver`
    // from 3 to 8.
    result.leftOver += static_cast<int>(writes.size());
    return result;
  }
  result.imported = static_cast<int>(writes.size());
  return result;
}

QString CardImportSummary(const VCardCards& read, const CardImport& written) {
  if (!read.readable) return QStringLiteral("Die Datei ist keine vCard-Datei; es wurde nichts übernommen.");
  QStringList why;
  for (const CardFileMessage& message : written.messages) why.append(message.text);
  if (written.failed) return QStringLiteral("Es wurde keine Adresse übernommen.\n") + why.join(u'\n');
  QString text = QStringLiteral("%1 Adressen übernommen.").arg(written.imported);
  if (written.present > 0)
    text += QStringLiteral("\n%1 Adressen waren schon in der Kartei und wurden nicht noch einmal übernommen.")
                .arg(written.present);
  // Cards the store had no place for and cards VCardToCards did not take are told as one number,
  // with the reasons for both below it.
  if (written.leftOver + read.notRead > 0) {
    if (read.notRead > 0)
      why.append(QStringLiteral("Die Adressen-Kartei fasst %1 Karteiblätter; die Datei hat mehr als doppelt so "
                                "viele verschiedene Adressen.")
                     .arg(kMaxCardCount));
    text += QStringLiteral("\n%1 Adressen nicht übernommen:\n").arg(written.leftOver + read.notRead) + why.join(u'\n');
  }
  if (!read.repeated.isEmpty()) {
    QStringList repeated;
    for (const auto& [label, again] : read.repeated)
      repeated.append(QStringLiteral("%1 (%2-mal wiederholt)").arg(label).arg(again));
    text += Listed(QStringLiteral("Mehrfach in der Datei, nur einmal übernommen:"), repeated);
  }
  if (!read.skipped.isEmpty()) text += Listed(QStringLiteral("Übersprungen:"), read.skipped);
  if (!read.problems.isEmpty()) text += Listed(QStringLiteral("In der Datei:"), read.problems);
  if (!read.cut.isEmpty()) text += Listed(QStringLiteral("Gekürzt, weil das Karteiblatt nicht mehr fasst:"), read.cut);
  if (read.replacedCharacters > 0)
    text += QStringLiteral(
                "\n%1 Zeichen, die die Kartei nicht speichern kann, durch den nächsten Buchstaben oder "
                "„?“ ersetzt.")
                .arg(read.replacedCharacters);
  return text;
}

}  // namespace werkbank::interchange
