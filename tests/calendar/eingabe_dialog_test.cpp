/*
 * Tests the entry dialog of one calendar day, from its lead-day arithmetic up to the saved file. A
 * DayState, prepared from the stored record, is handed to Eingabe, which shows it in its fields.
 * When the dialog closes, by whatever way, it builds a record from the fields, writes it to
 * Kalender.INI and ages the whole calendar; the lead days go back into the DayState and into the
 * setting "Tage". A blank text removes the entry instead, and a file that cannot be written leads
 * to a question before the input is given up. The clock is fixed because the year of a record
 * depends on today.
 */
#include "calendar/eingabe_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "calendar/calendar_window_support.h"
#include "calendar/day_entry.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/spin_buttons.h"

using namespace werkbank;
using namespace werkbank::calendar;
using werkbank::testing::CalendarWindowTest;
using werkbank::testing::Control;

namespace {

// The ticks of a held button, as the repeat timer would give them every 150 ms.
void Tick(QTimer* timer, int times) {
  // This emits the timer's signal directly, so no test waits for real time. It works on a stopped
  // timer too, which lets a test send a tick after the button was released.
  for (int i = 0; i < times; ++i) QMetaObject::invokeMethod(timer, "timeout");
}

}  // namespace

TEST(LeadDaysTest, AlwaysTwoColumnsWhateverTheFieldHolds) {
  struct Case {
    const char* text;
    const char* field;
  };
  // The number at the start of the text counts, blanks around it do not: "12x" gives 12 and "08"
  // gives 8. Text without a number, and a negative one, give 0. Anything above 99 gives 99, also a
  // number too large for an int. One digit gets a blank in front, because the record needs two
  // columns.
  const Case cases[] = {
      {"5", " 5"}, {"0", " 0"},   {"99", "99"}, {"10", "10"},  {" 7 ", " 7"}, {"08", " 8"},
      {"", " 0"},  {"abc", " 0"}, {"-3", " 0"}, {"12x", "12"}, {"150", "99"}, {"99999999999", "99"},
  };
  for (const Case& c : cases) EXPECT_EQ(LeadDaysField(c.text), c.field) << c.text;
}

TEST(LeadDaysTest, ClickAndRepeatRules) {
  // A click and a repeat tick follow the same limits: one step in the given direction, held at 0
  // and 99.
  EXPECT_EQ(SpinClick(98, +1), 99);
  EXPECT_EQ(SpinClick(99, +1), 99);
  EXPECT_EQ(SpinClick(1, -1), 0);
  EXPECT_EQ(SpinClick(0, -1), 0);
  EXPECT_EQ(SpinTick(99, +1), 99);
  EXPECT_EQ(SpinTick(0, -1), 0);
  EXPECT_EQ(SpinTick(41, +1), 42);
}

TEST(SpinButtonsTest, AClickStepsOnceAndAHeldButtonRepeatsEvery150Ms) {
  platform::SpinButtons spin;
  spin.show();
  QSignalSpy clicked(&spin, &platform::SpinButtons::Clicked);
  QSignalSpy repeated(&spin, &platform::SpinButtons::Repeated);
  EXPECT_EQ(spin.RepeatTimer()->interval(), 150);
  EXPECT_FALSE(spin.RepeatTimer()->isActive());

  QTest::mouseClick(spin.UpButton(), Qt::LeftButton);
  // A short click is reported once, when the button comes up, and before the first tick is due;
  // the timer is stopped again by then.
  ASSERT_EQ(clicked.size(), 1);
  EXPECT_EQ(clicked[0][0].toInt(), +1);
  EXPECT_TRUE(repeated.isEmpty());
  EXPECT_FALSE(spin.RepeatTimer()->isActive());

  QTest::mousePress(spin.DownButton(), Qt::LeftButton);
  EXPECT_TRUE(spin.RepeatTimer()->isActive());
  Tick(spin.RepeatTimer(), 3);
  QTest::mouseRelease(spin.DownButton(), Qt::LeftButton);
  EXPECT_FALSE(spin.RepeatTimer()->isActive());
  ASSERT_EQ(repeated.size(), 3);
  EXPECT_EQ(repeated[2][0].toInt(), -1);
  // A held button reports both: three ticks while it was down, and one more click from the
  // release.
  ASSERT_EQ(clicked.size(), 2);
  EXPECT_EQ(clicked[1][0].toInt(), -1);
  Tick(spin.RepeatTimer(), 1);  // a tick that was already on its way when the button came up
  EXPECT_EQ(repeated.size(), 3);
}

