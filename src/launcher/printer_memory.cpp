#include "launcher/printer_memory.h"

#include "platform/ui/dialogs.h"
#include "settings/settings_store.h"

namespace werkbank::launcher {
namespace {

const QString kSection = QStringLiteral("Drucker");

}  // namespace

platform::PrinterMemory SettingsPrinterMemory() {
  return {[] {
            return platform::PrinterSetupChoice{
                ReadSetting(kWerkbankSettings, kSection, QStringLiteral("Name"), QString()).trimmed(),
                ReadSetting(kWerkbankSettings, kSection, QStringLiteral("Papier"), QString()).trimmed()};
          },
          [](const platform::PrinterSetupChoice& choice) {
            // The empty text removes an entry.
            platform::TellIfNotWritten(
                WriteSetting(kWerkbankSettings, kSection, QStringLiteral("Name"), choice.printer) &&
                    WriteSetting(kWerkbankSettings, kSection, QStringLiteral("Papier"), choice.paper),
                SettingsFilePath(kWerkbankSettings));
          }};
}

}  // namespace werkbank::launcher
