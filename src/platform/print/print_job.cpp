#include "platform/print/print_job.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QStandardPaths>
#include <algorithm>

#include "platform/print/print_delivery.h"
#include "platform/print/printer_setup.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/twips.h"

namespace werkbank::platform {
namespace {

// Paper for PDF files when there is no printer whose setup could say otherwise: the suite
// is German, and German paper is A4.
QPageLayout A4Portrait(const QMarginsF& unprintableEdge) {
  const QMarginsF edge = unprintableEdge / kTwipsPerPoint;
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

// The folder the user last printed a PDF file into in this run.
QString& LastPdfFolder() {
  static QString folder;
  return folder;
}

}  // namespace

QString ProposedPdfFile(const QString& documentName) {
  QString folder = LastPdfFolder();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
    // At first the user's documents folder, made as the desktop would make it.
    folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!folder.isEmpty()) QDir().mkpath(folder);
  }
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  const QString name = documentName.isEmpty() ? QStringLiteral("Druck") : documentName;
  return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

std::unique_ptr<QPrinter> PdfPrinterInto(const QString& chosenFile) {
  QString path = chosenFile;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
  LastPdfFolder() = QFileInfo(path).absolutePath();
  return PdfPrinter(path);
}

namespace {

// Without a printer: a printer of A4 paper into the PDF file the user chooses ("Drucken in
// Datei"); nullptr when the user cancelled.
std::unique_ptr<QPrinter> ChoosePdfPrinter(const QString& documentName) {
  FileDialogRequest request;
  request.title = QStringLiteral("Drucken in Datei");
  request.proposedFile = ProposedPdfFile(documentName);
  request.filter = QStringLiteral("PDF-Dokument (*.pdf)|*.pdf");
  request.save = true;
  const FileDialogResult chosen = [&] {
    const NormalPointerWhileAsking pointer;
    return ChooseFile(request);
  }();
  if (chosen.outcome != FileDialogResult::Outcome::Chosen || chosen.path.isEmpty()) return nullptr;
  return PdfPrinterInto(chosen.path);
}

}  // namespace

std::unique_ptr<PrintJob> PrintJob::Start(const QString& documentName) {
  if (HasPrinter()) {
    QPrinter& printer = ProgramPrinter();
    // An earlier job may have left the printer pointed at a file.
    if (!printer.outputFileName().isEmpty()) printer.setOutputFileName({});
    return Begin(printer, nullptr, printer.printerName(), documentName);
  }
  std::unique_ptr<QPrinter> printer = ChoosePdfPrinter(documentName);
  if (!printer) return nullptr;
  QPrinter& target = *printer;
  const QString path = target.outputFileName();
  return Begin(target, std::move(printer), path, documentName);
}

std::unique_ptr<PrintJob> PrintJob::StartPdf(const QString& path, const QString& documentName,
                                             const QMarginsF& unprintableEdge) {
  auto printer = PdfPrinter(path, unprintableEdge);
  QPrinter& target = *printer;
  return Begin(target, std::move(printer), path, documentName);
}

PrintJob::PrintJob(QPrinter& printer, std::unique_ptr<QPrinter> owned, QString destination)
    : PagePainter(painter_), printer_(printer), owned_(std::move(owned)), destination_(std::move(destination)) {}

std::unique_ptr<PrintJob> PrintJob::Begin(QPrinter& printer, std::unique_ptr<QPrinter> owned,
                                          const QString& destination, const QString& documentName) {
  const bool toFile = owned != nullptr;
  std::unique_ptr<PrintJob> job(new PrintJob(printer, std::move(owned), destination));
  job->savedResolution_ = printer.resolution();
  job->savedFullPage_ = printer.fullPage();
  // One device pixel per twip, and the origin at the paper's corner: the old printer's
  // coordinates, without any transform that would distort font sizes.
  printer.setResolution(kTwipsPerInch);
  printer.setFullPage(true);
  printer.setDocName(documentName);
  if (toFile) {
    job->pdf_ = std::make_unique<PendingFile>(destination);
    printer.setOutputFileName(job->pdf_->WritePath());
  }
  if (!job->painter_.begin(&printer)) {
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
  job->ApplyFont();
  return job;
}

PrintJob::~PrintJob() {
  if (!ended_) EndDoc();
}

bool PrintJob::NewPage() {
  if (ended_) return false;
  MoveTo(0, 0);
  return printer_.newPage();
}

bool PrintJob::EndDoc() {
  if (ended_) return false;
  ended_ = true;
  bool done = painter_.end();
  printer_.setResolution(savedResolution_);
  printer_.setFullPage(savedFullPage_);
  if (pdf_) {
    done = done && pdf_->Commit() == 0;
    pdf_.reset();  // a file not put in place is removed
  } else if (done) {
    // Handing the job to the print server fails without a word from Qt.
    if (const QString trouble = DeliveryTrouble(destination_); !trouble.isEmpty()) {
      MessageBox(trouble, QStringLiteral("Drucken"), MsgIcon::Exclamation);
      done = false;
    }
  }
  return done;
}

QSizeF PrintJob::PaperSize() const {
  return printer_.pageLayout().fullRect(QPageLayout::Point).size() * kTwipsPerPoint;
}

QRectF PrintJob::PrintableArea() const {
  QPageLayout layout = printer_.pageLayout();
  layout.setUnits(QPageLayout::Point);
  const QRectF paper = layout.fullRect(QPageLayout::Point);
  const QRectF printable = paper.marginsRemoved(layout.minimumMargins());
  return QRectF(printable.topLeft() * kTwipsPerPoint, printable.size() * kTwipsPerPoint);
}

}  // namespace werkbank::platform
