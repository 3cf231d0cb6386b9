/*
 * Builds colour numbers falling from white, then rotates them right by two: entries 0 and 1 become
 * 16777095 and 16777080.
 */
#include "setup/title_shadow.h"

#include <algorithm>

namespace werkbank::setup {

std::array<long long, kShadowCopies> TitleShadowColours() {
  std::array<long long, kShadowCopies> colours{};
  colours[0] = 0xFFFFFF;
  for (int i = 1; i < kShadowCopies; ++i) colours[i] = colours[i - 1] - 15;
  std::rotate(colours.rbegin(), colours.rbegin() + 2, colours.rend());
  return colours;
}

}  // namespace werkbank::setup
