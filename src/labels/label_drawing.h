#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>
#include <array>
#include <functional>

#include "addressbook/address_card.h"
#include "labels/label_document.h"
#include "labels/stock_header.h"

namespace werkbank::platform {
class PagePainter;
}  // namespace werkbank::platform

namespace werkbank::labels {

// What the address fields 1 … 8 show: their names in a test print and in the designer, the
// card's values when a card is printed.
using AddressFieldValues = std::array<QString, kAddressFieldCount>;

// The names of the fields ("Anrede", "Vorname/Name", …).
AddressFieldValues SampleFieldValues();
// The values of a card, each right-trimmed and followed by one blank; the name line is
// "Vorname Name " or "Name " without a first name.
AddressFieldValues CardFieldValues(const addressbook::AddressCard& card);
// The value of a field number; empty outside 1 … 8.
QString FieldValue(const AddressFieldValues& values, int fieldNumber);

// A box's picture, or why it cannot be drawn: the message for the user ("File: <path> nicht
// gefunden!" for a file that is not there). Only a regular file of a known picture type is
// read, so a pipe under a picture's name cannot stop a print or the designer.
struct LabelPicture {
  QImage image;
  QString problem;
};
LabelPicture ReadLabelPicture(const QString& path);

// The pictures of boxes, each file read once. A picture that cannot be drawn is reported
// once, to `report`, with the message for the user.
class PictureCache {
 public:
  using Report = std::function<void(const QString& path, const QString& message)>;
  explicit PictureCache(Report report = {}) : report_(std::move(report)) {}

  // Null when the picture cannot be drawn.
  const QImage* Get(const QString& path);
  // Why Get gave no picture for the path: the message for the user.
  QString Problem(const QString& path) const { return problems_.value(path); }
  void Clear();

 private:
  Report report_;
  QHash<QString, QImage> pictures_;
  QHash<QString, QString> problems_;
};

// A design made ready for drawing: its elements without the deleted ones, sorted from top to
// bottom and left to right (equal places keep their order), how far each variable field's
// text may reach, and the variable fields' heights in whole points.
struct LabelLayout {
  StockHeader stock;
  int fieldFontHeight = 10;
  int fieldLineHeight = 12;
  QList<LabelElement> elements;
  QList<int> fieldLimit;  // per element: for a variable field, the largest x from the label's left edge
};
LabelLayout LayOutLabel(const StockHeader& stock, const QList<LabelElement>& elements);

enum class LabelView {
  Paper,  // what prints
  // What prints, and with it what only the designer shows: the label's white ground, the
  // guide lines of the variable fields and the grid beneath; the frames of address fields;
  // each variable field at its own place rather than flowed into its line; the handles of
  // boxes and lines; and a grey outline in place of an element that does not fit the label.
  Designer,
};

struct LabelLook {
  LabelView view = LabelView::Paper;
  double twipsPerPixel = 1;  // of the device: pens are whole pixels wide, frames one pixel
  double gridStep = 1;       // the designer's grid of dots; 1 is none
};

// Draws one label, its top-left corner at `corner` (twips on the page), its address fields
// filled from `values`: first its boxes and lines, then its texts and fields above them,
// each kind in the layout's order. What reaches beyond the label's right or bottom edge is
// not drawn.
// Variable fields of one top form a line on paper, each value one blank after the one before,
// cut at the label's edge and at the nearest box side, line, text or fixed field to its right;
// a line of them that shows nothing lets the lines below close up. `cancelled` is asked
// before every element: false when it said yes.
bool DrawLabel(platform::PagePainter& page, const LabelLayout& layout, QPointF corner, const AddressFieldValues& values,
               PictureCache& pictures, const LabelLook& look = {}, const std::function<bool()>& cancelled = {});

}  // namespace werkbank::labels
