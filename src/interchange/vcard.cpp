#include "interchange/vcard.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <optional>

#include "platform/core/win1252.h"

namespace werkbank::interchange {
namespace {

constexpr qsizetype kFoldWidth = 75;

enum class Charset { Guess, Utf8, Win1252, Latin9, Other, Unknown };

// Old phones and mail programs name their code pages in many ways; Latin-1 and ASCII are
// read as Windows-1252, which holds both.
std::optional<Charset> CharsetNamed(const QByteArray& name) {
  // The names are compared as they stand, in upper case; Take converts the name before it asks.
  static const QSet<QByteArray> utf8 = {"UTF-8", "UTF8"};
  static const QSet<QByteArray> win1252 = {"WINDOWS-1252", "CP1252",    "CP-1252",    "WIN-1252",
                                           "ISO-8859-1",   "ISO8859-1", "ISO_8859-1", "LATIN1",
                                           "LATIN-1",      "US-ASCII",  "ASCII",      "ANSI_X3.4-1968"};
  static const QSet<QByteArray> latin9 = {"ISO-8859-15", "ISO8859-15", "ISO_8859-15", "LATIN9", "LATIN-9"};
  // A missing name is not an unknown one: it gives Guess, while nullopt tells the caller to report
  // the name.
  if (name.isEmpty()) return Charset::Guess;
  if (utf8.contains(name)) return Charset::Utf8;
  if (win1252.contains(name)) return Charset::Win1252;
  if (latin9.contains(name)) return Charset::Latin9;
  return std::nullopt;
}

// Any other character set the system's converters know (Shift_JIS, KOI8-R, Big5, ...).
std::optional<QString> FromCharset(QByteArrayView bytes, const QByteArray& name) {
  QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
  if (!decoder.isValid()) return std::nullopt;
  QString text = decoder(bytes);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

// Of a text in a character set nobody here knows, only its ASCII characters are sure; the
// rest become the replacement character (stored as a counted "?"), so that nothing is
// stored as letters it never was.
QString AsciiOnly(QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : bytes)
    *out++ = static_cast<unsigned char>(c) < 0x80 ? QChar(c) : QChar(QChar::ReplacementCharacter);
  return text;
}

std::optional<QString> FromUtf8(QByteArrayView bytes) {
  // Stateless makes a sequence cut off at the end count as an error instead of being kept for a
  // next call. The conversion runs when the result is assigned to the QString, so hasError must be
  // asked after that.
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = decoder(bytes);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

// ISO-8859-15 is Latin-1 with eight places changed.
QString FromLatin9(QByteArrayView bytes) {
  // Latin-1 maps each byte to the code point of the same number, so the switch can test for the
  // byte: 0xA4 comes in as U+00A4 and leaves as U+20AC, the euro sign.
  QString text = QString::fromLatin1(bytes);
  for (QChar& ch : text) {
    switch (ch.unicode()) {
      case 0xA4:
        ch = QChar(0x20AC);
        break;
      case 0xA6:
        ch = QChar(0x0160);
        break;
      case 0xA8:
        ch = QChar(0x0161);
        break;
      case 0xB4:
        ch = QChar(0x017D);
        break;
      case 0xB8:
        ch = QChar(0x017E);
        break;
      case 0xBC:
        ch = QChar(0x0152);
        break;
      case 0xBD:
        ch = QChar(0x0153);
        break;
      case 0xBE:
        ch = QChar(0x0178);
        break;
      default:
        break;
    }
  }
  return text;
}

QString Decode(QByteArrayView bytes, Charset charset, const QByteArray& name) {
  switch (charset) {
    case Charset::Win1252:
      return platform::DecodeWin1252(bytes);
    case Charset::Latin9:
      return FromLatin9(bytes);
    case Charset::Other:
      if (std::optional<QString> text = FromCharset(bytes, name)) return *text;
      return AsciiOnly(bytes);
    case Charset::Unknown:
      // Bytes that make UTF-8 are hardly ever anything else.
      if (std::optional<QString> text = FromUtf8(bytes)) return *text;
      return AsciiOnly(bytes);
    case Charset::Utf8:
    case Charset::Guess:
      break;
  }
  // Files without a character set are UTF-8 today and Windows-1252 from older programs;
  // bytes that are not UTF-8 can only be the latter.
  if (std::optional<QString> text = FromUtf8(bytes)) return *text;
  return platform::DecodeWin1252(bytes);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Gives bytes, not characters: "=C3=BC" becomes the two bytes C3 BC, which only Decode turns into
// one "ü". An "=" without two hex digits behind it stays as written, except at the very end.
QByteArray FromQuotedPrintable(QByteArrayView text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '=' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      bytes.append(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
      i += 2;
    } else if (text[i] == '=' && i + 1 == text.size()) {
      break;  // a soft line break at the very end
    } else {
      bytes.append(text[i]);
    }
  }
  return bytes;
}

// Where the name and parameters of a line end: the first colon outside double quotes.
qsizetype HeadEnd(QByteArrayView line) {
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ':' && !quoted) return i;
  }
  // No colon, or only colons behind a quote that was never closed: Take counts such a line as no
  // property.
  return -1;
}

// Parts of the head separated by `separator` outside double quotes, the quotes removed.
QList<QByteArray> SplitHead(QByteArrayView head, char separator) {
  // Starts with one empty part, so first() and last() are valid even for an empty head; two
  // separators side by side give an empty part.
  QList<QByteArray> parts(1);
  bool quoted = false;
  for (const char c : head) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == separator && !quoted) {
      parts.append(QByteArray());
    } else {
      parts.last().append(c);
    }
  }
  return parts;
}

