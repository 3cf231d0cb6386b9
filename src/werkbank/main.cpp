// werkbank: the launcher of the suite.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "calendar/calendar_store.h"
#include "calendar/run_reminder_scan.h"
#include "launcher/haupt_window.h"
#include "launcher/launcher_instance.h"
#include "platform/core/termination_signal.h"
#include "platform/media/music_player.h"
#include "platform/ui/desktop_identity.h"
#include "werkbank/suite_tiles.h"

namespace {

// The suite speaks German whatever the desktop's language, Qt's own dialogs included.
void SpeakGerman(QApplication& app) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  auto* translator = new QTranslator(&app);
  if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(translator);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  werkbank::platform::BelongToSuiteDesktopEntry();
  Q_INIT_RESOURCE(artwork);
  SpeakGerman(app);

  using namespace werkbank;
  if (!launcher::ClaimLauncherInstance()) return 0;
  Q_INIT_RESOURCE(calendar);
  if (calendar::CalendarSwitchOn(3)) {
    calendar::AgeCalendarEntries();
    calendar::RunReminderScan();  // the reminder comes before the launcher
  }

  RegisterSuiteTiles();
  const std::unique_ptr<platform::MusicPlayer> player = platform::CreateMusicPlayer();
  launcher::Haupt haupt(*player);
  haupt.RestoreFromSettings();
  platform::OnTerminationRequest([&haupt] { haupt.close(); });
  haupt.show();
  return QApplication::exec();
}
