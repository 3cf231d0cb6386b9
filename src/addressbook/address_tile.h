#pragma once

namespace werkbank::addressbook {

class Adress;

// The launcher's "Adressen" tile (tile 1): the one address window, not modal. Its picture
// does nothing; when the launcher ends, the window closes first and may refuse.
void RegisterAddressTile();

// The address window the tile opened, while it is open; nullptr otherwise.
Adress* OpenAddressWindow();

}  // namespace werkbank::addressbook
