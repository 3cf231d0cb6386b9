#pragma once

#include <QDate>
#include <QString>
#include <array>

namespace werkbank::calendar {

// The years the feast-day table can show.
inline constexpr int kFirstFeastYear = 1900;
inline constexpr int kLastFeastYear = 2078;

// Easter Sunday of the Gregorian calendar by Gauss's rule, with its two April exceptions.
QDate EasterSunday(int year);

struct FeastDay {
  const char16_t* name;  // as the table labels it
  int daysAfterEaster;
};

// Karfreitag, Ostersonntag, Ostermontag, Christi Himmelfahrt, Pfingstsonntag,
// Pfingstmontag, Fronleichnam.
inline constexpr std::array<FeastDay, 7> kFeastDays = {{
    {u"Karfreitag:", -2},
    {u"Ostersonntag:", 0},
    {u"Ostermontag:", 1},
    {u"Christi Himmelfahrt:", 39},
    {u"Pfingstsonntag:", 49},
    {u"Pfingstmontag:", 50},
    {u"Fronleichnahm:", 60},
}};

std::array<QDate, 7> FeastDates(int year);

// The year after a press of the up (+1) or down (-1) button: past either end of the table
// it goes back to the year the calendar shows.
int StepFeastYear(int year, int step, int calendarYear);

}  // namespace werkbank::calendar
