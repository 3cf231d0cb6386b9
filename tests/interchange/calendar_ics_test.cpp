/*
 * Checks how the calendar travels to and from iCalendar and the older vCalendar format, and how
 * the import and export programs behave around it. A typical test puts entries into a temporary
 * calendar or writes iCalendar text by hand, runs the converter directly or through RunImport and
 * RunExport, and compares stored records, exit codes and German messages. Today is held at 20
 * December 2026, so which year an entry belongs to is settled. Some tests change process-wide
 * state such as file permissions, the file size limit, a signal handler or the time zone, and put
 * it back before they end.
 */
#include "interchange/calendar_ics.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QFile>
#include <QSet>
#include <csignal>
#include <ctime>
#include <functional>

#include "calendar/calendar_fixture.h"
#include "interchange/debian_python.h"
#include "interchange/exchange_tool.h"
#include "support/child_process.h"
#include "support/hang_guard.h"

namespace werkbank::interchange {
// GoogleTest finds a printer through the namespace of the printed type, so this has to stand
// beside DayRecord and outside the anonymous namespace below. Without it a failed comparison of
// record lists would show raw bytes instead of a day and its text.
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
  // The years expected below hang on this date: seen from 20 December 2026, 7 January next comes
  // in 2027, while 21 December is still to come in 2026. Tests that call IcsToRecords directly
  // pass the same date by hand, so both must be changed together.
  void SetUp() override { SetToday(2026, 12, 20); }

