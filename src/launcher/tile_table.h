#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace werkbank::launcher {

// Which part of a tile the user double-clicked: the picture of some tiles acts differently.
enum class TilePart { Tile, Label, Picture };

// What a tile of the launcher does. Each subsystem registers the tiles that open its
// windows, so the launcher knows none of them.
struct TileAction {
  // Opens the tile's window with the launcher as parent; a modal window has closed again
  // when this returns.
  std::function<void(QWidget* launcher, TilePart part)> open;
  // Asked when the launcher ends, for windows that stay open beside it: closes them and
  // tells whether they let themselves be closed. Empty for tiles that leave nothing open.
  std::function<bool()> close;
};

// Tiles are numbered 1 to 10 as Pic1 to Pic10. Registering a tile again replaces it.
void RegisterTile(int tile, TileAction action);
// Runs the tile's action; a tile nobody registered does nothing.
void OpenTile(int tile, QWidget* launcher, TilePart part);
// Closes what the tiles left open; false as soon as one window refuses.
bool CloseTileWindows();

// Menu items of the launcher that open another subsystem's window, registered the same way
// by the item's name. The launcher greys an item nobody registered.
void RegisterMenuItem(const QString& name, std::function<void(QWidget* launcher)> open);
bool MenuItemRegistered(const QString& name);
void OpenMenuItem(const QString& name, QWidget* launcher);

}  // namespace werkbank::launcher
