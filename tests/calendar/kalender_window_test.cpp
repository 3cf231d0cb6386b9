/*
 * Drives the calendar window through its controls and checks the month grid, the entry list, the
 * reminders and the stored records together. A test sets today's date and usually some records
 * before it constructs Kalender, because the window takes its month, year and entries from them on
 * opening. Modal dialogs block the click or constructor that opens them, so their handlers are
 * registered beforehand and must close the dialog. Cells are named Feld1 to Feld42 with matching
 * Text boxes, row by row from Sunday.
 */
#include "calendar/kalender_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "calendar/calendar_window_support.h"
#include "platform/ui/mouse_pointer.h"

using namespace werkbank;
using namespace werkbank::calendar;
using werkbank::testing::CalendarWindowTest;
using werkbank::testing::Control;
using werkbank::testing::WhenModalShows;

namespace {

// Green marks today, red Sundays and near-black the other days. Red wins when today is a Sunday.
// The comparisons are exact, so pure black would not pass for near-black.
const QColor kGreen(0, 255, 0);
const QColor kNearBlack(8, 0, 0);
const QColor kRed(255, 0, 0);

QLabel* Feld(const Kalender& window, int n) { return Control<QLabel>(window, QStringLiteral("Feld%1").arg(n)); }
QLineEdit* Text(const Kalender& window, int n) { return Control<QLineEdit>(window, QStringLiteral("Text%1").arg(n)); }
QColor NumberColour(const Kalender& window, int n) { return Feld(window, n)->palette().color(QPalette::WindowText); }
QStringList ListLines(const Kalender& window) {
  QStringList lines;
  const auto* list = Control<QListWidget>(window, "List1");
  for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
  return lines;
}
// The day numbers of the grid, "." for an empty cell.
QStringList Numbers(const Kalender& window) {
  // The result has 42 entries whatever the month, so index n - 1 is Feld n and positions can be
  // turned into cell numbers.
  QStringList numbers;
  for (int n = 1; n <= 42; ++n) {
    const QString text = Feld(window, n)->text();
    numbers << (text.isEmpty() ? QStringLiteral(".") : text);
  }
  return numbers;
}
// Command1 to Command12 are the months. Choosing the month already shown reads its records again,
// which tests use after changing a record behind the window's back.
void ChooseMonth(Kalender& window, int month) {
  QTest::mouseClick(Control<QPushButton>(window, QStringLiteral("Command%1").arg(month)), Qt::LeftButton);
}

}  // namespace

using KalenderWindow = CalendarWindowTest;

TEST_F(KalenderWindow, OpensOnTodaysMonth) {
  SetToday(2026, 12, 17);
  // A record holds two flag characters, the entry's day and month, the date its lead days begin,
  // the lead days with a blank before a single digit, the year, and the text. Here 24 December
  // less 8 days is 16 December. Put takes the month first, the record the day first.
  Put(12, 24, "NX24.12.16.12. 82026Heiligabend");
  Kalender window;
  EXPECT_EQ(window.objectName(), "Kalender");
  EXPECT_EQ(window.windowTitle(), "Geburtstags und Termin-Kalender");
  EXPECT_EQ(Control<QLabel>(window, "Label1")->text(), " Heutiges Datum:   Donnerstag,  17.Dez. 2026 ");
  EXPECT_EQ(Control<QLabel>(window, "lblScJahr")->text(), " Kein Schaltjahr ");
  EXPECT_EQ(Control<QGroupBox>(window, "Frame1")->title(), "Einträge:  Dezember");
  EXPECT_EQ(Control<QLabel>(window, "Label2")->text(), "Tag");
  EXPECT_EQ(Control<QLabel>(window, "Label4")->text(), "Text");
  const QStringList headings = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(Control<QLabel>(window, QStringLiteral("Bezeichnung%1").arg(i + 2))->text(), headings[i]);
  EXPECT_EQ(Control<QLabel>(window, "Bezeichnung2")->palette().color(QPalette::WindowText), kRed);
  const QStringList buttons = {"&Januar",   "&Februar",      "&März",      "&April",   "&Mai",      "&Juni",
                               "&Juli",     "&August",       "&September", "&Oktober", "&November", "&Dezember",
                               "&Testlauf", "&Eintellungen", "Fe&iertage", "&ENDE"};
  for (int i = 0; i < buttons.size(); ++i)
    EXPECT_EQ(Control<QPushButton>(window, QStringLiteral("Command%1").arg(i + 1))->text(), buttons[i]);

  // 1 December 2026 is a Tuesday; the 17th is Feld19.
  EXPECT_EQ(Numbers(window).mid(0, 4), (QStringList{".", ".", "1", "2"}));
  // With the 1st in Feld3, day d sits in Feld d + 2: the 31st in Feld33, the 24th in Feld26.
  EXPECT_EQ(Feld(window, 33)->text(), "31");
  EXPECT_EQ(NumberColour(window, 19), kGreen);
  EXPECT_EQ(NumberColour(window, 20), kNearBlack);
  EXPECT_EQ(NumberColour(window, 8), kRed);  // Sunday 6 December
  EXPECT_EQ(Text(window, 26)->text(), "Heiligabend");
  EXPECT_EQ(ListLines(window), QStringList{"  24.12.2026     Heiligabend"});

  window.show();
  // hasFocus is true only in the active window. Command12 is the button of the month shown.
  QApplication::setActiveWindow(&window);
  EXPECT_TRUE(Control<QPushButton>(window, "Command12")->hasFocus());
}

