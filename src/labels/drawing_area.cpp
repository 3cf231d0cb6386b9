/*
 * Shows the label on screen and turns mouse and key events into calls on the form, which owns the
 * document, the selection and the tools. Painting reads the form's document afresh under a painter
 * scaled to twips, while mouse positions go the other way through ToTwips before the form sees
 * them. Keys act on the element the form has selected. Tab walks that selection first and leaves
 * the widget when no further element is found.
 */
#include "labels/drawing_area.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "labels/eti_form_window.h"
#include "labels/label_drawing.h"
#include "labels/shown_card.h"
#include "platform/print/page_painter.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"

namespace werkbank::labels {

DrawingArea::DrawingArea(Eti_form& form) : QWidget(nullptr), form_(form) {
  setObjectName(QStringLiteral("Eti_Bereich"));
  setMouseTracking(true);
  // Reached with Tab; a click leaves the focus where it is, as the mouse tools expect.
  setFocusPolicy(Qt::TabFocus);
  platform::Announce(this, QStringLiteral("Etikett"), QAccessible::Canvas);
  setAccessibleDescription(
      QStringLiteral("Tab wählt das nächste Element, die Pfeiltasten schieben es, Entf löscht es, die "
                     "Eingabetaste wendet das gewählte Werkzeug darauf an."));
}

// A twip is 1/1440 inch, so at 96 dots per inch this is 96 / 1440 = 0.067 and one pixel covers 15
// twips. The cast keeps the division from truncating to 0.
double DrawingArea::Scale() const { return logicalDpiX() / double(platform::kTwipsPerInch); }
// Rounds to the nearest whole pixel, so a point taken to pixels and back through ToTwips can end
// up to half a pixel away.
QPoint DrawingArea::ToPixels(QPointF twips) const { return (twips * Scale()).toPoint(); }
QPointF DrawingArea::ToTwips(QPointF pixels) const { return pixels / Scale(); }

void DrawingArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(Scale(), Scale());
  platform::PagePainter page(painter);
  const LabelDocument& document = form_.Document();
  // The painter works in twips here, so the size of one screen pixel is handed on as 1 / Scale(),
  // 15 twips at 96 dots per inch.
  DrawLabel(page, LayOutLabel(document.stock, document.elements), QPointF(), DesignerFieldValues(), form_.Pictures(),
            {LabelView::Designer, 1 / Scale(), form_.CurrentGridStep()});
  if (!hasFocus()) return;
  // Where the keyboard is: around the selected element, or around the label before one is.
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Back to device pixels: under the twip scale a pen of width 1 would be one twip wide, not one
  // pixel.
  painter.resetTransform();
  painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  // drawRect puts its right and bottom lines one pixel beyond the size it is given, so one pixel
  // less keeps them inside the widget.
  QRectF mark = QRectF(rect()).adjusted(0, 0, -1, -1);
  // Slots count from 1 and 0 means no selection, so slot n is elements[n - 1]. Deleted elements
  // keep their place in the list and leave the mark around the label.
  if (const int slot = form_.SelectedElement();
      slot > 0 && slot <= document.elements.size() && !document.elements[slot - 1].deleted) {
    const LabelElement& element = document.elements[slot - 1];
    QRectF twips = GripRect(element);
    if (element.kind == ElementKind::Box || element.kind == ElementKind::Line) twips |= BoxRect(element);
    mark = QRectF(ToPixels(twips.topLeft()), ToPixels(twips.bottomRight())).adjusted(-2, -2, 2, 2);
  }
  painter.drawRect(mark);
}

void DrawingArea::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) form_.PressAt(ToTwips(event->position()));
}

void DrawingArea::mouseMoveEvent(QMouseEvent* event) { form_.MoveTo(ToTwips(event->position()), event->buttons()); }

void DrawingArea::keyPressEvent(QKeyEvent* event) {
  const auto step = [this](int x, int y) { form_.StepSelectedElement(QPoint(x, y)); };
  switch (event->key()) {
    case Qt::Key_Left:
      return step(-1, 0);
    case Qt::Key_Right:
      return step(1, 0);
    case Qt::Key_Up:
      return step(0, -1);
    case Qt::Key_Down:
      return step(0, 1);
    case Qt::Key_Delete:
      return form_.DeleteSelectedElement();
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return form_.UseToolOnSelectedElement();
    default:
      // The base class ignores the key, which lets it travel on to the dialog.
      QWidget::keyPressEvent(event);
  }
}

void DrawingArea::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // Tab comes in at the first element, Shift+Tab at the last.
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
    form_.ClearSelection();
    form_.SelectNextElement(event->reason() == Qt::TabFocusReason);
  } else if (form_.SelectedElement() == 0) {
    // Focus that returns another way, such as after a message box, keeps the element that was
    // selected before.
    form_.SelectNextElement(true);
  }
  update();
}

void DrawingArea::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

bool DrawingArea::focusNextPrevChild(bool next) {
  // Returning true tells Qt that the Tab is used up, so the focus stays here while the selection
  // moves on.
  if (hasFocus() && form_.SelectNextElement(next)) return true;
  form_.ClearSelection();
  return QWidget::focusNextPrevChild(next);
}

void DrawingArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) form_.ReleaseAt(ToTwips(event->position()));
}

}  // namespace werkbank::labels
