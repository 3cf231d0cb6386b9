// werkbank: the launcher of the suite.
#include <QApplication>

#include "calendar/calendar_store.h"
#include "calendar/run_reminder_scan.h"
#include "launcher/haupt_window.h"
#include "launcher/launcher_instance.h"
#include "platform/core/german_locale.h"
#include "platform/core/termination_signal.h"
#include "platform/media/music_player.h"
#include "platform/ui/desktop_identity.h"
#include "werkbank/suite_tiles.h"

int main(int argc, char** argv) {
  werkbank::platform::SpeakGermanFromTheStart();
  QApplication app(argc, argv);
  werkbank::platform::BelongToSuiteDesktopEntry();
  Q_INIT_RESOURCE(artwork);
  werkbank::platform::SpeakGerman(app);

  using namespace werkbank;
  // A false return ends the process with code 0 before calendar work, tile registration or any
  // window.
  if (!launcher::ClaimLauncherInstance()) return 0;
  Q_INIT_RESOURCE(calendar);
  // Ageing comes before the scan, so the scan sees the entries as the ageing left them.
  if (calendar::CalendarSwitchOn(3)) {
    calendar::AgeCalendarEntries();
    calendar::RunReminderScan();  // the reminder comes before the launcher
  }

  RegisterSuiteTiles();
  // Declared before haupt, so the player is destroyed only after the window that was given a
  // reference to it.
  const std::unique_ptr<platform::MusicPlayer> player = platform::CreateMusicPlayer();
  launcher::Haupt haupt(*player);
  haupt.RestoreFromSettings();
  // The lambda refers to haupt on main's stack, which lives until exec() has returned.
  platform::OnTerminationRequest([&haupt] { haupt.close(); });
  haupt.show();
  return QApplication::exec();
}
