/*
 * Drives the Tel_Liste window through its widgets, which the helpers find by object name, and
 * reads the results back from the labels. The window takes a list of address cards and spreads
 * them over eight fixed panels per page, so the tests turn on what happens around multiples of
 * eight. Paging is tried with the buttons and with Page Up and Page Down, and both have to stop at
 * the first and last page. A panel counts as filled when it is visible, so a test calls show()
 * before it reads any names.
 */
#include "addressbook/tel_liste_window.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "phone_list_cards.h"
#include "platform/ui/mouse_pointer.h"

using namespace werkbank::addressbook;
using werkbank::testing::Card;
using werkbank::testing::Cards;

namespace {

// findChild searches all descendants and gives null when no child has both this type and this
// name. The failed expectation then prints the name that was looked up, which tells a renamed
// control from one of another class.
template <typename T>
T* Control(QWidget& parent, const QString& name) {
  T* control = parent.findChild<T*>(name);
  EXPECT_NE(control, nullptr) << name.toStdString();
  return control;
}

// Panel numbers start at 1, as in the object names: SSPanel1 to SSPanel8.
QFrame* Panel(Tel_Liste& window, int number) {
  return Control<QFrame>(window, QStringLiteral("SSPanel%1").arg(number));
}

// The label is searched below its panel and not below the window, because the panels use the same
// label names: NameLine exists on panel 1 and on panel 2.
QString Shown(Tel_Liste& window, int panel, const char* label) {
  return Control<QLabel>(*Panel(window, panel), QString::fromLatin1(label))->text();
}

// The name lines of the panels shown, top to bottom.
QStringList ShownNames(Tel_Liste& window) {
  QStringList names;
  // isVisible() is also false while the window itself is hidden, so before show() this list is
  // empty. Hidden panels are left out, which makes the length of the list the number of entries on
  // the page.
  for (int panel = 1; panel <= 8; ++panel)
    if (Panel(window, panel)->isVisible()) names.append(Shown(window, panel, "NameLine"));
  return names;
}

// Both ends are included, so Names(9, 9) holds one name. The number is padded to two digits, 9
// giving "Meier09 Hans", to match the names Cards() puts on its entries.
QStringList Names(int from, int to) {
  QStringList names;
  for (int i = from; i <= to; ++i) names.append(QStringLiteral("Meier%1 Hans").arg(i, 2, 10, QLatin1Char('0')));
  return names;
}

QPushButton* Previous(Tel_Liste& window) { return Control<QPushButton>(window, QStringLiteral("Command5")); }
QPushButton* Next(Tel_Liste& window) { return Control<QPushButton>(window, QStringLiteral("Command4")); }

TEST(TelListe, ShowsTheEntriesOnFramedPanels) {
  // The first card has names and numbers but no address, the second nothing but a town, so each
  // line is seen both filled and with its fields missing.
  Tel_Liste window({Card({{Anrede, QStringLiteral("Firma AG")},
                          {Name, QStringLiteral("Müller")},
                          {Telefon, QStringLiteral("0228/1")},
                          {Telefon2, QStringLiteral("0171/2")},
                          {Fax, QStringLiteral("0228/3")}}),
                    Card({{Ort, QStringLiteral("Bonn")}})});
  window.show();
  EXPECT_EQ(window.objectName(), QStringLiteral("Tel_Liste"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Telefon-Liste"));
  EXPECT_TRUE(window.isModal());
  EXPECT_EQ(Previous(window)->text(), QStringLiteral("&vorherige Seite"));
  EXPECT_EQ(Next(window)->text(), QStringLiteral("&nächste Seite"));
  EXPECT_EQ(Control<QPushButton>(window, QStringLiteral("Command1"))->text(), QStringLiteral("&Beenden"));
  for (int panel = 1; panel <= 8; ++panel) {
    // All eight panels exist however few entries there are; with two cards, panels 3 to 8 are
    // merely hidden.
    EXPECT_EQ(Panel(window, panel)->frameShape(), QFrame::Panel);
    EXPECT_EQ(Panel(window, panel)->isVisible(), panel <= 2) << panel;
  }
  EXPECT_EQ(Shown(window, 1, "NameLine"), QStringLiteral("Müller, Firma AG"));
  // The separators of the address line stay when its fields are empty: a comma and two blanks
  // here, and ",  Bonn" on panel 2. The name line of panel 2 has no such remains and is entirely
  // empty.
  EXPECT_EQ(Shown(window, 1, "AddressLine"), QStringLiteral(",  "));
  EXPECT_EQ(Shown(window, 1, "Phone"), QStringLiteral("0228/1"));
  EXPECT_EQ(Shown(window, 1, "Phone2"), QStringLiteral("0171/2"));
  EXPECT_EQ(Shown(window, 1, "Fax"), QStringLiteral("0228/3"));
  EXPECT_EQ(Shown(window, 1, "PhoneCaption"), QStringLiteral("Tel.:"));
  EXPECT_EQ(Shown(window, 1, "Phone2Caption"), QStringLiteral("Tel.2:"));
  EXPECT_EQ(Shown(window, 1, "FaxCaption"), QStringLiteral("Fax:"));
  EXPECT_EQ(Shown(window, 2, "NameLine"), QString());
  EXPECT_EQ(Shown(window, 2, "AddressLine"), QStringLiteral(",  Bonn"));
  EXPECT_FALSE(Previous(window)->isEnabled());
  EXPECT_FALSE(Next(window)->isEnabled());
}

// A full page must not be followed by an empty one: with 8 of 8 entries shown, Next is disabled
// and Page Down changes nothing.
TEST(TelListe, EightEntriesAreOnePage) {
  Tel_Liste window(Cards(8));
  window.show();
  EXPECT_EQ(ShownNames(window), Names(1, 8));
  EXPECT_FALSE(Previous(window)->isEnabled());
  EXPECT_FALSE(Next(window)->isEnabled());
  QTest::keyClick(&window, Qt::Key_PageDown);
  EXPECT_EQ(ShownNames(window), Names(1, 8));
}

TEST(TelListe, TheNinthEntryIsOnTheNextPage) {
  struct Way {
    const char* name;
    // Each way of paging goes through the same checks on a window of its own, so both start on the
    // first page.
    std::function<void(Tel_Liste&)> next, previous;
  };
  const Way ways[] = {
      {"buttons", [](Tel_Liste& w) { QTest::mouseClick(Next(w), Qt::LeftButton); },
       [](Tel_Liste& w) { QTest::mouseClick(Previous(w), Qt::LeftButton); }},
      {"keys", [](Tel_Liste& w) { QTest::keyClick(&w, Qt::Key_PageDown); },
       [](Tel_Liste& w) { QTest::keyClick(&w, Qt::Key_PageUp); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Tel_Liste window(Cards(9));
    window.show();
    EXPECT_EQ(ShownNames(window), Names(1, 8));
    EXPECT_FALSE(Previous(window)->isEnabled());
    EXPECT_TRUE(Next(window)->isEnabled());
    // The two ways stop for different reasons: Qt ignores a click on a disabled button, while the
    // key still reaches the window, which has to hold the limit itself.
    way.previous(window);  // nothing before the first page
    EXPECT_EQ(ShownNames(window), Names(1, 8));

    way.next(window);
    // The second page is filled from the top again, so entry 9 stands on panel 1 and the other
    // seven panels are hidden.
    EXPECT_EQ(ShownNames(window), Names(9, 9));
    EXPECT_TRUE(Panel(window, 1)->isVisible());
    EXPECT_TRUE(Previous(window)->isEnabled());
    EXPECT_FALSE(Next(window)->isEnabled());
    way.next(window);  // nothing after the last page
    EXPECT_EQ(ShownNames(window), Names(9, 9));

    way.previous(window);
    EXPECT_EQ(ShownNames(window), Names(1, 8));
    EXPECT_FALSE(Previous(window)->isEnabled());
    EXPECT_TRUE(Next(window)->isEnabled());
    EXPECT_TRUE(window.isVisible());
  }
}

// Thirty entries make four pages: 1 to 8, 9 to 16, 17 to 24 and 25 to 30. Three steps forward
// therefore reach the last one.
TEST(TelListe, ThirtyEntriesForwardAndBack) {
  Tel_Liste window(Cards(30));
  window.show();
  QTest::keyClick(&window, Qt::Key_PageDown);
  QTest::keyClick(&window, Qt::Key_PageDown);
  QTest::keyClick(&window, Qt::Key_PageDown);
  EXPECT_EQ(ShownNames(window), Names(25, 30));
  // Six entries are shown, 25 to 30, and PageFill() gives 5: it is one less than their number.
  EXPECT_EQ(window.Paging().PageFill(), 5);
  QTest::keyClick(&window, Qt::Key_PageUp);
  EXPECT_EQ(ShownNames(window), Names(17, 24));
  // The window keeps its size and its panels their places on a short page.
  const QSize size = window.size();
  const QPoint third = Panel(window, 3)->pos();
  QTest::keyClick(&window, Qt::Key_PageDown);
  EXPECT_EQ(window.size(), size);
  EXPECT_EQ(Panel(window, 3)->pos(), third);
}

TEST(TelListe, AnEmptyListShowsNoEntry) {
  Tel_Liste window({});
  window.show();
  EXPECT_TRUE(ShownNames(window).isEmpty());
  EXPECT_FALSE(Previous(window)->isEnabled());
  EXPECT_FALSE(Next(window)->isEnabled());
  QTest::keyClick(&window, Qt::Key_PageDown);
  QTest::keyClick(&window, Qt::Key_PageUp);
  EXPECT_TRUE(ShownNames(window).isEmpty());
}

TEST(TelListe, EnterIsSwallowedBeendenAndEscapeClose) {
  {
    Tel_Liste window(Cards(9));
    window.show();
    // Enter neither turns the page from the focused page button nor closes the window.
    Next(window)->setFocus();
    // Return and the keypad's Enter are different keys in Qt, so both are sent. A push button in a
    // dialog would normally be pressed by them when it has the focus.
    QTest::keyClick(Next(window), Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_Enter);
    Control<QPushButton>(window, QStringLiteral("Command1"))->setFocus();
    QTest::keyClick(Control<QPushButton>(window, QStringLiteral("Command1")), Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(ShownNames(window), Names(1, 8));
    QTest::mouseClick(Control<QPushButton>(window, QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
  }
  {
    Tel_Liste window(Cards(9));
    window.show();
    // The key goes to the button, not to the window, so this also shows that Escape works while a
    // child has the focus.
    QTest::keyClick(Next(window), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
  }
}

TEST(TelListe, TheHourglassGoesWhenTheWindowShows) {
  using werkbank::platform::MousePointer;
  // The pointer is set before the window is built, as by a caller that is still loading; showing
  // the window has to put it back to normal.
  werkbank::platform::SetMousePointer(MousePointer::Hourglass);
  Tel_Liste window(Cards(3));
  window.show();
  EXPECT_EQ(werkbank::platform::CurrentMousePointer(), MousePointer::Normal);
}

}  // namespace

TEST(TelListe, LongEntriesKeepTheLayoutAndAreCutAtThePanelsEdge) {
  QList<werkbank::addressbook::AddressCard> cards = Cards(9);
  const QString longest = QString(35, QChar(u'W'));
  // Just the first eight cards are made long. The ninth keeps its short name, so turning the page
  // swaps the longest texts for short ones in the same panels.
  for (int i = 0; i < 8; ++i)
    for (const Field field : {Anrede, Name, Vorname, Zusatz, Strasse, Ort, Telefon, Telefon2, Fax})
      cards[i][field] = longest;
  Tel_Liste window(cards);
  window.show();
  // Size and button position are taken while the long texts are shown and compared again after the
  // page of short ones.
  const QSize size = window.size();
  const QPoint close = Control<QPushButton>(window, QStringLiteral("Command1"))->pos();
  // The label keeps the whole text; only its picture is cut.
  EXPECT_TRUE(Shown(window, 1, "NameLine").startsWith(longest + ' ' + longest));
  const auto* line = Control<QLabel>(*Panel(window, 1), QStringLiteral("NameLine"));
  EXPECT_LE(line->width(), Panel(window, 1)->width());
  QTest::mouseClick(Next(window), Qt::LeftButton);  // a page of short entries
  EXPECT_EQ(Shown(window, 1, "NameLine"), QStringLiteral("Meier09 Hans"));
  EXPECT_EQ(window.size(), size);
  EXPECT_EQ(Control<QPushButton>(window, QStringLiteral("Command1"))->pos(), close);
  // Equal minimum and maximum sizes mean that the user cannot resize the window.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
}
