#pragma once
// What the media window tests share: an application directory, the scripted dialogs, the
// recorded sounds, and a drive table whose D: is a folder the test fills and whose A: is a
// drive without a medium.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/drive_table.h"
#include "support/media_doubles.h"
#include "support/media_fixtures.h"
#include "support/scripted_dialogs.h"
#include "support/temp_app_dir.h"

namespace werkbank::testing {

class MediaWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(media_.isValid()); }

  QString Media(const QString& name = {}) const { return name.isEmpty() ? media_.path() : media_.filePath(name); }
  platform::DriveTable Drives() const {
    return platform::DriveTable::FromMounts(
        {}, {{QLatin1Char('A'), media_.filePath(QStringLiteral("kein-medium"))}, {QLatin1Char('D'), media_.path()}});
  }
  QStringList MessagesShown() const {
    QStringList texts;
    for (const platform::MessageRequest& request : dialogs_.Shown()) texts << request.text;
    return texts;
  }
  int MessageSounds() const { return int(sounds_.Played().count(app_.FilePath(QStringLiteral("message.wav")))); }

  TempAppDir app_;
  platform::ScriptedDialogs dialogs_;
  platform::RecordingSoundOutput sounds_{true};
  QTemporaryDir media_;
};

}  // namespace werkbank::testing
