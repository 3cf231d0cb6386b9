/*
 * Turns a label design into the bytes of a document file and back. Record is the step between the
 * two: RecordOf and ElementOf translate between elements and records, ToBytes and FromBytes
 * between records and bytes, sharing one table of offsets. The kind letter decides which parts of
 * an element a record carries, and parts foreign to the kind are not kept. Encoding reports
 * elements that do not fit, and decoding counts records it does not know, so neither stops at a
 * single bad entry.
 */
#include "labels/label_document.h"

#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/german_text.h"
#include "platform/core/pad_to_width.h"
#include "platform/core/win1252.h"

namespace werkbank::labels {
namespace {

// One record as it stands in the file: the stock header (kind "G") or one element, its text
// holding a text, a box's fill or a field's number. Texts are Windows-1252 on disk, padded
// with blanks; integers little-endian. Only this file reads and writes it.
struct Record {
  QString text;  // 100 characters on disk
  qint16 left = 0;
  qint16 top = 0;
  qint16 width = 0;
  qint16 height = 0;
  char kind = ' ';
  QString fontName;  // 30 characters on disk
  // Holds the font size in points for texts and fields, and the thickness for boxes and lines.
  qint32 size = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  qint32 colour = 0;
};

constexpr int kRecordTextWidth = 100;
constexpr int kRecordFontNameWidth = 30;
// Each offset is the one before plus that part's width: the text fills 0 to 99, four 2-byte
// numbers follow up to 107, the kind sits at 108, and the font name runs from 109 to 138. Changing
// one moves everything behind it and makes existing files unreadable.
constexpr int kLeftAt = 100;
constexpr int kTopAt = 102;
constexpr int kWidthAt = 104;
constexpr int kHeightAt = 106;
constexpr int kKindAt = 108;
constexpr int kFontNameAt = 109;
constexpr int kSizeAt = 139;
constexpr int kBoldAt = 143;
constexpr int kItalicAt = 144;
constexpr int kUnderlineAt = 145;
constexpr int kColourAt = 146;
constexpr int kUnusedAt = 150;

// ToBytes copies the whole result without checking its length, so it must be exactly `width`
// bytes. Padding comes before encoding because Windows-1252 uses one byte per character.
QByteArray Text(const QString& text, int width) { return platform::EncodeWin1252(platform::PadToWidth(text, width)); }

char Flag(bool on) { return on ? 'Y' : ' '; }

// Exactly kLabelRecordSize bytes; the eight unused bytes at the end are zero.
QByteArray ToBytes(const Record& record) {
  QByteArray bytes(kLabelRecordSize, '\0');
  char* out = bytes.data();
  std::ranges::copy(Text(record.text, kRecordTextWidth), out);
  qToLittleEndian<qint16>(record.left, out + kLeftAt);
  qToLittleEndian<qint16>(record.top, out + kTopAt);
  qToLittleEndian<qint16>(record.width, out + kWidthAt);
  qToLittleEndian<qint16>(record.height, out + kHeightAt);
  out[kKindAt] = record.kind;
  std::ranges::copy(Text(record.fontName, kRecordFontNameWidth), out + kFontNameAt);
  qToLittleEndian<qint32>(record.size, out + kSizeAt);
  out[kBoldAt] = Flag(record.bold);
  out[kItalicAt] = Flag(record.italic);
  out[kUnderlineAt] = Flag(record.underline);
  qToLittleEndian<qint32>(record.colour, out + kColourAt);
  // Stops the build when the offsets no longer add up to the record size, here 150 + 8 = 158.
  static_assert(kUnusedAt + 8 == kLabelRecordSize);
  return bytes;
}

// A record from the bytes of the file; a short last record reads as if the missing bytes
// were blanks and zeros. Texts keep their padding.
Record FromBytes(QByteArrayView bytes) {
  // A short record is completed the way a fresh record starts: blank texts, zero numbers.
  QByteArray full = ToBytes(Record{});
  // Lays the bytes at hand over the blank record. A 120-byte piece supplies the text, the
  // position, the kind and eleven characters of the font name, while the size stays 0 and the
  // styles stay off.
  std::copy_n(bytes.data(), std::min<qsizetype>(bytes.size(), kLabelRecordSize), full.data());
  const char* in = full.constData();
  Record record;
  record.text = platform::DecodeWin1252(QByteArrayView(in, kRecordTextWidth));
  record.left = qFromLittleEndian<qint16>(in + kLeftAt);
  record.top = qFromLittleEndian<qint16>(in + kTopAt);
  record.width = qFromLittleEndian<qint16>(in + kWidthAt);
  record.height = qFromLittleEndian<qint16>(in + kHeightAt);
  record.kind = in[kKindAt];
  record.fontName = platform::DecodeWin1252(QByteArrayView(in + kFontNameAt, kRecordFontNameWidth));
  record.size = qFromLittleEndian<qint32>(in + kSizeAt);
  // Any character other than 'Y' reads as off.
  record.bold = in[kBoldAt] == 'Y';
  record.italic = in[kItalicAt] == 'Y';
  record.underline = in[kUnderlineAt] == 'Y';
  record.colour = qFromLittleEndian<qint32>(in + kColourAt);
  return record;
}

constexpr char kHeaderKind = 'G';
constexpr int kLargestFieldNumber = 99999;

// Rounds first, as RecordOf does when storing: 32767.4 fits, 32767.5 becomes 32768 and does not. A
// non-number fails both comparisons and is refused too.
bool FitsShort(double value) {
  const double rounded = std::round(value);
  return rounded >= std::numeric_limits<qint16>::min() && rounded <= std::numeric_limits<qint16>::max();
}

bool FitsLong(double value) {
  const double rounded = std::round(value);
  return rounded >= std::numeric_limits<qint32>::min() && rounded <= std::numeric_limits<qint32>::max();
}

// Guards the cast in ElementOf, whose switch handles just these letters. A new ElementKind has to
// be added here as well, or its records are skipped on reading. The header's 'G' is tested before
// this.
bool IsKnownKind(char kind) {
  switch (kind) {
    case 'T':
    case 'V':
    case 'F':
    case 'B':
    case 'L':
      return true;
    default:
      return false;
  }
}

bool IsField(ElementKind kind) { return kind == ElementKind::VariableField || kind == ElementKind::FixedField; }

std::optional<Record> RecordOf(const LabelElement& element) {
  // Font sizes are stored as whole points, so 9.5 comes back as 10.
  const int size = (element.kind == ElementKind::Box || element.kind == ElementKind::Line)
                       ? element.thickness
                       : static_cast<int>(std::lround(element.fontSize));
  // Refuses the element instead of letting the casts below wrap: a left of 40000 would turn into
  // -25536.
  if (!FitsShort(element.left) || !FitsShort(element.top) || !FitsShort(element.width) || !FitsShort(element.height) ||
      !FitsLong(size))
    return std::nullopt;
  Record record;
  record.kind = static_cast<char>(element.kind);
  record.left = static_cast<qint16>(std::lround(element.left));
  record.top = static_cast<qint16>(std::lround(element.top));
  record.width = static_cast<qint16>(element.width);
  record.height = static_cast<qint16>(element.height);
  record.colour = element.colour;
  record.size = size;
  switch (element.kind) {
    case ElementKind::Text:
    case ElementKind::VariableField:
    case ElementKind::FixedField:
      record.fontName = element.fontName;
      record.bold = element.bold;
      record.italic = element.italic;
      record.underline = element.underline;
      record.text =
          IsField(element.kind)
              ? QStringLiteral("%1").arg(std::clamp(element.fieldNumber, 0, kLargestFieldNumber), 5, 10, QChar(u'0'))
              : element.text;
      break;
    case ElementKind::Box:
      record.text = element.fill;
      break;
    case ElementKind::Line:
      break;
  }
  return record;
}

// The number a field record's text starts with, as far as five digits can write it back.
int LeadingNumber(QStringView text) {
  text = text.trimmed();
  int value = 0;
  for (const QChar ch : text) {
    // Stops at the first character that is not a digit, so "00012 x" gives 12, while "-5" and a
    // blank text give 0.
    if (ch < u'0' || ch > u'9') break;
    // Capping at every digit keeps the next step far inside int: at most 99999 * 10 + 9. A text of
    // "123456" gives 99999.
    value = std::min(value * 10 + (ch.unicode() - u'0'), kLargestFieldNumber);
  }
  return value;
}

// Expects a kind that IsKnownKind accepts. Parts the kind does not use keep the defaults of a new
// LabelElement.
LabelElement ElementOf(const Record& record) {
  LabelElement element;
  element.kind = static_cast<ElementKind>(record.kind);
  element.left = record.left;
  element.top = record.top;
  element.width = record.width;
  element.height = record.height;
  element.colour = record.colour;
  switch (element.kind) {
    case ElementKind::Text:
    case ElementKind::VariableField:
    case ElementKind::FixedField:
      // Takes off the blanks that pad the name to 30 characters on disk, so it compares equal to
      // the name that was saved.
      element.fontName = platform::RightTrimmed(record.fontName).toString();
      element.fontSize = record.size;
      element.bold = record.bold;
      element.italic = record.italic;
      element.underline = record.underline;
      if (IsField(element.kind))
        element.fieldNumber = LeadingNumber(record.text);
      else
        element.text = platform::BlankTrimmed(record.text).toString();
      break;
    case ElementKind::Box:
      element.fill = platform::RightTrimmed(record.text).toString();
      element.thickness = record.size;
      break;
    case ElementKind::Line:
      element.thickness = record.size;
      break;
  }
  return element;
}

}  // namespace

QString AddressFieldName(int fieldNumber) {
  static const QStringList names = {QStringLiteral("Anrede"), QStringLiteral("Vorname/Name"), QStringLiteral("Zusatz"),
                                    QStringLiteral("Straße"), QStringLiteral("Plz/Ort"),      QStringLiteral("Tel.1"),
                                    QStringLiteral("Tel.2"),  QStringLiteral("Fax")};
  // Field numbers start at 1 and the list at 0, so 4 gives "Straße". The list must keep
  // kAddressFieldCount entries.
  return fieldNumber >= 1 && fieldNumber <= kAddressFieldCount ? names[fieldNumber - 1] : QString();
}

qint64 RecordCount(qint64 fileSize) {
  if (fileSize <= 0) return 0;
  return fileSize / kLabelRecordSize + (fileSize % kLabelRecordSize > kLabelRecordSize / 2 ? 1 : 0);
}

EncodedDocument EncodeLabelDocument(const StockHeader& stock, const QList<LabelElement>& elements) {
  EncodedDocument encoded;
  Record header;
  header.kind = kHeaderKind;
  header.text = stock.ToText();
  encoded.bytes = ToBytes(header);
  for (qsizetype slot = 0; slot < elements.size(); ++slot) {
    const LabelElement& element = elements[slot];
    if (element.deleted) continue;
    const std::optional<Record> record = RecordOf(element);
    if (!record) {
      // The slot counts deleted elements as well, so the number matches the design's own slots:
      // index 2 is reported as 3 even if the first slot was deleted.
      encoded.leftOut.append(static_cast<int>(slot + 1));
      continue;
    }
    encoded.bytes.append(ToBytes(*record));
  }
  return encoded;
}

DecodedDocument DecodeLabelDocument(QByteArrayView bytes) {
  DecodedDocument decoded;
  const qint64 count = RecordCount(bytes.size());
  for (qint64 n = 0; n < count; ++n) {
    const qint64 offset = n * kLabelRecordSize;
    // The last piece may be short. 400 bytes make three records, the third of 84 bytes; that one
    // ends before the kind at 108, so it reads as blank and is counted as skipped. Of 390 bytes
    // the last 74 are ignored.
    const Record record = FromBytes(bytes.sliced(offset, std::min<qint64>(kLabelRecordSize, bytes.size() - offset)));
    if (record.kind == kHeaderKind) {
      decoded.stock = StockHeader::FromText(record.text);
    } else if (IsKnownKind(record.kind)) {
      decoded.elements.append(ElementOf(record));
    } else {
      ++decoded.skipped;
    }
  }
  return decoded;
}

}  // namespace werkbank::labels
