#pragma once

namespace werkbank {

// Registers the tile of every subsystem in the launcher's tile table. A new subsystem adds
// its registration here.
void RegisterSuiteTiles();

}  // namespace werkbank