// The parameters of a line's head: how its value is encoded and in which character set, its
// TYPE values, and the other parameters as they stand.
struct Parameters {
  QByteArray encoding;
  QByteArray charsetName;
  QStringList types;
  QList<QByteArray> others;
  bool Binary() const { return encoding == "B" || encoding == "BASE64"; }
};

Parameters ReadParameters(const QList<QByteArray>& parts) {
  Parameters parameters;
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const qsizetype equals = parts[i].indexOf('=');
    const QByteArray key = (equals < 0 ? QByteArray() : parts[i].left(equals)).trimmed().toUpper();
    const QByteArray value = (equals < 0 ? parts[i] : parts[i].mid(equals + 1)).trimmed().toUpper();
    if (key == "ENCODING" ||
        (key.isEmpty() && (value == "QUOTED-PRINTABLE" || value == "BASE64" || value == "8BIT" || value == "7BIT"))) {
      parameters.encoding = value;
      continue;
    }
    if (key == "CHARSET") {
      parameters.charsetName = value;
      continue;
    }
    if (key == "TYPE" || key.isEmpty())
      for (const QByteArray& type : SplitHead(value, ','))
        if (!type.trimmed().isEmpty()) parameters.types.append(QString::fromLatin1(type.trimmed()));
    parameters.others.append(parts[i]);
  }
  return parameters;
}

// A value as text: quoted-printable undone and read in its character set.
QString DecodedValue(QByteArrayView raw, const Parameters& parameters, Charset charset) {
  return Decode(parameters.encoding == "QUOTED-PRINTABLE" ? QByteArrayView(FromQuotedPrintable(raw)) : raw, charset,
                parameters.charsetName);
}

// Looks for the word anywhere in the head, so that the bare parameter of version 2.1 is found as
// well as ENCODING=QUOTED-PRINTABLE.
bool IsQuotedPrintable(QByteArrayView line) {
  const qsizetype end = HeadEnd(line);
  return end >= 0 && line.first(end).toByteArray().toUpper().contains("QUOTED-PRINTABLE");
}

// Each logical line of a file of version 2.1, 3.0 or 4.0 (and of vCalendar 1.0): folded lines
// joined, and quoted-printable that carries on after "=" at the end of a line joined with the
// next line as it is (a blank at its start is the text's own).
void ForEachLogicalLine(QByteArrayView bytes, const std::function<void(QByteArrayView)>& take) {
  QByteArray logical;
  bool quotedPrintable = false;
  qsizetype position = 0;
  while (position < bytes.size()) {
    qsizetype end = bytes.indexOf('\n', position);
    if (end < 0) end = bytes.size();
    QByteArrayView line = bytes.sliced(position, end - position);
    position = end + 1;
    if (line.endsWith('\r')) line.chop(1);

    const bool folded = !line.isEmpty() && (line[0] == ' ' || line[0] == '\t');
    const QByteArray upper = line.trimmed().toByteArray().toUpper();
    const bool softBreak = quotedPrintable && logical.endsWith('=') && !upper.startsWith("END:");
    if (!logical.isEmpty() && softBreak) {
      logical.chop(1);
      logical.append(line);
      continue;
    }
    if (!logical.isEmpty() && folded) {
      logical.append(line.sliced(1));
      continue;
    }
    if (!logical.isEmpty()) take(logical);
    logical = line.toByteArray();
    quotedPrintable = IsQuotedPrintable(logical);
  }
  if (!logical.isEmpty()) take(logical);
}

