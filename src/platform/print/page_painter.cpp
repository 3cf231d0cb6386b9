/*
 * Draws text, lines, rectangles and pictures through a borrowed QPainter, in twips. The font
 * setters change font_ and pass it on through ApplyFont, while colour, draw width and fill are put
 * onto the painter by each drawing call that uses them. Printing and measuring both take the
 * painter's own font and device, so measured widths match the output.
 */
#include "platform/print/page_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "platform/ui/twips.h"

namespace werkbank::platform {

bool PagePainter::Active() const { return painter_.isActive(); }

// Builds the font anew from font_: 8.25 points become 165 pixels, and the size stays at least 1
// because QFont refuses zero or less. While the painter is inactive the settings wait in font_, so
// this must run again once it has begun.
void PagePainter::ApplyFont() {
  QFont font(font_.name);
  // Pixel sizes are twips here, so the size in points is kept to a twentieth of a point.
  font.setPixelSize(std::max(1, qRound(font_.size * kTwipsPerPoint)));
  font.setBold(font_.bold);
  font.setItalic(font_.italic);
  font.setUnderline(font_.underline);
  font.setStrikeOut(font_.strikeThrough);
  // The old printer placed glyphs by their advance widths alone; measured widths and the
  // printed text must agree, also for texts cut to fit.
  font.setKerning(false);
  if (Active()) painter_.setFont(font);
}

void PagePainter::SetFont(const PrintFont& font) {
  font_ = font;
  ApplyFont();
}

void PagePainter::SetFontName(const QString& name) {
  font_.name = name;
  ApplyFont();
}

void PagePainter::SetFontSize(double points) {
  font_.size = points;
  ApplyFont();
}

void PagePainter::SetFontBold(bool on) {
  font_.bold = on;
  ApplyFont();
}

void PagePainter::SetFontItalic(bool on) {
  font_.italic = on;
  ApplyFont();
}

void PagePainter::SetFontUnderline(bool on) {
  font_.underline = on;
  ApplyFont();
}

void PagePainter::SetFontStrikeThrough(bool on) {
  font_.strikeThrough = on;
  ApplyFont();
}

// An empty text draws nothing but still ends the line.
void PagePainter::Print(const QString& text, Advance advance) {
  if (!Active()) return;
  const QFontMetricsF metrics(painter_.font(), painter_.device());
  if (!text.isEmpty()) {
    painter_.setPen(foreColour_);
    // drawText wants the baseline, while y_ is the top of the line, hence the ascent.
    painter_.drawText(QPointF(x_, y_ + metrics.ascent()), text);
  }
  if (advance == Advance::StayOnLine) {
    x_ += metrics.horizontalAdvance(text);
  } else {
    x_ = 0;
    y_ += metrics.lineSpacing();
  }
}

double PagePainter::TextWidth(const QString& text) const {
  if (!Active()) return 0;
  return QFontMetricsF(painter_.font(), painter_.device()).horizontalAdvance(text);
}

double PagePainter::TextHeight() const {
  if (!Active()) return 0;
  return QFontMetricsF(painter_.font(), painter_.device()).lineSpacing();
}

namespace {

// The width is at least one twip, since Qt takes a pen of width 0 as cosmetic, one pixel wide
// under any transform.
QPen DrawPen(const QColor& colour, double width) {
  // Round ends and corners, as the old printer's pens had them.
  return QPen(colour, std::max(width, 1.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace

void PagePainter::DrawLine(QPointF from, QPointF to) {
  if (!Active()) return;
  painter_.setPen(DrawPen(foreColour_, drawWidth_));
  painter_.drawLine(from, to);
}

void PagePainter::DrawRectangle(const QRectF& rect) {
  if (!Active()) return;
  painter_.setPen(DrawPen(foreColour_, drawWidth_));
  painter_.setBrush(fill_ ? QBrush(*fill_) : QBrush(Qt::NoBrush));
  // Corners may be given in any order; normalized() turns negative widths and heights around.
  painter_.drawRect(rect.normalized());
  // Taken back so that the fill does not carry over to later shapes on the shared painter.
  painter_.setBrush(Qt::NoBrush);
}

void PagePainter::FillRectangle(const QRectF& rect, const QColor& colour) {
  if (!Active()) return;
  painter_.fillRect(rect.normalized(), colour);
}

void PagePainter::DrawPicture(const QImage& picture, const QRectF& rect) {
  if (!Active() || picture.isNull()) return;
  painter_.drawImage(rect.normalized(), picture);
}

}  // namespace werkbank::platform
