// Every window of the suite as a window manager sees it: the exact title, the title-bar
// buttons it offers, a frame that fits a 1024 x 768 screen, and clicks as fast as a user
// makes them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "addressbook/adress_window.h"
#include "addressbook/card_browser.h"
#include "addressbook/suchform_dialog.h"
#include "addressbook/tel_liste_window.h"
#include "calendar/eingabe_dialog.h"
#include "calendar/feiertage_dialog.h"
#include "calendar/kalender_window.h"
#include "calendar/reminder_scan.h"
#include "calendar/termin_window.h"
#include "desktop/desktop_session.h"
#include "desktop/suite_windows.h"
#include "launcher/einstell_dialog.h"
#include "launcher/farbe_dialog.h"
#include "launcher/haupt_window.h"
#include "launcher/info_dialog.h"
#include "launcher/musikform_dialog.h"
#include "launcher/program_state.h"
#include "launcher/start_dialog.h"
#include "media/avi_player_window.h"
#include "media/bmp_window.h"
#include "media/cd_player_window.h"
#include "media/iconview_window.h"
#include "media/musikbox_window.h"
#include "platform/core/clock.h"
#include "platform/media/music_player.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"
#include "settings/settings_store.h"
#include "setup/form1_window.h"
#include "setup/frm_main_dialog.h"
#include "support/media_doubles.h"
#include "support/temp_app_dir.h"
#include "support/widget_driver.h"
#include "utilities/calculator_window.h"
#include "utilities/sichern_window.h"
#include "wordproc/druck_auswahl_dialog.h"
#include "wordproc/serienbrief_dialog.h"
#include "wordproc/textv_window.h"

// Windows are shown on a real X display and compared with what the window manager reports about
// them: title, allowed actions and frame. The fixture skips without a display, and its helper
// Managed shows a window and waits until the window manager has taken it on, which has to happen
// before its frame or buttons can be judged. The tests cover titles and buttons, rapid clicks sent
// by xdotool, the place of message boxes, and window positions kept across closing and opening.
// Pump is handed to the waits so that the program keeps answering events meanwhile.
static void InitResources() {
  Q_INIT_RESOURCE(artwork);
  Q_INIT_RESOURCE(calendar);
}

using namespace werkbank;
using werkbank::testing::Desktop;
using werkbank::testing::XDisplay;

namespace {

void Pump() { QCoreApplication::processEvents(); }

// The entry dialog's day: 24 December, no entry yet.
calendar::DayState ChristmasEve() {
  calendar::DayState day;
  day.month = 12;
  day.day = QStringLiteral("24");
  // The lead-days case of the click test starts from this 8.
  day.leadDays = QStringLiteral("8");
  return day;
}

// Title-bar buttons as the window manager offers them.
enum Buttons { kClose = 1, kMinimise = 2 };

class WindowManager : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come first: it leaves SetUp when there is no display, and the next line uses the
    // pointer unchecked. A skip here also keeps the test body from running.
    REQUIRE_DESKTOP();
    // A display without a working window manager is a failure and not a skip. Comparing texts
    // makes the reason appear in the output.
    ASSERT_EQ(Desktop()->WindowManagerError().toStdString(), "");
    InitResources();
    launcher::State() = launcher::ProgramState{};
    platform::SetFixedNow(QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
    // Keeps the reminder from running when a calendar window opens.
    EXPECT_TRUE(WriteSetting("Kalender", "Start", "Start2", "0"));
  }
  void TearDown() override { platform::SetFixedNow({}); }

  // The window shown and taken on by the window manager.
  static XDisplay::ManagedWindow Managed(QWidget& window) {
    window.show();
    // The window is identified by its native id. Pump runs during the wait, because the window
    // manager and the program have to exchange events before the window counts as managed.
    const auto managed = Desktop()->WaitUntilManaged(window.winId(), Pump);
    EXPECT_TRUE(managed.has_value()) << window.objectName().toStdString() << " is not managed";
    // On a timeout the caller gets an empty record, so its comparisons fail one by one instead of
    // reading an empty optional.
    return managed.value_or(XDisplay::ManagedWindow{});
  }

