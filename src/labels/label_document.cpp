#include "labels/label_document.h"

#include <QStringList>
#include <cmath>
#include <limits>

#include "labels/label_record.h"
#include "platform/core/german_text.h"

namespace werkbank::labels {
namespace {

constexpr char kHeaderKind = 'G';
constexpr int kLargestFieldNumber = 99999;

bool FitsShort(double value) {
  const double rounded = std::round(value);
  return rounded >= std::numeric_limits<qint16>::min() && rounded <= std::numeric_limits<qint16>::max();
}

bool FitsLong(double value) {
  const double rounded = std::round(value);
  return rounded >= std::numeric_limits<qint32>::min() && rounded <= std::numeric_limits<qint32>::max();
}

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

std::optional<LabelRecord> RecordOf(const LabelElement& element) {
  const int size = (element.kind == ElementKind::Box || element.kind == ElementKind::Line)
                       ? element.thickness
                       : static_cast<int>(std::lround(element.fontSize));
  if (!FitsShort(element.left) || !FitsShort(element.top) || !FitsShort(element.width) || !FitsShort(element.height) ||
      !FitsLong(size))
    return std::nullopt;
  LabelRecord record;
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
    if (ch < u'0' || ch > u'9') break;
    value = std::min(value * 10 + (ch.unicode() - u'0'), kLargestFieldNumber);
  }
  return value;
}

LabelElement ElementOf(const LabelRecord& record) {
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
      element.fontName = platform::RightTrimmed(record.fontName).toString();
      element.fontSize = record.size;
      element.bold = record.bold;
      element.italic = record.italic;
      element.underline = record.underline;
      if (IsField(element.kind))
        element.fieldNumber = LeadingNumber(record.text);
      else
        element.text = record.text.trimmed();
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
  return fieldNumber >= 1 && fieldNumber <= kAddressFieldCount ? names[fieldNumber - 1] : QString();
}

qint64 LabelRecordCount(qint64 fileSize) {
  if (fileSize <= 0) return 0;
  return fileSize / kLabelRecordSize + (fileSize % kLabelRecordSize > kLabelRecordSize / 2 ? 1 : 0);
}

EncodedDocument EncodeLabelDocument(const StockHeader& stock, const QList<LabelElement>& elements) {
  EncodedDocument encoded;
  LabelRecord header;
  header.kind = kHeaderKind;
  header.text = stock.ToText();
  encoded.bytes = header.ToBytes();
  for (qsizetype slot = 0; slot < elements.size(); ++slot) {
    const LabelElement& element = elements[slot];
    if (element.deleted) continue;
    const std::optional<LabelRecord> record = RecordOf(element);
    if (!record) {
      encoded.leftOut.append(static_cast<int>(slot + 1));
      continue;
    }
    encoded.bytes.append(record->ToBytes());
  }
  return encoded;
}

DecodedDocument DecodeLabelDocument(QByteArrayView bytes) {
  DecodedDocument decoded;
  const qint64 count = LabelRecordCount(bytes.size());
  for (qint64 n = 0; n < count; ++n) {
    const qint64 offset = n * kLabelRecordSize;
    const LabelRecord record =
        LabelRecord::FromBytes(bytes.sliced(offset, std::min<qint64>(kLabelRecordSize, bytes.size() - offset)));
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
