/*
 * Checks what the media windows have in common: controls that a screen reader can name, a size
 * that fits the screen, and the launcher tiles that open them. The first test builds each window
 * from a table, shows it and inspects it. The others register the tiles and open windows through
 * the launcher, as modal windows that a callback has to close, or as a video player that stays
 * open beside the launcher.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "launcher/tile_table.h"
#include "media/avi_player_window.h"
#include "media/bmp_window.h"
#include "media/cd_player_window.h"
#include "media/iconview_window.h"
#include "media/media_tiles.h"
#include "media/musikbox_window.h"
#include "media/vollbild_window.h"
#include "settings/settings_store.h"
#include "support/accessibility_check.h"
#include "support/widget_driver.h"
#include "viewer_support.h"

using namespace werkbank;
using namespace werkbank::media;

namespace {

using MediaWindows = werkbank::testing::MediaWindowTest;

TEST_F(MediaWindows, EveryControlHasANameForAScreenReader) {
  // All four get the bytes of a picture whatever their extension; the sound and the video are
  // there for the file lists and are not played.
  for (const char* name : {"a.bmp", "b.ico", "c.wav", "d.avi"})
    ASSERT_TRUE(werkbank::testing::WritePicture(Media(QString::fromLatin1(name)), Qt::red));
  // The stored folders have to be in place before the windows are built.
  for (const char* section : {"bmp_view", "icon_view", "Avi_view"})
    EXPECT_TRUE(WriteSetting(kWerkbankSettings, QString::fromLatin1(section), QStringLiteral("Pfad"), Media()));
  EXPECT_TRUE(WriteSetting(kWerkbankSettings, QStringLiteral("icon_view"), QStringLiteral("Wav-Pfad"), Media()));
  // Declared ahead of the table because the first entry's lambda captures it by reference.
  platform::FakeMediaDevice cd;
  struct Case {
    const char* name;
    // A function rather than a finished window, so that each one is built in its turn and is gone
    // before the next.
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
    // The names are joined and compared with an empty string, so that a failure prints the
    // controls concerned and not just a count.
    EXPECT_EQ(werkbank::testing::UnnamedControls(*window).join(", ").toStdString(), "") << c.name;
    EXPECT_EQ(werkbank::testing::MisleadingControls(*window).join(", ").toStdString(), "") << c.name;
    // Every window but the full-screen view fits a screen of 1024 x 768.
    if (window->objectName() != QLatin1String("Vollbild")) {
      EXPECT_LE(window->frameGeometry().width(), 1024) << c.name;
      EXPECT_LE(window->frameGeometry().height(), 768) << c.name;
    }
    window->hide();
  }
}

}  // namespace

namespace {

TEST_F(MediaWindows, TilesOpenTheirWindows) {
  RegisterMediaTiles();
  // The part of the tile matters as well as its number: tile 8 opens a modal player from its tile
  // and its label, whereas its picture opens one that is not modal, as the next test shows.
  const struct {
    int tile;
    launcher::TilePart part;
    const char* window;
  } cases[] = {
      {5, launcher::TilePart::Tile, "bmp"},        {6, launcher::TilePart::Label, "iconview"},
      {7, launcher::TilePart::Tile, "CDPlayer"},   {8, launcher::TilePart::Tile, "aviPlayer"},
      {8, launcher::TilePart::Label, "aviPlayer"}, {10, launcher::TilePart::Picture, "MusikBox"},
  };
  for (const auto& c : cases) {
    bool shown = false;
    // Set up before OpenTile, because this callback is what closes the modal window. The flag
    // tells a window that appeared from a tile that opened nothing.
    werkbank::testing::WhenModalShows(QString::fromLatin1(c.window), [&](QWidget& window) {
      shown = true;
      window.close();
    });
    launcher::OpenTile(c.tile, nullptr, c.part);
    EXPECT_TRUE(shown) << c.tile;
  }
}

TEST_F(MediaWindows, TheVideoPlayerFromItsPictureStaysBesideTheLauncher) {
  RegisterMediaTiles();
  QWidget launcherWindow;
  launcher::OpenTile(8, &launcherWindow, launcher::TilePart::Picture);
  launcher::OpenTile(8, &launcherWindow, launcher::TilePart::Picture);  // the same window again
  // The player is a child of the launcher window given to OpenTile, so a second one would be
  // counted here.
  const auto players = launcherWindow.findChildren<AviPlayer*>();
  ASSERT_EQ(players.size(), 1);
  EXPECT_TRUE(players.front()->isVisible());
  EXPECT_FALSE(players.front()->isModal());
  EXPECT_TRUE(launcher::CloseTileWindows());
  // Delivers the pending deferred deletes; until then a closed player could still be found among
  // the children.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(launcherWindow.findChildren<AviPlayer*>().isEmpty());
}

}  // namespace
