/*
 * Holds one printer object for the whole program and carries the user's choice of printer and
 * paper into it. A choice, whether recalled from the memory or fresh from the dialog, goes through
 * UsePrinter, which looks the printer up in the system before it touches the shared object.
 * SetPrinterMemory has to come before ShowPrinterSetup if an accepted choice is to be kept. A
 * fixed presence changes the answer of HasPrinter alone: the lists and lookups still ask the
 * system.
 */
#include "platform/print/printer_setup.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSet>

#include "platform/print/print_delivery.h"
#include "platform/print/printer_seam.h"
#include "platform/ui/dialogs.h"

namespace werkbank::platform {

QPrinter& ProgramPrinter() {
  // Made on the first call, which needs the application object to exist already.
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
  // Asked afresh on each call, so a printer added while the program runs counts.
  return !QPrinterInfo::availablePrinters().isEmpty();
}

QMarginsF UnprintableBorder() {
  if (!HasPrinter()) return {};
  const QPrinter& printer = ProgramPrinter();
  const QRectF paper = printer.paperRect(QPrinter::Inch);
  const QRectF page = printer.pageRect(QPrinter::Inch);
  constexpr double kTwipsPerInch = 1440;
  // Left and top are page less paper, right and bottom paper less page, so that each side comes
  // out positive. A page that starts 0.25 inch inside the paper gives 0.25 * 1440 = 360 twips.
  return QMarginsF(page.left() - paper.left(), page.top() - paper.top(), paper.right() - page.right(),
                   paper.bottom() - page.bottom()) *
         kTwipsPerInch;
}

namespace {

// Both functions are empty until SetPrinterMemory fills them, so each is tested before it is
// called.
PrinterMemory& Memory() {
  static PrinterMemory memory;
  return memory;
}

// The paper of that key among the printer's; an invalid size when it has none such.
QPageSize PaperOf(const QPrinterInfo& printer, const QString& key) {
  for (const QPageSize& size : printer.supportedPageSizes())
    if (size.key() == key) return size;
  return {};
}

// What the user is told of a remembered printer the system no longer has.
QString GonePrinterText(const QString& remembered) {
  const QString fallback = QPrinterInfo::defaultPrinterName();
  // Each name is put into its own sentence before the two are joined, so a "%1" inside the
  // remembered name is not taken for the second placeholder.
  return QStringLiteral("Den zuletzt gewählten Drucker \u201E%1\u201C gibt es nicht mehr.\n").arg(remembered) +
         (fallback.isEmpty() ? QStringLiteral("Bitte wählen Sie unter \u201EDrucker-Einstellung\u201C einen anderen.")
                             : QStringLiteral("Gedruckt wird auf dem Standarddrucker \u201E%1\u201C.").arg(fallback));
}
}  // namespace

bool UsePrinter(const PrinterSetupChoice& choice) {
  const QPrinterInfo printer = QPrinterInfo::printerInfo(choice.printer);
  if (printer.isNull()) return false;
  QPrinter& program = ProgramPrinter();
  program.setPrinterName(choice.printer);
  const QPageSize paper = PaperOf(printer, choice.paper);
  // For a choice of "A5" on a printer that lists no such key, PaperOf gives an invalid size and
  // the printer's default paper is set.
  program.setPageSize(paper.isValid() ? paper : printer.defaultPageSize());
  return true;
}

void SetPrinterMemory(PrinterMemory memory) {
  Memory() = std::move(memory);
  if (!Memory().recall || !HasPrinter()) return;
  const PrinterSetupChoice remembered = Memory().recall();
  // An empty name means that nothing is remembered. Otherwise UsePrinter applies the choice right
  // here in the condition, and only its failure leads on to the message.
  if (remembered.printer.isEmpty() || UsePrinter(remembered)) return;
  // The choice stays: a printer that is switched off, or that the network has not found yet,
  // is the program's printer again once it is back. Told once a run.
  static QSet<QString> told;
  // Kept by name: a second remembered printer that is gone is still told of.
  if (told.contains(remembered.printer)) return;
  told.insert(remembered.printer);
  MessageBox(GonePrinterText(remembered.printer), QStringLiteral("Drucker-Einstellung"), MsgIcon::Information);
}

PrinterSetupRequest PrinterSetupNow() {
  PrinterSetupRequest request;
  const QString defaultName = QPrinterInfo::defaultPrinterName();
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
    PrinterSetupRequest::Printer printer;
    printer.name = info.printerName();
    printer.description =
        info.location().isEmpty() ? info.description() : info.description() + QStringLiteral(", ") + info.location();
    // The key comes back in the choice and is what PaperOf compares; the name is for display.
    for (const QPageSize& size : info.supportedPageSizes()) printer.papers.append({size.key(), size.name()});
    printer.defaultPaper = info.defaultPageSize().key();
    printer.isDefault = printer.name == defaultName;
    request.printers.append(printer);
  }
  const QPrinter& program = ProgramPrinter();
  request.printer = program.printerName();
  request.paper = program.pageLayout().pageSize().key();
  return request;
}

PrinterSetupOutcome ShowPrinterSetup() {
  if (!HasPrinter()) {
    MessageBox(QStringLiteral("Es ist kein Drucker eingerichtet.\nBitte richten Sie zuerst in den "
                              "Systemeinstellungen einen Drucker ein."),
               QStringLiteral("Drucker-Einstellung"), MsgIcon::Information);
    return PrinterSetupOutcome::NoPrinter;
  }
  const std::optional<PrinterSetupChoice> choice = Dialogs().PrinterSetup(PrinterSetupNow());
  if (!choice) return PrinterSetupOutcome::Cancelled;
  // A printer that went away while the dialog was open leaves the printer as it was.
  if (!UsePrinter(*choice)) {
    MessageBox(PrinterGoneText(choice->printer), QStringLiteral("Drucker-Einstellung"), MsgIcon::Exclamation);
    return PrinterSetupOutcome::Cancelled;
  }
  // The paper is read back from the printer, not taken from the choice, because UsePrinter may
  // have replaced it: what is kept is the paper really in use.
  if (Memory().keep) Memory().keep({choice->printer, ProgramPrinter().pageLayout().pageSize().key()});
  return PrinterSetupOutcome::Accepted;
}

}  // namespace werkbank::platform
