#pragma once

#include <functional>

class QWidget;

namespace werkbank::media {

// Runs `step` once, as soon as the window is on the screen and has painted itself: a
// message that the step shows then stands over the window instead of appearing before it.
void OnceOnScreen(QWidget* window, std::function<void()> step);

}  // namespace werkbank::media
