// Every window worked without a mouse and heard right by a screen reader: no control it
// shows is unnamed or announced as what it is not, and its main work is done with keys only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "desktop/desktop_session.h"
#include "desktop/suite_windows.h"
#include "launcher/program_state.h"
#include "platform/core/clock.h"
#include "settings/settings_store.h"
#include "support/accessibility_check.h"
#include "support/fake_drive.h"
#include "support/scripted_dialogs.h"
#include "support/temp_app_dir.h"
#include "support/widget_driver.h"

// Two tests share one fixture, which fixes the date, resets the program state and gives each test
// a temporary directory. The first builds the windows of SuiteWindows one after another and asks
// the accessibility helpers for badly named controls. The second runs a table of cases: a case
// makes its window, sends keys to whatever has the focus, and then polls a check that reads a
// file, a setting, a fake device or the window itself. The key helpers depend on the focus, so a
// window must be active before its keys are sent.
static void InitResources() {
  Q_INIT_RESOURCE(artwork);
  Q_INIT_RESOURCE(calendar);
}

using namespace werkbank;

namespace {

class KeyboardWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    InitResources();
    // State() hands out one shared object, so it is overwritten here to keep one test's changes
    // out of the next.
    launcher::State() = launcher::ProgramState{};
    platform::SetFixedNow(QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
    // Has to be written before a test makes the calendar window: with "0" the reminder does not
    // run when it opens.
    EXPECT_TRUE(WriteSetting("Kalender", "Start", "Start2", "0"));
  }
  void TearDown() override { platform::SetFixedNow({}); }

  // Members are constructed before SetUp runs, so the setting written there already finds the
  // temporary directory in place.
  werkbank::testing::TempAppDir dir_;
  platform::ScriptedDialogs dialogs_;  // no message waits for a user
};

TEST_F(KeyboardWalk, NoControlIsUnnamedOrAnnouncedAsWhatItIsNot) {
  werkbank::testing::SuiteWindows suite;
  for (const auto& window : suite.All()) {
    SCOPED_TRACE(window.name);
    const std::unique_ptr<QWidget> shown = window.make();
    shown->show();
    // Delivers the pending show and layout events, so that the checks see the controls as they
    // stand on the screen.
    QCoreApplication::processEvents();
    // Compared with an empty list instead of asking for its size, so that a failure prints the
    // offending controls. EXPECT lets the remaining windows be checked as well.
    EXPECT_EQ(werkbank::testing::UnnamedControls(*shown), QStringList());
    EXPECT_EQ(werkbank::testing::MisleadingControls(*shown), QStringList());
    shown->hide();
  }
}

