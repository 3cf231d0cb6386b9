#pragma once

namespace werkbank::calendar {

// Ages nothing: the caller runs AgeCalendarEntries first. Shows the reminder window modally
// when something is due and returns when it is closed; shows nothing otherwise.
void RunReminderScan();

}  // namespace werkbank::calendar
