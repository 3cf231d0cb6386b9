/*
 * Ages and scans the calendar without a QApplication, and builds one with its window only when
 * something is due.
 */
#include "termin/reminder_module.h"

#include <QApplication>

#include "calendar/calendar_store.h"
#include "calendar/reminder_scan.h"
#include "calendar/termin_window.h"
#include "platform/core/clock.h"
#include "platform/core/german_locale.h"
#include "platform/ui/desktop_identity.h"

// Outside the C-linkage entry: there the resource's initialiser would be looked up
// without its C++ name.
static void InitResources() { Q_INIT_RESOURCE(calendar); }

extern "C" Q_DECL_EXPORT int RunTermin(int* argc, char** argv) {
  using namespace werkbank;
  // Still untested when main could not read the calendar file itself.
  if (!calendar::CalendarSwitchOn(1)) return 0;
  calendar::AgeCalendarEntries();
  const QStringList due = calendar::ScanDueEntries(platform::Today());
  if (due.isEmpty()) return 0;

  platform::SpeakGermanFromTheStart();
  // QApplication keeps a reference to argc, so it gets the caller's variable, which outlives it.
  QApplication app(*argc, argv);
  platform::BelongToSuiteDesktopEntry();
  InitResources();
  platform::SpeakGerman(app);
  calendar::Termin window(due);
  window.exec();
  return 0;
}
