#pragma once

namespace werkbank::addressbook {

// The launcher's "Adressen" tile (tile 1): the one address window, not modal. Its picture
// does nothing; when the launcher ends, the window closes first and may refuse.
void RegisterAddressTile();

}  // namespace werkbank::addressbook