// Keys as the user presses them, to whatever has the focus (an open menu first).
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // While a menu is open, focusWidget() still names the widget beneath it, so a key meant for the
  // menu would go to the wrong place.
  QWidget* target = QApplication::activePopupWidget();
  if (!target) target = QApplication::focusWidget();
  // A failed ASSERT leaves only this helper. The calling key script runs on, but the test is
  // already marked as failed.
  ASSERT_NE(target, nullptr) << "nothing has the focus";
  QTest::keyClick(target, key, modifiers);
}
void Type(const QString& text) {
  ASSERT_NE(QApplication::focusWidget(), nullptr) << "nothing has the focus";
  // The focus is looked up once, so the whole text goes to one widget even if a character moves
  // the focus.
  QTest::keyClicks(QApplication::focusWidget(), text);
}
// Tab until the focus is where the test wants it; false after a round without.
bool TabUntil(const std::function<bool(QWidget*)>& there) {
  // The test comes before the key press, so a control that already has the focus needs no Tab. The
  // limit of 80 ends the walk in a window that never offers the wanted control.
  for (int press = 0; press < 80; ++press) {
    if (QApplication::focusWidget() && there(QApplication::focusWidget())) return true;
    Press(Qt::Key_Tab);
  }
  return false;
}
bool TabTo(const QString& objectName) {
  return TabUntil([&](QWidget* w) { return w->objectName() == objectName; });
}
QByteArray Contents(const QString& path) {
  QFile file(path);
  // A file that is missing or cannot be opened reads as empty, so a check can be polled before the
  // program has written it.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The main work of each window, done with keys alone: the window's first focus, Tab,
// arrows, Space, Enter, Escape, mnemonics and shortcuts.
TEST_F(KeyboardWalk, TheMainWorkOfEveryWindowIsDoneWithKeysAlone) {
  using werkbank::testing::WhenModalShows;
  platform::RecordingSoundOutput sounds;
  // Set by the make function of the aviPlayer case and null until then. The window owns the
  // device, so the pointer is good only while that window lives.
  platform::FakeMediaDevice* video = nullptr;
  QTemporaryDir media;
  QDir(media.path()).mkdir(QStringLiteral("disk"));
  werkbank::testing::FakeDrive drive(media.filePath(QStringLiteral("laufwerk")));
  // "disk" plays the medium and "laufwerk" the drive it is put into. The program reaches it as
  // drive B through Root(), while the backup check looks straight into "disk".
  drive.Insert(media.filePath(QStringLiteral("disk")));
  ASSERT_TRUE(WriteSetting("Werkbank", "Laufwerke", "B", drive.Root()));
  ASSERT_TRUE(WriteSetting("Werkbank", "Daten-Sicherung", "Laufwerk", "B"));
  dir_.Write("Kalender.INI", "");

  struct Case {
    const char* work;
    std::function<std::unique_ptr<QWidget>()> make;
    // Returns nothing because the key scripts use ASSERT macros, which need a void function.
    std::function<void()> keys;
    std::function<bool(QWidget& window)> done;
  };
  const Case cases[] = {
      {"Kalender: a day entry saved", [] { return std::make_unique<calendar::Kalender>(); },
       [] {
         ASSERT_TRUE(TabUntil([](QWidget* w) { return w->findChild<QLabel*>() && w->objectName() != "Kalender"; }));
         // Registered before the Return below that opens the dialog: a modal dialog holds up that
         // key press until it is closed, so nothing after it could type the entry.
         WhenModalShows("Eingabe", [](QWidget&) {
           // Lets the dialog finish opening and take the focus, which Type and Press depend on.
           QCoreApplication::processEvents();
           Type("Zahnarzt");
           Press(Qt::Key_Return);
         });
         Press(Qt::Key_Return);
       },
       [this](QWidget&) { return Contents(dir_.FilePath("Kalender.INI")).contains("Zahnarzt"); }},
      {"Farbeinstellung: a colour chosen", [] { return std::make_unique<launcher::Farbe>(); },
       [] {
         // Shows that no colour is stored yet, so the value found afterwards must come from the
         // key press.
         ASSERT_EQ(ReadSetting("Werkbank", "Farbe", "Hinter", ""), "");
         ASSERT_TRUE(TabTo("Picture1"));  // the first field: "Hintergrund, Weiß"
         // The check expects white as a decimal text: 0xFFFFFF is stored as "16777215".
         Press(Qt::Key_Space);
       },
       [](QWidget&) { return ReadSetting("Werkbank", "Farbe", "Hinter", "") == QString::number(0xFFFFFF); }},
      {"Adress: a card saved", [] { return std::make_unique<addressbook::Adress>(); },
       [] {
         ASSERT_TRUE(TabUntil([](QWidget* w) { return qobject_cast<QLineEdit*>(w) != nullptr; }));
         Type("Musterfrau");
         Press(Qt::Key_Escape);
       },
       [this](QWidget&) { return Contents(dir_.FilePath("ADRESSEN.DAT")).contains("Musterfrau"); }},
      {"Eti_form: a label element moved",
       [this] {
         // The element is saved to disk first. The designer then gets only the directory and file
         // name, and ReloadDesigner brings the element in.
         labels::LabelDocument document;
         document.directory = dir_.Path();
         document.fileName = "Karte.lbl";
         labels::LabelElement text;
         text.kind = labels::ElementKind::Text;
         text.text = "Muster";
         // The starting place for the check, which wants a left edge beyond 300 after one press of
         // the right arrow.
         text.left = 300;
         text.top = 300;
         text.width = 900;
         text.height = 240;
         document.elements = {text};
         // EXPECT and not ASSERT, because this function returns a window and ASSERT works only in
         // void functions.
         EXPECT_EQ(labels::SaveLabelDocument(document).outcome, labels::SaveOutcome::Saved);
         auto designer = std::make_unique<labels::Eti_form>();
         designer->Document().directory = dir_.Path();
         designer->Document().fileName = "Karte.lbl";
         designer->ReloadDesigner();
         return designer;
       },
       [] {
         ASSERT_TRUE(TabTo("Eti_Bereich"));
         Press(Qt::Key_Right);
         Press(Qt::Key_S, Qt::ControlModifier);
       },
       [this](QWidget&) {
         // Read back from the file and not from the designer, so that both the move and the Ctrl+S
         // must have worked.
         labels::LabelDocument saved;
         saved.directory = dir_.Path();
         saved.fileName = "Karte.lbl";
         labels::LoadLabelDocument(saved);
         return saved.elements.size() == 1 && saved.elements[0].left > 300;
       }},
      {"Textv: a document saved", [] { return std::make_unique<wordproc::Textv>(); },
       [] {
         Type("Liebe Oma");
         Press(Qt::Key_D, Qt::AltModifier);  // "&Datei"
         // Press sends this to the open menu and not to the text, where it would only type a
         // letter.
         Press(Qt::Key_S);                   // "Datei &speichern"
         Press(Qt::Key_Return);
       },
       [this](QWidget&) { return Contents(dir_.FilePath("NAMENLOS.hed")).contains("Liebe Oma"); }},
      {"Sichern: a backup started", [&drive] { return std::make_unique<utilities::Sichern>(nullptr, &drive); },
       [] { Press(Qt::Key_L, Qt::AltModifier); },  // "auf &Laufwerk B:"
       [&media](QWidget&) { return !QDir(media.filePath("disk")).entryList(QDir::Files).isEmpty(); }},
      {"aviPlayer: a video started",
       [&] {
         EXPECT_TRUE(QFile(media.filePath("b.avi")).open(QIODevice::WriteOnly));
         EXPECT_TRUE(WriteSetting("Werkbank", "Avi_view", "Pfad", media.path()));
         EXPECT_TRUE(WriteSetting("Werkbank", "Avi_view", "Name", "b.avi"));
         auto device = std::make_unique<platform::FakeMediaDevice>();
         // Taken before the device is moved into the window, since the unique_ptr is empty
         // afterwards.
         video = device.get();
         QImage picture(QSize(64, 48), QImage::Format_RGB32);
         picture.fill(Qt::darkRed);
         video->SetMedium({{4000}, 100, QSize(64, 48), picture});
         return std::make_unique<media::AviPlayer>(
             std::move(device), platform::DriveTable::FromMounts({}, {{QLatin1Char('D'), media.path()}}));
       },
       [] {
         ASSERT_TRUE(TabTo("Command1"));  // "Laden"
         Press(Qt::Key_Space);
       },
       [&video](QWidget&) { return video && video->Calls().contains("Play"); }},
      {"Calculator: a calculation done", [] { return std::make_unique<utilities::Calculator>(); },
       [] { Type("12+30="); }, [](QWidget& window) { return window.findChild<QLabel*>("Readout")->text() == "42"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.work);
    const std::unique_ptr<QWidget> window = c.make();
    window->show();
    window->activateWindow();
    // Until the window is active there may be no focus widget, or one in another window, and the
    // keys would fail or go astray.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    c.keys();
    // A mnemonic presses its button the way a click shows: a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return c.done(*window); }, 5000));
    window->hide();
  }
}

}  // namespace
