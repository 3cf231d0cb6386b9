/*
 * Drives the video player window by clicking its controls and compares what its labels, scroll bar
 * and message boxes show with what the device was asked to do. Most tests run on a fake device
 * that plays a made-up video, so call order and play state can be checked exactly; the last two
 * generate a real video and use the platform's own device. The fixture writes the remembered
 * folder and file to the settings before a window is built. A test then opens the window, clicks
 * Command1 to load and play, and looks at the result. The layout arithmetic and the copy window
 * are tested without the fixture.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QtEndian>

#include "media/avi_player_window.h"
#include "media/avibild_window.h"
#include "media/file_browser.h"
#include "media/media_control_bar.h"
#include "media/video_layout.h"
#include "platform/media/media_device.h"
#include "platform/ui/twips.h"
#include "settings/settings_store.h"
#include "support/hang_guard.h"
#include "support/widget_driver.h"
#include "viewer_support.h"

using namespace werkbank;
using namespace werkbank::media;
using platform::FakeMediaDevice;
using werkbank::testing::Click;
using werkbank::testing::Control;

namespace {

TEST(VideoLayout, HousingAndLargeStep) {
  EXPECT_EQ(HousingSize({320, 240}), QSize(400, 336));
  // A video that fits keeps its own size, and a larger one shrinks in proportion. 1920 x 1080 is
  // four times too wide for 480, which gives 480 x 270. 100 x 4000 is limited by its height, and
  // 100 * 328 / 4000 = 8.2 becomes 8.
  EXPECT_EQ(VideoAreaSize({320, 240}, {480, 328}), QSize(320, 240));
  EXPECT_EQ(VideoAreaSize({1920, 1080}, {480, 328}), QSize(480, 270));
  EXPECT_EQ(VideoAreaSize({100, 4000}, {480, 328}), QSize(8, 328));
  // The large step is a twentieth of the frames, rounded down but at least 1. So 39 still gives 1
  // and 40 gives 2, while 19 and 1 would come to 0 without the lower limit.
  const struct {
    qint64 frames;
    int step;
  } steps[] = {{100, 5}, {30, 1}, {19, 1}, {1, 1}, {40000, 2000}, {39, 1}, {40, 2}};
  for (const auto& s : steps) EXPECT_EQ(LargeStep(s.frames), s.step) << s.frames;
}

class AviPlayerWindow : public werkbank::testing::MediaWindowTest {
 protected:
  void SetUp() override {
    MediaWindowTest::SetUp();
    // One byte is enough content, because these files only have to appear in the list; the fake
    // device takes its video from SetMedium.
    for (const char* name : {"a.avi", "b.avi", "c.mp4"}) ASSERT_TRUE(werkbank::testing::WriteFile(Media(name), "x"));
    // The settings have to be written before Open builds a window. The name is the second of the
    // three files, so a window that merely took the first row would be noticed.
    EXPECT_TRUE(WriteSetting(kWerkbankSettings, QStringLiteral("Avi_view"), QStringLiteral("Pfad"), Media()));
    EXPECT_TRUE(
        WriteSetting(kWerkbankSettings, QStringLiteral("Avi_view"), QStringLiteral("Name"), QStringLiteral("b.avi")));
  }
  // A window on the test double, shown; the double plays a video of that many frames.
  std::unique_ptr<AviPlayer> Open(qint64 frames, QSize size = {320, 240}) {
    auto device = std::make_unique<FakeMediaDevice>();
    // The raw pointer is taken before the device moves into the window, which owns it from then
    // on.
    device_ = device.get();
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 10));
    // Each frame lasts 40 ms, so 100 frames make a video of 4000 ms. The same picture stands for
    // the whole video, and its colour is what later tests look for on the screen and the
    // clipboard.
    device_->SetMedium({{frames * 40}, frames, size, picture});
    auto window = std::make_unique<AviPlayer>(std::move(device), Drives());
    window->show();
    return window;
  }
  // Belongs to the window that Open returned last. Use it only while that window lives; another
  // call to Open points it at a new device.
  FakeMediaDevice* device_ = nullptr;
};

TEST_F(AviPlayerWindow, SelectsTheRememberedFileAndOpensNothingYet) {
  auto window = Open(100);
  EXPECT_EQ(window->windowTitle(), "AVI-Player");
  EXPECT_EQ(window->Browser().SelectedName(), "b.avi");
  // The log is joined into one string so that an open call is found whatever arguments follow it.
  EXPECT_FALSE(device_->Calls().join(',').contains("Open"));
  EXPECT_FALSE(Control<QGroupBox>(*window, "frAbspielPos")->isVisible());
  EXPECT_TRUE(Control<QLabel>(*window, "pbTestBild")->isVisible());
  EXPECT_FALSE(Control<QLabel>(*window, "pbLeinwand")->isVisible());
}

TEST_F(AviPlayerWindow, WithoutASelectedFileNothingOpens) {
  auto window = Open(100);
  // Row -1 takes away the selection that the remembered name made.
  window->Browser().SelectRow(-1);
  Click(Control<QPushButton>(*window, "Command1"));
  EXPECT_EQ(MessagesShown(), QStringList{"keine Datei ausgewählt!"});
  EXPECT_EQ(dialogs_.Shown().front().icon, platform::MsgIcon::None);
  EXPECT_EQ(MessageSounds(), 1);
  // The log was not cleared, so this is everything since the window was built: the click rewinds
  // and closes the device, but no open call follows.
  EXPECT_EQ(device_->Calls(), QStringList({"Seek 0", "Close"}));
}

TEST_F(AviPlayerWindow, ScrollBarCountsFramesWithATwentiethAsLargeStep) {
  const struct {
    qint64 frames;
    int step;
  } cases[] = {{100, 5}, {30, 1}, {40000, 2000}};  // beyond 16 bits it plays all the same
  for (const auto& c : cases) {
    auto window = Open(c.frames);
    Click(Control<QPushButton>(*window, "Command1"));
    const auto* scroll = Control<QScrollBar>(*window, "hrStatus");
    // The range ends at the frame count itself, so 100 frames give the positions 0 to 100.
    EXPECT_EQ(scroll->maximum(), c.frames);
    EXPECT_EQ(scroll->pageStep(), c.step);
    // The dialogs are not cleared between the cases, so a message from an earlier one would show
    // up here too.
    EXPECT_TRUE(MessagesShown().isEmpty()) << c.frames;
    EXPECT_EQ(device_->Mode(), platform::MediaMode::Playing) << c.frames;
    EXPECT_EQ(Control<QLabel>(*window, "lbFramesMax")->text(), QLatin1Char(' ') + QString::number(c.frames));
    EXPECT_EQ(Control<QLabel>(*window, "lbMsMax")->text(), QLatin1Char(' ') + QString::number(c.frames * 40));
    EXPECT_TRUE(Control<QGroupBox>(*window, "frAbspielPos")->isVisible());
  }
}

TEST_F(AviPlayerWindow, VideoAreaTakesTheVideosSizeInsideAHousingAroundIt) {
  auto window = Open(100, {320, 240});
  Click(Control<QPushButton>(*window, "Command1"));
  const auto* screen = Control<QLabel>(*window, "pbLeinwand");
  const auto* housing = Control<QLabel>(*window, "gehaeuse");
  EXPECT_EQ(screen->size(), QSize(320, 240));
  EXPECT_EQ(housing->size(), QSize(400, 336));
  // The video is centred in its housing: with 400 x 336 around 320 x 240, 40 pixels remain left
  // and right and 48 above and below.
  EXPECT_EQ(screen->geometry().center(), housing->geometry().center());
  EXPECT_TRUE(screen->isVisible());
  EXPECT_FALSE(Control<QLabel>(*window, "pbTestBild")->isVisible());
  EXPECT_EQ(screen->pixmap().toImage().pixelColor(5, 5), QColor(200, 40, 10));
}

TEST_F(AviPlayerWindow, ScrollBarMovesTheVideoOnlyWhenItDoesNotPlay) {
  auto window = Open(100);
  Click(Control<QPushButton>(*window, "Command1"));
  auto* scroll = Control<QScrollBar>(*window, "hrStatus");
  // Opening and playing have already left calls in the log; they go so that an empty log means the
  // scroll bar sent nothing.
  device_->ClearCalls();
  scroll->setValue(40);  // playing: nothing
  EXPECT_TRUE(device_->Calls().isEmpty());
  // The other direction: the device moves on, and a status notice carries its position to the
  // scroll bar, which still stood at 40 from the ignored move.
  device_->SetPosition(12);
  window->Control().NotifyStatus();
  EXPECT_EQ(scroll->value(), 12);

  Click(window->Control().ButtonOf(MediaControlBar::Button::Pause));
  // Cleared again after the pause, so that the one seek expected below can only come from the
  // scroll bar.
  device_->ClearCalls();
  scroll->setValue(70);
  EXPECT_EQ(device_->Calls(), QStringList{"Seek 70"});
  EXPECT_EQ(device_->Position(), 70);
}

TEST_F(AviPlayerWindow, StepButtonsGoToStartAndEnd) {
  auto window = Open(100);
  Click(Control<QPushButton>(*window, "Command1"));
  device_->ClearCalls();
  Click(window->Control().ButtonOf(MediaControlBar::Button::Step));
  Click(window->Control().ButtonOf(MediaControlBar::Button::Back));
  // The end is the frame count, 100, the same value as the scroll bar's maximum.
  EXPECT_EQ(device_->Calls(), QStringList({"Seek 100", "Seek 0"}));
}

TEST_F(AviPlayerWindow, OpenErrorsHaveTheirMessages) {
  // The two failures differ in more than their text: a file that does not load leaves the drive
  // list on D:, while an access error moves it to C:.
  const struct {
    platform::MediaError error;
    const char* message;
    QChar drive;
  } cases[] = {
      {platform::MediaError::NotLoadable, "Datei konnte nicht geladen werden.", QLatin1Char('D')},
      {platform::MediaError::Access, "Laufwerksfehler oder Zugriffsfehler", QLatin1Char('C')},
  };
  for (const auto& c : cases) {
    dialogs_.Clear();
    auto window = Open(100);
    // The result is set on each new device after Open, which creates it, and before the click that
    // makes the window load the file.
    device_->SetOpenResult(c.error, QStringLiteral("Der Grund."));
    Click(Control<QPushButton>(*window, "Command1"));
    // The message names the file and the cause the device gives.
    EXPECT_EQ(MessagesShown(), QStringList{QString::fromUtf8(c.message) + "\n\n" + Media("b.avi") + "\nDer Grund."});
    EXPECT_EQ(dialogs_.Shown().front().title, "Werkbank");
    EXPECT_FALSE(Control<QLabel>(*window, "pbLeinwand")->isVisible());
    EXPECT_EQ(window->Browser().DriveList()->currentData().toChar(), c.drive);
  }
}

// The copy window is as wide as its picture and a margin, and never narrower than its
// caption needs in the title bar: a small video cut it to "Dieses Bild is… ischenablage".
TEST(AvibildWindow, IsWideEnoughForItsCaption) {
  for (const QSize picture : {QSize(32, 24), QSize(160, 120), QSize(900, 500)}) {
    const Avibild window{QImage(picture, QImage::Format_RGB32)};
    // Measured in bold, so that the caption also fits a title bar that draws it that way.
    QFont bold = window.font();
    bold.setBold(true);
    EXPECT_GT(window.width(), QFontMetrics(bold).horizontalAdvance(window.windowTitle())) << picture.width();
    EXPECT_GT(window.width(), picture.width()) << picture.width();
    EXPECT_EQ(window.height(), picture.height() + platform::TwipsToScreenY(350)) << picture.width();
  }
  // With a wide picture the caption no longer decides, so the width is exactly the picture plus
  // the margin of 100 twips.
  const Avibild large{QImage(900, 500, QImage::Format_RGB32)};
  EXPECT_EQ(large.width(), 900 + platform::TwipsToScreenX(100));
}

TEST_F(AviPlayerWindow, CopyingWithoutVideoSaysThereIsNoPicture) {
  auto window = Open(100);
  Click(Control<QPushButton>(*window, "Command2"));
  EXPECT_EQ(MessagesShown(), QStringList{"Keine Bilddaten vorhanden"});
  EXPECT_EQ(dialogs_.Shown().front().icon, platform::MsgIcon::Exclamation);
  EXPECT_EQ(window->CopyWindow(), nullptr);
}

TEST_F(AviPlayerWindow, CopyPutsTheFrameOnTheClipboardAndShowsIt) {
  auto window = Open(100);
  Click(Control<QPushButton>(*window, "Command1"));
  // Emptied first, so that the image read back can only come from this copy.
  QGuiApplication::clipboard()->clear();
  Click(Control<QPushButton>(*window, "Command2"));
  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_EQ(copied.size(), QSize(320, 240));
  EXPECT_EQ(copied.pixelColor(160, 120), QColor(200, 40, 10));
  Avibild* shown = window->CopyWindow();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_FALSE(shown->isModal());
  EXPECT_EQ(shown->windowTitle(), "Dieses Bild ist in der Zwischenablage");
  QTest::mouseClick(Control<QLabel>(*shown, "Test"), Qt::LeftButton);
  // A window deleted later goes only when its deferred delete event is delivered. No event loop
  // runs here, so the event is sent by hand before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window->CopyWindow(), nullptr);
}

TEST_F(AviPlayerWindow, ClosingRemembersFolderAndFileAndClosesTheCopy) {
  {
    auto window = Open(100);
    window->Browser().SelectName(QStringLiteral("c.mp4"));
    Click(Control<QPushButton>(*window, "Command1"));
    Click(Control<QPushButton>(*window, "Command2"));
    window->reject();
    EXPECT_EQ(window->CopyWindow(), nullptr);
    // Checked inside the block, because the device is destroyed along with the window.
    EXPECT_EQ(device_->Mode(), platform::MediaMode::NotOpen);
  }
  EXPECT_EQ(ReadSetting(kWerkbankSettings, QStringLiteral("Avi_view"), QStringLiteral("Pfad")), Media());
  // The fixture stored b.avi, so c.mp4 shows that the window wrote the name itself.
  EXPECT_EQ(ReadSetting(kWerkbankSettings, QStringLiteral("Avi_view"), QStringLiteral("Name")), "c.mp4");
}

TEST_F(AviPlayerWindow, HostileFilesEndWithTheirCauseAndTheNextVideoPlays) {
  using werkbank::testing::HostileFile;
  ASSERT_TRUE(werkbank::testing::MakeVideo(Media("echt.avi"), 30, 64, 48));
  QFile good(Media("echt.avi"));
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  const QByteArray bytes = good.readAll();
  const QByteArray huge = werkbank::testing::WithAbsurdFrameSize(bytes);
  ASSERT_FALSE(huge.isEmpty());
  std::vector<HostileFile> files = werkbank::testing::CommonHostileFiles(
      QStringLiteral("avi"), QStringLiteral("Die Datei enthält kein Video in einem Format, das gelesen werden kann."));
  files.push_back({QStringLiteral("zufall.avi"),
                   werkbank::testing::RandomBytes(4096),
                   0,
                   {},
                   false,
                   QStringLiteral("Die Datei enthält kein Video in einem Format, das gelesen werden kann.")});
  // Only the first 600 bytes of the good video: it starts as a proper file and then breaks off.
  files.push_back({QStringLiteral("kopf.avi"),
                   bytes.left(600),
                   0,
                   {},
                   false,
                   QStringLiteral("Die Datei enthält kein Video in einem Format, das gelesen werden kann.")});
  files.push_back(
      {QStringLiteral("riesig.avi"),
       huge,
       0,
       {},
       false,
       QStringLiteral("Die Bilder des Videos lassen sich nicht lesen: ihre Größe fehlt oder ist unsinnig.")});
  // The platform's own device, since the fake never reads a file. One window serves all the rows,
  // so whatever a bad file leaves behind would disturb the good video after it.
  AviPlayer window(platform::CreateVideoDevice(), Drives());
  window.show();
  const werkbank::testing::HangGuard guard("the video player on a hostile file");
  for (const HostileFile& file : files) {
    dialogs_.Clear();
    PutInPlace(file, window.Browser());
    window.Browser().SelectName(file.name);
    Click(Control<QPushButton>(window, "Command1"));
    ExpectLoadMessage(file);
    EXPECT_FALSE(Control<QLabel>(window, "pbLeinwand")->isVisible()) << qPrintable(file.name);
    EXPECT_TRUE(window.isVisible());
    // The folder is chosen anew because an access error, as with the file that is gone, moves the
    // drive list away from D:.
    window.Browser().ChooseFolder(Media());
    window.Browser().SelectName(QStringLiteral("echt.avi"));
    Click(Control<QPushButton>(window, "Command1"));
    EXPECT_EQ(Control<QScrollBar>(window, "hrStatus")->maximum(), 30) << qPrintable(file.name);
    EXPECT_TRUE(Control<QLabel>(window, "pbLeinwand")->isVisible()) << qPrintable(file.name);
    // Still the one message of the bad file; the good video added none.
    EXPECT_EQ(dialogs_.Shown().size(), 1u) << qPrintable(file.name);
    QFile::remove(Media(file.name));
  }
}

TEST_F(AviPlayerWindow, PlaysAGeneratedVideoThroughFfmpeg) {
  ASSERT_TRUE(werkbank::testing::MakeVideo(Media("echt.avi"), 30, 64, 48));
  AviPlayer window(platform::CreateVideoDevice(), Drives());
  window.show();
  window.Browser().Reload();
  window.Browser().SelectName(QStringLiteral("echt.avi"));
  Click(Control<QPushButton>(window, "Command1"));
  EXPECT_TRUE(MessagesShown().isEmpty());
  EXPECT_EQ(Control<QScrollBar>(window, "hrStatus")->maximum(), 30);
  EXPECT_EQ(Control<QLabel>(window, "pbLeinwand")->size(), QSize(64, 48));
  // Paused first, because the scroll bar does not move a playing video.
  Click(window.Control().ButtonOf(MediaControlBar::Button::Pause));
  Control<QScrollBar>(window, "hrStatus")->setValue(20);
  // Frame 20 of the counting video: red 40.
  const QImage shown = Control<QLabel>(window, "pbLeinwand")->pixmap().toImage();
  EXPECT_NEAR(shown.pixelColor(32, 24).red(), 40, 6);
}

}  // namespace
