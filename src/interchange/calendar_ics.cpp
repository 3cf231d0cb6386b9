#include "interchange/calendar_ics.h"

#include <libical/ical.h>
#include <libical/vcc.h>
// Its header declares the converter without C linkage.
extern "C" {
#include <libical/icalvcal.h>
}

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "calendar/calendar_store.h"
#include "calendar/feast_days.h"
#include "calendar/german_dates.h"
#include "interchange/import_file.h"
#include "interchange/vcard.h"
#include "platform/core/regular_file.h"
#include "platform/core/win1252.h"
#include "settings/settings_store.h"

namespace werkbank::interchange {
namespace {

// Kalender.INI keeps 299 characters a value; the record's own columns take 20 of them.
constexpr int kLongestText = 279;
constexpr int kSecondsPerDay = 24 * 60 * 60;
// CalendarToIcs writes this name and IcsToRecords looks for it. Files exported earlier contain it,
// so a changed name would lose their lead days on import.
const char* const kLeadProperty = "X-WERKBANK-VORLAUF";

// Freeing a component also frees the properties and components added to it, so just the root needs
// an owner.
struct ComponentDeleter {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

icaltimetype Day(int year, int month, int day) {
  // The null date has is_date set, which makes libical write a plain date without a time of day.
  icaltimetype time = icaltime_null_date();
  time.year = year;
  time.month = month;
  time.day = day;
  return time;
}

QByteArray Utf8(const QString& text) { return text.toUtf8(); }

// The caller owns the returned event until it is added to a parent component.
icalcomponent* AllDayEvent(const QString& uid, const QDate& date, const QString& summary) {
  icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
  // The temporary UTF-8 bytes last until the end of the statement, which is enough because libical
  // copies the string.
  icalcomponent_add_property(event, icalproperty_new_uid(Utf8(uid).constData()));
  icalcomponent_add_property(
      event, icalproperty_new_dtstamp(icaltime_current_time_with_zone(icaltimezone_get_utc_timezone())));
  icalcomponent_add_property(event, icalproperty_new_dtstart(Day(date.year(), date.month(), date.day())));
  // DTEND names the first day after the event: one on 31 December ends on 1 January.
  const QDate next = date.addDays(1);
  icalcomponent_add_property(event, icalproperty_new_dtend(Day(next.year(), next.month(), next.day())));
  icalcomponent_add_property(event, icalproperty_new_summary(Utf8(summary).constData()));
  // A transparent event does not mark the day as busy in other calendar programs.
  icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
  return event;
}

void AddAlarm(icalcomponent* event, int leadDays, const QString& text) {
  icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
  icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
  icaltriggertype trigger{};
  // A null time tells libical that the trigger is the duration and not a fixed moment.
  trigger.time = icaltime_null_time();
  // Negative means before the start: 3 lead days give -259200 seconds.
  trigger.duration = icaldurationtype_from_int(-leadDays * kSecondsPerDay);
  icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
  icalcomponent_add_property(alarm, icalproperty_new_description(Utf8(text).constData()));
  icalcomponent_add_component(event, alarm);
}

// A moment of the file in the user's local time: a date at its midnight, a floating time as
// written, a time in UTC or in a time zone converted. Nothing for a time that is not one.
std::optional<QDateTime> LocalMoment(icaltimetype time) {
  if (icaltime_is_null_time(time) || !icaltime_is_valid_time(time)) return std::nullopt;
  const QDate date(time.year, time.month, time.day);
  if (!date.isValid()) return std::nullopt;
  if (time.is_date) return QDateTime(date, QTime(0, 0));
  // A zone named without its definition in the file is the system's zone of that name, which
  // libical has looked up already (see KeepOnlyKnownZones).
  const icaltimezone* zone = time.zone;
  if (!zone) return QDateTime(date, QTime(time.hour, time.minute, time.second));
  return QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(time, const_cast<icaltimezone*>(zone)));
}

std::optional<QDateTime> StartMoment(icalcomponent* event) { return LocalMoment(icalcomponent_get_dtstart(event)); }

// The moment the event ends, from DTEND or DURATION; nothing when it gives none.
std::optional<QDateTime> EndMoment(icalcomponent* event, const QDateTime& start) {
  if (icalproperty* end = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY))
    return LocalMoment(icalproperty_get_dtend(end));
  if (icalproperty* duration = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY))
    return start.addSecs(icaldurationtype_as_int(icalproperty_get_duration(duration)));
  return std::nullopt;
}

