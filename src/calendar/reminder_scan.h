#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace werkbank::calendar {

// The list lines of every appointment whose reminder period has begun, for the current
// month and the four after it (January to April of next year standing for months 13 to 16):
// "dd.mm.yyyy", five blanks, the text; by month of the window, then by day. Then, when the
// user asked for them, the feasts of the coming seven days in the same form.
QStringList ScanDueEntries(const QDate& today);

// What the reminder window shows: its caption on activation and the summary of a selected
// list line ("Heute", "Morgen", "Übermorgen", "in N Tagen").
QString ReminderCaption(const QDate& today);
QString NextAppointmentSummary(const QString& listLine, const QDate& today);

}  // namespace werkbank::calendar
