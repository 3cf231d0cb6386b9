#include "interchange/calendar_ics.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QFile>
#include <csignal>
#include <functional>

#include "calendar/calendar_fixture.h"
#include "interchange/debian_python.h"
#include "interchange/exchange_tool.h"
#include "support/child_process.h"

namespace werkbank::interchange {
void PrintTo(const DayRecord& record, std::ostream* out) {
  *out << record.day << '.' << record.month << ". " << record.record.toStdString();
}
}  // namespace werkbank::interchange

using namespace werkbank;
using namespace werkbank::interchange;
using werkbank::calendar::FormatCalendarEntry;

namespace {

class CalendarIcs : public werkbank::testing::CalendarTest {
 protected:
  void SetUp() override { SetToday(2026, 12, 20); }

  // What Python's icalendar package, an independent parser, reads from the file: one line
  // per event, "summary|start|rrule|trigger".
  static QStringList ReadByPython(const QByteArray& ics) {
    return werkbank::testing::RunDebianPython(R"(
import sys, icalendar
cal = icalendar.Calendar.from_ical(sys.stdin.buffer.read())
for event in cal.walk('VEVENT'):
    rule = event.get('RRULE')
    alarms = [a.get('TRIGGER').to_ical().decode() for a in event.walk('VALARM')]
    print('|'.join([str(event.get('SUMMARY')), event.decoded('DTSTART').isoformat(),
                    rule.to_ical().decode() if rule else '', ','.join(alarms)]))
)",
                                              ics);
  }
};

}  // namespace

TEST_F(CalendarIcs, TheCalendarGoesThroughICalendarAndComesBackTheSame) {
  Put(1, 7, FormatCalendarEntry(false, true, 7, 1, 8, 2027, "Geburtstag Jörg"));
  Put(12, 21, FormatCalendarEntry(true, true, 21, 12, 2, 2026, "Zahnarzt, 9 Uhr; Praxis \"Süd\""));
  Put(12, 24, FormatCalendarEntry(false, false, 24, 12, 12, 2026, "Heiligabend"));
  Put(2, 29, FormatCalendarEntry(false, true, 29, 2, 0, 2027, "Schalttag"));
  Put(3, 3, "kurz");  // hand-edited: not an entry of this system, not exported
  const QList<DayRecord> before = ReadCalendarRecords();
  ASSERT_EQ(before.size(), 4);

  const QByteArray ics = CalendarToIcs(before, "kennung");
  const IcsRecords back = IcsToRecords(ics, QDate(2026, 12, 20));
  EXPECT_TRUE(back.skipped.isEmpty()) << back.skipped.join(", ").toStdString();
  EXPECT_EQ(back.records, before);

  EXPECT_EQ(ReadByPython(ics),
            (QStringList{"Geburtstag Jörg|2027-01-07|FREQ=YEARLY|-P8D",
                         "Schalttag|2027-02-28|FREQ=YEARLY;BYMONTHDAY=-1;BYMONTH=2|P0D",
                         "Zahnarzt, 9 Uhr; Praxis \"Süd\"|2026-12-21||-P2D", "Heiligabend|2026-12-24|FREQ=YEARLY|"}));
}

TEST_F(CalendarIcs, ForeignEventsComeInAsFarAsADayRecordCanHoldThem) {
  const QByteArray ics = R"(BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Andere//DE
BEGIN:VTIMEZONE
TZID:Europe/Berlin
BEGIN:STANDARD
DTSTART:19701025T030000
TZOFFSETFROM:+0200
TZOFFSETTO:+0100
END:STANDARD
END:VTIMEZONE
BEGIN:VEVENT
UID:1
DTSTART;TZID=Europe/Berlin:20270115T140000
SUMMARY:Besprechung
BEGIN:VALARM
ACTION:DISPLAY
TRIGGER:-PT30M
END:VALARM
END:VEVENT
BEGIN:VEVENT
UID:2
DTSTART;VALUE=DATE:19800503
RRULE:FREQ=YEARLY
EXDATE;VALUE=DATE:20250503
SUMMARY:Geburtstag Anna
END:VEVENT
BEGIN:VEVENT
UID:3
DTSTART;VALUE=DATE:20270104
RRULE:FREQ=WEEKLY
SUMMARY:Chor
END:VEVENT
BEGIN:VEVENT
UID:4
DTSTART;VALUE=DATE:20200101
SUMMARY:Vorbei
END:VEVENT
BEGIN:VEVENT
UID:5
SUMMARY:Ohne Datum
END:VEVENT
END:VCALENDAR
)";
  const IcsRecords read = IcsToRecords(ics, QDate(2026, 12, 20));
  ASSERT_EQ(read.records.size(), 2);
  // Half an hour before on the same day: no day ahead.
  EXPECT_EQ(read.records[0].record, FormatCalendarEntry(true, true, 15, 1, 0, 2027, "Besprechung"));
  EXPECT_EQ(read.records[1].record, FormatCalendarEntry(false, false, 3, 5, 0, 2027, "Geburtstag Anna"));
  EXPECT_EQ(read.skipped.size(), 3);
  EXPECT_TRUE(read.skipped.join(' ').contains("Chor")) << read.skipped.join(' ').toStdString();

  Put(5, 3, FormatCalendarEntry(false, true, 3, 5, 5, 2027, "Schon da"));
  const CalendarImport written = ImportRecords(read.records);
  EXPECT_EQ(written.imported, 1);
  ASSERT_EQ(written.clashes.size(), 1);
  EXPECT_EQ(Get(5, 3), FormatCalendarEntry(false, true, 3, 5, 5, 2027, "Schon da"));  // kept
  const QString summary = ImportSummary(read, written);
  EXPECT_TRUE(summary.startsWith("1 Termin übernommen.")) << summary.toStdString();
  EXPECT_TRUE(summary.contains("03.05.: Geburtstag Anna")) << summary.toStdString();
}

