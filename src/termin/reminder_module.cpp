// The reminder window of termin as a module of its own: termin loads it, and with it the
// window system, only when something is due. Every log-on pays for termin, and on most of
// them nothing is.
#include "termin/reminder_module.h"

#include <QApplication>
#include <QLocale>

#include "calendar/termin_window.h"

// Outside the C-linkage entry: there the resource's initialiser would be looked up
// without its C++ name.
static void InitResources() { Q_INIT_RESOURCE(calendar); }

extern "C" Q_DECL_EXPORT int ShowReminderWindow(int* argc, char** argv, const QStringList* lines) {
  QApplication app(*argc, argv);
  QApplication::setApplicationName(QStringLiteral("termin"));
  InitResources();
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  werkbank::calendar::Termin window(*lines);
  window.exec();
  return 0;
}