TEST_F(KalenderWindow, TheNormalPointerComesBackWhenItBecomesActive) {
  SetToday(2026, 12, 17);
  // Set before the window exists, so a normal pointer afterwards must be the window's doing and
  // not the state it started from.
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  Kalender window;
  window.show();
  QApplication::setActiveWindow(&window);
  EXPECT_EQ(platform::CurrentMousePointer(), platform::MousePointer::Normal);
}

TEST_F(KalenderWindow, MonthButtonsLayOutEachMonth) {
  SetToday(2026, 12, 17);
  Kalender window;
  window.show();
  struct Case {
    int month;
    int cellOfFirst, cellOfLast;
    const char* section;
  };
  const Case cases[] = {
      {3, 1, 31, "März"},     // starts on a Sunday
      {8, 7, 37, "August"},   // starts on a Saturday and reaches the sixth row
      {5, 6, 36, "Mai"},      // 31 days from a Friday
      {2, 1, 28, "Februar"},  // common year: 28 days
  };
  for (const Case& c : cases) {
    ChooseMonth(window, c.month);
    EXPECT_EQ(window.DisplayedMonth(), c.month);
    const QStringList numbers = Numbers(window);
    // indexOf counts from 0 and Feld from 1, hence the + 1. A missing day would give -1 and so
    // cell 0.
    EXPECT_EQ(numbers.indexOf("1") + 1, c.cellOfFirst) << c.section;
    EXPECT_EQ(numbers.lastIndexOf(QRegularExpression("\\d+")) + 1, c.cellOfLast) << c.section;
    // August fills Feld7 to Feld37, which is 31 cells, and leaves 42 - 31 = 11 empty.
    EXPECT_EQ(numbers.count("."), 42 - (c.cellOfLast - c.cellOfFirst + 1)) << c.section;
    EXPECT_EQ(Control<QGroupBox>(window, "Frame1")->title(), QString("Einträge:  ") + c.section);
    EXPECT_EQ(Control<QLabel>(window, "lblScJahr")->text(), " Kein Schaltjahr ");
    // No day is today's outside December; Sundays are red, other days near-black.
    for (int n = 1; n <= 42; ++n)
      EXPECT_EQ(NumberColour(window, n), n % 7 == 1 ? kRed : kNearBlack) << c.section << " Feld" << n;
    EXPECT_EQ(platform::CurrentMousePointer(), platform::MousePointer::Normal);
  }
  ChooseMonth(window, 12);
  EXPECT_EQ(NumberColour(window, 19), kGreen);
}

TEST_F(KalenderWindow, FebruaryOfALeapYear) {
  // Today's year holds for the whole window, so choosing February shows February 2028.
  SetToday(2028, 5, 1);
  Kalender window;
  window.show();
  ChooseMonth(window, 2);
  EXPECT_EQ(Control<QLabel>(window, "lblScJahr")->text(), " Schaltjahr ");
  EXPECT_EQ(Feld(window, 3)->text(), "1");  // 1 February 2028 is a Tuesday
  EXPECT_EQ(Feld(window, 31)->text(), "29");
  // Feld32 would be 1 March; days of the next month are left blank.
  EXPECT_EQ(Feld(window, 32)->text(), "");
}

