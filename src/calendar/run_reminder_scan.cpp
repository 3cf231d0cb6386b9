/*
 * Scans the calendar for today under an hourglass pointer and, if lines come back, runs the
 * reminder window over them until it is closed.
 */
#include "calendar/run_reminder_scan.h"

#include "calendar/reminder_scan.h"
#include "calendar/termin_window.h"
#include "platform/core/clock.h"
#include "platform/ui/mouse_pointer.h"

namespace werkbank::calendar {

void RunReminderScan() {
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  const QStringList lines = ScanDueEntries(platform::Today());
  if (!lines.isEmpty()) {
    Termin window(lines);
    window.exec();
  }
  // Needed when nothing was due; a shown Termin has already reset the pointer itself.
  platform::SetMousePointer(platform::MousePointer::Normal);
}

}  // namespace werkbank::calendar