TEST_F(CalendarIcs, DamagedFilesAndLongTextsHarmNothing) {
  for (const QByteArray& bad : {QByteArray(), QByteArray("kein Kalender"),
                                QByteArray("BEGIN:VCALENDAR\nBEGIN:VEVENT\n"), QByteArray(100000, '\xff')}) {
    const IcsRecords read = IcsToRecords(bad, QDate(2026, 12, 20));
    EXPECT_TRUE(read.records.isEmpty());
  }
  const QByteArray longText =
      "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART;VALUE=DATE:20270101\nSUMMARY:" + QByteArray(400, 'x') +
      "\nEND:VEVENT\nEND:VCALENDAR\n";
  const IcsRecords read = IcsToRecords(longText, QDate(2026, 12, 20));
  ASSERT_EQ(read.records.size(), 1);
  EXPECT_EQ(read.cut.size(), 1);
  EXPECT_EQ(read.records[0].record.size(), 20 + 279);
}

TEST_F(CalendarIcs, MovableFeastsCanGoAlong) {
  const QStringList events = ReadByPython(CalendarToIcs({}, "kennung", 2026, 2026));
  ASSERT_EQ(events.size(), 7);
  EXPECT_EQ(events[1], "Ostersonntag|2026-04-05||");
  EXPECT_EQ(events[6], "Fronleichnam|2026-06-04||");
}

TEST_F(CalendarIcs, TheProgramsCarryTheCalendarIntoAnotherOne) {
  Put(1, 7, FormatCalendarEntry(false, true, 7, 1, 8, 2027, "Geburtstag Jörg"));
  QString output;
  QString errors;
  QTextStream out(&output);
  QTextStream err(&errors);
  const QString file = dir_.FilePath("kalender.ics");
  ASSERT_EQ(RunExport({"--ics", file, "--feiertage", "2027-2027"}, out, err), 0) << errors.toStdString();
  EXPECT_EQ(output, "1 Termin nach " + file + " geschrieben.\n");

  werkbank::testing::TempAppDir other;
  output.clear();
  ASSERT_EQ(RunImport({file}, out, err), 0) << errors.toStdString();
  EXPECT_TRUE(output.startsWith("8 Termine übernommen.")) << output.toStdString();  // with the seven feasts
  EXPECT_EQ(Get(1, 7), FormatCalendarEntry(false, true, 7, 1, 8, 2027, "Geburtstag Jörg"));
  output.clear();
  ASSERT_EQ(RunImport({file}, out, err), 0);
  EXPECT_TRUE(output.startsWith("0 Termine übernommen.")) << output.toStdString();  // nothing twice

  struct Case {
    QStringList arguments;
    bool import;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {{}, false, 2, "Keine Ausgabedatei"},
      {{"--ics"}, false, 2, "Zu --ics fehlt der Wert"},
      {{"--ics", file, "--feiertage", "1800-1801"}, false, 2, "--feiertage braucht Jahre"},
      {{"--ics", other.FilePath("fehlt/x.ics")}, false, 1, "kann nicht geschrieben werden"},
      {{}, true, 2, "Eine Datei angeben"},
      {{other.FilePath("fehlt.ics")}, true, 1, "kann nicht gelesen werden"},
      {{other.Path()}, true, 1, "Ordner"},
  };
  for (const Case& c : cases) {
    errors.clear();
    EXPECT_EQ(c.import ? RunImport(c.arguments, out, err) : RunExport(c.arguments, out, err), c.code)
        << c.arguments.join(' ').toStdString();
    EXPECT_TRUE(errors.contains(QString::fromUtf8(c.says))) << errors.toStdString();
  }
}

