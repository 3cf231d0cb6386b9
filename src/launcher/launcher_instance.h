#pragma once

namespace werkbank::launcher {

// The first step of the start: only one werkbank runs at a time. A second start is told so
// and must end; the first instance is not touched.
bool ClaimLauncherInstance();

}  // namespace werkbank::launcher