// The calendar days between the moment the event's first alarm rings and the day of the
// event; nothing without an alarm. An alarm on the day itself or after it is 0 days.
std::optional<int> AlarmLeadDays(icalcomponent* event, const QDateTime& start) {
  for (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); alarm;
       alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
    icalproperty* property = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
    if (!property) continue;
    const icaltriggertype trigger = icalproperty_get_trigger(property);
    std::optional<QDateTime> rings;
    if (!icaltime_is_null_time(trigger.time)) {
      rings = LocalMoment(trigger.time);
    } else {
      QDateTime base = start;
      icalparameter* related = icalproperty_get_first_parameter(property, ICAL_RELATED_PARAMETER);
      if (related && icalparameter_get_related(related) == ICAL_RELATED_END)
        base = EndMoment(event, start).value_or(start);
      rings = base.addSecs(icaldurationtype_as_int(trigger.duration));
    }
    if (!rings) continue;
    return static_cast<int>(std::clamp<qint64>(rings->date().daysTo(start.date()), 0, 99));
  }
  return std::nullopt;
}

// libical ends the BY lists of a rule with this marker; in first place it means that the rule does
// not set the list.
bool IsEmpty(const short* values) { return values[0] == ICAL_RECURRENCE_ARRAY_MAX; }
bool HoldsOnly(const short* values, int value) { return values[0] == value && values[1] == ICAL_RECURRENCE_ARRAY_MAX; }

// The day a rule recurring every year names, as a record keeps it; nothing for rules a day
// record cannot hold (other intervals, weekdays, several days). The last day of February
// is the leap-day birthday, kept as the 29th.
std::optional<QDate> YearlyDay(const icalrecurrencetype& rule, const QDate& start) {
  if (rule.freq != ICAL_YEARLY_RECURRENCE || rule.interval > 1) return std::nullopt;
  if (!IsEmpty(rule.by_day) || !IsEmpty(rule.by_year_day) || !IsEmpty(rule.by_week_no) || !IsEmpty(rule.by_set_pos))
    return std::nullopt;
  if (!IsEmpty(rule.by_month) && !HoldsOnly(rule.by_month, start.month())) return std::nullopt;
  if (start.month() == 2 && HoldsOnly(rule.by_month_day, -1)) return QDate(2000, 2, 29);
  if (!IsEmpty(rule.by_month_day) && !HoldsOnly(rule.by_month_day, start.day())) return std::nullopt;
  return QDate(2000, start.month(), start.day());
}

// The last time a yearly series on that day comes round; nothing for a series without end.
// A series that ends before its first time has none: an invalid date.
std::optional<QDate> LastOfSeries(const icalrecurrencetype& rule, const QDate& start, int month, int day) {
  if (rule.count > 0) {
    const qint64 year = qint64(start.year()) + rule.count - 1;
    // Past the years a date holds the series goes on for ever, as far as anyone can tell.
    if (year > 9999) return std::nullopt;
    return calendar::DateInYear(static_cast<int>(year), month, day);
  }
  if (icaltime_is_null_time(rule.until)) return std::nullopt;
  const std::optional<QDateTime> until = LocalMoment(rule.until);
  if (!until) return std::nullopt;
  QDate last = calendar::DateInYear(until->date().year(), month, day);
  if (!last.isValid() || last > until->date()) last = calendar::DateInYear(until->date().year() - 1, month, day);
  return last.isValid() && last >= start ? last : QDate();
}

