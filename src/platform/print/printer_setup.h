#pragma once

#include <QMarginsF>

class QPrinter;

namespace werkbank::platform {

// The program's printer: the system's default printer, with whatever the user chose in the
// printer setup during this run. Every print of the program goes to it.
QPrinter& ProgramPrinter();

// True when the system has at least one printer (unless a test fixed the answer, see
// platform/printer_seam.h).
bool HasPrinter();

// The border, in twips on each side, that the program's printer cannot print on: the paper
// less its printable area. None without a printer, since the labels then go into a PDF
// file, whose page is printable to its edges.
QMarginsF UnprintableBorder();

enum class PrinterSetupOutcome { NoPrinter, Accepted, Cancelled };

// The system's printer setup for the program's printer. Without any printer the user is
// told so instead of seeing an empty dialog.
PrinterSetupOutcome ShowPrinterSetup();

}  // namespace werkbank::platform
