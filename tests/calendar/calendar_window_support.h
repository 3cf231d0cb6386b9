#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "calendar/calendar_fixture.h"
#include "platform/scripted_dialogs.h"
#include "shell/settings_store.h"

// Resources of a static library are brought in from outside every namespace.
inline void InitCalendarResources() { Q_INIT_RESOURCE(calendar); }

namespace werkbank::testing {

template <typename T = QWidget>
T* Control(const QWidget& window, const QString& name) {
  T* control = window.findChild<T*>(name);
  EXPECT_NE(control, nullptr) << qPrintable(name);
  return control;
}

// Acts on the next modal dialog of that object name once it shows: the step about to run
// opens it with exec() and only returns when the action has closed it. Gives up after a
// few thousand turns of the event loop, so a dialog that never comes cannot stall a test.
inline void WhenModalShows(const QString& objectName, std::function<void(QWidget&)> act) {
  auto* poll = new QTimer;
  auto turns = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, [poll, turns, objectName, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->objectName() == objectName && modal->isVisible()) {
      poll->stop();
      poll->deleteLater();
      act(*modal);
    } else if (++*turns > 5000) {
      poll->stop();
      poll->deleteLater();
      ADD_FAILURE() << "no modal dialog " << qPrintable(objectName);
    }
  });
  poll->start(0);
}

// The calendar windows in a temporary application directory, the clock on a chosen day,
// messages answered by a script; the reminder does not run on opening unless a test asks.
class CalendarWindowTest : public CalendarTest {
 protected:
  void SetUp() override {
    InitCalendarResources();
    SetStart2("0");
  }
  static void SetStart2(const QString& value) { WriteSetting("Kalender", "Start", "Start2", value); }
  static QString Tage() { return ReadSetting("Werkbank", "Kalender", "Tage", "fehlt"); }

  platform::ScriptedDialogs dialogs_;
};

}  // namespace werkbank::testing
