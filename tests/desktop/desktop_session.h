#pragma once

#include "support/x_display.h"

namespace werkbank::testing {

// The X display with its window manager that this test program runs its windows on;
// nullptr when it could not start (the tests then skip and say why).
const XDisplay* Desktop();
QString DesktopError();

}  // namespace werkbank::testing

// Skips the test, with the reason, when there is no X display to run it on.
#define REQUIRE_DESKTOP()                                                                                             \
  do {                                                                                                                \
    if (!::werkbank::testing::Desktop())                                                                              \
      GTEST_SKIP() << "no X server for window-manager checks: " << ::werkbank::testing::DesktopError().toStdString(); \
  } while (false)
