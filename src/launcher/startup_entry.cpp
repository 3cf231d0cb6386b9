/*
 * Builds the paths of the suite's programs and enters a program among those started at log-on,
 * reporting a failure to the user.
 */
#include "launcher/startup_entry.h"

#include "launcher/event_sound.h"
#include "platform/core/app_directory.h"
#include "platform/core/autostart.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"

namespace werkbank::launcher {

// Only puts the path together; whether such a program exists is not checked.
QString SuiteProgramPath(const QString& programName) {
#ifdef Q_OS_WIN
  return platform::ProgramDirectory() + u'/' + programName + QStringLiteral(".exe");
#else
  return platform::ProgramDirectory() + u'/' + programName;
#endif
}

bool CreateStartupEntry(const QString& itemName, const QString& programPath) {
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  const bool created = platform::CreateAutostartEntry(itemName, programPath);
  if (!created) {
    platform::Beep();
    PlayEventSound(QStringLiteral("message"));
    platform::MessageBox(QStringLiteral("Fehler beim Erzeugen des Programm-Icon!"), QStringLiteral("Installation"),
                         platform::MsgIcon::Exclamation);
  }
  // Reached on success and on failure alike, so the hourglass does not outlast the call.
  platform::SetMousePointer(platform::MousePointer::Normal);
  return created;
}

}  // namespace werkbank::launcher
