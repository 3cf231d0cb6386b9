#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "media/avi_player_window.h"
#include "media/bmp_window.h"
#include "media/cd_player_window.h"
#include "media/iconview_window.h"
#include "media/musikbox_window.h"
#include "settings/settings_store.h"
#include "support/accessibility_check.h"
#include "viewer_support.h"

using namespace werkbank;
using namespace werkbank::media;

namespace {

using MediaWindows = werkbank::testing::MediaWindowTest;

TEST_F(MediaWindows, EveryControlHasANameForAScreenReader) {
  for (const char* name : {"a.bmp", "b.ico", "c.wav", "d.avi"})
    ASSERT_TRUE(werkbank::testing::WritePicture(Media(QString::fromLatin1(name)), Qt::red));
  for (const char* section : {"bmp_view", "icon_view", "Avi_view"})
    WriteSetting(kWerkbankSettings, QString::fromLatin1(section), QStringLiteral("Pfad"), Media());
  WriteSetting(kWerkbankSettings, QStringLiteral("icon_view"), QStringLiteral("Wav-Pfad"), Media());
  platform::FakeMediaDevice cd;
  struct Case {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
  };
  const Case cases[] = {
      {"CDPlayer", [&] { return std::make_unique<CDPlayer>(cd, QString()); }},
      {"MusikBox", [&] { return std::make_unique<MusikBox>(Drives()); }},
      {"aviPlayer",
       [&] { return std::make_unique<AviPlayer>(std::make_unique<platform::FakeMediaDevice>(), Drives()); }},
      {"avibild", [] { return std::make_unique<Avibild>(QImage(32, 24, QImage::Format_RGB32)); }},
      {"bmp", [&] { return std::make_unique<Bmp>(Drives()); }},
      {"Vollbild", [] { return std::make_unique<Vollbild>(QImage(32, 24, QImage::Format_RGB32)); }},
      {"iconview", [&] { return std::make_unique<Iconview>(Drives()); }},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<QWidget> window = c.make();
    window->show();
    EXPECT_EQ(window->objectName(), QString::fromLatin1(c.name));
    EXPECT_EQ(werkbank::testing::UnnamedControls(*window).join(", ").toStdString(), "") << c.name;
    // Every window but the full-screen view fits a screen of 1024 x 768.
    if (window->objectName() != QLatin1String("Vollbild")) {
      EXPECT_LE(window->frameGeometry().width(), 1024) << c.name;
      EXPECT_LE(window->frameGeometry().height(), 768) << c.name;
    }
    window->hide();
  }
}

}  // namespace
