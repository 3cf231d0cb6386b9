/*
 * Runs the designer window, where one label document is edited by mouse and keyboard. A press in
 * the drawing area goes through PressAt to the current tool, which acts at once or leaves a slot
 * in sizing_ or dragging_ for MoveTo and ReleaseAt to work on. Changed stock values need
 * PlaceSheet, which derives the geometry from them, and changed elements need a redraw. The
 * document's clean flag decides whether the user is asked before the design is replaced or the
 * window closes. OpenDesigner names and loads the document before it runs the window.
 */
#include "labels/eti_form_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QSizeGrip>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "labels/designer_dialogs.h"
#include "labels/drucken_dialog.h"
#include "labels/eti_lay_dialog.h"
#include "labels/etiketten_dialog.h"
#include "labels/label_print_commands.h"
#include "labels/shown_card.h"
#include "launcher/event_sound.h"
#include "platform/core/app_directory.h"
#include "platform/core/regular_file.h"
#include "platform/print/page_painter.h"
#include "platform/print/printer_setup.h"
#include "platform/ui/centre_on_screen.h"
#include "platform/ui/colour.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/spin_buttons.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"

namespace werkbank::labels {
namespace {

const QString kTitle = QStringLiteral("Visitenkarten und Etikettenprogramm       ");
// The scroll bars keep this range whatever the window size. SheetOrigin reads their value as a
// share of it, not as pixels or twips.
constexpr int kScrollRange = 32767;
constexpr int kHandleThickness = 10;  // pixels: the margin handles across their direction
constexpr int kHandleLength = 8;
constexpr double kBorderMarkInset = 15;  // twips: the label's border mark stands short of the border

// Kept while the program runs, from one designer to the next.
int currentTool = 0;
int gridLevel = 0;

// The index is the number of the button. The first ten captions follow the order of the enum Tool,
// and the last two belong to kGridFiner and kGridCoarser.
const char* const kToolCaptions[] = {"Felder", "Text",   "Box",  "Linie", "Art", "Farbe",
                                     "schieb", "lösche", "frei", "fest",  "an",  "aus"};
constexpr int kToolCount = 12;
constexpr int kGridFiner = 10;
constexpr int kGridCoarser = 11;

// These values are the ids of the button group and the indexes into tools_. A new tool needs its
// caption at the same place, and the grid numbers and kToolCount moved up.
enum Tool { Fields, TextTool, BoxTool, LineTool, Style, Colour, Move, Erase, Free, Fixed };

// The stock value a margin handle stands for, which a screen reader tells with it.
int HandleValue(const StockHeader& stock, MarginHandle handle) {
  switch (handle) {
    case MarginHandle::Left:
      return stock.leftMargin;
    case MarginHandle::Right:
      return stock.labelWidth;
    case MarginHandle::Top:
      return stock.topMargin;
    case MarginHandle::Bottom:
      return stock.labelHeight;
    case MarginHandle::GapH:
      return stock.gapX;
    case MarginHandle::GapV:
      return stock.gapY;
  }
  // The switch has no default, so a compiler can warn when a new handle is missing from it.
  return 0;
}

bool IsShape(ElementKind kind) { return kind == ElementKind::Box || kind == ElementKind::Line; }

// Builds a font whose pixel size is in twips, 20 to the point, so 10 points become 200. That suits
// measuring in twips; code that shows the font on screen has to multiply the size by the drawing
// scale afterwards.
QFont TwipFont(const QString& name, double size, bool bold, bool italic, bool underline) {
  QFont font(name.isEmpty() ? QStringLiteral("Arial") : name);
  // Qt refuses a pixel size of 0 or less, so a tiny or zero font height becomes 1.
  font.setPixelSize(std::max(1, qRound(size * platform::kTwipsPerPoint)));
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  return font;
}

QFont TwipFont(const LabelElement& element) {
  return TwipFont(element.fontName, element.fontSize, element.bold, element.italic, element.underline);
}

QColor ColourOf(qint32 number) { return platform::ColourFromNumber(static_cast<quint32>(number)); }

// The pictures of the tool area: drawn here, raised when up and sunk when down.
class PictureButton : public QAbstractButton {
  // A class of its own, so that a screen reader hears it in the role it is given.
  Q_OBJECT

 public:
  using Draw = std::function<void(QPainter&, const QRectF&)>;
  PictureButton(const QString& name, const QString& tip, Draw draw, QWidget* parent)
      : QAbstractButton(parent), draw_(std::move(draw)) {
    // "Tool" stays pressed in while the toolbar shows: a button, not a box to tick.
    platform::AnnounceRole(this, QAccessible::Button);
    setObjectName(name);
    setToolTip(tip);
    setAccessibleName(tip);
    setFixedSize(34, 30);
    setFocusPolicy(Qt::TabFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // isDown covers a held mouse button and the setDown calls made while a dialog or print runs;
    // isChecked covers a button that stays pressed.
    const bool down = isDown() || isChecked();
    // The half pixel puts the one-pixel lines on pixel centres, where antialiasing does not smear
    // them over two rows.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillRect(rect(), down ? QColor(200, 200, 200) : QColor(225, 225, 225));
    // Light at the top and left with dark at the bottom and right looks raised; swapping the two
    // colours makes the button look sunk.
    painter.setPen(down ? Qt::darkGray : Qt::white);
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    painter.setPen(down ? Qt::white : Qt::darkGray);
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
    QRectF inner = QRectF(rect()).adjusted(7, 5, -7, -5);
    if (down) inner.translate(1, 1);
    draw_(painter, inner);
    if (hasFocus()) {
      painter.setBrush(Qt::NoBrush);  // the picture's last brush would cover it
      painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
      painter.drawRect(frame.adjusted(2, 2, -2, -2));
    }
  }

 private:
  Draw draw_;
};

void DrawDisk(QPainter& p, const QRectF& r) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(40, 60, 140));
  p.drawRect(r);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.5, r.width() * 0.6, r.height() * 0.5));
  p.setBrush(QColor(190, 190, 190));
  p.drawRect(QRectF(r.left() + r.width() * 0.25, r.top(), r.width() * 0.5, r.height() * 0.35));
}

void DrawMeasure(QPainter& p, const QRectF& r) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(250, 230, 120));
  p.drawRect(QRectF(r.left(), r.center().y() - 4, r.width(), 8));
  // Five ticks divide the width into six parts. The even ones reach one pixel further than the odd
  // ones.
  for (int i = 1; i < 6; ++i) {
    const double x = r.left() + r.width() * i / 6;
    p.drawLine(QPointF(x, r.center().y() - 4), QPointF(x, r.center().y() + (i % 2 ? 0 : 1)));
  }
}

void DrawTools(QPainter& p, const QRectF& r) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(200, 40, 40));
  p.drawRect(QRectF(r.left(), r.center().y(), r.width(), r.height() / 2));
  p.setBrush(Qt::NoBrush);
  // Qt counts arc angles in sixteenths of a degree, starting at the right. This is the upper half
  // of the ellipse, which ends at the middle height where the box begins.
  p.drawArc(QRectF(r.center().x() - 5, r.top(), 10, r.height()), 0, 180 * 16);
}

void DrawPrinter(QPainter& p, const QRectF& r) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(r.left() + 4, r.top(), r.width() - 8, r.height() * 0.5));
  p.setBrush(QColor(160, 160, 160));
  // Drawn after the paper and starting at 0.4 of the height, so it covers the paper's lower end,
  // which reaches down to 0.5.
  p.drawRect(QRectF(r.left(), r.top() + r.height() * 0.4, r.width(), r.height() * 0.6));
}

// A toolbar button; a tool stays pressed in while it is in force.
class ToolButton : public QToolButton {
  // A class of its own, so that a screen reader hears it in the role it is given.
  Q_OBJECT

 public:
  using QToolButton::QToolButton;
};