// A text as the summary names it: long ones by their beginning.
QString Short(const QString& text) {
  constexpr int kNamed = 60;
  return text.size() <= kNamed ? text : text.left(kNamed) + u'…';
}

QString EventName(const QString& summary, const QDate& start) {
  return QStringLiteral("%1 (%2)").arg(Short(summary), calendar::FormatDotted(start));
}

// The tasks with a date and the journal entries, which the calendar has no place for.
void NameTasks(icalcomponent* parent, QStringList& skipped) {
  for (icalcomponent* task = icalcomponent_get_first_component(parent, ICAL_VTODO_COMPONENT); task;
       task = icalcomponent_get_next_component(parent, ICAL_VTODO_COMPONENT)) {
    std::optional<QDateTime> when = StartMoment(task);
    if (icalproperty* due = icalcomponent_get_first_property(task, ICAL_DUE_PROPERTY))
      when = LocalMoment(icalproperty_get_due(due));
    if (!when) continue;
    const char* summary = icalcomponent_get_summary(task);
    skipped.append(
        QStringLiteral("Aufgabe %1: Aufgaben übernimmt der Kalender nicht")
            .arg(EventName(summary ? QString::fromUtf8(summary).simplified() : QStringLiteral("(ohne Titel)"),
                           when->date())));
  }
}

// A file cut off before its end: what is complete of it, with the calendar closed, and what
// was lost named. The file as it is when it ends properly.
QByteArray Completed(const QByteArray& ics, QStringList& problems) {
  const QByteArray upper = ics.toUpper();
  if (!upper.contains("BEGIN:VCALENDAR") || upper.contains("END:VCALENDAR")) return ics;
  qsizetype end = -1;
  for (const char* closing : {"END:VEVENT", "END:VTODO", "END:VTIMEZONE"})
    end = std::max(end, upper.lastIndexOf(closing));
  if (end < 0) return ics;
  end = ics.indexOf('\n', end);
  QByteArray complete = ics.left(end < 0 ? ics.size() : end + 1);
  const bool lostEvent = upper.indexOf("BEGIN:VEVENT", complete.size()) >= 0;
  problems.append(lostEvent
                      ? QStringLiteral("Die Datei bricht mitten in einem Termin ab: er wurde ausgelassen, "
                                       "die Termine davor wurden gelesen.")
                      : QStringLiteral("Am Ende der Datei fehlt END:VCALENDAR; gelesen wurde, was vollständig ist."));
  if (!complete.endsWith('\n')) complete += "\r\n";
  return complete + "END:VCALENDAR\r\n";
}

// A vCalendar 1.0 file, as an iCalendar calendar: its yearly rules and quoted-printable
// texts read by libical's converter. Nothing when it is no such file.
icalcomponent* FromVCalendar(const QByteArray& vcs) {
  const QByteArray plain = PlainLines(vcs);
  VObject* object = Parse_MIME(plain.constData(), static_cast<unsigned long>(plain.size()));
  if (!object) return nullptr;
  icalcomponent* calendar = icalvcal_convert(object);
  cleanVObjects(object);
  return calendar;
}

// Every property of the component and of those within it.
void ForEachProperty(icalcomponent* component, const std::function<void(icalproperty*)>& act) {
  for (icalproperty* property = icalcomponent_get_first_property(component, ICAL_ANY_PROPERTY); property;
       property = icalcomponent_get_next_property(component, ICAL_ANY_PROPERTY))
    act(property);
  for (icalcomponent* inner = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); inner;
       inner = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
    ForEachProperty(inner, act);
}

