#pragma once

#include <QString>

namespace werkbank::launcher {

// A program of the suite in the application directory, with the platform's suffix for
// executables ("termin" becomes ".../termin", or ".../termin.exe" on Windows).
QString SuiteProgramPath(const QString& programName);

// Makes the program start at every log-on under that item name, replacing an entry of the
// same name. Runs under the hourglass; when the entry cannot be created the user hears the
// beep and the "message" sound and is told so. False on failure.
bool CreateStartupEntry(const QString& itemName, const QString& programPath);

}  // namespace werkbank::launcher
