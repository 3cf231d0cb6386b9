#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "calendar/calendar_fixture.h"
#include "settings/settings_store.h"
#include "support/scripted_dialogs.h"
#include "support/widget_driver.h"

// Resources of a static library are brought in from outside every namespace.
inline void InitCalendarResources() { Q_INIT_RESOURCE(calendar); }

namespace werkbank::testing {

// The calendar windows in a temporary application directory, the clock on a chosen day,
// messages answered by a script; the reminder does not run on opening unless a test asks.
class CalendarWindowTest : public CalendarTest {
 protected:
  void SetUp() override {
    InitCalendarResources();
    SetStart2("0");
  }
  static void SetStart2(const QString& value) { EXPECT_TRUE(WriteSetting("Kalender", "Start", "Start2", value)); }
  static QString Tage() { return ReadSetting("Werkbank", "Kalender", "Tage", "fehlt"); }

  platform::ScriptedDialogs dialogs_;
};

}  // namespace werkbank::testing