// Buttons in one row while they fit, otherwise in as many rows as they need, so that at the
// designer's smallest size every caption stays whole. The last item may keep to the right edge.
class FlowRow : public QLayout {
 public:
  explicit FlowRow(QWidget* parent, int spacing = 1, bool lastToTheRight = false)
      : QLayout(parent), lastToTheRight_(lastToTheRight) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(spacing);
  }
  // The layout owns its items. They have to be deleted here, because items_ is gone by the time
  // the base class destructor runs; takeAt ends the loop with a null pointer once the list is
  // empty.
  ~FlowRow() override {
    while (QLayoutItem* item = takeAt(0)) delete item;
  }
  void addItem(QLayoutItem* item) override { items_.append(item); }
  void AddLayout(QLayout* layout) {
    // Makes this layout the parent of the nested one and gives the widgets in it their parent
    // widget, which addItem alone would not do.
    addChildLayout(layout);
    addItem(layout);
  }
  int count() const override { return static_cast<int>(items_.size()); }
  // QList::value gives a null pointer for an index outside the list, which is how Qt finds the end
  // when it walks through a layout.
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  QLayoutItem* takeAt(int index) override {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
  }
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    const QMargins margins = contentsMargins();
    // Runs the same arrangement as setGeometry without placing anything, so the height asked for
    // matches the rows that are later laid out.
    return Arrange(QRect(0, 0, width - margins.left() - margins.right(), 0), false) + margins.top() + margins.bottom();
  }
  void setGeometry(const QRect& rect) override {
    // The base class stores the rectangle that geometry() reports; the items are placed by
    // Arrange.
    QLayout::setGeometry(rect);
    Arrange(rect.marginsRemoved(contentsMargins()), true);
  }
  // One row of everything, and at the least the widest item; both with the margins, as
  // heightForWidth counts them.
  QSize sizeHint() const override {
    QSize size;
    for (const QLayoutItem* item : items_)
      size = QSize(size.width() + (size.width() > 0 ? spacing() : 0) + item->sizeHint().width(),
                   std::max(size.height(), item->sizeHint().height()));
    return size.grownBy(contentsMargins());
  }
  QSize minimumSize() const override {
    QSize size;
    for (const QLayoutItem* item : items_) size = size.expandedTo(item->sizeHint());
    return size.grownBy(contentsMargins());
  }

 private:
  // Walks the items from left to right at their preferred sizes and returns the height used,
  // moving them when place is set. With a width of 100, a spacing of 4 and three items of 40 by
  // 30, the first two start at 0 and 44. The third would end at 88 + 40 = 128, so it opens a
  // second row and the height is 30 + 4 + 30 = 64.
  int Arrange(const QRect& rect, bool place) const {
    int x = rect.x();
    int y = rect.y();
    int rowHeight = 0;
    for (QLayoutItem* item : items_) {
      const QSize size = item->sizeHint();
      // An item at the start of a row stays there even if it is too wide, as a new row would not
      // help it. QRect::right() is the last column inside, hence the + 1.
      if (x > rect.x() && x + size.width() > rect.right() + 1) {
        x = rect.x();
        y += rowHeight + spacing();
        rowHeight = 0;
      }
      // The larger of the two positions wins, so the last item moves to the right edge but not
      // back over the items before it.
      if (lastToTheRight_ && item == items_.last()) x = std::max(x, rect.right() + 1 - size.width());
      if (place) item->setGeometry(QRect(QPoint(x, y), size));
      x += size.width() + spacing();
      rowHeight = std::max(rowHeight, size.height());
    }
    return y + rowHeight - rect.y();
  }

  bool lastToTheRight_ = false;
  QList<QLayoutItem*> items_;
};

// A ruler over the sheet: 35 cm long, ticks every millimetre or tenth of an inch, the long
// ticks numbered, and a mark where the pointer is.
class Ruler : public QWidget {
 public:
  Ruler(Qt::Orientation orientation, const QString& name, Eti_form& form, QWidget* parent)
      : QWidget(parent), orientation_(orientation), form_(form) {
    setObjectName(name);
    if (orientation == Qt::Horizontal)
      setFixedHeight(22);
    else
      setFixedWidth(24);
  }
  void SetPointer(double twips) {
    pointer_ = twips;
    update();
  }
  double Pointer() const { return pointer_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(250, 250, 235));
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    const bool horizontal = orientation_ == Qt::Horizontal;
    const double scale = form_.SheetScale();
    // The ruler shares its grid column or row with the sheet area, so the sheet's origin can be
    // used here without conversion.
    const double origin = horizontal ? form_.SheetOrigin().x() : form_.SheetOrigin().y();
    // A millimetre is the 350th part of the sheet's length, and a tenth of an inch is 2.54 of
    // them.
    const double tick =
        form_.RulerUnit() == LengthUnit::Centimetre ? kSheetLength / 350.0 : kSheetLength / 350.0 * 2.54;
    const int depth = horizontal ? height() : width();
    // The half twip of slack lets the last tick through when n * tick comes out slightly above the
    // sheet's length.
    for (int n = 0; n * tick <= kSheetLength + 0.5; ++n) {
      const double at = origin + n * tick * scale;
      // Ticks outside the widget are skipped. The 20 pixels to spare keep a number that still
      // reaches into view although its tick does not.
      if (at < -20 || at > (horizontal ? width() : height()) + 20) continue;
      // Every tenth tick is longest and every fifth in between is of middle length: 14, 11 and 5
      // pixels on the horizontal ruler with its depth of 22.
      const int length = n % 10 == 0 ? depth * 2 / 3 : n % 5 == 0 ? depth / 2 : depth / 4;
      if (horizontal)
        painter.drawLine(QPointF(at, depth - length), QPointF(at, depth));
      else
        painter.drawLine(QPointF(depth - length, at), QPointF(depth, at));
      // Ten ticks make a centimetre or an inch, so n / 10 is the number to write. The 0 at the
      // sheet's edge is left out.
      if (n % 10 == 0 && n > 0) {
        const QString number = QString::number(n / 10);
        if (horizontal)
          painter.drawText(QPointF(at + 2, 10), number);
        else
          painter.drawText(QPointF(1, at - 2), number);
      }
    }
    // A negative value means no mark. That is the state before the first mouse move, and also when
    // the pointer is left of or above the sheet.
    if (pointer_ >= 0) {
      painter.setPen(QPen(Qt::red, 1));
      const double at = origin + (pointer_ + 10) * scale;
      if (horizontal)
        painter.drawLine(QPointF(at, 0), QPointF(at, depth));
      else
        painter.drawLine(QPointF(0, at), QPointF(depth, at));
    }
  }

 private:
  Qt::Orientation orientation_;
  Eti_form& form_;
  double pointer_ = -1;
};

// A grey picture of the next label: only to show where it lies.
class Neighbour : public QWidget {
 public:
  Neighbour(const QString& name, Eti_form& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(name);
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(192, 192, 192));
    painter.setPen(Qt::darkGray);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    // The position is mapped to the sheet area first. Taking off the sheet's origin and dividing
    // by the scale then gives twips on the sheet, as the rulers expect.
    form_.ShowPointer((mapTo(parentWidget(), event->position().toPoint()) - form_.SheetOrigin()) / form_.SheetScale());
  }

 private:
  Eti_form& form_;
};

// A margin handle: dragged with the left button, it changes its stock value at once.
class MarginGrip : public QWidget {
 public:
  MarginGrip(MarginHandle handle, const QString& name, Eti_form& form, QWidget* parent)
      : QWidget(parent), handle_(handle), form_(form) {
    setObjectName(name);
    setCursor(IsHorizontal(handle) ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    setToolTip(QStringLiteral("Ziehen oder mit den Pfeiltasten schieben, um das Maß zu ändern"));
    setMouseTracking(true);  // the rulers' pointer marks follow the mouse over the handles too
    setFocusPolicy(Qt::TabFocus);
  }
  // The offset in pixels from the grip's left or top side to the point it marks.
  double MarkOffset() const {
    const int length = IsHorizontal(handle_) ? width() : height();
    // The left and top grips touch their mark with the near side, the right and bottom ones with
    // the far side, and the gap grips with the middle. PlaceSheet subtracts this offset to place a
    // grip and a drag adds it to find the mark.
    switch (handle_) {
      case MarginHandle::Left:
      case MarginHandle::Top:
        return 0;
      case MarginHandle::Right:
      case MarginHandle::Bottom:
        return length;
      default:
        return length / 2.0;
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(handle_ == MarginHandle::GapH || handle_ == MarginHandle::GapV ? QColor(90, 160, 90)
                                                                                    : QColor(70, 110, 200));
    QPainterPath arrow;
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Grips that move sideways sit at the top and point down; the others sit at the left and point
    // right, so both point into the sheet.
    if (IsHorizontal(handle_)) {
      arrow.moveTo(r.topLeft());
      arrow.lineTo(r.topRight());
      arrow.lineTo(r.center().x(), r.bottom());
    } else {
      arrow.moveTo(r.topLeft());
      arrow.lineTo(r.right(), r.center().y());
      arrow.lineTo(r.bottomLeft());
    }
    arrow.closeSubpath();
    painter.drawPath(arrow);
    if (hasFocus()) {
      painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(r);
    }
  }
  void keyPressEvent(QKeyEvent* event) override {
    const bool horizontal = IsHorizontal(handle_);
    const int key = event->key();
    if (key == (horizontal ? Qt::Key_Left : Qt::Key_Up))
      form_.StepMarginHandle(handle_, -1);
    else if (key == (horizontal ? Qt::Key_Right : Qt::Key_Down))
      form_.StepMarginHandle(handle_, 1);
    else
      QWidget::keyPressEvent(event);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    held_ = true;
    // Remembers where inside the grip it was taken, so that the grip does not jump to the pointer
    // at the first move.
    grab_ = IsHorizontal(handle_) ? event->position().x() : event->position().y();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    // The grip moves under the mouse while it is dragged, so its own coordinates shift. Those of
    // the sheet area stay still.
    const QPointF onArea = mapTo(parentWidget(), event->position().toPoint());
    form_.ShowPointer((onArea - form_.SheetOrigin()) / form_.SheetScale());
    if (!held_) return;
    // The pointer less the grab point is the grip's new near side, and the offset leads from there
    // to the mark. With the sheet unscrolled, a right grip 16 pixels wide, taken at 5 and dragged
    // to 120, marks 120 - 5 + 16 = 131.
    const double pixels =
        (IsHorizontal(handle_) ? onArea.x() - form_.SheetOrigin().x() : onArea.y() - form_.SheetOrigin().y()) - grab_ +
        MarkOffset();
    form_.DragMarginHandle(handle_, pixels / form_.SheetScale());
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    if (!held_) return;
    held_ = false;
    // The full layout waits for the release, because it can put up message boxes about missing
    // pictures, which would break into a drag.
    form_.MarginHandleReleased();
  }

 private:
  MarginHandle handle_;
  Eti_form& form_;
  bool held_ = false;
  double grab_ = 0;
};

// The sheet area `Eingabebereich`: the paper under the labels.
class SheetArea : public QWidget {
 public:
  explicit SheetArea(Eti_form& form) : QWidget(&form), form_(form) {
    setObjectName(QStringLiteral("Eingabebereich"));
    setMouseTracking(true);
    setMinimumSize(120, 80);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 128, 128));
    const QPointF origin = form_.SheetOrigin();
    const double side = kSheetLength * form_.SheetScale();
    painter.fillRect(QRectF(origin, QSizeF(side, side)), QColor(245, 245, 245));
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    form_.ShowPointer((event->position() - form_.SheetOrigin()) / form_.SheetScale());
  }