TEST_F(KalenderWindow, TodayOnASundayIsRed) {
  // The 20th is in Feld22, and 22 % 7 = 1 puts it in the Sunday column.
  SetToday(2026, 12, 20);
  Kalender window;
  EXPECT_EQ(Feld(window, 22)->text(), "20");
  EXPECT_EQ(NumberColour(window, 22), kRed);
}

TEST_F(KalenderWindow, SwitchingMonthsListsOnlyThatMonthsRecords) {
  SetToday(2026, 12, 17);
  Put(12, 24, "NX24.12.16.12. 82026Heiligabend");
  Put(1, 5, "NX05.01.28.12. 82027Neujahrsempfang");
  Put(1, 31, "JY31.01.23.01. 82027Umzug");
  Kalender window;
  window.show();
  ChooseMonth(window, 1);
  // Both are held with next year, and the list shows the year they hold.
  EXPECT_EQ(ListLines(window), (QStringList{"  05.01.2027     Neujahrsempfang", "  31.01.2027     Umzug"}));
  // 1 January 2026 is a Thursday: the 5th is Feld9, the 31st Feld35.
  EXPECT_EQ(Text(window, 9)->text(), "Neujahrsempfang");
  EXPECT_EQ(Text(window, 35)->text(), "Umzug");
  // Text26 held Heiligabend in December and is the 22nd in January, so text left over from the
  // month before would show here.
  EXPECT_EQ(Text(window, 26)->text(), "");
  ChooseMonth(window, 12);
  EXPECT_EQ(ListLines(window), QStringList{"  24.12.2026     Heiligabend"});
  EXPECT_EQ(Text(window, 9)->text(), "");
}

TEST_F(KalenderWindow, RemindsOnOpeningOnlyWhenStart2Is1) {
  SetToday(2026, 12, 17);
  // With 0 lead days the reminder date is the day itself, which is today. The record below lies a
  // week back and is there to be aged.
  Put(12, 17, "JX17.12.17.12. 02026Heute fällig");
  Put(12, 10, "JX10.12.02.12. 82026Vorbei");

  SetStart2("0");
  bool remindedAnyway = false;
  // An unexpected reminder would block the constructor. The timer still fires inside the dialog's
  // own event loop, notes the dialog and closes it, so the test fails instead of hanging.
  QTimer guard;  // closes a reminder window that should not be there
  QObject::connect(&guard, &QTimer::timeout, [&remindedAnyway] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != "Termin") return;
    remindedAnyway = true;
    modal->findChild<QPushButton*>("Command1")->click();
  });
  guard.start(0);
  {
    Kalender window;
    EXPECT_EQ(Get(12, 10), "JX10.12.02.12. 82026Vorbei");  // nothing was aged either
  }
  // The second half expects a reminder, which a running guard could close before the handler has
  // read it.
  guard.stop();
  EXPECT_FALSE(remindedAnyway);

  SetStart2("1");
  QStringList reminded;
  // Registered before the constructor runs, since the reminder opens inside it. The click on
  // Command1 lets the constructor return, so reminded is filled by the time it is compared.
  WhenModalShows("Termin", [&reminded](QWidget& termin) {
    const auto* list = termin.findChild<QListWidget*>("List1");
    for (int i = 0; i < list->count(); ++i) reminded << list->item(i)->text();
    termin.findChild<QPushButton*>("Command1")->click();
  });
  Kalender window;
  // Lines in the reminder window lack the two leading blanks of the calendar's own list.
  EXPECT_EQ(reminded, QStringList{"17.12.2026     Heute fällig"});
  EXPECT_EQ(Get(12, 10), "");  // aged before the scan and the grid
  EXPECT_EQ(ListLines(window), QStringList{"  17.12.2026     Heute fällig"});
}

TEST_F(KalenderWindow, AClickOnAnEmptyCellSaysSoAndNothingElse) {
  SetToday(2026, 12, 17);
  Kalender window;
  window.show();
  QTest::mouseClick(Feld(window, 1), Qt::LeftButton);
  // ASSERT stops the test here, because the next checks index into the list of shown messages.
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, " Kein gültiges Datum ! ");
  EXPECT_EQ(dialogs_.Shown()[0].title, "Werkbanker");
  EXPECT_EQ(dialogs_.Shown()[0].buttons, platform::MsgButtons::Ok);
  QTest::mouseClick(Feld(window, 42), Qt::LeftButton);
  EXPECT_EQ(dialogs_.Shown().size(), 2u);
  // No section for December may have been written. Exists comes first, so that Read is reached
  // only when the file is there.
  EXPECT_FALSE(dir_.Exists("Kalender.INI") && dir_.Read("Kalender.INI").contains("Dezember"));
}

