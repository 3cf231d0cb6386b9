#pragma once

#include <QStringList>
#include <QTextStream>

namespace werkbank::interchange {

// werkbank-export: the calendar of the application directory as an iCalendar file, the
// card file as a vCard file, or both.
//   [--ics AUSGABE.ics [--feiertage VON-BIS]] [--vcard AUSGABE.vcf [--version 3.0|4.0] [--suche TEXT]]
// werkbank-import: an iCalendar file into the calendar, or a vCard file into the card
// file; existing entries and cards stay.
//   DATEI.ics | DATEI.vcf
// Both return the exit code: 0 done, 1 the file could not be written or read, 2 bad
// arguments; what they did or what went wrong is written in German to `out` or `err`.
int RunExport(const QStringList& arguments, QTextStream& out, QTextStream& err);
int RunImport(const QStringList& arguments, QTextStream& out, QTextStream& err);

}  // namespace werkbank::interchange