 private:
  Eti_form& form_;
};

}  // namespace

// Measures in twips, since the font's pixel size is set in twips. It is handed as a function to
// the calls that create, change or adapt text elements. The height is that of one line of the
// font.
QSizeF MeasureText(const LabelElement& element) {
  const QFontMetricsF metrics(TwipFont(element));
  return {metrics.horizontalAdvance(ShownText(element)), metrics.height()};
}

InBox::InBox(QWidget* parent) : QLineEdit(parent) {
  setObjectName(QStringLiteral("InBox"));
  setFrame(false);
  hide();
}

// The target is the slot of the text being edited, or 0 for a new text that has no element yet.
void InBox::Open(int target) {
  target_ = target;
  show();
  raise();
  setFocus(Qt::OtherFocusReason);
  // Set here as well as in focusInEvent, because no focus event arrives when the field already has
  // the focus or the window is not active.
  editing_ = true;
}

void InBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  editing_ = true;
}

// Leaving the field keeps the text. A click in the drawing area does not move the focus, so
// PressAt calls Commit itself.
void InBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  Commit();
}

void InBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Tab) {
    // The key is not passed on, so that Return does not reach the dialog and press its default
    // button.
    Commit();
    return;
  }
  // Escape while typing ends the typing, not the designer.
  if (event->key() == Qt::Key_Escape && editing_) {
    Cancel();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

bool InBox::focusNextPrevChild(bool next) {
  // Qt offers Tab to this method before keyPressEvent sees it, so the text has to be committed
  // here too. Returning true keeps Qt from moving the focus on.
  if (editing_) {
    Commit();
    return true;
  }
  return QLineEdit::focusNextPrevChild(next);
}

void InBox::Commit() {
  // Keys, the loss of focus and PressAt can each lead here for the same text. The flag lets the
  // first call through and makes the later ones do nothing.
  if (!editing_ || isHidden()) return;
  // Cleared before the signal, because the redraw that follows may open a message box. That takes
  // the focus away and would commit a second time.
  editing_ = false;
  emit Committed();
  hide();
}

void InBox::Cancel() {
  editing_ = false;  // before hiding: losing the focus must not commit
  hide();
}

Eti_form::Eti_form(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Eti_form"));
  setSizeGripEnabled(true);
  if (auto* grip = findChild<QSizeGrip*>()) platform::Announce(grip, QStringLiteral("Fenstergröße ändern"));
  document_.directory = platform::AppDirectory();

  drawing_ = new DrawingArea(*this);
  sheetArea_ = new SheetArea(*this);
  // DrawingArea is built without a parent and gets it here, so that it lies on the sheet in the
  // area's coordinates and is deleted with it.
  drawing_->setParent(sheetArea_);
  rightNeighbour_ = new Neighbour(QStringLiteral("Etikette_rechts"), *this, sheetArea_);
  belowNeighbour_ = new Neighbour(QStringLiteral("Etikette_unten"), *this, sheetArea_);
  const struct {
    MarginHandle handle;
    const char* name;
    const char* standsFor;
  } grips[] = {{MarginHandle::Left, "Randsteller_L", "linker Rand"},
               {MarginHandle::Right, "Randsteller_R", "Etikettenbreite"},
               {MarginHandle::Top, "Randsteller_O", "oberer Rand"},
               {MarginHandle::Bottom, "Randsteller_U", "Etikettenhöhe"},
               {MarginHandle::GapH, "Randsteller_AH", "Abstand waagrecht"},
               {MarginHandle::GapV, "Randsteller_AV", "Abstand senkrecht"}};
  for (const auto& grip : grips) {
    auto* widget = new MarginGrip(grip.handle, QString::fromLatin1(grip.name), *this, sheetArea_);
    platform::Announce(widget, QStringLiteral("Randsteller ") + QString::fromUtf8(grip.standsFor), QAccessible::Grip);
    // PlaceSheet casts these widgets back to MarginGrip, so nothing else may be put into handles_.
    handles_.insert(grip.handle, widget);
  }
  const auto mark = [](const QString& name, QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setObjectName(name);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, Qt::red);
    line->setPalette(palette);
    // Lets presses and moves pass through the thin line to the area below, so the tools also work
    // where it crosses the label.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
  };
  xLine_ = mark(QStringLiteral("X_linie"), sheetArea_);
  yLine_ = mark(QStringLiteral("Y_linie"), sheetArea_);
  xLineLabel_ = mark(QStringLiteral("X_linie_b"), drawing_);
  yLineLabel_ = mark(QStringLiteral("Y_linie_b"), drawing_);
  neufeld_ = platform::NamedLabel(QStringLiteral("Neufeld"), QStringLiteral("NEU"), drawing_);
  neufeld_->setFrameShape(QFrame::Box);
  neufeld_->hide();
  inBox_ = new InBox(drawing_);
  connect(inBox_, &InBox::Committed, this, &Eti_form::CommitInBox);

  horizontalRuler_ = new Ruler(Qt::Horizontal, QStringLiteral("Lineal_HV"), *this, this);
  verticalRuler_ = new Ruler(Qt::Vertical, QStringLiteral("Lineal_VV"), *this, this);
  hScroll_ = new QScrollBar(Qt::Horizontal, this);
  hScroll_->setObjectName(QStringLiteral("HScroll1"));
  vScroll_ = new QScrollBar(Qt::Vertical, this);
  vScroll_->setObjectName(QStringLiteral("VScroll1"));
  platform::Announce(hScroll_, QStringLiteral("Blatt waagrecht verschieben"));
  platform::Announce(vScroll_, QStringLiteral("Blatt senkrecht verschieben"));
  for (QScrollBar* bar : {hScroll_, vScroll_}) {
    bar->setRange(0, kScrollRange);
    // A single step is 655 of 32767, about a fiftieth of the part of the sheet that does not fit,
    // and a page is a fifth of it.
    bar->setSingleStep(kScrollRange / 50);
    bar->setPageStep(kScrollRange / 5);
    connect(bar, &QScrollBar::valueChanged, this, &Eti_form::PlaceSheet);
  }

  auto* rulers = new QGridLayout;
  rulers->setSpacing(0);
  auto* horizontalFrame = new QWidget(this);
  horizontalFrame->setObjectName(QStringLiteral("Lineal_HH"));
  (new QHBoxLayout(horizontalFrame))->addWidget(horizontalRuler_);
  horizontalFrame->layout()->setContentsMargins(0, 0, 0, 0);
  auto* verticalFrame = new QWidget(this);
  verticalFrame->setObjectName(QStringLiteral("Lineal_VH"));
  (new QVBoxLayout(verticalFrame))->addWidget(verticalRuler_);
  verticalFrame->layout()->setContentsMargins(0, 0, 0, 0);
  rulers->addWidget(horizontalFrame, 0, 1);
  rulers->addWidget(verticalFrame, 1, 0);
  rulers->addWidget(sheetArea_, 1, 1);
  rulers->addWidget(vScroll_, 1, 2);
  rulers->addWidget(hScroll_, 2, 1);
  rulers->setRowStretch(1, 1);
  rulers->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 0, 4, 4);
  layout->setSpacing(2);
  // BuildMenu attaches the menu bar to layout(), so the layout has to exist before this call.
  BuildMenu();
  layout->addWidget(BuildToolArea());
  layout->addWidget(BuildToolbar());
  layout->addLayout(rulers, 1);

  // Its load step: 9645 x 6820 twips, 210 twips above the middle of the screen.
  setMinimumSize(platform::TwipsToScreenX(6000), platform::TwipsToScreenY(2500));
  resize(platform::TwipsToScreenX(9645), platform::TwipsToScreenY(6820));
  platform::CentreOnScreen(this);
  // Held at 0, so that on a low screen the title bar does not slide off the top.
  move(x(), std::max(0, y() - platform::TwipsToScreenY(210)));
  // Has to come after both builders, as it uses toolbar_ and toolButton_.
  SetToolbarShown(true);
}

