/*
 * Connects launcher tile 1 to a single address window, opened by the first click and brought to
 * the front by later ones. The shared QPointer becomes null when the window is destroyed, so the
 * next click opens a new one.
 */
#include "addressbook/address_tile.h"

#include <QPointer>

#include "addressbook/adress_window.h"
#include "launcher/tile_table.h"
#include "platform/ui/mouse_pointer.h"

namespace werkbank::addressbook {
namespace {

QPointer<Adress>& OpenWindow() {
  static QPointer<Adress> window;
  return window;
}

void OpenFromTile(QWidget* launcher, launcher::TilePart part) {
  if (part == launcher::TilePart::Picture) return;
  QPointer<Adress>& window = OpenWindow();
  if (window) {
    window->showNormal();
    window->raise();
    window->activateWindow();
    return;
  }
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  window = Adress::Open(launcher);
  // On success the hourglass stays until the window becomes active and resets it.
  if (!window) platform::SetMousePointer(platform::MousePointer::Normal);
}

}  // namespace

void RegisterAddressTile() {
  launcher::RegisterTile(1, {OpenFromTile, [] {
                               QPointer<Adress>& window = OpenWindow();
                               return !window || window->close();
                             }});
}

Adress* OpenAddressWindow() { return OpenWindow().data(); }

}  // namespace werkbank::addressbook
