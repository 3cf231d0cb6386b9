#pragma once

namespace werkbank::platform {

// Whether the program sees a printer. The system answers unless a test has fixed the answer,
// so that a print takes the same path on a machine with printers as on one without, and a
// test never reaches a real printer.
enum class PrinterPresence { AskTheSystem, None, Present };

void SetPrinterPresence(PrinterPresence presence);
PrinterPresence CurrentPrinterPresence();

// Fixes the answer for its lifetime and puts the earlier one back after it.
class FixedPrinterPresence {
 public:
  explicit FixedPrinterPresence(PrinterPresence presence) : earlier_(CurrentPrinterPresence()) {
    SetPrinterPresence(presence);
  }
  ~FixedPrinterPresence() { SetPrinterPresence(earlier_); }
  FixedPrinterPresence(const FixedPrinterPresence&) = delete;
  FixedPrinterPresence& operator=(const FixedPrinterPresence&) = delete;

 private:
  PrinterPresence earlier_;
};

}  // namespace werkbank::platform