Eti_form::~Eti_form() {
  // The entry field loses its focus as the window's children go, after the document has gone:
  // nothing may be committed then.
  disconnect(inBox_, nullptr, this, nullptr);
}

void Eti_form::BuildMenu() {
  auto* bar = new QMenuBar(this);
  bar->setObjectName(QStringLiteral("MenuBar"));
  QMenu* file = bar->addMenu(QStringLiteral("&Datei"));
  file->setObjectName(QStringLiteral("MenuDatei"));
  // The slot is a template parameter because the menu's methods differ in type: SaveDocument
  // returns a bool, others nothing. Qt drops the result. An empty key sequence means no shortcut.
  const auto item = [this, file](const QString& name, const QString& caption, auto slot, QKeySequence keys = {}) {
    QAction* action = file->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, slot);
  };
  item(QStringLiteral("MenuDateiNeu"), QStringLiteral("&Neu"), &Eti_form::NewDocument, QKeySequence::New);
  item(QStringLiteral("MenuDateiOeffnen"), QStringLiteral("&Öffnen..."), &Eti_form::OpenDocument, QKeySequence::Open);
  item(QStringLiteral("MenuDateiSpeichern"), QStringLiteral("&Speichern "), &Eti_form::SaveDocument,
       QKeySequence::Save);
  item(QStringLiteral("MenuDateiSpeichernUnter"), QStringLiteral("Speichern &unter..."), &Eti_form::SaveDocumentUnder);
  item(QStringLiteral("MenuDateiLöschen"), QStringLiteral("&Löschen..."), &Eti_form::DeleteDocument);
  file->addSeparator();
  item(QStringLiteral("mnu_drucken"), QStringLiteral("Drucken..."), &Eti_form::PrintDocument, QKeySequence::Print);
  item(QStringLiteral("mnu_Drucker_Einstellung"), QStringLiteral("Drucker-Einstellung..."), &Eti_form::PrinterSetup);
  file->addSeparator();
  // Goes through close(), so closeEvent can ask about unsaved changes.
  item(QStringLiteral("MenuDateiBeenden"), QStringLiteral("&Beenden"), &Eti_form::close);
  layout()->setMenuBar(bar);
}

QWidget* Eti_form::BuildToolArea() {
  auto* area = new QWidget(this);
  area->setObjectName(QStringLiteral("Tastenbereich"));
  auto* row = new FlowRow(area, 4, true);
  row->setContentsMargins(0, 2, 0, 2);
  auto* save = new PictureButton(QStringLiteral("Taste_Speichern_U"), QStringLiteral("Speichern"), DrawDisk, area);
  connect(save, &QAbstractButton::clicked, this, [this] {
    platform::Beep();
    SaveDocument();
  });
  auto* layoutButton = new PictureButton(QStringLiteral("Taste_Layout_U"), QStringLiteral("Maße"), DrawMeasure, area);
  connect(layoutButton, &QAbstractButton::clicked, this, &Eti_form::ShowStockDialog);
  QPushButton* measures = platform::NamedButton(QStringLiteral("SSCommand1"), QStringLiteral("&Maße"), area);
  connect(measures, &QPushButton::clicked, this, &Eti_form::ShowStockDialog);
  auto* toolButton = new PictureButton(QStringLiteral("Taste_Tool_U"), QStringLiteral("Werkzeuge"), DrawTools, area);
  toolButton->setCheckable(true);
  toolButton_ = toolButton;
  connect(toolButton, &QAbstractButton::toggled, this, &Eti_form::SetToolbarShown);
  auto* testButton = new PictureButton(QStringLiteral("Taste_Test_U"), QStringLiteral("Test"), DrawPrinter, area);
  connect(testButton, &QAbstractButton::clicked, this, &Eti_form::TestPrint);
  QPushButton* test = platform::NamedButton(QStringLiteral("SSCommand2"), QStringLiteral("&Test"), area);
  connect(test, &QPushButton::clicked, this, &Eti_form::TestPrint);

  const auto countField = [this, area](const QString& name, const QString& caption, const QString& spinName,
                                       QLineEdit*& field) {
    field = new QLineEdit(area);
    field->setObjectName(name);
    field->setFixedWidth(40);
    field->setAlignment(Qt::AlignRight);
    QLineEdit* edit = field;
    // A typed number reaches the document when the field is left or Return is pressed, not at each
    // digit. The spin buttons pass theirs on at once.
    connect(field, &QLineEdit::editingFinished, this, [this, edit] { CountFieldLeft(edit); });
    auto* spin = new platform::SpinButtons(area);
    spin->setObjectName(spinName);
    spin->FitHeight(field->sizeHint().height());
    platform::Announce(spin->UpButton(), name + QStringLiteral(": eins mehr"));
    platform::Announce(spin->DownButton(), name + QStringLiteral(": eins weniger"));
    connect(spin, &platform::SpinButtons::Clicked, this, [this, edit](int step) { StepCount(edit, step); });
    connect(spin, &platform::SpinButtons::Repeated, this, [this, edit](int step) { StepCount(edit, step); });
    auto* label = new QLabel(caption, area);
    label->setBuddy(field);
    auto* box = new QHBoxLayout;
    box->setSpacing(2);
    box->addWidget(label);
    box->addWidget(field);
    box->addWidget(spin);
    return box;
  };
  // Pairs that belong together stay together when the row wraps; the counts keep to the right.
  const auto pair = [](QWidget* picture, QWidget* button) {
    auto* both = new QHBoxLayout;
    both->setSpacing(4);
    both->addWidget(picture);
    if (button) both->addWidget(button);
    return both;
  };
  row->AddLayout(pair(save, nullptr));
  row->AddLayout(pair(layoutButton, measures));
  row->AddLayout(pair(toolButton, nullptr));
  row->AddLayout(pair(testButton, test));
  auto* counts = new QHBoxLayout;
  counts->setSpacing(8);
  counts->addLayout(
      countField(QStringLiteral("Spalten"), QStringLiteral("S&palten"), QStringLiteral("Image1"), columns_));
  counts->addLayout(countField(QStringLiteral("Reihen"), QStringLiteral("&Reihen"), QStringLiteral("Image4"), rows_));
  row->AddLayout(counts);
  return area;
}

QWidget* Eti_form::BuildToolbar() {
  toolbar_ = new QWidget(this);
  toolbar_->setObjectName(QStringLiteral("Toolbar"));
  auto* row = new FlowRow(toolbar_);
  auto* group = new QButtonGroup(toolbar_);
  for (int k = 0; k < kToolCount; ++k) {
    auto* button = new ToolButton(toolbar_);
    // A tool stays pressed in while it is in force: a button, not a box to tick. Said
    // before anything about the button is told to a screen reader.
    platform::AnnounceRole(button, QAccessible::Button);
    button->setObjectName(QStringLiteral("Tool_%1").arg(k));
    button->setText(QString::fromUtf8(kToolCaptions[k]));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(44);
    // The tools share an exclusive group, which keeps one of them pressed. The two grid buttons
    // stay outside it, because they act at each click and hold no state.
    if (k < kGridFiner) {
      button->setCheckable(true);
      group->addButton(button, k);
    } else {
      connect(button, &QToolButton::clicked, this, [this, k] { ChangeGrid(k == kGridFiner); });
    }
    tools_.append(button);
    row->addWidget(button);
    if (k == kGridFiner - 1) row->addItem(new QSpacerItem(10, 0));
  }
  // The tool outlives the window, so a new designer opens with the last one used already pressed.
  tools_[currentTool]->setChecked(true);
  // idClicked reports clicks by the user and not setChecked calls, so setting up the buttons does
  // not write to currentTool.
  connect(group, &QButtonGroup::idClicked, this, [](int id) { currentTool = id; });
  return toolbar_;
}

int Eti_form::CurrentTool() const { return currentTool; }
int Eti_form::GridLevel() const { return gridLevel; }
double Eti_form::CurrentGridStep() const { return GridStep(gridLevel, document_.stock.fieldLineHeight); }

