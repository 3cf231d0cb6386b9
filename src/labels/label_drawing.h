#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "addressbook/address_card.h"
#include "labels/label_document.h"
#include "labels/stock_header.h"
#include "platform/print/qr_code.h"

namespace werkbank::platform {
class PagePainter;
}  // namespace werkbank::platform

namespace werkbank::labels {

// What the address fields 1 … 8 show: their names in a test print and in the designer, the
// card's values when a card is printed; and the card as a vCard for a box filled with its QR
// code.
struct AddressFieldValues {
  std::array<QString, kAddressFieldCount> fields;
  QByteArray cardCode;

  QString& operator[](std::size_t i) { return fields[i]; }
  const QString& operator[](std::size_t i) const { return fields[i]; }
  friend bool operator==(const AddressFieldValues&, const AddressFieldValues&) = default;
};

// The names of the fields ("Anrede", "Vorname/Name", …), and the code of a sample card.
AddressFieldValues SampleFieldValues();
// The values of a card, each right-trimmed and followed by one blank; the name line is
// "Vorname Name " or "Name " without a first name.
AddressFieldValues CardFieldValues(const addressbook::AddressCard& card);
// What a QR code of the card holds: the card as a vCard 3.0, as the address export writes it,
// so that a phone's camera takes it into its contacts.
QByteArray CardCode(const addressbook::AddressCard& card);
// The invented card the designer and a test sheet show in a QR code.
addressbook::AddressCard SampleCard();
inline constexpr char kCardCodeTooSmall[] = "Das Feld ist für den QR-Code zu klein.";
// Whether a box of that size holds the code with modules a camera still tells apart.
bool CardCodeFits(const QSizeF& box, const platform::QrCode& code);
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
// once, to `report`, with the message for the user. The QR codes of cards likewise, each made
// once: a sheet of one card's labels encodes it once; a code that cannot be drawn (a box too
// small, no QR library) is reported once for each cause, to `codeNotDrawn`.
class PictureCache {
 public:
  using Report = std::function<void(const QString& path, const QString& message)>;
  using CodeReport = std::function<void(const QString& message)>;
  explicit PictureCache(Report report = {}, CodeReport codeNotDrawn = {})
      : report_(std::move(report)), codeNotDrawn_(std::move(codeNotDrawn)) {}

  // Null when the picture cannot be drawn.
  const QImage* Get(const QString& path);
  // Why Get gave no picture for the path: the message for the user.
  QString Problem(const QString& path) const { return problems_.value(path); }
  // Null when the data makes no QR code; `why` then says why, for the user.
  const platform::QrCode* Code(const QByteArray& data, QString* why = nullptr);
  // Tells that a code was not drawn, and why; true the first time for that cause.
  bool CodeNotDrawn(const QString& why);
  void Clear();

 private:
  struct CardCode {
    std::optional<platform::QrCode> code;
    QString why;
  };
  Report report_;
  CodeReport codeNotDrawn_;
  QHash<QString, QImage> pictures_;
  QHash<QString, QString> problems_;
  QHash<QByteArray, CardCode> codes_;
  QSet<QString> codeCausesTold_;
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
