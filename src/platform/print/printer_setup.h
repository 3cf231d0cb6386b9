#pragma once

#include <QMarginsF>
#include <functional>

#include "platform/ui/dialogs.h"

class QPrinter;

namespace werkbank::platform {

// The program's printer: the printer and paper the user chose in the printer setup, or the
// system's default printer until then. Every print of the program goes to it.
QPrinter& ProgramPrinter();

// Where the program keeps the choice of the printer setup between runs (its settings file).
// Putting it in place takes the remembered choice at once; while the system does not have a
// remembered printer, the default printer prints, the user is told so once a run, and the
// choice is kept for when the printer is back.
struct PrinterMemory {
  std::function<PrinterSetupChoice()> recall;
  std::function<void(const PrinterSetupChoice&)> keep;
};
void SetPrinterMemory(PrinterMemory memory);

// The printers the setup offers, with the program printer's choice in use.
PrinterSetupRequest PrinterSetupNow();
// Makes the choice the program's printer; false (and nothing changed) for a printer the
// system does not have. A paper that printer lacks leaves it on its own paper.
bool UsePrinter(const PrinterSetupChoice& choice);

// True when the system has at least one printer (unless a test fixed the answer, see
// platform/printer_seam.h).
bool HasPrinter();

// The border, in twips on each side, that the program's printer cannot print on: the paper
// less its printable area. None without a printer, since the labels then go into a PDF
// file, whose page is printable to its edges.
QMarginsF UnprintableBorder();

enum class PrinterSetupOutcome { NoPrinter, Accepted, Cancelled };

// The printer setup for the program's printer: the chosen printer and paper are the
// program's from now on, and remembered. Without any printer the user is told so instead of
// seeing an empty dialog.
PrinterSetupOutcome ShowPrinterSetup();

}  // namespace werkbank::platform
