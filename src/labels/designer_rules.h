#pragma once

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

#include "labels/label_store.h"
#include "platform/ui/font_choice.h"

namespace werkbank::labels {

// The size in twips that an element's shown text takes in its font: a text's text, a
// field's name. The windows measure; the rules only ask.
using TextExtent = std::function<QSizeF(const LabelElement&)>;

// The text an element shows in the designer: its text, or its field's name.
QString ShownText(const LabelElement& element);

// The display name of the document the designer opens with: the remembered one, or at the
// very first start "Visitenkarten" when it is there. Empty for a new document: nothing is
// remembered, or the remembered document is gone.
QString DocumentToOpen();

// Whether a name the user typed can be a document's name: no folder and no character a
// file name cannot hold.
bool IsValidDocumentName(const QString& name);

// ---- Snapping and the grid ----

// The nearest multiple of the step (halves round up); a step below 1 twip is taken as 1.
double Snap(double value, double step);

inline constexpr int kFinestGridLevel = 3;
// Level 0 is no grid (1 twip); levels 1 … 3 are a quarter of a line height times 4, 2 and 1.
double GridStep(int level, float fieldLineHeight);
// The vertical grid of variable fields: one line height in whole twips, at least 1.
double FieldGrid(float fieldLineHeight);

enum class GridChange { Changed, AlreadyFinest, AlreadyNone };
GridChange FinerGrid(int& level);
GridChange CoarserGrid(int& level);

// ---- Numbers the user types ----

// A number as the user types it: the first comma is a decimal point, the number is read from
// the start of the text as far as it goes, and a text that is no number counts as 0.
double ReadNumber(const QString& text);
// Up to three decimals, a decimal comma, no trailing zeros: "2,5", "35,273", "1".
QString FormatNumber(double value);

enum class LengthUnit { Centimetre, Inch };
int TwipsPerUnit(LengthUnit unit);

// A stored length as the stock dialog shows it, rounded to three decimals.
double LengthInUnit(int twips, LengthUnit unit);
// A length field that loses the focus: at most 20000 twips, not negative, cut to three
// decimals.
double CheckLength(const QString& text, LengthUnit unit);
// Columns and rows: whole, 1 … 100.
int CheckCount(const QString& text);
// Font and line height of variable fields: 1 … 100 points.
double CheckHeight(const QString& text);
// A shown length when the unit changes, rounded to three decimals.
double ConvertLength(double value, LengthUnit from, LengthUnit to);

// ---- The stock ----

// The stock as the dialog holds it: lengths in its unit.
struct StockEntry {
  double topMargin = 0;
  double leftMargin = 0;
  double labelWidth = 0;
  double labelHeight = 0;
  double gapX = 0;
  double gapY = 0;
  int columns = 1;
  int rows = 1;
  double fontHeight = 10;
  double lineHeight = 12;
};
StockEntry EntryFromStock(const StockHeader& stock, LengthUnit unit);

enum class ApplyStockOutcome {
  Refused,        // the first label of a row or column reaches beyond 20000 twips: nothing stored
  Stored,         //
  FieldsAdapted,  // stored, and the variable fields of the design were moved to the new heights
};
// Checks and stores the dialog's values into the document and marks it changed.
ApplyStockOutcome ApplyStock(LabelDocument& document, const StockEntry& entry, LengthUnit unit,
                             const TextExtent& extent);

// Variable fields follow a new font or line height: the new size, and their tops scaled to
// the new line height and snapped to its grid. True when the design has a variable field.
bool AdaptVariableFields(QList<LabelElement>& elements, float oldFont, float newFont, float oldLine, float newLine,
                         const TextExtent& extent);

// The six margin handles beside the drawing area.
enum class MarginHandle { Left, Right, Top, Bottom, GapH, GapV };
inline constexpr int kHandleSpacing = 300;  // the narrowest label a handle lets the user make
inline constexpr int kSheetLength = 19845;  // 35 cm: the sheet the designer shows

// The position (twips from the sheet's left or top edge) that a handle marks: a margin, the
// far side of the label, or the middle of the gap.
int HandlePosition(const StockHeader& stock, MarginHandle handle);
// Moves a handle to that position: the value it stands for changes, within its limits.
void MoveHandle(StockHeader& stock, MarginHandle handle, double position);
bool IsHorizontal(MarginHandle handle);

// ---- Elements on the drawing area ----

inline constexpr int kShapeHandleSize = 100;  // the grip of a box or line
inline constexpr int kMaxTextWidth = 20000;

// The rectangle the user grips an element by: a text's or field's box, a shape's handle.
QRectF GripRect(const LabelElement& element);
// The rectangle a box covers, with its corner at the smaller coordinates.
QRectF BoxRect(const LabelElement& element);
// The slot (from 1) of the topmost element gripped at that point, 0 for none. Texts and
// fields lie above shapes; later slots above earlier ones.
int ElementAt(const QList<LabelElement>& elements, QPointF point);

// Where new elements are put: a variable field's top on the field grid, all else on the grid.
QPointF SnapPlace(QPointF point, ElementKind kind, double gridStep, double fieldGrid);

// What the designer gives new texts and fields.
struct NewElementLook {
  QString fontName = QStringLiteral("Arial");
  double fontSize = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  qint32 colour = 0;
};

// Each returns the new element's slot, from 1.
int AddVariableField(QList<LabelElement>& elements, int fieldNumber, QPointF at, const NewElementLook& look,
                     float fieldFontHeight, const TextExtent& extent);
int AddShape(QList<LabelElement>& elements, ElementKind kind, QPointF at, qint32 colour);

// Commits the text entry: a new text (slot 0) when it is not blank, or a text element's new
// text (an empty text deletes it). The slot of the element made or changed, 0 for none.
int CommitText(QList<LabelElement>& elements, int slot, const QString& text, QPointF at, const NewElementLook& look,
               const TextExtent& extent);

// A box or line being drawn, with the pointer at that point of the drawing area. Negative
// pointer positions are ignored.
bool SizeShape(LabelElement& element, QPointF pointer, double gridStep);
// A text or field dropped with the grip at that point.
void DropElement(LabelElement& element, QPointF drop, QPointF grabOffset, double gridStep, double fieldGrid);
// A box or line dragged by its handle; false when the corner would leave the label.
bool MoveShape(LabelElement& element, QPointF delta, double gridStep, const StockHeader& stock);

// ---- The keyboard on the drawing area ----

// The element Tab goes to from that slot (0: from before the first or after the last), in
// slot order, passing over deleted ones; 0 when there is none that way.
int NextElement(const QList<LabelElement>& elements, int slot, bool forward);
// An arrow key: the element one grid step in that direction (each of x and y is -1, 0 or 1),
// only that coordinate snapped to the grid, a variable field's top stepping by the field
// grid. The step is at least `least` twips, so that a move without a grid shows. False, and
// the element unchanged, when its corner would leave the label.
bool StepElement(LabelElement& element, QPoint direction, double gridStep, double fieldGrid, double least,
                 const StockHeader& stock);
// What a screen reader says of an element: its kind and what it shows ("Text „Muster“").
QString DescribeElement(const LabelElement& element);

// "frei": a fixed field becomes a variable one with the field font and on the field grid.
bool MakeVariable(LabelElement& element, float fieldFontHeight, double fieldGrid, const TextExtent& extent);
// "fest": a variable field becomes a fixed one.
bool MakeFixed(LabelElement& element);

using platform::FontChoice;
enum class FontOutcome { Applied, SizeRefused };
// The font dialog's choice; a variable field keeps the field font height. The element keeps
// its place and its box follows the text.
FontOutcome ApplyFont(LabelElement& element, const FontChoice& font, float fieldFontHeight, const TextExtent& extent);

// What the box dialog gives back.
struct BoxProperties {
  double thickness = 1;          // points
  std::optional<qint32> colour;  // the fill colour, when one was chosen
  QString picture;               // the picture's path, empty for none
  std::optional<QSizeF> fitTo;   // the picture's own size in twips, when the frame is to fit it
  bool cardCode = false;         // the printed card's QR code instead of a colour or picture
};
void ApplyBoxProperties(LabelElement& element, const BoxProperties& properties);
// Thickness of a line in points; below 0.05 it is the thinnest line there is.
void ApplyLineThickness(LabelElement& element, double points);

// The fill colour and picture of a box's fill text. A picture named without a
// folder is one of the application directory's, so shipped documents carry their pictures.
std::optional<qint32> FillColour(const QString& fill);
QString FillPicture(const QString& fill);
// A box filled with the QR code of the printed card: "QR:".
inline constexpr char kCardCodeFill[] = "QR:";
bool IsCardCodeFill(const QString& fill);
// The picture types of boxes, by the file's ending: one list for choosing, showing and
// printing. Windows metafiles are among them so that the user learns why they do not show.
QStringList PictureEndings();
// The file chooser's filter of them: "Bilder|*.bmp;*.dib;…".
QString PictureFilter();
bool IsKnownPictureType(const QString& path);
bool IsMetafile(const QString& path);

}  // namespace werkbank::labels
