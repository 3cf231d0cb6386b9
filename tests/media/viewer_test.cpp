/*
 * Checks picture loading, the two picture windows and the folder lists against real files written
 * to disk. The fixtures write pictures of one plain colour each, so the centre pixel alone tells
 * which file is on view. A window test stores the folder (and file) in the settings, builds the
 * window, which already reads them in its constructor, then opens it and drives it through its
 * controls or its browser. Messages and file dialogs land in dialogs_, whose answers have to be
 * queued before the action that asks for them.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QtEndian>

#include "media/bmp_window.h"
#include "media/file_browser.h"
#include "media/folder_listing.h"
#include "media/iconview_window.h"
#include "media/picture_file.h"
#include "settings/settings_store.h"
#include "support/hang_guard.h"
#include "support/not_a_file.h"
#include "support/widget_driver.h"
#include "viewer_support.h"

using namespace werkbank;
using namespace werkbank::media;
using werkbank::testing::Click;
using werkbank::testing::Control;
using werkbank::testing::WhenModalShows;

namespace {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);

// A null image gives an invalid QColor, which equals the {} of a failing table row and none of the
// real colours. For a 16 x 16 picture the point read is (7, 7), as the right edge of its rect is
// 15.
QColor Centre(const QImage& image) { return image.isNull() ? QColor() : image.pixelColor(image.rect().center()); }

// Chooses a drive in the drive list as the user does.
void ChooseDrive(QComboBox* drives, QChar letter) {
  // findData gives -1 for a letter that is not in the list. The ASSERT then leaves only this
  // helper, and the calling test goes on.
  const int index = drives->findData(QVariant(letter));
  ASSERT_GE(index, 0) << qPrintable(QString(letter));
  drives->setCurrentIndex(index);
  // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user, so it
  // is sent by hand. The index is set first so that a slot reading the combo box finds the new
  // drive.
  emit drives->activated(index);
}

TEST(PictureFiles, LoadsWhatQtReadsAndRefusesTheRest) {
  QTemporaryDir dir;
  const auto path = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
  ASSERT_TRUE(werkbank::testing::WritePicture(path("rot.bmp"), kRed, 16, "BMP"));
  ASSERT_TRUE(werkbank::testing::WritePicture(path("gruen.ico"), kGreen, 32, "ICO"));
  ASSERT_TRUE(werkbank::testing::WritePicture(path("blau.png"), kBlue, 8, "PNG"));
  ASSERT_TRUE(werkbank::testing::WritePicture(path("blau-als.bmp"), kBlue, 8, "PNG"));  // the content decides
  // The red rectangle covers the whole drawing, so the centre is red once the SVG is rendered.
  ASSERT_TRUE(werkbank::testing::WriteFile(path("stern.svg"),
                                           "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                                           "<rect width='10' height='10' fill='#ff0000'/></svg>"));
  ASSERT_TRUE(werkbank::testing::WriteFile(path("brief.bmp"), "Sehr geehrte Damen und Herren,\n"));
  ASSERT_TRUE(werkbank::testing::WriteFile(path("leer.ico"), ""));
  // A bitmap whose header claims 60000 x 60000 pixels (10 GB) over a few bytes of data.
  QFile small(path("rot.bmp"));
  ASSERT_TRUE(small.open(QIODevice::ReadOnly));
  QByteArray huge = small.readAll();
  // In a BMP the width is a little-endian 32-bit number at byte 18 and the height one at byte 22,
  // behind the 14-byte file header and the 4-byte length of the info header. All other bytes stay
  // those of rot.bmp, so only the claimed size is wrong.
  qToLittleEndian(qint32(60000), huge.data() + 18);
  qToLittleEndian(qint32(60000), huge.data() + 22);
  ASSERT_TRUE(werkbank::testing::WriteFile(path("riesig.bmp"), huge));
  // Opening a pipe for reading waits for a writer, so a loader that simply opened the path would
  // hang on this row instead of failing.
  ASSERT_TRUE(werkbank::testing::MakeNotAFile(werkbank::testing::NotAFile::Pipe, path("rohr.bmp")));
  ASSERT_TRUE(werkbank::testing::MakeNotAFile(werkbank::testing::NotAFile::DeviceLink, path("null.ico")));
  // A file that exists but gives no picture is NotLoadable, whatever the cause; only the missing
  // fehlt.bmp is Access. The failing rows leave the colour invalid, which also demands that no
  // image comes back with the error.
  const struct {
    const char* name;
    platform::MediaError error;
    QColor colour;
  } cases[] = {
      {"rot.bmp", platform::MediaError::None, kRed},         {"gruen.ico", platform::MediaError::None, kGreen},
      {"blau.png", platform::MediaError::None, kBlue},       {"blau-als.bmp", platform::MediaError::None, kBlue},
      {"stern.svg", platform::MediaError::None, kRed},       {"brief.bmp", platform::MediaError::NotLoadable, {}},
      {"leer.ico", platform::MediaError::NotLoadable, {}},   {"rohr.bmp", platform::MediaError::NotLoadable, {}},
      {"null.ico", platform::MediaError::NotLoadable, {}},   {"fehlt.bmp", platform::MediaError::Access, {}},
      {"riesig.bmp", platform::MediaError::NotLoadable, {}},
  };
  for (const auto& c : cases) {
    const LoadedPicture loaded = LoadPicture(path(c.name));
    EXPECT_EQ(loaded.error, c.error) << c.name;
    EXPECT_EQ(Centre(loaded.image), c.colour) << c.name;
  }
}

// The proposal joins the save folder and the bare file name with exactly one slash, whether the
// folder ends in one or is the root itself.
TEST(PictureFiles, CopyNames) {
  const struct {
    const char* savePath;
    const char* shown;
    const char* proposed;
  } cases[] = {
      {"/home/anna/Bilder", "/media/usb/Urlaub/strand.bmp", "/home/anna/Bilder/strand.bmp"},
      {"/home/anna/Bilder/", "/x/a.ico", "/home/anna/Bilder/a.ico"},
      {"/", "/x/a.ico", "/a.ico"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProposedCopyName(QString::fromLatin1(c.savePath), QString::fromLatin1(c.shown)),
              QString::fromLatin1(c.proposed));
  EXPECT_EQ(SavePathAfterCopy(QStringLiteral("/home/anna/Kopien/strand.bmp")), "/home/anna/Kopien");
  // The folder of a file in the root is "/" and not an empty string, which fits the root row of
  // the table above.
  EXPECT_EQ(SavePathAfterCopy(QStringLiteral("/strand.bmp")), "/");
}

// Fixture with three loadable pictures, one broken file with a picture's name, a text file and an
// empty subfolder. A fatal failure in SetUp makes gtest skip the test body, so every test can
// count on the whole set.
class BmpWindow : public werkbank::testing::MediaWindowTest {
 protected:
  void SetUp() override {
    MediaWindowTest::SetUp();
    ASSERT_TRUE(werkbank::testing::WritePicture(Media("a.bmp"), kRed));
    // The capitals show that both the name filter and the sort order ignore case.
    ASSERT_TRUE(werkbank::testing::WritePicture(Media("B.BMP"), kGreen));
    ASSERT_TRUE(werkbank::testing::WritePicture(Media("c.png"), kBlue, 16, "PNG"));
    ASSERT_TRUE(werkbank::testing::WriteFile(Media("kaputt.bmp"), "kein Bild"));
    ASSERT_TRUE(werkbank::testing::WriteFile(Media("liesmich.txt"), "kein Bild"));
    ASSERT_TRUE(QDir(Media()).mkdir(QStringLiteral("Urlaub")));
  }
  // Has to run before the Bmp is constructed. An empty name stands for a folder without a
  // remembered file: the window then opens with no picture.
  void Remember(const QString& folder, const QString& name) {
    EXPECT_TRUE(WriteSetting(kWerkbankSettings, QStringLiteral("bmp_view"), QStringLiteral("Pfad"), folder));
    EXPECT_TRUE(WriteSetting(kWerkbankSettings, QStringLiteral("bmp_view"), QStringLiteral("Name"), name));
  }
  // Returns the rows of the file list from top to bottom, so a comparison checks the sort order
  // too.
  QStringList Files(const QDialog& window) {
    QStringList names;
    const auto* list = Control<QListWidget>(window, QStringLiteral("File1"));
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    return names;
  }
};

TEST_F(BmpWindow, ShowsAgainTheFileLastSelected) {
  Remember(Media(), QStringLiteral("B.BMP"));
  Bmp window(Drives());
  EXPECT_EQ(window.windowTitle(), "Bitmap-Anzeige");
  // Read before Open, so the constructor alone must have filled the list. kaputt.bmp is in it
  // because listing goes by name and not by content; liesmich.txt and the folder Urlaub are left
  // out. Sorting by character code would put B.BMP first.
  EXPECT_EQ(Files(window), QStringList({"a.bmp", "B.BMP", "c.png", "kaputt.bmp"}));
  Open(window);
  EXPECT_EQ(Centre(window.Shown()), kGreen);
  EXPECT_EQ(Control<QLabel>(window, "DateinameBox")->text(), Media("B.BMP"));
  // Each drive entry carries its letter as item data. The media folder belongs to D, so the drive
  // list has to follow the remembered folder.
  EXPECT_EQ(Control<QComboBox>(window, "Drive1")->currentData().toChar(), QLatin1Char('D'));
}

// The remembered file that no longer loads is reported once the window is on the screen,
// over it, not before the window has appeared.
TEST_F(BmpWindow, ARememberedFileThatFailsIsReportedOverTheWindow) {
  Remember(Media(), QStringLiteral("kaputt.bmp"));
  Bmp window(Drives());
  ExpectLoadFailureOverTheWindow(window);
  // With nothing shown before, a failed load leaves the window without a picture.
  EXPECT_TRUE(window.Shown().isNull());
}

// A click in the file list selects the file and shows it, as the arrow keys do.
TEST_F(BmpWindow, AClickOnAFileShowsIt) {
  Remember(Media(), QStringLiteral("a.bmp"));
  Bmp window(Drives());
  Open(window);
  ASSERT_EQ(Centre(window.Shown()), kRed);
  auto* list = Control<QListWidget>(window, QStringLiteral("File1"));
  // Row 2 is c.png, after a.bmp and B.BMP.
  const QRect third = list->visualItemRect(list->item(2));
  // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
  // list widget around it.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
  EXPECT_EQ(Centre(window.Shown()), kBlue);
  EXPECT_EQ(Control<QLabel>(window, "DateinameBox")->text(), Media("c.png"));
}

// Enter on a folder opens the folder, as a double-click does, and nothing else: the
// window's default button ("Kopieren", which asks where to save) stays untouched.
TEST_F(BmpWindow, EnterOnAFolderOnlyOpensIt) {
  Remember(Media(), QStringLiteral("a.bmp"));
  Bmp window(Drives());
  Open(window);
  // setFocus only takes hold in an active window, and the Return key must meet the folder list as
  // it would for a user.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto* folders = Control<QListWidget>(window, QStringLiteral("Dir1"));
  // Matching by part of the text finds the row even if it shows more than the bare folder name.
  // The size check makes sure that one row alone fits.
  const auto urlaub = folders->findItems(QStringLiteral("Urlaub"), Qt::MatchContains);
  ASSERT_EQ(urlaub.size(), 1);
  folders->setFocus();
  folders->setCurrentItem(urlaub.front());
  QTest::keyClick(folders, Qt::Key_Return);
  EXPECT_EQ(window.Browser().Folder(), Media("Urlaub"));
  // An empty record proves that Return was not passed on to the default button, which would have
  // asked for a file name.
  EXPECT_TRUE(dialogs_.FileDialogsShown().empty());
  EXPECT_TRUE(dialogs_.Shown().empty());
  EXPECT_TRUE(window.isVisible());
}

// A remembered file that has vanished is passed over in silence, with no row selected. That
// differs from kaputt.bmp, which exists, gets selected and is reported.
TEST_F(BmpWindow, ARememberedFileThatIsGoneSelectsNothing) {
  Remember(Media(), QStringLiteral("weg.bmp"));
  Bmp window(Drives());
  Open(window);
  EXPECT_TRUE(window.Shown().isNull());
  EXPECT_EQ(window.Browser().SelectedRow(), -1);
  EXPECT_TRUE(Control<QLabel>(window, "DateinameBox")->text().isEmpty());
  EXPECT_TRUE(MessagesShown().isEmpty());
}

TEST_F(BmpWindow, ARememberedFolderThatIsGoneOpensOnC) {
  Remember(Media("gibt-es-nicht"), QStringLiteral("a.bmp"));
  Bmp window(Drives());
  // The fallback is the home folder, which is where drive C starts. It is settled in the
  // constructor, so the test never opens the window.
  EXPECT_EQ(window.Browser().Folder(), QDir::homePath());
  EXPECT_EQ(Control<QComboBox>(window, "Drive1")->currentData().toChar(), QLatin1Char('C'));
}

TEST_F(BmpWindow, ADriveWithoutMediumAsksAndCancelReturnsToC) {
  Remember(Media(), {});
  Bmp window(Drives());
  Open(window);
  // The answers are used in order: Ok tries the drive again and fails again, Cancel gives up. That
  // makes the two equal messages expected below.
  dialogs_.Answer(platform::MsgResult::Ok);  // try again: still nothing there
  dialogs_.Answer(platform::MsgResult::Cancel);
  ChooseDrive(Control<QComboBox>(window, "Drive1"), QLatin1Char('A'));
  EXPECT_EQ(MessagesShown(), QStringList(2, "Auf dieses Laufwerk kann nicht zugegriffen werden !"));
  EXPECT_EQ(dialogs_.Shown().front().buttons, platform::MsgButtons::OkCancel);
  EXPECT_EQ(dialogs_.Shown().front().icon, platform::MsgIcon::Exclamation);
  EXPECT_EQ(MessageSounds(), 0);  // the picture viewer gives no sound here
  // Cancel does not go back to the media folder on D, where the window was before.
  EXPECT_EQ(window.Browser().Folder(), QDir::homePath());
  EXPECT_EQ(Control<QComboBox>(window, "Drive1")->currentData().toChar(), QLatin1Char('C'));
}

// A content error changes nothing but the message: picture, name label and folder all stay. An
// access error behaves differently and moves on to drive C, as
// AFileGoneSinceTheListWasMadeIsAnAccessError shows.
TEST_F(BmpWindow, AFileThatIsNoPictureKeepsThePreviousOne) {
  Remember(Media(), QStringLiteral("a.bmp"));
  Bmp window(Drives());
  Open(window);
  ASSERT_EQ(Centre(window.Shown()), kRed);
  window.Browser().SelectName(QStringLiteral("kaputt.bmp"));
  EXPECT_EQ(MessagesShown(), QStringList{"Datei konnte nicht geladen werden.\n\n" + Media("kaputt.bmp") +
                                         "\nDie Datei enthält kein Bild in einem bekannten Format (BMP, PNG, JPEG, "
                                         "GIF, SVG, ICO)."});
  EXPECT_EQ(dialogs_.Shown().front().title, "Werkbank");
  EXPECT_EQ(MessageSounds(), 1);
  EXPECT_EQ(Centre(window.Shown()), kRed);
  EXPECT_EQ(Control<QLabel>(window, "DateinameBox")->text(), Media("a.bmp"));
  EXPECT_EQ(window.Browser().Folder(), Media());
}

// The rows of pictures: the common ones, and what only a picture can get wrong.
std::vector<werkbank::testing::HostileFile> HostilePictures(const QString& extension, const QString& good) {
  using werkbank::testing::HostileFile;
  // good is the path of a loadable picture whose bytes serve as raw material, and extension comes
  // without its dot. The function returns a value, so ASSERT_TRUE cannot be used here; a failed
  // open is recorded and the function runs on.
  QFile file(good);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // The common rows are shared with other kinds of file, so the wording for a file that is too
  // large is handed in.
  std::vector<HostileFile> files = werkbank::testing::CommonHostileFiles(
      extension, QStringLiteral("Die Datei ist mit 2048 MB zu groß für ein Bild"));
  // Random bytes match no known format, so the cause named is the format and not damaged data.
  files.push_back({QStringLiteral("zufall.") + extension,
                   werkbank::testing::RandomBytes(4096),
                   0,
                   {},
                   false,
                   QStringLiteral("kein Bild in einem bekannten Format")});
  // The first half still begins like the good picture, so the format is recognised and the data
  // break off. This row therefore expects another cause than the random one.
  files.push_back({QStringLiteral("halb.") + extension,
                   bytes.left(bytes.size() / 2),
                   0,
                   {},
                   false,
                   QStringLiteral("Die Bilddaten sind beschädigt oder unvollständig.")});
  // A drawing whose header claims a picture of 10 billion points: rendered, it would take 40 GB.
  files.push_back({QStringLiteral("riesig.svg"),
                   "<svg xmlns='http://www.w3.org/2000/svg' width='100000' height='100000'>"
                   "<rect width='10' height='10' fill='#ff0000'/></svg>",
                   0,
                   {},
                   false,
                   QStringLiteral("unsinnige Größe an: 100000 x 100000 Punkte")});
  // The drawing keeps its .svg name whatever extension was asked for, so both viewers are given
  // it.
  return files;
}

// Each round shows green, selects the hostile file, checks that green is still there, then shows
// red. The window has to live through all rounds, so damage left by one file would surface in the
// next.
TEST_F(BmpWindow, HostileFilesEndWithTheirCauseAndTheNextPictureShows) {
  Remember(Media(), {});
  Bmp window(Drives());
  Open(window);
  // Declared outside the loop, so one guard spans all rows.
  const werkbank::testing::HangGuard guard("the picture viewer on a hostile file");
  for (const werkbank::testing::HostileFile& file : HostilePictures(QStringLiteral("bmp"), Media("a.bmp"))) {
    // Emptied for each round, so the count at the end covers this file's messages alone.
    dialogs_.Clear();
    window.Browser().ChooseFolder(Media());
    // The round before ended on the red a.bmp. Starting from green makes the picture before the
    // failure differ from the one after it.
    window.Browser().SelectName(QStringLiteral("B.BMP"));
    PutInPlace(file, window.Browser());
    window.Browser().SelectName(file.name);
    ExpectLoadMessage(file);
    EXPECT_EQ(Centre(window.Shown()), kGreen) << qPrintable(file.name);  // the picture before stays
    EXPECT_TRUE(window.isVisible());
    // Some failures move the browser to drive C, as an access error does, so the folder is chosen
    // again before the next name is selected.
    window.Browser().ChooseFolder(Media());
    window.Browser().SelectName(QStringLiteral("a.bmp"));
    EXPECT_EQ(Centre(window.Shown()), kRed) << qPrintable(file.name);
    // Still one message after a.bmp was loaded: the good picture added none of its own.
    EXPECT_EQ(dialogs_.Shown().size(), 1u) << qPrintable(file.name);
    // Removed so that the next round's list holds only the fixture's files and its own hostile
    // one.
    QFile::remove(Media(file.name));
  }
}

// The list was made when the window was built and still holds c.png after the file is deleted, so
// the name can be selected and only the loading fails.
TEST_F(BmpWindow, AFileGoneSinceTheListWasMadeIsAnAccessError) {
  Remember(Media(), {});
  Bmp window(Drives());
  Open(window);
  ASSERT_TRUE(QFile::remove(Media("c.png")));
  window.Browser().SelectName(QStringLiteral("c.png"));
  EXPECT_EQ(MessagesShown(), QStringList{"Laufwerksfehler oder Zugriffsfehler\n\n" + Media("c.png") +
                                         "\nDie Datei ist nicht (mehr) vorhanden."});
  // On to the drive of the application directory.
  EXPECT_EQ(Control<QComboBox>(window, "Drive1")->currentData().toChar(), QLatin1Char('C'));
}

TEST_F(BmpWindow, AFolderGoneSinceTheListWasMadeIsADriveError) {
  Remember(Media(), {});
  Bmp window(Drives());
  Open(window);
  // rmdir only removes an empty folder, and the fixture puts nothing into Urlaub. The folder list
  // still shows it afterwards.
  ASSERT_TRUE(QDir(Media()).rmdir(QStringLiteral("Urlaub")));
  window.Browser().ChooseFolder(Media("Urlaub"));
  // The whole message: a folder that fails is reported without path or cause, unlike a file.
  EXPECT_EQ(MessagesShown(), QStringList{"Laufwerksfehler"});
  EXPECT_EQ(MessageSounds(), 1);
  EXPECT_EQ(Control<QComboBox>(window, "Drive1")->currentData().toChar(), QLatin1Char('C'));
}

// With no file remembered there is no picture to copy, and the button must return before it asks
// for a name.
TEST_F(BmpWindow, CopyBeforeAnyPictureDoesNothing) {
  Remember(Media(), {});
  Bmp window(Drives());
  Open(window);
  Click(Control<QPushButton>(window, "Command1"));
  EXPECT_TRUE(dialogs_.FileDialogsShown().empty());
  EXPECT_TRUE(MessagesShown().isEmpty());
}

TEST_F(BmpWindow, CopyRemembersTheTargetFolderForTheNextProposal) {
  Remember(Media(), QStringLiteral("a.bmp"));
  Bmp window(Drives());
  Open(window);
  const QString target = Media("Urlaub/kopie.bmp");
  // The target already exists and must be overwritten without a message from the window.
  ASSERT_TRUE(werkbank::testing::WriteFile(target, "alt"));  // replaced: the dialog asked before
  dialogs_.AnswerFile({platform::FileDialogResult::Outcome::Chosen, target});
  Click(Control<QPushButton>(window, "Command1"));
  ASSERT_EQ(dialogs_.FileDialogsShown().size(), 1u);
  // This refers into the recorded list, and the second click adds to that list, so it is not used
  // after that point.
  const platform::FileDialogRequest& first = dialogs_.FileDialogsShown().front();
  EXPECT_EQ(first.title, "Datei speichern");
  EXPECT_EQ(first.filter, "(*.bmp)|*.bmp");
  EXPECT_TRUE(first.save);
  EXPECT_EQ(first.proposedFile, app_.FilePath(QStringLiteral("a.bmp")));  // Save-Pfad: the application directory
  QFile copy(target);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  QFile original(Media("a.bmp"));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  // Comparing the whole contents also shows that nothing of the old "alt" is left in the target.
  EXPECT_EQ(copy.readAll(), original.readAll());
  // The bitmap window keeps its save folder under icon_view, although its own Pfad and Name are
  // under bmp_view. Only the folder is stored, without kopie.bmp.
  EXPECT_EQ(ReadSetting(kWerkbankSettings, QStringLiteral("icon_view"), QStringLiteral("Save-Pfad")), Media("Urlaub"));

  window.Browser().SelectName(QStringLiteral("B.BMP"));
  Click(Control<QPushButton>(window, "Command1"));  // cancelled
  ASSERT_EQ(dialogs_.FileDialogsShown().size(), 2u);
  // The record is not cleared between the clicks, so the second request is at index 1. It joins
  // the remembered folder with the name of the picture now shown.
  EXPECT_EQ(dialogs_.FileDialogsShown()[1].proposedFile, Media("Urlaub/B.BMP"));
}

TEST_F(BmpWindow, ACopyThatFailsSaysSoAndForgetsNothing) {
  Remember(Media(), QStringLiteral("a.bmp"));
  EXPECT_TRUE(WriteSetting(kWerkbankSettings, QStringLiteral("icon_view"), QStringLiteral("Save-Pfad"), Media()));
  Bmp window(Drives());
  Open(window);
  // The folder fehlt does not exist, so the target cannot be created.
  dialogs_.AnswerFile({platform::FileDialogResult::Outcome::Chosen, Media("fehlt/kopie.bmp")});
  Click(Control<QPushButton>(window, "Command1"));
  EXPECT_EQ(MessagesShown(), QStringList{"Fehler beim Speichern der Datei"});
  // Save-Pfad is only replaced after a copy that worked; otherwise the next proposal would point
  // into the missing folder.
  EXPECT_EQ(ReadSetting(kWerkbankSettings, QStringLiteral("icon_view"), QStringLiteral("Save-Pfad")), Media());
}

TEST_F(BmpWindow, ClosingRemembersFolderAndFile) {
  Remember(Media(), QStringLiteral("a.bmp"));
  {
    // The inner block destroys the window before the settings are read.
    Bmp window(Drives());
    Open(window);
    window.Browser().SelectName(QStringLiteral("c.png"));
    // Leaving by reject must save as well. The stored name changes from a.bmp to c.png, which
    // shows that the selection at closing counts.
    window.reject();
  }
  EXPECT_EQ(ReadSetting(kWerkbankSettings, QStringLiteral("bmp_view"), QStringLiteral("Pfad")), Media());
  EXPECT_EQ(ReadSetting(kWerkbankSettings, QStringLiteral("bmp_view"), QStringLiteral("Name")), "c.png");
}

TEST_F(BmpWindow, AClickOnThePictureShowsItOnTheWholeScreen) {
  Remember(Media(), QStringLiteral("B.BMP"));
  Bmp window(Drives());
  Open(window);
  bool shown = false;
  // Set up before the click, because the full-screen view is modal and the click does not return
  // until it has closed.
  WhenModalShows(QStringLiteral("Vollbild"), [&](QWidget& view) {
    // Without this flag the test would pass even if no view appeared, as the checks in the lambda
    // would never run.
    shown = true;
    EXPECT_EQ(view.size(), view.screen()->geometry().size());
    const auto* picture = Control<QLabel>(view, "Picture1");
    EXPECT_EQ(Centre(picture->pixmap().toImage()), kGreen);
    // A click near the corner, away from the middle of the picture, has to close the view too.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(3, 3));
  });
  QTest::mouseClick(Control<QLabel>(window, "Picture1"), Qt::LeftButton);
  EXPECT_TRUE(shown);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Fixture with twenty icons, more than the gallery has slots, so that wrapping and cut-off rows
// can be tested. The colour of each icon encodes its number, which lets Gallery read back what
// every slot shows.
class IconviewWindow : public werkbank::testing::MediaWindowTest {
 protected:
  // Icons 01 to 20, each of its own colour.
  void SetUp() override {
    MediaWindowTest::SetUp();
    for (int i = 1; i <= 20; ++i) ASSERT_TRUE(werkbank::testing::WritePicture(Media(Name(i)), Colour(i), 16, "ICO"));
    EXPECT_TRUE(WriteSetting(kWerkbankSettings, QStringLiteral("icon_view"), QStringLiteral("Pfad"), Media()));
  }
  // Pads the number to two digits, so 5 gives icon05.ico. Sorting by name then equals sorting by
  // number, on which the row numbers in the tests rely.
  static QString Name(int i) { return QStringLiteral("icon%1.ico").arg(i, 2, 10, QLatin1Char('0')); }
  // Icon 7 is (70, 185, 100). The number has to stay at 25 or below, as 26 would push red past
  // 255.
  static QColor Colour(int i) { return QColor(i * 10, 255 - i * 10, 100); }
  // Which icon each slot shows, 0 for an empty slot.
  static std::vector<int> Gallery(const Iconview& window) {
    std::vector<int> icons;
    for (int slot = 0; slot < Iconview::kSlots; ++slot) {
      const QImage& picture = window.SlotPicture(slot);
      // Reverses Colour: red 70 gives icon 7. Numbers start at 1, so 0 is free to mean an empty
      // slot.
      icons.push_back(picture.isNull() ? 0 : qRound(Centre(picture).red() / 10.0));
    }
    return icons;
  }
  static std::vector<int> Slots(std::initializer_list<int> filled) {
    std::vector<int> icons(filled);
    // Pads with empty slots: Slots({1, 5}) is 1, 5 and thirteen zeros, as the gallery has 15
    // slots.
    icons.resize(Iconview::kSlots, 0);
    return icons;
  }
};

TEST_F(IconviewWindow, OpensWithTheFirstIconInTheGallery) {
  Iconview window(Drives());
  EXPECT_EQ(window.windowTitle(), "Icon-Betrachter ");
  Open(window);
  EXPECT_EQ(Gallery(window), Slots({1}));
  // NextSlot is the index that the next icon goes to, so 1 means that only slot 0 has been used.
  EXPECT_EQ(window.NextSlot(), 1);
  EXPECT_EQ(Control<QLabel>(window, "DateinameBox")->text(), Media(Name(1)));
  // Coming back to the window adds nothing.
  window.hide();
  Open(window);
  EXPECT_EQ(window.NextSlot(), 1);
}

TEST_F(IconviewWindow, AClickOnAFileShowsItAndAddsItToTheGallery) {
  Iconview window(Drives());
  Open(window);
  auto* list = Control<QListWidget>(window, QStringLiteral("Dateibox"));
  // Row 4 is icon05, since row 0 holds icon01.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(4)).center());
  EXPECT_EQ(Control<QLabel>(window, "DateinameBox")->text(), Media(Name(5)));
  EXPECT_EQ(Gallery(window), Slots({1, 5}));
}

TEST_F(IconviewWindow, SixteenSelectionsOverwriteTheFirstSlotAndClearingStartsAgain) {
  Iconview window(Drives());
  Open(window);
  for (int i = 2; i <= 16; ++i) window.Browser().SelectName(Name(i));
  // Opening put icon 1 into slot 0, and icons 2 to 15 filled slots 1 to 14. Icon 16 wraps round
  // and replaces icon 1, after which the next slot is 1 again.
  EXPECT_EQ(Gallery(window), std::vector<int>({16, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(window.NextSlot(), 1);
  EXPECT_EQ(window.SlotPath(0), Media(Name(16)));

  Click(Control<QPushButton>(window, "LöschenButton"));
  EXPECT_EQ(Gallery(window), Slots({}));
  EXPECT_EQ(window.NextSlot(), 0);
  EXPECT_TRUE(Control<QLabel>(window, "DateinameBox")->text().isEmpty());
  // An emptied button shows an empty picture and the path it held.
  Click(Control<QToolButton>(window, "GalerieButton3"));
  EXPECT_TRUE(window.Shown().isNull());
  // The buttons count from 0, so number 3 is the slot that held icon 4. Clearing removes the
  // pictures but leaves the paths.
  EXPECT_EQ(Control<QLabel>(window, "DateinameBox")->text(), Media(Name(4)));

  // Filling starts at slot 0 again, although the wrapped gallery had stopped at slot 1 before it
  // was cleared.
  window.Browser().SelectName(Name(20));
  EXPECT_EQ(Gallery(window), Slots({20}));
  Click(Control<QToolButton>(window, "GalerieButton0"));
  EXPECT_EQ(Centre(window.Shown()), Colour(20));
}

TEST_F(IconviewWindow, RowsForwardAndBack) {
  Iconview window(Drives());
  Open(window);
  // Command2 replaces the gallery with up to 15 icons after the selected one, Command1 with those
  // before it, nearest first. From 10 forward there are only 11 to 20, so five slots stay empty.
  // The last icon loaded becomes the selection; with none left in that direction the gallery is
  // emptied and the selection stays. The rows share one window and run in order.
  const struct {
    int selected;
    const char* button;
    std::vector<int> gallery;
    int selectedAfter;
  } cases[] = {
      {1, "Command2", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 16},
      {10, "Command2", Slots({11, 12, 13, 14, 15, 16, 17, 18, 19, 20}), 20},
      {20, "Command2", Slots({}), 20},
      {17, "Command1", {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}, 2},
      {4, "Command1", Slots({3, 2, 1}), 1},
      {1, "Command1", Slots({}), 1},
  };
  for (const auto& c : cases) {
    window.Browser().SelectName(Name(c.selected));
    Click(Control<QPushButton>(window, QString::fromLatin1(c.button)));
    EXPECT_EQ(Gallery(window), c.gallery) << c.selected << " " << c.button;
    EXPECT_EQ(window.Browser().SelectedName(), Name(c.selectedAfter)) << c.selected << " " << c.button;
  }
}

TEST_F(IconviewWindow, AnIconThatFailsLeavesTheGalleryAlone) {
  ASSERT_TRUE(werkbank::testing::WriteFile(Media("icon15a.ico"), "kein Symbol"));
  Iconview window(Drives());
  Open(window);
  window.Browser().SelectName(QStringLiteral("icon15a.ico"));
  EXPECT_EQ(MessagesShown(), QStringList{"Datei konnte nicht geladen werden.\n\n" + Media("icon15a.ico") +
                                         "\nDie Datei enthält kein Bild in einem bekannten Format (BMP, PNG, JPEG, "
                                         "GIF, SVG, ICO)."});
  EXPECT_EQ(Gallery(window), Slots({1}));
  EXPECT_EQ(window.NextSlot(), 1);
  // The name label moves on to the file that failed, whereas the bitmap window keeps the name of
  // the picture still shown.
  EXPECT_EQ(Control<QLabel>(window, "DateinameBox")->text(), Media("icon15a.ico"));
}

// A first file that does not load is reported once the window is on the screen, over it.
TEST_F(IconviewWindow, AFirstFileThatFailsIsReportedOverTheWindow) {
  // icon00 sorts before icon01, which makes it the file the window selects on opening.
  ASSERT_TRUE(werkbank::testing::WriteFile(Media("icon00.ico"), "kein Symbol"));
  Iconview window(Drives());
  ExpectLoadFailureOverTheWindow(window);
  // The failed file takes no slot, and the window does not go on to icon01 in its place.
  EXPECT_EQ(Gallery(window), Slots({}));
  EXPECT_EQ(Control<QLabel>(window, "DateinameBox")->text(), Media("icon00.ico"));
}

TEST_F(IconviewWindow, HostileFilesEndWithTheirCauseAndLeaveTheGalleryAlone) {
  Iconview window(Drives());
  Open(window);
  const werkbank::testing::HangGuard guard("the icon viewer on a hostile file");
  // Counts the icons added so far; opening the window has already added icon 1.
  int filled = 1;
  for (const werkbank::testing::HostileFile& file : HostilePictures(QStringLiteral("ico"), Media(Name(1)))) {
    dialogs_.Clear();
    PutInPlace(file, window.Browser());
    // Taken right before the selection, so the check below measures the hostile file alone.
    const int next = window.NextSlot();
    window.Browser().SelectName(file.name);
    ExpectLoadMessage(file);
    EXPECT_EQ(window.NextSlot(), next) << qPrintable(file.name);
    EXPECT_TRUE(window.isVisible());
    window.Browser().ChooseFolder(Media());
    window.Browser().SelectName(Name(2));
    EXPECT_EQ(Centre(window.Shown()), Colour(2)) << qPrintable(file.name);
    // Each round adds one icon, the good one, so the first round ends with slot 2 next. The
    // remainder follows the wrap: the fifteenth icon brings the next slot back to 0. It also shows
    // that PutInPlace and ChooseFolder add nothing.
    EXPECT_EQ(window.NextSlot(), ++filled % Iconview::kSlots) << qPrintable(file.name);
    EXPECT_EQ(dialogs_.Shown().size(), 1u) << qPrintable(file.name);
    QFile::remove(Media(file.name));
  }
}

TEST_F(IconviewWindow, ADriveWithoutMediumSoundsBeforeAsking) {
  Iconview window(Drives());
  Open(window);
  dialogs_.Answer(platform::MsgResult::Cancel);
  ChooseDrive(Control<QComboBox>(window, "Drive1"), QLatin1Char('A'));
  EXPECT_EQ(MessagesShown(), QStringList{"Auf dieses Laufwerk kann nicht zugegriffen werden !"});
  // One question, one sound; the bitmap window asks the same question in silence.
  EXPECT_EQ(MessageSounds(), 1);
  EXPECT_EQ(window.Browser().Folder(), QDir::homePath());
}

TEST_F(IconviewWindow, CopyUsesTheIconFilterAndClosingRemembersTheFolder) {
  {
    Iconview window(Drives());
    Open(window);
    // Icon 1 has been on view since the window opened, so there is something to save. No answer is
    // queued, which leaves the file dialog cancelled.
    Click(Control<QPushButton>(window, "NameSpeichernButton"));
    ASSERT_EQ(dialogs_.FileDialogsShown().size(), 1u);
    EXPECT_EQ(dialogs_.FileDialogsShown().front().filter, "(*.ico)|*.ico");
    EXPECT_EQ(dialogs_.FileDialogsShown().front().proposedFile, app_.FilePath(Name(1)));
    window.Browser().ChooseFolder(QDir::homePath());
    // Here the window is left by accept, and the folder must be saved on this way out as well.
    window.accept();
  }
  EXPECT_EQ(ReadSetting(kWerkbankSettings, QStringLiteral("icon_view"), QStringLiteral("Pfad")), QDir::homePath());
}

TEST(FileLists, LeaveOutWhatIsNoFileAndSortWithoutCase) {
  QTemporaryDir dir;
  for (const char* name : {"b.wav", "A.WAV", "c.Wav", "d.mp3"})
    ASSERT_TRUE(werkbank::testing::WriteFile(dir.filePath(name), "x"));
  // rohr.wav and the folder ordner.wav both fit the pattern, so only a check of the file type can
  // keep them out of the list.
  ASSERT_TRUE(werkbank::testing::MakeNotAFile(werkbank::testing::NotAFile::Pipe, dir.filePath("rohr.wav")));
  ASSERT_TRUE(QDir(dir.path()).mkdir("ordner.wav"));
  // The pattern is in small letters and still takes A.WAV and c.Wav; d.mp3 is the one plain file
  // it rejects.
  EXPECT_EQ(ListFiles(dir.path(), {QStringLiteral("*.wav")}), QStringList({"A.WAV", "b.wav", "c.Wav"}));
  EXPECT_EQ(ListFolders(dir.path()), QStringList({"ordner.wav"}));
  // A folder that is missing, or a path that is really a file, gives a result that tests as false,
  // so a failure can be told from a list.
  EXPECT_FALSE(ListFiles(dir.filePath("fehlt"), {QStringLiteral("*.wav")}));
  EXPECT_FALSE(ListFiles(dir.filePath("b.wav"), {QStringLiteral("*.wav")}));
}

}  // namespace
