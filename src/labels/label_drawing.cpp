/*
 * Turns a label design into calls on a page painter, for paper and for the designer's view.
 * LayOutLabel comes first: it drops deleted elements, sorts the rest and works out how far each
 * variable field may reach. DrawLabel then takes that layout with a corner and the field values,
 * which SampleFieldValues or CardFieldValues supply, and fetches pictures and QR codes through a
 * PictureCache. The cache is the state shared between labels: it keeps successes and failures
 * alike until Clear, so a cause is reported once and not again for the next label. Positions are
 * twips throughout; twipsPerPixel serves to fit pens, frames and code modules to device pixels.
 */
#include "labels/label_drawing.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <utility>

#include "interchange/card_vcard.h"
#include "labels/designer_rules.h"
#include "media/picture_file.h"
#include "platform/core/german_text.h"
#include "platform/print/page_painter.h"
#include "platform/ui/colour.h"

namespace werkbank::labels {
namespace {

// Stands for "nothing to the right". DrawLabel takes the smaller of this and the label width, so
// the label's edge decides on labels narrower than 30000 twips, about 53 cm.
constexpr int kNoLimit = 30000;

bool IsShape(ElementKind kind) { return kind == ElementKind::Box || kind == ElementKind::Line; }

QColor ColourOf(qint32 number) { return platform::ColourFromNumber(static_cast<quint32>(number)); }

// Edges that merely touch count as overlapping: a field from 100 to 300 and a box starting at 300
// share a height.
bool OverlapVertically(const LabelElement& a, const LabelElement& b) {
  return !(a.top > b.top + b.height || a.top + a.height < b.top);
}

// The x up to which a variable field's text may reach: the nearest box side, line, text or
// fixed field to its right on the same height.
int FieldLimit(const LabelElement& field, const QList<LabelElement>& elements) {
  // The list contains the field itself; that does no harm, since variable fields set no limit.
  double limit = kNoLimit;
  for (const LabelElement& other : elements) {
    if (!OverlapVertically(field, other)) continue;
    switch (other.kind) {
      case ElementKind::Box: {
        // Both sides are tested, so a field inside a box stops at its far side. With the field at
        // 500 and a box from 200 to 2200, the left side is passed over and 2200 becomes the limit.
        if (other.left > field.left && other.left < limit) limit = other.left;
        const double right = other.left + other.width;
        if (right > field.left && right < limit) limit = right;
        break;
      }
      case ElementKind::Line: {
        // A line of no height has no position at the field's top: it limits nothing.
        if (other.height == 0) break;
        // Where the line crosses the height of the field's top, taken as running on beyond its
        // ends. A line from (1000, 0), 400 wide and 800 high, gives 1000 + 0.5 × 200 = 1100 for a
        // field whose top is 200.
        const double x = other.left + (double(other.width) / other.height) * (field.top - other.top);
        if (x > field.left && x < limit) limit = std::round(x);
        break;
      }
      case ElementKind::Text:
      case ElementKind::FixedField:
        if (other.left > field.left && other.left < limit) limit = other.left;
        break;
      case ElementKind::VariableField:
        break;
    }
  }
  return static_cast<int>(limit);
}

// A pen of whole device pixels: the thickness in pixels, plus one, as the printer draws it.
double PenWidth(int thickness, double twipsPerPixel) {
  // With 15 twips to a pixel, a thickness of 30 gives 2 + 1 = 3 pixels, returned as 45 twips. Zero
  // or a negative thickness gives one pixel.
  return (std::floor(std::max(thickness, 0) / twipsPerPixel) + 1) * twipsPerPixel;
}

// The designer's ground beneath the design: the white label, a guide line every half line
// height of the variable fields, and the grid's dots.
void DrawGuides(platform::PagePainter& page, const StockHeader& stock, QPointF corner, const LabelLook& look) {
  const double pixel = look.twipsPerPixel;
  page.FillRectangle(QRectF(corner, QSizeF(stock.labelWidth, stock.labelHeight)), Qt::white);
  // The line height is in points of 20 twips, so a factor of 10 is half a line: 12 points give a
  // guide every 120 twips.
  const double lineStep = stock.fieldLineHeight * 10.0;
  // A step of zero must not reach the loop, which would then never end.
  if (stock.labelHeight > 0 && lineStep > 0) {
    page.SetForeColour(QColor(0, 255, 255));
    page.SetDrawWidth(pixel);
    for (double y = lineStep; y < stock.labelHeight; y += lineStep)
      page.DrawLine(corner + QPointF(0, y), corner + QPointF(stock.labelWidth, y));
  }
  if (look.gridStep > 1) {
    const QColor dot(128, 128, 128);
    for (double y = 0; y <= stock.labelHeight; y += look.gridStep)
      for (double x = 0; x <= stock.labelWidth; x += look.gridStep)
        page.FillRectangle(QRectF(corner + QPointF(x, y), QSizeF(pixel, pixel)), dot);
  }
}

// A module of a QR code on paper is never smaller than this: below it a phone's camera no
// longer tells the modules apart.
constexpr double kSmallestModule = 0.4 * 1440 / 25.4;

// The shorter side decides, and the quiet zone is counted on both sides of the code. Box sizes may
// be negative, hence the absolute values.
double ModuleSize(const QSizeF& box, const platform::QrCode& code) {
  return std::min(std::abs(box.width()), std::abs(box.height())) / (code.size + 2 * platform::kQrQuietZone);
}

// The code centred in the box, its quiet zone within the box, each module a square of whole
// device pixels. False when the box is too small for a code a camera can read.
bool DrawCardCode(platform::PagePainter& page, const QRectF& box, const platform::QrCode& code, double twipsPerPixel) {
  if (!CardCodeFits(box.size(), code)) return false;
  const QRectF area = box.normalized();
  // Rounded down so that the code does not outgrow the box: 50 twips at 15 per pixel become 3
  // pixels, 45 twips. At least one pixel remains.
  const double module = std::max(1.0, std::floor(ModuleSize(area.size(), code) / twipsPerPixel)) * twipsPerPixel;
  const double side = module * (code.size + 2 * platform::kQrQuietZone);
  // The start must lie on a whole pixel as well; otherwise modules of equal size could come out
  // with unequal widths.
  const auto onPixel = [twipsPerPixel](double twips) { return std::round(twips / twipsPerPixel) * twipsPerPixel; };
  const QPointF corner = area.center() - QPointF(side, side) / 2;
  const QPointF origin = QPointF(onPixel(corner.x()), onPixel(corner.y())) +
                         QPointF(platform::kQrQuietZone, platform::kQrQuietZone) * module;
  // Dark modules of a row that touch are one rectangle: fewer shapes, and no seams between them.
  for (int y = 0; y < code.size; ++y) {
    // The body advances x: by one over a light module, past the whole run over dark ones.
    for (int x = 0; x < code.size;) {
      if (!code.Dark(x, y)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < code.size && code.Dark(x, y)) ++x;
      page.FillRectangle(QRectF(origin + QPointF(start * module, y * module), QSizeF((x - start) * module, module)),
                         Qt::black);
    }
  }
  return true;
}

// One-pixel frames of what only the designer shows.
void DrawFrame(platform::PagePainter& page, const QRectF& rect, const QColor& colour, double twipsPerPixel) {
  page.SetForeColour(colour);
  page.SetDrawWidth(twipsPerPixel);
  // Without this a fill colour set earlier would cover what the frame surrounds.
  page.SetFillColour(std::nullopt);
  page.DrawRectangle(rect);
}

}  // namespace

AddressFieldValues SampleFieldValues() {
  static const QByteArray sampleCode = CardCode(SampleCard());
  AddressFieldValues values;
  for (int n = 1; n <= kAddressFieldCount; ++n) values[n - 1] = AddressFieldName(n);
  values.cardCode = sampleCode;
  return values;
}

// The order of the values is that of field numbers 1 to 8, number n at index n - 1. An empty card
// field still yields a single blank, which DrawLabel trims from variable fields before it judges
// whether a line is empty.
AddressFieldValues CardFieldValues(const addressbook::AddressCard& card) {
  using namespace addressbook;
  const auto value = [&card](Field field) { return platform::RightTrimmed(card[field]).toString() + u' '; };
  const QString vorname = platform::RightTrimmed(card[Vorname]).toString();
  return {{value(Anrede), vorname.isEmpty() ? value(Name) : vorname + u' ' + value(Name), value(Zusatz), value(Strasse),
           value(Plz) + value(Ort), value(Telefon), value(Telefon2), value(Fax)},
          CardCode(card)};
}

QByteArray CardCode(const addressbook::AddressCard& card) {
  return interchange::CardsToVCard({card}, interchange::VCardVersion::V3);
}

// For scale: with a quiet zone of 4 modules, a code of 29 modules spans 37, and at 0.4 mm each
// needs a box of 14.8 mm.
bool CardCodeFits(const QSizeF& box, const platform::QrCode& code) { return ModuleSize(box, code) >= kSmallestModule; }

addressbook::AddressCard SampleCard() {
  using namespace addressbook;
  AddressCard card;
  card[Anrede] = QStringLiteral("Frau");
  card[Vorname] = QStringLiteral("Erika");
  card[Name] = QStringLiteral("Mustermann");
  card[Strasse] = QStringLiteral("Musterstraße 1");
  card[Plz] = QStringLiteral("12345");
  card[Ort] = QStringLiteral("Musterstadt");
  card[Telefon] = QStringLiteral("01234 567890");
  // Composed from the card's other fields, so it comes after they are set.
  card[Index] = ComposeIndex(card);
  return card;
}

QString FieldValue(const AddressFieldValues& values, int fieldNumber) {
  return fieldNumber >= 1 && fieldNumber <= kAddressFieldCount ? values[fieldNumber - 1] : QString();
}

// On failure the image is null and the problem is filled; on success the problem is empty. The
// checks on the path come before loading, so each cause has its own message.
LabelPicture ReadLabelPicture(const QString& path) {
  if (!QFileInfo::exists(path)) return {{}, QStringLiteral("File: ") + path + QStringLiteral(" nicht gefunden!")};
  const auto unreadable = [&path](const QString& cause) {
    return LabelPicture{{}, QStringLiteral("Das Bild \"%1\" kann nicht gelesen werden.\n%2").arg(path, cause)};
  };
  if (!IsKnownPictureType(path)) return unreadable(QStringLiteral("Bildformat unbekannt!"));
  if (IsMetafile(path)) return unreadable(QStringLiteral("Windows-Metadateien (WMF) werden nicht unterstützt."));
  media::LoadedPicture loaded = media::LoadPicture(path);
  if (loaded.image.isNull()) return unreadable(loaded.cause);
  return {std::move(loaded.image), {}};
}

// The pointer leads into the hash: use it before the next Get or Clear, as an insertion may move
// the entries. Failures are remembered too, so a file that turns up later is not seen until Clear.
const QImage* PictureCache::Get(const QString& path) {
  if (const auto found = pictures_.constFind(path); found != pictures_.constEnd()) return &*found;
  if (problems_.contains(path)) return nullptr;
  LabelPicture picture = ReadLabelPicture(path);
  if (picture.image.isNull()) {
    // Stored before reporting, so that a report which leads back to Get for this path is not
    // repeated.
    problems_.insert(path, picture.problem);
    if (report_) report_(path, picture.problem);
    return nullptr;
  }
  return &*pictures_.insert(path, std::move(picture.image));
}

// A failed encoding is kept with its cause, so later labels with the same data get the same `why`
// without another attempt. The pointer is as short-lived as that of Get.
const platform::QrCode* PictureCache::Code(const QByteArray& data, QString* why) {
  auto found = codes_.find(data);
  if (found == codes_.end()) {
    CardCode made;
    made.code = platform::EncodeQrCode(data, &made.why);
    found = codes_.insert(data, std::move(made));
  }
  if (why) *why = found->why;
  return found->code ? &*found->code : nullptr;
}

// Counted by cause and not by card: a hundred cards in the same too small box give one message.
bool PictureCache::CodeNotDrawn(const QString& why) {
  if (codeCausesTold_.contains(why)) return false;
  codeCausesTold_.insert(why);
  if (codeNotDrawn_) codeNotDrawn_(why);
  return true;
}

// Forgets the causes told as well, so a problem that persists is reported anew. Pointers handed
// out before are no longer valid.
void PictureCache::Clear() {
  pictures_.clear();
  problems_.clear();
  codes_.clear();
  codeCausesTold_.clear();
}

LabelLayout LayOutLabel(const StockHeader& stock, const QList<LabelElement>& elements) {
  LabelLayout layout;
  layout.stock = stock;
  layout.fieldFontHeight = static_cast<int>(std::lround(stock.fieldFontHeight));
  layout.fieldLineHeight = static_cast<int>(std::lround(stock.fieldLineHeight));
  for (const LabelElement& element : elements)
    if (!element.deleted) layout.elements.append(element);
  // DrawLabel depends on this order: fields of one top must follow each other from left to right,
  // and lines from top to bottom, for the text to flow and close up.
  std::stable_sort(layout.elements.begin(), layout.elements.end(), [](const LabelElement& a, const LabelElement& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
  });
  // Runs parallel to the elements by index, so it is filled only after sorting. Deleted elements
  // are gone by now and limit nothing.
  layout.fieldLimit.reserve(layout.elements.size());
  for (const LabelElement& element : layout.elements)
    layout.fieldLimit.append(element.kind == ElementKind::VariableField ? FieldLimit(element, layout.elements)
                                                                        : kNoLimit);
  return layout;
}

bool DrawLabel(platform::PagePainter& page, const LabelLayout& layout, QPointF corner, const AddressFieldValues& values,
               PictureCache& pictures, const LabelLook& look, const std::function<bool()>& cancelled) {
  const bool designer = look.view == LabelView::Designer;
  const StockHeader& stock = layout.stock;
  const double left = corner.x();
  const double top = corner.y();
  if (designer) DrawGuides(page, stock, corner, look);
  // The line state of the variable fields.
  double runX = 0;
  double lineTop = 0;
  // How far later lines move up. With tops 0, 300 and 600, a line height of 12 points and nothing
  // shown in the second line, starting the third adds 240, and it prints at 360.
  double shift = 0;
  bool previousLinePrinted = true;
  bool lineStarted = false;

  // An element with a blank font name keeps the font set last; this gives the first such element a
  // defined one.
  page.SetFontName(QStringLiteral("Arial"));
  page.SetFontSize(5);
  // Boxes and lines first, texts and fields over them: a frame or fill never hides a text
  // placed on it, whatever the order of their places.
  QList<qsizetype> order;
  // Holds indices instead of reordered elements, because fieldLimit is looked up by the same
  // index.
  order.reserve(layout.elements.size());
  for (const bool shapes : {true, false})
    for (qsizetype i = 0; i < layout.elements.size(); ++i)
      if (IsShape(layout.elements[i].kind) == shapes) order.append(i);
  for (const qsizetype i : order) {
    // What is already drawn stays on the page; the caller learns of the stop from the result.
    if (cancelled && cancelled()) return false;
    const LabelElement& element = layout.elements[i];
    const double x1 = left + element.left;
    const double y1 = top + element.top;
    const double x2 = x1 + element.width;
    const double y2 = y1 + element.height;
    const QRectF box(QPointF(x1, y1), QPointF(x2, y2));
    const bool isField = element.kind == ElementKind::VariableField || element.kind == ElementKind::FixedField;
    if (designer && element.kind == ElementKind::VariableField) page.FillRectangle(box, QColor(255, 255, 128));
    if (designer && isField) DrawFrame(page, box, Qt::black, look.twipsPerPixel);
    // What reaches beyond the label's right or bottom edge is not printed.
    const bool fits = y2 <= top + stock.labelHeight && x2 <= left + stock.labelWidth;
    if (!fits && designer) DrawFrame(page, box, QColor(160, 160, 160), look.twipsPerPixel);

    // A variable field that does not fit never reaches the line state below, so it neither starts
    // a line nor makes others close up.
    if (fits) {
      page.SetForeColour(ColourOf(element.colour));
      if (!IsShape(element.kind)) {
        const QString fontName = element.fontName.trimmed();
        if (!fontName.isEmpty()) page.SetFontName(fontName);
        page.SetFontItalic(element.italic);
        page.SetFontBold(element.bold);
        page.SetFontUnderline(element.underline);
      }
      switch (element.kind) {
        case ElementKind::Box: {
          if (const std::optional<qint32> colour = FillColour(element.fill)) page.SetFillColour(ColourOf(*colour));
          // The colour fill is drawn with the frame, so a thickness of 0 shows neither; a picture
          // or code still appears.
          if (element.thickness > 0) {
            page.SetDrawWidth(PenWidth(element.thickness, look.twipsPerPixel));
            page.DrawRectangle(box);
          }
          // The painter keeps its fill colour, so it is cleared before the next box, which may
          // have none.
          page.SetFillColour(std::nullopt);
          if (const QString path = FillPicture(element.fill); !path.isEmpty())
            if (const QImage* picture = pictures.Get(path)) page.DrawPicture(*picture, box);
          if (IsCardCodeFill(element.fill)) {
            QString why;
            const platform::QrCode* code = pictures.Code(values.cardCode, &why);
            // `why` is already filled when there is no code; here it gets the other cause, a box
            // too small for it.
            if (code && !DrawCardCode(page, box, *code, look.twipsPerPixel)) why = QString::fromUtf8(kCardCodeTooSmall);
            // The designer outlines what does not print, and tells of it when the design
            // changes rather than while it paints.
            if (!why.isEmpty() && designer) DrawFrame(page, box, QColor(160, 160, 160), look.twipsPerPixel);
            if (!why.isEmpty() && !designer) pictures.CodeNotDrawn(why);
          }
          break;
        }
        case ElementKind::Line:
          page.SetDrawWidth(PenWidth(element.thickness, look.twipsPerPixel));
          page.DrawLine(QPointF(x1, y1), QPointF(x2, y2));
          break;
        case ElementKind::Text:
          page.SetFontSize(std::round(element.fontSize));
          page.MoveTo(x1, y1);
          page.Print(platform::BlankTrimmed(element.text).toString());
          break;
        case ElementKind::FixedField:
          page.SetFontSize(std::round(element.fontSize));
          page.MoveTo(x1, y1);
          page.Print(FieldValue(values, element.fieldNumber));
          break;
        case ElementKind::VariableField: {
          // Variable fields share the design's font height instead of their own size, so it goes
          // with the common line height.
          page.SetFontSize(layout.fieldFontHeight);
          const QString value = FieldValue(values, element.fieldNumber).trimmed();
          if (designer) {
            page.MoveTo(x1, y1);
            page.Print(value);
            break;
          }
          // The start of a new line, known by a different top. Only its first field sets the x
          // position; those after it follow the text.
          if (!lineStarted || y1 != lineTop) {
            lineStarted = true;
            lineTop = y1;
            runX = x1;
            // A line that printed nothing lets every line below it close up.
            if (!previousLinePrinted) shift += layout.fieldLineHeight * 20.0;
            previousLinePrinted = false;
          }
          // The limit counts from the label's left edge and belongs to the field's designed place.
          // If earlier values have already run past it, the loop below cuts the value to nothing.
          const double rightEdge = std::min(left + stock.labelWidth, left + layout.fieldLimit[i]);
          qsizetype n = value.size();
          while (n > 0 && runX + page.TextWidth(value.left(n)) > rightEdge) --n;
          page.MoveTo(runX, y1 - shift);
          if (n > 0) {
            previousLinePrinted = true;
            // The blank is added only after a value that shows, so an empty field leaves no gap in
            // the line.
            runX += page.TextWidth(value.left(n) + u' ');
          }
          page.Print(value.left(n));
          break;
        }
      }
    }
    // Outside the test for fitting, so a shape beyond the edge shows its handle too.
    if (designer && IsShape(element.kind))
      DrawFrame(page, QRectF(QPointF(x1, y1), QSizeF(kShapeHandleSize, kShapeHandleSize)), Qt::black,
                look.twipsPerPixel);
  }
  return true;
}

}  // namespace werkbank::labels
