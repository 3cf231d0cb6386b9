#pragma once

#include <QString>

namespace werkbank::interchange {

// What tells this installation from every other one, for identifiers that other programs
// keep (the UIDs of exported entries and cards): made once and kept in Werkbank.INI; where
// that file cannot be written, derived from the machine and the application directory, so
// that it still stays the same from one export to the next.
QString InstallationId();

}  // namespace werkbank::interchange
