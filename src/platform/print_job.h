#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

class QPrinter;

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

// One print job, in the old printer's terms: every position and size is in twips, measured
// from the top-left corner of the paper (not of the printable area), and text goes to the
// current position.
//
// Printing text: the position is the top of the text line and its left end. After
// Print(text) the position moves to the start of the next line: x = 0 (the left edge of the
// paper) and y one line height further down, as the old printer did after a print without
// a trailing semicolon. Print(text, Advance::StayOnLine) leaves the position behind the
// text on the same line instead, as that semicolon did.
//
// One device pixel is one twip, so the old "twips per pixel" is 1 and line widths are
// given in twips.
//
// A job that is destroyed before EndDoc() ends its document then, so that nothing printed
// is lost.
class PrintJob {
 public:
  enum class Advance { NextLine, StayOnLine };

  // A job on the program's printer (ProgramPrinter(): the system's default printer with the
  // setup chosen in this run). Without any printer the user picks a PDF file to print into
  // ("Drucken in Datei"). Nothing when the user cancels that choice (nothing is said) or
  // when the job cannot be started (the user is told why).
  static std::unique_ptr<PrintJob> Start(const QString& documentName);

  // For tests only: a job straight onto a PDF file of A4 paper, no questions asked. A file
  // that cannot be written is reported like any failed start. The edge, in twips, plays a
  // printer that cannot print near the paper's edges.
  static std::unique_ptr<PrintJob> StartPdfForTests(const QString& path, const QString& documentName = {},
                                                    const QMarginsF& unprintableEdge = {});

  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // Where the output goes: the printer's name or the PDF file's path.
  QString Destination() const { return destination_; }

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

  // The next paper page; the position goes to the top-left corner. False when the printer
  // refused.
  bool NewPage();
  // Ends the document and hands it to the printer (or closes the PDF file). False when
  // that failed. Nothing more can be printed afterwards.
  bool EndDoc();
  bool Ended() const { return ended_; }

  // The paper, and the part of it the printer can print on, in twips from the paper's
  // top-left corner.
  QSizeF PaperSize() const;
  QRectF PrintableArea() const;
  QSizeF PrintableSize() const { return PrintableArea().size(); }
  static constexpr double TwipsPerPixel() { return 1.0; }

 private:
  PrintJob(QPrinter& printer, std::unique_ptr<QPrinter> owned, QString destination);
  static std::unique_ptr<PrintJob> Begin(QPrinter& printer, std::unique_ptr<QPrinter> owned, const QString& destination,
                                         const QString& documentName);
  void ApplyFont();

  QPrinter& printer_;
  std::unique_ptr<QPrinter> owned_;  // the PDF printers; the program's printer is borrowed
  QString destination_;
  QPainter painter_;
  bool ended_ = false;
  // The program's printer is set to twips and to the whole paper for the job only.
  int savedResolution_ = 0;
  bool savedFullPage_ = false;

  PrintFont font_;
  QColor foreColour_ = Qt::black;
  double x_ = 0;
  double y_ = 0;
  double drawWidth_ = 1;
  std::optional<QColor> fill_;
};

}  // namespace werkbank::platform
