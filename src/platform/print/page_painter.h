#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

namespace werkbank::platform {

// The font of printed text: a name, a size in points (fractional sizes such as 8.25 are
// kept to the twip) and the four style switches.
struct PrintFont {
  QString name = QStringLiteral("Arial");
  double size = 10.0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeThrough = false;
};

// A page drawn in the old printer's terms onto any painter whose device has one pixel per
// twip, measured from the paper's top-left corner: a printer, a PDF file, a preview or an
// image. Printing, preview and headless tools share it, so a page looks the same on all.
//
// Text goes to the current position, which is the top of the text line and its left end.
// After Print(text) the position moves to the start of the next line: x = 0 (the left edge
// of the paper) and y one line height further down, as the old printer did after a print
// without a trailing semicolon. Print(text, Advance::StayOnLine) leaves the position
// behind the text on the same line instead, as that semicolon did.
//
// Nothing is drawn while the painter is not active.
class PagePainter {
 public:
  enum class Advance { NextLine, StayOnLine };

  explicit PagePainter(QPainter& painter) : painter_(painter) {}
  virtual ~PagePainter() = default;
  PagePainter(const PagePainter&) = delete;
  PagePainter& operator=(const PagePainter&) = delete;

  // Font and colour of what follows. Any font name is accepted; a name the system does
  // not have prints in the font the system substitutes for it ("Arial" in Liberation Sans).
  const PrintFont& Font() const { return font_; }
  void SetFont(const PrintFont& font);
  void SetFontName(const QString& name);
  void SetFontSize(double points);
  void SetFontBold(bool on);
  void SetFontItalic(bool on);
  void SetFontUnderline(bool on);
  void SetFontStrikeThrough(bool on);
  QColor ForeColour() const { return foreColour_; }
  void SetForeColour(const QColor& colour) { foreColour_ = colour; }

  // The current position.
  double CurrentX() const { return x_; }
  double CurrentY() const { return y_; }
  void SetCurrentX(double twips) { x_ = twips; }
  void SetCurrentY(double twips) { y_ = twips; }
  void MoveTo(double x, double y) { x_ = x, y_ = y; }

  void Print(const QString& text, Advance advance = Advance::NextLine);
  // Width of a text in the current font, and the height of one line of it.
  double TextWidth(const QString& text) const;
  double TextHeight() const;

  // Lines and rectangle frames are drawn in the fore colour with the draw width; a frame is
  // filled with the fill colour when there is one (the old solid fill style), otherwise it
  // stays transparent.
  double DrawWidth() const { return drawWidth_; }
  void SetDrawWidth(double twips) { drawWidth_ = twips; }
  std::optional<QColor> FillColour() const { return fill_; }
  void SetFillColour(std::optional<QColor> colour) { fill_ = colour; }
  void DrawLine(QPointF from, QPointF to);
  void DrawRectangle(const QRectF& rect);
  // A rectangle filled with one colour, without frame.
  void FillRectangle(const QRectF& rect, const QColor& colour);
  // A picture scaled into the rectangle.
  void DrawPicture(const QImage& picture, const QRectF& rect);

  static constexpr double TwipsPerPixel() { return 1.0; }

 protected:
  // Puts the font onto the painter; also after the painter has begun.
  void ApplyFont();
  bool Active() const;

 private:
  QPainter& painter_;
  PrintFont font_;
  QColor foreColour_ = Qt::black;
  double x_ = 0;
  double y_ = 0;
  double drawWidth_ = 1;
  std::optional<QColor> fill_;
};

}  // namespace werkbank::platform
