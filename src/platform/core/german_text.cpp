/*
 * Gives German weekday and month names from fixed tables and trims blanks off text. Neither part
 * copies characters: the names are strings laid over the tables' own characters, and the trimmed
 * results are views into the caller's text, which must outlive them. Numbers outside a table's
 * range give an empty string.
 */
#include "platform/core/german_text.h"

#include <array>
#include <string>

#include "platform/base/german_months.h"

namespace werkbank::platform {
namespace {

constexpr std::array<const char16_t*, 7> kWeekdays = {u"Montag",  u"Dienstag", u"Mittwoch", u"Donnerstag",
                                                      u"Freitag", u"Samstag",  u"Sonntag"};
constexpr std::array<const char16_t*, 12> kShortMonths = {u"Jan", u"Feb", u"Mrz", u"Apr", u"Mai", u"Jun",
                                                          u"Jul", u"Aug", u"Sep", u"Okt", u"Nov", u"Dez"};

// The name without a copy: ageing asks for a month's name with every one of its keys.
QString Name(const char16_t* name) {
  // The string only points at the characters, so they must live as long as it does; the literals
  // in the tables last for the whole program.
  return QString::fromRawData(reinterpret_cast<const QChar*>(name), std::char_traits<char16_t>::length(name));
}

}  // namespace

QString GermanWeekdayName(int dayOfWeek) {
  if (dayOfWeek < 1 || dayOfWeek > 7) return {};
  return Name(kWeekdays[dayOfWeek - 1]);
}

QString GermanWeekdayName(const QDate& date) {
  return date.isValid() ? GermanWeekdayName(date.dayOfWeek()) : QString();
}

QString GermanMonthName(int month) {
  if (month < 1 || month > 12) return {};
  const std::u16string_view name = kGermanMonths[month - 1];
  return QString::fromRawData(reinterpret_cast<const QChar*>(name.data()), static_cast<qsizetype>(name.size()));
}

QString GermanShortMonthName(int month) {
  if (month < 1 || month > 12) return {};
  return Name(kShortMonths[month - 1]);
}

QStringView RightTrimmed(QStringView text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == u' ') --end;
  return text.first(end);
}

QStringView BlankTrimmed(QStringView text) {
  // Right end first: a text of blanks alone is then already empty. For two blanks, ab and a blank,
  // start stops at 2 and ab is left.
  text = RightTrimmed(text);
  qsizetype start = 0;
  while (start < text.size() && text[start] == u' ') ++start;
  return text.sliced(start);
}

QByteArrayView RightTrimmed(QByteArrayView bytes) {
  qsizetype end = bytes.size();
  while (end > 0 && bytes[end - 1] == ' ') --end;
  return bytes.first(end);
}

}  // namespace werkbank::platform