struct Reader {
  VCardFile file;
  std::function<void(VCard&&)> take;  // or kept in file.cards
  std::optional<VCard> open;
  int linesLeftOut = 0;
  int nested = 0;                            // depth inside a card that a card of version 2.1 carries as its agent
  QHash<QByteArray, Charset> otherCharsets;  // the sets a file names beyond the usual ones, once each

  // The name used in the reports. A blank FN does not count; then the components of N are joined
  // in their order, and simplified() removes the gaps of empty ones: "Muster;Eva;;;" gives "Muster
  // Eva".
  static QString NameOf(const VCard& card) {
    if (const VCardProperty* fn = card.First("FN"); fn && !VCardText(fn->value).trimmed().isEmpty())
      return VCardText(fn->value).simplified();
    if (const VCardProperty* n = card.First("N")) {
      const QString name = VCardComponents(n->value).join(u' ').simplified();
      if (!name.isEmpty()) return name;
    }
    return QStringLiteral("ohne Namen");
  }

  // Needs an open card. The report comes before the reset because it takes the name from that
  // card.
  void Incomplete() {
    file.problems.append(
        QStringLiteral("Adresse „%1“: END:VCARD fehlt, die Adresse wurde übersprungen.").arg(NameOf(*open)));
    open.reset();
  }

  void Take(QByteArrayView line) {
    const qsizetype headEnd = HeadEnd(line);
    if (headEnd < 0) {
      if (open && !line.trimmed().isEmpty()) ++linesLeftOut;
      return;
    }
    const QList<QByteArray> parts = SplitHead(line.first(headEnd), ';');
    QByteArray name = parts.first().trimmed().toUpper();
    name = name.mid(name.lastIndexOf('.') + 1);
    const QByteArrayView rawValue = line.sliced(headEnd + 1);
    const bool vcard = (name == "BEGIN" || name == "END") && rawValue.trimmed().toByteArray().toUpper() == "VCARD";
    if (nested > 0) {
      if (vcard) nested += name == "BEGIN" ? 1 : -1;
      return;
    }
    if (name == "BEGIN" || name == "END") {
      if (!vcard) return;
      if (name == "BEGIN") {
        file.readable = true;
        if (open && !open->properties.isEmpty() && open->properties.last().name == "AGENT" &&
            open->properties.last().value.trimmed().isEmpty()) {
          // Someone to call instead, as a card of its own: not one of the address book's.
          nested = 1;
          return;
        }
        if (open) Incomplete();
        open.emplace();
        linesLeftOut = 0;
      } else if (open) {
        if (linesLeftOut > 0)
          file.problems.append(QStringLiteral("Adresse „%1“: %2 Zeilen ohne Eigenschaft ausgelassen.")
                                   .arg(NameOf(*open))
                                   .arg(linesLeftOut));
        if (take)
          take(std::move(*open));
        else
          file.cards.append(std::move(*open));
        open.reset();
      }
      return;
    }
    if (!open) return;

    VCardProperty property;
    property.name = name;
    const Parameters parameters = ReadParameters(parts);
    const QByteArray& charsetName = parameters.charsetName;
    property.types = parameters.types;
    if (parameters.Binary()) {
      property.binary = true;
      open->properties.append(std::move(property));
      return;
    }
    std::optional<Charset> charset = CharsetNamed(charsetName);
    if (!charset) charset = otherCharsets.value(charsetName, Charset::Guess);
    if (charset == Charset::Guess && !charsetName.isEmpty()) {
      charset = QStringDecoder(charsetName.constData()).isValid() ? Charset::Other : Charset::Unknown;
      otherCharsets.insert(charsetName, *charset);
      if (*charset == Charset::Unknown)
        file.problems.append(QStringLiteral("Unbekannter Zeichensatz „%1“: als UTF-8 gelesen, wo es "
                                            "UTF-8 ist, sonst nur die ASCII-Zeichen und „?“ für die übrigen.")
                                 .arg(QString::fromLatin1(charsetName.left(40))));
    }
    property.value = DecodedValue(rawValue, parameters, *charset);
    open->properties.append(std::move(property));
  }
};

}  // namespace

// The name must be given in upper case, as Take stores it. The pointer leads into `properties` and
// is valid only while that list is unchanged.
const VCardProperty* VCard::First(QByteArrayView name) const {
  for (const VCardProperty& property : properties)
    if (property.name == name) return &property;
  return nullptr;
}

QList<const VCardProperty*> VCard::All(QByteArrayView name) const {
  QList<const VCardProperty*> found;
  for (const VCardProperty& property : properties)
    if (property.name == name) found.append(&property);
  return found;
}

