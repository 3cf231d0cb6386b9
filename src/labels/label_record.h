#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace werkbank::labels {

// Label documents are plain sequences of these records, without header or terminator.
inline constexpr int kLabelRecordSize = 158;
inline constexpr int kRecordTextWidth = 100;
inline constexpr int kRecordFontNameWidth = 30;

// One record of a label document as it stands in the file: the stock header (kind "G") or
// one element. Texts are Windows-1252 on disk, padded with blanks; integers little-endian.
struct LabelRecord {
  QString text;  // 100 characters on disk
  qint16 left = 0;
  qint16 top = 0;
  qint16 width = 0;
  qint16 height = 0;
  char kind = ' ';
  QString fontName;  // 30 characters on disk
  qint32 size = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  qint32 colour = 0;

  // Exactly kLabelRecordSize bytes; the eight unused bytes at the end are zero.
  QByteArray ToBytes() const;
  // A record from the bytes of the file; a short last record reads as if the missing bytes
  // were blanks and zeros. Texts keep their padding (callers trim what they need).
  static LabelRecord FromBytes(QByteArrayView bytes);
};

}  // namespace werkbank::labels
