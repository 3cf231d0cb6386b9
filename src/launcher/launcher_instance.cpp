#include "launcher/launcher_instance.h"

#include "platform/dialogs.h"
#include "platform/single_instance.h"

namespace werkbank::launcher {

bool ClaimLauncherInstance() {
  if (platform::ClaimSingleInstance(QStringLiteral("werkbank"))) return true;
  platform::MessageBox(QStringLiteral("   Werkbanker-Programm bereits geladen!  "), QStringLiteral("Lumora"),
                       platform::MsgIcon::Critical);
  return false;
}

}  // namespace werkbank::launcher
