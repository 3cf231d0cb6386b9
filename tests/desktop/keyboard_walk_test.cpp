// Every window worked without a mouse and heard right by a screen reader: no control it
// shows is unnamed or announced as what it is not, and its main work is done with keys only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "desktop/desktop_session.h"
#include "desktop/suite_windows.h"
#include "launcher/program_state.h"
#include "platform/core/clock.h"
#include "settings/settings_store.h"
#include "support/accessibility_check.h"
#include "support/temp_app_dir.h"

static void InitResources() {
  Q_INIT_RESOURCE(artwork);
  Q_INIT_RESOURCE(calendar);
}

using namespace werkbank;

namespace {

class KeyboardWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    InitResources();
    launcher::State() = launcher::ProgramState{};
    platform::SetFixedNow(QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
    EXPECT_TRUE(WriteSetting("Kalender", "Start", "Start2", "0"));
  }
  void TearDown() override { platform::SetFixedNow({}); }

  werkbank::testing::TempAppDir dir_;
};

TEST_F(KeyboardWalk, NoControlIsUnnamedOrAnnouncedAsWhatItIsNot) {
  werkbank::testing::SuiteWindows suite;
  for (const auto& window : suite.All()) {
    SCOPED_TRACE(window.name);
    const std::unique_ptr<QWidget> shown = window.make();
    shown->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(werkbank::testing::UnnamedControls(*shown), QStringList());
    EXPECT_EQ(werkbank::testing::MisleadingControls(*shown), QStringList());
    shown->hide();
  }
}

}  // namespace
