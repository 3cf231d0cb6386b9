#include "launcher/printer_memory.h"

#include "platform/ui/dialogs.h"
#include "settings/printer_settings.h"
#include "settings/settings_store.h"

namespace werkbank::launcher {

platform::PrinterMemory SettingsPrinterMemory() {
  return {[] {
            const RememberedPrinter remembered = ReadRememberedPrinter();
            return platform::PrinterSetupChoice{remembered.name, remembered.paper};
          },
          [](const platform::PrinterSetupChoice& choice) {
            platform::TellIfNotWritten(WriteRememberedPrinter({choice.printer, choice.paper}),
                                       SettingsFilePath(kWerkbankSettings));
          }};
}

}  // namespace werkbank::launcher
