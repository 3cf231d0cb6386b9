#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/print/printer_seam.h"

int main(int argc, char** argv) {
  // Test discovery runs the binary during the build, where no display may exist.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir runtimeDir;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
  // Every print takes the path without a printer, whatever this machine has, and none reaches
  // a real printer; a test that wants a printer says so with FixedPrinterPresence.
  werkbank::platform::SetPrinterPresence(werkbank::platform::PrinterPresence::None);
  ::testing::InitGoogleMock(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