void Eti_form::SetToolbarShown(bool shown) {
  toolbarShown_ = shown;
  toolbar_->setVisible(shown);
  // The button's toggled signal is connected to this method. Without the blocker, setting its
  // state here would call the method again.
  const QSignalBlocker block(toolButton_);
  toolButton_->setChecked(shown);
}

void Eti_form::SetTitle() { setWindowTitle(kTitle + QStringLiteral("Datei:  ") + document_.DisplayName()); }

// Everything that refers to the old elements is dropped first: the slots being sized or dragged,
// the entry field, the selection and the pictures. After the load those slot numbers could point
// at other elements or past the end of the list.
void Eti_form::LoadDocument() {
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  defaultColour_ = 0;
  sizing_ = dragging_ = 0;
  inBox_->hide();
  Select(0);
  pictures_.Clear();
  const LoadResult result = LoadLabelDocument(document_);
  platform::SetMousePointer(platform::MousePointer::Normal);
  if (!result.read) {
    platform::MessageBox(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.\n%2")
                             .arg(document_.Path(), platform::ReadErrorText(result.error, document_.Path())),
                         QStringLiteral("Etiketten"), platform::MsgIcon::Exclamation);
    // What is drawn now is no longer that file: a save must not put it in the file's place.
    document_.fileName = QString::fromLatin1(kUntitledName);
    SetTitle();
  }
}

void Eti_form::ReloadDesigner() {
  // Set before loading, so the title already names the file while it is read. If the read fails,
  // LoadDocument renames the document and sets the title again.
  SetTitle();
  LoadDocument();
  ShowCounts();
  LayOutDesigner();
}

void Eti_form::StartNewDocument() {
  document_.directory = platform::AppDirectory();
  document_.fileName = QString::fromLatin1(kTemplateFileName);
  // Without a template the new document has the stock of one business card.
  document_.stock = StockHeader{};
  LoadDocument();
  // The template was loaded under its own name. Renaming the document afterwards keeps the new
  // design from passing for the template file.
  document_.fileName = QString::fromLatin1(kUntitledName);
  SetTitle();
  ShowCounts();
  LayOutDesigner();
}

void Eti_form::ShowCounts() {
  columns_->setText(QString::number(document_.stock.columns));
  rows_->setText(QString::number(document_.stock.rows));
}

// Writes the checked number back to both the field and the document, so that they agree whatever
// was typed. The clean flag is cleared when the number differs, so merely passing through the
// field does not count as a change.
void Eti_form::CountFieldLeft(QLineEdit* field) {
  const int count = CheckCount(field->text());
  field->setText(QString::number(count));
  qint16& value = field == columns_ ? document_.stock.columns : document_.stock.rows;
  if (value != count) document_.clean = false;
  value = static_cast<qint16>(count);
}

void Eti_form::StepCount(QLineEdit* field, int step) {
  const int next = CheckCount(field->text()) + step;
  // At 1 a step down gives 0 and at 100 a step up gives 101; both are dropped and the field stays
  // as it is.
  if (next < 1 || next > 100) return;
  field->setText(QString::number(next));
  CountFieldLeft(field);
}

double Eti_form::SheetScale() const { return drawing_->Scale(); }

QPointF Eti_form::SheetOrigin() const {
  // A scroll bar's value shows its share of the sheet that does not fit.
  const double scale = SheetScale();
  // Takes the length of sheet that does not fit, multiplies it by the bar's share of its range and
  // returns pixels. With half the sheet hidden and the bar in the middle, a quarter of the sheet
  // lies outside to the left. When the whole sheet fits, the result is 0.
  const auto hidden = [scale](int visiblePixels, int value) {
    return std::max(0.0, kSheetLength - visiblePixels / scale) * value / kScrollRange * scale;
  };
  // Negative, because scrolling on pulls the sheet's corner out to the left and top of the area.
  return {-hidden(sheetArea_->width(), hScroll_->value()), -hidden(sheetArea_->height(), vScroll_->value())};
}

// Works out the place of the labels, grips and border marks from the stock, the scroll bars and
// the printer's border, with no earlier position taken into account. It can therefore be called
// after a change to any of these, as often as needed, and it puts up no messages.
void Eti_form::PlaceSheet() {
  const StockHeader& stock = document_.stock;
  const double scale = SheetScale();
  const QPointF origin = SheetOrigin();
  // Turns twips on the sheet into whole pixels of the sheet area. The origin is added before
  // rounding, so an error is not added twice.
  const auto at = [&](double x, double y) { return (origin + QPointF(x, y) * scale).toPoint(); };
  const QSize labelSize = (QSizeF(stock.labelWidth, stock.labelHeight) * scale).toSize();
  drawing_->setGeometry(QRect(at(stock.leftMargin, stock.topMargin), labelSize));
  // The next label begins one label width and one gap further on; the one below does the same with
  // height and gap.
  rightNeighbour_->setGeometry(QRect(at(stock.leftMargin + stock.labelWidth + stock.gapX, stock.topMargin), labelSize));
  belowNeighbour_->setGeometry(
      QRect(at(stock.leftMargin, stock.topMargin + stock.labelHeight + stock.gapY), labelSize));
  for (auto it = handles_.cbegin(); it != handles_.cend(); ++it) {
    auto* grip = static_cast<MarginGrip*>(it.value());
    const double position = HandlePosition(stock, it.key()) * scale;
    // A grip follows its stock value in one direction and stays at the edge of the area in the
    // other, so it remains in view when the sheet is scrolled that way.
    if (IsHorizontal(it.key())) {
      grip->resize(kHandleLength * 2, kHandleThickness);
      grip->move(qRound(origin.x() + position - grip->MarkOffset()), 0);
    } else {
      grip->resize(kHandleThickness, kHandleLength * 2);
      grip->move(0, qRound(origin.y() + position - grip->MarkOffset()));
    }
    // Raised, because scrolling can push a label under the edge where the grips lie, and it would
    // cover them.
    grip->raise();
    grip->setAccessibleDescription(FormatNumber(LengthInUnit(HandleValue(stock, it.key()), unit_)) +
                                   (unit_ == LengthUnit::Centimetre ? QStringLiteral(" cm") : QStringLiteral(" Zoll")));
  }
  // The border the printer cannot print on, on the sheet and on the first label.
  const QMarginsF border = platform::UnprintableBorder();
  const QPoint corner = at(border.left(), border.top());
  xLine_->setGeometry(corner.x(), 0, 1, sheetArea_->height());
  yLine_->setGeometry(0, corner.y(), sheetArea_->width(), 1);
  // Measured from the label's own corner. A border of 300 twips with a left margin of 200 gives
  // 300 - 200 - 15 = 85. A margin as wide as the border gives -15, and the mark is hidden because
  // the label lies wholly in the printable part.
  const double onLabelX = border.left() - stock.leftMargin - kBorderMarkInset;
  const double onLabelY = border.top() - stock.topMargin - kBorderMarkInset;
  xLineLabel_->setGeometry(qRound(onLabelX * scale), 0, 1, drawing_->height());
  yLineLabel_->setGeometry(0, qRound(onLabelY * scale), drawing_->width(), 1);
  xLineLabel_->setVisible(onLabelX > 0);
  yLineLabel_->setVisible(onLabelY > 0);
  sheetArea_->update();
  horizontalRuler_->update();
  verticalRuler_->update();
}

void Eti_form::LayOutDesigner() {
  PlaceSheet();
  RedrawDrawingArea();
}

void Eti_form::RedrawDrawingArea() {
  // A picture that is gone or unreadable is reported at every redraw; the box stays without it.
  // A QR code that cannot be drawn (a box too small, no QR library) is told of once.
  const QByteArray cardCode = DesignerFieldValues().cardCode;
  for (const LabelElement& element : document_.elements) {
    if (element.deleted || element.kind != ElementKind::Box) continue;
    if (IsCardCodeFill(element.fill)) {
      QString why;
      // A missing code comes back as a null pointer with the reason in why. A code that exists is
      // still checked against the size of this box.
      const platform::QrCode* code = pictures_.Code(cardCode, &why);
      if (code && !CardCodeFits(QSizeF(element.width, element.height), *code))
        why = QString::fromUtf8(kCardCodeTooSmall);
      // CodeNotDrawn gets the reason and its answer decides whether to show it, which is what
      // holds repeated messages back.
      if (!why.isEmpty() && pictures_.CodeNotDrawn(why))
        platform::MessageBox(why, QString(), platform::MsgIcon::Exclamation);
      continue;
    }
    const QString path = FillPicture(element.fill);
    // A fill without a picture path needs no check. Otherwise Get tries the picture, and Problem
    // supplies the text if there is none.
    if (path.isEmpty() || pictures_.Get(path)) continue;
    platform::MessageBox(pictures_.Problem(path), QString(), platform::MsgIcon::Information);
  }
  drawing_->update();
}