  // What every window must be: its own title and nothing added, the buttons it has and no
  // others, and its whole frame on a 1024 x 768 screen.
  static void ExpectWindow(const XDisplay::ManagedWindow& window, const QString& name, const QString& title,
                           int buttons) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(window.title, title);
    // The buttons are bits, and both directions are checked. With kClose | kMinimise, which is 3,
    // both actions must be offered; with 0 neither may be, so a surplus button fails as well as a
    // missing one.
    EXPECT_EQ(window.Allows("CLOSE"), (buttons & kClose) != 0) << window.allowedActions.join(u' ').toStdString();
    EXPECT_EQ(window.Allows("MINIMIZE"), (buttons & kMinimise) != 0) << window.allowedActions.join(u' ').toStdString();
    // Either direction alone would already give a window a way to grow, so both must be absent.
    EXPECT_FALSE(window.Allows("MAXIMIZE_HORZ") || window.Allows("MAXIMIZE_VERT"))
        << window.allowedActions.join(u' ').toStdString();
    EXPECT_FALSE(window.Allows("RESIZE")) << window.allowedActions.join(u' ').toStdString();
    // The frame includes the title bar and borders, and contains() wants all of it on the screen:
    // on a width of 1024 the last allowed column is 1023.
    EXPECT_TRUE(QRect(QPoint(0, 0), Desktop()->ScreenSize()).contains(window.frame))
        << window.frame.x() << "," << window.frame.y() << " " << window.frame.width() << "x" << window.frame.height();
    Grab(name, window.frame);
  }

  // With WERKBANK_WINDOW_GRABS set to a folder, every window checked is saved there as a
  // picture, to look at.
  static void Grab(const QString& name, const QRect& frame) {
    const QString folder = qEnvironmentVariable("WERKBANK_WINDOW_GRABS");
    // Without the variable nothing is written, so ordinary runs leave no pictures behind.
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    // Window 0 stands for the whole screen, cut down to the frame. Grabbing the widget itself
    // would leave out the title bar, which the window manager draws.
    QApplication::primaryScreen()
        ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
        .save(QDir(folder).filePath(name + QStringLiteral(".png")));
  }

  werkbank::testing::TempAppDir dir_;
};

TEST_F(WindowManager, EveryWindowHasItsOwnTitleItsButtonsAndFitsTheScreen) {
  struct Case {
    const char* name;
    // Compared character by character, so blanks count: "Audio-Cdplayer " ends in one, and the
    // title of Textv has a long gap in the middle.
    QString title;
    int buttons;
  };
  werkbank::testing::SuiteWindows suite;
  // The titles of Termin and Adress come from the program's own functions. The one for Termin
  // depends on the date, which SetUp has fixed at 20 December 2026.
  const Case cases[] = {
      {"haupt", "Werkbanker", kClose | kMinimise},
      {"info", "info", kClose},
      {"Einstell", "Einstellungen", kClose},
      {"Farbe", "Farbeinstellung", kClose},
      {"Musikform", "Hintergrund-Musik", kClose},
      {"Start_", "Einstellungen", kClose},
      {"Termin", calendar::ReminderCaption(platform::Today()), 0},
      {"Kalender", "Geburtstags und Termin-Kalender", kClose},
      {"Eingabe", "Eingabetext", kClose},
      {"Feiertage", "bewegliche Feiertage", kClose},
      {"Adress", addressbook::CardBrowser::CaptionFor(1), kClose | kMinimise},
      {"Tel_Liste", "Telefon-Liste", kClose},
      {"Sichern", "Daten-Sicherung", kClose},
      {"Calculator", "Taschen-Rechner", kClose},
      {"CDPlayer", "Audio-Cdplayer ", kClose | kMinimise},
      {"MusikBox", "Musikbox für Wave-Dateien", kClose},
      {"aviPlayer", "AVI-Player", kClose | kMinimise},
      {"bmp", "Bitmap-Anzeige", kClose},
      {"iconview", "Icon-Betrachter ", kClose},
      {"Textv", "Lumora-Textverarbeitung             Datei: NAMENLOS", 0},
      {"Druck_Auswahl", "Bitte auswählen !", kClose},
      {"Serienbrief", "Serienbrief", kClose},
      {"Form1", "Werkbanker", 0},
      {"frm_main", "Installation", 0},
  };
  for (const Case& c : cases) {
    // strcmp compares the letters; == on two char pointers would compare addresses. Capitals
    // matter, as in "bmp" and "Form1".
    const auto window = std::find_if(suite.All().cbegin(), suite.All().cend(),
                                     [&](const auto& w) { return std::strcmp(w.name, c.name) == 0; });
    // Stops the test before the end iterator is used, and names the row that has no window in the
    // suite.
    ASSERT_NE(window, suite.All().cend()) << c.name;
    const std::unique_ptr<QWidget> shown = window->make();
    ExpectWindow(Managed(*shown), QString::fromLatin1(c.name), c.title, c.buttons);
    shown->hide();
  }

  addressbook::Adress adress;
  Managed(adress);
  // Suchform is not in the suite's list and is reached through an open Adress window. The pointer
  // is only borrowed, so it is hidden here and not deleted.
  addressbook::Suchform* search = adress.SearchDialog();
  ExpectWindow(Managed(*search), "Suchform", "Such-Index", kClose);
  search->hide();
}

}  // namespace

