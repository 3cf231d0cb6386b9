#pragma once

#include "platform/print/printer_setup.h"

namespace werkbank::launcher {

// The printer setup's choice kept in Werkbank.INI, section "Drucker": the printer under
// "Name", its paper under "Papier" (the paper's key, such as "A4"). No entry: the system's
// default printer.
platform::PrinterMemory SettingsPrinterMemory();

}  // namespace werkbank::launcher
