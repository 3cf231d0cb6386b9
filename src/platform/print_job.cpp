/*
 * Draws pages with a QPainter on a printer whose pixels have been made one twip wide. Start() and
 * StartPdfForTests() select the printer and pass it to Begin(), which saves its resolution and
 * page mode, changes both and opens the painter; EndDoc() closes the painter and puts both back.
 * The calls in between share the position, font, colours and draw width. A second job on the
 * program's printer must wait for the first to end, or it would save the altered settings as the
 * ones to restore.
 */
#include "platform/print_job.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPen>
#include <QPrinter>
#include <QStandardPaths>
#include <algorithm>

#include "platform/dialogs.h"
#include "platform/mouse_pointer.h"
#include "platform/printer_setup.h"
#include "platform/twips.h"

namespace werkbank::platform {
namespace {

// 1440 twips and 72 points both make an inch, hence 20 twips to the point.
constexpr double kTwipsPerPoint = 20.0;

// Paper for PDF files when there is no printer whose setup could say otherwise: the suite
// is German, and German paper is A4.
QPageLayout A4Portrait(const QMarginsF& unprintableEdge) {
  const QMarginsF edge = unprintableEdge / kTwipsPerPoint;
  // The edge is passed twice, as the margins and as the minimum margins; PrintableArea() reads the
  // second. An edge of 360 twips becomes 18 points.
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, edge, QPageLayout::Point, edge);
}

std::unique_ptr<QPrinter> PdfPrinter(const QString& path, const QMarginsF& unprintableEdge = {}) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(path);
  printer->setPageLayout(A4Portrait(unprintableEdge));
  printer->setCreator(QStringLiteral("Werkbank"));
  return printer;
}

QString ProposedPdfPath(const QString& documentName) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // A documents folder that is unknown or does not exist gives way to the home folder.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  const QString name = documentName.isEmpty() ? QStringLiteral("Druck") : documentName;
  return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

}  // namespace

std::unique_ptr<PrintJob> PrintJob::Start(const QString& documentName) {
  if (HasPrinter()) {
    QPrinter& printer = ProgramPrinter();
    // An earlier job may have left the printer pointed at a file.
    if (!printer.outputFileName().isEmpty()) printer.setOutputFileName({});
    return Begin(printer, nullptr, printer.printerName(), documentName);
  }
  FileDialogRequest request;
  request.title = QStringLiteral("Drucken in Datei");
  request.proposedFile = ProposedPdfPath(documentName);
  request.filter = QStringLiteral("PDF-Dokument (*.pdf)|*.pdf");
  request.save = true;
  // The caller may have shown the hourglass already; the user needs the pointer to choose.
  const MousePointer pointer = CurrentMousePointer();
  SetMousePointer(MousePointer::Normal);
  const FileDialogResult chosen = ChooseFile(request);
  SetMousePointer(pointer);
  if (chosen.outcome != FileDialogResult::Outcome::Chosen || chosen.path.isEmpty()) return nullptr;
  QString path = chosen.path;
  // "Liste" becomes "Liste.pdf", while "Liste.v2" already has a suffix and stays as it is.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
  auto printer = PdfPrinter(path);
  // The reference is taken beforehand because the order in which arguments are evaluated is not
  // fixed: the move could empty the pointer before it is dereferenced.
  QPrinter& target = *printer;
  return Begin(target, std::move(printer), path, documentName);
}

std::unique_ptr<PrintJob> PrintJob::StartPdfForTests(const QString& path, const QString& documentName,
                                                     const QMarginsF& unprintableEdge) {
  auto printer = PdfPrinter(path, unprintableEdge);
  QPrinter& target = *printer;
  return Begin(target, std::move(printer), path, documentName);
}

PrintJob::PrintJob(QPrinter& printer, std::unique_ptr<QPrinter> owned, QString destination)
    : printer_(printer), owned_(std::move(owned)), destination_(std::move(destination)) {}

std::unique_ptr<PrintJob> PrintJob::Begin(QPrinter& printer, std::unique_ptr<QPrinter> owned,
                                          const QString& destination, const QString& documentName) {
  // Has to be read before the move below, which leaves owned empty.
  const bool toFile = owned != nullptr;
  std::unique_ptr<PrintJob> job(new PrintJob(printer, std::move(owned), destination));
  job->savedResolution_ = printer.resolution();
  job->savedFullPage_ = printer.fullPage();
  // One device pixel per twip, and the origin at the paper's corner: the old printer's
  // coordinates, without any transform that would distort font sizes.
  printer.setResolution(kTwipsPerInch);
  printer.setFullPage(true);
  printer.setDocName(documentName);
  // The painter is opened after the settings above because Qt wants a printer's resolution set
  // before painting begins.
  if (!job->painter_.begin(&printer)) {
    // Marks the job as ended so that its destructor does not call EndDoc(); the settings are
    // therefore put back by hand here.
    job->ended_ = true;
    printer.setResolution(job->savedResolution_);
    printer.setFullPage(job->savedFullPage_);
    const QString reason = toFile ? QStringLiteral("Die Datei \u201E%1\u201C kann nicht geschrieben werden.")
                                  : QStringLiteral("Bitte prüfen Sie den Drucker \u201E%1\u201C.");
    MessageBox(QStringLiteral("Der Druckauftrag konnte nicht gestartet werden.\n") + reason.arg(destination),
               QStringLiteral("Drucken"), MsgIcon::Exclamation);
    return nullptr;
  }
  job->painter_.setRenderHint(QPainter::Antialiasing);
  // Gives the painter the default font, so text can be printed or measured before any font is set.
  job->ApplyFont();
  return job;
}

