#pragma once
// What the media window tests share: an application directory, the scripted dialogs, the
// recorded sounds, and a drive table whose D: is a folder the test fills and whose A: is a
// drive without a medium.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "media/file_browser.h"
#include "platform/core/drive_table.h"
#include "support/media_doubles.h"
#include "support/media_fixtures.h"
#include "support/not_a_file.h"
#include "support/scripted_dialogs.h"
#include "support/temp_app_dir.h"

namespace werkbank::testing {

// What a user may meet under a media file's name. The file lists show regular files only:
// a pipe, a link to a device or a file gone turn up as a file exchanged since the list was
// made.
enum class Exchange { None, Pipe, DeviceLink, Gone };
struct HostileFile {
  QString name;
  QByteArray content;     // the file's bytes; with a sparse size, its first ones
  qint64 sparseSize = 0;  // when not 0, the file is this long, all zeros after the content
  Exchange exchange = Exchange::None;
  bool access = false;  // "Laufwerksfehler oder Zugriffsfehler" rather than "Datei konnte nicht …"
  QString cause;        // what the message says of the cause (a part of it)
};

// The rows of every kind of media file: empty, 2 GB of nothing, a pipe, a link to a device
// that never ends, and a file gone.
inline std::vector<HostileFile> CommonHostileFiles(const QString& extension, const QString& sparseCause) {
  const QString pipe = QString::fromUtf8(kNotAFileText);
  return {
      {QStringLiteral("leer.") + extension, {}, 0, Exchange::None, false, QStringLiteral("Die Datei ist leer.")},
      {QStringLiteral("sparse.") + extension, {}, 2LL * 1024 * 1024 * 1024, Exchange::None, false, sparseCause},
      {QStringLiteral("rohr.") + extension, "x", 0, Exchange::Pipe, false, pipe},
      {QStringLiteral("null.") + extension, "x", 0, Exchange::DeviceLink, false, pipe},
      {QStringLiteral("weg.") + extension, "x", 0, Exchange::Gone, true,
       QStringLiteral("Die Datei ist nicht (mehr) vorhanden.")},
  };
}

// Bytes without any order, the same in every run.
inline QByteArray RandomBytes(int size) {
  QByteArray bytes(size, Qt::Uninitialized);
  quint32 state = 12345;
  for (char& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = char(state >> 24);
  }
  return bytes;
}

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
  // Shows the window and lets it come on the screen, where its activation step runs.
  static void Open(QWidget& window) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
  }
  // Shows a window whose activation meets a file that does not load: the message comes once
  // the window is on the screen, over it, and not while it is being shown.
  void ExpectLoadFailureOverTheWindow(QWidget& window) {
    window.show();
    EXPECT_TRUE(MessagesShown().isEmpty());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    ASSERT_EQ(MessagesShown().size(), 1);
    EXPECT_TRUE(MessagesShown().front().startsWith("Datei konnte nicht geladen werden."))
        << qPrintable(MessagesShown().front());
  }
  int MessageSounds() const { return int(sounds_.Played().count(app_.FilePath(QStringLiteral("message.wav")))); }

  // Puts the file in the media folder, lets the window's lists show it, and then exchanges
  // it as the row says.
  void PutInPlace(const HostileFile& file, media::FileBrowser& browser) {
    const QString path = Media(file.name);
    QFile::remove(path);
    ASSERT_TRUE(file.sparseSize > 0 ? WriteSparseFile(path, file.sparseSize, file.content)
                                    : WriteFile(path, file.content))
        << qPrintable(file.name);
    browser.ChooseFolder(Media());
    ASSERT_TRUE(browser.SelectRow(-1));
    if (file.exchange == Exchange::None) return;
    ASSERT_TRUE(QFile::remove(path));
    if (file.exchange != Exchange::Gone) {
      ASSERT_TRUE(MakeNotAFile(file.exchange == Exchange::Pipe ? NotAFile::Pipe : NotAFile::DeviceLink, path));
    }
  }
  // The one message shown: the kind of failure, then the file and its cause.
  void ExpectLoadMessage(const HostileFile& file) const {
    ASSERT_EQ(dialogs_.Shown().size(), 1u) << qPrintable(file.name) << ": " << qPrintable(MessagesShown().join('|'));
    const platform::MessageRequest& shown = dialogs_.Shown().front();
    const QString kind = file.access ? QStringLiteral("Laufwerksfehler oder Zugriffsfehler")
                                     : QStringLiteral("Datei konnte nicht geladen werden.");
    EXPECT_TRUE(shown.text.startsWith(kind + QStringLiteral("\n\n") + Media(file.name) + QLatin1Char('\n')))
        << qPrintable(file.name) << ": " << qPrintable(shown.text);
    EXPECT_TRUE(shown.text.contains(file.cause)) << qPrintable(file.name) << ": " << qPrintable(shown.text);
    EXPECT_EQ(shown.title, "Werkbank");
    EXPECT_EQ(shown.icon, platform::MsgIcon::Exclamation);
  }

  TempAppDir app_;
  platform::ScriptedDialogs dialogs_;
  platform::RecordingSoundOutput sounds_{true};
  QTemporaryDir media_;
};

}  // namespace werkbank::testing
