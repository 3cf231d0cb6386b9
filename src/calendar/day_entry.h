#pragma once

#include <QString>
#include <optional>

namespace werkbank::calendar {

// What the month view hands to the entry dialog about the day being edited, and what it
// keeps between two opened days: the flags and lead days carry over until a day with a
// record replaces them, so a new entry starts out like the last one opened.
struct DayState {
  int month = 0;
  QString section;   // "Januar" .. "Dezember"
  QString day;       // without leading zero
  QString text;      // what stands under the day in the month view
  QString removal;   // "J": one-time entry
  QString reminder;  // "X": reminds
  QString leadDays;  // as text, from the setting "Tage" at first
};

// Fills the state for a day of the displayed month; the flags and lead days are replaced
// only when the day has a record.
void PrepareDayState(DayState& state, int month, int day, const QString& text);

// Lead days are a whole number 0..99. Text is read as the digits it starts with (after
// blanks), none giving 0 and anything above 99 giving 99, so a record always gets its two
// columns whatever was typed or stored by hand.
int LeadDaysValue(const QString& text);
// The two columns of the record: right-aligned, a blank in front below 10.
QString LeadDaysField(const QString& text);

// A click on the up (+1) or down (-1) arrow: up below 99, down above 0 and below 100.
int SpinClick(int value, int step);
// A tick of the held arrow: the step while below 100, then held to 0..99.
int SpinTick(int value, int step);

struct DayInput {
  QString text;
  bool reminder = true;
  bool oneTime = false;
  QString leadDays;
};

// The day's record as the entry dialog saves it, dated this year; a one-time entry whose
// day has passed this year belongs to next year. Empty when the text is blank.
QString BuildDayRecord(const DayState& state, const DayInput& input);

// Saves the day: writes its record (and the lead days as "Tage", which the state takes on)
// or, for a blank text, removes it; then ages the store. When Kalender.INI does not take
// the record (a read-only file, a folder that cannot be written), nothing else happens and
// the German reason comes back, for the user to be told.
std::optional<QString> SaveDayEntry(DayState& state, const DayInput& input);

}  // namespace werkbank::calendar
