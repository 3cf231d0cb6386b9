/*
 * Converts the calendar's day records to iCalendar text and back, using libical. For export,
 * CalendarRecords collects the records that parse, and CalendarToIcs writes them as all-day events
 * followed by the feasts of a range of years. For import, IcsToRecords turns events into records
 * without touching the stored calendar, ImportRecords writes them within one UpdateCalendar call,
 * and ImportSummary words both results for the user. Whether an entry reminds is carried by the
 * presence of an alarm, and export and import must keep to that together.
 */
#include "interchange/calendar_ics.h"

#include <libical/ical.h>

#include <QSet>
#include <cstdlib>
#include <memory>
#include <optional>

#include "calendar/calendar_store.h"
#include "calendar/feast_days.h"
#include "calendar/german_dates.h"
#include "platform/core/regular_file.h"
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

// Whole days before the event at which its first alarm rings; nothing without one.
std::optional<int> AlarmLeadDays(icalcomponent* event, const icaltimetype& start) {
  // The first alarm in the file's order that has a trigger decides; later ones are not looked at.
  for (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); alarm;
       alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
    icalproperty* property = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
    if (!property) continue;
    const icaltriggertype trigger = icalproperty_get_trigger(property);
    int seconds = 0;
    // A trigger at a fixed moment is measured against the event's start, so that both forms end up
    // as seconds relative to it.
    if (!icaltime_is_null_time(trigger.time)) {
      icaltimetype startOfDay = start;
      startOfDay.is_date = 0;
      seconds = static_cast<int>(icaltime_as_timet(trigger.time) - icaltime_as_timet(startOfDay));
    } else {
      seconds = icaldurationtype_as_int(trigger.duration);
    }
    // An alarm at or after the start still counts as one, with 0 lead days, and so differs from
    // having no alarm.
    if (seconds >= 0) return 0;
    // Rounds up to whole days, so that the reminder is not later than the alarm: 900 seconds
    // before give 1, 86400 give 1, 86401 give 2. The cap is 99.
    return std::min((-seconds + kSecondsPerDay - 1) / kSecondsPerDay, 99);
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
std::optional<QDate> YearlyDay(const icalrecurrencetype& rule, const icaltimetype& start) {
  if (rule.freq != ICAL_YEARLY_RECURRENCE || rule.interval > 1) return std::nullopt;
  if (!IsEmpty(rule.by_day) || !IsEmpty(rule.by_year_day) || !IsEmpty(rule.by_week_no) || !IsEmpty(rule.by_set_pos))
    return std::nullopt;
  if (!IsEmpty(rule.by_month) && !HoldsOnly(rule.by_month, start.month)) return std::nullopt;
  // Must stand before the next check, which would refuse -1 because it differs from start.day. A
  // series starting on 28 February with this rule therefore becomes the 29th.
  if (start.month == 2 && HoldsOnly(rule.by_month_day, -1)) return QDate(2000, 2, 29);
  if (!IsEmpty(rule.by_month_day) && !HoldsOnly(rule.by_month_day, start.day)) return std::nullopt;
  // The year 2000 merely carries month and day; being a leap year, it accepts 29 February as well.
  return QDate(2000, start.month, start.day);
}

QString EventName(const QString& summary, const icaltimetype& start) {
  // Both values go into one arg() call, so that a "%2" within the summary is not taken for a
  // placeholder.
  return QStringLiteral("%1 (%2)").arg(summary.isEmpty() ? QStringLiteral("ohne Titel") : summary,
                                       QStringLiteral("%1.%2.%3")
                                           .arg(start.day, 2, 10, QChar(u'0'))
                                           .arg(start.month, 2, 10, QChar(u'0'))
                                           .arg(start.year));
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

QByteArray CalendarToIcs(const QList<DayRecord>& records, int feastsFrom, int feastsTo) {
  Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Werkbank//Kalender//DE"));
  for (const DayRecord& day : records) {
    const auto entry = calendar::CalendarEntry::Parse(day.record);
    if (!entry) continue;
    const QDate date = calendar::DateInYear(entry->year, entry->month, entry->day);
    if (!date.isValid()) continue;
    // Built from month and day without the year, so the same day gets the same UID in a later
    // export. CalendarRecords supplies at most one record a day, which keeps the UIDs distinct.
    const QString uid = QStringLiteral("werkbank-kalender-%1-%2@werkbank")
                            .arg(entry->month, 2, 10, QChar(u'0'))
                            .arg(entry->day, 2, 10, QChar(u'0'));
    icalcomponent* event = AllDayEvent(uid, date, entry->text);
    if (!entry->OneTime()) {
      icalrecurrencetype rule;
      // Sets the end marker in the BY lists; without it they would hold whatever was on the stack.
      icalrecurrencetype_clear(&rule);
      rule.freq = ICAL_YEARLY_RECURRENCE;
      if (entry->month == 2 && entry->day == 29) {
        // Celebrated on the 28th in common years: the last day of February every year.
        rule.by_month[0] = 2;
        // YearlyDay recognises this on import and gives the 29th back.
        rule.by_month_day[0] = -1;
      }
      icalcomponent_add_property(event, icalproperty_new_rrule(rule));
    }
    // An entry that reminds with 0 lead days gets an alarm too, since IcsToRecords takes the alarm
    // itself as the sign.
    if (entry->Reminds()) {
      AddAlarm(event, entry->leadDays, entry->text);
    } else {
      // The lead days of an entry that does not remind have no place in iCalendar.
      icalproperty* lead = icalproperty_new_x(QByteArray::number(entry->leadDays).constData());
      icalproperty_set_x_name(lead, kLeadProperty);
      icalcomponent_add_property(event, lead);
    }
    // From here the calendar owns the event and frees it along with itself.
    icalcomponent_add_component(calendar.get(), event);
  }
  // The wanted years are cut to those the feast table covers; with feastsFrom greater than
  // feastsTo no feast is written.
  for (int year = std::max(feastsFrom, calendar::kFirstFeastYear); year <= std::min(feastsTo, calendar::kLastFeastYear);
       ++year) {
    const auto dates = calendar::FeastDates(year);
    // The same index picks the date and the name, so FeastDates and kFeastDays must keep the same
    // order. It is also part of the UID, so reordering them would change the UIDs of later
    // exports.
    for (size_t n = 0; n < dates.size(); ++n) {
      QString name = QString::fromUtf16(calendar::kFeastDays[n].name);
      if (name.endsWith(u':')) name.chop(1);
      icalcomponent_add_component(
          calendar.get(), AllDayEvent(QStringLiteral("werkbank-fest-%1-%2@werkbank").arg(year).arg(n), dates[n], name));
    }
  }
  // The _r form returns a buffer that belongs to the caller, hence the free() once the bytes are
  // copied.
  char* text = icalcomponent_as_ical_string_r(calendar.get());
  QByteArray bytes(text);
  std::free(text);
  return bytes;
}

// Sorts the events into records and skipped ones, and writes nothing to the calendar. An event
// whose text was shortened appears in cut as well as in records.
IcsRecords IcsToRecords(const QByteArray& ics, const QDate& today) {
  IcsRecords result;
  Component root(icalparser_parse_string(ics.constData()));
  if (!root) {
    result.readable = false;
    return result;
  }
  // A file may hold a calendar, or events without one around them.
  icalcomponent* container = root.get();
  // libical puts several top-level components under an XROOT, so a file with two calendars also
  // arrives as one root.
  if (icalcomponent_isa(container) != ICAL_VCALENDAR_COMPONENT &&
      icalcomponent_isa(container) != ICAL_XROOT_COMPONENT && icalcomponent_isa(container) != ICAL_VEVENT_COMPONENT) {
    result.readable = false;
    return result;
  }
  // These pointers are borrowed from root and hold as long as it lives, which is to the end of the
  // function.
  QList<icalcomponent*> events;
  if (icalcomponent_isa(container) == ICAL_VEVENT_COMPONENT) events.append(container);
  const auto collect = [&events](icalcomponent* parent) {
    for (icalcomponent* event = icalcomponent_get_first_component(parent, ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(parent, ICAL_VEVENT_COMPONENT))
      events.append(event);
  };
  collect(container);
  // Reaches the calendars below an XROOT, whose events the call above does not find.
  for (icalcomponent* calendar = icalcomponent_get_first_component(container, ICAL_VCALENDAR_COMPONENT); calendar;
       calendar = icalcomponent_get_next_component(container, ICAL_VCALENDAR_COMPONENT))
    collect(calendar);

  for (icalcomponent* event : events) {
    const icaltimetype start = icalcomponent_get_dtstart(event);
    const char* summaryText = icalcomponent_get_summary(event);
    // simplified() turns line breaks and runs of blanks into single blanks, so the text fits on
    // one line.
    QString summary = summaryText ? QString::fromUtf8(summaryText).simplified() : QString();
    if (icaltime_is_null_time(start) || !icaltime_is_valid_time(start) ||
        !QDate(start.year, start.month, start.day).isValid()) {
      result.skipped.append(summary.isEmpty() ? QStringLiteral("ein Termin ohne Datum") : summary);
      continue;
    }
    const QString name = EventName(summary, start);
    icalproperty* ruleProperty = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    bool yearly = false;
    int month = start.month;
    int day = start.day;
    if (ruleProperty) {
      const std::optional<QDate> yearlyDay = YearlyDay(icalproperty_get_rrule(ruleProperty), start);
      if (!yearlyDay) {
        result.skipped.append(name + QStringLiteral(": Wiederholung nicht jährlich"));
        continue;
      }
      yearly = true;
      month = yearlyDay->month();
      day = yearlyDay->day();
    }
    const QDate date(start.year, start.month, start.day);
    int year = start.year;
    if (yearly) {
      // The record keeps the year of the next time the day comes round.
      QDate next = calendar::DateInYear(today.year(), month, day);
      // If today is 10 May, a day in March moves to next year, while 10 May itself stays in this
      // one.
      if (next < today) next = calendar::DateInYear(today.year() + 1, month, day);
      // A series that begins later keeps its own start: with a start in 2040 and a next occurrence
      // in 2031, the record gets 2040.
      year = std::max(year, next.year());
    } else if (date < today) {
      // An event dated today is still taken over; this concerns earlier days.
      result.skipped.append(name + QStringLiteral(": liegt in der Vergangenheit"));
      continue;
    }
    const std::optional<int> alarm = AlarmLeadDays(event, start);
    int lead = alarm.value_or(0);
    if (!alarm) {
      if (icalproperty* x = icalcomponent_get_first_property(event, ICAL_X_PROPERTY)) {
        // The search does not stop at a match, so the last property of that name counts. Text that
        // is not a number reads as 0, and 250 becomes 99.
        for (; x; x = icalcomponent_get_next_property(event, ICAL_X_PROPERTY))
          if (qstrcmp(icalproperty_get_x_name(x), kLeadProperty) == 0)
            lead = std::clamp(QByteArray(icalproperty_get_x(x)).trimmed().toInt(), 0, 99);
      }
    }
    if (summary.size() > kLongestText) {
      // name was built before the cut, so the report shows the full title.
      result.cut.append(name);
      summary.truncate(kLongestText);
    }
    // A yearly event becomes an entry that is not one-time, and an alarm of any kind one that
    // reminds.
    result.records.append(
        {month, day, calendar::FormatCalendarEntry(!yearly, alarm.has_value(), day, month, lead, year, summary)});
  }
  return result;
}

CalendarImport ImportRecords(const QList<DayRecord>& records) {
  CalendarImport result;
  result.error = calendar::UpdateCalendar([&](calendar::CalendarDays& days) {
    for (const DayRecord& record : records) {
      // Any text that is not blank keeps the day, even if it would not parse as an entry, so the
      // import does not overwrite it.
      if (!days.Read(record.month, record.day).trimmed().isEmpty()) {
        const auto entry = calendar::CalendarEntry::Parse(record.record);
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
  // The callback may have counted records before the update failed; the reset stops them from
  // being reported as imported.
  if (result.error != 0) result = {0, {}, result.error};
  return result;
}

QString ImportSummary(const IcsRecords& read, const CalendarImport& written) {
  // The failures come first and return alone, since the lists below describe an import that took
  // place.
  if (!read.readable) return QStringLiteral("Die Datei ist keine iCalendar-Datei; es wurde nichts übernommen.");
  if (written.error != 0)
    return QStringLiteral("Der Kalender %1 kann nicht geschrieben werden: %2\nEs wurde kein Termin übernommen.")
        .arg(SettingsFilePath(QString::fromLatin1(kCalendarSettings)), platform::FileErrorText(written.error));
  QString text = QStringLiteral("%1 Termine übernommen.").arg(written.imported);
  if (!written.clashes.isEmpty())
    text += QStringLiteral("\nNicht übernommen, weil der Tag schon einen Eintrag hat:\n  ") +
            written.clashes.join(QStringLiteral("\n  "));
  if (!read.skipped.isEmpty())
    text += QStringLiteral("\nÜbersprungen:\n  ") + read.skipped.join(QStringLiteral("\n  "));
  if (!read.cut.isEmpty()) text += QStringLiteral("\nText gekürzt:\n  ") + read.cut.join(QStringLiteral("\n  "));
  return text;
}

}  // namespace werkbank::interchange
