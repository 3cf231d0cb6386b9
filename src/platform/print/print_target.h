#pragma once

#include <QString>
#include <memory>

#include "platform/core/regular_file.h"

class QPrinter;

namespace werkbank::platform {

// Where a print goes whose printer the user chooses: the program's printer as the print
// dialog left it (its list offers a PDF file too), or, on a system without any printer, a PDF
// file the user names. The program's printer gets its own choice of output back when the
// target is done with. A PDF file is written under another name beside it and put in place
// when the target is done with, so a print that is killed never leaves the file of an
// earlier one cut or empty.
class PrintTarget {
 public:
  // Asks the dialog service for the printer; nothing when the user cancelled. The document's
  // name is proposed for a PDF file.
  static std::unique_ptr<PrintTarget> Choose(const QString& documentName);
  ~PrintTarget();
  PrintTarget(const PrintTarget&) = delete;
  PrintTarget& operator=(const PrintTarget&) = delete;
  QPrinter& Printer() const { return *printer_; }
  // A job went out on the printer (its painter ended well): the end of the target asks the
  // print server what became of it. Without a job there is nothing to ask, and what the server
  // said last belongs to the dialog's own questions.
  void Sent() { sent_ = true; }

 private:
  explicit PrintTarget(QPrinter& programPrinter);
  // Sends a print into a PDF file to a pending file beside it.
  void WriteBesideAPdfFile();
  QPrinter& programPrinter_;
  std::unique_ptr<QPrinter> pdf_;  // the printer into a PDF file for want of a printer
  QPrinter* printer_;
  std::unique_ptr<PendingFile> pdfFile_;
  int savedFormat_ = 0;
  QString savedFile_;
  QString savedPrinter_;
  bool sent_ = false;
};

}  // namespace werkbank::platform