namespace {

// Clicks as fast as a user makes them, through the X server: every one counts, also the
// second of each pair that the desktop takes for a double-click.
TEST_F(WindowManager, FastClicksOnStepButtonsAllCount) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    const char* button;
    const char* shown;  // the field that shows the value
    QString before;
    QString after;
  };
  // The functions below hold this by reference, and the order of the rows matters: "lead days up"
  // needs the 8 it starts with, and the last row sets 60 only when its own window is made.
  calendar::DayState day = ChristmasEve();
  const Case cases[] = {
      {"year up", [] { return std::make_unique<calendar::Feiertage>(2026); }, "SSCommand1", "Panel3d1", "2026", "2066"},
      {"year down", [] { return std::make_unique<calendar::Feiertage>(2026); }, "SSCommand7", "Panel3d1", "2026",
       "1986"},
      {"lead days up", [&] { return std::make_unique<calendar::Eingabe>(day); }, "SSCommand1", "Text5", "8", "48"},
      {"lead days down",
       [&] {
         day.leadDays = QStringLiteral("60");
         return std::make_unique<calendar::Eingabe>(day);
       },
       "SSCommand7", "Text5", "60", "20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QWidget> window = c.make();
    Managed(*window);
    // Reads the value through the "text" property, so the field may be a label or an edit box. A
    // missing field gives an empty text and fails the comparison.
    const auto shown = [&] {
      QWidget* field = window->findChild<QWidget*>(QString::fromLatin1(c.shown));
      return field ? field->property("text").toString() : QString();
    };
    // Confirms the starting value, without which the value after the clicks would prove nothing.
    EXPECT_EQ(shown(), c.before);
    auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(c.button));
    ASSERT_NE(button, nullptr);
    // xdotool needs screen positions. They match Qt's because the program's main function removes
    // the scale settings, leaving one pixel to each logical pixel.
    const QPoint at = button->mapToGlobal(button->rect().center());
    // Forty clicks 30 ms apart, each worth one step: 2026 becomes 2066 or 1986, 8 becomes 48 and
    // 60 becomes 20. A single lost click shows as a value that is one short.
    Desktop()->Run(QStringLiteral("xdotool"),
                   {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("40"),
                    QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("1")},
                   Pump);
    // xdotool is through once the server has the clicks; the program may still be at them.
    for (const QDeadlineTimer deadline(10000); shown() != c.after && !deadline.hasExpired();) {
      Pump();
      // A short rest between looks, so that the wait does not keep a processor busy for up to ten
      // seconds.
      QThread::msleep(10);
    }
    EXPECT_EQ(shown(), c.after);
  }
}

}  // namespace

