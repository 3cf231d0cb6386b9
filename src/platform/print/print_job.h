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

#include "platform/core/regular_file.h"
#include "platform/print/page_painter.h"

class QPrinter;

namespace werkbank::platform {

// The PDF file proposed for a print of the document: named after it, in the folder the user
// last printed a PDF file into during this run (at first the documents folder).
QString ProposedPdfFile(const QString& documentName);

// A printer of A4 paper into the PDF file the user chose, ".pdf" added to a name without an
// extension; its folder is proposed for the next PDF file.
std::unique_ptr<QPrinter> PdfPrinterInto(const QString& chosenFile);

// One print job on a printer or a PDF file: pages drawn with the PagePainter it is, in twips
// from the top-left corner of the paper (not of the printable area).
//
// A job that is destroyed before EndDoc() ends its document then, so that nothing printed
// is lost.
class PrintJob final : public PagePainter {
 public:
  // A job on the program's printer (ProgramPrinter(): the system's default printer with the
  // setup chosen in this run). Without any printer the user picks a PDF file to print into
  // ("Drucken in Datei"). Nothing when the user cancels that choice (nothing is said) or
  // when the job cannot be started (the user is told why).
  static std::unique_ptr<PrintJob> Start(const QString& documentName);

  // A job straight onto a PDF file of A4 paper, no questions asked: for batch tools and
  // tests. A file that cannot be written is reported like any failed start. The edge, in
  // twips, plays a printer that cannot print near the paper's edges.
  static std::unique_ptr<PrintJob> StartPdf(const QString& path, const QString& documentName = {},
                                            const QMarginsF& unprintableEdge = {});

  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // Where the output goes: the printer's name or the PDF file's path.
  QString Destination() const { return destination_; }
  // True for a job into a PDF file rather than onto a printer.
  bool IntoFile() const { return owned_ != nullptr; }

  // The next paper page; the position goes to the top-left corner. False when the printer
  // refused.
  bool NewPage();
  // Ends the document and hands it to the printer (or puts the PDF file in place: until
  // then it is written under another name, so the file of an earlier print stays whole
  // when this one fails or is killed). False when that failed. Nothing more can be printed
  // afterwards.
  bool EndDoc();
  bool Ended() const { return ended_; }

  // The paper, and the part of it the printer can print on, in twips from the paper's
  // top-left corner.
  QSizeF PaperSize() const;
  QRectF PrintableArea() const;
  QSizeF PrintableSize() const { return PrintableArea().size(); }

 private:
  PrintJob(QPrinter& printer, std::unique_ptr<QPrinter> owned, QString destination);
  static std::unique_ptr<PrintJob> Begin(QPrinter& printer, std::unique_ptr<QPrinter> owned, const QString& destination,
                                         const QString& documentName);

  QPrinter& printer_;
  std::unique_ptr<QPrinter> owned_;   // the PDF printers; the program's printer is borrowed
  std::unique_ptr<PendingFile> pdf_;  // where a PDF printer writes until the document is complete
  QString destination_;
  QPainter painter_;
  bool ended_ = false;
  // The program's printer is set to twips and to the whole paper for the job only.
  int savedResolution_ = 0;
  bool savedFullPage_ = false;
};

}  // namespace werkbank::platform
