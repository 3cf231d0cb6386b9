#pragma once

#include <array>
#include <string_view>

namespace werkbank::platform {

// "Januar" .. "Dezember": the calendar's sections carry them, so termin needs them before
// any Qt library is loaded.
inline constexpr std::array<std::u16string_view, 12> kGermanMonths = {
    u"Januar", u"Februar", u"März",      u"April",   u"Mai",      u"Juni",
    u"Juli",   u"August",  u"September", u"Oktober", u"November", u"Dezember"};

}  // namespace werkbank::platform
