// A machine without any audio output: videos with sound play their picture alone. A test
// program of its own, since Qt looks for audio outputs once per program.

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QMediaDevices>
#include <QTemporaryDir>

#include "platform/media/media_device.h"
#include "support/media_fixtures.h"

using namespace werkbank::platform;
using namespace werkbank::testing;

namespace {

// No sound server there, before Qt first looks for one.
class NoAudioOutput : public ::testing::Environment {
 public:
  void SetUp() override { qputenv("PULSE_SERVER", "unix:/nonexistent/werkbank-without-sound"); }
};
const auto* const kNoAudioOutput = ::testing::AddGlobalTestEnvironment(new NoAudioOutput);

TEST(VideoWithoutAudioOutput, PlaysThePictureToTheEnd) {
  ASSERT_TRUE(QMediaDevices::audioOutputs().isEmpty());
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("klang.avi"));
  ASSERT_TRUE(MakeVideo(path, 20, 32, 24, 50, 0.0));
  const auto device = CreateVideoDevice();
  ASSERT_EQ(device->Open(path), MediaError::None);
  device->SetTimeFormat(TimeFormat::Frames);
  ASSERT_TRUE(device->Play());
  EXPECT_EQ(device->Mode(), MediaMode::Playing);
  ASSERT_TRUE(WaitUntil([&] { return device->Mode() != MediaMode::Playing; }));
  EXPECT_EQ(device->Mode(), MediaMode::Stopped);
  EXPECT_EQ(device->Position(), 19);
}

}  // namespace