namespace {

// A message box stands in the middle of the window it belongs to, or of the screen when
// there is none, and offers a close box only where Escape answers it.
TEST_F(WindowManager, MessagesAreCentredAndOfferOnlyTheButtonsTheyHave) {
  struct Case {
    const char* name;
    platform::MsgButtons buttons;
    bool overWindow;
    // False for Yes and No, which has no answer that Escape could stand for; a lone OK and a
    // Cancel can both take it.
    bool closeBox;
  };
  const Case cases[] = {
      {"OK over a window", platform::MsgButtons::Ok, true, true},
      {"Yes and No over a window", platform::MsgButtons::YesNo, true, false},
      {"OK and Cancel over a window", platform::MsgButtons::OkCancel, true, true},
      {"OK without a window", platform::MsgButtons::Ok, false, true},
  };
  launcher::Info owner;
  // Puts the window away from the middle of the screen, so that a box centred on the screen cannot
  // pass for one centred on the window.
  owner.move(40, 60);
  // Measured once for all cases. Those over the window show it again and count on it standing in
  // the same place.
  const XDisplay::ManagedWindow ownerFrame = Managed(owner);
  const QRect screen(QPoint(0, 0), Desktop()->ScreenSize());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.overWindow) {
      owner.show();
      owner.activateWindow();
      // ShowMessage is told of no owner, so the window has to be the active one before the call
      // for the box to belong to it.
      ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    } else {
      // With the owner hidden, the box has no window to stand over and must use the screen.
      owner.hide();
    }
    // Starts empty for each case, so a box that never appeared cannot pass with the values of the
    // one before.
    std::optional<XDisplay::ManagedWindow> box;
    // Set up before ShowMessage, which returns only when the box is answered; afterwards it would
    // be too late to look at the box.
    werkbank::testing::WhenWindowShows([](QWidget& w) { return qobject_cast<QMessageBox*>(&w) != nullptr; },
                                       [&](QWidget& w) {
                                         box = Desktop()->WaitUntilManaged(w.winId(), Pump);
                                         Grab(QString::fromLatin1(c.name), box ? box->frame : QRect());
                                         // Ends the box, so that ShowMessage can return. The cast
                                         // holds because the filter above accepts only a
                                         // QMessageBox.
                                         static_cast<QMessageBox&>(w).buttons().front()->click();
                                       },
                                       "message box");
    platform::QtDialogService().ShowMessage(
        {"Die Datei ist schreibgeschützt.", "Werkbank", platform::MsgIcon::Exclamation, c.buttons, 1});
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->title, "Werkbank");
    EXPECT_EQ(box->Allows("CLOSE"), c.closeBox) << box->allowedActions.join(u' ').toStdString();
    EXPECT_FALSE(box->Allows("MINIMIZE") || box->Allows("MAXIMIZE_HORZ") || box->Allows("RESIZE"))
        << box->allowedActions.join(u' ').toStdString();
    const QPoint centre = (c.overWindow ? ownerFrame.frame : screen).center();
    // Adds the sideways and the up-and-down distance and allows 16 pixels in all: 10 and 6 pass, 9
    // and 8 make 17 and fail.
    EXPECT_LE((box->frame.center() - centre).manhattanLength(), 16)
        << box->frame.x() << "," << box->frame.y() << " " << box->frame.width() << "x" << box->frame.height()
        << " parent " << ownerFrame.frame.x() << "," << ownerFrame.frame.y() << " " << ownerFrame.frame.width() << "x"
        << ownerFrame.frame.height() << " instead of " << centre.x() << "," << centre.y();
  }
}

}  // namespace

