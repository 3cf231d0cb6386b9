/*
 * Answers every request for the time through Now, where a valid fixed moment takes precedence over
 * the system clock.
 */
#include "platform/core/clock.h"

namespace werkbank::platform {
namespace {

// Starts out invalid, so the real clock runs until SetFixedNow is called.
QDateTime& FixedMoment() {
  static QDateTime moment;
  return moment;
}

}  // namespace

QDateTime Now() {
  const QDateTime& fixed = FixedMoment();
  return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

QDate Today() { return Now().date(); }

void SetFixedNow(const QDateTime& moment) { FixedMoment() = moment; }

}  // namespace werkbank::platform
