#pragma once

#include <QDate>
#include <QDateTime>

namespace werkbank::platform {

// The system date and time, as every rule that depends on "today" asks for it.
// Tests fix the clock to a chosen moment; whole-program tests use faketime instead.
QDateTime Now();
QDate Today();

void SetFixedNow(const QDateTime& moment);  // an invalid moment lets the clock run again

}  // namespace werkbank::platform
