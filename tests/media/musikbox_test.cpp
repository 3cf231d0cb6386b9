/*
 * Drives a MusikBox over a temporary folder of wave files and compares what it hands to a
 * recording sound output, which messages it shows and which file ends up selected. The fixture
 * writes three files and stores their folder as the remembered one before a test builds its
 * window. ShowWindow then brings the window up with a short preview. Sounds and messages collect
 * in the fixture, not in the window, so tests that loop over cases compare with an earlier count
 * or clear the messages.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QtEndian>

#include "media/file_browser.h"
#include "media/musikbox_window.h"
#include "settings/settings_store.h"
#include "support/hang_guard.h"
#include "support/widget_driver.h"
#include "viewer_support.h"

using namespace werkbank;
using namespace werkbank::media;
using werkbank::testing::Click;
using werkbank::testing::Control;

namespace {

class MusikBoxWindow : public werkbank::testing::MediaWindowTest {
 protected:
  void SetUp() override {
    MediaWindowTest::SetUp();
    for (const char* name : {"a.wav", "b.wav", "c.wav"}) ASSERT_TRUE(werkbank::testing::WriteWave(Media(name)));
    EXPECT_TRUE(WriteSetting(kWerkbankSettings, QStringLiteral("icon_view"), QStringLiteral("Wav-Pfad"), Media()));
  }
  // The files played, by their path below the media folder ("/a.wav"; "/" is no file).
  QStringList Played() const {
    QStringList played;
    // The same recorder also holds the message sound, which lies in the application directory; the
    // prefix test leaves it out.
    for (const QString& path : sounds_.Played())
      if (path.startsWith(Media())) played << path.mid(Media().size());
    return played;
  }
  void ShowWindow(MusikBox& window) {
    // Keeps each step of a preview short; a test that needs another length sets it after this
    // call. Events are then processed so that what the window does once shown, such as closing
    // itself without a sound device, is done before the first check.
    window.SetPreviewLength(1);
    window.show();
    QCoreApplication::processEvents();
  }
};

TEST_F(MusikBoxWindow, OpensOnTheRememberedFolderWithTheFirstFileSelected) {
  MusikBox window(Drives());
  EXPECT_EQ(window.windowTitle(), "Musikbox für Wave-Dateien");
  ShowWindow(window);
  EXPECT_EQ(window.Browser().Folder(), Media());
  EXPECT_EQ(window.Browser().SelectedName(), "a.wav");
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(Control<QPushButton>(window, "Command4")->isVisible());
  EXPECT_TRUE(Control<QPushButton>(window, "command3")->isVisible());
}

// "&Abbrechen" takes the place of "&Titel anspielen" while a preview runs: both are as wide
// as the wider caption, so the row of buttons does not shift.
TEST_F(MusikBoxWindow, ThePreviewButtonAndItsCancelAreEquallyWide) {
  MusikBox window(Drives());
  ShowWindow(window);
  const auto* preview = Control<QPushButton>(window, "command3");
  const auto* cancel = Control<QPushButton>(window, "Command4");
  EXPECT_EQ(preview->width(), cancel->width());
  EXPECT_GE(preview->width(), std::max(preview->sizeHint().width(), cancel->sizeHint().width()));
}

TEST_F(MusikBoxWindow, WithoutWaveOutputItClosesAfterItsMessage) {
  sounds_.SetHasDevice(false);
  MusikBox window(Drives());
  ShowWindow(window);
  EXPECT_EQ(MessagesShown(), QStringList{"Kein Soundtreiber vorhanden!"});
  EXPECT_EQ(dialogs_.Shown().front().icon, platform::MsgIcon::Critical);
  EXPECT_FALSE(window.isVisible());
}

TEST_F(MusikBoxWindow, PlaysTheSelectedAndTheNextFile) {
  MusikBox window(Drives());
  ShowWindow(window);
  Click(Control<QPushButton>(window, "Command2"));
  // Command1 moves the selection on before it plays, while Command2 plays it where it stands:
  // first a, then b and c, and at the end of the list c once more.
  Click(Control<QPushButton>(window, "Command1"));
  Click(Control<QPushButton>(window, "Command1"));
  Click(Control<QPushButton>(window, "Command1"));  // the last file plays again
  EXPECT_EQ(Played(), QStringList({"/a.wav", "/b.wav", "/c.wav", "/c.wav"}));
  EXPECT_EQ(window.Browser().SelectedName(), "c.wav");
  emit window.Browser().FileActivated();  // a double-click, Enter or the space bar
  EXPECT_EQ(Played().size(), 5);
  // Each play is handed over under the up-arrow, and the normal pointer comes back.
  EXPECT_EQ(sounds_.Pointers(), std::vector<platform::MousePointer>(5, platform::MousePointer::UpArrow));
  EXPECT_EQ(platform::CurrentMousePointer(), platform::MousePointer::Normal);
}

TEST_F(MusikBoxWindow, PreviewPlaysEachFileForASecondAndStopsOnTheLast) {
  // The selection steps on after each play, and the preview ends once it reaches the last file, so
  // c.wav is selected but not played. Starting there gives one pass without a file, recorded as
  // "/", and then the list from the top.
  const struct {
    int selected;
    QStringList played;
  } cases[] = {
      {0, {"/a.wav", "/b.wav"}},
      {1, {"/b.wav"}},
      {2, {"/", "/a.wav", "/b.wav"}},  // from the last: a second without a file, then from the first
  };
  for (const auto& c : cases) {
    MusikBox window(Drives());
    ShowWindow(window);
    const qsizetype before = Played().size();
    window.Browser().SelectRow(c.selected);
    Click(Control<QPushButton>(window, "command3"));
    EXPECT_EQ(Played().mid(before), c.played) << c.selected;
    EXPECT_EQ(window.Browser().SelectedName(), "c.wav") << c.selected;
    EXPECT_FALSE(window.PreviewRunning());
    EXPECT_TRUE(Control<QPushButton>(window, "command3")->isVisible());
    EXPECT_FALSE(Control<QPushButton>(window, "Command4")->isVisible());
  }
}

TEST_F(MusikBoxWindow, CancelEndsThePreviewAfterItsCurrentSecond) {
  for (const char* name : {"d.wav", "e.wav"}) ASSERT_TRUE(werkbank::testing::WriteWave(Media(name)));
  MusikBox window(Drives());
  ShowWindow(window);
  window.Browser().Reload();
  window.Browser().SelectRow(0);
  // Longer than the timer's 5, so the cancel arrives while the first file is playing. It must
  // follow ShowWindow, which sets the length to 1.
  window.SetPreviewLength(20);
  bool cancelVisible = false;
  // Started before the click on command3, because that click returns only when the preview is
  // over.
  QTimer::singleShot(5, &window, [&] {
    cancelVisible = Control<QPushButton>(window, "Command4")->isVisible();
    Click(Control<QPushButton>(window, "Command4"));
  });
  Click(Control<QPushButton>(window, "command3"));
  EXPECT_TRUE(cancelVisible);
  EXPECT_EQ(Played(), QStringList{"/a.wav"});
  EXPECT_EQ(window.Browser().SelectedName(), "b.wav");
}

TEST_F(MusikBoxWindow, AnEmptyFolderEndsThePreview) {
  ASSERT_TRUE(QDir(Media()).mkdir(QStringLiteral("leer")));
  MusikBox window(Drives());
  ShowWindow(window);
  window.Browser().ChooseFolder(Media("leer"));
  Click(Control<QPushButton>(window, "command3"));
  EXPECT_EQ(Played(), QStringList{"/leer/"});
  EXPECT_FALSE(window.PreviewRunning());
}

TEST_F(MusikBoxWindow, AnEmptyDriveAsksTwiceWithSoundsAndCancelReturnsToC) {
  MusikBox window(Drives());
  ShowWindow(window);
  // The answer has to be ready before the drive is chosen, as the message appears during that
  // choice.
  dialogs_.Answer(platform::MsgResult::Cancel);
  auto* drives = Control<QComboBox>(window, "Drive1");
  const int index = drives->findData(QVariant(QLatin1Char('A')));
  drives->setCurrentIndex(index);
  // setCurrentIndex does not emit activated, the signal for a choice made by the user, so the test
  // emits it.
  emit drives->activated(index);
  EXPECT_EQ(MessagesShown(), QStringList{"Auf dieses Laufwerk kann nicht zugegriffen werden !"});
  EXPECT_EQ(MessageSounds(), 2);  // before the message and after Cancel
  EXPECT_EQ(window.Browser().Folder(), QDir::homePath());
  EXPECT_EQ(drives->currentData().toChar(), QLatin1Char('C'));
}

TEST_F(MusikBoxWindow, AFileGoneSinceTheListWasMadeIsAnAccessError) {
  MusikBox window(Drives());
  ShowWindow(window);
  ASSERT_TRUE(QFile::remove(Media("a.wav")));
  Click(Control<QPushButton>(window, "Command2"));
  EXPECT_EQ(MessagesShown(), QStringList{"Laufwerksfehler oder Zugriffsfehler\n\n" + Media("a.wav") +
                                         "\nDie Datei ist nicht (mehr) vorhanden."});
  EXPECT_EQ(Played(), QStringList{"/a.wav"});  // asked for, and refused by the output
}

TEST_F(MusikBoxWindow, HostileFilesEndWithTheirCauseAndTheNextFilePlays) {
  using werkbank::testing::HostileFile;
  QByteArray channels = werkbank::testing::WaveBytes();
  // Bytes 22 and 23 of the usual wave header hold the number of channels, low byte first. 60000
  // fits into 16 bits, so the value itself has to be refused.
  qToLittleEndian(quint16(60000), channels.data() + 22);
  std::vector<HostileFile> files =
      werkbank::testing::CommonHostileFiles(QStringLiteral("wav"), QStringLiteral("keine Wave-Datei"));
  files.push_back({QStringLiteral("zufall.wav"),
                   werkbank::testing::RandomBytes(4096),
                   0,
                   {},
                   false,
                   QStringLiteral("keine Wave-Datei")});
  // 30 bytes end inside the usual 44-byte header.
  files.push_back({QStringLiteral("kopf.wav"),
                   werkbank::testing::WaveBytes().left(30),
                   0,
                   {},
                   false,
                   QStringLiteral("abgeschnitten")});
  files.push_back({QStringLiteral("kanaele.wav"), channels, 0, {}, false, QStringLiteral("60000 Kanäle")});
  MusikBox window(Drives());
  ShowWindow(window);
  // Covers the whole loop: a read from the pipe or the endless device might not return.
  const werkbank::testing::HangGuard guard("the music box on a hostile file");
  for (const HostileFile& file : files) {
    // The checks below expect exactly one message, so those of the row before must go.
    dialogs_.Clear();
    // The list is filled before the file is exchanged, so a pipe or a missing file can still be
    // selected by name.
    PutInPlace(file, window.Browser());
    ASSERT_TRUE(window.Browser().SelectName(file.name)) << qPrintable(file.name);
    // Sounds, unlike messages, are not cleared for each row, so the count is compared with the one
    // before the click.
    const int sounds = MessageSounds();
    Click(Control<QPushButton>(window, "Command2"));
    ExpectLoadMessage(file);
    EXPECT_EQ(MessageSounds(), sounds + 1) << qPrintable(file.name);
    EXPECT_TRUE(window.isVisible());
    // The next good file plays as ever.
    window.Browser().ChooseFolder(Media());
    window.Browser().SelectName(QStringLiteral("b.wav"));
    Click(Control<QPushButton>(window, "Command2"));
    EXPECT_EQ(Played().last(), "/b.wav") << qPrintable(file.name);
    EXPECT_EQ(dialogs_.Shown().size(), 1u) << qPrintable(file.name);
    // Leaves only the three good files in the folder for the next row.
    QFile::remove(Media(file.name));
  }
}

TEST_F(MusikBoxWindow, ClosingRemembersTheFolder) {
  ASSERT_TRUE(QDir(Media()).mkdir(QStringLiteral("Klassik")));
  {
    // The inner block destroys the window before the setting is read, so the folder must have been
    // stored by then.
    MusikBox window(Drives());
    ShowWindow(window);
    window.Browser().ChooseFolder(Media("Klassik"));
    Click(Control<QPushButton>(window, "Ende"));
    EXPECT_FALSE(window.isVisible());
  }
  EXPECT_EQ(ReadSetting(kWerkbankSettings, QStringLiteral("icon_view"), QStringLiteral("Wav-Pfad")), Media("Klassik"));
}

}  // namespace
