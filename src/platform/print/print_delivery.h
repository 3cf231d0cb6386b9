#pragma once

#include <QString>

namespace werkbank::platform {

// What the print server made of the job that the printer of this name has just handed over:
// the empty text when it took the job and the printer prints it; otherwise what the user is
// told (the server was gone or refused it, the printer was removed or is stopped). A job
// into a file is no business of the print server's.
QString DeliveryTrouble(const QString& printerName);
// What the user is told of a printer the system no longer has.
QString PrinterGoneText(const QString& printerName);

}  // namespace werkbank::platform
