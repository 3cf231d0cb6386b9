#pragma once

namespace werkbank::platform {

// Opens the tray of the system's default CD drive. False when there is no drive or the
// drive refused; nothing is reported to the user either way.
bool EjectDefaultCdDrive();

}  // namespace werkbank::platform