using DayRecordTest = werkbank::testing::CalendarTest;

TEST_F(DayRecordTest, OnlyAOneTimeEntryWhoseDayHasPassedIsDatedNextYear) {
  SetToday(2026, 12, 17);
  DayState state;
  PrepareDayState(state, 3, 5, "");
  // 5 March has already passed on 17 December 2026, so a one-time entry can just mean the next
  // one, in 2027. The values in braces are the text, reminder, one-time and the lead days.
  EXPECT_EQ(BuildDayRecord(state, {"a", true, true, "8"}), "JX05.03.25.02. 82027a");
  // Before ageing a yearly entry holds this year; the ageing after the save moves it.
  EXPECT_EQ(BuildDayRecord(state, {"a", true, false, "8"}), "NX05.03.25.02. 82026a");
  PrepareDayState(state, 12, 17, "");
  // Today has not passed yet, so the entry keeps 2026.
  EXPECT_EQ(BuildDayRecord(state, {"a", false, true, "0"}), "JY17.12.17.12. 02026a");
  // A text of blanks gives an empty record, which is what removes an entry when it is stored.
  EXPECT_EQ(BuildDayRecord(state, {"  ", false, true, "0"}), "");
}

class EingabeDialog : public CalendarWindowTest {
 protected:
  // The state as the month view leaves it for a day of the month it shows.
  DayState Day(int month, int day, const QString& leadDays = "8") {
    DayState state;
    // These lead days matter for a day without an entry. One that has a record shows the record's
    // own: 24 December stored with 3 opens with 3, although 8 is the default here.
    state.leadDays = leadDays;
    // The text starts at column 20. For an empty day mid() of an empty string is empty as well.
    PrepareDayState(state, month, day, ReadCalendarEntry(month, day).mid(20));
    return state;
  }
};

TEST_F(EingabeDialog, AnEmptyDayStartsAsANewReminder) {
  SetToday(2026, 12, 17);
  // The state has to outlive the dialog, which writes the lead days back into it on saving, so it
  // is declared first and destroyed last.
  DayState state = Day(12, 22);
  Eingabe dialog(state);
  EXPECT_EQ(dialog.objectName(), "Eingabe");
  EXPECT_EQ(dialog.windowTitle(), "Eingabetext");
  EXPECT_EQ(Control<QLabel>(dialog, "Label3")->text(), "Eintrag:");
  EXPECT_EQ(Control<QLabel>(dialog, "Label1")->text(), "Ich möchte vor Ablauf von: ");
  EXPECT_EQ(Control<QLabel>(dialog, "Label2")->text(), "Tage");
  EXPECT_EQ(Control<QLabel>(dialog, "Label4")->text(), "erinnert werden.");
  EXPECT_EQ(Control<QCheckBox>(dialog, "Check2")->text(), "Eintragung nach Ablauf des Termins automatisch entfernen!");
  EXPECT_EQ(Control<QPushButton>(dialog, "Command1")->text(), "&O.K.");
  EXPECT_TRUE(Control<QPushButton>(dialog, "Command1")->isDefault());
  EXPECT_EQ(Control<QLineEdit>(dialog, "Text5")->alignment(), Qt::AlignCenter);
  EXPECT_NE(Control<QToolButton>(dialog, "SSCommand1"), nullptr);
  EXPECT_NE(Control<QToolButton>(dialog, "SSCommand7"), nullptr);
  EXPECT_EQ(Control<QTimer>(dialog, "Timer1")->interval(), 150);

  EXPECT_EQ(Control<QLineEdit>(dialog, "Text1")->text(), "");
  EXPECT_TRUE(Control<QCheckBox>(dialog, "Check1")->isChecked());
  EXPECT_EQ(Control<QCheckBox>(dialog, "Check1")->text(), "Erinnerungsfunktion = aktiviert");
  EXPECT_FALSE(Control<QCheckBox>(dialog, "Check2")->isChecked());
  // The field shows the plain number; the blank in front of a single digit is added when the
  // record is built.
  EXPECT_EQ(Control<QLineEdit>(dialog, "Text5")->text(), "8");
}

