/*
 * Keeps the one printer that all callers share, and answers whether there is a printer at all. A
 * fixed answer in Presence() comes before the question to the system. Both UnprintableBorder() and
 * ShowPrinterSetup() ask HasPrinter() before they touch the shared printer.
 */
#include "platform/print/printer_setup.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "platform/print/printer_seam.h"
#include "platform/ui/dialogs.h"

namespace werkbank::platform {

QPrinter& ProgramPrinter() {
  // Built on the first call and kept from then on, so settings made through the reference are
  // still there for the next caller.
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

namespace {

PrinterPresence& Presence() {
  static PrinterPresence presence = PrinterPresence::AskTheSystem;
  return presence;
}

}  // namespace

void SetPrinterPresence(PrinterPresence presence) { Presence() = presence; }

PrinterPresence CurrentPrinterPresence() { return Presence(); }

bool HasPrinter() {
  switch (Presence()) {
    case PrinterPresence::None:
      return false;
    case PrinterPresence::Present:
      return true;
    case PrinterPresence::AskTheSystem:
      break;
  }
  return !QPrinterInfo::availablePrinters().isEmpty();
}

QMarginsF UnprintableBorder() {
  if (!HasPrinter()) return {};
  const QPrinter& printer = ProgramPrinter();
  // Both rectangles are taken in inches, which makes the result independent of the resolution. A
  // page that starts 0.25 inch right of the paper's edge gives a left border of 0.25 * 1440 = 360
  // twips.
  const QRectF paper = printer.paperRect(QPrinter::Inch);
  const QRectF page = printer.pageRect(QPrinter::Inch);
  constexpr double kTwipsPerInch = 1440;
  return QMarginsF(page.left() - paper.left(), page.top() - paper.top(), paper.right() - page.right(),
                   paper.bottom() - page.bottom()) *
         kTwipsPerInch;
}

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