void Eti_form::ShowPointer(QPointF sheetPoint) {
  // The casts hold because the constructor creates both of these widgets as Ruler.
  static_cast<Ruler*>(horizontalRuler_)->SetPointer(sheetPoint.x());
  static_cast<Ruler*>(verticalRuler_)->SetPointer(sheetPoint.y());
}

// True means the caller may go on: nothing was changed, the changes were saved, or the user gave
// them up. False means the user cancelled or the save did not happen. Closing the window asks
// without a Cancel button.
bool Eti_form::AskToSaveChanges(bool withCancel) {
  if (document_.clean) return true;
  launcher::PlayEventSound(QStringLiteral("message"));
  const QString text = QStringLiteral("Änderungen speichern?   ") + QStringLiteral("   ") + document_.DisplayName() +
                       QString(withCancel ? 5 : 4, u' ');
  const platform::MsgResult answer =
      platform::MessageBox(text, QStringLiteral("Etiketten"), platform::MsgIcon::Question,
                           withCancel ? platform::MsgButtons::YesNoCancel : platform::MsgButtons::YesNo);
  if (answer == platform::MsgResult::Cancel) return false;
  // A save that did not happen keeps the window and the changes.
  if (answer == platform::MsgResult::Yes) return SaveDocument();
  return true;
}

void Eti_form::NewDocument() {
  if (AskToSaveChanges(true)) StartNewDocument();
}

void Eti_form::OpenDocument() {
  // Nothing in the document is touched until a name has been chosen, so backing out of either
  // dialog leaves the design as it was.
  if (!AskToSaveChanges(true)) return;
  const std::optional<QString> name = Etiketten::ChooseDocument(document_.DisplayName(), this);
  if (!name) return;
  document_.directory = platform::AppDirectory();
  document_.fileName = *name + QStringLiteral(".lbl");
  RememberLabelDocument(*name);
  ReloadDesigner();
}

// Returns true once the document has been written. A document that needs a name goes to
// SaveDocumentUnder, which sets one and calls this method again, so a cancelled name dialog comes
// back as false.
bool Eti_form::SaveDocument() {
  const SaveResult result = SaveLabelDocument(document_);
  if (result.outcome == SaveOutcome::NeedsName) return SaveDocumentUnder();
  if (result.outcome == SaveOutcome::Failed) {
    platform::MessageBox(QStringLiteral("Die Datei \"%1\" kann nicht gespeichert werden.\n%2")
                             .arg(document_.Path(), platform::FileErrorText(result.error)),
                         QStringLiteral("Etiketten"), platform::MsgIcon::Exclamation);
    return false;
  }
  // One beep for each entry the save left out. The save itself still counts as done.
  for (int i = 0; i < result.leftOut.size(); ++i) platform::Beep();
  RememberLabelDocument(document_.DisplayName());
  SetTitle();
  return true;
}

bool Eti_form::SaveDocumentUnder() {
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  const std::optional<QString> name =
      AskDocumentName(document_.IsUntitled() ? QString() : document_.DisplayName(), this);
  if (!name) return false;
  // Kept for the old directory and file name, in case the save under the new name fails.
  const LabelDocument before = document_;
  document_.directory = platform::AppDirectory();
  document_.fileName = *name + QStringLiteral(".lbl");
  RememberLabelDocument(*name);
  if (!SaveDocument()) {
    // The document keeps its old name when the new file could not be written.
    document_.directory = before.directory;
    document_.fileName = before.fileName;
    return false;
  }
  return true;
}

void Eti_form::DeleteDocument() {
  launcher::PlayEventSound(QStringLiteral("alarm"));
  if (platform::MessageBox(QStringLiteral("    Wollen Sie diese Datei wirklich löschen ???    "),
                           QStringLiteral("Löschen"), platform::MsgIcon::Question, platform::MsgButtons::YesNo,
                           2) != platform::MsgResult::Yes)
    return;
  launcher::PlayEventSound(QStringLiteral("glas"));
  // An untitled document has no file of its own to remove, so just the design is thrown away.
  if (!document_.IsUntitled()) {
    const QString path = platform::AppFilePath(document_.fileName);
    if (QFileInfo::exists(path)) QFile::remove(path);
  }
  document_.fileName = QString::fromLatin1(kUntitledName);
  RememberLabelDocument(QString());
  StartNewDocument();
}

void Eti_form::PrintDocument() {
  Drucken dialog(document_, this);
  dialog.exec();
}

void Eti_form::PrinterSetup() {
  platform::ShowPrinterSetup();
  // Another printer or paper can have another unprintable border, so the red marks have to be
  // placed again.
  PlaceSheet();
}

void Eti_form::TestPrint() {
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  // Disabled while the sheet prints, so that no input changes the document or starts a second run
  // in the meantime.
  setEnabled(false);
  // Found by its object name. If that name is changed in BuildToolArea, the lookup gives a null
  // pointer and the button just does not look pressed.
  auto* picture = findChild<QAbstractButton*>(QStringLiteral("Taste_Test_U"));
  if (picture) picture->setDown(true);
  PrintTestSheets(document_, 1, this);
  if (picture) picture->setDown(false);
  setEnabled(true);
  show();
  platform::SetMousePointer(platform::MousePointer::Normal);
}

void Eti_form::ShowStockDialog() {
  // The dialog hands column and row counts to this callback, which writes them into the document
  // directly. The other measures go through apply.
  Eti_lay dialog(
      document_.stock, unit_,
      [this](int columns, int rows) {
        document_.stock.columns = static_cast<qint16>(columns);
        document_.stock.rows = static_cast<qint16>(rows);
        ShowCounts();
      },
      this);
  // Returns false when the entry was refused and the document has not taken it. Adapted fields are
  // reported to the user but count as stored.
  dialog.apply = [this, &dialog](const StockEntry& entry) {
    // The unit is read at this moment, because the user may have switched it since the dialog
    // opened.
    switch (ApplyStock(document_, entry, dialog.Unit(), MeasureText)) {
      case ApplyStockOutcome::Refused:
        platform::Beep();
        platform::MessageBox(QStringLiteral("Werte überprüfen."), QString(), platform::MsgIcon::Critical);
        return false;
      case ApplyStockOutcome::FieldsAdapted:
        platform::MessageBox(QStringLiteral("Variable Felder werden angepasst"), QString(),
                             platform::MsgIcon::Exclamation);
        break;
      case ApplyStockOutcome::Stored:
        break;
    }
    return true;
  };
  // The "Maße" picture stays pressed while its dialog is open.
  auto* picture = findChild<QAbstractButton*>(QStringLiteral("Taste_Layout_U"));
  if (picture) picture->setDown(true);
  const bool stored = dialog.exec() == QDialog::Accepted;
  if (picture) picture->setDown(false);
  // The unit is taken over even when the dialog is cancelled, which is why the rulers are redrawn
  // outside the condition.
  unit_ = dialog.Unit();
  if (stored) {
    ShowCounts();
    LayOutDesigner();
  }
  horizontalRuler_->update();
  verticalRuler_->update();
}

// New elements start with the standard look and the colour last chosen for an element.
// LoadDocument sets that colour back to 0.
NewElementLook Eti_form::DefaultLook() const {
  NewElementLook look;
  look.colour = defaultColour_;
  return look;
}

void Eti_form::PressAt(QPointF point) {
  sizing_ = 0;
  dragging_ = 0;
  // A press beside the text being typed leaves it: the text is kept before the tool acts.
  inBox_->Commit();
  // With the toolbar hidden the design is locked, and a press does no more than finish the text
  // being typed.
  if (!toolbarShown_) return;
  document_.clean = false;
  // Looked up after the commit, which may have added or deleted an element at this very point.
  const int slot = ElementAt(document_.elements, point);
  if (slot == 0)
    PressOnEmptyArea(point);
  else
    PressOnElement(slot, point);
}

void Eti_form::PressOnEmptyArea(QPointF point) {
  const double step = CurrentGridStep();
  const double fieldGrid = FieldGrid(document_.stock.fieldLineHeight);
  switch (currentTool) {
    case Fields: {
      const QPointF at = SnapPlace(point, ElementKind::VariableField, step, fieldGrid);
      QFont font = TwipFont(QStringLiteral("Arial"), document_.stock.fieldFontHeight, false, false, false);
      // TwipFont sizes the font in twips, so it is scaled to pixels for the screen: 10 points are
      // 200 twips, or 13 pixels at 96 dots per inch.
      font.setPixelSize(std::max(1, qRound(font.pixelSize() * drawing_->Scale())));
      neufeld_->setFont(font);
      neufeld_->adjustSize();
      neufeld_->move(drawing_->ToPixels(at));
      // The frame marks the place of the new field while the choice dialog is open.
      neufeld_->show();
      neufeld_->raise();
      const int chosen = ChooseAddressField(this);
      neufeld_->hide();
      // The choice counts from 0 and the field number from 1. A negative choice means the dialog
      // was cancelled and nothing is added.
      if (chosen >= 0)
        AddVariableField(document_.elements, chosen + 1, at, DefaultLook(), document_.stock.fieldFontHeight,
                         MeasureText);
      RedrawDrawingArea();
      break;
    }
    case TextTool:
      // Slot 0 stands for a new text. No element exists until CommitInBox passes on what was
      // typed, so an abandoned entry leaves nothing behind.
      OpenInBox(0, SnapPlace(point, ElementKind::Text, step, fieldGrid), DefaultLook(), QString());
      break;
    case BoxTool:
    case LineTool:
      // AddShape returns the slot of the new shape. Keeping it in sizing_ makes the mouse moves
      // that follow draw the shape out to its size.
      sizing_ = AddShape(document_.elements, currentTool == BoxTool ? ElementKind::Box : ElementKind::Line,
                         SnapPlace(point, ElementKind::Box, step, fieldGrid), defaultColour_);
      RedrawDrawingArea();
      break;
    default:
      break;
  }
}

