#pragma once

namespace werkbank::calendar {

// The launcher's "Kalender" tile (tile 3): the month view, modal.
void RegisterCalendarTile();

}  // namespace werkbank::calendar
