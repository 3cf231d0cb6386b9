#pragma once

#include <QStringList>
#include <QTextStream>

namespace werkbank::interchange {

// werkbank-export: the calendar of the application directory as an iCalendar file.
//   --ics AUSGABE.ics [--feiertage VON-BIS]
// werkbank-import: an iCalendar file into the calendar; existing entries stay.
//   DATEI.ics
// Both return the exit code: 0 done, 1 the file could not be written or read, 2 bad
// arguments; what they did or what went wrong is written in German to `out` or `err`.
int RunExport(const QStringList& arguments, QTextStream& out, QTextStream& err);
int RunImport(const QStringList& arguments, QTextStream& out, QTextStream& err);

}  // namespace werkbank::interchange
