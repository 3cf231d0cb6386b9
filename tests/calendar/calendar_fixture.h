#pragma once

#include <gtest/gtest.h>

#include <QDate>

#include "calendar/calendar_store.h"
#include "platform/core/clock.h"
#include "support/temp_app_dir.h"

namespace werkbank::testing {

// A calendar in a temporary application directory with the clock set to a chosen day.
class CalendarTest : public ::testing::Test {
 protected:
  ~CalendarTest() override { platform::SetFixedNow({}); }

  void SetToday(int year, int month, int day) {
    platform::SetFixedNow(QDateTime(QDate(year, month, day), QTime(10, 0)));
  }
  static void Put(int month, int day, const QString& record) {
    EXPECT_TRUE(calendar::WriteCalendarEntry(month, day, record));
  }
  static QString Get(int month, int day) { return calendar::ReadCalendarEntry(month, day); }

  TempAppDir dir_;
};

}  // namespace werkbank::testing
