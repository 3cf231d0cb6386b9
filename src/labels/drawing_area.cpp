#include "labels/drawing_area.h"

#include <QMouseEvent>
#include <QPainter>

#include "labels/eti_form_window.h"
#include "labels/label_drawing.h"
#include "labels/shown_card.h"
#include "platform/print/page_painter.h"
#include "platform/ui/twips.h"

namespace werkbank::labels {

DrawingArea::DrawingArea(Eti_form& form) : QWidget(nullptr), form_(form) {
  setObjectName(QStringLiteral("Eti_Bereich"));
  setMouseTracking(true);
}

double DrawingArea::Scale() const { return logicalDpiX() / double(platform::kTwipsPerInch); }
QPoint DrawingArea::ToPixels(QPointF twips) const { return (twips * Scale()).toPoint(); }
QPointF DrawingArea::ToTwips(QPointF pixels) const { return pixels / Scale(); }

void DrawingArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(Scale(), Scale());
  platform::PagePainter page(painter);
  const LabelDocument& document = form_.Document();
  DrawLabel(page, LayOutLabel(document.stock, document.elements), QPointF(), DesignerFieldValues(), form_.Pictures(),
            {LabelView::Designer, 1 / Scale(), form_.CurrentGridStep()});
}

void DrawingArea::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) form_.PressAt(ToTwips(event->position()));
}

void DrawingArea::mouseMoveEvent(QMouseEvent* event) { form_.MoveTo(ToTwips(event->position()), event->buttons()); }

void DrawingArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) form_.ReleaseAt(ToTwips(event->position()));
}

}  // namespace werkbank::labels
