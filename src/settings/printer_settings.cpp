/*
 * Keeps the remembered printer as two entries of one settings section, going through the settings
 * store; a missing entry reads as empty text.
 */
#include "settings/printer_settings.h"

#include "settings/settings_store.h"

namespace werkbank {
namespace {

const QString kSection = QStringLiteral("Drucker");
const QString kName = QStringLiteral("Name");
const QString kPaper = QStringLiteral("Papier");

}  // namespace

RememberedPrinter ReadRememberedPrinter() {
  return {ReadSetting(kWerkbankSettings, kSection, kName, QString()).trimmed(),
          ReadSetting(kWerkbankSettings, kSection, kPaper, QString()).trimmed()};
}

// When the name cannot be written, the paper is not tried.
bool WriteRememberedPrinter(const RememberedPrinter& printer) {
  return WriteSetting(kWerkbankSettings, kSection, kName, printer.name) &&
         WriteSetting(kWerkbankSettings, kSection, kPaper, printer.paper);
}

}  // namespace werkbank
