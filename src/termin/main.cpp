// termin: runs at log-on, ages the calendar and shows what falls due, then ends.
#include <QLibrary>
#include <cstdio>

#include "calendar/calendar_store.h"
#include "calendar/reminder_scan.h"
#include "platform/app_directory.h"
#include "platform/clock.h"
#include "termin/reminder_module.h"

int main(int argc, char** argv) {
  using namespace werkbank;
  if (!calendar::CalendarSwitchOn(1)) return 0;
  calendar::AgeCalendarEntries();
  const QStringList due = calendar::ScanDueEntries(platform::Today());
  if (due.isEmpty()) return 0;

  // The window and the libraries it needs come from the module beside the program.
  QLibrary module(platform::AppFilePath(QString::fromLatin1(kReminderModuleName)));
  const auto show = reinterpret_cast<ShowReminderWindowFunction>(module.resolve(kReminderModuleEntry));
  if (!show) {
    std::fprintf(stderr, "termin: %s\n", qPrintable(module.errorString()));
    return 1;
  }
  return show(&argc, argv, &due);
}