VCardFile ParseVCards(QByteArrayView bytes, const std::function<void(VCard&& card)>& take) {
  QByteArray converted;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    bytes = bytes.sliced(3);
  } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    // Some programs on Windows write their address books in UTF-16.
    QStringDecoder decoder(*QStringConverter::encodingForData(bytes));
    converted = QString(decoder(bytes)).toUtf8();
    bytes = converted;
  }

  if (!bytes.contains('\n') && bytes.contains('\r')) {
    // Old Macintosh programs ended lines with CR alone.
    converted = bytes.toByteArray().replace('\r', '\n');
    bytes = converted;
  }

  Reader reader;
  reader.take = take;
  ForEachLogicalLine(bytes, [&reader](QByteArrayView line) { reader.Take(line); });
  if (reader.open) reader.Incomplete();
  return std::move(reader.file);
}

QByteArray PlainLines(QByteArrayView bytes) {
  QByteArray plain;
  ForEachLogicalLine(bytes, [&plain](QByteArrayView line) {
    const qsizetype headEnd = HeadEnd(line);
    if (headEnd < 0) return;
    const QList<QByteArray> parts = SplitHead(line.first(headEnd), ';');
    const Parameters parameters = ReadParameters(parts);
    // Inline binary data (an attachment, a photo) is of no use to the calendar or the cards.
    if (parameters.Binary()) return;
    QByteArray head = parts.first();
    for (const QByteArray& other : parameters.others) head += ';' + other;
    std::optional<Charset> charset = CharsetNamed(parameters.charsetName);
    if (!charset)
      charset = QStringDecoder(parameters.charsetName.constData()).isValid() ? Charset::Other : Charset::Unknown;
    QString value = DecodedValue(line.sliced(headEnd + 1), parameters, *charset);
    // A decoded line break would end the line: it becomes a blank.
    value.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    plain += head + ':' + value.toUtf8() + "\r\n";
  });
  return plain;
}

QString VCardText(QStringView value) {
  QString text;
  text.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] != u'\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    const QChar next = value[++i];
    if (next == u'n' || next == u'N') {
      text += u'\n';
    } else if (next == u'\\' || next == u';' || next == u',' || next == u':') {
      text += next;
    } else {
      text += u'\\';  // not an escape: kept as written (a path, say)
      text += next;
    }
  }
  return text;
}

// Splits before it unescapes: a\;b;c gives "a;b" and "c", where the other order would give three
// components.
QStringList VCardComponents(QStringView value) {
  QStringList components;
  qsizetype start = 0;
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] == u'\\') {
      ++i;
    } else if (value[i] == u';') {
      components.append(VCardText(value.sliced(start, i - start)));
      start = i + 1;
    }
  }
  // The rest after the last separator counts even when empty, so an empty value gives one empty
  // component.
  components.append(VCardText(value.sliced(std::min(start, value.size()))));
  return components;
}

// For components, escape each one before joining them with ";", or the separators would be escaped
// as well.
QString EscapeVCardText(QStringView text) {
  QString escaped;
  escaped.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (ch == u'\\' || ch == u';' || ch == u',') {
      escaped += u'\\';
      escaped += ch;
    } else if (ch == u'\n') {
      escaped += QStringLiteral("\\n");
    } else if (ch == u'\r') {
      // CR and LF together give one line break, written at the LF; a CR alone counts as one too.
      if (i + 1 == text.size() || text[i + 1] != u'\n') escaped += QStringLiteral("\\n");
    } else {
      escaped += ch;
    }
  }
  return escaped;
}

void VCardWriter::Line(QByteArrayView head, QStringView value) {
  const QByteArray line = head.toByteArray() + ':' + value.toUtf8();
  qsizetype start = 0;
  qsizetype room = kFoldWidth;
  while (line.size() - start > room) {
    // line[end] exists, as more than `room` bytes are left. The lower bound in the loop below
    // keeps at least one byte per round, so the folding always ends. An ASCII line of 200 bytes is
    // cut into 75, 74 and 51.
    qsizetype end = start + room;
    // A UTF-8 character stays on one line: never cut before one of its continuation bytes.
    while (end > start + 1 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
    bytes_.append(line.sliced(start, end - start));
    bytes_.append("\r\n ");
    start = end;
    room = kFoldWidth - 1;  // the blank that marks the continuation counts
  }
  bytes_.append(line.sliced(start));
  bytes_.append("\r\n");
}

}  // namespace werkbank::interchange
