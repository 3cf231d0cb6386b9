/*
 * Holds the program's shared printer and opens its setup dialog, or a message in its place when
 * the system lists no printer.
 */
#include "platform/printer_setup.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "platform/dialogs.h"

namespace werkbank::platform {

QPrinter& ProgramPrinter() {
  // Created on first use and then kept, so what the user accepts in the setup applies to later
  // calls.
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

bool HasPrinter() { return !QPrinterInfo::availablePrinters().isEmpty(); }

PrinterSetupOutcome ShowPrinterSetup() {
  if (!HasPrinter()) {
    MessageBox(QStringLiteral("Es ist kein Drucker eingerichtet.\nBitte richten Sie zuerst in den "
                              "Systemeinstellungen einen Drucker ein."),
               QStringLiteral("Drucker-Einstellung"), MsgIcon::Information);
    return PrinterSetupOutcome::NoPrinter;
  }
  return Dialogs().PageSetup(ProgramPrinter()) ? PrinterSetupOutcome::Accepted : PrinterSetupOutcome::Cancelled;
}

}  // namespace werkbank::platform
