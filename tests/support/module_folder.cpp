// Linked into every test and benchmark program as an object of its own (so that no linker
// drops it): these programs live outside the application folder, where the modules that
// programs load on first use are built.
#include "platform/media/audio_output.h"

namespace {

const bool modulesFound = (werkbank::platform::AlsoLookForModulesIn(WERKBANK_MODULE_FOLDER), true);

}  // namespace
