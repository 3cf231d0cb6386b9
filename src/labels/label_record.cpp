/*
 * Converts a label record to and from its fixed form of 158 bytes. Writing and reading share one
 * set of byte offsets, so moving a field changes how existing files are read. Reading lays the
 * given bytes over those of a default record, which leaves the defaults in place where the input
 * ends early.
 */
#include "labels/label_record.h"

#include <QtEndian>
#include <algorithm>

#include "platform/core/pad_to_width.h"
#include "platform/core/win1252.h"

namespace werkbank::labels {
namespace {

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

// The result must be exactly `width` bytes long, because ToBytes copies all of it without a bound
// of its own. Windows-1252 takes one byte per character, so padding the characters also settles
// the bytes.
QByteArray Text(const QString& text, int width) { return platform::EncodeWin1252(platform::PadToWidth(text, width)); }

char Flag(bool on) { return on ? 'Y' : ' '; }

}  // namespace

QByteArray LabelRecord::ToBytes() const {
  QByteArray bytes(kLabelRecordSize, '\0');
  char* out = bytes.data();
  std::ranges::copy(Text(text, kRecordTextWidth), out);
  qToLittleEndian<qint16>(left, out + kLeftAt);
  qToLittleEndian<qint16>(top, out + kTopAt);
  qToLittleEndian<qint16>(width, out + kWidthAt);
  qToLittleEndian<qint16>(height, out + kHeightAt);
  out[kKindAt] = kind;
  std::ranges::copy(Text(fontName, kRecordFontNameWidth), out + kFontNameAt);
  qToLittleEndian<qint32>(size, out + kSizeAt);
  out[kBoldAt] = Flag(bold);
  out[kItalicAt] = Flag(italic);
  out[kUnderlineAt] = Flag(underline);
  qToLittleEndian<qint32>(colour, out + kColourAt);
  static_assert(kUnusedAt + 8 == kLabelRecordSize);
  return bytes;
}

LabelRecord LabelRecord::FromBytes(QByteArrayView bytes) {
  // A short record is completed the way a fresh record starts: blank texts, zero numbers.
  QByteArray full = LabelRecord{}.ToBytes();
  // Of 120 bytes, the last 11 land in the font name, and the size stays 0. Bytes beyond the record
  // size are ignored.
  std::copy_n(bytes.data(), std::min<qsizetype>(bytes.size(), kLabelRecordSize), full.data());
  const char* in = full.constData();
  LabelRecord record;
  record.text = platform::DecodeWin1252(QByteArrayView(in, kRecordTextWidth));
  record.left = qFromLittleEndian<qint16>(in + kLeftAt);
  record.top = qFromLittleEndian<qint16>(in + kTopAt);
  record.width = qFromLittleEndian<qint16>(in + kWidthAt);
  record.height = qFromLittleEndian<qint16>(in + kHeightAt);
  record.kind = in[kKindAt];
  record.fontName = platform::DecodeWin1252(QByteArrayView(in + kFontNameAt, kRecordFontNameWidth));
  record.size = qFromLittleEndian<qint32>(in + kSizeAt);
  // Any byte other than 'Y' reads as off, and a later ToBytes writes it as a blank.
  record.bold = in[kBoldAt] == 'Y';
  record.italic = in[kItalicAt] == 'Y';
  record.underline = in[kUnderlineAt] == 'Y';
  record.colour = qFromLittleEndian<qint32>(in + kColourAt);
  return record;
}

}  // namespace werkbank::labels