// libical looks a zone that the file names but does not define up as a file of the system's
// zone folder, by the name as the file gives it: "../../dev/stdin" would be read, and a
// pipe waited for. Only a zone the file defines, or a plain name of a file of that folder, is
// kept; the others are taken away before any time is read, and their times are local times.
void KeepOnlyKnownZones(icalcomponent* root, QStringList& problems) {
  static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_+-]+(/[A-Za-z0-9_+-]+)*$"));
  QSet<QString> named;
  ForEachProperty(root, [&](icalproperty* property) {
    icalparameter* parameter = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    if (!parameter) return;
    const char* tzid = icalparameter_get_tzid(parameter);
    const QString name = QString::fromUtf8(tzid ? tzid : "");
    if (tzid && icalcomponent_get_timezone(root, tzid)) return;
    const QFileInfo file(QStringLiteral("/usr/share/zoneinfo/") + name);
    if (plainName.match(name).hasMatch() && !name.contains(QLatin1String("..")) && file.isFile()) return;
    icalproperty_remove_parameter_by_kind(property, ICAL_TZID_PARAMETER);
    if (!named.contains(name)) {
      named.insert(name);
      problems.append(
          QStringLiteral("Unbekannte Zeitzone „%1“: ihre Zeiten wurden als Ortszeit gelesen.").arg(name.left(40)));
    }
  });
}

bool IsVCalendar(const QByteArray& bytes) {
  static const QRegularExpression version(
      QStringLiteral("^VERSION:\\s*1\\.0\\s*$"),
      QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
  return version.match(QString::fromLatin1(bytes.left(4096))).hasMatch();
}

}  // namespace

// Tries 31 days in every month and keeps what parses, so the result is ordered by month, then day.
QList<DayRecord> CalendarRecords(const calendar::CalendarDays& days) {
  QList<DayRecord> records;
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= 31; ++day) {
      const QString record = days.Read(month, day);
      if (calendar::CalendarEntry::Parse(record)) records.append({month, day, record});
    }
  return records;
}

QList<DayRecord> ReadCalendarRecords() {
  calendar::CalendarDays days;
  calendar::ReadCalendar(days);
  return CalendarRecords(days);
}

QByteArray CalendarToIcs(const QList<DayRecord>& records, const QString& installation, int feastsFrom, int feastsTo) {
  Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Werkbank//Kalender//DE"));
  for (const DayRecord& day : records) {
    const auto entry = calendar::CalendarEntry::Parse(day.record);
    if (!entry) continue;
    const QDate date = calendar::DateInYear(entry->year, entry->month, entry->day);
    if (!date.isValid()) continue;
    // A day holds one entry: the day names it within this installation.
    const QString uid = QStringLiteral("werkbank-kalender-%1-%2-%3@werkbank")
                            .arg(installation)
                            .arg(entry->month, 2, 10, QChar(u'0'))
                            .arg(entry->day, 2, 10, QChar(u'0'));
    icalcomponent* event = AllDayEvent(uid, date, entry->text);
    if (!entry->OneTime()) {
      icalrecurrencetype rule;
      icalrecurrencetype_clear(&rule);
      rule.freq = ICAL_YEARLY_RECURRENCE;
      if (entry->month == 2 && entry->day == 29) {
        // Celebrated on the 28th in common years: the last day of February every year.
        rule.by_month[0] = 2;
        rule.by_month_day[0] = -1;
      }
      icalcomponent_add_property(event, icalproperty_new_rrule(rule));
    }
    if (entry->Reminds()) {
      AddAlarm(event, entry->leadDays, entry->text);
    } else {
      // The lead days of an entry that does not remind have no place in iCalendar.
      icalproperty* lead = icalproperty_new_x(QByteArray::number(entry->leadDays).constData());
      icalproperty_set_x_name(lead, kLeadProperty);
      icalcomponent_add_property(event, lead);
    }
    icalcomponent_add_component(calendar.get(), event);
  }
  for (int year = std::max(feastsFrom, calendar::kFirstFeastYear); year <= std::min(feastsTo, calendar::kLastFeastYear);
       ++year) {
    const auto dates = calendar::FeastDates(year);
    for (size_t n = 0; n < dates.size(); ++n) {
      QString name = QString::fromUtf16(calendar::kFeastDays[n].name);
      if (name.endsWith(u':')) name.chop(1);
      // The feast-day window keeps its caption as it always had it; other programs get the
      // feast's name as it is spelt.
      if (name == QLatin1String("Fronleichnahm")) name = QStringLiteral("Fronleichnam");
      icalcomponent_add_component(
          calendar.get(),
          AllDayEvent(QStringLiteral("werkbank-fest-%1-%2-%3@werkbank").arg(installation).arg(year).arg(n), dates[n],
                      name));
    }
  }
  char* text = icalcomponent_as_ical_string_r(calendar.get());
  QByteArray bytes(text);
  std::free(text);
  return bytes;
}