TEST_F(KalenderWindow, AClickOnADayEditsItsEntryAndTheGridFollows) {
  SetToday(2026, 12, 17);
  Kalender window;
  window.show();
  // A new entry on the 22nd (Feld24), clicked on its text box: it starts as a reminder with
  // the default lead days.
  bool seen = false;
  WhenModalShows("Eingabe", [&seen](QWidget& dialog) {
    seen = true;
    EXPECT_EQ(dialog.findChild<QLineEdit*>("Text1")->text(), "");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("Text5")->text(), "8");
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("Check1")->isChecked());
    dialog.findChild<QLineEdit*>("Text1")->setText("Weihnachtsfeier");
    dialog.findChild<QLineEdit*>("Text5")->setText("5");
    dialog.findChild<QPushButton*>("Command1")->click();
  });
  QTest::mouseClick(Text(window, 24), Qt::LeftButton);
  ASSERT_TRUE(seen);
  // 22 December less the 5 days entered is 17 December, the second date in the record.
  EXPECT_EQ(Get(12, 22), "NX22.12.17.12. 52026Weihnachtsfeier");
  // Saving the new entry also makes its lead days the stored default.
  EXPECT_EQ(Tage(), "5");
  EXPECT_EQ(Text(window, 24)->text(), "Weihnachtsfeier");
  EXPECT_EQ(ListLines(window), QStringList{"  22.12.2026     Weihnachtsfeier"});

  // A day with a record opens with its own flags and lead days.
  Put(12, 29, "JY29.12.26.12. 32026Steuer");
  // The record was written directly, so December is chosen again to bring it into the grid.
  ChooseMonth(window, 12);
  seen = false;
  WhenModalShows("Eingabe", [&seen](QWidget& dialog) {
    seen = true;
    EXPECT_EQ(dialog.findChild<QLineEdit*>("Text1")->text(), "Steuer");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("Text5")->text(), "3");
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("Check1")->isChecked());
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("Check2")->isChecked());
    // Confirming with an empty text removes the record. The stored default stays at 5, although
    // this dialog showed 3.
    dialog.findChild<QLineEdit*>("Text1")->clear();
    dialog.findChild<QPushButton*>("Command1")->click();
  });
  QTest::mouseClick(Feld(window, 31), Qt::LeftButton);
  ASSERT_TRUE(seen);
  EXPECT_EQ(Get(12, 29), "");
  EXPECT_EQ(Text(window, 31)->text(), "");
  EXPECT_EQ(Tage(), "5");

  seen = false;
  WhenModalShows("Eingabe", [&seen](QWidget& dialog) {
    seen = true;
    // A new day takes the flags and lead days of the last day opened that had a record,
    // except that a new entry always reminds.
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("Check1")->isChecked());
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("Check2")->isChecked());
    // The 3 comes from the record opened before, not from the stored default of 5.
    EXPECT_EQ(dialog.findChild<QLineEdit*>("Text5")->text(), "3");
    dialog.findChild<QPushButton*>("Command1")->click();
  });
  QTest::mouseClick(Feld(window, 30), Qt::LeftButton);
  ASSERT_TRUE(seen);
  EXPECT_EQ(Get(12, 28), "");
}

