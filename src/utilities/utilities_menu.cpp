/*
 * Hooks the backup window into the launcher: the handler registered under `mnu_sichern` shows the
 * hourglass, then blocks in ShowSichern() until the window has closed.
 */
#include "utilities/utilities_menu.h"

#include "launcher/tile_table.h"
#include "platform/ui/mouse_pointer.h"
#include "utilities/sichern_window.h"

namespace werkbank::utilities {

void RegisterUtilitiesMenu() {
  launcher::RegisterMenuItem(QStringLiteral("mnu_sichern"), [](QWidget* launcher) {
    platform::SetMousePointer(platform::MousePointer::Hourglass);
    ShowSichern(launcher);
  });
}

}  // namespace werkbank::utilities
