#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

#include "labels/stock_header.h"

namespace werkbank::labels {

// Label documents are plain sequences of records of this size, without header or
// terminator: the stock header first, then one record for each element.
inline constexpr int kLabelRecordSize = 158;

// The kinds of elements of a label design, by the letters the file keeps.
enum class ElementKind : char {
  Text = 'T',           // a fixed text on every label
  VariableField = 'V',  // an address field; fields with one top form one line, empty lines close up
  FixedField = 'F',     // an address field placed freely, never moved
  Box = 'B',            // a framed rectangle, filled with a colour or a picture
  Line = 'L',
};

// The names of the address fields 1 … 8, as the designer shows them and the test print
// prints them; empty for any other number.
QString AddressFieldName(int fieldNumber);
inline constexpr int kAddressFieldCount = 8;

// One element slot of a design. Positions are twips from the label's top-left corner;
// boxes and lines span from there by width and height, which may be negative.
struct LabelElement {
  ElementKind kind = ElementKind::Text;
  double left = 0;
  double top = 0;
  int width = 0;
  int height = 0;
  qint32 colour = 0;  // colour number: red in the low byte
  // Texts and address fields.
  QString fontName = QStringLiteral("Arial");
  double fontSize = 10;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int fieldNumber = 0;  // address fields
  QString text;         // texts
  // Boxes and lines.
  QString fill;  // boxes: blank, "COL:" and a colour number, or "BMP:" and a picture's path
  int thickness = 1;
  // Deleted in the designer: the slot stays until the document is saved.
  bool deleted = false;

  friend bool operator==(const LabelElement&, const LabelElement&) = default;
};

// The number of records in a file of that length: by rounding, so a trailing part of more
// than half a record counts as a record.
qint64 LabelRecordCount(qint64 fileSize);

// The bytes of a document file: the stock header, then one record for each element that is
// not deleted, in slot order. An element that a record cannot hold (a position or size
// beyond 16 bits) is left out; `leftOut` has the slot numbers (from 1) of those.
struct EncodedDocument {
  QByteArray bytes;
  QList<int> leftOut;
};
EncodedDocument EncodeLabelDocument(const StockHeader& stock, const QList<LabelElement>& elements);

// A document read back from its bytes. `stock` is the last header record of the file, none
// when it has none. Records of kinds this program does not know are skipped and counted.
struct DecodedDocument {
  std::optional<StockHeader> stock;
  QList<LabelElement> elements;
  int skipped = 0;
};
DecodedDocument DecodeLabelDocument(QByteArrayView bytes);

}  // namespace werkbank::labels