IcsRecords IcsToRecords(const QByteArray& ics, const QDate& today) {
  IcsRecords result;
  const QByteArray complete = Completed(ics, result.problems);
  Component root(IsVCalendar(ics) ? FromVCalendar(complete) : icalparser_parse_string(complete.constData()));
  if (!root) {
    result.readable = false;
    result.problems.clear();
    return result;
  }
  KeepOnlyKnownZones(root.get(), result.problems);
  // A file may hold a calendar, or events without one around them.
  icalcomponent* container = root.get();
  if (icalcomponent_isa(container) != ICAL_VCALENDAR_COMPONENT &&
      icalcomponent_isa(container) != ICAL_XROOT_COMPONENT && icalcomponent_isa(container) != ICAL_VEVENT_COMPONENT) {
    result.readable = false;
    result.problems.clear();
    return result;
  }
  QList<icalcomponent*> events;
  if (icalcomponent_isa(container) == ICAL_VEVENT_COMPONENT) events.append(container);
  const auto collect = [&](icalcomponent* parent) {
    for (icalcomponent* event = icalcomponent_get_first_component(parent, ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(parent, ICAL_VEVENT_COMPONENT))
      events.append(event);
    NameTasks(parent, result.skipped);
  };
  collect(container);
  for (icalcomponent* calendar = icalcomponent_get_first_component(container, ICAL_VCALENDAR_COMPONENT); calendar;
       calendar = icalcomponent_get_next_component(container, ICAL_VCALENDAR_COMPONENT))
    collect(calendar);

  for (icalcomponent* event : events) {
    const char* summaryText = icalcomponent_get_summary(event);
    QString summary = summaryText ? QString::fromUtf8(summaryText).simplified() : QString();
    const char* locationText = icalcomponent_get_location(event);
    const QString location = locationText ? QString::fromUtf8(locationText).simplified() : QString();
    const std::optional<QDateTime> start = StartMoment(event);
    if (!start) {
      result.skipped.append(summary.isEmpty() ? QStringLiteral("ein Termin ohne Datum") : Short(summary));
      continue;
    }
    const QDate startDay = start->date();
    QStringList leftBehind;
    if (summary.isEmpty()) {
      summary = location.isEmpty() ? QStringLiteral("(ohne Titel)") : location;
      leftBehind.append(location.isEmpty() ? QStringLiteral("ohne Titel, als „(ohne Titel)“ eingetragen")
                                           : QStringLiteral("ohne Titel, der Ort als Text eingetragen"));
    } else if (!location.isEmpty()) {
      leftBehind.append(QStringLiteral("Ort „%1“ nicht übernommen").arg(Short(location)));
    }
    const QString name = EventName(summary, startDay);
    if (const std::optional<QDateTime> end = EndMoment(event, *start)) {
      // An all-day event ends at the midnight after its last day, a timed one within it.
      const QDate lastDay = end->time() == QTime(0, 0) && *end > *start ? end->date().addDays(-1) : end->date();
      if (lastDay > startDay)
        leftBehind.append(
            QStringLiteral("dauert bis %1, nur der erste Tag eingetragen").arg(calendar::FormatDotted(lastDay)));
    }
    icalproperty* ruleProperty = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    bool yearly = false;
    int month = startDay.month();
    int day = startDay.day();
    int year = startDay.year();
    if (ruleProperty) {
      const icalrecurrencetype rule = icalproperty_get_rrule(ruleProperty);
      const std::optional<QDate> yearlyDay = YearlyDay(rule, startDay);
      if (!yearlyDay) {
        result.skipped.append(name + QStringLiteral(": Wiederholung nicht jährlich"));
        continue;
      }
      month = yearlyDay->month();
      day = yearlyDay->day();
      // The record keeps the year of the next time the day comes round.
      QDate next = calendar::DateInYear(today.year(), month, day);
      if (next < today) next = calendar::DateInYear(today.year() + 1, month, day);
      if (next < startDay) next = startDay;
      year = next.year();
      yearly = true;
      if (const std::optional<QDate> last = LastOfSeries(rule, startDay, month, day)) {
        if (!last->isValid() || *last < next) {
          result.skipped.append(name + (last->isValid()
                                            ? QStringLiteral(": Serie endete am %1").arg(calendar::FormatDotted(*last))
                                            : QStringLiteral(": Serie ohne einen Termin")));
          continue;
        }
        if (*last == next) {
          // Only this one time is left: a one-time entry, which ageing removes after it.
          yearly = false;
        } else {
          leftBehind.append(QStringLiteral("Serie endet am %1; der Kalender wiederholt den Termin jedes Jahr, "
                                           "bis er gelöscht wird")
                                .arg(calendar::FormatDotted(*last)));
        }
      }
    } else if (startDay < today) {
      result.skipped.append(name + QStringLiteral(": liegt in der Vergangenheit"));
      continue;
    }
    const std::optional<int> alarm = AlarmLeadDays(event, *start);
    int lead = alarm.value_or(0);
    if (!alarm) {
      for (icalproperty* x = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); x;
           x = icalcomponent_get_next_property(event, ICAL_X_PROPERTY))
        if (qstrcmp(icalproperty_get_x_name(x), kLeadProperty) == 0)
          lead = std::clamp(QByteArray(icalproperty_get_x(x)).trimmed().toInt(), 0, 99);
    }
    int replaced = 0;
    summary = platform::NearestWin1252Text(summary, replaced);
    if (replaced > 0) {
      result.replacedCharacters += replaced;
      result.replaced.append(name);
    }
    if (summary.size() > kLongestText) {
      result.cut.append(name);
      summary.truncate(kLongestText);
    }
    if (!leftBehind.isEmpty()) result.notes.append(name + QStringLiteral(": ") + leftBehind.join(QStringLiteral("; ")));
    result.records.append(
        {month, day, calendar::FormatCalendarEntry(!yearly, alarm.has_value(), day, month, lead, year, summary)});
  }
  return result;
}

