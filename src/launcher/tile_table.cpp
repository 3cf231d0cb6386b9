/*
 * Keeps the actions that subsystems register for tiles and menu items and runs them on request.
 * Both tables are created at first use, so a registration made during another file's static
 * initialisation already finds them.
 */
#include "launcher/tile_table.h"

#include <QHash>
#include <array>

#include "launcher/launcher_layout.h"

namespace werkbank::launcher {
namespace {

std::array<TileAction, kTileCount>& Table() {
  static std::array<TileAction, kTileCount> table;
  return table;
}

QHash<QString, std::function<void(QWidget*)>>& MenuItems() {
  static QHash<QString, std::function<void(QWidget*)>> items;
  return items;
}

}  // namespace

void RegisterTile(int tile, TileAction action) {
  if (tile < 1 || tile > kTileCount) return;
  Table()[tile - 1] = std::move(action);
}

void OpenTile(int tile, QWidget* launcher, TilePart part) {
  if (tile < 1 || tile > kTileCount) return;
  // A copy: the action may register tiles itself.
  const auto open = Table()[tile - 1].open;
  if (open) open(launcher, part);
}

bool CloseTileWindows() {
  // Goes from tile 1 upwards; windows closed before a refusal stay closed.
  for (const TileAction& action : Table())
    if (action.close && !action.close()) return false;
  return true;
}

void RegisterMenuItem(const QString& name, std::function<void(QWidget* launcher)> open) {
  MenuItems().insert(name, std::move(open));
}

bool MenuItemRegistered(const QString& name) { return MenuItems().contains(name); }

void OpenMenuItem(const QString& name, QWidget* launcher) {
  // value() returns a copy, and an empty function for an unknown name, which the next line skips.
  const auto open = MenuItems().value(name);
  if (open) open(launcher);
}

}  // namespace werkbank::launcher
