#include "calendar/german_dates.h"

namespace werkbank::calendar {
QString FormatDotted(const QDate& date) {
  return QStringLiteral("%1.%2.%3")
      .arg(date.day(), 2, 10, QChar(u'0'))
      .arg(date.month(), 2, 10, QChar(u'0'))
      .arg(date.year(), 4, 10, QChar(u'0'));
}

QDate ParseDotted(const QString& text) {
  if (text.size() != 10 || text[2] != u'.' || text[5] != u'.') return {};
  bool okDay = false;
  bool okMonth = false;
  bool okYear = false;
  const int day = text.left(2).toInt(&okDay);
  const int month = text.mid(3, 2).toInt(&okMonth);
  const int year = text.mid(6, 4).toInt(&okYear);
  if (!okDay || !okMonth || !okYear) return {};
  return QDate(year, month, day);
}

long long DateNumber(const QDate& date) {
  return static_cast<long long>(date.year()) * 10000 + date.month() * 100 + date.day();
}

QDate DateInYear(int year, int month, int day) {
  if (month == 2 && day == 29 && !QDate::isLeapYear(year)) return QDate(year, 2, 28);
  return QDate(year, month, day);
}

}  // namespace werkbank::calendar