CalendarImport ImportRecords(const QList<DayRecord>& records) {
  CalendarImport result;
  result.error = calendar::UpdateCalendar([&](calendar::CalendarDays& days) {
    for (const DayRecord& record : records) {
      const QString there = days.Read(record.month, record.day);
      if (!there.trimmed().isEmpty()) {
        const auto entry = calendar::CalendarEntry::Parse(record.record);
        const auto present = calendar::CalendarEntry::Parse(there);
        if (entry && present && present->text == entry->text && present->OneTime() == entry->OneTime()) {
          ++result.present;
          continue;
        }
        result.clashes.append(QStringLiteral("%1.%2.: %3")
                                  .arg(record.day, 2, 10, QChar(u'0'))
                                  .arg(record.month, 2, 10, QChar(u'0'))
                                  .arg(entry ? entry->text : record.record));
        continue;
      }
      days.Write(record.month, record.day, record.record);
      ++result.imported;
    }
  });
  if (result.error != 0) result = {0, 0, {}, result.error};
  return result;
}

QList<DayRecord> BirthdayRecords(const QList<CardBirthday>& birthdays, const QDate& today) {
  bool ok = false;
  int lead = ReadSetting(QString::fromLatin1(kWerkbankSettings), QStringLiteral("Kalender"), QStringLiteral("Tage"),
                         QStringLiteral("8"))
                 .trimmed()
                 .toInt(&ok);
  if (!ok) lead = 8;
  QList<DayRecord> records;
  for (const CardBirthday& birthday : birthdays) {
    // The year of the next time the day comes round, as ageing counts it (a 29 February
    // too, which the calendar keeps on its day).
    const bool passed =
        birthday.month < today.month() || (birthday.month == today.month() && birthday.day < today.day());
    records.append(
        {birthday.month, birthday.day,
         calendar::FormatCalendarEntry(false, true, birthday.day, birthday.month, lead, today.year() + (passed ? 1 : 0),
                                       QStringLiteral("Geburtstag ") + birthday.who)});
  }
  return records;
}

