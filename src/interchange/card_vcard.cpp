#include "interchange/card_vcard.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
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

// "Vorname Name", as people are called; empty when the card names nobody.
QString PersonName(const AddressCard& card) {
  const QString given = card[Vorname].trimmed();
  const QString family = card[Name].trimmed();
  if (!given.isEmpty() && !family.isEmpty()) return given + u' ' + family;
  return given + family;
}

// What an address book shows for the card in its list: the person's name, or else the
// card's index text without its empty parts, or else its first phone number or remark.
QString ReadableName(const AddressCard& card) {
  if (QString name = PersonName(card); !name.isEmpty()) return name;
  if (QString name = NameLine(card).trimmed(); !name.isEmpty()) return name;
  QStringList parts = {card[Strasse].trimmed(), card[Ort].trimmed()};
  parts.removeIf([](const QString& part) { return part.trimmed().isEmpty(); });
  if (!parts.isEmpty()) return parts.join(QStringLiteral(", "));
  for (const Field field : {Telefon, Telefon2, Fax, Anmerkung1, Anmerkung2, Anmerkung3})
    if (!card[field].trimmed().isEmpty()) return card[field].trimmed();
  return {};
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

// What a card could not hold, by kind, with how many of each: in the order met.
class LeftOut {
 public:
  void Add(const QString& kind, int count = 1) {
    for (auto& [known, n] : kinds_)
      if (known == kind) {
        n += count;
        return;
      }
    kinds_.append({kind, count});
  }
  const QList<std::pair<QString, int>>& Kinds() const { return kinds_; }

 private:
  QList<std::pair<QString, int>> kinds_;
};

// A line for the remark lines, and under which kind it is counted when it finds no room.
struct Extra {
  QString line;
  QString kind;
};

// The note and then the extras onto the three remark lines. Of the note, more lines than
// that are joined into the last, and a line too long for its field goes on in the next while
// remark lines are free. The extras take the lines the note leaves, one a line while there
// are enough, otherwise side by side; what finds no room is left out. True when lines of
// the note were joined.
bool TakeRemarks(const VCard& vcard, const QList<Extra>& extras, AddressCard& card, LeftOut& leftOut) {
  QStringList lines;
  for (const VCardProperty* note : vcard.All("NOTE")) {
    QString text = VCardText(note->value);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    lines += text.split(u'\n');
  }
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  bool joined = false;
  if (lines.size() > kRemarkLines) {
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    if (lines.size() > kRemarkLines) {
      lines[kRemarkLines - 1] = lines.mid(kRemarkLines - 1).join(u' ');
      lines.resize(kRemarkLines);
      joined = true;
    }
  }
  const int width = kFieldWidths[Anmerkung1];
  for (qsizetype i = 0; i < lines.size() && lines.size() < kRemarkLines; ++i) {
    if (lines[i].size() <= width) continue;
    qsizetype cut = lines[i].lastIndexOf(u' ', width);
    const bool atBlank = cut > 0;
    if (!atBlank) cut = width;
    lines.insert(i + 1, lines[i].mid(cut + (atBlank ? 1 : 0)));
    lines[i].truncate(cut);
  }
  const bool ownLines = extras.size() <= kRemarkLines - lines.size();
  bool opened = false;  // the last line is one of extras that may take another beside it
  for (const Extra& extra : extras) {
    if (extra.line.size() > width) {
      leftOut.Add(extra.kind);
    } else if (!ownLines && opened && lines.last().size() + 2 + extra.line.size() <= width) {
      lines.last() += QStringLiteral("; ") + extra.line;
    } else if (lines.size() < kRemarkLines) {
      lines.append(extra.line);
      opened = true;
    } else {
      leftOut.Add(extra.kind);
    }
  }
  for (int i = 0; i < lines.size(); ++i) card.fields[Anmerkung1 + i] = lines[i];
  return joined;
}

bool IsGermany(const QString& country) {
  static const QSet<QString> names = {QStringLiteral("deutschland"), QStringLiteral("germany"),
                                      QStringLiteral("de"),          QStringLiteral("d"),
                                      QStringLiteral("deu"),         QStringLiteral("ger"),
                                      QStringLiteral("brd"),         QStringLiteral("bundesrepublik deutschland"),
                                      QStringLiteral("allemagne"),   QStringLiteral("germania"),
                                      QStringLiteral("alemania"),    QStringLiteral("duitsland")};
  return names.contains(country.trimmed().toLower());
}

// A birthday as vCards give it: "1960-02-29", "19600229", "--0229", "--02-29", with a
// time or without; nothing for a text that is no date.
std::optional<CardBirthday> BirthdayIn(const QString& value) {
  static const QRegularExpression date(QStringLiteral("^\\s*(\\d{4}|--)-?(\\d\\d)-?(\\d\\d)(?:$|[T\\s])"));
  const QRegularExpressionMatch match = date.match(value);
  if (!match.hasMatch()) return std::nullopt;
  CardBirthday birthday;
  // 1604 is how one address book marks a birthday whose year nobody knows.
  if (match.captured(1) != QLatin1String("--") && match.captured(1) != QLatin1String("1604"))
    birthday.year = match.captured(1).toInt();
  birthday.month = match.captured(2).toInt();
  birthday.day = match.captured(3).toInt();
  if (!QDate(birthday.year > 0 ? birthday.year : 2000, birthday.month, birthday.day).isValid()) return std::nullopt;
  return birthday;
}

QString BirthdayText(const CardBirthday& birthday) {
  QString text = QStringLiteral("%1.%2.").arg(birthday.day, 2, 10, QChar(u'0')).arg(birthday.month, 2, 10, QChar(u'0'));
  if (birthday.year > 0) text += QString::number(birthday.year);
  return text;
}

// How the user knows what else a vCard may carry; nothing for what is no address data of
// the person (the file's own bookkeeping) or has its place on the card.
std::optional<QString> OtherKind(const QByteArray& name) {
  static const QSet<QByteArray> taken = {"VERSION",     "PRODID",
                                         "REV",         "UID",
                                         "FN",          "N",
                                         "ADR",         "TEL",
                                         "NOTE",        "EMAIL",
                                         "URL",         "BDAY",
                                         "TITLE",       "ORG",
                                         "LABEL",       "SORT-STRING",
                                         "KIND",        "SOURCE",
                                         "NAME",        "PROFILE",
                                         "CLASS",       "X-ABLABEL",
                                         "X-ABUID",     "X-ABADR",
                                         "X-ABSHOWAS",  "X-MOZILLA-HTML",
                                         "X-IRMC-LUID", "X-EVOLUTION-FILE-AS"};
  static const QHash<QByteArray, QString> kinds = {
      {"PHOTO", QStringLiteral("Foto")},
      {"LOGO", QStringLiteral("Logo")},
      {"SOUND", QStringLiteral("Ton")},
      {"NICKNAME", QStringLiteral("Spitzname")},
      {"ANNIVERSARY", QStringLiteral("Jahrestag")},
      {"X-ANNIVERSARY", QStringLiteral("Jahrestag")},
      {"ROLE", QStringLiteral("Funktion")},
      {"CATEGORIES", QStringLiteral("Kategorien")},
      {"GEO", QStringLiteral("Geoposition")},
      {"TZ", QStringLiteral("Zeitzone")},
      {"IMPP", QStringLiteral("Messenger")},
      {"X-AIM", QStringLiteral("Messenger")},
      {"X-JABBER", QStringLiteral("Messenger")},
      {"X-SKYPE", QStringLiteral("Messenger")},
      {"X-ICQ", QStringLiteral("Messenger")},
      {"X-MSN", QStringLiteral("Messenger")},
      {"X-YAHOO", QStringLiteral("Messenger")},
      {"X-GOOGLE-TALK", QStringLiteral("Messenger")},
      {"RELATED", QStringLiteral("Beziehungen")},
      {"X-ABRELATEDNAMES", QStringLiteral("Beziehungen")},
      {"X-SPOUSE", QStringLiteral("Beziehungen")},
      {"GENDER", QStringLiteral("Geschlecht")},
      {"KEY", QStringLiteral("Schlüssel")},
      {"LANG", QStringLiteral("Sprache")},
      {"MEMBER", QStringLiteral("Gruppenmitglieder")},
      {"AGENT", QStringLiteral("Vertretung")},
  };
  if (taken.contains(name)) return std::nullopt;
  return kinds.value(name, QStringLiteral("sonstige Angaben"));
}

// The town line of an address abroad: the town with region and country where the field
// has room for them, so that a label reaches it; what has none is left to the caller.
QString TownAbroad(const QString& town, QString& region, QString& country) {
  const auto joined = [](QStringList parts) {
    parts.removeIf([](const QString& part) { return part.isEmpty(); });
    return parts.join(QStringLiteral(", "));
  };
  const int width = kFieldWidths[Ort];
  if (const QString full = joined({town, region, country}); full.size() <= width) {
    region.clear();
    country.clear();
    return full;
  }
  if (const QString withCountry = joined({town, country}); withCountry.size() <= width) {
    country.clear();
    return withCountry;
  }
  return town;
}

// A card as read from a vCard, with what it could not hold.
struct CardOfVCard {
  AddressCard card;
  QStringList notFitting;                  // what was changed to fit
  QList<std::pair<QString, int>> leftOut;  // what was left out, by kind, with how many
  std::optional<CardBirthday> birthday;
  QString uid;
};

CardOfVCard CardOf(const VCard& vcard) {
  CardOfVCard result;
  AddressCard& card = result.card;
  LeftOut leftOut;
  QList<Extra> extras;
  if (const VCardProperty* n = vcard.First("N")) {
    const QStringList parts = VCardComponents(n->value);
    card[Name] = parts.value(0);
    // Middle names are given names too.
    card[Vorname] = parts.value(1);
    if (!parts.value(2).trimmed().isEmpty())
      card[Vorname] += (card[Vorname].isEmpty() ? QString() : QStringLiteral(" ")) + parts.value(2);
    card[Anrede] = parts.value(3);
    if (!parts.value(4).trimmed().isEmpty()) leftOut.Add(QStringLiteral("Namenszusatz"));
  }

  QString country;
  const QList<const VCardProperty*> addresses = vcard.All("ADR");
  if (!addresses.isEmpty()) {
    const auto home = std::find_if(addresses.begin(), addresses.end(),
                                   [](const VCardProperty* adr) { return adr->types.contains(QLatin1String("HOME")); });
    const QStringList parts = VCardComponents((home != addresses.end() ? *home : addresses.first())->value);
    card[Zusatz] = parts.value(1);
    card[Strasse] = parts.value(2).trimmed().isEmpty() ? parts.value(0) : parts.value(2);
    card[Ort] = parts.value(3);
    card[Plz] = parts.value(5);
    QString region = parts.value(4).trimmed();
    country = parts.value(6).trimmed();
    // German addresses go without their country; a label abroad needs it.
    if (IsGermany(country)) country.clear();
    if (!country.isEmpty()) card[Ort] = TownAbroad(card[Ort].trimmed(), region, country);
    if (!region.isEmpty()) leftOut.Add(QStringLiteral("Region"));
    if (addresses.size() > 1) leftOut.Add(QStringLiteral("weitere Anschriften"), int(addresses.size() - 1));
  }
  const QList<const VCardProperty*> organisations = vcard.All("ORG");
  if (!organisations.isEmpty()) {
    QStringList parts = VCardComponents(organisations.first()->value);
    parts.removeIf([](const QString& part) { return part.trimmed().isEmpty(); });
    const QString organisation = parts.join(QStringLiteral(", "));
    if (card[Zusatz].trimmed().isEmpty())
      card[Zusatz] = organisation;
    else if (!organisation.isEmpty() && organisation != card[Zusatz].trimmed())
      extras.append({QStringLiteral("Firma: ") + organisation, QStringLiteral("Firma")});
    if (organisations.size() > 1) leftOut.Add(QStringLiteral("weitere Firmen"), int(organisations.size() - 1));
  }
  if (const int more = TakePhones(vcard, card); more > 0) leftOut.Add(QStringLiteral("weitere Telefonnummern"), more);

  // What has its place in the remark lines, each of a kind once; the rest is counted.
  const auto firstOf = [&](QByteArrayView property, const QString& label, const QString& kind) {
    bool first = true;
    for (const VCardProperty* found : vcard.All(property)) {
      QString value = VCardText(found->value).simplified();
      if (value.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) value = value.mid(7);
      if (value.isEmpty()) continue;
      if (first)
        extras.append({label + value, kind});
      else
        leftOut.Add(kind);
      first = false;
    }
  };
  firstOf("TITLE", QStringLiteral("Position: "), QStringLiteral("Position"));
  firstOf("EMAIL", QStringLiteral("E-Mail: "), QStringLiteral("E-Mail"));
  firstOf("URL", QStringLiteral("Web: "), QStringLiteral("Web-Adresse"));
  if (const VCardProperty* bday = vcard.First("BDAY")) {
    const QString value = VCardText(bday->value).simplified();
    result.birthday = BirthdayIn(value);
    if (!value.isEmpty())
      extras.append({QStringLiteral("Geburtstag: ") + (result.birthday ? BirthdayText(*result.birthday) : value),
                     QStringLiteral("Geburtstag")});
  }
  if (!country.isEmpty()) extras.append({QStringLiteral("Land: ") + country, QStringLiteral("Land")});
  for (const VCardProperty& property : vcard.properties)
    if (const std::optional<QString> kind = OtherKind(property.name);
        kind && (property.binary || !property.value.trimmed().isEmpty() || property.name == "AGENT"))
      leftOut.Add(*kind);
  if (TakeRemarks(vcard, extras, card, leftOut))
    result.notFitting.append(QStringLiteral("Zeilen der Anmerkung zusammengefasst"));
  // A company or a name given only as a whole: the display name becomes the name, unless it
  // is only what the card shows without it (the addition, or what an export made of a card
  // without a name).
  if (card[Name].trimmed().isEmpty() && card[Vorname].trimmed().isEmpty() && card[Anrede].trimmed().isEmpty()) {
    if (const VCardProperty* fn = vcard.First("FN")) {
      const QString name = VCardText(fn->value).trimmed();
      if (name != card[Zusatz].trimmed() && name != ReadableName(card)) card[Name] = name;
    }
  }
  result.leftOut = leftOut.Kinds();
  if (const VCardProperty* uid = vcard.First("UID")) result.uid = VCardText(uid->value).trimmed();
  return result;
}

// A field as a card holds it: one line, Windows-1252, within its width.
QString Fitted(const QString& value, int field, int& replaced, bool& cut) {
  QString line = value;
  line.replace(QLatin1String("\r\n"), QLatin1String(", ")).replace(u'\n', QLatin1String(", "));
  for (QChar& ch : line) {
    if (ch.unicode() < 0x20 || ch.unicode() == 0x7F) ch = u' ';
    // The control characters of the upper half are the holes of Windows-1252: no letters.
    if (ch.unicode() >= 0x80 && ch.unicode() <= 0x9F) {
      ch = u'?';
      ++replaced;
    }
  }
  line = platform::NearestWin1252Text(line, replaced);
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

// A card keeps its record number for as long as it lives: with the installation, what
// names it wherever it travels.
QString CardUid(const QString& installation, int record) {
  return QStringLiteral("werkbank-adresse-%1-%2@werkbank").arg(installation).arg(record);
}

// The record number at the end of a stored index text; 0 when there is none.
int RecordOfIndex(const QString& index) {
  const QString text = index.trimmed();
  bool ok = false;
  const int record = text.mid(text.lastIndexOf(u' ') + 1).toInt(&ok);
  return ok && record > 0 ? record : 0;
}

// The record a UID of this installation names; 0 for any other UID.
int RecordOfUid(const QString& uid, const QString& installation) {
  if (installation.isEmpty()) return 0;
  const QString head = CardUid(installation, 0).chopped(QStringLiteral("0@werkbank").size());
  if (!uid.startsWith(head) || !uid.endsWith(QLatin1String("@werkbank"))) return 0;
  bool ok = false;
  const int record = uid.mid(head.size()).chopped(QStringLiteral("@werkbank").size()).toInt(&ok);
  return ok && record > 0 ? record : 0;
}

// The captions of the fields in which two cards differ; a remark line is one "Anmerkung".
QStringList Differences(const AddressCard& one, const AddressCard& other) {
  QStringList captions;
  for (int k = Anrede; k < kFieldCount; ++k) {
    const QString caption = QString::fromUtf16(kCaptions[k]);
    if (platform::RightTrimmed(one.fields[k]) != platform::RightTrimmed(other.fields[k]) && !captions.contains(caption))
      captions.append(caption);
  }
  return captions;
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

QByteArray CardsToVCard(const QList<AddressCard>& cards, VCardVersion version, const QString& installation) {
  const bool v4 = version == VCardVersion::V4;
  VCardWriter out;
  // Index texts stored by older programs lose the last digit of record numbers past 9999, so
  // two cards could end alike: a UID is given once, and a card whose number is in doubt goes
  // without.
  QSet<int> given;
  for (const AddressCard& card : cards) {
    out.Line("BEGIN", u"VCARD");
    out.Line("VERSION", v4 ? u"4.0" : u"3.0");
    out.Line("PRODID", u"-//Werkbank//Adressen//DE");
    if (const int record = RecordOfIndex(card[Index]);
        !installation.isEmpty() && record > 0 && !given.contains(record)) {
      given.insert(record);
      out.Line("UID", EscapeVCardText(CardUid(installation, record)));
    }
    out.Line("FN", EscapeVCardText(ReadableName(card)));
    out.Line("N", Structured({card[Name], card[Vorname], {}, card[Anrede], {}}));
    if (!(card[Zusatz] + card[Strasse] + card[Plz] + card[Ort]).isEmpty())
      out.Line(v4 ? "ADR;TYPE=home" : "ADR;TYPE=HOME",
               Structured({{}, card[Zusatz], card[Strasse], card[Ort], {}, card[Plz], {}}));
    if (!card[Telefon].isEmpty())
      out.Line(v4 ? "TEL;TYPE=home,voice" : "TEL;TYPE=HOME,VOICE", EscapeVCardText(card[Telefon]));
    if (!card[Telefon2].isEmpty())
      out.Line(v4 ? "TEL;TYPE=work,voice" : "TEL;TYPE=WORK,VOICE", EscapeVCardText(card[Telefon2]));
    if (!card[Fax].isEmpty()) out.Line(v4 ? "TEL;TYPE=fax" : "TEL;TYPE=FAX", EscapeVCardText(card[Fax]));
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
  LeftOut leftOut;         // of all cards taken
  VCardFile file = ParseVCards(bytes, [&](VCard&& vcard) {
    CardOfVCard read = CardOf(vcard);
    AddressCard& card = read.card;
    int replaced = 0;
    for (int k = Anrede; k < kFieldCount; ++k) {
      bool cut = false;
      card.fields[k] = Fitted(card.fields[k], k, replaced, cut);
      const QString caption = QString::fromUtf16(kCaptions[k]);
      if (cut && !read.notFitting.contains(caption)) read.notFitting.append(caption);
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
    QStringList told = read.notFitting;
    for (const auto& [kind, count] : read.leftOut) {
      told.append(count == 1 ? kind : QStringLiteral("%1 (%2)").arg(kind).arg(count));
      leftOut.Add(kind, count);
    }
    if (replaced > 0) told.append(Counted(replaced, u"Zeichen ersetzt", u"Zeichen ersetzt"));
    if (!told.isEmpty()) result.cut.append(Label(card) + QStringLiteral(": ") + told.join(QStringLiteral(", ")));
    if (read.birthday) {
      read.birthday->who = PersonName(card).isEmpty() ? Label(card) : PersonName(card);
      result.birthdays.append(*read.birthday);
    }
    result.cards.append(card);
    result.uids.append(read.uid);
  });
  if (withoutAddress > 0)
    result.skipped.prepend(withoutAddress == 1
                               ? QStringLiteral("eine Adresse ohne Name, Anschrift und Telefon")
                               : QStringLiteral("%1 Adressen ohne Name, Anschrift und Telefon").arg(withoutAddress));
  result.leftOut = leftOut.Kinds();
  result.readable = file.readable;
  result.problems = std::move(file.problems);
  return result;
}

CardImport ImportCards(CardStore& store, const QList<AddressCard>& cards, const QStringList& uids,
                       const QString& installation) {
  CardImport result;
  int count = 0;
  result.messages = store.Count(count);
  // The cards of the file by what tells them apart, each whole card once.
  QHash<QString, AddressCard> present;
  QSet<QString> wholeCards;
  // The records that UIDs of this installation name, and what they hold.
  QHash<int, AddressCard> named;
  for (const QString& uid : uids)
    if (const int record = RecordOfUid(uid, installation); record > 0) named.insert(record, {});
  QList<int> freeSlots;
  if (result.messages.isEmpty())
    result.messages = store.Scan(count, [&](int record, QByteArrayView bytes) {
      if (IsFreeSlot(bytes)) {
        freeSlots.append(record);
      } else if (!HoldsNoCard(bytes)) {
        const AddressCard card = AddressCard::FromRecord(bytes);
        const QString key = SameCardKey(card);
        if (!present.contains(key)) present.insert(key, card);
        wholeCards.insert(WholeCardKey(card));
        if (const auto slot = named.find(record); slot != named.end()) *slot = card;
      }
      return true;
    });
  if (!result.messages.isEmpty()) {
    result.failed = true;
    result.leftOver = static_cast<int>(cards.size());
    return result;
  }
  QList<platform::RecordWrite> writes;
  for (qsizetype i = 0; i < cards.size(); ++i) {
    const AddressCard& card = cards[i];
    // Which card of the file this one is: the one its UID names, as long as that card still
    // has its name or its address (the record may hold someone else by now), or else the one
    // with its index text.
    const AddressCard* there = nullptr;
    if (const auto slot = named.constFind(RecordOfUid(uids.value(i), installation));
        slot != named.cend() && HoldsAddress(*slot) &&
        (((*slot)[Name] == card[Name] && (*slot)[Vorname] == card[Vorname]) ||
         ((*slot)[Strasse] == card[Strasse] && (*slot)[Ort] == card[Ort])))
      there = &*slot;
    if (!there && wholeCards.contains(WholeCardKey(card))) {
      ++result.present;
      continue;
    }
    if (!there)
      if (const auto same = present.constFind(SameCardKey(card)); same != present.cend()) there = &*same;
    if (there) {
      ++result.present;
      const QStringList differences = Differences(*there, card);
      if (!differences.isEmpty())
        result.differing.append(QStringLiteral("%1: schon vorhanden, %2 abweichend")
                                    .arg(Label(card), differences.join(QStringLiteral(", "))));
      continue;
    }
    int record = 0;
    if (!freeSlots.isEmpty()) {
      record = freeSlots.takeFirst();
    } else if (count < kMaxCardCount) {
      record = ++count;
    } else {
      result.messages.append(
          {CardFileMessage::Kind::Refusal,
           QStringLiteral("Die Adressen-Kartei ist voll: sie fasst %1 Karteiblätter.").arg(kMaxCardCount)});
      result.leftOver = static_cast<int>(cards.size() - i);
      break;
    }
    AddressCard stored = card;
    stored[Index] = StoredIndexText(ComposeIndex(card), record);
    writes.append({record, stored.ToRecord()});
  }
  if (writes.isEmpty()) return result;
  if (CardFileMessages failed = store.Write(writes); !failed.isEmpty()) {
    result.messages = failed;
    result.failed = true;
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
  QString text = Counted(written.imported, u"Adresse", u"Adressen") + QStringLiteral(" übernommen.");
  if (written.present > 0)
    text +=
        u'\n' + (written.present == 1
                     ? QStringLiteral("1 Adresse war schon in der Kartei und wurde nicht noch einmal übernommen.")
                     : QStringLiteral("%1 Adressen waren schon in der Kartei und wurden nicht noch einmal übernommen.")
                           .arg(written.present));
  if (written.leftOver + read.notRead > 0) {
    if (read.notRead > 0)
      why.append(QStringLiteral("Die Adressen-Kartei fasst %1 Karteiblätter; die Datei hat mehr als doppelt so "
                                "viele verschiedene Adressen.")
                     .arg(kMaxCardCount));
    text += u'\n' + Counted(written.leftOver + read.notRead, u"Adresse", u"Adressen") +
            QStringLiteral(" nicht übernommen:\n") + why.join(u'\n');
  }
  if (!written.differing.isEmpty())
    text += Listed(QStringLiteral("Schon in der Kartei, aber mit anderen Angaben (nichts wurde überschrieben):"),
                   written.differing);
  if (!read.repeated.isEmpty()) {
    QStringList repeated;
    for (const auto& [label, again] : read.repeated)
      repeated.append(QStringLiteral("%1 (%2-mal wiederholt)").arg(label).arg(again));
    text += Listed(QStringLiteral("Mehrfach in der Datei, nur einmal übernommen:"), repeated);
  }
  if (!read.skipped.isEmpty()) text += Listed(QStringLiteral("Übersprungen:"), read.skipped);
  if (!read.problems.isEmpty()) text += Listed(QStringLiteral("In der Datei:"), read.problems);
  if (!read.leftOut.isEmpty()) {
    QStringList counts;
    for (const auto& [kind, count] : read.leftOut) counts.append(QStringLiteral("%1: %2").arg(kind).arg(count));
    text += Listed(QStringLiteral("Ohne Platz auf dem Karteiblatt, nicht übernommen (Anzahl):"), counts);
  }
  if (!read.cut.isEmpty())
    text += Listed(QStringLiteral("Nicht ganz übernommen, weil das Karteiblatt nicht mehr fasst:"), read.cut);
  if (read.replacedCharacters > 0)
    text += QStringLiteral(
                "\n%1 Zeichen, die die Kartei nicht speichern kann, durch den nächsten Buchstaben oder "
                "„?“ ersetzt.")
                .arg(read.replacedCharacters);
  return text;
}

}  // namespace werkbank::interchange
