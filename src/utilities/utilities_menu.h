#pragma once

namespace werkbank::utilities {

// Registers the launcher's menu item "Daten-Sicherung..." (`mnu_sichern`).
void RegisterUtilitiesMenu();

}  // namespace werkbank::utilities
