#pragma once

#include <QDate>
#include <QStringList>

namespace werkbank::calendar {

// The feasts that fall within seven days from today (today included), as reminder lines
// "dd.mm.yyyy", five blanks, the name: the movable feasts of the feast-day table and the
// fixed public holidays kept all over Germany. Only when the user asked for them in
// Kalender.INI ("Start"/"Feiertage" = "1"); otherwise none, so nothing changes.
QStringList FeastReminderLines(const QDate& today);

}  // namespace werkbank::calendar
