/*
 * Checks how milliseconds are turned into minutes and seconds, then drives a CDPlayer dialog
 * against a FakeMediaDevice, so no drive is needed. The fixture holds one device and one window
 * built on it. A test sets the disc, the position or the result of opening on the device, presses
 * buttons or notifies the window, and reads back the labels, the refresh interval and the recorded
 * calls. Activate is what opens the disc, and the record of calls grows until a test clears it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "media/cd_player_window.h"
#include "media/media_control_bar.h"
#include "media/time_text.h"
#include "support/media_doubles.h"
#include "support/widget_driver.h"

using namespace werkbank;
using namespace werkbank::media;
using platform::FakeMediaDevice;
using platform::MediaError;
using werkbank::testing::Click;
using werkbank::testing::Control;

namespace {

TEST(MinutesSeconds, ShowsWholeMinutesAndTwoDigitSeconds) {
  // Parts of a second are cut off, not rounded: 245999 ms still gives 4:05. Minutes do not carry
  // into hours, so 3720000 ms, or 3720 seconds, reads 62:00, and a negative time reads as zero.
  const struct {
    qint64 ms;
    const char* text;
  } cases[] = {{0, "0:00"},      {999, "0:00"},    {1000, "0:01"},     {187000, "3:07"},
               {245000, "4:05"}, {245999, "4:05"}, {3720000, "62:00"}, {3900000, "65:00"},
               {-1500, "0:00"},  {59999, "0:59"},  {60000, "1:00"}};
  for (const auto& c : cases) EXPECT_EQ(MinutesSeconds(c.ms), QLatin1String(c.text)) << c.ms;
}

class CdPlayerWindow : public ::testing::Test {
 protected:
  // A disc of a 4:05 track, a 65-minute track and a short one.
  void SetUp() override { device_.SetDisc({245000, 3900000, 30000}); }

  QString Text(const char* name) { return Control<QLabel>(window_, QString::fromLatin1(name))->text(); }
  void Press(MediaControlBar::Button button) { Click(window_.Control().ButtonOf(button)); }
  // The window becomes active, as when it opens or the user comes back to it.
  void Activate() {
    // Sent by hand below: sendEvent returns only after the window has handled the event, so a test
    // may read labels and calls right after Activate.
    QEvent activation(QEvent::ActivationChange);
    window_.show();
    window_.activateWindow();
    QApplication::setActiveWindow(&window_);
    QApplication::sendEvent(&window_, &activation);
  }

  // Declared before window_, which is built on it: members are constructed in this order and
  // destroyed in reverse, so the device outlives the window.
  FakeMediaDevice device_;
  CDPlayer window_{device_, QStringLiteral("/tmp/disc.cue")};
};

TEST_F(CdPlayerWindow, NamesAndCaptions) {
  EXPECT_EQ(window_.objectName(), "CDPlayer");
  EXPECT_EQ(window_.windowTitle(), "Audio-Cdplayer ");
  EXPECT_EQ(Control<QPushButton>(window_, "Command1")->text(), " &Lade");
  EXPECT_EQ(Control<QPushButton>(window_, "CDEnd")->text(), "&CD-Player beenden");
  EXPECT_EQ(Control<QPushButton>(window_, "Command2")->text(), "&Fenster schließen");
  for (const char* name : {"Infotracks", "ZeitGesamt", "ZeitGespielt", "GesamtRest", "InfoTrack", "zeittitel",
                           "TitelGespielt", "Titelrest", "picTitel", "picCD", "Picture1", "MMControl1"})
    Control<QWidget>(window_, QString::fromLatin1(name));
}

TEST_F(CdPlayerWindow, ActivationOpensTheDiscAndShowsItsTimes) {
  Activate();
  EXPECT_EQ(device_.Calls().value(0), "Open /tmp/disc.cue");
  EXPECT_FALSE(Control<QPushButton>(window_, "Command1")->isEnabled());
  EXPECT_EQ(Text("Infotracks"), " 3");
  EXPECT_EQ(Text("InfoTrack"), " 1");
  // 245 + 3900 + 30 seconds make 4175, which is 69 minutes and 35 seconds.
  EXPECT_EQ(Text("ZeitGesamt"), "69:35");
  EXPECT_EQ(Text("zeittitel"), "4:05");
  EXPECT_EQ(Text("Titelrest"), "4:05");

  // Into the second track: 65 minutes long, 10 seconds of it played.
  device_.SetPosition(255000);
  // The new position reaches the labels through this notification. At 255 s the first 245 s belong
  // to track 1, so 10 s of track 2 are played and 3900 - 10 = 3890 s, or 64:50, remain. For the
  // disc it is 4175 - 255 = 3920 s, or 65:20.
  window_.Control().NotifyStatus();
  EXPECT_EQ(Text("InfoTrack"), " 2");
  EXPECT_EQ(Text("zeittitel"), "65:00");
  EXPECT_EQ(Text("TitelGespielt"), "0:10");
  EXPECT_EQ(Text("Titelrest"), "64:50");
  EXPECT_EQ(Text("ZeitGespielt"), "4:15");
  EXPECT_EQ(Text("GesamtRest"), "65:20");

  // Coming back to the window does not open the playing disc again.
  device_.ClearCalls();
  Press(MediaControlBar::Button::Play);
  Activate();
  EXPECT_EQ(device_.Mode(), platform::MediaMode::Playing);
  EXPECT_FALSE(device_.Calls().contains("Close"));
}

TEST_F(CdPlayerWindow, PlayRefreshesEverySecondUntilPauseOrStop) {
  Activate();
  // The steps run in order on one window, so the second Play shows that the refresh comes back
  // after a pause. An interval of 0 means no periodic refresh.
  const struct {
    MediaControlBar::Button button;
    int interval;
  } steps[] = {{MediaControlBar::Button::Play, 1000},
               {MediaControlBar::Button::Pause, 0},
               {MediaControlBar::Button::Play, 1000},
               {MediaControlBar::Button::Stop, 0}};
  for (const auto& step : steps) {
    Press(step.button);
    EXPECT_EQ(window_.Control().UpdateInterval(), step.interval) << int(step.button);
  }
  // Stop rewinds to the start of the disc.
  EXPECT_EQ(device_.Position(), 0);
  EXPECT_TRUE(device_.Calls().contains("Seek 0"));
  EXPECT_TRUE(device_.Calls().contains("Track 1"));
}

TEST_F(CdPlayerWindow, PrevIsSentWhileTheRestOfTheTrackShowsOneSecond) {
  Activate();
  // The rest of the 245000 ms track is cut to whole seconds, so 0:01 stands for 1999 down to 1000
  // ms. The rows sit on both edges of that range.
  const struct {
    qint64 position;
    bool prev;
  } cases[] = {
      {243000, false},                  // 2 s left: 0:02
      {243001, true},                   // 1.999 s left: 0:01
      {243500, true},  {244000, true},  // 1 s left
      {244001, false},                  // 0.999 s left: 0:00
      {10000, false},
  };
  for (const auto& c : cases) {
    device_.SetPosition(c.position);
    // Cleared before the notification so that the count covers this row alone; a second Prev for
    // the same notification would fail too.
    device_.ClearCalls();
    window_.Control().NotifyStatus();
    EXPECT_EQ(device_.Calls().count("Prev"), c.prev ? 1 : 0) << c.position << " " << qPrintable(Text("Titelrest"));
  }
}

TEST_F(CdPlayerWindow, EjectEnablesLoadWhichOpensAgain) {
  Activate();
  Press(MediaControlBar::Button::Play);
  // The tray is open: nothing to open until the user loads.
  device_.SetOpenResult(MediaError::Access);
  // Eject tries to open the disc again at once, which is why the failing result has to be set
  // before this press.
  Press(MediaControlBar::Button::Eject);
  EXPECT_TRUE(device_.Calls().contains("Eject"));
  EXPECT_TRUE(Control<QPushButton>(window_, "Command1")->isEnabled());
  EXPECT_EQ(window_.Control().UpdateInterval(), 0);
  EXPECT_EQ(device_.Mode(), platform::MediaMode::NotOpen);
  EXPECT_EQ(Text("ZeitGesamt"), "69:35");  // the display keeps its last values

  device_.SetOpenResult(MediaError::None);
  device_.SetDisc({120000});
  Click(Control<QPushButton>(window_, "Command1"));
  EXPECT_FALSE(Control<QPushButton>(window_, "Command1")->isEnabled());
  EXPECT_EQ(Text("Infotracks"), " 1");
  EXPECT_EQ(Text("ZeitGesamt"), "2:00");
}

TEST_F(CdPlayerWindow, EjectOfADiscThatComesBackPlaysOn) {
  Activate();
  Press(MediaControlBar::Button::Eject);  // an image: opened again at once
  EXPECT_FALSE(Control<QPushButton>(window_, "Command1")->isEnabled());
  // The refresh runs although the device is Stopped and Play was not pressed, so the interval
  // alone does not tell whether a track plays.
  EXPECT_EQ(window_.Control().UpdateInterval(), 1000);
  EXPECT_EQ(device_.Mode(), platform::MediaMode::Stopped);
}

TEST_F(CdPlayerWindow, NoDriveNoDiscStaysSilentAndUsable) {
  device_.SetOpenResult(MediaError::Access);
  Activate();
  EXPECT_TRUE(Control<QPushButton>(window_, "Command1")->isEnabled());
  for (auto button : {MediaControlBar::Button::Play, MediaControlBar::Button::Next, MediaControlBar::Button::Prev,
                      MediaControlBar::Button::Stop, MediaControlBar::Button::Eject})
    Press(button);
  Click(Control<QPushButton>(window_, "Command1"));
  window_.Control().NotifyStatus();
  EXPECT_EQ(Text("Infotracks"), " 0");
  EXPECT_EQ(Text("ZeitGesamt"), "0:00");
  EXPECT_TRUE(Control<QPushButton>(window_, "Command1")->isEnabled());
  EXPECT_TRUE(window_.isVisible());
}

TEST_F(CdPlayerWindow, CloseWindowMinimisesAndPlaysOnButEndStopsAndRewinds) {
  Activate();
  Press(MediaControlBar::Button::Play);
  // Away from 0, so that position 0 at the end proves a rewind.
  device_.SetPosition(300000);
  Click(Control<QPushButton>(window_, "Command2"));
  EXPECT_TRUE(window_.isMinimized());
  EXPECT_EQ(device_.Mode(), platform::MediaMode::Playing);
  EXPECT_FALSE(device_.Calls().contains("Stop"));

  window_.showNormal();
  Click(Control<QPushButton>(window_, "CDEnd"));
  EXPECT_FALSE(window_.isVisible());
  EXPECT_EQ(window_.result(), QDialog::Accepted);
  EXPECT_EQ(device_.Position(), 0);
  EXPECT_NE(device_.Mode(), platform::MediaMode::Playing);
  EXPECT_EQ(window_.Control().UpdateInterval(), 0);
}

}  // namespace
