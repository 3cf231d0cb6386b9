/*
 * Claims the single-instance name for this process; if that fails, it shows an error box and
 * returns false to the caller.
 */
#include "launcher/launcher_instance.h"

#include "platform/core/single_instance.h"
#include "platform/ui/dialogs.h"

namespace werkbank::launcher {

bool ClaimLauncherInstance() {
  if (platform::ClaimSingleInstance(QStringLiteral("werkbank"))) return true;
  platform::MessageBox(QStringLiteral("   Werkbanker-Programm bereits geladen!  "), QStringLiteral("Lumora"),
                       platform::MsgIcon::Critical);
  return false;
}

}  // namespace werkbank::launcher
