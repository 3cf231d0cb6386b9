/*
 * Checks the launcher's settings dialogs for reminders, colours, background music and start
 * options, from the texts they show to what they store. A test usually prepares an INI file or the
 * program state, builds the dialog, which reads them in its constructor, and then works its
 * controls. Answers to message and file dialogs are queued before the click that brings them up,
 * since they are needed while that click is still running. Results are read back from the INI
 * files, the program state, the autostart folder and the lists of dialogs and sounds. The last
 * tests cover leaving a dialog with a change and a file that cannot be written.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "launcher/einstell_dialog.h"
#include "launcher/farbe_dialog.h"
#include "launcher/musikform_dialog.h"
#include "launcher/program_state.h"
#include "launcher/start_dialog.h"
#include "launcher/startup_entry.h"
#include "platform/ui/colour.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/twips.h"
#include "preferences_support.h"
#include "settings/settings_store.h"
#include "support/accessibility_check.h"

using namespace werkbank;
using namespace werkbank::platform;
using werkbank::launcher::State;
using werkbank::testing::Click;
using Outcome = werkbank::platform::FileDialogResult::Outcome;

namespace {

// Reports a missing control and then returns null, which the callers use at once, so the failure
// message comes just before the crash. EXPECT is used because ASSERT cannot return from a function
// with a result. The default type covers push buttons, check boxes and radio buttons alike.
template <typename T = QAbstractButton>
T* Control(QWidget& dialog, const char* name) {
  T* control = dialog.findChild<T*>(name);
  EXPECT_NE(control, nullptr) << name;
  return control;
}

bool Ticked(QWidget& dialog, const char* name) { return Control(dialog, name)->isChecked(); }

// "fehlt" is the answer for a key that is not stored, which lets a test tell "not written" from
// "0".
QString Kalender(const char* key) { return ReadSetting("Kalender", "Start", key, "fehlt"); }
QString Werkbank(const char* section, const char* key) { return ReadSetting("Werkbank", section, key, "fehlt"); }

using Preferences = werkbank::testing::PreferencesTest;

// ---------------------------------------------------------------------------------------
// Reminder options

const QString kNoOption =
    "Es wurde keine Option angewählt,\nEs können somit gegebenenfalls keine Meldungen angezeigt werden!";
// Compared character for character, including the blank before the first line break and the break
// at the end.
const QString kEntryNotice =
    "Es wird in den Autostart-Ordner eine Verknüpfung\nmit dem Programm > Termin.exe < erstellt. \n"
    "Falls diese bereits existiert, wird diese hiermit überschrieben.\n";

// The blanks in front of the option texts belong to them and are compared too.
TEST_F(Preferences, EinstellShowsItsTexts) {
  launcher::Einstell dialog;
  EXPECT_EQ(dialog.objectName(), "Einstell");
  EXPECT_EQ(dialog.windowTitle(), "Einstellungen");
  EXPECT_EQ(Control<QLabel>(dialog, "Label1")->text(), "Falls Termine anstehen, sollen diese");
  EXPECT_EQ(Control<QLabel>(dialog, "Label2")->text(), "wie nachfolgend angezeigt werden:");
  EXPECT_EQ(Control(dialog, "Check1")->text(), "   bei jedem PC-Start.");
  EXPECT_EQ(Control(dialog, "Check2")->text(), "   beim Start des Kalenders.");
  EXPECT_EQ(Control(dialog, "Check3")->text(), "   beim Start des Programmes \"Werkbank\".");
  EXPECT_EQ(Control(dialog, "Command1")->text(), "&O.K.");
}

TEST_F(Preferences, EinstellTicksTheStoredSwitches) {
  // The dialog is built anew for each file. Start2 is the one switch that counts as on when its
  // key is missing, as the first and last case show; the last case also shows that section and key
  // are found in any letter case and with blanks around the equals sign.
  struct Case {
    QByteArray ini;  // empty: no Kalender.INI
    bool start1, start2, start3;
  };
  const Case cases[] = {
      {"", false, true, false},
      {"[Start]\nStart1=1\nStart2=0\nStart3=1\n", true, false, true},
      // Only "1" ticks a box; a missing "Start1" shows unticked.
      {"[Start]\nStart2=ja\nStart3=-1\n", false, false, false},
      {"[start]\nSTART1 = 1 \n", true, true, false},
  };
  for (const Case& c : cases) {
    // An empty text stands for "no file", so the file is removed instead of written empty.
    if (c.ini.isEmpty())
      QFile::remove(app_.FilePath("Kalender.INI"));
    else
      app_.Write("Kalender.INI", c.ini);
    launcher::Einstell dialog;
    EXPECT_EQ(Ticked(dialog, "Check1"), c.start1) << c.ini.constData();
    EXPECT_EQ(Ticked(dialog, "Check2"), c.start2) << c.ini.constData();
    EXPECT_EQ(Ticked(dialog, "Check3"), c.start3) << c.ini.constData();
  }
  // Odd values such as "ja" or "-1" are read as off without a message.
  EXPECT_TRUE(dialogs_.Shown().empty());
}

// The constructor alone resets the hourglass; the dialog is never shown here.
TEST_F(Preferences, EinstellGivesTheNormalPointerBack) {
  SetMousePointer(MousePointer::Hourglass);
  launcher::Einstell dialog;
  EXPECT_EQ(CurrentMousePointer(), MousePointer::Normal);
}

TEST_F(Preferences, EinstellWarnsWhenNoOptionIsTicked) {
  launcher::Einstell dialog;
  dialog.show();
  // Without an INI file Check2 is the only box ticked, so one click leaves none.
  Click(Control(dialog, "Check2"));
  ASSERT_FALSE(Ticked(dialog, "Check2"));

  dialogs_.Answer(MsgResult::Cancel);
  Click(Control(dialog, "Command1"));
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, kNoOption);
  EXPECT_EQ(dialogs_.Shown()[0].title, "Einstellungen");
  EXPECT_EQ(dialogs_.Shown()[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(dialogs_.Shown()[0].buttons, MsgButtons::OkCancel);
  EXPECT_EQ(SoundsPlayed(), QStringList{SoundPath("message")});
  // Cancel must leave no trace: no file is created and the dialog stays open for another try.
  EXPECT_FALSE(app_.Exists("Kalender.INI"));
  EXPECT_TRUE(dialog.isVisible());

  dialogs_.Answer(MsgResult::Ok);
  Click(Control(dialog, "Command1"));
  // The list of shown dialogs is not cleared in between, so two means one warning for each click
  // on O.K. This time the three switches are written as "0" and the dialog closes.
  EXPECT_EQ(dialogs_.Shown().size(), 2u);
  EXPECT_EQ(Kalender("Start1"), "0");
  EXPECT_EQ(Kalender("Start2"), "0");
  EXPECT_EQ(Kalender("Start3"), "0");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(EntryExists("Termin-Starter"));
}

// With Check2 and Check3 cleared no box is left, which brings the warning. The file is compared
// byte by byte, so even writing back the same values in another form would fail.
TEST_F(Preferences, EinstellCancelAfterTheWarningKeepsTheStoredSwitches) {
  const QByteArray ini = "[Start]\r\nStart1=0\r\nStart2=1\r\nStart3=1\r\n";
  app_.Write("Kalender.INI", ini);
  launcher::Einstell dialog;
  dialog.show();
  Click(Control(dialog, "Check2"));
  Click(Control(dialog, "Check3"));
  dialogs_.Answer(MsgResult::Cancel);
  Click(Control(dialog, "Command1"));
  EXPECT_EQ(app_.Read("Kalender.INI"), ini);
  EXPECT_TRUE(dialog.isVisible());
}

// Check1 asks for reminders at every start of the computer, which needs an entry in the autostart
// folder, so the notice appears first. Check2 is ticked by default, hence the stored values 1, 1
// and 0. Just one dialog is shown: the warning about no option does not come as well.
TEST_F(Preferences, EinstellCreatesTheReminderEntryWhenConfirmed) {
  launcher::Einstell dialog;
  dialog.show();
  Click(Control(dialog, "Check1"));
  dialogs_.Answer(MsgResult::Ok);
  Click(Control(dialog, "Command1"));

  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, kEntryNotice);
  EXPECT_EQ(dialogs_.Shown()[0].title, "Meldung");
  EXPECT_EQ(dialogs_.Shown()[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(dialogs_.Shown()[0].buttons, MsgButtons::OkCancel);
  EXPECT_EQ(EntryText("Termin-Starter"),
            ExpectedEntry("Termin-Starter", QCoreApplication::applicationDirPath() + "/termin"));
  EXPECT_EQ(Kalender("Start1"), "1");
  EXPECT_EQ(Kalender("Start2"), "1");
  EXPECT_EQ(Kalender("Start3"), "0");
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(Preferences, EinstellStoresTheSwitchesEvenWithoutTheEntry) {
  launcher::Einstell dialog;
  dialog.show();
  Click(Control(dialog, "Check1"));
  Click(Control(dialog, "Check2"));
  // Cancel refuses the autostart entry and nothing more. The switches are stored all the same, and
  // Start1 is "1" although no entry exists.
  dialogs_.Answer(MsgResult::Cancel);
  Click(Control(dialog, "Command1"));
  EXPECT_FALSE(EntryExists("Termin-Starter"));
  EXPECT_EQ(Kalender("Start1"), "1");
  EXPECT_EQ(Kalender("Start2"), "0");
  EXPECT_EQ(Kalender("Start3"), "0");
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(Preferences, EinstellReplacesAnExistingReminderEntry) {
  ASSERT_TRUE(launcher::CreateStartupEntry("Termin-Starter", "/woanders/termin"));
  // Start1 is stored as on, so Check1 is already ticked when the dialog opens and O.K. leads to
  // the entry without a change by the user.
  app_.Write("Kalender.INI", "[Start]\nStart1=1\n");
  launcher::Einstell dialog;
  dialog.show();
  dialogs_.Answer(MsgResult::Ok);
  Click(Control(dialog, "Command1"));
  EXPECT_EQ(EntryText("Termin-Starter"),
            ExpectedEntry("Termin-Starter", QCoreApplication::applicationDirPath() + "/termin"));
}

TEST_F(Preferences, EinstellReportsAnEntryThatCannotBeWrittenAndStoresAnyway) {
  // A plain file is put where the configuration folder should be. No folder can be made beneath a
  // file, so writing the entry has to fail.
  const QString blocker = ConfigHome() + "/datei";
  app_.Write("Kalender.INI", "[Start]\nStart1=1\n");
  {
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // Lies over the fixture's own setting for this test and puts that back on leaving, before the
  // fixture restores the value from outside.
  const werkbank::testing::ScopedEnv configEnv("XDG_CONFIG_HOME", blocker.toLocal8Bit());
  launcher::Einstell dialog;
  dialog.show();
  dialogs_.Answer(MsgResult::Ok);
  Click(Control(dialog, "Command1"));

  // The notice comes first and the failure second. Together they give one beep and one message
  // sound, and the switch is stored in spite of the failure.
  ASSERT_EQ(dialogs_.Shown().size(), 2u);
  EXPECT_EQ(dialogs_.Shown()[1].text, "Fehler beim Erzeugen des Programm-Icon!");
  EXPECT_EQ(dialogs_.Shown()[1].title, "Installation");
  EXPECT_EQ(dialogs_.Shown()[1].icon, MsgIcon::Exclamation);
  EXPECT_EQ(dialogs_.Beeps(), 1);
  EXPECT_EQ(SoundsPlayed(), QStringList{SoundPath("message")});
  EXPECT_EQ(Kalender("Start1"), "1");
  EXPECT_FALSE(dialog.isVisible());
}

// ---------------------------------------------------------------------------------------
// Colours

TEST(Palette, HoldsTheColoursOfBothHalves) {
  // Colour numbers hold blue in the highest byte and red in the lowest, so 0x0000FF at index 3 is
  // red and 0xFF0000 at index 8 is blue. 12640511 is 0xC0E0FF, the launcher's default background.
  struct Case {
    int index;
    long long colour;
  };
  const Case cases[] = {
      {0, 0xFFFFFF},  {1, 0xE0E0E0},  {3, 0x0000FF},  {4, 12640511},  {8, 0xFF0000},
      {11, 0},        {16, 0x404080}, {18, 0x0080FF}, {19, 0xC0FFC0}, {20, 0xE0E0E0},
      {21, 0xFFFFFF}, {22, 0xC0C0FF}, {24, 12640511}, {31, 0},        {39, 0xC0FFC0},
  };
  for (const Case& c : cases) EXPECT_EQ(launcher::PaletteColour(c.index), c.colour) << c.index;
  // The text half repeats the background half 20 places further on, but only from index 2. The
  // first two are swapped: 0 is white and 1 is grey, while 20 is grey and 21 is white.
  for (int i = 2; i < 20; ++i) EXPECT_EQ(launcher::PaletteColour(i + 20), launcher::PaletteColour(i)) << i;
}

TEST_F(Preferences, FarbeLaysOutFortySquareFieldsInFourRows) {
  launcher::Farbe dialog;
  EXPECT_EQ(dialog.windowTitle(), "Farbeinstellung");
  EXPECT_EQ(Control<QLabel>(dialog, "Label1")->text(), "Hintergrundfarbe:");
  EXPECT_EQ(Control<QLabel>(dialog, "Label2")->text(), "Schriftfarbe:");
  EXPECT_EQ(Control(dialog, "Command1")->text(), "&Beenden");

  const QList<QWidget*> fields = dialog.findChildren<QWidget*>("Picture1");
  ASSERT_EQ(fields.size(), launcher::kPaletteFields);
  QMap<int, QWidget*> byIndex;
  for (QWidget* field : fields) byIndex[field->property("index").toInt()] = field;
  // Two fields with the same index would share one place in the map, so its size proves that the
  // indices are all different.
  ASSERT_EQ(byIndex.size(), launcher::kPaletteFields);
  const QSize square(TwipsToScreenX(285), TwipsToScreenY(285));
  for (int i = 0; i < launcher::kPaletteFields; ++i) {
    EXPECT_EQ(byIndex[i]->size(), square) << i;
    // A field is compared with its left neighbour, which the first of each row of ten lacks; 10
    // would otherwise be compared with 9 at the end of the row above. The comparison with index
    // less 10 skips the top row for the same reason.
    if (i % 10 != 0) {
      EXPECT_GT(byIndex[i]->x(), byIndex[i - 1]->geometry().right()) << i;
    }
    if (i >= 10) {
      EXPECT_GT(byIndex[i]->y(), byIndex[i - 10]->geometry().bottom()) << i;
    }
  }
  // The text colours sit below their label, which sits below the background colours.
  const QLabel* label2 = Control<QLabel>(dialog, "Label2");
  // Field 10 stands for the second background row and field 20 for the first text row, so the
  // label has to lie between the two halves.
  EXPECT_GT(label2->y(), byIndex[10]->geometry().bottom());
  EXPECT_GT(byIndex[20]->y(), label2->geometry().bottom());
}

TEST_F(Preferences, FarbeStoresAndAnnouncesEveryClick) {
  // Fields 0 to 19 colour the background and are stored under "Hinter"; 20 to 39 colour the text
  // and go to "Vorder". The number is stored in decimal: field 19 holds 0xC0FFC0, which is
  // 12648384.
  struct Case {
    int index;
    const char* key;
    QString stored;
    bool background;
  };
  const Case cases[] = {
      {4, "Hinter", "12640511", true},
      {31, "Vorder", "0", false},
      {19, "Hinter", "12648384", true},
      {20, "Vorder", "14737632", false},
  };
  launcher::Farbe dialog;
  dialog.show();
  QSignalSpy backgrounds(&dialog, &launcher::Farbe::backgroundChosen);
  QSignalSpy texts(&dialog, &launcher::Farbe::textColourChosen);
  QMap<int, QWidget*> byIndex;
  for (QWidget* field : dialog.findChildren<QWidget*>("Picture1")) byIndex[field->property("index").toInt()] = field;

  for (const Case& c : cases) {
    // Both spies are emptied before each click, so a count of one belongs to this click alone.
    backgrounds.clear();
    texts.clear();
    QTest::mouseClick(byIndex[c.index], Qt::LeftButton);
    EXPECT_EQ(Werkbank("Farbe", c.key), c.stored) << c.index;
    // The other signal has to stay silent, or a click on a text colour would repaint the
    // background too.
    QSignalSpy& announced = c.background ? backgrounds : texts;
    const QSignalSpy& quiet = c.background ? texts : backgrounds;
    ASSERT_EQ(announced.size(), 1) << c.index;
    EXPECT_EQ(announced[0][0].value<QColor>(), ColourFromNumber(c.stored.toLongLong())) << c.index;
    EXPECT_TRUE(quiet.isEmpty()) << c.index;
  }
  // Each click has already been stored, so the dialog needs no O.K.; the button merely closes it.
  EXPECT_TRUE(dialog.isVisible());
  Click(Control(dialog, "Command1"));
  EXPECT_FALSE(dialog.isVisible());
}

// The first word tells the half, background below 20 and text from 20 on; the colour follows after
// the comma.
TEST(Palette, NamesEachFieldByWhatItColoursAndItsColour) {
  struct Case {
    int index;
    const char* name;
  };
  const Case cases[] = {
      {0, "Hintergrund, Weiß"},      {4, "Hintergrund, Pfirsich"}, {11, "Hintergrund, Schwarz"},
      {19, "Hintergrund, Hellgrün"}, {20, "Schrift, Hellgrau"},    {21, "Schrift, Weiß"},
      {31, "Schrift, Schwarz"},      {38, "Schrift, Orange"},
  };
  for (const Case& c : cases) EXPECT_EQ(launcher::PaletteFieldName(c.index), QString::fromUtf8(c.name)) << c.index;
  // Every colour the dialog offers has a name of its own, and no two share one.
  QSet<QString> names;
  // Twenty indices are enough, because the second half offers the same colours again.
  for (int i = 0; i < 20; ++i) {
    const QString name = launcher::ColourName(launcher::PaletteColour(i));
    // The fallback text, such as "Rot 3, Grün 2, Blau 1", contains blanks. A blank in the result
    // therefore means that the palette holds a colour without a name.
    EXPECT_FALSE(name.contains(' ')) << i << " " << qPrintable(name);
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 20);
  // A colour without a name is told by its parts, in decimal as a listener counts.
  EXPECT_EQ(launcher::ColourName(0x0080FF), "Orange");
  // 0x00FF80 read from the lowest byte: 80 is red 128, FF is green 255 and 00 is blue 0.
  EXPECT_EQ(launcher::ColourName(0x00FF80), "Rot 128, Grün 255, Blau 0");
  EXPECT_EQ(launcher::ColourName(0x010203), "Rot 3, Grün 2, Blau 1");
}

// The colour dialog worked with the keyboard alone: Tab leads from "Beenden" into the
// palette, the arrow keys move within its four rows of ten and stop at its edges, Space and
// Enter choose the field with the focus as a click does.
TEST_F(Preferences, FarbeIsWorkedWithTheKeyboardAlone) {
  launcher::Farbe dialog;
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QSignalSpy backgrounds(&dialog, &launcher::Farbe::backgroundChosen);
  QSignalSpy texts(&dialog, &launcher::Farbe::textColourChosen);
  // Gives the index of the field with the focus, or -1 when the focus is elsewhere, for example on
  // "Beenden".
  const auto focused = [&] {
    QWidget* field = dialog.focusWidget();
    return field && field->objectName() == "Picture1" ? field->property("index").toInt() : -1;
  };
  EXPECT_EQ(dialog.focusWidget(), Control(dialog, "Command1"));
  QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(focused(), 0);
  QWidget* first = dialog.focusWidget();
  EXPECT_EQ(werkbank::testing::AccessibleName(first), "Hintergrund, Weiß");
  EXPECT_EQ(werkbank::testing::AccessibleRole(first), QAccessible::Button);

  struct Step {
    Qt::Key key;
    int field;  // the field with the focus afterwards
  };
  // Each step starts where the one before ended, so the order matters. Left and Up stay put at
  // field 0, Down stays at 32 in the last row, and Right stays at 19 instead of passing into the
  // next row. Up and Down move by ten, for example from 2 to 12 to 22, while Tab goes on to the
  // next index.
  const Step steps[] = {
      {Qt::Key_Left, 0},   {Qt::Key_Up, 0},     {Qt::Key_Right, 1},  {Qt::Key_Right, 2},  {Qt::Key_Down, 12},
      {Qt::Key_Down, 22},  {Qt::Key_Down, 32},  {Qt::Key_Down, 32},  {Qt::Key_Left, 31},  {Qt::Key_Up, 21},
      {Qt::Key_Tab, 22},   {Qt::Key_Right, 23}, {Qt::Key_Up, 13},    {Qt::Key_Right, 14}, {Qt::Key_Right, 15},
      {Qt::Key_Right, 16}, {Qt::Key_Right, 17}, {Qt::Key_Right, 18}, {Qt::Key_Right, 19}, {Qt::Key_Right, 19},
  };
  for (const Step& s : steps) {
    const int from = focused();
    QTest::keyClick(dialog.focusWidget(), s.key);
    EXPECT_EQ(focused(), s.field) << "from " << from << " key " << s.key;
  }

  QTest::keyClick(dialog.focusWidget(), Qt::Key_Left);
  ASSERT_EQ(focused(), 18);
  QTest::keyClick(dialog.focusWidget(), Qt::Key_Space);
  // Field 18 holds 0x0080FF, which has red FF, green 80 and blue 00, as the colour in the signal
  // shows.
  EXPECT_EQ(Werkbank("Farbe", "Hinter"), QString::number(0x0080FF));
  ASSERT_EQ(backgrounds.size(), 1);
  EXPECT_EQ(backgrounds[0][0].value<QColor>(), QColor(0xFF, 0x80, 0x00));
  EXPECT_TRUE(texts.isEmpty());
  // From 18 down to 28, down to 38 and left to 37, which crosses from the background half into the
  // text half.
  QTest::keyClick(dialog.focusWidget(), Qt::Key_Down);
  QTest::keyClick(dialog.focusWidget(), Qt::Key_Down);
  QTest::keyClick(dialog.focusWidget(), Qt::Key_Left);
  ASSERT_EQ(focused(), 37);
  QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
  EXPECT_EQ(Werkbank("Farbe", "Vorder"), QString::number(0x808000));
  ASSERT_EQ(texts.size(), 1);
  EXPECT_EQ(texts[0][0].value<QColor>(), QColor(0x00, 0x80, 0x80));
  // Still the one signal from the Space key: choosing a text colour has announced no background.
  EXPECT_EQ(backgrounds.size(), 1);
  EXPECT_TRUE(dialog.isVisible());

  // After the last field Tab leads on to "Beenden", whose Enter ends the dialog.
  QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(focused(), 38);
  QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
  QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(dialog.focusWidget(), Control(dialog, "Command1"));
  QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
}

// The field with the focus is marked, on light and on dark colours alike.
TEST_F(Preferences, FarbeShowsWhichFieldHasTheFocus) {
  launcher::Farbe dialog;
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QMap<int, QWidget*> byIndex;
  for (QWidget* field : dialog.findChildren<QWidget*>("Picture1")) byIndex[field->property("index").toInt()] = field;
  // A white and a black field of the background half and one field of the text half, since a mark
  // that shows on white could vanish on black.
  for (int index : {0, 11, 32}) {
    QWidget* field = byIndex[index];
    // Taken before the field gets the focus, as the picture that both comparisons below need.
    const QImage unfocused = field->grab().toImage();
    field->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(field->hasFocus()) << index;
    EXPECT_NE(field->grab().toImage(), unfocused) << index;
    // Moves the focus away and compares again, so the mark must also disappear without leaving
    // traces.
    Control(dialog, "Command1")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(field->grab().toImage(), unfocused) << index;
  }
}

// ---------------------------------------------------------------------------------------
// Background music

TEST_F(Preferences, MusikformShowsTheProgramState) {
  struct Case {
    bool endless, on;
    QByteArray ini;
    QString file;
  };
  // The case without a file has to come first, because the loop writes the INI file but never
  // removes it. With no file name stored, the label and the program state both show "@".
  const Case cases[] = {
      {false, true, "", "@"},
      {true, false, "[Musik]\nMusikname=/musik/lied.mid\n", "/musik/lied.mid"},
  };
  for (const Case& c : cases) {
    // The boxes follow the program state, not the INI file, so the state is set before the dialog
    // is built; the file name comes from the INI file.
    State().musicEndless = c.endless;
    State().musicOn = c.on;
    if (!c.ini.isEmpty()) app_.Write("Werkbank.INI", c.ini);
    launcher::Musikform dialog;
    EXPECT_EQ(dialog.windowTitle(), "Hintergrund-Musik");
    EXPECT_EQ(Ticked(dialog, "Check1"), c.endless);
    EXPECT_EQ(Ticked(dialog, "Check2"), c.on);
    EXPECT_EQ(Control<QLabel>(dialog, "Label2")->text(), c.file);
    EXPECT_EQ(State().musicFile, c.file);
  }
}

// Choosing a file changes the label and the program state at once, but the INI file only with O.K.
// Leaving through Command2 therefore keeps the old name in the file and the new one in memory.
TEST_F(Preferences, MusikformTakesAChosenFileButOnlyOkStoresIt) {
  app_.Write("Werkbank.INI", "[Musik]\nMusikname=/musik/alt.mid\n");
  launcher::Musikform dialog;
  dialog.show();
  dialogs_.AnswerFile({Outcome::Chosen, "/musik/neu.mid"});
  Click(Control(dialog, "Command3"));

  ASSERT_EQ(dialogs_.FileDialogsShown().size(), 1u);
  const FileDialogRequest& request = dialogs_.FileDialogsShown()[0];
  EXPECT_EQ(request.title, "Datei laden");
  // The file dialog opens with the current piece proposed.
  EXPECT_EQ(request.proposedFile, "/musik/alt.mid");
  EXPECT_EQ(request.filter, "(*.mid)|*.mid");
  EXPECT_EQ(request.filterIndex, 1);
  EXPECT_FALSE(request.save);
  EXPECT_EQ(Control<QLabel>(dialog, "Label2")->text(), "/musik/neu.mid");
  EXPECT_EQ(State().musicFile, "/musik/neu.mid");

  Click(Control(dialog, "Command2"));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(Werkbank("Musik", "Musikname"), "/musik/alt.mid");
  EXPECT_EQ(State().musicFile, "/musik/neu.mid");
  EXPECT_EQ(Werkbank("Musik", "Musik-an"), "fehlt");
}

// A cancelled file dialog is no error, so no message appears and both label and state keep the old
// file.
TEST_F(Preferences, MusikformKeepsTheFileWhenTheFileDialogIsCancelled) {
  app_.Write("Werkbank.INI", "[Musik]\nMusikname=/musik/alt.mid\n");
  launcher::Musikform dialog;
  dialog.show();
  Click(Control(dialog, "Command3"));  // unscripted: cancelled
  EXPECT_EQ(dialogs_.FileDialogsShown().size(), 1u);
  EXPECT_TRUE(dialogs_.Shown().empty());
  EXPECT_EQ(Control<QLabel>(dialog, "Label2")->text(), "/musik/alt.mid");
  EXPECT_EQ(State().musicFile, "/musik/alt.mid");
}

// A failed file dialog, unlike a cancelled one, is told with a message and its sound. The label
// keeps "@", and the settings dialog stays open.
TEST_F(Preferences, MusikformReportsAFailedFileDialog) {
  launcher::Musikform dialog;
  dialog.show();
  dialogs_.AnswerFile({Outcome::Failed, {}});
  Click(Control(dialog, "Command3"));
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, "Fehler beim Laden der Datei");
  EXPECT_EQ(dialogs_.Shown()[0].title, "Werkbank");
  EXPECT_EQ(dialogs_.Shown()[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(SoundsPlayed(), QStringList{SoundPath("message")});
  EXPECT_EQ(Control<QLabel>(dialog, "Label2")->text(), "@");
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(Preferences, MusikformChoosesNothingWithoutAShownFile) {
  // A stored name that is empty or only blanks is read as empty, unlike a missing key, which gives
  // "@". The button then does nothing: the answer is ready, but no file dialog asks for it.
  for (const QByteArray& stored : {QByteArray("Musikname=\n"), QByteArray("Musikname=   \n")}) {
    app_.Write("Werkbank.INI", "[Musik]\n" + stored);
    launcher::Musikform dialog;
    dialog.show();
    dialogs_.AnswerFile({Outcome::Chosen, "/musik/neu.mid"});
    Click(Control(dialog, "Command3"));
    EXPECT_TRUE(dialogs_.FileDialogsShown().empty()) << stored.constData();
    EXPECT_EQ(State().musicFile, "") << stored.constData();
  }
}

TEST_F(Preferences, MusikformOkStoresTheSwitchesAndStopsMusicThatIsSwitchedOff) {
  struct Case {
    bool endless, on;
    const char* storedEndless;
    const char* storedOn;
    bool stops, restarts;
  };
  // Switching the music off asks for the player to be closed. A new start is noted when either
  // switch is on, so endless on with music off, the second case, does both.
  const Case cases[] = {
      {false, false, "0", "0", true, false},
      {true, false, "-1", "0", true, true},
      {false, true, "0", "-1", false, true},
      {true, true, "-1", "-1", false, true},
  };
  for (const Case& c : cases) {
    app_.Write("Werkbank.INI", "[Musik]\nMusikname=/musik/lied.mid\n");
    // Starts each round afresh, so a pending start left by the round before cannot pass for this
    // one's.
    State() = launcher::ProgramState{};
    // The state begins as the opposite of what is wanted, so both boxes have to be clicked and
    // each stored value comes from a real change.
    State().musicEndless = !c.endless;
    State().musicOn = !c.on;
    launcher::Musikform dialog;
    dialog.show();
    QSignalSpy closed(&dialog, &launcher::Musikform::musicCloseRequested);
    Click(Control(dialog, "Check1"));
    Click(Control(dialog, "Check2"));
    Click(Control(dialog, "Command1"));

    // Names the case in a failure message: "10" is endless on, music off.
    const std::string which = std::to_string(c.endless) + std::to_string(c.on);
    EXPECT_EQ(Werkbank("Musik", "Musik_Endlos"), c.storedEndless) << which;
    EXPECT_EQ(Werkbank("Musik", "Musik-an"), c.storedOn) << which;
    EXPECT_EQ(Werkbank("Musik", "Musikname"), "/musik/lied.mid") << which;
    EXPECT_EQ(State().musicEndless, c.endless) << which;
    EXPECT_EQ(State().musicOn, c.on) << which;
    EXPECT_EQ(closed.size(), c.stops ? 1 : 0) << which;
    EXPECT_EQ(State().musicStartPending, c.restarts) << which;
    EXPECT_FALSE(dialog.isVisible()) << which;
  }
}

// No INI file exists at first, so the name that is read back can only have come from O.K.
TEST_F(Preferences, MusikformOkStoresTheChosenFile) {
  launcher::Musikform dialog;
  dialog.show();
  dialogs_.AnswerFile({Outcome::Chosen, "/musik/neu.mid"});
  Click(Control(dialog, "Command3"));
  Click(Control(dialog, "Command1"));
  EXPECT_EQ(Werkbank("Musik", "Musikname"), "/musik/neu.mid");
}

// ---------------------------------------------------------------------------------------
// Start options

TEST_F(Preferences, StartSelectsTheOptionOfTheStartState) {
  struct Case {
    int startState;
    bool option1, option2;
  };
  // State 0 selects Option1 and state 1 selects Option2; any other number, here 2, selects
  // neither. Check1 always begins unticked, as it asks for an action and does not show a stored
  // setting.
  for (const Case& c : {Case{0, true, false}, Case{1, false, true}, Case{2, false, false}}) {
    State().startState = c.startState;
    launcher::Start_ dialog;
    EXPECT_EQ(Ticked(dialog, "Option1"), c.option1) << c.startState;
    EXPECT_EQ(Ticked(dialog, "Option2"), c.option2) << c.startState;
    EXPECT_FALSE(Ticked(dialog, "Check1")) << c.startState;
  }
}

TEST_F(Preferences, StartOptionsClearEachOther) {
  launcher::Start_ dialog;
  EXPECT_EQ(dialog.windowTitle(), "Einstellungen");
  EXPECT_EQ(Control(dialog, "Option1")->text(), "   Vollbild beim Programmstart");
  EXPECT_EQ(Control(dialog, "Option2")->text(), "   minimiere das Fenster beim Programmstart in die Task-Leiste.");
  EXPECT_EQ(Control(dialog, "Check1")->text(),
            "   erstelle Verknüpfung mit Autostart-Order. (Programmstart mit Windows-Start)");
  dialog.show();
  // Clicks both ways, because each option has to clear the other.
  Click(Control(dialog, "Option2"));
  EXPECT_FALSE(Ticked(dialog, "Option1"));
  EXPECT_TRUE(Ticked(dialog, "Option2"));
  Click(Control(dialog, "Option1"));
  EXPECT_TRUE(Ticked(dialog, "Option1"));
  EXPECT_FALSE(Ticked(dialog, "Option2"));
}

TEST_F(Preferences, StartOkStoresTheStateAndCreatesTheEntryOnlyWhenAsked) {
  struct Case {
    const char* option;
    bool check1;
    int state;
  };
  for (const Case& c : {Case{"Option2", false, 1}, Case{"Option1", true, 0}, Case{"Option2", true, 1}}) {
    // Removes the entry of an earlier round, or the check that none was made would prove nothing.
    QFile::remove(AutostartEntryPath("Werkbanker"));
    // Begins with the other state, 1 - 1 = 0 or 1 - 0 = 1, so the click on the option is a real
    // change.
    State().startState = 1 - c.state;
    launcher::Start_ dialog;
    dialog.show();
    Click(Control(dialog, c.option));
    if (c.check1) Click(Control(dialog, "Check1"));
    Click(Control(dialog, "Command1"));

    EXPECT_EQ(State().startState, c.state) << c.option << c.check1;
    EXPECT_EQ(Werkbank("Start", "Status"), QString::number(c.state)) << c.option << c.check1;
    if (c.check1) {
      EXPECT_EQ(EntryText("Werkbanker"),
                ExpectedEntry("Werkbanker", QCoreApplication::applicationDirPath() + "/werkbank"));
    } else {
      EXPECT_FALSE(EntryExists("Werkbanker"));
    }
    EXPECT_FALSE(dialog.isVisible());
  }
  // Unlike the reminder options, this dialog creates its autostart entry without asking first.
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(Preferences, StartOkWithNeitherOptionMeansMinimised) {
  // 5 matches neither option. O.K. stores 1 whenever Option1 is not selected, so an unknown state
  // turns into minimised.
  State().startState = 5;
  launcher::Start_ dialog;
  dialog.show();
  Click(Control(dialog, "Command1"));
  EXPECT_EQ(Werkbank("Start", "Status"), "1");
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Leaving a preferences dialog without its O.K.

// Escape and the close box ask before a change is dropped: "Ja" stores it as O.K. does,
// "Nein" drops it, "Abbrechen" stays; an unchanged dialog closes without a question.
TEST_F(Preferences, LeavingWithAChangeAsksAndWithoutNeverAsks) {
  struct Dialog {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    const char* box;                  // ticked or unticked to make a change
    std::function<QString()> stored;  // the setting the box stands for
  };
  // Each box is one whose change brings up just the question about leaving. Einstell uses Check3,
  // because Check1 would also bring the notice about the autostart entry, and its Check2 is ticked
  // by default, so the warning about no option stays away. For Start_ the status is read, which
  // O.K. writes whatever box was changed.
  const Dialog dialogs[] = {
      {"Einstell", [] { return std::make_unique<launcher::Einstell>(); }, "Check3", [] { return Kalender("Start3"); }},
      {"Musikform", [] { return std::make_unique<launcher::Musikform>(); }, "Check1",
       [] { return Werkbank("Musik", "Musik_Endlos"); }},
      {"Start_", [] { return std::make_unique<launcher::Start_>(); }, "Check1",
       [] { return Werkbank("Start", "Status"); }},
  };
  const struct {
    const char* way;
    std::function<void(QDialog&)> leave;
  } ways[] = {
      {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"close box", [](QDialog& d) { d.close(); }},
  };
  // The answer decides both results. Only Cancel keeps the dialog open and only Yes stores;
  // without a change no answer is queued, because no question may come.
  const struct {
    bool changed;
    std::optional<MsgResult> answer;  // nothing: no question
    bool stays;
    bool stored;
  } cases[] = {
      {false, std::nullopt, false, false},
      {true, MsgResult::No, false, false},
      {true, MsgResult::Cancel, true, false},
      {true, MsgResult::Yes, false, true},
  };
  for (const Dialog& d : dialogs)
    for (const auto& way : ways)
      for (const auto& c : cases) {
        // Adds dialog, way and case to any failure, since 3 dialogs, 2 ways and 4 cases make 24
        // rounds through the same checks.
        SCOPED_TRACE(std::string(d.name) + ", " + way.way + ", " + (c.changed ? "changed" : "unchanged"));
        // With both files gone, a key that can be read afterwards must have been written in this
        // round.
        QFile::remove(app_.FilePath("Kalender.INI"));
        QFile::remove(app_.FilePath("Werkbank.INI"));
        launcher::State() = launcher::ProgramState{};
        const std::unique_ptr<QDialog> dialog = d.make();
        dialog->show();
        if (c.changed) Control(*dialog, d.box)->click();
        // Drops the dialogs noted in earlier rounds, so the first one in the list is this round's
        // question.
        dialogs_.Clear();
        if (c.answer) dialogs_.Answer(*c.answer);
        way.leave(*dialog);
        if (!c.answer) {
          EXPECT_TRUE(dialogs_.Shown().empty());
        } else {
          // Has to stop the test when nothing was shown, because the first entry of the list is
          // read next.
          ASSERT_FALSE(dialogs_.Shown().empty());
          EXPECT_EQ(dialogs_.Shown()[0].text, "Ihre Änderungen sind noch nicht übernommen. Jetzt übernehmen?");
          EXPECT_EQ(dialogs_.Shown()[0].buttons, MsgButtons::YesNoCancel);
        }
        EXPECT_EQ(dialog->isVisible(), c.stays);
        EXPECT_EQ(d.stored() != "fehlt", c.stored);
      }
}

// A switch that cannot be stored is told, and the dialog stays open with the change.
TEST_F(Preferences, ASettingThatCannotBeStoredIsToldAndTheDialogStays) {
  // A folder with the name of the INI file stands in its way, so the setting cannot be stored and
  // the message can name the cause.
  ASSERT_TRUE(QDir().mkdir(app_.FilePath("Kalender.INI")));
  launcher::Einstell dialog;
  dialog.show();
  Control(dialog, "Check3")->click();
  dialogs_.Answer(MsgResult::Cancel);  // no start-up entry
  Click(Control(dialog, "Command1"));
  ASSERT_FALSE(dialogs_.Shown().empty());
  // Looks at the last dialog shown, so it does not matter whether another one came before the
  // failure message.
  EXPECT_EQ(dialogs_.Shown().back().text,
            "Die Änderung konnte nicht in der Datei Kalender.INI gespeichert werden.\n"
            "Unter diesem Namen steht ein Ordner, keine Datei.");
  EXPECT_TRUE(dialog.isVisible());
}
