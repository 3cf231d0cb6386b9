#include "interchange/exchange_tool.h"

#include "calendar/feast_days.h"
#include "interchange/calendar_ics.h"
#include "platform/clock.h"
#include "platform/regular_file.h"

namespace werkbank::interchange {
namespace {

constexpr int kDone = 0;
constexpr int kFileFailed = 1;
constexpr int kBadArguments = 2;
// Calendars are small; anything larger is no calendar of ours to read.
constexpr qint64 kLargestImport = 16 * 1024 * 1024;

int Fail(QTextStream& err, const QString& program, const QString& text, int code, const QString& usage = {}) {
  err << program << ": " << text << '\n';
  if (!usage.isEmpty()) err << usage;
  err.flush();
  return code;
}

}  // namespace

int RunExport(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  const QString program = QStringLiteral("werkbank-export");
  const QString usage = QStringLiteral("Aufruf: werkbank-export --ics AUSGABE.ics [--feiertage VON-BIS]\n");
  QString target;
  int feastsFrom = 0;
  int feastsTo = -1;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (i + 1 >= arguments.size())
      return Fail(err, program, QStringLiteral("Zu %1 fehlt der Wert.").arg(argument), kBadArguments, usage);
    const QString value = arguments[++i];
    if (argument == QLatin1String("--ics")) {
      target = value;
    } else if (argument == QLatin1String("--feiertage")) {
      const QStringList years = value.split(u'-');
      bool fromOk = false;
      bool toOk = false;
      feastsFrom = years.value(0).toInt(&fromOk);
      feastsTo = years.value(years.size() - 1).toInt(&toOk);
      if (!fromOk || !toOk || feastsFrom < calendar::kFirstFeastYear || feastsTo > calendar::kLastFeastYear ||
          feastsFrom > feastsTo)
        return Fail(err, program,
                    QStringLiteral("--feiertage braucht Jahre von %1 bis %2, etwa 2026-2030.")
                        .arg(calendar::kFirstFeastYear)
                        .arg(calendar::kLastFeastYear),
                    kBadArguments, usage);
    } else {
      return Fail(err, program, QStringLiteral("Unbekannte Angabe %1.").arg(argument), kBadArguments, usage);
    }
  }
  if (target.isEmpty())
    return Fail(err, program, QStringLiteral("Keine Ausgabedatei angegeben."), kBadArguments, usage);
  const QList<DayRecord> records = ReadCalendarRecords();
  const int error = platform::ReplaceFile(target, CalendarToIcs(records, feastsFrom, feastsTo));
  if (error != 0)
    return Fail(
        err, program,
        QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(target, platform::FileErrorText(error)),
        kFileFailed);
  out << QStringLiteral("%1 Termine nach %2 geschrieben.\n").arg(records.size()).arg(target);
  out.flush();
  return kDone;
}

int RunImport(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  const QString program = QStringLiteral("werkbank-import");
  const QString usage = QStringLiteral("Aufruf: werkbank-import DATEI.ics\n");
  if (arguments.size() != 1) return Fail(err, program, QStringLiteral("Eine Datei angeben."), kBadArguments, usage);
  platform::RegularFile file(arguments[0], platform::FileAccess::Read);
  const std::optional<QByteArray> bytes = file.IsOpen() ? file.ReadAll(kLargestImport + 1) : std::nullopt;
  if (!bytes)
    return Fail(err, program,
                QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2")
                    .arg(arguments[0], platform::FileErrorText(file.Error())),
                kFileFailed);
  if (bytes->size() > kLargestImport)
    return Fail(err, program, QStringLiteral("Die Datei %1 ist zu groß für einen Kalender.").arg(arguments[0]),
                kFileFailed);
  const IcsRecords read = IcsToRecords(*bytes, platform::Today());
  if (!read.readable) return Fail(err, program, ImportSummary(read, {}), kFileFailed);
  const CalendarImport written = ImportRecords(read.records);
  out << ImportSummary(read, written) << '\n';
  out.flush();
  return kDone;
}

}  // namespace werkbank::interchange