  // What Python's icalendar package, an independent parser, reads from the file: one line
  // per event, "summary|start|rrule|trigger".
  static QStringList ReadByPython(const QByteArray& ics) {
    // A missing rule or alarm leaves its column empty, so the bars stay in place and an expected
    // line can be compared as a whole. Several alarms of one event would be joined by commas.
    // DTSTART is printed in ISO form, which shows an all-day event as a bare date and a timed one
    // with its hour.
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

// The same export is judged twice: by this program's own reader, which must give back equal
// records, and by Python, which shows that other programs understand it too. The first alone would
// miss a mistake that writer and reader share.
TEST_F(CalendarIcs, TheCalendarGoesThroughICalendarAndComesBackTheSame) {
  // As the exported events show, the first flag set means one time only, otherwise yearly; the
  // second turns the reminder on; and the number after day and month says how many days ahead it
  // rings. This entry is therefore yearly with the trigger -P8D.
  Put(1, 7, FormatCalendarEntry(false, true, 7, 1, 8, 2027, "Geburtstag Jörg"));
  Put(12, 21, FormatCalendarEntry(true, true, 21, 12, 2, 2026, "Zahnarzt, 9 Uhr; Praxis \"Süd\""));
  Put(12, 24, FormatCalendarEntry(false, false, 24, 12, 12, 2026, "Heiligabend"));
  // 2027 has no 29 February. The export therefore starts the series on 28 February and repeats it
  // on the last day of February, BYMONTHDAY=-1, which is the 29th in leap years. Coming back, it
  // must be the entry of 29 February again.
  Put(2, 29, FormatCalendarEntry(false, true, 29, 2, 0, 2027, "Schalttag"));
  Put(3, 3, "kurz");  // hand-edited: not an entry of this system, not exported
  const QList<DayRecord> before = ReadCalendarRecords();
  // Five days were filled but four count: the hand-edited text is already left out when the
  // calendar is read, before any export.
  ASSERT_EQ(before.size(), 4);

  const QByteArray ics = CalendarToIcs(before, "kennung");
  const IcsRecords back = IcsToRecords(ics, QDate(2026, 12, 20));
  EXPECT_TRUE(back.skipped.isEmpty()) << back.skipped.join(", ").toStdString();
  EXPECT_EQ(back.records, before);

  // Events follow the order of the days in the year, January before December, although the
  // December ones fall in 2026 and come sooner. Heiligabend has twelve days ahead but its reminder
  // is off, so no trigger is written; zero days with the reminder on gives P0D.
  EXPECT_EQ(ReadByPython(ics),
            (QStringList{"Geburtstag Jörg|2027-01-07|FREQ=YEARLY|-P8D",
                         "Schalttag|2027-02-28|FREQ=YEARLY;BYMONTHDAY=-1;BYMONTH=2|P0D",
                         "Zahnarzt, 9 Uhr; Praxis \"Süd\"|2026-12-21||-P2D", "Heiligabend|2026-12-24|FREQ=YEARLY|"}));
}

TEST_F(CalendarIcs, ForeignEventsComeInAsFarAsADayRecordCanHoldThem) {
  // Five events, two of which fit. The yearly birthday started in 1980 and is moved to its next
  // date, 3 May 2027; the exception for 2025 does not keep it out. The weekly choir has no place
  // in a calendar of yearly and single days, the event of 2020 is over, and the last has no date
  // at all: these three are reported as skipped.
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

  // The day of the birthday is now taken by a different entry. ImportRecords must leave that entry
  // alone, report the clash, and still write the free 15 January.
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
  // Nothing at all, plain text, an event that is opened but not closed, and bytes that are not
  // valid UTF-8 anywhere. None of them may yield a record or bring the reader down.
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
  // The title of 400 letters is cut to 279, so 121 are lost, and the event is named once in
  // read.cut. The titles of many megabytes further below end at this same length.
  EXPECT_EQ(read.records[0].record.size(), 20 + 279);
}

TEST_F(CalendarIcs, MovableFeastsCanGoAlong) {
  // With no records given, the seven events are the feasts alone. First and last year are both
  // included, since 2026 to 2026 yields one full set. They carry no yearly rule because their
  // dates move: Fronleichnam on 4 June is 60 days after Easter Sunday on 5 April.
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
  // The message counts only the entry from the calendar, although the file also holds the seven
  // feasts of 2027. The import below, which cannot tell them apart, counts eight.
  ASSERT_EQ(RunExport({"--ics", file, "--feiertage", "2027-2027"}, out, err), 0) << errors.toStdString();
  EXPECT_EQ(output, "1 Termin nach " + file + " geschrieben.\n");

  // From here on the programs and Get work in this second directory, whose calendar is still
  // empty. The exported file stays where it was, because dir_ lives until the test ends.
  werkbank::testing::TempAppDir other;
  output.clear();
  ASSERT_EQ(RunImport({file}, out, err), 0) << errors.toStdString();
  EXPECT_TRUE(output.startsWith("8 Termine übernommen.")) << output.toStdString();  // with the seven feasts
  EXPECT_EQ(Get(1, 7), FormatCalendarEntry(false, true, 7, 1, 8, 2027, "Geburtstag Jörg"));
  output.clear();
  // A day that already holds the very same entry is neither written again nor counted, so
  // repeating an import is harmless.
  ASSERT_EQ(RunImport({file}, out, err), 0);
  EXPECT_TRUE(output.startsWith("0 Termine übernommen.")) << output.toStdString();  // nothing twice

  struct Case {
    QStringList arguments;
    bool import;
    int code;
    const char* says;
  };
  // Exit code 2 stands for a wrong call and 1 for a right call whose file cannot be used. The last
  // case hands over a directory, which exists but is no file to read.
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
    // The stream keeps appending to the same string, so without clearing it a message from an
    // earlier case could satisfy the search below.
    errors.clear();
    EXPECT_EQ(c.import ? RunImport(c.arguments, out, err) : RunExport(c.arguments, out, err), c.code)
        << c.arguments.join(' ').toStdString();
    EXPECT_TRUE(errors.contains(QString::fromUtf8(c.says))) << errors.toStdString();
  }
}

namespace {

// An iCalendar file of three single events in the new year.
QByteArray ThreeEvents() {
  // The day is put behind a fixed zero, giving 20270101 to 20270103; this works for one-digit days
  // only. The events have neither alarm nor rule, so they become one-time entries without a
  // reminder.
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

// Runs one of the two programs inside the test process and collects its exit code and both outputs
// separately, so that a test can also demand that one of them stays empty.
ToolRun RunTool(bool import, const QStringList& arguments) {
  ToolRun run;
  QTextStream out(&run.out);
  QTextStream err(&run.err);
  run.code = import ? RunImport(arguments, out, err) : RunExport(arguments, out, err);
  return run;
}

}  // namespace

// The import has to be one change: either the three entries are written or the calendar file stays
// byte for byte as it was. Two obstacles are tried, a missing write permission and a size limit
// that would let part of the import through.
TEST_F(CalendarIcs, AnImportTheCalendarCannotTakeWritesNothingAndSaysSo) {
  const QString ics = dir_.FilePath("neu.ics");
  {
    QFile file(ics);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is written out when it is closed at the end of this block, which must happen before
    // the import reads it.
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
  // Keeps the old limit so it can be set again. It holds for the whole process, and the later
  // tests write files too.
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  // By default the system ends a process that writes beyond its size limit. With the signal
  // ignored the write fails with an error instead, which is what the import must be able to
  // report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  const Case cases[] = {
      {"write-protected", [&] { QFile::setPermissions(calendar, QFile::ReadOwner | QFile::ReadGroup); },
       [&] { QFile::setPermissions(calendar, QFile::ReadOwner | QFile::WriteOwner); },
       "Die Datei oder ihr Ordner ist schreibgeschützt."},
      // Room for one entry, not for three: no part of the import may land.
      {"room for one entry",
       [&] {
         // Only the soft limit is lowered. A process without privileges may raise that again up to
         // the hard limit, whereas a lowered hard limit could not be undone. The calendar has 19
         // bytes here, so the limit is 79.
         rlimit small = old;
         small.rlim_cur = static_cast<rlim_t>(before.size() + 60);
         ::setrlimit(RLIMIT_FSIZE, &small);
       },
       [&] { ::setrlimit(RLIMIT_FSIZE, &old); }, "Die Datei ist zu groß."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case begins with a fresh calendar file, so neither the permissions nor the contents
    // left by the case before can play a part.
    QFile::remove(calendar);
    {
      QFile file(calendar);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(before);
    }
    c.make();
    const ToolRun run = RunTool(true, {ics});
    // Undone straight after the run and before any check, so that the checks and their failure
    // messages do not work under the obstacle.
    c.undo();
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "werkbank-import: Der Kalender " + calendar + " kann nicht geschrieben werden: " +
                           QString::fromUtf8(c.why) + "\nEs wurde kein Termin übernommen.\n");
    QFile file(calendar);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Comparing the bytes also catches a file that was emptied or rewritten with the same settings
    // in another form.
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
  // With all permissions taken away the calendar exists but cannot be opened. Read as empty, it
  // would be exported as a file without events, and the user would take that for a backup.
  QFile::setPermissions(calendar, {});
  // The program runs in a child process, whose variables the test cannot see; its output therefore
  // travels back as text, normal output and errors joined, together with the exit code.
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
  // The calendar has to be read before the target is created, otherwise a failed export would
  // leave an empty file behind.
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
    // Cutting the file back to its first bytes makes it a valid calendar of three events again, so
    // that only the missing permission can stop the next import.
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

namespace {

// The user's time zone for the test, and back to what it was.
class LocalZone {
 public:
  // The old value is read before it is replaced, and had_ is kept beside it because qgetenv gives
  // an empty value both for an empty variable and for one that is not set. tzset makes the C
  // library take up the change.
  explicit LocalZone(const char* zone) : old_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~LocalZone() {
    // An unset variable must be removed again: set to an empty value, TZ means UTC to the C
    // library and no longer the zone of the system.
    if (had_)
      qputenv("TZ", old_);
    else
      qunsetenv("TZ");
    tzset();
  }

 private:
  QByteArray old_;
  bool had_;
};

}  // namespace

// A record holds a day and whole days ahead, no hours, so times are turned into Berlin dates first
// and the days between event and alarm are counted afterwards. For example 23:30 UTC on 15 January
// is 00:30 on the 16th here. 20:00 in New York on the 15th is 02:00 on the 16th. The birthday at
// 23:30 UTC on 29 February 1980 belongs to 1 March.
TEST_F(CalendarIcs, EventsComeInOnTheirLocalDayWithTheDaysTheirAlarmsRingBefore) {
  // Needs a name: an unnamed object would be destroyed at once and the cases would run in the zone
  // of the machine.
  const LocalZone berlin("Europe/Berlin");
  struct Case {
    const char* name;
    QByteArray events;               // between BEGIN:VCALENDAR and END:VCALENDAR (or the whole file)
    // A series counts by its last date. Two times from 2006 ended in 2007, so nothing comes in;
    // thirty times last until 2035, so it comes in as yearly and its end is told. With only 1 May
    // 2027 left before the end of the series, the record is a one-time entry.
    QStringList records;             // what comes in
    const char16_t* told = nullptr;  // a part of the summary, or nothing
  };
  // The trigger is given with its leading colon or semicolon, so a case can add parameters such as
  // RELATED=END before the value.
  const auto alarm = [](const QByteArray& trigger) {
    return "BEGIN:VALARM\nACTION:DISPLAY\nTRIGGER" + trigger + "\nEND:VALARM\n";
  };
  // Ten hours before nine is 23:00 the day before, so one day ahead; fifteen minutes before an
  // all-day event is 23:45 the day before, also one. The end date is not part of the event: an end
  // on the 16th minus one day is the 15th, the day itself. A week from the 11th ends on the 18th,
  // three days earlier is the 15th, after the start, which gives zero. The alarm at 23:30 UTC on
  // the 9th rings here on the 10th, five days before the 15th.
  const Case cases[] = {
      {"fifteen minutes before nine: the same day",
       "BEGIN:VEVENT\nDTSTART:20270115T090000\nSUMMARY:Zahnarzt\n" + alarm(":-PT15M") + "END:VEVENT\n",
       {FormatCalendarEntry(true, true, 15, 1, 0, 2027, "Zahnarzt")}},
      {"ten hours before nine: the evening before",
       "BEGIN:VEVENT\nDTSTART:20270115T090000\nSUMMARY:Flug\n" + alarm(":-PT10H") + "END:VEVENT\n",
       {FormatCalendarEntry(true, true, 15, 1, 1, 2027, "Flug")}},
      {"fifteen minutes before an all-day event: the day before",
       "BEGIN:VEVENT\nDTSTART;VALUE=DATE:20270115\nSUMMARY:Messe\n" + alarm(":-PT15M") + "END:VEVENT\n",
       {FormatCalendarEntry(true, true, 15, 1, 1, 2027, "Messe")}},
      {"a day before the end of an all-day event: on the day",
       "BEGIN:VEVENT\nDTSTART;VALUE=DATE:20270115\nDTEND;VALUE=DATE:20270116\nSUMMARY:Abgabe\n" +
           alarm(";RELATED=END:-P1D") + "END:VEVENT\n",
       {FormatCalendarEntry(true, true, 15, 1, 0, 2027, "Abgabe")}},
      {"three days before the end of a week",
       "BEGIN:VEVENT\nDTSTART;VALUE=DATE:20270111\nDURATION:P7D\nSUMMARY:Kur\n" + alarm(";RELATED=END:-P3D") +
           "END:VEVENT\n",
       {FormatCalendarEntry(true, true, 11, 1, 0, 2027, "Kur")},
       u"Kur (11.01.2027): dauert bis 17.01.2027"},
      {"an alarm at a moment in UTC",
       "BEGIN:VEVENT\nDTSTART;VALUE=DATE:20270115\nSUMMARY:Frist\n" + alarm(";VALUE=DATE-TIME:20270109T233000Z") +
           "END:VEVENT\n",
       {FormatCalendarEntry(true, true, 15, 1, 5, 2027, "Frist")}},
      {"half past eleven in UTC is the next day here",
       "BEGIN:VEVENT\nDTSTART:20270115T233000Z\nSUMMARY:Anruf Tokio\nEND:VEVENT\n",
       {FormatCalendarEntry(true, false, 16, 1, 0, 2027, "Anruf Tokio")}},
      {"a yearly event in UTC on its local day",
       "BEGIN:VEVENT\nDTSTART:19800229T233000Z\nRRULE:FREQ=YEARLY\nSUMMARY:Geburtstag Lena\nEND:VEVENT\n",
       {FormatCalendarEntry(false, false, 1, 3, 0, 2027, "Geburtstag Lena")}},
      {"a time in a zone named without its definition",
       "BEGIN:VEVENT\nDTSTART;TZID=America/New_York:20270115T200000\nSUMMARY:Konferenz\nEND:VEVENT\n",
       {FormatCalendarEntry(true, false, 16, 1, 0, 2027, "Konferenz")}},
      {"a series that ended by its count",
       "BEGIN:VEVENT\nDTSTART;VALUE=DATE:20060501\nRRULE:FREQ=YEARLY;COUNT=2\nSUMMARY:Kurs\nEND:VEVENT\n",
       {},
       u"Kurs (01.05.2006): Serie endete am 01.05.2007"},
      {"a series that ended by its date",
       "BEGIN:VEVENT\nDTSTART;VALUE=DATE:20100310\nRRULE:FREQ=YEARLY;UNTIL=20200101\nSUMMARY:Abo\nEND:VEVENT\n",
       {},
       u"Abo (10.03.2010): Serie endete am 10.03.2019"},
      {"a series that ends in future",
       "BEGIN:VEVENT\nDTSTART;VALUE=DATE:20060501\nRRULE:FREQ=YEARLY;COUNT=30\nSUMMARY:Beitrag\nEND:VEVENT\n",
       {FormatCalendarEntry(false, false, 1, 5, 0, 2027, "Beitrag")},
       u"Beitrag (01.05.2006): Serie endet am 01.05.2035"},
      {"a series with one time left: a one-time entry",
       "BEGIN:VEVENT\nDTSTART;VALUE=DATE:20000501\nRRULE:FREQ=YEARLY;UNTIL=20270601T000000Z\nSUMMARY:Letztes Mal\n"
       "END:VEVENT\n",
       {FormatCalendarEntry(true, false, 1, 5, 0, 2027, "Letztes Mal")}},
      {"no title, a place",
       "BEGIN:VEVENT\nDTSTART;VALUE=DATE:20270105\nLOCATION:Rathaus\nEND:VEVENT\n",
       {FormatCalendarEntry(true, false, 5, 1, 0, 2027, "Rathaus")},
       u"Rathaus (05.01.2027): ohne Titel"},
      {"no title, no place",
       "BEGIN:VEVENT\nDTSTART;VALUE=DATE:20270106\nEND:VEVENT\n",
       {FormatCalendarEntry(true, false, 6, 1, 0, 2027, "(ohne Titel)")},
       u"(ohne Titel) (06.01.2027): ohne Titel"},
      {"a title and a place",
       "BEGIN:VEVENT\nDTSTART;VALUE=DATE:20270107\nSUMMARY:Chorprobe\nLOCATION:Gemeindehaus\nEND:VEVENT\n",
       {FormatCalendarEntry(true, false, 7, 1, 0, 2027, "Chorprobe")},
       u"Ort „Gemeindehaus“ nicht übernommen"},
      {"a holiday over two weeks",
       "BEGIN:VEVENT\nDTSTART;VALUE=DATE:20270801\nDTEND;VALUE=DATE:20270815\nSUMMARY:Urlaub\nEND:VEVENT\n",
       {FormatCalendarEntry(true, false, 1, 8, 0, 2027, "Urlaub")},
       u"Urlaub (01.08.2027): dauert bis 14.08.2027, nur der erste Tag eingetragen"},
      {"characters the calendar cannot hold",
       "BEGIN:VEVENT\nDTSTART;VALUE=DATE:20270108\nSUMMARY:Feier \xF0\x9F\x8E\x89 bei \xC5\x81ukasz\nEND:VEVENT\n",
       {FormatCalendarEntry(true, false, 8, 1, 0, 2027, "Feier ? bei Lukasz")},
       u"2 Zeichen, die der Kalender nicht speichern kann, durch den nächsten Buchstaben oder „?“ ersetzt:\n"
       u"  Feier 🎉 bei Łukasz (08.01.2027)"},
      {"a task with a date",
       "BEGIN:VTODO\nDUE;VALUE=DATE:20270109\nSUMMARY:Steuer\nEND:VTODO\n",
       {},
       u"Aufgabe Steuer (09.01.2027): Aufgaben übernimmt der Kalender nicht"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last case brings a task instead of an event, so the wrapper may only hold the calendar's
    // own lines.
    const IcsRecords read =
        IcsToRecords("BEGIN:VCALENDAR\nVERSION:2.0\n" + c.events + "END:VCALENDAR\n", QDate(2026, 12, 20));
    QStringList records;
    for (const DayRecord& record : read.records) records.append(record.record);
    EXPECT_EQ(records, c.records);
    // Nothing is written in this test. The empty import result leaves the summary with what
    // reading alone found out.
    const QString summary = ImportSummary(read, {});
    if (c.told) {
      EXPECT_TRUE(summary.contains(QString::fromUtf16(c.told))) << summary.toStdString();
    }
  }
}

// What is complete in a broken file is worth having: an event with its END line comes in, a last
// one without it is dropped, and the user is told how the file ended. The dropped event must not
// be guessed from the lines that did arrive.
TEST_F(CalendarIcs, OldAndCutOffFilesComeInAsFarAsTheyGo) {
  struct Case {
    const char* name;
    QByteArray file;
    QStringList records;
    const char16_t* told;
  };
  // In the old format YM1 #0 means yearly by month without end, so the birthday of 1970 becomes a
  // yearly entry for 2027. The bytes C3 B6 of the quoted-printable title are one ö in UTF-8 and
  // have to be decoded together.
  const Case cases[] = {
      {"a phone's vCalendar 1.0 birthday with a quoted-printable title",
       "BEGIN:VCALENDAR\r\nVERSION:1.0\r\nBEGIN:VEVENT\r\nDTSTART:19700315T000000\r\nDTEND:19700315T235900\r\n"
       "RRULE:YM1 #0\r\nSUMMARY;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:Geburtstag J=C3=B6rg\r\nEND:VEVENT\r\n"
       "END:VCALENDAR\r\n",
       {FormatCalendarEntry(false, false, 15, 3, 0, 2027, "Geburtstag Jörg")},
       u"1 Termin übernommen."},
      {"a vCalendar 1.0 file cut off inside an event",
       "BEGIN:VCALENDAR\r\nVERSION:1.0\r\nBEGIN:VEVENT\r\nDTSTART:20270315T090000\r\nSUMMARY:Ganz\r\nEND:VEVENT\r\n"
       "BEGIN:VEVENT\r\nDTSTART:2027",
       {FormatCalendarEntry(true, false, 15, 3, 0, 2027, "Ganz")},
       u"Die Datei bricht mitten in einem Termin ab"},
      {"END:VCALENDAR missing",
       "BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nDTSTART;VALUE=DATE:20270102\nSUMMARY:Ganz\nEND:VEVENT\n",
       {FormatCalendarEntry(true, false, 2, 1, 0, 2027, "Ganz")},
       u"Am Ende der Datei fehlt END:VCALENDAR"},
      {"cut off inside an event",
       "BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nDTSTART;VALUE=DATE:20270102\nSUMMARY:Ganz\nEND:VEVENT\n"
       "BEGIN:VEVENT\nDTSTART;VALUE=DATE:20270103\nSUMMARY:Halb",
       {FormatCalendarEntry(true, false, 2, 1, 0, 2027, "Ganz")},
       u"Die Datei bricht mitten in einem Termin ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IcsRecords read = IcsToRecords(c.file, QDate(2026, 12, 20));
    // A file that breaks off still counts as readable; the loss is reported in words and not by
    // refusing the whole file.
    EXPECT_TRUE(read.readable);
    QStringList records;
    for (const DayRecord& record : read.records) records.append(record.record);
    EXPECT_EQ(records, c.records);
    CalendarImport written;
    // Nothing is stored here, so the count is filled in by hand as if each record had found a free
    // day. The first case looks for the sentence built from it.
    written.imported = static_cast<int>(read.records.size());
    const QString summary = ImportSummary(read, written);
    EXPECT_TRUE(summary.contains(QString::fromUtf16(c.told))) << summary.toStdString();
  }
}

// A program that already has these events recognises them by their UID. It must therefore stay the
// same from one export to the next, and differ between two installations even for the same entry,
// or one person's events would replace another's.
TEST_F(CalendarIcs, ExportedUidsBelongToTheInstallationAndStayWithTheEntry) {
  Put(1, 7, FormatCalendarEntry(false, true, 7, 1, 8, 2027, "Geburtstag Jörg"));
  // Checks inside use EXPECT because ASSERT returns without a value, which a function with a
  // result does not allow. Should the export fail, the list comes back empty or short and the size
  // check of the caller stops the test.
  const auto uids = [](const QString& file) {
    const ToolRun run = RunTool(false, {"--ics", file, "--feiertage", "2027-2027"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    QFile ics(file);
    EXPECT_TRUE(ics.open(QIODevice::ReadOnly));
    QStringList found;
    for (const QByteArray& line : ics.readAll().split('\n'))
      if (line.startsWith("UID:")) found.append(QString::fromUtf8(line.trimmed()));
    return found;
  };
  const QStringList first = uids(dir_.FilePath("eins.ics"));
  ASSERT_EQ(first.size(), 8);
  // A set drops duplicates, so eight left over means that the entry and the seven feasts have
  // eight different UIDs.
  EXPECT_EQ(QSet<QString>(first.begin(), first.end()).size(), 8);
  EXPECT_EQ(uids(dir_.FilePath("zwei.ics")), first);  // the same entries, the same UIDs
  werkbank::testing::TempAppDir other;                // another installation with the same entry
  Put(1, 7, FormatCalendarEntry(false, true, 7, 1, 8, 2027, "Geburtstag Jörg"));
  const QStringList elsewhere = uids(other.FilePath("drei.ics"));
  ASSERT_EQ(elsewhere.size(), 8);
  // This covers the feasts as well: their text and date are the same in both installations, and
  // still their UIDs may not be.
  for (const QString& uid : elsewhere) EXPECT_FALSE(first.contains(uid)) << uid.toStdString();
}

// Help is a successful call and goes to the normal output, not to the errors. The option for
// birthdays alone, on the other hand, still lacks the file to import.
TEST_F(CalendarIcs, BothProgramsSayHowTheyAreCalled) {
  for (const bool import : {false, true}) {
    const ToolRun run = RunTool(import, {"--help"});
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(run.out.startsWith(import ? "Aufruf: werkbank-import" : "Aufruf: werkbank-export"))
        << run.out.toStdString();
    EXPECT_EQ(run.err, "");
  }
  EXPECT_TRUE(RunTool(true, {"--geburtstage"}).err.contains("Eine Datei angeben"));
}

TEST_F(CalendarIcs, HugeTitlesAndEndlessFoldsAreCutAndNamedShortly) {
  const QByteArray start = "BEGIN:VEVENT\r\nDTSTART:20270315T090000\r\nSUMMARY";
  const QByteArray end = "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  struct Case {
    const char* name;
    QByteArray file;
  };
  // The first title comes in one line, the other two in 200000 pieces of 70 letters, 14 million in
  // all. Joining the pieces must not take time that grows with the square of their number.
  const Case cases[] = {
      {"a vCalendar 1.0 title of 15 MB",
       "BEGIN:VCALENDAR\r\nVERSION:1.0\r\n" + start + ":" + QByteArray(15 * 1024 * 1024, 'x') + end},
      {"a vCalendar 1.0 title in soft line breaks",
       "BEGIN:VCALENDAR\r\nVERSION:1.0\r\n" + start +
           ";ENCODING=QUOTED-PRINTABLE:" + (QByteArray(70, 'y') + "=\r\n").repeated(200000) + "y" + end},
      {"an iCalendar title folded 200000 times", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + start + ":" +
                                                     (QByteArray(70, 'z') + "\r\n ").repeated(200000) + "z" + end},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IcsRecords read = IcsToRecords(c.file, QDate(2026, 12, 20));
    ASSERT_EQ(read.records.size(), 1);
    EXPECT_EQ(read.records[0].record.size(), 20 + 279);
    const QString summary = ImportSummary(read, {});
    EXPECT_TRUE(summary.contains(u"Text gekürzt:")) << summary.left(300).toStdString();
    // The message names the event whose text was cut, so it has to shorten the title too;
    // otherwise the summary would be as long as the file.
    EXPECT_LT(summary.size(), 200) << summary.left(300).toStdString();
  }
}

// Files that held up the reader for ever: encodings libical's vCalendar reader does not end
// on, and a time zone named as a path to something that is no zone (the input, a pipe). Each
// ends, and what it holds comes in.
TEST_F(CalendarIcs, DamagedEncodingsAndZonesThatArePathsNeverHoldTheImportUp) {
  const QString pipe = dir_.FilePath("zone-pipe");
  // Opening a pipe for reading waits until someone opens it for writing, and nobody does here. A
  // reader that opened the zone name as a path would stand still.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
  const QByteArray vcs =
      "BEGIN:VCALENDAR\r\nVERSION:1.0\r\nBEGIN:VEVENT\r\nDTSTART:20270315T090000\r\nSUMMARY:Ganz\r\n";
  const QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nSUMMARY:Ganz\r\n";
  struct Case {
    const char* name;
    QByteArray file;
    int records;  // a file cut off inside its only event holds none
  };
  // An event closed by its END line comes in although one of its properties is damaged; the two
  // files that stop inside the event give nothing. The steps upwards in the zone names lead from a
  // directory of time zones to the root and from there to the input or the pipe.
  const Case cases[] = {
      {"base64 straight before the end of the event",
       vcs + "DESCRIPTION;BASE64:QUJD\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n", 1},
      {"quoted-printable ending the file with its soft break", vcs + "NOTE;ENCODING=QUOTED-PRINTABLE:abc=", 0},
      {"cut off after a base64 head", vcs + "DESCRIPTION;ENCODING=BASE64:", 0},
      {"a zone that is the input",
       ics + "DTSTART;TZID=../../../../../../dev/stdin:20270315T090000\r\n"
             "END:VEVENT\r\nEND:VCALENDAR\r\n",
       1},
      {"a zone that is a pipe",
       ics + "DTSTART;TZID=../../../../../.." + QFile::encodeName(pipe) +
           ":20270315T090000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IcsRecords read;
    {
      // The guard lives in its own block so that it watches the parsing alone; the result is
      // declared outside because the checks need it afterwards.
      werkbank::testing::HangGuard guard(c.name);
      read = IcsToRecords(c.file, QDate(2026, 12, 20));
    }
    ASSERT_EQ(read.records.size(), c.records);
    if (c.records > 0) {
      // An unusable zone does not cost the event its date: 09:00 on 15 March keeps its day.
      EXPECT_EQ(read.records[0].record, FormatCalendarEntry(true, false, 15, 3, 0, 2027, "Ganz"));
    }
  }
}
