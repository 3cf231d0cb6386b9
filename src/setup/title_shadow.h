#pragma once

#include <array>

namespace werkbank::setup {

// The title's shadow: ten copies behind it, each 10 twips further right and down. Their
// colour numbers fall by 15 from white, copy by copy, and are then rotated twice by one
// place, so that the two darkest lie nearest the title.
inline constexpr int kShadowCopies = 10;
inline constexpr int kShadowStepTwips = 10;
std::array<long long, kShadowCopies> TitleShadowColours();

}  // namespace werkbank::setup
