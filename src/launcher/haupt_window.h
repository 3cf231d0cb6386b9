#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <array>

#include "launcher/launcher_layout.h"
#include "launcher/tile_table.h"

class QAction;
class QLabel;

namespace werkbank::platform {
class MusicPlayer;
}

namespace werkbank::launcher {

class MediaControl;

// The launcher `haupt`: ten tiles that open the suite's applications, the menu "Diverses",
// the background music control, and a layout that survives the program.
class Haupt : public QMainWindow {
  Q_OBJECT
 public:
  explicit Haupt(platform::MusicPlayer& musicPlayer, QWidget* parent = nullptr);

  // The start sequence's settings steps: colours, geometry, tiles, window state, sound.
  void RestoreFromSettings();

  void ApplyTileColours();
  void ResetLayout();
  // The layout as it stands now, in twips, with the normal geometry when maximised or
  // minimised.
  LauncherLayout CurrentLayout() const;

  void SetBackgroundColour(const QColor& colour);
  void SetTextColour(const QColor& colour);
  const QColor& BackgroundColour() const { return background_; }
  const QColor& TextColour() const { return text_; }

  // A double-click on a tile, its label or its picture.
  void OpenTile(int tile, TilePart part);

  MediaControl& MusicControl() { return *music_; }

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Tile {
    QWidget* frame = nullptr;
    QLabel* picture = nullptr;
    QLabel* label = nullptr;
  };

  void BuildTiles();
  // Enter or Space opens the tile with the focus, the arrow keys go to the next tile.
  bool TileKey(int index, QEvent* event);
  void BuildMenu();
  void OnActivate();
  void PlaceTile(int index, QPoint twips);
  void ApplyWindowGeometry(const QRect& twips);
  void ToggleSound();
  void ShowAbout();
  void OpenReadMe();
  void OpenColourDialog();
  void OpenMusicDialog();
  void OpenStartDialog();

  MediaControl* music_;
  std::array<Tile, kTileCount> tiles_;
  // Positions in twips as last placed, so that values survive the round trip through whole
  // screen pixels unchanged unless the user moved something.
  LauncherLayout placed_;
  QRect placedPixels_;
  std::array<QPoint, kTileCount> placedTilePixels_{};
  QPoint dragOrigin_;
  QColor background_;
  QColor text_;
  QAction* soundItem_ = nullptr;
};

// Opens the tray of the CD drive, under the hourglass; reports nothing.
void EjectCdTray();

// The tiles the launcher serves itself: the CD tray.
void RegisterLauncherTiles();

}  // namespace werkbank::launcher
