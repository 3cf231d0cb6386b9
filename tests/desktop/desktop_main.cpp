// The windows of the suite on a real X server with a window manager: this program starts
// both before its QApplication connects to them, and ends them when it ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstring>

#include "desktop/desktop_session.h"

namespace werkbank::testing {
namespace {

XDisplay* display = nullptr;
QString displayError;

}  // namespace

const XDisplay* Desktop() { return display; }
QString DesktopError() { return displayError; }

}  // namespace werkbank::testing

int main(int argc, char** argv) {
  using namespace werkbank::testing;
  QTemporaryDir runtimeDir;
  qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
  bool listing = false;  // test discovery at build time needs no display
  for (int i = 1; i < argc; ++i) listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;

  std::unique_ptr<XDisplay> x;
  if (!listing) {
    x = std::make_unique<XDisplay>();
    if (x->Running()) {
      display = x.get();
      qputenv("DISPLAY", x->Name().toLocal8Bit());
      qputenv("QT_QPA_PLATFORM", "xcb");
      // One window-system pixel per logical pixel, whatever the machine's own settings.
      qunsetenv("QT_SCALE_FACTOR");
      qunsetenv("QT_SCREEN_SCALE_FACTORS");
    } else {
      displayError = x->Error();
    }
  }
  if (!display) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleMock(&argc, argv);
  int result = 0;
  {
    QApplication app(argc, argv);
    result = RUN_ALL_TESTS();
  }
  return result;
}