QString BirthdaySummary(const CalendarImport& written) {
  if (written.error != 0)
    return QStringLiteral("Der Kalender %1 kann nicht geschrieben werden: %2\nEs wurde kein Geburtstag eingetragen.")
        .arg(SettingsFilePath(QString::fromLatin1(kCalendarSettings)), platform::FileErrorText(written.error));
  QString text =
      Counted(written.imported, u"Geburtstag", u"Geburtstage") + QStringLiteral(" in den Kalender eingetragen.");
  if (written.present > 0)
    text += u'\n' + Counted(written.present, u"Geburtstag war", u"Geburtstage waren") +
            QStringLiteral(" schon im Kalender.");
  if (!written.clashes.isEmpty())
    text += QStringLiteral("\nNicht eingetragen, weil der Tag schon einen Eintrag hat:\n  ") +
            written.clashes.join(QStringLiteral("\n  "));
  return text;
}

QString ImportSummary(const IcsRecords& read, const CalendarImport& written) {
  if (!read.readable) return QStringLiteral("Die Datei ist keine iCalendar-Datei; es wurde nichts übernommen.");
  if (written.error != 0)
    return QStringLiteral("Der Kalender %1 kann nicht geschrieben werden: %2\nEs wurde kein Termin übernommen.")
        .arg(SettingsFilePath(QString::fromLatin1(kCalendarSettings)), platform::FileErrorText(written.error));
  const auto listed = [](const QString& title, const QStringList& items) {
    return items.isEmpty() ? QString() : u'\n' + title + QStringLiteral("\n  ") + items.join(QStringLiteral("\n  "));
  };
  QString text = Counted(written.imported, u"Termin", u"Termine") + QStringLiteral(" übernommen.");
  if (written.present > 0)
    text += QStringLiteral("\n%1 schon im Kalender.").arg(Counted(written.present, u"Termin", u"Termine"));
  text += listed(QStringLiteral("Nicht übernommen, weil der Tag schon einen Eintrag hat:"), written.clashes);
  text += listed(QStringLiteral("Übersprungen:"), read.skipped);
  text += listed(QStringLiteral("Übernommen, aber nicht alles davon:"), read.notes);
  text += listed(QStringLiteral("Text gekürzt:"), read.cut);
  if (read.replacedCharacters > 0)
    text += listed(QStringLiteral("%1 Zeichen, die der Kalender nicht speichern kann, durch den nächsten Buchstaben "
                                  "oder „?“ ersetzt:")
                       .arg(read.replacedCharacters),
                   read.replaced);
  text += listed(QStringLiteral("In der Datei:"), read.problems);
  return text;
}

}  // namespace werkbank::interchange