void Eti_form::PressOnElement(int slot, QPointF point) {
  // This reference points into the list, so no case below may add or remove entries while it is in
  // use. Erasing just sets a flag and opening the entry field adds nothing yet.
  LabelElement& element = document_.elements[slot - 1];
  // How far inside the element it was taken. ReleaseAt uses this for texts and fields; boxes and
  // lines are moved by the distance from pressPoint_ instead.
  grabOffset_ = point - QPointF(element.left, element.top);
  pressPoint_ = point;
  switch (currentTool) {
    case TextTool:
      // The entry field opens with the element's own font and colour, so editing a text does not
      // reset its look to the default.
      if (element.kind == ElementKind::Text)
        OpenInBox(slot, QPointF(element.left, element.top),
                  {element.fontName, element.fontSize, element.bold, element.italic, element.underline, element.colour},
                  element.text);
      break;
    case BoxTool:
    case LineTool:
      // Either shape tool resizes both kinds of shape; the choice between them matters just for
      // new ones.
      if (IsShape(element.kind)) sizing_ = slot;
      break;
    case Style:
      if (element.kind == ElementKind::Box) {
        // An empty result means the dialog was cancelled, and the box stays as it is.
        if (const auto properties = EditBoxProperties(element, this)) ApplyBoxProperties(element, *properties);
      } else if (element.kind == ElementKind::Line) {
        if (const auto thickness = EditLineThickness(element, this)) ApplyLineThickness(element, *thickness);
      } else {
        ChooseFont(element);
      }
      RedrawDrawingArea();
      break;
    case Colour:
      ChooseColour(element);
      break;
    case Move:
      dragging_ = slot;
      // A copy of the element as it was at the press. MoveTo works out each position from it, not
      // from the last one.
      dragStart_ = element;
      drawing_->setCursor(Qt::ClosedHandCursor);
      break;
    case Erase:
      EraseElement(slot);
      break;
    case Free:
      // The message and the redraw follow when MakeVariable reports a change; otherwise the click
      // does nothing visible.
      if (MakeVariable(element, document_.stock.fieldFontHeight, FieldGrid(document_.stock.fieldLineHeight),
                       MeasureText)) {
        RedrawDrawingArea();
        platform::MessageBox(QStringLiteral("Schrifthöhe und Position\nwerden angepasst"), QString(),
                             platform::MsgIcon::Exclamation);
      }
      break;
    case Fixed:
      if (MakeFixed(element)) RedrawDrawingArea();
      break;
    default:
      break;
  }
}

void Eti_form::EraseElement(int slot) {
  // The element stays in the list and is just marked. Removing it would shift the slot numbers of
  // those behind it.
  document_.elements[slot - 1].deleted = true;
  document_.clean = false;
  // A deleted element must not stay selected, or the keys and the focus mark would still refer to
  // it.
  if (slot == selected_) Select(0);
  RedrawDrawingArea();
}

bool Eti_form::SelectNextElement(bool forward) {
  const int next = NextElement(document_.elements, selected_, forward);
  // No further element in this direction. The selection is left alone, and DrawingArea takes the
  // false as leave to pass the focus on.
  if (next == 0) return false;
  Select(next);
  return true;
}

void Eti_form::ClearSelection() { Select(0); }

void Eti_form::Select(int slot) {
  selected_ = slot;
  // The name is what a screen reader says when it changes: the element and where it is in
  // the design, so that two boxes are told apart.
  QString name = QStringLiteral("Etikett");
  if (slot > 0) {
    // Numbers the elements without the deleted ones. With five slots and the second deleted, slot
    // 4 is announced as element 3 of 4.
    int number = 0;
    int count = 0;
    for (int i = 1; i <= document_.elements.size(); ++i) {
      if (document_.elements[i - 1].deleted) continue;
      ++count;
      if (i == slot) number = count;
    }
    name += QStringLiteral(": %1, Element %2 von %3")
                .arg(DescribeElement(document_.elements[slot - 1]))
                .arg(number)
                .arg(count);
  }
  drawing_->setAccessibleName(name);  // which tells a screen reader of the change
  drawing_->update();
}

// The pointer leads into the document's list and holds until an element is added. A null pointer
// tells the key handlers to do nothing.
LabelElement* Eti_form::WorkedElement() {
  // A hidden toolbar guards the design against the keys as against the mouse; an element
  // deleted meanwhile (a text typed empty) is no longer there to act on.
  if (selected_ <= 0 || selected_ > document_.elements.size() || !toolbarShown_) return nullptr;
  LabelElement& element = document_.elements[selected_ - 1];
  return element.deleted ? nullptr : &element;
}

bool Eti_form::StepSelectedElement(QPoint direction) {
  LabelElement* element = WorkedElement();
  if (!element) return false;
  // One screen pixel in whole twips, 15 at 96 dots per inch.
  const double pixel = std::round(1 / drawing_->Scale());
  // A step that is refused changes nothing: the user hears a beep and the document is not marked
  // as changed.
  if (!StepElement(*element, direction, CurrentGridStep(), FieldGrid(document_.stock.fieldLineHeight), pixel,
                   document_.stock)) {
    platform::Beep();
    return false;
  }
  document_.clean = false;
  // Only the drawing changes: the design's pictures were told of when it was laid out, not
  // again at every step of a key.
  Select(selected_);
  return true;
}

void Eti_form::UseToolOnSelectedElement() {
  if (!WorkedElement()) return;
  switch (currentTool) {
    case Move:  // the arrows move it
    case BoxTool:
    case LineTool:  // sizing follows the mouse
    case Fields:
    case TextTool:  // typing over the label is the mouse's for now
      platform::Beep();
      return;
    case Erase:
      return DeleteSelectedElement();
    // Style, colour, free and fixed are left, which need no mouse movement and can act from the
    // keyboard.
    default:
      break;
  }
  // As a click on the element's corner: the tool acts as it does there.
  const int slot = selected_;
  const LabelElement& element = document_.elements[slot - 1];
  document_.clean = false;
  PressOnElement(slot, QPointF(element.left, element.top));
  sizing_ = 0;
  Select(slot);  // its kind or text may have changed
}

void Eti_form::DeleteSelectedElement() {
  if (!WorkedElement()) return;
  const int slot = selected_;
  // The keyboard goes on with the next element, or the one before when it was the last.
  const int next = NextElement(document_.elements, slot, true);
  const int before = NextElement(document_.elements, slot, false);
  // Both neighbours were looked up first, because erasing the element clears the selection. If it
  // was the last one left, both are 0 and nothing is selected.
  EraseElement(slot);
  Select(next != 0 ? next : before);
}

void Eti_form::ChooseFont(LabelElement& element) {
  const std::optional<FontChoice> chosen = platform::Dialogs().ChooseFont(
      {element.fontName, element.fontSize, element.bold, element.italic, element.underline});
  if (!chosen) return;
  FontChoice font = *chosen;
  // Fonts of fixed sizes have only those; the size falls back to 10 points.
  const bool sizeAvailable = QFontDatabase::isScalable(font.name) ||
                             QFontDatabase::pointSizes(font.name).contains(qRound(font.size)) ||
                             !QFontDatabase::hasFamily(font.name);
  // Keeps the size the user chose for the message, since font.size may be replaced by 10. If 11
  // points are asked of a font that has 8, 10 and 12, the text gets 10 and the message names 11.
  const double asked = font.size;
  // Variable fields are left out here: their height comes from the stock, and ApplyFont refuses
  // another one.
  if (element.kind != ElementKind::VariableField && !sizeAvailable) font.size = 10;
  if (ApplyFont(element, font, document_.stock.fieldFontHeight, MeasureText) == FontOutcome::SizeRefused)
    platform::MessageBox(QStringLiteral("Die Schrifthöhe von Variable Felder\nkann nicht geändert werden"), QString(),
                         platform::MsgIcon::Exclamation);
  else if (element.kind != ElementKind::VariableField && !sizeAvailable)
    platform::MessageBox(
        QStringLiteral("Schriftgrösse  %1  bei Schriftart\n'%2' nicht verfügbar!").arg(FormatNumber(asked), font.name),
        QStringLiteral("\""), platform::MsgIcon::Exclamation);
}