PrintJob::~PrintJob() {
  // For a job on the program's printer this also restores the resolution and page mode.
  if (!ended_) EndDoc();
}

// Builds the whole font anew from font_, so each setter changes its field and calls this. A size
// of 8.25 points gives 165 pixels; the lower limit of 1 is there because Qt refuses a pixel size
// of zero or less. After the end of the job font_ still changes, but the painter is left alone.
void PrintJob::ApplyFont() {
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
  if (!ended_) painter_.setFont(font);
}

void PrintJob::SetFont(const PrintFont& font) {
  font_ = font;
  ApplyFont();
}

void PrintJob::SetFontName(const QString& name) {
  font_.name = name;
  ApplyFont();
}

void PrintJob::SetFontSize(double points) {
  font_.size = points;
  ApplyFont();
}

void PrintJob::SetFontBold(bool on) {
  font_.bold = on;
  ApplyFont();
}

void PrintJob::SetFontItalic(bool on) {
  font_.italic = on;
  ApplyFont();
}

void PrintJob::SetFontUnderline(bool on) {
  font_.underline = on;
  ApplyFont();
}

void PrintJob::SetFontStrikeThrough(bool on) {
  font_.strikeThrough = on;
  ApplyFont();
}

void PrintJob::Print(const QString& text, Advance advance) {
  if (ended_) return;
  // Measuring for the painter's device gives widths and heights in twips, the unit of the
  // position.
  const QFontMetricsF metrics(painter_.font(), painter_.device());
  if (!text.isEmpty()) {
    painter_.setPen(foreColour_);
    // drawText() wants the baseline, while y_ is the top of the line, so the ascent is added.
    painter_.drawText(QPointF(x_, y_ + metrics.ascent()), text);
  }
  if (advance == Advance::StayOnLine) {
    x_ += metrics.horizontalAdvance(text);
  } else {
    x_ = 0;
    // An empty text draws nothing but still moves down one line.
    y_ += metrics.lineSpacing();
  }
}

double PrintJob::TextWidth(const QString& text) const {
  if (ended_) return 0;
  // Measured just as in Print(), so this is the distance the position moves with
  // Advance::StayOnLine.
  return QFontMetricsF(painter_.font(), painter_.device()).horizontalAdvance(text);
}

double PrintJob::TextHeight() const {
  if (ended_) return 0;
  return QFontMetricsF(painter_.font(), painter_.device()).lineSpacing();
}

namespace {

QPen DrawPen(const QColor& colour, double width) {
  // Round ends and corners, as the old printer's pens had them.
  return QPen(colour, std::max(width, 1.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace

void PrintJob::DrawLine(QPointF from, QPointF to) {
  if (ended_) return;
  painter_.setPen(DrawPen(foreColour_, drawWidth_));
  painter_.drawLine(from, to);
}

void PrintJob::DrawRectangle(const QRectF& rect) {
  if (ended_) return;
  painter_.setPen(DrawPen(foreColour_, drawWidth_));
  painter_.setBrush(fill_ ? QBrush(*fill_) : QBrush(Qt::NoBrush));
  // A rectangle spanned from right to left or upwards has a negative size; normalized() turns it
  // round without moving its corners.
  painter_.drawRect(rect.normalized());
  painter_.setBrush(Qt::NoBrush);
}

void PrintJob::FillRectangle(const QRectF& rect, const QColor& colour) {
  if (ended_) return;
  painter_.fillRect(rect.normalized(), colour);
}

void PrintJob::DrawPicture(const QImage& picture, const QRectF& rect) {
  if (ended_ || picture.isNull()) return;
  painter_.drawImage(rect.normalized(), picture);
}

bool PrintJob::NewPage() {
  if (ended_) return false;
  // The position is reset even when the printer then refuses the page.
  x_ = 0;
  y_ = 0;
  return printer_.newPage();
}

bool PrintJob::EndDoc() {
  if (ended_) return false;
  // Set first, so that a second call returns false and the destructor does not end the document
  // again.
  ended_ = true;
  const bool done = painter_.end();
  // The settings go back only once the painter has let go of the printer.
  printer_.setResolution(savedResolution_);
  printer_.setFullPage(savedFullPage_);
  return done;
}

QSizeF PrintJob::PaperSize() const {
  return printer_.pageLayout().fullRect(QPageLayout::Point).size() * kTwipsPerPoint;
}

QRectF PrintJob::PrintableArea() const {
  QPageLayout layout = printer_.pageLayout();
  // minimumMargins() answers in the layout's own unit, which may be millimetres, so the copy is
  // switched to points to match the paper rectangle. With 595 by 842 points and 18 points on each
  // side, the area starts at (360, 360) and measures 11180 by 16120 twips.
  layout.setUnits(QPageLayout::Point);
  const QRectF paper = layout.fullRect(QPageLayout::Point);
  const QRectF printable = paper.marginsRemoved(layout.minimumMargins());
  return QRectF(printable.topLeft() * kTwipsPerPoint, printable.size() * kTwipsPerPoint);
}

}  // namespace werkbank::platform
