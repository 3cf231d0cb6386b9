/*
 * Drives the launcher window as a user would, with mouse, keyboard and menu, and checks what it
 * shows, plays, opens and writes to its settings. The fixture supplies a temporary program
 * directory, a recording sound output and a fake music player, and resets the shared program
 * state, so every test begins as a first start unless it writes settings beforehand. Modal windows
 * block the call that opens them; code that is to act inside one must therefore be queued before
 * the opening click. The last tests check accessible names, roles and descriptions, and operation
 * by keyboard alone.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include "addressbook/adress_window.h"
#include "addressbook/suchform_dialog.h"
#include "addressbook/tel_liste_window.h"
#include "calendar/eingabe_dialog.h"
#include "calendar/feiertage_dialog.h"
#include "calendar/kalender_window.h"
#include "calendar/termin_window.h"
#include "launcher/einstell_dialog.h"
#include "launcher/farbe_dialog.h"
#include "launcher/haupt_window.h"
#include "launcher/info_dialog.h"
#include "launcher/media_control.h"
#include "launcher/musikform_dialog.h"
#include "launcher/program_state.h"
#include "launcher/start_dialog.h"
#include "platform/core/app_directory.h"
#include "platform/core/clock.h"
#include "platform/media/music_player.h"
#include "platform/media/sound_output.h"
#include "platform/print/printer_seam.h"
#include "platform/ui/colour.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/open_document.h"
#include "platform/ui/twips.h"
#include "settings/settings_store.h"
#include "support/accessibility_check.h"
#include "support/media_doubles.h"
#include "support/scripted_dialogs.h"
#include "support/temp_app_dir.h"
#include "support/widget_driver.h"
#include "utilities/calculator_window.h"
#include "utilities/sichern_window.h"
#include "werkbank/suite_tiles.h"
#include "wordproc/textv_window.h"

// The tile pictures live in the launcher library's resources, the calendar's in its own.
static void InitArtwork() {
  // Q_INIT_RESOURCE declares a function of its own and so has to be used outside any namespace,
  // which is why this helper stands before the anonymous one.
  Q_INIT_RESOURCE(artwork);
  Q_INIT_RESOURCE(calendar);
}

using namespace werkbank;
using namespace werkbank::launcher;
using platform::TwipsToScreenX;
using platform::TwipsToScreenY;

namespace {

// The members are built before the constructor body runs, so the temporary directory and the sound
// and music doubles are in place before the state is reset and the tiles are registered. A Haupt
// made by a test uses player_ and must be gone before the fixture is; as a local of the test it
// is.
class Launcher : public ::testing::Test {
 protected:
  Launcher() {
    InitArtwork();
    // The state is shared by the whole process; without the reset a test that switched the music
    // off would change the ones after it.
    State() = ProgramState{};
    RegisterSuiteTiles();
  }

  // The start sequence and the first activation, as the program runs them.
  std::unique_ptr<Haupt> Start() {
    auto haupt = std::make_unique<Haupt>(player_);
    // The settings are applied before the window is shown, so it comes up with its stored place
    // and colours.
    haupt->RestoreFromSettings();
    haupt->show();
    haupt->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(haupt.get()));
    // What the activation leaves for once the window is on screen: the music.
    QCoreApplication::processEvents();
    return haupt;
  }

  // The default marks a missing key, which an empty text could not tell apart from a stored empty
  // value.
  static QString Ini(const QString& section, const QString& key) {
    return ReadSetting("Werkbank", section, key, "<fehlt>");
  }

  // Menu items are found by object name, so a changed caption does not disturb the tests. An
  // unknown name gives null, which the callers do not check for.
  static QAction* Item(Haupt& haupt, const char* name) { return haupt.findChild<QAction*>(QString::fromLatin1(name)); }

  // Sends press, move and release straight to the control, each handled before the next is built.
  // The points are in the control's own coordinates, and the global position is worked out anew
  // for each event, because the control may have moved with its tile in between.
  static void Drag(QWidget* control, QPoint from, QPoint to) {
    QMouseEvent press(QEvent::MouseButtonPress, from, control->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(control, &press);
    // A move is caused by no button, but the left one is still held; without it in the buttons the
    // move would not look like a drag.
    QMouseEvent move(QEvent::MouseMove, to, control->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, control->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(control, &release);
  }

  werkbank::testing::TempAppDir dir_;
  platform::RecordingSoundOutput sounds_{true};
  platform::FakeMusicPlayer player_;
};

// No settings exist yet, so everything checked here is a built-in default, including the music
// file, which is written back to the settings on the first start.
TEST_F(Launcher, FirstStartTakesTheDefaultsAndStartsWalkinMid) {
  auto haupt = Start();
  EXPECT_EQ(haupt->windowTitle(), "Werkbanker");
  EXPECT_EQ(haupt->BackgroundColour(), QColor(0xFF, 0xE0, 0xC0));
  EXPECT_EQ(haupt->TextColour(), QColor(Qt::black));
  EXPECT_EQ(haupt->pos(), QPoint(TwipsToScreenX(7260), TwipsToScreenY(1230)));
  // The tile area is as large as it always was: the window less its frame, caption and
  // menu line. Every tile lies wholly inside it.
  const QWidget* area = haupt->centralWidget();
  // In twips the area is 2040 wide and 4380 high. The conversion to pixels is applied to the
  // difference, not to each part, so that rounding happens once.
  EXPECT_EQ(area->size(), QSize(TwipsToScreenX(2160 - 120), TwipsToScreenY(5070 - 390 - 300)));
  // Equal minimum and maximum sizes mean that the user cannot resize the window.
  EXPECT_EQ(haupt->minimumSize(), haupt->maximumSize());
  for (int n = 1; n <= 10; ++n) {
    const QWidget* tile = haupt->findChild<QWidget*>(QStringLiteral("Pic%1").arg(n));
    EXPECT_TRUE(area->rect().contains(tile->geometry())) << "Pic" << n;
  }
  EXPECT_EQ(haupt->findChild<QWidget*>("Pic3")->pos(), QPoint(TwipsToScreenX(225), TwipsToScreenY(1035)));
  EXPECT_EQ(haupt->findChild<QWidget*>("Pic10")->pos(), QPoint(TwipsToScreenX(1215), TwipsToScreenY(3555)));
  EXPECT_TRUE(Item(*haupt, "mnu_sound")->isChecked());
  const QString walkin = platform::AppFilePath("walkin.mid");
  EXPECT_EQ(Ini("Musik", "Musikname"), walkin);
  // The player is closed before every opening, even when nothing has played yet; the order of the
  // three calls is part of the check.
  EXPECT_EQ(player_.Calls(), (QStringList{"Close", "Open " + walkin, "Play"}));
  EXPECT_FALSE(haupt->MusicControl().isVisible());
  EXPECT_FALSE(State().musicStartPending);
}

TEST_F(Launcher, WithoutAudioOutputNoMusicPlaysButTheFileIsStored) {
  // The device must be taken away before Start, since the decision whether to play falls during
  // the start.
  sounds_.SetHasDevice(false);
  auto haupt = Start();
  EXPECT_EQ(Ini("Musik", "Musikname"), platform::AppFilePath("walkin.mid"));
  EXPECT_TRUE(player_.Calls().isEmpty());
}

TEST_F(Launcher, StoredSettingsAreRestored) {
  EXPECT_TRUE(WriteSetting("Werkbank", "Start", "Status", "1"));
  // Colours are stored as one number with red in the lowest byte: 255 is pure red, and 16777215,
  // with all three bytes full, is white.
  EXPECT_TRUE(WriteSetting("Werkbank", "Farbe", "Hinter", 255));
  EXPECT_TRUE(WriteSetting("Werkbank", "Farbe", "Vorder", 16777215));
  EXPECT_TRUE(WriteSetting("Werkbank", "Sound", "Ton", "0"));
  // Switches are stored as -1 for on and 0 for off.
  EXPECT_TRUE(WriteSetting("Werkbank", "Musik", "Musik_Endlos", "-1"));
  EXPECT_TRUE(WriteSetting("Werkbank", "Musik", "Musik-an", "0"));
  EXPECT_TRUE(WriteSetting("Werkbank", "Position", "weite", "unsinn"));
  // Start is not used here because it waits for an active window, and this one comes up minimised.
  auto haupt = std::make_unique<Haupt>(player_);
  haupt->RestoreFromSettings();
  EXPECT_TRUE(haupt->windowState() & Qt::WindowMinimized);
  EXPECT_EQ(State().startState, 1);
  EXPECT_EQ(haupt->BackgroundColour(), QColor(Qt::red));
  EXPECT_EQ(haupt->findChild<QLabel*>("Label5")->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_FALSE(Item(*haupt, "mnu_sound")->isChecked());
  EXPECT_EQ(haupt->width(), TwipsToScreenX(2160 - 120));  // a damaged value takes the default
  // Only the activation starts music or shows the control, so the window has to be brought up
  // before those two can be checked.
  haupt->showNormal();
  haupt->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(haupt.get()));
  EXPECT_TRUE(haupt->MusicControl().isVisible());  // endless music shows the control
  EXPECT_TRUE(player_.Calls().isEmpty());          // but music is off
}

TEST_F(Launcher, AMovedTileIsSavedOnEndingAndRestoredNextTime) {
  {
    // The block destroys the first launcher, so the second start below can know the tile's place
    // only from the settings file.
    auto haupt = Start();
    QWidget* pic3 = haupt->findChild<QWidget*>("Pic3");
    const QPoint before = pic3->pos();
    // The label lies on the Kalender tile, and dragging it moves the whole tile by the distance
    // from press to move: (40, 20) - (10, 5) = (30, 15).
    Drag(haupt->findChild<QWidget*>("Label5"), QPoint(10, 5), QPoint(40, 20));
    EXPECT_EQ(pic3->pos(), before + QPoint(30, 15));
    EXPECT_EQ(Ini("Position", "pic3left"), "<fehlt>");  // nothing is written while dragging
    haupt->close();
  }
  // The raw bytes are kept because the setting lookup ignores case and so cannot show how a key is
  // spelled on disk.
  const QByteArray ini = dir_.Read("Werkbank.INI");
  const int left = Ini("Position", "Pic3Left").toInt();
  const int top = Ini("Position", "Pic3Top").toInt();
  // Positions are stored in twips, so the shift is checked after converting back to pixels, the
  // unit in which the drag took place.
  EXPECT_EQ(TwipsToScreenX(left), TwipsToScreenX(225) + 30);
  EXPECT_EQ(TwipsToScreenY(top), TwipsToScreenY(1035) + 15);
  EXPECT_TRUE(ini.contains("\r\npic3left=")) << ini.toStdString();
  EXPECT_TRUE(ini.contains("\r\nPic3top=")) << ini.toStdString();
  // Unmoved tiles keep their exact values.
  EXPECT_EQ(Ini("Position", "pic9left"), "180");
  // A value that no drag touched must come back exactly, not as the result of converting to pixels
  // and back.
  EXPECT_EQ(Ini("Position", "höhe"), "5070");

  auto again = Start();
  EXPECT_EQ(again->findChild<QWidget*>("Pic3")->pos(), QPoint(TwipsToScreenX(225) + 30, TwipsToScreenY(1035) + 15));
}

TEST_F(Launcher, EndingWhileMaximisedSavesTheNormalGeometry) {
  auto haupt = Start();
  haupt->showMaximized();
  // Lets the change to the maximised state arrive before the window closes.
  QTest::qWait(10);
  haupt->close();
  // The size from before maximising is what must be stored; otherwise the next start would take
  // the full screen as the normal size.
  EXPECT_EQ(Ini("Position", "weite"), "2160");
  EXPECT_EQ(Ini("Position", "höhe"), "5070");
  EXPECT_EQ(Ini("Position", "hauptleft"), "7260");
}

TEST_F(Launcher, GrundeinstellungRestoresDefaultsAtOnce) {
  EXPECT_TRUE(WriteSetting("Werkbank", "Start", "Status", "1"));
  EXPECT_TRUE(WriteSetting("Werkbank", "Farbe", "Hinter", 255));
  EXPECT_TRUE(WriteSetting("Werkbank", "Position", "pic3left", "900"));
  auto haupt = Start();
  // Moves a tile without saving, so the reset has to undo both the unsaved place of Pic1 and the
  // stored one of Pic3.
  Drag(haupt->findChild<QWidget*>("Pic1"), QPoint(5, 5), QPoint(50, 50));
  Item(*haupt, "mnu_grund")->trigger();
  EXPECT_EQ(haupt->BackgroundColour(), QColor(0xFF, 0xE0, 0xC0));
  EXPECT_EQ(haupt->findChild<QWidget*>("Pic1")->palette().color(QPalette::Window), QColor(0xFF, 0xE0, 0xC0));
  EXPECT_EQ(haupt->findChild<QWidget*>("Pic1")->pos(), QPoint(TwipsToScreenX(270), TwipsToScreenY(135)));
  // 12640511 is 0xC0E0FF: with red in the lowest byte that is FF, E0, C0, the default background
  // checked above.
  EXPECT_EQ(Ini("Farbe", "Hinter"), "12640511");
  EXPECT_EQ(Ini("Farbe", "Vorder"), "0");
  EXPECT_EQ(Ini("Start", "Status"), "0");
  EXPECT_EQ(Ini("Position", "Pic3Left"), "225");
  EXPECT_EQ(Ini("Position", "hauptoben"), "1230");
  EXPECT_EQ(State().startState, 0);
}

TEST_F(Launcher, SoundToggledTwiceIsBackWhereItStarted) {
  auto haupt = Start();
  QAction* sound = Item(*haupt, "mnu_sound");
  sound->trigger();
  EXPECT_FALSE(sound->isChecked());
  // The menu tick, the shared state and the stored value must change together, because each could
  // be right without the others.
  EXPECT_FALSE(State().soundSwitch);
  EXPECT_EQ(Ini("Sound", "Ton"), "0");
  sound->trigger();
  EXPECT_TRUE(sound->isChecked());
  EXPECT_EQ(Ini("Sound", "Ton"), "-1");
}

TEST_F(Launcher, TheMusicRepeatsWhileMusicIsOn) {
  auto haupt = Start();
  player_.ClearCalls();
  // Plays the part of a piece that has reached its end; the launcher answers by opening the file
  // again from the start.
  player_.FinishNow();
  EXPECT_EQ(player_.Calls(), (QStringList{"Close", "Open " + platform::AppFilePath("walkin.mid"), "Play"}));
  player_.ClearCalls();
  // The switch is changed directly in the shared state, with no dialog involved: the launcher must
  // look at it when the piece ends, not when it begins.
  State().musicOn = false;
  player_.FinishNow();
  EXPECT_TRUE(player_.Calls().isEmpty());
}

// Runs a modal dialog of the launcher's menu and lets `act` drive it once it is up.
void DriveDialog(QAction* item, const char* name, std::function<void(QDialog*)> act) {
  // The action is registered first because trigger does not return until the dialog has closed.
  // For the same reason `act` must close the dialog itself, or the test would wait forever.
  werkbank::testing::WhenModalShows(name, [act](QWidget& dialog) { act(qobject_cast<QDialog*>(&dialog)); });
  item->trigger();
}

TEST_F(Launcher, SwitchingTheMusicOffStopsItAtOnce) {
  auto haupt = Start();
  player_.ClearCalls();
  // Without this check the test could pass on a player that had never been started.
  ASSERT_TRUE(player_.IsPlaying());
  DriveDialog(Item(*haupt, "mnu_musik"), "Musikform", [](QDialog* dialog) {
    dialog->findChild<QCheckBox*>("Check2")->setChecked(false);
    dialog->findChild<QPushButton*>("Command1")->click();
  });
  // Exactly one call: closing the player must not count as the end of a piece, which would open
  // the file again.
  EXPECT_EQ(player_.Calls(), QStringList{"Close"});
  EXPECT_FALSE(player_.IsPlaying());
  EXPECT_EQ(Ini("Musik", "Musik-an"), "0");
}

TEST_F(Launcher, TheColourDialogRepaintsTheLauncherWhileOpen) {
  auto haupt = Start();
  QColor seenWhileOpen;
  DriveDialog(Item(*haupt, "mnu_Hinter"), "Farbe", [&](QDialog* dialog) {
    // The colour fields all share one object name, as members of a control array, and differ only
    // in their index property; field 8 is the blue one.
    for (QWidget* field : dialog->findChildren<QWidget*>("Picture1"))
      if (field->property("index").toInt() == 8) QTest::mouseClick(field, Qt::LeftButton);
    // Read before the dialog is confirmed, which proves that the click alone already repaints the
    // tiles.
    seenWhileOpen = haupt->findChild<QWidget*>("Pic5")->palette().color(QPalette::Window);
    dialog->findChild<QPushButton*>("Command1")->click();
  });
  EXPECT_EQ(seenWhileOpen, QColor(0, 0, 0xFF));
  // Blue sits in the highest of the three bytes, so pure blue is stored as 0xFF0000, which is
  // 16711680.
  EXPECT_EQ(Ini("Farbe", "Hinter"), QString::number(0xFF0000));
}

TEST_F(Launcher, TheKalenderTileOpensTheMonthViewModally) {
  auto haupt = Start();
  bool opened = false;
  // The double-click below returns only when the calendar has closed. The timer is therefore set
  // first and fires inside the calendar's own event loop.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QDialog*>(w);
          dialog && dialog->objectName() == "Kalender" && dialog->isVisible()) {
        // Modality is recorded before the dialog is rejected; rejecting ends its loop and lets the
        // double-click return.
        opened = dialog->isModal();
        dialog->reject();
      }
  });
  QTest::mouseDClick(haupt->findChild<QWidget*>("Label5"), Qt::LeftButton);
  EXPECT_TRUE(opened);
}

TEST_F(Launcher, TheTextTileOpensTheWordProcessorModallyWithAnEmptyLetter) {
  auto haupt = Start();
  QString title;
  bool modal = false;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* window = qobject_cast<wordproc::Textv*>(w); window && window->isVisible()) {
        modal = window->isModal();
        title = window->windowTitle();
        // The busy pointer must be gone again by the time the window takes input.
        EXPECT_EQ(platform::CurrentMousePointer(), platform::MousePointer::Normal);
        // Ends the word processor from inside its own loop, so that the double-click can return.
        window->EndCommand();
      }
  });
  QTest::mouseDClick(haupt->findChild<QWidget*>("Label6"), Qt::LeftButton);
  EXPECT_TRUE(modal);
  EXPECT_EQ(title, "Lumora-Textverarbeitung             Datei: NAMENLOS");
}

// Hidden windows are left out, because a closed window may still exist as an object and would
// otherwise be counted as open.
QList<QWidget*> VisibleWindowsNamed(const char* name) {
  QList<QWidget*> found;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) found << w;
  return found;
}

TEST_F(Launcher, TheAdressenTileOpensOneAddressWindowButItsPictureDoesNothing) {
  auto haupt = Start();
  // The picture is a control of its own on the tile, and double-clicking it must not open
  // anything, unlike the tile or its label.
  QTest::mouseDClick(haupt->findChild<QWidget*>("Image5"), Qt::LeftButton);
  EXPECT_TRUE(VisibleWindowsNamed("Adress").isEmpty());
  QTest::mouseDClick(haupt->findChild<QWidget*>("Pic1"), Qt::LeftButton, {}, QPoint(3, 3));
  ASSERT_EQ(VisibleWindowsNamed("Adress").size(), 1);
  EXPECT_FALSE(VisibleWindowsNamed("Adress")[0]->isModal());
  // A second opening has to reuse the window that is already there. The count would become 2 if
  // each double-click made a new one.
  QTest::mouseDClick(haupt->findChild<QWidget*>("Label4"), Qt::LeftButton);
  EXPECT_EQ(VisibleWindowsNamed("Adress").size(), 1);

  // Ending the program with the address window open keeps the card just typed.
  auto* name = VisibleWindowsNamed("Adress")[0]->findChild<QLineEdit*>("Text3");
  name->setFocus();
  // Nothing in the test saves the card; the text exists only in the input field when the launcher
  // closes.
  QTest::keyClicks(name, "Zuletzt");
  haupt->close();
  EXPECT_TRUE(dir_.Read("ADRESSEN.DAT").contains("Zuletzt"));
}

// Log-out while the user types an appointment: the entry dialog saves on closing, so
// ending the program closes it properly instead of dropping the text.
TEST_F(Launcher, EndingWhileAnAppointmentIsTypedSavesIt) {
  // The date is fixed so that the calendar opens on December 2026 and the cell number used below
  // is right.
  platform::SetFixedNow(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
  auto haupt = Start();
  // Two loops are nested here: this timer fires inside the calendar, and the one it sets fires
  // inside the entry dialog that the click on the cell opens. Each is queued before the call that
  // blocks.
  QTimer::singleShot(0, [&] {
    // value(0) gives null when no window is found, where indexing an empty list would be an error.
    QWidget* kalender = VisibleWindowsNamed("Kalender").value(0);
    ASSERT_NE(kalender, nullptr);
    QTimer::singleShot(0, [&] {
      QWidget* eingabe = VisibleWindowsNamed("Eingabe").value(0);
      ASSERT_NE(eingabe, nullptr);
      auto* text = eingabe->findChild<QLineEdit*>("Text1");
      text->setFocus();
      QTest::keyClicks(text, "Zahnarzt");
      haupt->close();  // what the termination signal does
    });
    // December 2026 begins on a Tuesday: the 15th is the 17th cell.
    QTest::mouseClick(kalender->findChild<QWidget*>("Feld17"), Qt::LeftButton);
  });
  QTest::mouseDClick(haupt->findChild<QWidget*>("Label5"), Qt::LeftButton);
  // An empty date and time ends the fixed clock, so the tests that follow see the real one.
  platform::SetFixedNow({});
  EXPECT_FALSE(haupt->isVisible());
  EXPECT_TRUE(ReadSetting("Kalender", "Dezember", "15").endsWith("Zahnarzt"))
      << ReadSetting("Kalender", "Dezember", "15").toStdString();
  // The launcher ended the program from within the calendar's loop; the tests go on, so the
  // application takes that end here, and later loops run again instead of returning at once.
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

TEST_F(Launcher, TheMenuHasEveryItemInOrder) {
  auto haupt = Start();
  const QMenu* menu = haupt->findChild<QMenu*>("mnu_ein");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title(), "Diverses");
  // Object name and caption in menu order. An empty caption stands for a separator line, and the
  // loop below derives from it which kind of entry to expect.
  const std::pair<const char*, const char*> expected[] = {
      {"mnu_liesmich", "Liesmich..."},
      {"mnu_strich6", ""},
      {"mnu_Hinter", "Farbeinstellung..."},
      {"mnu_Strich3", ""},
      {"mnu_drucker", "Drucker-Einstellung..."},
      {"mnu_strich2", ""},
      {"mnu_sichern", "Daten-Sicherung..."},
      {"mnu_strich5", ""},
      {"mnu_sound", "Sound"},
      {"mnu_musik", "Hintergrund-Musik ..."},
      {"mnu_strich4", ""},
      {"mnu_start", "Starteinstellungen..."},
      {"mnu_grund", "Grundeinstellung"},
      {"mnu_strich", ""},
      {"mnu_info", "Info über Werkbank..."},
      {"mnu_Strich1", ""},
      {"mnu_Ende", "ENDE"},
  };
  const QList<QAction*> actions = menu->actions();
  // The loop indexes both lists by the same number, so a difference in length has to stop the test
  // before it.
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(expected)));
  for (qsizetype i = 0; i < actions.size(); ++i) {
    EXPECT_EQ(actions[i]->objectName(), expected[i].first);
    EXPECT_EQ(actions[i]->text(), QString::fromUtf8(expected[i].second));
    EXPECT_EQ(actions[i]->isSeparator(), *expected[i].second == '\0');
  }
}

TEST_F(Launcher, DatenSicherungOpensTheBackupWindowModally) {
  auto haupt = Start();
  QAction* item = Item(*haupt, "mnu_sichern");
  // Triggering a disabled action does nothing, so the driver would wait for a window that never
  // opens; the test stops here instead.
  ASSERT_TRUE(item->isEnabled());
  bool modal = false;
  DriveDialog(item, "Sichern", [&](QDialog* sichern) {
    modal = sichern->isModal();
    sichern->findChild<QPushButton*>("Command3d5")->click();
  });
  EXPECT_TRUE(modal);
  EXPECT_TRUE(VisibleWindowsNamed("Sichern").isEmpty());
}

TEST_F(Launcher, LiesmichOpensTheReadMeWithTheDesktopsOpener) {
  QStringList opened;
  // The comma expression notes the path and then returns true, telling the launcher that the
  // document was opened. No real program starts.
  platform::SetDocumentOpener([&](const QString& path) { return opened << path, true; });
  auto haupt = Start();
  Item(*haupt, "mnu_liesmich")->trigger();
  // The opener refers to the local list and must be taken back before that list goes out of scope.
  platform::SetDocumentOpener({});
  EXPECT_EQ(opened, QStringList{platform::AppFilePath("Liesmich.doc")});
}

TEST_F(Launcher, PrinterSetupWithoutPrinterSaysSo) {
  // The pretended printer state lasts as long as this object, so it has to outlive the menu call
  // below.
  const platform::FixedPrinterPresence noPrinter(platform::PrinterPresence::None);
  platform::ScriptedDialogs dialogs;
  auto haupt = Start();
  Item(*haupt, "mnu_drucker")->trigger();
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_TRUE(dialogs.Shown()[0].text.startsWith("Es ist kein Drucker eingerichtet."));
  // The message replaces the printer setup; showing both would be wrong.
  EXPECT_TRUE(dialogs.PrinterSetupsShown().empty());
}

TEST_F(Launcher, PrinterSetupWithAPrinterShowsThePrinterSetup) {
  const platform::FixedPrinterPresence printer(platform::PrinterPresence::Present);
  platform::ScriptedDialogs dialogs;
  auto haupt = Start();
  Item(*haupt, "mnu_drucker")->trigger();
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_EQ(dialogs.PrinterSetupsShown().size(), 1u);
}

TEST_F(Launcher, ENDEClosesTheLauncherAndSavesTheLayout) {
  auto haupt = Start();
  Item(*haupt, "mnu_Ende")->trigger();
  EXPECT_FALSE(haupt->isVisible());
  // Choosing the menu item must save the layout just as closing the window does, even though
  // nothing has been moved.
  EXPECT_EQ(Ini("Position", "Pic10top"), "3555");
}

TEST_F(Launcher, TheAboutWindowShowsProgramAndVersion) {
  Info info;
  info.show();
  EXPECT_EQ(info.windowTitle(), "info");
  EXPECT_EQ(info.findChild<QLabel*>("Label1")->text(), "Programm:     Werkbanker");
  EXPECT_EQ(info.findChild<QLabel*>("Label2")->text(), "Version:  1.0");
  auto* ok = info.findChild<QPushButton*>("Command1");
  EXPECT_EQ(ok->text(), "&O.k.");
  ok->click();
  EXPECT_FALSE(info.isVisible());
}

}  // namespace

// ---------------------------------------------------------------------------------------
// For a screen reader and the keyboard

TEST_F(Launcher, EveryControlOfEveryWindowHasANameForAScreenReader) {
  EXPECT_TRUE(WriteSetting("Kalender", "Start", "Start2", "0"));
  platform::SetFixedNow(QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
  // The guard restores the clock however the test is left, also by a failed assertion.
  const auto restoreClock = qScopeGuard([] { platform::SetFixedNow({}); });
  EXPECT_TRUE(WriteSetting("Kalender", "Dezember", "24", "NX24.12.16.12. 82026Heiligabend"));
  calendar::DayState day;
  calendar::PrepareDayState(day, 12, 24, "Heiligabend");
  const QList<addressbook::AddressCard> cards = {addressbook::AddressCard{}};
  // Each row holds a function that makes its window, not the window itself, so that only one of
  // them exists at a time and all are built after the settings above are written.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
  };
  const Case cases[] = {
      {"haupt", [&] { return std::make_unique<Haupt>(player_); }},
      {"info", [] { return std::make_unique<Info>(); }},
      {"Einstell", [] { return std::make_unique<Einstell>(); }},
      {"Farbe", [] { return std::make_unique<Farbe>(); }},
      {"Musikform", [] { return std::make_unique<Musikform>(); }},
      {"Start_", [] { return std::make_unique<Start_>(); }},
      {"Termin", [] { return std::make_unique<calendar::Termin>(QStringList{"24.12.2026     Heiligabend"}); }},
      {"Kalender", [] { return std::make_unique<calendar::Kalender>(); }},
      {"Eingabe", [&] { return std::make_unique<calendar::Eingabe>(day); }},
      {"Feiertage", [] { return std::make_unique<calendar::Feiertage>(2026); }},
      {"Adress", [] { return std::make_unique<addressbook::Adress>(); }},
      {"Tel_Liste", [&] { return std::make_unique<addressbook::Tel_Liste>(cards); }},
      {"Sichern", [] { return std::make_unique<utilities::Sichern>(); }},
      {"Calculator", [] { return std::make_unique<utilities::Calculator>(); }},
      {"Textv", [] { return std::make_unique<wordproc::Textv>(); }},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<QWidget> window = c.make();
    window->show();
    // The names are joined into one text and compared with an empty one, so a failure prints
    // exactly which controls lack a name.
    EXPECT_EQ(werkbank::testing::UnnamedControls(*window).join(", ").toStdString(), "") << c.name;
    window->hide();
  }
  // The search dialog is reached through its address window, so it cannot be a row of the table;
  // adress has to stay alive while the dialog is shown.
  addressbook::Adress adress;
  adress.SearchDialog()->show();
  EXPECT_EQ(werkbank::testing::UnnamedControls(*adress.SearchDialog()).join(", ").toStdString(), "");
  EXPECT_EQ(werkbank::testing::MisleadingControls(*adress.SearchDialog()).join(", ").toStdString(), "");
  adress.SearchDialog()->hide();
}

// What a screen reader says of a tile beyond its name tells how to open it without a mouse,
// with the keys the launcher really takes (TheKeyboardAloneOpensKalenderAndAdressen).
TEST_F(Launcher, EachTileDescriptionNamesTheKeysThatOpenIt) {
  auto haupt = Start();
  for (int i = 1; i <= 10; ++i) {
    QWidget* tile = haupt->findChild<QWidget*>(QStringLiteral("Pic%1").arg(i));
    ASSERT_NE(tile, nullptr) << i;
    // Asks the accessibility layer itself, so the check covers the text a screen reader would
    // receive and not just a property of the widget.
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(tile);
    ASSERT_NE(node, nullptr) << i;
    const QString description = node->text(QAccessible::Description);
    const QString name = werkbank::testing::AccessibleName(tile);
    // The tile's accessible name is part of the sentence, so name and description cannot drift
    // apart unnoticed.
    EXPECT_EQ(description,
              QString::fromUtf8("Doppelklick, Eingabe- oder Leertaste öffnet „%1“; Tab- und Pfeiltasten wechseln "
                                "die Kachel; mit der Maus verschieben")
                  .arg(name))
        << i;
  }
}

TEST_F(Launcher, TilesAreButtonsNamedForWhatTheyOpenAndTheirPicturesToo) {
  auto haupt = Start();
  using werkbank::testing::AccessibleName;
  using werkbank::testing::AccessibleRole;
  EXPECT_EQ(AccessibleRole(haupt->findChild<QWidget*>("Pic1")), QAccessible::Button);
  EXPECT_EQ(AccessibleName(haupt->findChild<QWidget*>("Pic1")), "Adressen");
  // The picture has the same name as its tile but another role: it is a graphic and, as its
  // double-click shows, no button.
  EXPECT_EQ(AccessibleRole(haupt->findChild<QWidget*>("Image5")), QAccessible::Graphic);
  EXPECT_EQ(AccessibleName(haupt->findChild<QWidget*>("Image5")), "Adressen");
  EXPECT_EQ(AccessibleName(haupt->findChild<QWidget*>("Pic3")), "Kalender");
  EXPECT_EQ(AccessibleName(haupt->findChild<QWidget*>("Pic9")), "Schublade");
}

TEST_F(Launcher, TheKeyboardAloneOpensKalenderAndAdressen) {
  auto haupt = Start();
  // The first tile has the focus when the launcher comes up.
  ASSERT_EQ(haupt->focusWidget(), haupt->findChild<QWidget*>("Pic1"));
  QTest::keyClick(haupt->focusWidget(), Qt::Key_Return);
  ASSERT_EQ(VisibleWindowsNamed("Adress").size(), 1);
  // The address window is not modal and would keep the keyboard; closing it and activating the
  // launcher again lets the following keys reach the tiles.
  VisibleWindowsNamed("Adress")[0]->close();

  haupt->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(haupt.get()));
  // Tab and the right arrow each go one tile on, from Pic1 to Pic2 and then to Pic3.
  QTest::keyClick(haupt->focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(haupt->focusWidget(), haupt->findChild<QWidget*>("Pic2"));
  QTest::keyClick(haupt->focusWidget(), Qt::Key_Right);
  ASSERT_EQ(haupt->focusWidget(), haupt->findChild<QWidget*>("Pic3"));
  bool opened = false;
  // Registered before the space key, which opens the calendar and blocks until Escape closes it.
  werkbank::testing::WhenModalShows("Kalender", [&](QWidget& kalender) {
    opened = true;
    QTest::keyClick(&kalender, Qt::Key_Escape);
  });
  QTest::keyClick(haupt->focusWidget(), Qt::Key_Space);
  EXPECT_TRUE(opened);
  // The step back to Pic2 also shows that the focus was still on Pic3 after the calendar had
  // closed.
  QTest::keyClick(haupt->focusWidget(), Qt::Key_Left);
  EXPECT_EQ(haupt->focusWidget(), haupt->findChild<QWidget*>("Pic2"));
}