// With the keyboard alone: Tab reaches the grid at today in one step, the arrows move by
// days and weeks into the month before, Enter opens the day's entry, and the year's edge
// holds the focus.
TEST_F(KalenderWindow, TheKeyboardAloneWalksTheDaysAndEntersOne) {
  // A day cell is recognised by the number label inside the focused widget; a button has no such
  // child and gives the placeholder.
  const auto focusedDay = [] {
    QWidget* focus = QApplication::focusWidget();
    const auto* number = focus ? focus->findChild<QLabel*>() : nullptr;
    return number ? number->text() : QStringLiteral("<kein Tag>");
  };
  const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
  SetToday(2026, 12, 17);
  Kalender window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // The limit of 30 makes an unreachable grid fail the next check instead of looping for ever.
  for (int tab = 0; tab < 30 && focusedDay() == QStringLiteral("<kein Tag>"); ++tab) press(Qt::Key_Tab);
  EXPECT_EQ(focusedDay(), "17");
  press(Qt::Key_Tab);
  EXPECT_EQ(focusedDay(), "<kein Tag>") << "Tab leaves the grid in one step";
  press(Qt::Key_Backtab);
  EXPECT_EQ(focusedDay(), "17");
  press(Qt::Key_Right);
  EXPECT_EQ(focusedDay(), "18");
  press(Qt::Key_Down);
  EXPECT_EQ(focusedDay(), "25");
  // From 25 December the steps go to the 18th, 11th and 4th, and the fourth crosses into November:
  // 27 November.
  for (int week = 0; week < 4; ++week) press(Qt::Key_Up);
  EXPECT_EQ(window.DisplayedMonth(), 11);
  EXPECT_EQ(focusedDay(), "27");

  bool seen = false;
  WhenModalShows("Eingabe", [&seen](QWidget& dialog) {
    seen = true;
    QCoreApplication::processEvents();  // as shown: the field has selected its text
    QTest::keyClicks(dialog.focusWidget(), "Zahnarzt");
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
  });
  press(Qt::Key_Return);
  ASSERT_TRUE(seen);
  EXPECT_TRUE(Get(11, 27).endsWith("Zahnarzt")) << Get(11, 27).toStdString();
  // Asks the window for its own focus widget, which it keeps even while it is not the active
  // window.
  const auto* back = window.focusWidget() ? window.focusWidget()->findChild<QLabel*>() : nullptr;
  EXPECT_EQ(back ? back->text() : QString(), "27") << "the focus comes back to the day";
  window.close();

  // The calendar holds one year: no step before its first day.
  SetToday(2026, 1, 3);
  Kalender january;
  january.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&january));
  for (int tab = 0; tab < 30 && focusedDay() == QStringLiteral("<kein Tag>"); ++tab) press(Qt::Key_Tab);
  EXPECT_EQ(focusedDay(), "3");
  // A week before 3 January 2026 is 27 December 2025, outside the calendar's year, so neither
  // month nor focus moves.
  press(Qt::Key_Up);
  EXPECT_EQ(january.DisplayedMonth(), 1);
  EXPECT_EQ(focusedDay(), "3");
}

TEST_F(KalenderWindow, TestRunAgesAndReminds) {
  SetToday(2026, 12, 17);
  Kalender window;
  window.show();
  // Both records are added after the window has opened, so the reminder and the ageing can come
  // only from the test run. The 2nd has passed; the 18th with 1 lead day is due today.
  Put(12, 2, "NX02.12.24.11. 82026Jährlich");
  Put(12, 18, "NX18.12.17.12. 12026Morgen");
  QStringList reminded;
  WhenModalShows("Termin", [&reminded](QWidget& termin) {
    const auto* list = termin.findChild<QListWidget*>("List1");
    for (int i = 0; i < list->count(); ++i) reminded << list->item(i)->text();
    termin.findChild<QPushButton*>("Command1")->click();
  });
  QTest::mouseClick(Control<QPushButton>(window, "Command13"), Qt::LeftButton);
  EXPECT_EQ(reminded, QStringList{"18.12.2026     Morgen"});
  // A passed record with N in front moves on a year and keeps its dates, whereas the passed one
  // with J in the opening test was emptied.
  EXPECT_EQ(Get(12, 2), "NX02.12.24.11. 82027Jährlich");
  // The list is refreshed after the run and goes by day, so the 2nd stands first despite its later
  // year.
  EXPECT_EQ(ListLines(window), (QStringList{"  02.12.2027     Jährlich", "  18.12.2026     Morgen"}));
}

TEST_F(KalenderWindow, OpensThePreferencesAndTheFeastDays) {
  SetToday(2026, 12, 17);
  Kalender window;
  window.show();
  bool preferences = false;
  WhenModalShows("Einstell", [&preferences](QWidget& dialog) {
    preferences = true;
    dialog.close();
  });
  QTest::mouseClick(Control<QPushButton>(window, "Command14"), Qt::LeftButton);
  EXPECT_TRUE(preferences);

  QString year;
  // The feast-day window must open on the calendar's year, here taken from today's date.
  WhenModalShows("Feiertage", [&year](QWidget& dialog) {
    year = dialog.findChild<QLabel*>("Panel3d1")->text();
    dialog.findChild<QAbstractButton*>("SSCommand2")->click();
  });
  QTest::mouseClick(Control<QPushButton>(window, "Command15"), Qt::LeftButton);
  EXPECT_EQ(year, "2026");

  QTest::mouseClick(Control<QPushButton>(window, "Command16"), Qt::LeftButton);
  EXPECT_FALSE(window.isVisible());
}
