#pragma once

namespace werkbank::media {

// The launcher's media tiles, all modal: "Bild-View" (5), "Icon-View" (6), "Audio-CD" (7),
// "AVI" (8, not modal from its picture) and "Wave" (10).
void RegisterMediaTiles();

}  // namespace werkbank::media
