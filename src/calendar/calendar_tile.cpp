/*
 * Gives launcher tile 3 an action that sets the hourglass and runs the month window modally; the
 * window lives on the stack until exec returns.
 */
#include "calendar/calendar_tile.h"

#include "calendar/kalender_window.h"
#include "launcher/tile_table.h"
#include "platform/ui/mouse_pointer.h"

namespace werkbank::calendar {

void RegisterCalendarTile() {
  launcher::RegisterTile(3, {[](QWidget* launcher, launcher::TilePart) {
                               platform::SetMousePointer(platform::MousePointer::Hourglass);
                               Kalender window(launcher);
                               window.exec();
                             },
                             {}});
}

}  // namespace werkbank::calendar