void Eti_form::ChooseColour(LabelElement& element) {
  const std::optional<QColor> chosen = platform::Dialogs().ChooseColour(ColourOf(element.colour));
  if (!chosen) return;
  element.colour = static_cast<qint32>(platform::NumberFromColour(*chosen));
  // Elements created after this take the same colour.
  defaultColour_ = element.colour;
  RedrawDrawingArea();
}

void Eti_form::MoveTo(QPointF point, Qt::MouseButtons buttons) {
  // The point counts from the label's corner and the rulers from the sheet's, so the margins are
  // added.
  ShowPointer(point + QPointF(document_.stock.leftMargin, document_.stock.topMargin));
  // Without the left button held, a move does no more than update the rulers.
  if (!(buttons & Qt::LeftButton)) return;
  // The slot is checked against the list, so a number that no longer fits is passed over.
  if (sizing_ > 0 && sizing_ <= document_.elements.size()) {
    if (SizeShape(document_.elements[sizing_ - 1], point, CurrentGridStep())) drawing_->update();
    ScrollOnNearTheEdge(point);
  } else if (dragging_ > 0 && dragging_ <= document_.elements.size() && IsShape(dragStart_.kind)) {
    // Starts again from the copy made at the press and applies the whole distance so far. Rounding
    // to the grid therefore does not add up, and ten small moves end where one large one would.
    // Texts and fields do not follow the mouse; they move when the button is released.
    LabelElement moved = dragStart_;
    if (MoveShape(moved, point - pressPoint_, CurrentGridStep(), document_.stock)) {
      document_.elements[dragging_ - 1] = moved;
      drawing_->update();
    }
  }
}

void Eti_form::ScrollOnNearTheEdge(QPointF point) {
  // Within this many twips of the visible area's right or bottom edge, a box or line being
  // drawn takes the view on by one scroll step, so it can grow past what is shown.
  constexpr double kScrollZone = 200;
  const double scale = SheetScale();
  // The label's own position already contains the scrolling, so adding the scaled point gives the
  // place in the visible area.
  const QPointF onArea = QPointF(drawing_->pos()) + point * scale;
  // The scroll bars move the sheet (PlaceSheet) as their values change.
  if ((sheetArea_->width() - onArea.x()) / scale < kScrollZone)
    hScroll_->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  if ((sheetArea_->height() - onArea.y()) / scale < kScrollZone)
    vScroll_->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

void Eti_form::ReleaseAt(QPointF point) {
  // A box or line already has its size from the last move, so ending the sizing is enough.
  sizing_ = 0;
  if (dragging_ > 0 && dragging_ <= document_.elements.size() && !IsShape(dragStart_.kind)) {
    // Only a drop on the label moves the element.
    const QRectF label(0, 0, document_.stock.labelWidth, document_.stock.labelHeight);
    if (label.contains(point))
      DropElement(document_.elements[dragging_ - 1], point, grabOffset_, CurrentGridStep(),
                  FieldGrid(document_.stock.fieldLineHeight));
  }
  // Runs for shapes too, and after a drop outside the label, so the closed hand does not stay.
  if (dragging_ > 0) {
    drawing_->unsetCursor();
    dragging_ = 0;
    RedrawDrawingArea();
  }
}

void Eti_form::OpenInBox(int target, QPointF place, const NewElementLook& look, const QString& text) {
  // Place and look are kept until the text is committed, because a new text has no element yet
  // that could hold them.
  inBoxPlace_ = place;
  inBoxLook_ = look;
  QFont font = TwipFont(look.fontName, look.fontSize, look.bold, look.italic, look.underline);
  // From twips to screen pixels, so the typed text appears as large as it will be on the label.
  font.setPixelSize(std::max(1, qRound(font.pixelSize() * drawing_->Scale())));
  inBox_->setFont(font);
  QPalette palette = inBox_->palette();
  palette.setColor(QPalette::Text, ColourOf(look.colour));
  palette.setColor(QPalette::Base, Qt::white);
  inBox_->setPalette(palette);
  inBox_->setText(text);
  // As wide as the label and at least as high as a line of its font, so that what is typed
  // shows whole and covers the text it replaces.
  const int height = std::max(drawing_->ToPixels(QPointF(0, look.fontSize * 20)).y(), QFontMetrics(font).height());
  inBox_->setGeometry(
      QRect(drawing_->ToPixels(place), QSize(drawing_->ToPixels(QPointF(document_.stock.labelWidth, 0)).x(), height)));
  // Opened last, when the font, the text and the place are set, so the field does not appear half
  // prepared.
  inBox_->Open(target);
}

void Eti_form::CommitInBox() {
  // The target tells CommitText whether to change an existing element or, at 0, to add a new one
  // with the kept place and look.
  CommitText(document_.elements, inBox_->Target(), inBox_->text(), inBoxPlace_, inBoxLook_, MeasureText);
  // A text typed empty is deleted: the keyboard's selection goes with it.
  if (selected_ > 0 && selected_ <= document_.elements.size() && document_.elements[selected_ - 1].deleted) Select(0);
  RedrawDrawingArea();
}

void Eti_form::ChangeGrid(bool finer) {
  // The answer tells whether the grid changed. At either end of its range the user gets a message
  // and no redraw is needed.
  const GridChange change = finer ? FinerGrid(gridLevel) : CoarserGrid(gridLevel);
  if (change == GridChange::AlreadyFinest)
    platform::MessageBox(QStringLiteral("Maximales Gitter erreicht."), QString(), platform::MsgIcon::Exclamation);
  else if (change == GridChange::AlreadyNone)
    platform::MessageBox(QStringLiteral("Kein Gitter vorhanden."), QString(), platform::MsgIcon::Exclamation);
  else
    RedrawDrawingArea();
}

void Eti_form::DragMarginHandle(MarginHandle handle, double position) {
  MoveHandle(document_.stock, handle, position);
  document_.clean = false;
  // Places the widgets without checking the pictures, which keeps the drag quick and free of
  // messages. MarginHandleReleased does the rest.
  PlaceSheet();
}

void Eti_form::MarginHandleReleased() { LayOutDesigner(); }

void Eti_form::StepMarginHandle(MarginHandle handle, int direction) {
  // One tick of the rulers: a millimetre, or a tenth of an inch.
  const double tick = kSheetLength / 350.0 * (unit_ == LengthUnit::Centimetre ? 1 : 2.54);
  // The keys take the same path as the mouse: a position one tick further, then the release with
  // its full layout.
  DragMarginHandle(handle, HandlePosition(document_.stock, handle) + direction * tick);
  MarginHandleReleased();
}

// Escape makes a QDialog call reject, which would hide the window without a close event. Going
// through close() brings up the question about unsaved changes.
void Eti_form::reject() { close(); }

// The base class version is not called, because QDialog's calls reject, which here leads back to
// close().
void Eti_form::closeEvent(QCloseEvent* event) {
  // Taking the focus away commits a text still being typed, so that it is part of what is saved.
  // This must come before the question.
  inBox_->clearFocus();
  if (AskToSaveChanges(false))
    event->accept();
  else
    event->ignore();
}

void Eti_form::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Narrow, the rows of buttons wrap: the window keeps the height they then need.
  const int least = std::max(platform::TwipsToScreenY(2500), layout()->totalMinimumHeightForWidth(width()));
  // Set when it differs, as a new minimum height can itself resize the window and lead back here.
  if (minimumHeight() != least) setMinimumHeight(least);
  // Runs from the event loop after this resize and one that the new minimum may cause, so
  // PlaceSheet reads the settled size of the sheet area.
  QTimer::singleShot(0, this, &Eti_form::PlaceSheet);
}

void Eti_form::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The sheet area has its real size by now, which decides how much of the sheet is hidden.
  PlaceSheet();
  // Ends the hourglass that OpenDesigner puts up before it builds the window.
  platform::SetMousePointer(platform::MousePointer::Normal);
}

void OpenDesigner(QWidget* parent) {
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  Eti_form designer(parent);
  const QString name = DocumentToOpen();
  if (name.isEmpty()) {
    designer.Document().fileName = QString::fromLatin1(kTemplateFileName);
    designer.NewDocument();
  } else {
    designer.Document().directory = platform::AppDirectory();
    // The name has to be set before ReloadDesigner, which takes the file to read from the
    // document. It is remembered without its extension, so that is added here.
    designer.Document().fileName = name + QStringLiteral(".lbl");
    designer.ReloadDesigner();
  }
  // Returns when the window is closed. The designer and its document end with this function, while
  // the current tool and grid level stay for the next one.
  designer.exec();
}

}  // namespace werkbank::labels

#include "eti_form_window.moc"
