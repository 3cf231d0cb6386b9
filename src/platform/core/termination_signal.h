#pragma once

#include <functional>

namespace werkbank::platform {

// Runs the action on the GUI thread when the process is asked to terminate (SIGTERM, SIGINT,
// SIGHUP, as at log-out), so that the program can end as if its window had been closed
// instead of losing what it saves on ending. Once per process.
void OnTerminationRequest(std::function<void()> action);

}  // namespace werkbank::platform
