// termin: runs at log-on, ages the calendar and shows what falls due, then ends.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "calendar/calendar_store.h"
#include "calendar/reminder_scan.h"
#include "calendar/termin_window.h"
#include "platform/clock.h"

int main(int argc, char** argv) {
  using namespace werkbank;
  if (!calendar::CalendarSwitchOn(1)) return 0;
  calendar::AgeCalendarEntries();
  // Every log-on pays for this program: when nothing is due it ends before any window
  // system is touched.
  const QStringList due = calendar::ScanDueEntries(platform::Today());
  if (due.isEmpty()) return 0;

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("termin"));
  Q_INIT_RESOURCE(calendar);
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  calendar::Termin window(due);
  window.exec();
  return 0;
}
