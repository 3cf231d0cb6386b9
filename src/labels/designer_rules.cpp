/*
 * Holds the arithmetic and element changes behind a label designer, without drawing or windows of
 * its own. Typed numbers go through ReadNumber and the Check functions into a StockEntry, which
 * ApplyStock turns into twips and which may pull the variable fields along. On the drawing area a
 * pointer position is resolved to an element by ElementAt and then applied by DropElement or
 * MoveShape, while AddShape starts a shape that SizeShape stretches. Elements are addressed by
 * slots counted from 1, with 0 for none, and deleting only sets a flag, so the other slots stay
 * valid. Text sizes come from the caller's TextExtent, so text and font must be set before a box
 * is fitted.
 */
#include "labels/designer_rules.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "platform/core/app_directory.h"
#include "settings/settings_store.h"

namespace werkbank::labels {
namespace {

constexpr double kLongestLength = 20000;  // twips: the stock's lengths and a text's box
constexpr int kFewestCount = 1;
constexpr int kMostCount = 100;
constexpr double kLowestHeight = 1;
constexpr double kHighestHeight = 100;
constexpr double kCentimetresPerInch = 2.54;
constexpr double kThickestLine = 100;  // points

// A Text is neither field nor shape, so "not a shape" covers texts as well as both kinds of field.
bool IsField(ElementKind kind) { return kind == ElementKind::VariableField || kind == ElementKind::FixedField; }
bool IsShape(ElementKind kind) { return kind == ElementKind::Box || kind == ElementKind::Line; }

// Halves go up, for negative values too: 1.2345 becomes 1.235, -1.2345 becomes -1.234.
double RoundTo3(double value) { return std::floor(value * 1000 + 0.5) / 1000; }
// A number typed with three decimals is stored a hair below or above them: the hair must not
// cost the last decimal ("1,001" × 1000 is 1000.9999…).
double CutTo3(double value) { return std::trunc(value * 1000 + 1e-6) / 1000; }

// A twips value that a record's 16-bit field holds.
int ToShort(double value) { return static_cast<int>(std::lround(std::clamp(value, -32768.0, 32767.0))); }

// The measure sees the element as it is now, so every change to font, style or text has to come
// first. The width is capped at 20000, which already lies within 16 bits; the height has no such
// cap and goes through ToShort.
void FitToText(LabelElement& element, const TextExtent& extent) {
  const QSizeF size = extent(element);
  element.width = static_cast<int>(std::lround(std::min(size.width(), kLongestLength)));
  element.height = ToShort(size.height());
}

// A new text or field in that look, its box fitted to what it shows; returns its slot.
int AddTextLike(QList<LabelElement>& elements, ElementKind kind, int fieldNumber, const QString& text, QPointF at,
                const NewElementLook& look, const TextExtent& extent) {
  LabelElement element;
  element.kind = kind;
  element.fieldNumber = fieldNumber;
  element.text = text;
  element.left = at.x();
  element.top = at.y();
  element.fontName = look.fontName;
  element.fontSize = look.fontSize;
  element.bold = look.bold;
  element.italic = look.italic;
  element.underline = look.underline;
  element.colour = look.colour;
  // Comes last because the measure depends on the text, field number and font set above.
  FitToText(element, extent);
  elements.append(element);
  // The size after appending is the new element's slot, since slots count from 1.
  return static_cast<int>(elements.size());
}

}  // namespace

QString DocumentToOpen() {
  const auto exists = [](const QString& name) {
    return QFileInfo(platform::AppFilePath(name + QStringLiteral(".lbl"))).isFile();
  };
  // The default "@" tells a setting that was never written from one stored empty: only the first
  // leads to the default document, an empty one means a new document.
  const QString first = QStringLiteral("@");
  QString name = ReadSetting(kWerkbankSettings, QStringLiteral("Visites"), QStringLiteral("Etikett"), first);
  // Takes off four characters, the length of ".lbl", because exists() appends that ending again.
  if (name == first) name = QString::fromLatin1(kDefaultDocumentName).chopped(4);
  return !name.isEmpty() && IsValidDocumentName(name) && exists(name) ? name : QString();
}

bool IsValidDocumentName(const QString& name) {
  static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
  const QString trimmed = name.trimmed();
  // "." and ".." hold no forbidden character but mean folders, so they are ruled out by
  // themselves. Blanks around the name do not count here, and a name of blanks only is refused.
  return !trimmed.isEmpty() && !trimmed.contains(forbidden) && trimmed != QLatin1String(".") &&
         trimmed != QLatin1String("..");
}

QString ShownText(const LabelElement& element) {
  return IsField(element.kind) ? AddressFieldName(element.fieldNumber) : element.text;
}

// Halves go towards the larger value, also below zero: with step 30, 45 becomes 60 and -15 becomes
// 0.
double Snap(double value, double step) {
  step = std::max(step, 1.0);
  return std::floor(value / step + 0.5) * step;
}

// With a line height of 12 points the base is 12 × 10 / 4 = 30 twips, so levels 1, 2 and 3 give
// 120, 60 and 30. Levels above the finest count as the finest. A line height of 0 gives the 1 twip
// step, so the result can always serve as a divisor.
double GridStep(int level, float fieldLineHeight) {
  const double base = fieldLineHeight * 10.0 / 4;
  if (level <= 0 || base <= 0) return 1;
  return base * (1 << (kFinestGridLevel - std::min(level, kFinestGridLevel)));
}

// Ten twips for each point of line height: 12 points give 120 twips, the same as grid level 1.
double FieldGrid(float fieldLineHeight) { return std::max(std::floor(fieldLineHeight * 10.0), 1.0); }

// From level 0 the first step switches the widest grid on; further steps narrow it. At the finest
// level the level stays as it is and only the answer says so.
GridChange FinerGrid(int& level) {
  if (level >= kFinestGridLevel) return GridChange::AlreadyFinest;
  ++level;
  return GridChange::Changed;
}

// The step from level 1 to 0 switches the grid off, as level 0 is no grid.
GridChange CoarserGrid(int& level) {
  if (level <= 0) return GridChange::AlreadyNone;
  --level;
  return GridChange::Changed;
}

// "1,5 cm" gives 1.5. Only the first comma is replaced, so "1.234,5" turns into "1.234.5" and is
// read as 1.234: points are not taken as thousands separators.
double ReadNumber(const QString& text) {
  QString number = text.trimmed();
  const qsizetype comma = number.indexOf(u',');
  if (comma >= 0) number[comma] = u'.';
  static const QRegularExpression leading(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
  const QRegularExpressionMatch match = leading.match(number);
  if (!match.hasMatch()) return 0;
  const double value = match.captured(0).toDouble();
  // Digits beyond any double are as large as a number gets; the checks then hold it.
  if (!std::isfinite(value)) return match.captured(0).startsWith(u'-') ? -1e300 : 1e300;
  return value;
}

QString FormatNumber(double value) {
  // Three fixed decimals make sure there is a point, so stripping zeros stops there at the latest:
  // "10.000" becomes "10." and then "10", never "1".
  QString text = QString::number(RoundTo3(value), 'f', 3);
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  return text.replace(u'.', u',');
}

// A centimetre is 1440 / 2.54 = 566.93 twips, taken as 567.
int TwipsPerUnit(LengthUnit unit) { return unit == LengthUnit::Centimetre ? 567 : 1440; }

double LengthInUnit(int twips, LengthUnit unit) { return std::floor(twips * 1000.0 / TwipsPerUnit(unit) + 0.5) / 1000; }

// The upper limit is tested in twips, so it is the same length in either unit; text that is no
// number becomes 0.
double CheckLength(const QString& text, LengthUnit unit) {
  double value = ReadNumber(text);
  if (value * TwipsPerUnit(unit) > kLongestLength) value = kLongestLength / TwipsPerUnit(unit);
  if (value < 0) value = 0;
  // Cut, not rounded, so that the limit stays within itself: 20000 twips are 13.8888… inches,
  // which rounded to 13.889 would be 20000.16 twips and be refused by ApplyStock, while 13.888 is
  // 19998.72.
  return CutTo3(value);
}

int CheckCount(const QString& text) {
  const double value = std::floor(ReadNumber(text));
  // Clamped while still a double, because converting a huge typed number to int would be
  // undefined. "2,9" gives 2, and text that is no number gives 1.
  return static_cast<int>(std::clamp(value, double(kFewestCount), double(kMostCount)));
}

double CheckHeight(const QString& text) { return std::clamp(ReadNumber(text), kLowestHeight, kHighestHeight); }

double ConvertLength(double value, LengthUnit from, LengthUnit to) {
  if (from == to) return value;
  // Uses the exact 2.54 instead of the ratio of the two twips values, 1440 / 567 = 2.5397: 10
  // inches become 25.4 cm, not 25.397.
  const double factor = to == LengthUnit::Centimetre ? kCentimetresPerInch : 1 / kCentimetresPerInch;
  return std::floor(value * factor * 1000 + 0.5) / 1000;
}

StockEntry EntryFromStock(const StockHeader& stock, LengthUnit unit) {
  StockEntry entry;
  entry.topMargin = LengthInUnit(stock.topMargin, unit);
  entry.leftMargin = LengthInUnit(stock.leftMargin, unit);
  entry.labelWidth = LengthInUnit(stock.labelWidth, unit);
  entry.labelHeight = LengthInUnit(stock.labelHeight, unit);
  entry.gapX = LengthInUnit(stock.gapX, unit);
  entry.gapY = LengthInUnit(stock.gapY, unit);
  entry.columns = stock.columns;
  entry.rows = stock.rows;
  // The stored heights are floats, and 10.1 widens to 10.1000003…. Rounded to 10.1 it converts
  // back to the same float, so ApplyStock does not take an untouched height for a new one.
  entry.fontHeight = RoundTo3(stock.fieldFontHeight);
  entry.lineHeight = RoundTo3(stock.fieldLineHeight);
  return entry;
}

ApplyStockOutcome ApplyStock(LabelDocument& document, const StockEntry& entry, LengthUnit unit,
                             const TextExtent& extent) {
  document.clean = false;
  const int perUnit = TwipsPerUnit(unit);
  // Checks the sums, as lengths that are each allowed can be too long together: 1 + 30 + 5 cm are
  // 36 × 567 = 20412 twips. Nothing in the stock or the elements has been altered at this point.
  if ((entry.leftMargin + entry.labelWidth + entry.gapX) * perUnit > kLongestLength ||
      (entry.topMargin + entry.labelHeight + entry.gapY) * perUnit > kLongestLength)
    return ApplyStockOutcome::Refused;
  StockHeader& stock = document.stock;
  const auto fontHeight = static_cast<float>(std::clamp(entry.fontHeight, kLowestHeight, kHighestHeight));
  const auto lineHeight = static_cast<float>(std::clamp(entry.lineHeight, kLowestHeight, kHighestHeight));
  bool adapted = false;
  // Has to run before the new heights are stored below, since the fields are scaled by the ratio
  // of new to old line height.
  if (fontHeight != stock.fieldFontHeight || lineHeight != stock.fieldLineHeight)
    adapted = AdaptVariableFields(document.elements, stock.fieldFontHeight, fontHeight, stock.fieldLineHeight,
                                  lineHeight, extent);
  // The limit of 20000 keeps each length within qint16; negative lengths become 0.
  const auto twips = [perUnit](double value) {
    return static_cast<qint16>(std::lround(std::clamp(value * perUnit, 0.0, kLongestLength)));
  };
  stock.topMargin = twips(entry.topMargin);
  stock.leftMargin = twips(entry.leftMargin);
  stock.labelWidth = twips(entry.labelWidth);
  stock.labelHeight = twips(entry.labelHeight);
  stock.gapX = twips(entry.gapX);
  stock.gapY = twips(entry.gapY);
  stock.columns = static_cast<qint16>(std::clamp(entry.columns, kFewestCount, kMostCount));
  stock.rows = static_cast<qint16>(std::clamp(entry.rows, kFewestCount, kMostCount));
  stock.fieldFontHeight = fontHeight;
  stock.fieldLineHeight = lineHeight;
  return adapted ? ApplyStockOutcome::FieldsAdapted : ApplyStockOutcome::Stored;
}

bool AdaptVariableFields(QList<LabelElement>& elements, float oldFont, float newFont, float oldLine, float newLine,
                         const TextExtent& extent) {
  bool any = false;
  // The grid is that of the new line height, so a field keeps its row: a top of 360 at 12 points
  // is row 3, scales to 450 at 15 points and lies on row 3 of the 150 twips grid.
  const double grid = FieldGrid(newLine);
  for (LabelElement& element : elements) {
    if (element.kind != ElementKind::VariableField) continue;
    // Set before the deleted ones are passed over, so a design whose only variable fields are
    // deleted also reports true.
    any = true;
    if (element.deleted) continue;
    if (newFont != oldFont) {
      // The size goes in before the fit, which measures with it.
      element.fontSize = newFont;
      FitToText(element, extent);
    }
    // Without a usable old line height there is no ratio; the top is then only snapped.
    const double scaled = oldLine > 0 ? element.top * newLine / oldLine : element.top;
    element.top = ToShort(Snap(scaled, grid));
  }
  return any;
}

bool IsHorizontal(MarginHandle handle) {
  return handle == MarginHandle::Left || handle == MarginHandle::Right || handle == MarginHandle::GapH;
}

// Positions add up from the sheet's edge, so a larger left margin also shifts Right and GapH,
// although width and gap keep their values.
int HandlePosition(const StockHeader& stock, MarginHandle handle) {
  switch (handle) {
    case MarginHandle::Left:
      return stock.leftMargin;
    case MarginHandle::Right:
      return stock.leftMargin + stock.labelWidth;
    case MarginHandle::GapH:
      return stock.leftMargin + stock.labelWidth + stock.gapX;
    case MarginHandle::Top:
      return stock.topMargin;
    case MarginHandle::Bottom:
      return stock.topMargin + stock.labelHeight;
    case MarginHandle::GapV:
      return stock.topMargin + stock.labelHeight + stock.gapY;
  }
  return 0;
}

// The inverse of HandlePosition: it takes off the lengths that lie before the handle and stores
// the rest. Only one value changes, so moving Left or Top shifts the whole label instead of
// resizing it.
void MoveHandle(StockHeader& stock, MarginHandle handle, double position) {
  // A handle dragged off the sheet stops at its edge.
  const int at = static_cast<int>(std::lround(std::clamp(position, 0.0, double(kSheetLength))));
  const auto set = [](qint16& value, int twips) { value = static_cast<qint16>(std::clamp(twips, 0, 32767)); };
  switch (handle) {
    case MarginHandle::Left:
      return set(stock.leftMargin, at);
    case MarginHandle::Top:
      return set(stock.topMargin, at);
    case MarginHandle::Right:
      // With a left margin of 500, dragging to 700 would leave 200 twips; the label stays 300
      // wide.
      return set(stock.labelWidth, std::max(at - stock.leftMargin, kHandleSpacing));
    case MarginHandle::Bottom:
      return set(stock.labelHeight, std::max(at - stock.topMargin, kHandleSpacing));
    case MarginHandle::GapH:
      // Dragged back over the label this is negative, and set() makes it 0.
      return set(stock.gapX, at - stock.leftMargin - stock.labelWidth);
    case MarginHandle::GapV:
      return set(stock.gapY, at - stock.topMargin - stock.labelHeight);
  }
}

QRectF GripRect(const LabelElement& element) {
  // The grip is a small square at the corner where drawing began, not the whole area, so a large
  // box does not catch clicks meant for what lies inside it.
  if (IsShape(element.kind)) return QRectF(element.left, element.top, kShapeHandleSize, kShapeHandleSize);
  // A text whose box was lost still has a grip of a handle's size.
  return QRectF(element.left, element.top, std::max(element.width, kShapeHandleSize),
                std::max(element.height, kShapeHandleSize));
}

QRectF BoxRect(const LabelElement& element) {
  // A shape drawn to the left or upwards has a negative size: left 500 with width -200 covers 300
  // to 500.
  return QRectF(element.left, element.top, element.width, element.height).normalized();
}

// Walks from the last slot down and returns at the first text or field. The first shape met is
// only remembered, so a text in slot 1 wins over a shape in slot 3 at the same point.
int ElementAt(const QList<LabelElement>& elements, QPointF point) {
  int shape = 0;
  for (qsizetype i = elements.size() - 1; i >= 0; --i) {
    const LabelElement& element = elements[i];
    if (element.deleted || !GripRect(element).contains(point)) continue;
    if (!IsShape(element.kind)) return static_cast<int>(i + 1);
    if (shape == 0) shape = static_cast<int>(i + 1);
  }
  return shape;
}

QPointF SnapPlace(QPointF point, ElementKind kind, double gridStep, double fieldGrid) {
  return {Snap(point.x(), gridStep), Snap(point.y(), kind == ElementKind::VariableField ? fieldGrid : gridStep)};
}

// The document's field height replaces the size in the look, as variable fields share one height.
// The text stays empty because the field number decides what is shown.
int AddVariableField(QList<LabelElement>& elements, int fieldNumber, QPointF at, const NewElementLook& look,
                     float fieldFontHeight, const TextExtent& extent) {
  NewElementLook fieldLook = look;
  fieldLook.fontSize = fieldFontHeight;
  return AddTextLike(elements, ElementKind::VariableField, fieldNumber, QString(), at, fieldLook, extent);
}

int AddShape(QList<LabelElement>& elements, ElementKind kind, QPointF at, qint32 colour) {
  LabelElement shape;
  shape.kind = kind;
  shape.left = at.x();
  shape.top = at.y();
  shape.width = 0;
  shape.height = 0;
  // Twentieths of a point: 20 is a line of 1 point.
  shape.thickness = 20;
  shape.colour = colour;
  shape.fontName.clear();
  elements.append(shape);
  return static_cast<int>(elements.size());
}

// The place and look only matter for a new text; an existing one keeps its own and just gets its
// box refitted. Blanks alone create nothing, but as the new text of an existing element they are
// kept: only a truly empty text deletes.
int CommitText(QList<LabelElement>& elements, int slot, const QString& text, QPointF at, const NewElementLook& look,
               const TextExtent& extent) {
  if (slot == 0) {
    if (text.trimmed().isEmpty()) return 0;
    return AddTextLike(elements, ElementKind::Text, 0, text, at, look, extent);
  }
  if (slot < 1 || slot > elements.size()) return 0;
  LabelElement& element = elements[slot - 1];
  element.text = text;
  if (text.isEmpty())
    element.deleted = true;
  else
    FitToText(element, extent);
  return slot;
}

// The snapped pointer is the far corner and left and top stay put, so the size may turn negative:
// left 300, pointer at 95 and step 60 give 120 - 300 = -180. BoxRect evens that out.
bool SizeShape(LabelElement& element, QPointF pointer, double gridStep) {
  if (pointer.x() < 0 || pointer.y() < 0) return false;
  element.width = ToShort(Snap(pointer.x(), gridStep) - element.left);
  element.height = ToShort(Snap(pointer.y(), gridStep) - element.top);
  return true;
}

void DropElement(LabelElement& element, QPointF drop, QPointF grabOffset, double gridStep, double fieldGrid) {
  // Taking off the grab offset first makes the element's corner land on the grid, not the pointer.
  const QPointF at = SnapPlace(drop - grabOffset, element.kind, gridStep, fieldGrid);
  element.left = ToShort(at.x());
  element.top = ToShort(at.y());
}

bool MoveShape(LabelElement& element, QPointF delta, double gridStep, const StockHeader& stock) {
  const double x = element.left + delta.x();
  const double y = element.top + delta.y();
  const double step = std::max(gridStep, 1.0);
  // The limit is the last grid line on the label, because the position is tested before it is
  // snapped. With a width of 1030 and step 120 that is 960; tested against 1030, a position of
  // 1025 would pass and then snap to 1080, off the label.
  const double right = std::floor(stock.labelWidth / step) * step;
  const double bottom = std::floor(stock.labelHeight / step) * step;
  if (x < 0 || y < 0 || x > right || y > bottom) return false;
  element.left = Snap(x, gridStep);
  element.top = Snap(y, gridStep);
  return true;
}

// Does not wrap round: with slot 2 of three deleted, forward from 1 gives 3 and forward from 3
// gives 0. A slot outside the list counts as 0, which starts at the first element going forward
// and at the last going back.
int NextElement(const QList<LabelElement>& elements, int slot, bool forward) {
  const int count = static_cast<int>(elements.size());
  if (slot < 0 || slot > count) slot = 0;
  for (int next = slot == 0 && !forward ? count : slot + (forward ? 1 : -1); next >= 1 && next <= count;
       next += forward ? 1 : -1)
    if (!elements[next - 1].deleted) return next;
  return 0;
}

bool StepElement(LabelElement& element, QPoint direction, double gridStep, double fieldGrid, double least,
                 const StockHeader& stock) {
  // Only the way it goes is snapped: Right does not also move it down onto the grid.
  const double step = std::max(gridStep, least);
  // The step may exceed the grid, but the result is still snapped to the grid: grid 30 and least
  // 50 take x from 0 to 50 and then to 60.
  const bool field = element.kind == ElementKind::VariableField;
  double x = element.left;
  double y = element.top;
  if (direction.x() != 0) x = Snap(x + direction.x() * step, gridStep);
  if (direction.y() != 0)
    y = field ? Snap(y + direction.y() * fieldGrid, fieldGrid) : Snap(y + direction.y() * step, gridStep);
  // Its corner stays on the label, where a drop or a drag with the mouse keeps it.
  if (x < 0 || y < 0 || x > stock.labelWidth || y > stock.labelHeight) return false;
  // No movement, as with a direction of 0 and 0, also counts as false.
  if (x == element.left && y == element.top) return false;
  element.left = ToShort(x);
  element.top = ToShort(y);
  return true;
}

// A field is described by its field name, since its own text may be empty.
QString DescribeElement(const LabelElement& element) {
  const auto quoted = [](const QString& text) { return QStringLiteral("„%1“").arg(text); };
  switch (element.kind) {
    case ElementKind::Text:
      return QStringLiteral("Text ") + quoted(element.text);
    case ElementKind::VariableField:
      return QStringLiteral("Variables Feld ") + quoted(ShownText(element));
    case ElementKind::FixedField:
      return QStringLiteral("Festes Feld ") + quoted(ShownText(element));
    case ElementKind::Box:
      return QStringLiteral("Box");
    case ElementKind::Line:
      return QStringLiteral("Linie");
  }
  return {};
}

// The field height must be set before the fit, as the box is measured with it. Only the top is
// snapped; the left edge stays where it was.
bool MakeVariable(LabelElement& element, float fieldFontHeight, double fieldGrid, const TextExtent& extent) {
  if (element.kind != ElementKind::FixedField) return false;
  element.kind = ElementKind::VariableField;
  element.fontSize = fieldFontHeight;
  FitToText(element, extent);
  element.top = Snap(element.top, fieldGrid);
  return true;
}

// Size, place and box stay valid as they are: both kinds of field show the same name, so nothing
// needs measuring.
bool MakeFixed(LabelElement& element) {
  if (element.kind != ElementKind::VariableField) return false;
  element.kind = ElementKind::FixedField;
  return true;
}

// A refused size does not hold back the rest: choosing 12 points bold for a field at height 10
// makes it bold, leaves it at 10 and returns SizeRefused.
FontOutcome ApplyFont(LabelElement& element, const FontChoice& font, float fieldFontHeight, const TextExtent& extent) {
  element.fontName = font.name;
  FontOutcome outcome = FontOutcome::Applied;
  if (element.kind == ElementKind::VariableField) {
    if (font.size != fieldFontHeight) outcome = FontOutcome::SizeRefused;
  } else {
    element.fontSize = font.size;
  }
  element.bold = font.bold;
  element.italic = font.italic;
  element.underline = font.underline;
  FitToText(element, extent);
  return outcome;
}

// The order of the assignments is the precedence: a picture replaces a colour and the card code
// replaces both. With none of them the fill ends up empty.
void ApplyBoxProperties(LabelElement& element, const BoxProperties& properties) {
  element.fill.clear();
  if (properties.colour) element.fill = QStringLiteral("COL:") + QString::number(*properties.colour);
  // A picture covers any colour: only one of them is kept.
  if (!properties.picture.isEmpty()) element.fill = QStringLiteral("BMP:") + properties.picture;
  if (properties.cardCode) element.fill = QLatin1String(kCardCodeFill);
  if (properties.fitTo && !properties.picture.isEmpty()) {
    element.width = ToShort(properties.fitTo->width());
    element.height = ToShort(properties.fitTo->height());
  }
  // Points become twips, 20 to a point: 1.5 gives 30. Unlike a line, a box may have thickness 0.
  element.thickness = static_cast<int>(std::lround(std::clamp(properties.thickness, 0.0, kThickestLine) * 20));
}

void ApplyLineThickness(LabelElement& element, double points) {
  // 0.05 points are exactly 1 twip, the smallest whole thickness. Anything below, including 0 and
  // negative values, gives 1, so a line never gets thickness 0.
  element.thickness = points >= 0.05 ? static_cast<int>(std::lround(std::min(points, kThickestLine) * 20)) : 1;
}

std::optional<qint32> FillColour(const QString& fill) {
  const QString trimmed = fill.trimmed();
  if (!trimmed.startsWith(QLatin1String("COL:"))) return std::nullopt;
  // Read with 64 bits and then narrowed, so a colour written as an unsigned number keeps its bits:
  // 4294967295 becomes -1. Text that is no number gives 0, which is a colour and not "no fill".
  return static_cast<qint32>(trimmed.mid(4).trimmed().toLongLong());
}

QString FillPicture(const QString& fill) {
  const QString trimmed = fill.trimmed();
  if (!trimmed.startsWith(QLatin1String("BMP:"))) return {};
  const QString path = trimmed.mid(4).trimmed();
  // An empty path stays empty; resolved like a relative one it would name the application
  // directory itself.
  return !path.isEmpty() && QFileInfo(path).isRelative() ? platform::AppFilePath(path) : path;
}

// Only the start is compared, so further text after the mark does not matter.
bool IsCardCodeFill(const QString& fill) { return fill.trimmed().startsWith(QLatin1String(kCardCodeFill)); }

// Lower case and without the point, because IsKnownPictureType looks up the lower-cased suffix in
// this list and PictureFilter puts "*." in front.
QStringList PictureEndings() {
  return {QStringLiteral("bmp"), QStringLiteral("dib"),  QStringLiteral("ico"), QStringLiteral("png"),
          QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("svg"), QStringLiteral("wmf")};
}

QString PictureFilter() {
  QStringList patterns;
  for (const QString& ending : PictureEndings()) patterns.append(QStringLiteral("*.") + ending);
  return QStringLiteral("Bilder|") + patterns.join(u';');
}

bool IsKnownPictureType(const QString& path) { return PictureEndings().contains(QFileInfo(path).suffix().toLower()); }

bool IsMetafile(const QString& path) {
  return QFileInfo(path).suffix().compare(QLatin1String("wmf"), Qt::CaseInsensitive) == 0;
}

}  // namespace werkbank::labels