namespace {

// An iCalendar file of three single events in the new year.
QByteArray ThreeEvents() {
  QByteArray ics = "BEGIN:VCALENDAR\nVERSION:2.0\n";
  for (int day = 1; day <= 3; ++day)
    ics += "BEGIN:VEVENT\nUID:" + QByteArray::number(day) + "\nDTSTART;VALUE=DATE:2027010" + QByteArray::number(day) +
           "\nSUMMARY:Termin " + QByteArray::number(day) + "\nEND:VEVENT\n";
  return ics + "END:VCALENDAR\n";
}

struct ToolRun {
  int code = 0;
  QString out;
  QString err;
};

ToolRun RunTool(bool import, const QStringList& arguments) {
  ToolRun run;
  QTextStream out(&run.out);
  QTextStream err(&run.err);
  run.code = import ? RunImport(arguments, out, err) : RunExport(arguments, out, err);
  return run;
}

}  // namespace

TEST_F(CalendarIcs, AnImportTheCalendarCannotTakeWritesNothingAndSaysSo) {
  const QString ics = dir_.FilePath("neu.ics");
  {
    QFile file(ics);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ThreeEvents());
  }
  const QString calendar = dir_.FilePath("Kalender.INI");
  const QByteArray before = "[Start]\r\nStart1=1\r\n";
  struct Case {
    const char* what;
    std::function<void()> make;  // makes Kalender.INI unwritable
    std::function<void()> undo;
    const char* why;
  };
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  const Case cases[] = {
      {"write-protected", [&] { QFile::setPermissions(calendar, QFile::ReadOwner | QFile::ReadGroup); },
       [&] { QFile::setPermissions(calendar, QFile::ReadOwner | QFile::WriteOwner); },
       "Die Datei oder ihr Ordner ist schreibgeschützt."},
      // Room for one entry, not for three: no part of the import may land.
      {"room for one entry",
       [&] {
         rlimit small = old;
         small.rlim_cur = static_cast<rlim_t>(before.size() + 60);
         ::setrlimit(RLIMIT_FSIZE, &small);
       },
       [&] { ::setrlimit(RLIMIT_FSIZE, &old); }, "Die Datei ist zu groß."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(calendar);
    {
      QFile file(calendar);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(before);
    }
    c.make();
    const ToolRun run = RunTool(true, {ics});
    c.undo();
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "werkbank-import: Der Kalender " + calendar + " kann nicht geschrieben werden: " +
                           QString::fromUtf8(c.why) + "\nEs wurde kein Termin übernommen.\n");
    QFile file(calendar);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
  }
  std::signal(SIGXFSZ, oldHandler);
  // Written, the three come in together.
  const ToolRun run = RunTool(true, {ics});
  EXPECT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, "3 Termine übernommen.\n");
  EXPECT_EQ(Get(1, 3), FormatCalendarEntry(true, false, 3, 1, 0, 2027, "Termin 3"));
}

TEST_F(CalendarIcs, ACalendarOrFileThatCannotBeReadIsNeverTakenForAnEmptyOne) {
  Put(1, 7, FormatCalendarEntry(false, true, 7, 1, 8, 2027, "Geburtstag Jörg"));
  const QString calendar = dir_.FilePath("Kalender.INI");
  const QString target = dir_.FilePath("kalender.ics");
  QFile::setPermissions(calendar, {});
  const auto run = [](bool import, const QStringList& arguments) {
    return werkbank::testing::RunInChild(
        [&](QByteArray& text) {
          const ToolRun done = RunTool(import, arguments);
          text = (done.out + done.err).toUtf8();
          return done.code;
        },
        true);
  };
  const werkbank::testing::ChildResult exported = run(false, {"--ics", target});
  EXPECT_EQ(exported.code, 1);
  EXPECT_EQ(QString::fromUtf8(exported.text),
            "werkbank-export: Der Kalender " + calendar +
                " kann nicht gelesen werden: Die Datei oder ihr Ordner darf nicht gelesen werden: es fehlt die "
                "Leseberechtigung.\n");
  EXPECT_FALSE(QFile::exists(target));
  QFile::setPermissions(calendar, QFile::ReadOwner | QFile::WriteOwner);

  // The same for a file to be imported; and one too large is refused by its size.
  const QString locked = dir_.FilePath("gesperrt.ics");
  {
    QFile file(locked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ThreeEvents());
    ASSERT_TRUE(file.resize(2000000000));  // made longer with nothing
  }
  const ToolRun huge = RunTool(true, {locked});
  EXPECT_EQ(huge.code, 1);
  EXPECT_EQ(huge.err, "werkbank-import: Die Datei " + locked + " ist zu groß: eingelesen werden Dateien bis 16 MB.\n");
  {
    QFile file(locked);
    ASSERT_TRUE(file.resize(ThreeEvents().size()));
  }
  QFile::setPermissions(locked, {});
  const werkbank::testing::ChildResult imported = run(true, {locked});
  EXPECT_EQ(imported.code, 1);
  EXPECT_TRUE(QString::fromUtf8(imported.text)
                  .endsWith(u"kann nicht gelesen werden: Die Datei oder ihr Ordner darf nicht gelesen werden: es "
                            u"fehlt die Leseberechtigung.\n"))
      << imported.text.toStdString();
}