namespace {

// Where a window stands is where its frame stands, read and written the same way: a
// window opened again, or placed again by "Grundeinstellung", stands where it stood.
TEST_F(WindowManager, WindowsStandWhereTheyStoodWhenOpenedAgain) {
  // Declared outside the blocks because each Haupt is given a reference to it, so it must outlive
  // all three.
  platform::FakeMusicPlayer player;
  EXPECT_TRUE(WriteSetting("Werkbank", "Musik", "Musik-an", "0"));
  EXPECT_TRUE(WriteSetting("Werkbank", "Position", "hauptleft", "1500"));
  EXPECT_TRUE(WriteSetting("Werkbank", "Position", "hauptoben", "1800"));
  // Settings hold twips, 1440 to the inch, while frames are measured in pixels. At 96 dots per
  // inch, 1500 and 1800 twips would be 100 and 120 pixels.
  const QPoint stored(platform::TwipsToScreenX(1500), platform::TwipsToScreenY(1800));
  const QPoint defaults(platform::TwipsToScreenX(7260), platform::TwipsToScreenY(1230));
  // Unlike Managed it does not call show(), so it reads where an already open window stands now,
  // as needed after ResetLayout.
  const auto frameOf = [](QWidget& window) {
    const auto managed = Desktop()->WaitUntilManaged(window.winId(), Pump);
    return managed ? managed->frame : QRect();
  };
  QRect first;
  {
    launcher::Haupt haupt(player);
    // Comes before the window is shown, so that its first frame is already at the stored place.
    haupt.RestoreFromSettings();
    first = Managed(haupt).frame;
    EXPECT_EQ(first.topLeft(), stored);
    haupt.ResetLayout();
    EXPECT_EQ(frameOf(haupt).topLeft(), defaults);
    haupt.close();
  }
  // The defaults must have replaced the 1500 and 1800 written above, and as the same twips, with
  // nothing lost in turning them into pixels and back.
  EXPECT_EQ(ReadSetting("Werkbank", "Position", "hauptleft", "").toStdString(), "7260");
  EXPECT_EQ(ReadSetting("Werkbank", "Position", "hauptoben", "").toStdString(), "1230");
  {
    launcher::Haupt haupt(player);
    haupt.RestoreFromSettings();
    // Nothing is written between the two blocks, so this place can only come from what the first
    // window left in the settings.
    EXPECT_EQ(Managed(haupt).frame.topLeft(), defaults);
    haupt.close();
  }
  // Ended while minimised, it keeps the place it had.
  EXPECT_TRUE(WriteSetting("Werkbank", "Start", "Status", "1"));
  {
    launcher::Haupt haupt(player);
    haupt.RestoreFromSettings();
    haupt.show();
    // Waits by title for the WM_STATE property, which a window manager sets on the windows it
    // looks after, also on minimised ones. Closing earlier could end the window before it was ever
    // minimised.
    EXPECT_TRUE(Desktop()->WaitForClient([](const QString& title) { return title == "Werkbanker"; }, "WM_STATE"));
    haupt.close();
  }
  // Still the earlier values: a minimised window must not store some other position over the one
  // it will need next time.
  EXPECT_EQ(ReadSetting("Werkbank", "Position", "hauptleft", "").toStdString(), "7260");
  EXPECT_EQ(ReadSetting("Werkbank", "Position", "hauptoben", "").toStdString(), "1230");

  addressbook::Adress adress;
  Managed(adress);
  addressbook::Suchform* search = adress.SearchDialog();
  const QRect opened = Managed(*search).frame;
  const QRect screen(QPoint(0, 0), Desktop()->ScreenSize());
  EXPECT_EQ(opened.center().y(), screen.center().y());
  // The dialog is centred from top to bottom but stands 1000 twips left of the middle, which at 96
  // dots per inch is about 67 pixels.
  EXPECT_EQ(opened.center().x(), screen.center().x() - platform::TwipsToScreenX(1000));
  // Repeated because a small error, such as counting the title bar twice, would push the window
  // further each time it opens. Every round is compared with the first frame, size included, so
  // such a drift cannot hide.
  for (int again = 0; again < 3; ++again) {
    search->hide();
    EXPECT_EQ(Managed(*search).frame, opened) << "opened again " << again + 1;
  }
  search->hide();
}

}  // namespace
