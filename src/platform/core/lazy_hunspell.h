#pragma once

// Hunspell, opened when the word processor first checks a word. Include this instead of
// <hunspell/hunspell.h> (see lazy_ffmpeg.h). Only its C interface is used, so that nothing
// of the library's C++ classes needs to be resolved by hand.

#include <hunspell/hunspell.h>

#include "platform/core/lazy_library.h"

namespace werkbank::platform::lazy {

WERKBANK_LAZY_LIBRARY(Hunspell, WERKBANK_SONAME_HUNSPELL)

}  // namespace werkbank::platform::lazy

#define Hunspell_add WERKBANK_LAZY(::werkbank::platform::lazy::Hunspell(), Hunspell_add)
#define Hunspell_create WERKBANK_LAZY(::werkbank::platform::lazy::Hunspell(), Hunspell_create)
#define Hunspell_destroy WERKBANK_LAZY(::werkbank::platform::lazy::Hunspell(), Hunspell_destroy)
#define Hunspell_free_list WERKBANK_LAZY(::werkbank::platform::lazy::Hunspell(), Hunspell_free_list)
#define Hunspell_get_dic_encoding WERKBANK_LAZY(::werkbank::platform::lazy::Hunspell(), Hunspell_get_dic_encoding)
#define Hunspell_spell WERKBANK_LAZY(::werkbank::platform::lazy::Hunspell(), Hunspell_spell)
#define Hunspell_suggest WERKBANK_LAZY(::werkbank::platform::lazy::Hunspell(), Hunspell_suggest)
