#pragma once

#include <string>
#include <string_view>

#include "calendar/calendar_rules.h"

// termin's look at the calendar before it loads any Qt library. At most log-ons nothing is
// due and nothing needs ageing; the look tells so with the calendar's own rules, and only
// when there is work (or anything it does not read the way the settings store does) does
// termin load the program that ages, scans and shows.

namespace werkbank::termin {

enum class CalendarWork {
  None,         // switched on, nothing to age, nothing due
  SwitchedOff,  // "Start1" is not "1"
  Some,         // something to age or due, feasts asked for, or a file to leave to the store
};

// What the content of Kalender.INI (empty when there is none) asks for today.
CalendarWork LookAtCalendarContent(std::string_view content, const calendar::rules::Date& today);

// Kalender.INI of the application directory as the store would find it. Nothing when it
// cannot be read the simple way: a name that differs in case, a file that is not regular,
// too large, or unreadable; the store then decides.
struct CalendarFile {
  bool readable = false;
  std::string content;  // empty when there is no file
};
CalendarFile ReadCalendarFile(const std::string& appDirectory);

// The folder of the running program; termin's application directory.
std::string ProgramDirectory();

// Today by the system clock, in local time.
calendar::rules::Date LocalToday();

}  // namespace werkbank::termin
