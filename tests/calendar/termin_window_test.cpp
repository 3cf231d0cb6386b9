/*
 * Checks the reminder window for due appointments: what it displays, how it may be ended, and that
 * it stays away when nothing is due. Most tests build the window directly from lines in the scan's
 * form and show it, since caption and summary are filled in only then; labels, list, button and
 * timer are found by object name. The last test goes through RunReminderScan instead, starting
 * from a filed record.
 */
#include "calendar/termin_window.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "calendar/calendar_fixture.h"
#include "calendar/reminder_scan.h"
#include "calendar/run_reminder_scan.h"
#include "platform/ui/mouse_pointer.h"

using namespace werkbank;
using namespace werkbank::calendar;
using werkbank::testing::CalendarTest;

class TerminWindow : public CalendarTest {
 protected:
  // Q_INIT_RESOURCE must stand outside any namespace, which this global class allows. It registers
  // resources that a linker may otherwise drop from a static library.
  void SetUp() override { Q_INIT_RESOURCE(calendar); }
};

TEST_F(TerminWindow, ShowsTheDueAppointmentsAsTheUserSeesThem) {
  SetToday(2026, 12, 20);
  Termin window({"20.12.2026     Weihnachtsfeier im Verein", "05.01.2027     Neujahrsempfang"});
  EXPECT_EQ(window.windowTitle(), "Termine");
  EXPECT_EQ(window.findChild<QLabel*>("Label3")->text(),
            "nächster Termin:                                       (Wochentag)");
  window.show();
  EXPECT_EQ(window.windowTitle(), " Heutiges Datum:   Sonntag,  20.Dez. 2026");
  EXPECT_EQ(window.findChild<QLabel*>("Label1")->text(), "Nicht vergessen !!!");
  EXPECT_EQ(window.findChild<QLabel*>("Label2")->text(), "Datum");
  EXPECT_EQ(window.findChild<QLabel*>("Label4")->text(), "Text");
  auto* list = window.findChild<QListWidget*>("List1");
  ASSERT_EQ(list->count(), 2);
  // The first row is selected on opening, which is why the summary speaks of today before any
  // click.
  EXPECT_EQ(list->currentRow(), 0);
  auto* summary = window.findChild<QLabel*>("Label3");
  EXPECT_EQ(summary->text(), " nächster Termin:       Heute           ( Sonntag, 20.Dez.2026) ");
  // Items take the mouse on the viewport, and visualItemRect gives its coordinates.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(summary->text(), " nächster Termin:    in   16 Tagen !            ( Dienstag, 05.Jan.2027) ");
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
  auto* timer = window.findChild<QTimer*>("Timer1");
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 1000);
}

TEST_F(TerminWindow, EndsOnlyWithOkEnterOrEscape) {
  SetToday(2026, 12, 20);
  struct Way {
    const char* name;
    std::function<void(Termin&)> act;
  };
  const Way ways[] = {
      {"O.K.", [](Termin& w) { w.findChild<QPushButton*>("Command1")->click(); }},
      {"Enter", [](Termin& w) { QTest::keyClick(&w, Qt::Key_Return); }},
      {"Escape", [](Termin& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
  };
  for (const Way& way : ways) {
    // Each way ends its window, so every round needs a fresh one.
    Termin window({"20.12.2026     a"});
    window.show();
    QApplication::setActiveWindow(&window);
    window.findChild<QPushButton*>("Command1")->setFocus();
    way.act(window);
    EXPECT_FALSE(window.isVisible()) << way.name;
    // Hiding is not enough: the one-second timer must stop as well.
    EXPECT_FALSE(window.findChild<QTimer*>("Timer1")->isActive()) << way.name;
  }
  Termin window({"20.12.2026     a"});
  window.show();
  // The close box of the frame, as the window system sends it.
  window.windowHandle()->close();
  // The close request has to be refused; the reminder goes away only by the three ways above.
  EXPECT_TRUE(window.isVisible());
}

TEST_F(TerminWindow, ComesBackToTheFront) {
  SetToday(2026, 12, 20);
  Termin window({"20.12.2026     a"});
  window.show();
  window.showMinimized();
  window.BringToFront();
  EXPECT_FALSE(window.isMinimized());
}

TEST_F(TerminWindow, ANothingDueScanShowsNothingAndLeavesTheNormalPointer) {
  SetToday(2026, 12, 20);
  // Eight days before the 25th is the 17th, so by date this is due and the Y has to keep it out.
  Put(12, 25, "JY25.12.17.12. 82026Ohne Erinnerung");
  RunReminderScan();  // would block in the window if it showed one
  EXPECT_EQ(platform::CurrentMousePointer(), platform::MousePointer::Normal);
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
              std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                           [](QWidget* w) { return w->isVisible(); }));
}
