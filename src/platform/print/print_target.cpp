/*
 * Lets the user pick a printer or a PDF file for a print, and settles the outcome when the target
 * is destroyed. Choose borrows the program's printer or swaps in an owned PDF printer, then
 * redirects PDF output to another path. The destructor puts that file in place, reports trouble
 * and restores the borrowed printer, so painting must have ended before it runs.
 */
#include "platform/print/print_target.h"

#include <QPrinter>

#include "platform/print/print_delivery.h"
#include "platform/print/print_job.h"
#include "platform/print/printer_setup.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"

namespace werkbank::platform {

PrintTarget::PrintTarget(QPrinter& programPrinter)
    : programPrinter_(programPrinter),
      printer_(&programPrinter),
      savedFormat_(int(programPrinter.outputFormat())),
      savedFile_(programPrinter.outputFileName()),
      savedPrinter_(programPrinter.printerName()) {}

PrintTarget::~PrintTarget() {
  // Comes before the early return below because both PDF routes need it: the owned printer and the
  // program's printer set to PDF output.
  if (pdfFile_) {
    if (const int error = pdfFile_->Commit(); error != 0)
      MessageBox(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.\n%2")
                     .arg(pdfFile_->Target(), FileErrorText(error)),
                 QStringLiteral("Drucken"), MsgIcon::Exclamation);
  }
  // A PDF file chosen in the print dialog is for this print only.
  if (pdf_) return;
  if (programPrinter_.outputFormat() == QPrinter::NativeFormat && sent_) {
    if (const QString trouble = DeliveryTrouble(programPrinter_.printerName()); !trouble.isEmpty())
      MessageBox(trouble, QStringLiteral("Drucken"), MsgIcon::Exclamation);
  }
  // The old printer name comes back only with a changed format; another printer picked under the
  // same format stays selected.
  if (programPrinter_.outputFormat() != QPrinter::OutputFormat(savedFormat_)) {
    programPrinter_.setOutputFormat(QPrinter::OutputFormat(savedFormat_));
    if (!savedPrinter_.isEmpty()) programPrinter_.setPrinterName(savedPrinter_);
  }
  programPrinter_.setOutputFileName(savedFile_);
}

std::unique_ptr<PrintTarget> PrintTarget::Choose(const QString& documentName) {
  std::unique_ptr<PrintTarget> target(new PrintTarget(ProgramPrinter()));
  // Each job carries its own name (the print dialog, the print server's queue and a PDF's
  // title show it), never the one of the print before.
  target->programPrinter_.setDocName(documentName);
  const PrinterChoice choice = [&] {
    const NormalPointerWhileAsking pointer;
    return Dialogs().ChoosePrinter(target->programPrinter_, ProposedPdfFile(documentName));
  }();
  switch (choice.outcome) {
    // Returning destroys the target, which restores the program's printer; no file is pending yet,
    // so none is committed.
    case PrinterChoice::Outcome::Cancelled:
      return nullptr;
    case PrinterChoice::Outcome::PdfFile:
      if (choice.pdfFile.isEmpty()) return nullptr;
      target->pdf_ = PdfPrinterInto(choice.pdfFile);
      target->pdf_->setDocName(documentName);
      target->printer_ = target->pdf_.get();
      break;
    case PrinterChoice::Outcome::Printer:
      break;
  }
  target->WriteBesideAPdfFile();
  return target;
}

void PrintTarget::WriteBesideAPdfFile() {
  if (printer_->outputFormat() != QPrinter::PdfFormat || printer_->outputFileName().isEmpty()) return;
  // Takes the final name before the next line overwrites it in the printer.
  pdfFile_ = std::make_unique<PendingFile>(printer_->outputFileName());
  printer_->setOutputFileName(pdfFile_->WritePath());
}

}  // namespace werkbank::platform
