#include "platform/print/print_delivery.h"

#include <cups/cups.h>

#include <QPrinter>
#include <QPrinterInfo>

#include "platform/core/lazy_library.h"

namespace werkbank::platform {
namespace lazy {

// The print server's client library, which Qt's printing has loaded already: the answer to
// Qt's last request to the server is kept there, and Qt does not look at it.
WERKBANK_LAZY_LIBRARY(Cups, WERKBANK_SONAME_CUPS)

}  // namespace lazy

QString DeliveryTrouble(const QString& printerName) {
  if (lazy::Cups().Open()) {
    const auto lastError = WERKBANK_LAZY(lazy::Cups(), cupsLastError);
    if (lastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
      return QStringLiteral(
                 "Der Drucker \u201E%1\u201C hat den Druckauftrag nicht angenommen.\n"
                 "Bitte prüfen Sie, ob der Drucker eingeschaltet und eingerichtet ist, und drucken Sie noch einmal.")
          .arg(printerName);
  }
  const QPrinterInfo printer = QPrinterInfo::printerInfo(printerName);
  if (printer.isNull()) return PrinterGoneText(printerName);
  if (printer.state() == QPrinter::Error)
    return QStringLiteral(
               "Der Drucker \u201E%1\u201C ist angehalten.\n"
               "Der Druckauftrag wartet in der Warteschlange, bis der Drucker wieder druckt.")
        .arg(printerName);
  return {};
}

QString PrinterGoneText(const QString& printerName) {
  return QStringLiteral("Den Drucker \u201E%1\u201C gibt es nicht mehr.\nBitte wählen Sie einen anderen Drucker.")
      .arg(printerName);
}

}  // namespace werkbank::platform