TEST_F(EingabeDialog, ARecordWithoutReminderOpensWithTheBoxClear) {
  SetToday(2026, 12, 17);
  // J ticks Check2 and Y clears Check1: the first flag is removal after the day, the second the
  // reminder.
  Put(12, 24, "JY24.12.21.12. 32026Heiligabend");
  DayState state = Day(12, 24);
  Eingabe dialog(state);
  dialog.show();
  auto* check1 = Control<QCheckBox>(dialog, "Check1");
  EXPECT_FALSE(check1->isChecked());
  EXPECT_EQ(check1->text(), "Erinnerungsfunktion = deaktiviert");
  EXPECT_TRUE(Control<QCheckBox>(dialog, "Check2")->isChecked());
  EXPECT_EQ(Control<QLineEdit>(dialog, "Text1")->text(), "Heiligabend");
  EXPECT_EQ(Control<QLineEdit>(dialog, "Text5")->text(), "3");
  // The click goes near the left edge, where the box is drawn. Without a position QTest clicks the
  // middle of the widget, which can lie beyond the end of the caption.
  QTest::mouseClick(check1, Qt::LeftButton, {}, QPoint(6, check1->height() / 2));
  EXPECT_EQ(check1->text(), "Erinnerungsfunktion = aktiviert");
  QTest::mouseClick(check1, Qt::LeftButton, {}, QPoint(6, check1->height() / 2));
  EXPECT_EQ(check1->text(), "Erinnerungsfunktion = deaktiviert");
}

TEST_F(EingabeDialog, TheTextIsSelectedWhenItGetsTheFocus) {
  SetToday(2026, 12, 17);
  Put(12, 24, "NX24.12.16.12. 82026Heiligabend");
  DayState state = Day(12, 24);
  Eingabe dialog(state);
  dialog.show();
  // A widget has the keyboard focus just in an active window, so without this hasFocus() below
  // could be false.
  QApplication::setActiveWindow(&dialog);
  auto* text1 = Control<QLineEdit>(dialog, "Text1");
  // The focus is moved away first, so that the click on Text1 really brings it in anew.
  Control<QLineEdit>(dialog, "Text5")->setFocus();
  QTest::mouseClick(text1, Qt::LeftButton, {}, QPoint(4, text1->height() / 2));
  // A mouse click normally puts the cursor down and clears a selection. Running the event loop
  // once lets anything queued by the click finish before the selection is checked.
  QCoreApplication::processEvents();
  EXPECT_TRUE(text1->hasFocus());
  EXPECT_EQ(text1->selectedText(), "Heiligabend");
}

