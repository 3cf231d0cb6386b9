#pragma once

#include <QString>

namespace werkbank {

// The printer the user chose in the printer setup, kept in Werkbank.INI section "Drucker":
// the printer under "Name", the key of its paper (such as "A4") under "Papier". No name: the
// system's default printer.
struct RememberedPrinter {
  QString name;
  QString paper;
};
RememberedPrinter ReadRememberedPrinter();
// The empty choice removes the entries.
[[nodiscard]] bool WriteRememberedPrinter(const RememberedPrinter& printer);

}  // namespace werkbank