TEST_F(EingabeDialog, SavesTheRecordColumnForColumn) {
  struct Case {
    const char* name;
    int month, day;
    const char* text;
    bool reminder, oneTime;
    const char* leadDays;
    // The expected record combines both steps of a save. The yearly entry of 5 March is built with
    // 2026 and ageing at once makes it 2027, while the one-time entry gets 2027 when it is built.
    // The reminder date follows the lead days: 31 December less 99 is 23 September.
    QString record;  // as stored after the ageing that follows the save
  };
  // Today is Thursday 17 December 2026.
  const Case cases[] = {
      {"one-time, later this year", 12, 24, "Heiligabend", true, true, "8", "JX24.12.16.12. 82026Heiligabend"},
      {"one-time, earlier this year: next year", 3, 5, "Zahnarzt", true, true, "8", "JX05.03.25.02. 82027Zahnarzt"},
      {"one-time, today: this year", 12, 17, "Heute", true, true, "0", "JX17.12.17.12. 02026Heute"},
      {"yearly, earlier this year: moved on by ageing", 3, 5, "Geburtstag", true, false, "8",
       "NX05.03.25.02. 82027Geburtstag"},
      {"yearly, later this year", 12, 31, "Silvester", false, false, "99", "NY31.12.23.09.992026Silvester"},
      {"lead days 5", 12, 20, "Adventsfeier", true, false, "5", "NX20.12.15.12. 52026Adventsfeier"},
      {"no lead days typed", 12, 20, "Ohne Zahl", true, false, "", "NX20.12.20.12. 02026Ohne Zahl"},
      {"the text as typed", 12, 21, "  zwei  Blanks", true, false, "1", "NX21.12.20.12. 12026  zwei  Blanks"},
  };
  for (const Case& c : cases) {
    SetToday(2026, 12, 17);
    // The cases share one calendar, and 5 March and 20 December each come up twice. The second
    // time the dialog opens with the earlier entry, so all four fields are set in each round.
    DayState state = Day(c.month, c.day);
    Eingabe dialog(state);
    dialog.show();
    Control<QLineEdit>(dialog, "Text1")->setText(c.text);
    Control<QCheckBox>(dialog, "Check1")->setChecked(c.reminder);
    Control<QCheckBox>(dialog, "Check2")->setChecked(c.oneTime);
    Control<QLineEdit>(dialog, "Text5")->setText(c.leadDays);
    QTest::mouseClick(Control<QPushButton>(dialog, "Command1"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible()) << c.name;
    EXPECT_EQ(Get(c.month, c.day), c.record) << c.name;
    // After saving, the state holds the two-column form, such as " 8", taken here from columns 14
    // and 15 of the record. Read back as a setting, the same value comes without its blank.
    EXPECT_EQ(state.leadDays, c.record.mid(14, 2)) << c.name;
    EXPECT_EQ(Tage(), c.record.mid(14, 2).trimmed()) << c.name;
  }
}

TEST_F(EingabeDialog, LeadDaysBelowTenKeepTheirBlankInTheSettingsFileToo) {
  SetToday(2026, 12, 17);
  DayState state = Day(12, 20);
  Eingabe dialog(state);
  dialog.show();
  Control<QLineEdit>(dialog, "Text1")->setText("Adventsfeier");
  Control<QLineEdit>(dialog, "Text5")->setText("5");
  QTest::mouseClick(Control<QPushButton>(dialog, "Command1"), Qt::LeftButton);
  EXPECT_EQ(Get(12, 20).mid(14, 2), " 5");
  // The raw file is searched because reading the setting drops the leading blank and would hide
  // whether it was written.
  EXPECT_TRUE(dir_.Read("Werkbank.INI").contains("Tage= 5\r\n")) << dir_.Read("Werkbank.INI").constData();
  EXPECT_EQ(state.leadDays, " 5");
}

TEST_F(EingabeDialog, ABlankTextRemovesTheEntryAndKeepsTheLeadDaysSetting) {
  SetToday(2026, 12, 17);
  // The setting is 12, the record has 8 and the field gets 3, so the checks can tell which of the
  // three numbers is left at the end.
  EXPECT_TRUE(WriteSetting("Werkbank", "Kalender", "Tage", "12"));
  Put(12, 24, "NX24.12.16.12. 82026Heiligabend");
  for (const char* blank : {"", "    "}) {
    DayState state = Day(12, 24, "12");
    const QString leadDaysBefore = state.leadDays;  // the record's
    Eingabe dialog(state);
    dialog.show();
    Control<QLineEdit>(dialog, "Text1")->setText(blank);
    // This number is not to be stored anywhere: removing an entry leaves both the setting and the
    // state as they were.
    Control<QLineEdit>(dialog, "Text5")->setText("3");
    QTest::mouseClick(Control<QPushButton>(dialog, "Command1"), Qt::LeftButton);
    EXPECT_EQ(Get(12, 24), "");
    EXPECT_TRUE(dir_.Read("Kalender.INI").contains("24="));  // the key stays
    EXPECT_EQ(Tage(), "12");
    EXPECT_EQ(state.leadDays, leadDaysBefore);
    // The entry is put back so that the second blank text has something to remove too.
    Put(12, 24, "NX24.12.16.12. 82026Heiligabend");
  }
}

TEST_F(EingabeDialog, ClosingItAnyOtherWaySavesAsWellAndAgesTheStore) {
  SetToday(2026, 12, 17);
  // These two days are already past and are not opened in the dialog. They change at the end just
  // because closing it ages the whole calendar.
  Put(12, 1, "JX01.12.23.11. 82026Vorbei");
  Put(12, 2, "NX02.12.24.11. 82026Jährlich");
  struct Way {
    const char* name;
    std::function<void(Eingabe&)> close;
  };
  // Closing through windowHandle() asks the native window to close, as its close box does. That
  // handle exists once the dialog has been shown.
  const Way ways[] = {
      {"close box", [](Eingabe& d) { d.windowHandle()->close(); }},
      {"Escape", [](Eingabe& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"Enter", [](Eingabe& d) { QTest::keyClick(Control<QLineEdit>(d, "Text1"), Qt::Key_Return); }},
  };
  // Each way saves on its own day, the 20th, 21st and 22nd, with its name as the text, so one
  // way's entry cannot stand in for another's.
  int day = 20;
  for (const Way& way : ways) {
    DayState state = Day(12, day);
    Eingabe dialog(state);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    Control<QLineEdit>(dialog, "Text1")->setText(way.name);
    way.close(dialog);
    EXPECT_FALSE(dialog.isVisible()) << way.name;
    EXPECT_EQ(Get(12, day).mid(20), way.name) << way.name;
    ++day;
  }
  EXPECT_EQ(Get(12, 1), "");
  EXPECT_EQ(Get(12, 2), "NX02.12.24.11. 82027Jährlich");
  // The pointer must be back to normal after the dialog has saved and aged the calendar.
  EXPECT_EQ(platform::CurrentMousePointer(), platform::MousePointer::Normal);
}

TEST_F(EingabeDialog, SpinButtonsStepAndRepeatWithinZeroTo99) {
  SetToday(2026, 12, 17);
  DayState state = Day(12, 24, "1");
  Eingabe dialog(state);
  dialog.show();
  auto* text5 = Control<QLineEdit>(dialog, "Text5");
  auto* up = Control<QToolButton>(dialog, "SSCommand1");
  auto* down = Control<QToolButton>(dialog, "SSCommand7");
  auto* timer = Control<QTimer>(dialog, "Timer1");

  // Starting from 1: up gives 2, two clicks down give 0, and a third stays there.
  QTest::mouseClick(up, Qt::LeftButton);
  EXPECT_EQ(text5->text(), "2");
  QTest::mouseClick(down, Qt::LeftButton);
  QTest::mouseClick(down, Qt::LeftButton);
  EXPECT_EQ(text5->text(), "0");
  QTest::mouseClick(down, Qt::LeftButton);
  EXPECT_EQ(text5->text(), "0");

  // Held down at 0: the ticks and the closing click keep 0.
  QTest::mousePress(down, Qt::LeftButton);
  EXPECT_TRUE(timer->isActive());
  Tick(timer, 5);
  EXPECT_EQ(text5->text(), "0");
  QTest::mouseRelease(down, Qt::LeftButton);
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(text5->text(), "0");

  // Held up: one step per tick, and the click that ends the press adds one more.
  QTest::mousePress(up, Qt::LeftButton);
  Tick(timer, 10);
  // Ten ticks from 0 give 10; the release then counts as a click and makes it 11.
  EXPECT_EQ(text5->text(), "10");
  QTest::mouseRelease(up, Qt::LeftButton);
  EXPECT_EQ(text5->text(), "11");

  // ... and it stops at 99.
  QTest::mousePress(up, Qt::LeftButton);
  // From 11, 120 ticks would reach 131; the value stops at 99, and the closing click leaves it
  // there.
  Tick(timer, 120);
  EXPECT_EQ(text5->text(), "99");
  QTest::mouseRelease(up, Qt::LeftButton);
  EXPECT_EQ(text5->text(), "99");

  QTest::mousePress(down, Qt::LeftButton);
  Tick(timer, 3);
  QTest::mouseRelease(down, Qt::LeftButton);
  // Three ticks take 99 to 96 and the click of the release takes it to 95.
  EXPECT_EQ(text5->text(), "95");
}

TEST_F(EingabeDialog, TheLeadDaysFieldTakesOnlyAWholeNumberUpTo99) {
  SetToday(2026, 12, 17);
  // A hand-edited "Tage" is shown as the number it starts with.
  DayState state = Day(12, 24, "12 Tage");
  Eingabe dialog(state);
  dialog.show();
  auto* text5 = Control<QLineEdit>(dialog, "Text5");
  EXPECT_EQ(text5->text(), "12");
  text5->clear();
  // The keys are typed one by one because setText() does not pass through a line edit's validator.
  // The letter and the minus are refused, and after "12" the field is full, so 3 and 4 are
  // dropped.
  QTest::keyClicks(text5, "1x2-34");
  EXPECT_EQ(text5->text(), "12");
  Control<QLineEdit>(dialog, "Text1")->setText("Feier");
  QTest::mouseClick(Control<QPushButton>(dialog, "Command1"), Qt::LeftButton);
  // 24 December less 12 days is 12 December. Two-digit lead days fill their columns, so 12 and
  // 2026 stand together as "122026".
  EXPECT_EQ(Get(12, 24), "NX24.12.12.12.122026Feier");
}

TEST_F(EingabeDialog, TheTextTakesOnlyWhatKalenderIniCanHold) {
  SetToday(2026, 12, 17);
  DayState state = Day(12, 24);
  Eingabe dialog(state);
  dialog.show();
  auto* text1 = Control<QLineEdit>(dialog, "Text1");
  text1->setFocus();
  werkbank::testing::TypeText(text1, QString::fromUtf16(u"Party 🎉 mit Jörg und Ayşe"));
  // The emoji is dropped, which leaves the blanks on both sides of it, ö is kept, and ş becomes a
  // plain s. The whole input sounds one beep.
  EXPECT_EQ(text1->text(), "Party  mit Jörg und Ayse");
  EXPECT_EQ(dialogs_.Beeps(), 1);
  QTest::mouseClick(Control<QPushButton>(dialog, "Command1"), Qt::LeftButton);
  EXPECT_EQ(Get(12, 24), "NX24.12.16.12. 82026Party  mit Jörg und Ayse");
}

TEST_F(EingabeDialog, AnAppointmentKalenderIniDoesNotTakeIsReportedAndKeptOnScreen) {
  SetToday(2026, 12, 17);
  Put(12, 1, "NX01.12.23.11. 82026Nikolausvorbereitung");
  const QString path = dir_.FilePath("Kalender.INI");
  // The entry of 1 December is already past, so ageing would change it. Comparing the file with
  // these bytes therefore shows that neither the save nor the ageing wrote anything.
  const QByteArray before = dir_.Read("Kalender.INI");
  QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  // The guard makes the file writable again at the end of the test, also when an ASSERT leaves it
  // early.
  const auto writable = qScopeGuard([&] { QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner); });

  struct Case {
    const char* name;
    const char* text;
    int day;
    const char* says;
  };
  const Case cases[] = {
      {"a new appointment", "Weihnachtsfeier", 18, "Der Termin konnte nicht gespeichert werden."},
      {"an appointment removed", "", 1, "Der Termin konnte nicht gelöscht werden."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The messages of the case before are dropped, so the counts of one and two below belong to
    // this dialog.
    dialogs_.Clear();
    DayState state = Day(12, c.day);
    Eingabe dialog(state);
    dialog.show();
    Control<QLineEdit>(dialog, "Text1")->setText(c.text);
    // "No": the dialog stays, with what was typed.
    dialogs_.Answer(platform::MsgResult::No);
    QTest::mouseClick(Control<QPushButton>(dialog, "Command1"), Qt::LeftButton);
    // ASSERT rather than EXPECT, since the next lines read the first message and there would be
    // none to read.
    ASSERT_EQ(dialogs_.Shown().size(), 1u);
    EXPECT_EQ(dialogs_.Shown()[0].text,
              QString::fromUtf8(c.says) +
                  "\nDie Datei Kalender.INI ist schreibgeschützt.\n"
                  "Wollen Sie das Fenster trotzdem schließen? Ihre Eingabe geht dann verloren.");
    EXPECT_EQ(dialogs_.Shown()[0].buttons, platform::MsgButtons::YesNo);
    // The second of the two buttons is "No", so pressing Enter at once keeps the dialog and what
    // was typed.
    EXPECT_EQ(dialogs_.Shown()[0].defaultButton, 2);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Control<QLineEdit>(dialog, "Text1")->text(), c.text);
    // "Yes": closed, and the file as it was.
    dialogs_.Answer(platform::MsgResult::Yes);
    // The second attempt fails to save again and asks again, which makes two messages. Answered
    // with "Yes", it closes without saving.
    dialog.windowHandle()->close();
    EXPECT_EQ(dialogs_.Shown().size(), 2u);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dir_.Read("Kalender.INI"), before);
  }
  EXPECT_EQ(Tage(), "fehlt");  // nothing was saved, so neither were the lead days
}
