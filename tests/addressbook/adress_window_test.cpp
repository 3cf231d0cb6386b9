/*
 * Drives the address card window as a user would, with keys and clicks, and compares the fields,
 * buttons, message boxes and the bytes of the card file. The card file and the remembered index
 * text are laid down before the window opens, because it reads both then. Cards lie in the file by
 * record number but are browsed in the order of their index texts, and many expectations rest on
 * that difference. Answers to dialogs are queued before the click that raises them, and checks
 * inside a modal dialog run from a timer started before it opens.
 */
#include "addressbook/adress_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "addressbook/suchform_dialog.h"
#include "calendar/calendar_store.h"
#include "card_file_fixture.h"
#include "labels/etiketten_dialog.h"
#include "labels/label_store.h"
#include "launcher/program_state.h"
#include "platform/media/sound_output.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/twips.h"
#include "settings/settings_store.h"
#include "support/accessibility_check.h"
#include "support/label_fixtures.h"
#include "support/media_doubles.h"
#include "support/not_a_file.h"
#include "support/pdf_reader.h"
#include "support/widget_driver.h"

using namespace werkbank;
using namespace werkbank::addressbook;
using werkbank::testing::Deleted;
using werkbank::testing::NameCard;
using werkbank::testing::Record;
using werkbank::testing::StoredIndex;

namespace {

// Adds the address window to the card file fixture: helpers that write cards in a known order, set
// the remembered card, open the window and reach its widgets by object name. The file access, the
// scratch folder and the scripted dialogs come from the base class.
class AdressWindow : public werkbank::testing::CardFileTest {
 protected:
  // The sound switch and the labels command belong to the program, not to a window, so they are
  // set before each test. The deletion test counts on the sounds and the Etiketten test on the
  // command.
  void SetUp() override {
    launcher::State().soundSwitch = true;
    Adress::SetLabelsCommand(labels::PrintLabelsForCard);  // as the suite does when it starts
  }

  // Four cards, filed in another order than they sort.
  void WriteFourCards() {
    // By name the records run 1, 4, 3, 2: Anton, Berta, Cesar, Dora. A window that browsed by
    // record number would show Dora second and fail.
    WriteFile(NameCard(1, "Anton") + NameCard(2, "Dora") + NameCard(3, "Cesar") + NameCard(4, "Berta"));
  }
  // Twenty cards Name00 .. Name19, filed backwards.
  void WriteTwentyCards() {
    QByteArray bytes;
    // Record r gets the number 20 - r, so record 1 is Name19, record 5 is Name15 and record 20 is
    // Name00. In the sorted list the row equals the number in the name. The padding to two digits
    // keeps Name02 before Name10.
    for (int r = 1; r <= 20; ++r) bytes += NameCard(r, "Name" + QByteArray::number(20 - r).rightJustified(2, '0'));
    WriteFile(bytes);
  }
  // The index text of a card that has just a name and the place Bonn; the empty part between the
  // two commas stands for what such a card leaves blank. The record number goes in as well, so it
  // must match the record the card was written to.
  static QString IndexOf(const QByteArray& name, int record) {
    return QString::fromLatin1(StoredIndex(name + ", , Bonn", record));
  }
  void Remember(const QString& index) { EXPECT_TRUE(WriteSetting("Werkbank", "Adress", "Name", index)); }
  // The default "fehlt" tells a setting that was not written from one that was written empty.
  static QString Remembered() { return ReadSetting("Werkbank", "Adress", "Name", "fehlt"); }

  // The test owns this window, unlike the one from Adress::Open(), so it can still be looked at
  // after it was closed. Waiting until it is active matters because the focus checks and key
  // presses need an active window.
  std::unique_ptr<Adress> Open() {
    auto window = std::make_unique<Adress>();
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return window;
  }

  // Finds a field by its number, 1 to 14. A test macro that returns early cannot be used in a
  // function with a result, so a field that is not found is reported with its number and null goes
  // back to the caller.
  static QLineEdit* Text(QWidget& window, int number) {
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(number));
    EXPECT_NE(field, nullptr) << number;
    return field;
  }
  static QPushButton* Button(QWidget& window, const char* name) {
    auto* button = window.findChild<QPushButton*>(name);
    EXPECT_NE(button, nullptr) << name;
    return button;
  }
  // Replaces the content of the field: everything is selected first, so the first key overwrites
  // it. A bare key click on a field would add to the text or replace it, depending on the
  // selection.
  static void Type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
  }

  // Runs the check once the search dialog is up, from inside its modal loop.
  static void WhenSearchShows(Adress& window, std::function<void(Suchform&, QListWidget&)> check) {
    // Must be called before the click that opens the search. That click returns only when the
    // dialog has closed, and the timer fires in the dialog's own event loop. The check is captured
    // by value because the caller's copy is gone by then.
    QTimer::singleShot(0, &window, [&window, check] {
      Suchform* dialog = window.SearchDialog();
      ASSERT_TRUE(dialog->isVisible());
      // Lets pending layout and focus events run, so that the check sees the list in its final
      // scroll position.
      QApplication::processEvents();
      check(*dialog, *dialog->List());
      // A check that leaves the dialog open would keep its modal loop running and hang the test.
      // An ASSERT that fails inside the check leaves just the check, so this line is still
      // reached.
      if (dialog->isVisible()) dialog->Cancel();
    });
  }

  // Takes the place of the real sound output and notes the files in the order they are played; the
  // deletion test reads them.
  platform::RecordingSoundOutput sounds_;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// What the window shows

TEST_F(AdressWindow, ShowsEveryFieldWithItsCaptionAndLength) {
  auto window = Open();
  EXPECT_EQ(window->objectName(), "Adress");
  struct Case {
    int field;
    const char* caption;  // nullptr: no caption of its own
    int maxLength;
  };
  // The lengths are also the field widths in the card file: 150 + 9 * 35 + 9 + 3 * 80 = 714 bytes,
  // the size of one record. A changed length here would mean a changed file layout.
  const Case cases[] = {
      {1, "Such-Index", 150}, {2, "Anrede:", 35},          {3, "Name:", 35}, {4, "Vorname:", 35},
      {5, "Zusatz:", 35},     {6, "Straße/Postfach:", 35}, {7, "Plz.:", 9},  {8, "Ort:", 35},
      {9, "Telefon:", 35},    {10, "Telefon-2:", 35},      {11, "Fax:", 35}, {12, "Anmerkung:", 80},
      {13, nullptr, 80},      {14, nullptr, 80},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(*window, c.field)->maxLength(), c.maxLength) << c.field;
    auto* caption = window->findChild<QLabel*>(QStringLiteral("Label%1").arg(c.field));
    if (c.caption) {
      ASSERT_NE(caption, nullptr) << c.field;
      EXPECT_EQ(caption->text(), QString::fromUtf8(c.caption));
    } else {
      // Fields 13 and 14 continue the remark of field 12, so a label of their own would be an
      // error.
      EXPECT_EQ(caption, nullptr) << c.field;
    }
  }
  const std::pair<const char*, const char*> buttons[] = {
      {"Command2", "&Neues Karteiblatt"},
      {"Command3", "<<"},
      {"Command4", ">>"},
      {"Command5", "&Suchen"},
      {"Command6", "&Löschen"},
      {"Command1", "&ENDE"},
      {"Command8", "&Telefon-Liste"},
      {"Command10", "Brief"},
      {"Command9", "Telefon-Liste"},
      {"Command7", "Etiketten"},
  };
  for (const auto& [name, caption] : buttons) EXPECT_EQ(Button(*window, name)->text(), QString::fromUtf8(caption));
  auto* print = window->findChild<QGroupBox*>("Frame1");
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->title(), "Drucken von:");
  // The three print buttons must sit inside the frame itself, not merely near it, for its title to
  // cover them.
  for (const char* name : {"Command10", "Command9", "Command7"}) EXPECT_EQ(Button(*window, name)->parent(), print);
}

// Compares the focus chain with the expected order and takes in just the widgets named there;
// other widgets of the window may lie between them.
TEST_F(AdressWindow, TabsThroughTheFieldsThenTheCommands) {
  WriteFourCards();
  auto window = Open();
  const QStringList expected = {"Text2",    "Text3",    "Text4",    "Text5",    "Text6",   "Text7",  "Text8",
                                "Text9",    "Text10",   "Text11",   "Text12",   "Text13",  "Text14", "Command2",
                                "Command3", "Command4", "Command5", "Command6", "Command1"};
  QStringList order;
  QWidget* widget = Text(*window, 2);
  // The focus chain is a ring, so the walk needs an end of its own: it stops when the expected
  // names are all found, or after 60 steps if one of them cannot be reached by Tab. Names already
  // noted are skipped when the walk comes round again.
  for (int k = 0; k < 60 && order.size() < expected.size(); ++k, widget = widget->nextInFocusChain())
    if ((widget->focusPolicy() & Qt::TabFocus) && expected.contains(widget->objectName()) &&
        !order.contains(widget->objectName()))
      order << widget->objectName();
  EXPECT_EQ(order, expected);
  // The index text is made from the other fields and not typed, so Tab must pass it by.
  EXPECT_EQ(Text(*window, 1)->focusPolicy(), Qt::NoFocus);
}

// A screen reader hears the card window as a window, named by its caption, as the other
// windows of the suite are; a plain top-level widget would be a mere "filler".
TEST_F(AdressWindow, IsAnnouncedAsAWindowNamedByItsCaption) {
  WriteFourCards();
  auto window = Open();
  EXPECT_EQ(werkbank::testing::AccessibleRole(window.get()), QAccessible::Window);
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Adressen Kartei:   4 Einträge"));
  EXPECT_EQ(werkbank::testing::AccessibleName(window.get()), window->windowTitle());
}

// Without a card file the window makes one with a single record that holds nothing but the index
// text of the blank card. That record counts, hence "1 Einträge", and with one card there is
// nothing to browse to in either direction.
TEST_F(AdressWindow, OpensANewFileWithItsBlankCard) {
  auto window = Open();
  EXPECT_EQ(window->windowTitle(), "Adressen Kartei:   1 Einträge");
  EXPECT_EQ(Text(*window, 1)->text(), QString::fromLatin1(StoredIndex("*****  LEER *****", 1)));
  for (int k = 2; k <= 14; ++k) EXPECT_TRUE(Text(*window, k)->text().isEmpty()) << k;
  EXPECT_FALSE(Button(*window, "Command3")->isEnabled());
  EXPECT_FALSE(Button(*window, "Command4")->isEnabled());
  EXPECT_EQ(FileBytes(), Record({{1, StoredIndex("*****  LEER *****", 1)}}));
}

// Puts something other than a regular file under the card file's name, one kind after the other.
// Adress::Open() must then give null after exactly one message, which names the path and the
// reason.
TEST_F(AdressWindow, AFileThatCannotBeOpenedOpensNoWindow) {
  const QString path = app_.FilePath("ADRESSEN.DAT");
  std::vector<std::pair<std::function<bool()>, QString>> cases = {
      {[&] { return QDir(app_.Path()).mkdir("ADRESSEN.DAT"); },
       QStringLiteral("Unter diesem Namen steht ein Ordner, keine Datei.")},
  };
  // The kind is captured by value, because the function runs in the second loop, when this loop
  // variable no longer exists. The path outlives both loops and may be captured by reference.
  for (const werkbank::testing::NotAFile kind : werkbank::testing::kNotAFiles)
    cases.push_back({[&path, kind] { return werkbank::testing::MakeNotAFile(kind, path); },
                     QString::fromUtf8(werkbank::testing::kNotAFileText)});
  for (const auto& [make, reason] : cases) {
    dialogs_.Clear();
    ASSERT_TRUE(make());
    EXPECT_EQ(Adress::Open(), nullptr);
    ASSERT_EQ(dialogs_.Shown().size(), 1u);
    EXPECT_EQ(dialogs_.Shown()[0].text,
              "Die Adressen-Kartei\n" + QDir::toNativeSeparators(path) + "\nkann nicht geöffnet werden.\n" + reason);
    EXPECT_EQ(dialogs_.Shown()[0].icon, platform::MsgIcon::Critical);
    // Clears the name for the next case. rmdir succeeds just for the folder; for the other kinds
    // it fails and the entry is removed as a file.
    ASSERT_TRUE(QDir(app_.Path()).rmdir("ADRESSEN.DAT") || QFile::remove(path));
  }
}

// Uses Adress::Open(), the way in that the program takes, where the window looks after its own
// end. The hourglass is set beforehand to show that opening puts the normal pointer back.
TEST_F(AdressWindow, OpensWithTheFirstCardOfTheList) {
  WriteFourCards();
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  QPointer<Adress> window = Adress::Open();
  ASSERT_NE(window, nullptr);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  EXPECT_EQ(platform::CurrentMousePointer(), platform::MousePointer::Normal);
  EXPECT_EQ(window->windowTitle(), "Adressen Kartei:   4 Einträge");
  EXPECT_EQ(Text(*window, 3)->text(), "Anton");
  EXPECT_FALSE(Button(*window, "Command3")->isEnabled());
  EXPECT_TRUE(Button(*window, "Command4")->isEnabled());
  window->close();
  // Closing merely schedules the deletion, and the event for it is not delivered by itself while
  // the test function runs. Once it is sent, the guarded pointer turns null, which proves that the
  // window was deleted.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

// ---------------------------------------------------------------------------------------
// Browsing

TEST_F(AdressWindow, BrowsesInIndexOrder) {
  WriteFourCards();
  auto window = Open();
  QStringList seen = {Text(*window, 3)->text()};
  // Follows ">>" until it goes grey. The limit of ten stops the test if the button stays enabled
  // on the last card.
  while (Button(*window, "Command4")->isEnabled()) {
    QTest::mouseClick(Button(*window, "Command4"), Qt::LeftButton);
    seen << Text(*window, 3)->text();
    ASSERT_LT(seen.size(), 10);
  }
  EXPECT_EQ(seen, QStringList({"Anton", "Berta", "Cesar", "Dora"}));
  EXPECT_TRUE(Button(*window, "Command3")->isEnabled());
  // Browsing puts the focus back on the first field that can be typed in, whichever button was
  // clicked.
  EXPECT_EQ(QApplication::focusWidget(), Text(*window, 2));
  QTest::mouseClick(Button(*window, "Command3"), Qt::LeftButton);
  EXPECT_EQ(Text(*window, 3)->text(), "Cesar");
  EXPECT_TRUE(Button(*window, "Command4")->isEnabled());
  // Unchanged cards are written as they were.
  EXPECT_EQ(FileBytes(), NameCard(1, "Anton") + NameCard(2, "Dora") + NameCard(3, "Cesar") + NameCard(4, "Berta"));
}

// Leaving a changed card saves it and sorts it anew before the next card is looked up. Counted
// from Anton's old place the next card would be Berta; counted from Christa's new place it is
// Dora, the last one. The record number stays 1, since only the place in the list changes.
TEST_F(AdressWindow, AnEditedNameIsSavedAndTheCardMovesToItsPlace) {
  WriteFourCards();
  auto window = Open();
  Type(Text(*window, 3), "Christa");
  QTest::mouseClick(Button(*window, "Command4"), Qt::LeftButton);
  EXPECT_EQ(RecordBytes(1), NameCard(1, "Christa"));
  // Berta, Cesar, Christa, Dora: the card after Christa.
  EXPECT_EQ(Text(*window, 3)->text(), "Dora");
  EXPECT_FALSE(Button(*window, "Command4")->isEnabled());
  EXPECT_TRUE(Button(*window, "Command3")->isEnabled());
}

// The counterpart at the top of the list. Berta is second, so "<<" is enabled, but saving her as
// Aaron moves the card to the front. There is no card before it then, and the window stays on
// Aaron instead of going to Anton.
TEST_F(AdressWindow, BackOnTheFirstCardKeepsItAfterSavingIt) {
  WriteFourCards();
  Remember(IndexOf("Berta", 4));
  auto window = Open();
  ASSERT_EQ(Text(*window, 3)->text(), "Berta");
  ASSERT_TRUE(Button(*window, "Command3")->isEnabled());
  Type(Text(*window, 3), "Aaron");
  QTest::mouseClick(Button(*window, "Command3"), Qt::LeftButton);
  EXPECT_EQ(Text(*window, 3)->text(), "Aaron");
  EXPECT_EQ(RecordBytes(4), NameCard(4, "Aaron"));
  EXPECT_FALSE(Button(*window, "Command3")->isEnabled());
  EXPECT_TRUE(Button(*window, "Command4")->isEnabled());
}

// The page keys stand for "<<" and ">>" and obey their enabled state, so Page Up on the first card
// changes nothing.
TEST_F(AdressWindow, PageKeysBrowseWhileTheirButtonIsEnabled) {
  WriteFourCards();
  auto window = Open();
  QTest::keyClick(Text(*window, 5), Qt::Key_PageUp);  // "<<" is off
  EXPECT_EQ(Text(*window, 3)->text(), "Anton");
  QTest::keyClick(Text(*window, 5), Qt::Key_PageDown);
  EXPECT_EQ(Text(*window, 3)->text(), "Berta");
  // From Berta two presses reach Dora and the other three must do nothing. The keys go to
  // whichever widget has the focus, because browsing moves it.
  for (int k = 0; k < 5; ++k) QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
  EXPECT_EQ(Text(*window, 3)->text(), "Dora");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
  EXPECT_EQ(Text(*window, 3)->text(), "Cesar");
}

// ---------------------------------------------------------------------------------------
// The remembered card

TEST_F(AdressWindow, OpensTheRememberedCard) {
  WriteFourCards();
  struct Case {
    QString remembered;
    const char* shown;
    bool backward, forward;
  };
  // Each remembered text is given with the card it must lead to and the buttons that card allows:
  // the first card has no way back, the last none forward.
  const Case cases[] = {
      {IndexOf("Cesar", 3), "Cesar", true, true},
      {IndexOf("Dora", 2) + "   ", "Dora", true, false},  // trailing blanks do not count
      {IndexOf("Anton", 1), "Anton", false, true},
      {"Niemand, , Bonn", "Anton", false, true},  // not found: card 1
  };
  for (const Case& c : cases) {
    Remember(c.remembered);
    auto window = Open();
    EXPECT_EQ(Text(*window, 3)->text(), c.shown) << c.shown;
    EXPECT_EQ(Button(*window, "Command3")->isEnabled(), c.backward) << c.shown;
    EXPECT_EQ(Button(*window, "Command4")->isEnabled(), c.forward) << c.shown;
    // The selection in the list must agree with the fields shown, since a card that is displayed
    // but not selected would make the two drift apart.
    EXPECT_TRUE(window->Cards().IndexList().value(window->Cards().Selected()).startsWith(QString(c.shown) + ","));
  }
}

// The index text is remembered first and the card saved afterwards, so a name changed just before
// closing leaves a text that matches no card. The next start then falls back to record 1, which
// here happens to be the renamed card itself.
TEST_F(AdressWindow, ClosingRemembersTheIndexTextAsItWasBeforeTheSave) {
  WriteFourCards();
  {
    auto window = Open();
    Type(Text(*window, 3), "Zora");
    QTest::mouseClick(Button(*window, "Command1"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
  }
  EXPECT_EQ(Remembered(), IndexOf("Anton", 1));
  EXPECT_EQ(RecordBytes(1), NameCard(1, "Zora"));
  // The old text names no card any more: card 1 is shown, which is Zora now.
  auto window = Open();
  EXPECT_EQ(Text(*window, 3)->text(), "Zora");
  // Zora sorts behind Dora, so the card is now the last of the list although it is still record 1.
  EXPECT_FALSE(Button(*window, "Command4")->isEnabled());
}

// Escape takes the same way out as the ENDE button: the card is saved and its index text
// remembered. A plain dialog would close without either.
TEST_F(AdressWindow, EscapeClosesAndSaves) {
  WriteFourCards();
  auto window = Open();
  QTest::keyClick(Text(*window, 9), '1');
  QTest::keyClick(Text(*window, 9), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  // Field 9 was empty, so the record differs from the one written by this one digit; the index
  // text does not contain the phone number and stays as it was.
  EXPECT_EQ(RecordBytes(1), Record({{1, StoredIndex("Anton, , Bonn", 1)}, {3, "Anton"}, {8, "Bonn"}, {9, "1"}}));
  EXPECT_EQ(Remembered(), IndexOf("Anton", 1));
}

// The fallback to card 1 must not bring up a deleted record. With record 1 deleted the first card
// of the list is taken, which is Berta in record 2.
TEST_F(AdressWindow, ADeletedFirstCardIsNotShownWhenTheRememberedCardIsGone) {
  WriteFile(Deleted(1) + NameCard(2, "Berta"));
  Remember("Niemand");
  auto window = Open();
  EXPECT_EQ(Text(*window, 3)->text(), "Berta");
  EXPECT_EQ(window->Cards().CurrentCard(), 2);
  window->close();
  // Closing saves the shown card into its own record 2. Had the window kept 1 as the current card,
  // the save would have overwritten the deletion mark.
  EXPECT_EQ(RecordBytes(1), Deleted(1));
}

// ---------------------------------------------------------------------------------------
// Keys and fields

TEST_F(AdressWindow, EnterAndTheCursorKeysMoveBetweenFields) {
  WriteFourCards();
  auto window = Open();
  struct Case {
    int from;
    Qt::Key key;
    const char* to;
  };
  // Enter and Down go forward and Up goes back. From the last field, 14, both forward keys lead on
  // to the first command button instead of stopping.
  const Case cases[] = {
      {2, Qt::Key_Return, "Text3"}, {7, Qt::Key_Enter, "Text8"}, {14, Qt::Key_Return, "Command2"},
      {5, Qt::Key_Down, "Text6"},   {6, Qt::Key_Up, "Text5"},    {14, Qt::Key_Down, "Command2"},
  };
  for (const Case& c : cases) {
    Text(*window, c.from)->setFocus();
    QTest::keyClick(Text(*window, c.from), c.key);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), c.to) << c.from;
  }
  // In a dialog an unhandled Enter can press a default button. No beep and a window that is still
  // open show that the field used up the key.
  EXPECT_EQ(dialogs_.Beeps(), 0);
  EXPECT_TRUE(window->isVisible());
}

// Entering a field selects its text, so that typing replaces it, whether the field is reached by
// key or by mouse.
TEST_F(AdressWindow, EnteringAFieldSelectsItAll) {
  WriteFourCards();
  auto window = Open();
  Text(*window, 2)->setFocus();
  QTest::keyClick(Text(*window, 2), Qt::Key_Return);
  EXPECT_EQ(Text(*window, 3)->selectedText(), "Anton");
  QTest::mouseClick(Text(*window, 8), Qt::LeftButton);
  // The mouse press places the cursor and drops any selection, so the selection is checked after
  // the pending events have run.
  QApplication::processEvents();
  EXPECT_EQ(Text(*window, 8)->selectedText(), "Bonn");
}

// Ten characters are typed into a field of nine; the X is refused and the rest stored in full.
TEST_F(AdressWindow, APostalCodeOfNineCharactersIsStoredWhole) {
  WriteFourCards();
  auto window = Open();
  Type(Text(*window, 7), "D-53111 BX");
  EXPECT_EQ(Text(*window, 7)->text(), "D-53111 B");
  QTest::mouseClick(Button(*window, "Command4"), Qt::LeftButton);
  // Fields 1 to 6 take 150 + 5 * 35 = 325 bytes, so the postal code fills bytes 325 to 333 and the
  // place begins at 334. "Bonn" at 334 shows that the ninth character did not spill into the next
  // field.
  EXPECT_EQ(RecordBytes(1).mid(325, 9), "D-53111 B");
  EXPECT_EQ(RecordBytes(1).mid(334, 4), "Bonn");
}

// ---------------------------------------------------------------------------------------
// New and deleted cards

TEST_F(AdressWindow, ANewCardIsBlankAndSavedWhenLeft) {
  WriteFourCards();
  auto window = Open();
  QTest::mouseClick(Button(*window, "Command2"), Qt::LeftButton);
  for (int k = 1; k <= 14; ++k) EXPECT_TRUE(Text(*window, k)->text().isEmpty()) << k;
  EXPECT_EQ(QApplication::focusWidget(), Text(*window, 2));
  EXPECT_TRUE(Button(*window, "Command3")->isEnabled());
  // The new card exists just on the screen so far. The title still counts four cards and the file
  // still has 4 * 714 = 2856 bytes; the record is added when the card is left.
  EXPECT_EQ(window->windowTitle(), "Adressen Kartei:   4 Einträge");
  EXPECT_EQ(FileBytes().size(), 4 * 714);

  Type(Text(*window, 3), "Emil");
  QTest::mouseClick(Button(*window, "Command3"), Qt::LeftButton);
  // The new card takes the next free record, 5. Its place is empty, because a new card does not
  // take over "Bonn" from the card shown before.
  EXPECT_EQ(RecordBytes(5), NameCard(5, "Emil", ""));
  EXPECT_EQ(window->windowTitle(), "Adressen Kartei:   5 Einträge");
  EXPECT_EQ(Text(*window, 3)->text(), "Dora");  // the card before Emil
}

// Goes through the question twice, first with No and then with Yes. A number is typed beforehand
// to show that No neither saves nor discards it, and that Yes deletes the card without saving it
// first.
TEST_F(AdressWindow, DeletingAsksFirstWithItsSounds) {
  WriteFourCards();
  const QByteArray bytes = FileBytes();
  auto window = Open();
  Type(Text(*window, 9), "nicht gespeichert");

  dialogs_.Answer(platform::MsgResult::No);
  QTest::mouseClick(Button(*window, "Command6"), Qt::LeftButton);
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  const platform::MessageRequest& question = dialogs_.Shown()[0];
  EXPECT_EQ(question.text, "Wollen Sie diese Adresse wirklich löschen ???");
  EXPECT_EQ(question.title, "Löschen");
  EXPECT_EQ(question.icon, platform::MsgIcon::Question);
  EXPECT_EQ(question.buttons, platform::MsgButtons::YesNo);
  // The second button of a Yes/No box is No, so pressing Enter without reading does not delete.
  EXPECT_EQ(question.defaultButton, 2);
  // The alarm sounds with the question, whatever the answer will be. The second sound, glas.wav,
  // follows just after a Yes.
  EXPECT_EQ(sounds_.Played(), QStringList({app_.FilePath("alarm.wav")}));
  EXPECT_EQ(FileBytes(), bytes);
  EXPECT_EQ(Text(*window, 9)->text(), "nicht gespeichert");
  EXPECT_EQ(QApplication::focusWidget(), Text(*window, 2));

  dialogs_.Answer(platform::MsgResult::Yes);
  QTest::mouseClick(Button(*window, "Command6"), Qt::LeftButton);
  // The recorder is not emptied between the two rounds: the first alarm comes from the No round,
  // the second alarm and the glass from the Yes round.
  EXPECT_EQ(sounds_.Played(),
            QStringList({app_.FilePath("alarm.wav"), app_.FilePath("alarm.wav"), app_.FilePath("glas.wav")}));
  EXPECT_EQ(RecordBytes(1), Deleted(1));
  EXPECT_EQ(window->windowTitle(), "Adressen Kartei:   3 Einträge");
  // Berta was next after Anton and is now the first card, so "<<" goes grey while ">>" stays
  // enabled.
  EXPECT_EQ(Text(*window, 3)->text(), "Berta");
  EXPECT_FALSE(Button(*window, "Command3")->isEnabled());
  EXPECT_TRUE(Button(*window, "Command4")->isEnabled());
}

// An empty list is a valid state: the window shows blank fields, counts 0 cards and can still be
// typed into.
TEST_F(AdressWindow, DeletingTheOnlyCardShowsABlankCard) {
  WriteFile(NameCard(1, "Anton"));
  auto window = Open();
  dialogs_.Answer(platform::MsgResult::Yes);
  QTest::mouseClick(Button(*window, "Command6"), Qt::LeftButton);
  EXPECT_EQ(window->windowTitle(), "Adressen Kartei:   0 Einträge");
  for (int k = 1; k <= 14; ++k) EXPECT_TRUE(Text(*window, k)->text().isEmpty()) << k;
  EXPECT_FALSE(Button(*window, "Command3")->isEnabled());
  Type(Text(*window, 3), "Neu");
  window->close();
  // The file is exactly one record long, so the new card went into the deleted record 1 and was
  // not appended as record 2.
  EXPECT_EQ(FileBytes(), NameCard(1, "Neu", ""));
}

// ---------------------------------------------------------------------------------------
// A file that cannot be written

TEST_F(AdressWindow, AReadOnlyFileKeepsWhatWasTyped) {
  // Follows a card that cannot be saved through browsing and closing. What was typed may be lost
  // only after the user has agreed to it.
  WriteFourCards();
  const QByteArray bytes = FileBytes();
  QFile::setPermissions(Path(), QFile::ReadOwner);
  auto window = Open();
  ASSERT_EQ(dialogs_.Shown().size(), 1u);  // opened for reading only
  QTest::mouseClick(Button(*window, "Command4"), Qt::LeftButton);
  EXPECT_EQ(Text(*window, 3)->text(), "Berta");
  // Leaving an unchanged card brings no further message, so a read-only file can still be browsed.
  EXPECT_EQ(dialogs_.Shown().size(), 1u);

  Type(Text(*window, 3), "Bettina");
  QTest::mouseClick(Button(*window, "Command4"), Qt::LeftButton);
  EXPECT_EQ(dialogs_.Shown().size(), 2u);
  // The failed save keeps the window on the card. Going on would replace the fields and lose the
  // typed name.
  EXPECT_EQ(Text(*window, 3)->text(), "Bettina");

  // Closing raises two boxes in this order: the report of the failed save, answered with Ok, and
  // the question whether to close all the same. The queue must be filled in the same order. With
  // the two boxes from before that makes four, and the question is entry 3.
  dialogs_.Answer(platform::MsgResult::Ok);
  dialogs_.Answer(platform::MsgResult::No);
  window->close();
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(dialogs_.Shown().size(), 4u);
  EXPECT_EQ(dialogs_.Shown()[3].text,
            "Die Adresse konnte nicht gespeichert werden.\n"
            "Wollen Sie das Fenster trotzdem schließen? Ihre Eingaben gehen dann verloren.");
  dialogs_.Answer(platform::MsgResult::Ok);
  dialogs_.Answer(platform::MsgResult::Yes);
  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(FileBytes(), bytes);
  QFile::setPermissions(Path(), QFile::ReadOwner | QFile::WriteOwner);
}

// The card file stores Windows-1252, so the fields turn away what it cannot hold while it is being
// typed, not at the save. Here the ş becomes a plain s and the emoji is dropped with a beep, which
// turns "Ayşe 🎉" into "Ayse " with its blank at the end.
TEST_F(AdressWindow, FieldsTakeOnlyWhatTheCardFileCanHold) {
  WriteFourCards();
  auto window = Open();
  QLineEdit* vorname = Text(*window, 4);
  vorname->setFocus();
  werkbank::testing::TypeText(vorname, QString::fromUtf16(u"Ayşe 🎉"));
  EXPECT_EQ(vorname->text(), "Ayse ");
  EXPECT_GE(dialogs_.Beeps(), 1);
  QTest::mouseClick(Button(*window, "Command4"), Qt::LeftButton);
  // What the window showed is what the file holds, byte for byte in Windows-1252.
  EXPECT_EQ(RecordBytes(1).mid(220, 35), QByteArray("Ayse").leftJustified(35, ' '));
  // Starts at 2 because the index text in field 1 is not typed.
  for (int k = 2; k <= 14; ++k) EXPECT_NE(Text(*window, k)->validator(), nullptr) << k;
}

// ---------------------------------------------------------------------------------------
// Leaving the card for another window and coming back

TEST_F(AdressWindow, LeavesTheCardAndComesBack) {
  WriteFourCards();
  Remember(IndexOf("Cesar", 3));
  auto window = Open();
  Type(Text(*window, 9), "0228");
  // Saves the shown card and hands out what is needed to find it again. The result is optional, so
  // it is checked for a value before it is read.
  const std::optional<Adress::CardBookmark> bookmark = window->LeaveCard();
  ASSERT_TRUE(bookmark.has_value());
  EXPECT_EQ(bookmark->card, 3);
  EXPECT_EQ(RecordBytes(3), Record({{1, StoredIndex("Cesar, , Bonn", 3)}, {3, "Cesar"}, {8, "Bonn"}, {9, "0228"}}));
  // What the phone list does: walk the list from its first entry.
  CardBrowser& cards = window->Cards();
  EXPECT_EQ(CardsOf(cards).size(), 4);
  // Moves the browser to another card on purpose. Without this, the return would have nothing to
  // restore and would pass even if it did nothing.
  cards.Select(0);
  ASSERT_TRUE(Ok(cards.LoadSelectedCard()));
  window->ReturnToCard(*bookmark);
  EXPECT_EQ(Text(*window, 3)->text(), "Cesar");
  EXPECT_EQ(Text(*window, 9)->text(), "0228");
  EXPECT_EQ(cards.CurrentCard(), 3);
  EXPECT_EQ(cards.CurrentIndexText(), IndexOf("Cesar", 3));
  QTest::mouseClick(Button(*window, "Command4"), Qt::LeftButton);
  // Browsing goes on from Cesar, so the place in the list was restored along with the fields.
  EXPECT_EQ(Text(*window, 3)->text(), "Dora");
}

// ---------------------------------------------------------------------------------------
// The search dialog

TEST_F(AdressWindow, SearchShowsTheListWithTheCurrentCardOnItsThirteenthLine) {
  WriteTwentyCards();
  Remember(IndexOf("Name15", 5));
  auto window = Open();
  // The expectations stand in a callback; if the dialog did not open they would not run, and the
  // test would pass unseen. The flag rules that out.
  bool checked = false;
  WhenSearchShows(*window, [&](Suchform& dialog, QListWidget& list) {
    checked = true;
    EXPECT_EQ(dialog.objectName(), "Suchform");
    EXPECT_EQ(dialog.windowTitle(), "Such-Index");
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(list.objectName(), "List1");
    ASSERT_EQ(list.count(), 20);
    // The entries are padded with blanks to 150 characters, the length of the index field.
    EXPECT_EQ(list.item(0)->text(), IndexOf("Name00", 20).leftJustified(150));
    EXPECT_EQ(list.currentRow(), 15);
    // The card in row 15 is to stand on the thirteenth visible line, so twelve rows lie above it
    // and the top row is 15 - 12 = 3. The point just inside the corner hits that top row.
    EXPECT_EQ(list.indexAt(QPoint(2, 2)).row(), 3);
    EXPECT_TRUE(list.hasFocus());
    EXPECT_EQ(dialog.findChild<QPushButton*>("SSCommand1")->text(), "&O.K.");
    EXPECT_EQ(dialog.findChild<QPushButton*>("Command1")->text(), "&Abrechen");
    // 1000 twips left of the middle of the screen.
    const QRect screen = dialog.screen()->geometry();
    // One pixel of tolerance covers the rounding of the twips and of the two centres.
    EXPECT_NEAR(dialog.frameGeometry().center().x(), screen.center().x() - platform::TwipsToScreenX(1000), 1);
    EXPECT_NEAR(dialog.frameGeometry().center().y(), screen.center().y(), 1);
  });
  QTest::mouseClick(Button(*window, "Command5"), Qt::LeftButton);
  EXPECT_TRUE(checked);
  // Asks the window for its own focus widget, which does not depend on the window being active
  // again right after the dialog has closed.
  EXPECT_EQ(window->focusWidget(), Text(*window, 2));
}

// Row 11 is the last one that needs no scrolling: 11 - 12 would be below zero, so the list stays
// at its top and the card stands on the twelfth line.
TEST_F(AdressWindow, SearchShowsTheTopOfTheListForEarlyCards) {
  WriteTwentyCards();
  Remember(IndexOf("Name11", 9));
  auto window = Open();
  WhenSearchShows(*window, [](Suchform&, QListWidget& list) {
    EXPECT_EQ(list.currentRow(), 11);
    EXPECT_EQ(list.indexAt(QPoint(2, 2)).row(), 0);
  });
  QTest::mouseClick(Button(*window, "Command5"), Qt::LeftButton);
}

// Row 7 is Name07, which lies in record 20 - 7 = 13. Going back once gives Name06 and forward
// twice Name08, so browsing starts from the chosen card and not from the one shown before the
// search.
TEST_F(AdressWindow, ChoosingACardShowsItAndBrowsingGoesOnFromThere) {
  WriteTwentyCards();
  auto window = Open();
  WhenSearchShows(*window, [](Suchform& dialog, QListWidget& list) {
    list.setCurrentRow(7);
    QTest::mouseClick(dialog.findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
  });
  QTest::mouseClick(Button(*window, "Command5"), Qt::LeftButton);
  EXPECT_EQ(Text(*window, 3)->text(), "Name07");
  EXPECT_EQ(window->Cards().CurrentCard(), 13);
  EXPECT_TRUE(Button(*window, "Command3")->isEnabled());
  QTest::mouseClick(Button(*window, "Command3"), Qt::LeftButton);
  EXPECT_EQ(Text(*window, 3)->text(), "Name06");
  QTest::mouseClick(Button(*window, "Command4"), Qt::LeftButton);
  QTest::mouseClick(Button(*window, "Command4"), Qt::LeftButton);
  EXPECT_EQ(Text(*window, 3)->text(), "Name08");
}

// Escape must not reach the card window either, where it would save and close; the last line
// checks that it is still open.
TEST_F(AdressWindow, ADoubleClickChoosesAndEscapeDoesNothing) {
  WriteTwentyCards();
  auto window = Open();
  WhenSearchShows(*window, [](Suchform& dialog, QListWidget& list) {
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    const QRect item = list.visualItemRect(list.item(4));
    // A double-click begins with the press of its first click.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, item.center());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_FALSE(dialog.isVisible());
  });
  QTest::mouseClick(Button(*window, "Command5"), Qt::LeftButton);
  EXPECT_EQ(Text(*window, 3)->text(), "Name04");
  EXPECT_TRUE(window->isVisible());
}

// Cancelling brings back the card but not the selection in the list, which stays on row 2. The
// following ">>" leads to Name16 and not to Name03, so browsing goes by the shown card and not by
// the selection.
TEST_F(AdressWindow, CancelShowsTheCardOfBeforeAndLeavesTheSelection) {
  WriteTwentyCards();
  Remember(IndexOf("Name15", 5));
  auto window = Open();
  Type(Text(*window, 9), "0228");
  WhenSearchShows(*window, [](Suchform& dialog, QListWidget& list) {
    list.setCurrentRow(2);
    QTest::mouseClick(dialog.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
  });
  QTest::mouseClick(Button(*window, "Command5"), Qt::LeftButton);
  EXPECT_EQ(Text(*window, 3)->text(), "Name15");
  EXPECT_EQ(Text(*window, 9)->text(), "0228");  // saved when the search began
  EXPECT_EQ(window->Cards().Selected(), 2);
  QTest::mouseClick(Button(*window, "Command4"), Qt::LeftButton);
  EXPECT_EQ(Text(*window, 3)->text(), "Name16");
}

// The list is read when the search opens, and the file is changed behind its back while it is up.
// Choosing must compare the entry with the record and report a mismatch instead of showing a
// different card under the chosen name.
TEST_F(AdressWindow, AnEntryTheFileNoLongerHoldsIsNotFound) {
  WriteTwentyCards();
  auto window = Open();
  dialogs_.Answer(platform::MsgResult::Ok);
  WhenSearchShows(*window, [this](Suchform& dialog, QListWidget& list) {
    list.setCurrentRow(3);  // Name03 in record 17
    QFile raw(Path());
    ASSERT_TRUE(raw.open(QIODevice::ReadWrite));
    // Records count from 1, so record 17 begins after 16 * 714 = 11424 bytes.
    raw.seek(16 * 714);
    raw.write(NameCard(17, "Anders"));
    // Closing writes out the buffered bytes; the dialog would otherwise still read the old record
    // after the click.
    raw.close();
    QTest::mouseClick(dialog.findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
  });
  QTest::mouseClick(Button(*window, "Command5"), Qt::LeftButton);
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, " nicht gefunden");
  EXPECT_EQ(dialogs_.Shown()[0].title, "Werkbank");
  EXPECT_EQ(dialogs_.Shown()[0].buttons, platform::MsgButtons::Ok);
  // After the message the card from before the search is shown again, Name00 in record 20.
  EXPECT_EQ(Text(*window, 3)->text(), "Name00");
  EXPECT_EQ(window->Cards().CurrentCard(), 20);
}

namespace {

// The number is typed but not saved when the list is asked for. The list reads the cards from the
// file, so finding the number there shows that the window saved the card first.
TEST_F(AdressWindow, ThePhoneListShowsTheSavedCardsAndTheShownCardComesBack) {
  WriteFourCards();
  auto window = Open();
  const QString shown = Text(*window, 3)->text();
  Type(Text(*window, 9), "0228 4711");
  QStringList panelTexts;
  // Started before the click, because the list is open only while the click is being handled. The
  // texts are collected from inside, and Escape closes the list so that the click can return.
  QTimer::singleShot(0, window.get(), [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "Tel_Liste" && w->isVisible()) {
        for (int n = 1; n <= 4; ++n) {
          QStringList texts;
          for (const QLabel* label :
               w->findChild<QWidget*>(QStringLiteral("SSPanel%1").arg(n))->findChildren<QLabel*>())
            texts << label->text();
          panelTexts << texts.join(u'|');
        }
        QTest::keyClick(w, Qt::Key_Escape);
      }
  });
  QTest::mouseClick(Button(*window, "Command8"), Qt::LeftButton);
  // Also fails when the list did not appear at all, since nothing was collected then. It must be
  // an ASSERT, as the next lines read entries 0 and 3.
  ASSERT_EQ(panelTexts.size(), 4);
  EXPECT_TRUE(panelTexts[0].contains("Anton") && panelTexts[0].contains("0228 4711")) << panelTexts[0].toStdString();
  EXPECT_TRUE(panelTexts[3].contains("Dora")) << panelTexts[3].toStdString();
  EXPECT_EQ(Text(*window, 3)->text(), shown);
  EXPECT_EQ(platform::CurrentMousePointer(), platform::MousePointer::Normal);
}

// Goes to the second card first. On the first card a window that simply fell back to the start of
// the list after printing would pass as well.
TEST_F(AdressWindow, PrintingThePhoneListKeepsTheShownCard) {
  WriteFourCards();
  auto window = Open();
  QTest::mouseClick(Button(*window, "Command4"), Qt::LeftButton);  // ">>"
  const QString shown = Text(*window, 3)->text();
  const QString pdf = app_.FilePath("liste.pdf");
  // The file dialog is answered with a path, so the print goes into a PDF whose text can be
  // searched.
  dialogs_.AnswerFile({platform::FileDialogResult::Outcome::Chosen, pdf});
  QTest::mouseClick(Button(*window, "Command9"), Qt::LeftButton);
  const werkbank::testing::PdfText text = werkbank::testing::ReadPdfText(pdf);
  ASSERT_TRUE(text.read) << text.error.toStdString();
  EXPECT_EQ(text.pages.size(), 1);
  EXPECT_FALSE(text.Find(1, "Telefon-Liste").isEmpty());
  for (const char* name : {"Anton", "Berta", "Cesar", "Dora"}) EXPECT_FALSE(text.Find(1, name).isEmpty()) << name;
  EXPECT_EQ(Text(*window, 3)->text(), shown);
  EXPECT_EQ(QApplication::focusWidget(), Button(*window, "Command1"));  // "&ENDE"
}

// Covers both kinds of label print: one card repeated over the sheet, and every card once. The
// window stays usable while the chooser is open, so the chooser is looked up and operated
// directly, without a timer.
TEST_F(AdressWindow, EtikettenPrintsTheShownFieldsOrEveryCard) {
  WriteFourCards();
  ASSERT_TRUE(werkbank::testing::SaveNameLabels(app_.Path(), "Namen.lbl", 2, 3));

  auto window = Open();
  Type(Text(*window, 3), "Zacharias");  // typed, not yet saved: the labels show it
  QTest::mouseClick(Button(*window, "Command7"), Qt::LeftButton);
  auto* chooser = window->findChild<QDialog*>("Etiketten");
  ASSERT_NE(chooser, nullptr);
  EXPECT_TRUE(chooser->isVisible());
  EXPECT_FALSE(chooser->isModal());
  EXPECT_EQ(chooser->windowTitle(), "Etikett");
  const QString pdf = app_.FilePath("etiketten.pdf");
  dialogs_.AnswerFile({platform::FileDialogResult::Outcome::Chosen, pdf});
  chooser->findChild<QPushButton*>("SSCommand1")->click();
  werkbank::testing::PdfText text = werkbank::testing::ReadPdfText(pdf);
  ASSERT_TRUE(text.read) << text.error.toStdString();
  // The label sheet was stored with 2 and 3, which makes 2 * 3 = 6 labels, and the one shown card
  // fills them all.
  EXPECT_EQ(text.Find(1, "Zacharias").size(), 6);
  EXPECT_TRUE(text.Find(1, "Anton").isEmpty());

  // The first chooser is still a child of the window until its deletion has been carried out.
  // Without this line the search by name could find the old one instead of the new.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the first chooser is gone
  QTest::mouseClick(Button(*window, "Command7"), Qt::LeftButton);
  chooser = window->findChild<QDialog*>("Etiketten");
  ASSERT_NE(chooser, nullptr);
  // With this box ticked each of the four cards is printed once instead of one card on all six
  // labels.
  chooser->findChild<QCheckBox*>("alleKarten")->setChecked(true);
  dialogs_.AnswerFile({platform::FileDialogResult::Outcome::Chosen, pdf});
  chooser->findChild<QPushButton*>("SSCommand1")->click();
  text = werkbank::testing::ReadPdfText(pdf);
  // The shown card was saved first: Anton is Zacharias now.
  for (const char* card : {"Berta", "Cesar", "Dora", "Zacharias"}) EXPECT_EQ(text.Find(1, card).size(), 1) << card;
  EXPECT_TRUE(text.Find(1, "Anton").isEmpty());
}

// Runs one file through export, import, a cancelled import and an import with birthdays; each part
// builds on the cards the one before has left.
TEST_F(AdressWindow, CardsTravelToAndFromVCardFilesThroughTheWindowsMenu) {
  WriteFile(NameCard(1, "Berta"));
  auto window = Open();
  auto* exportVCards = window->findChild<QAction*>("mnuVCardExport");
  auto* importVCards = window->findChild<QAction*>("mnuVCardImport");
  ASSERT_NE(exportVCards, nullptr);
  ASSERT_NE(importVCards, nullptr);
  EXPECT_EQ(window->contextMenuPolicy(), Qt::ActionsContextMenu);
  // The menu is made of the window's own actions, so their order here is the order in which they
  // are offered.
  EXPECT_EQ(window->actions(), (QList<QAction*>{exportVCards, importVCards}));

  // What was typed is saved before the cards go out.
  Type(Text(*window, 4), "Erika");
  const QString written = app_.FilePath("aus.vcf");
  dialogs_.AnswerFile({platform::FileDialogResult::Outcome::Chosen, written});
  exportVCards->trigger();
  ASSERT_FALSE(dialogs_.FileDialogsShown().empty());
  EXPECT_TRUE(dialogs_.FileDialogsShown().back().save);
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_TRUE(dialogs_.Shown().back().text.startsWith("1 Adresse nach")) << dialogs_.Shown().back().text.toStdString();
  QFile file(written);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("\r\nN:Berta;Erika;;;\r\n"));

  // In come the cards of another address book; the one the file has already stays single.
  const QString other = app_.FilePath("andere.vcf");
  app_.Write("andere.vcf",
             "BEGIN:VCARD\nVERSION:3.0\nN:Anton;;;;\nADR:;;;Bonn;;;\nEND:VCARD\n"
             "BEGIN:VCARD\nVERSION:3.0\nN:Berta;Erika;;;\nADR:;;;Bonn;;;\nEND:VCARD\n");
  dialogs_.AnswerFile({platform::FileDialogResult::Outcome::Chosen, other});
  importVCards->trigger();
  EXPECT_TRUE(dialogs_.Shown().back().text.startsWith("1 Adresse übernommen.\n1 Adresse war schon"))
      << dialogs_.Shown().back().text.toStdString();
  // One card was there and one came in, so the caption counts 2. The second card of the file
  // matches Berta Erika in Bonn and is not added again.
  EXPECT_EQ(window->windowTitle(), CardBrowser::CaptionFor(2));
  EXPECT_EQ(Text(*window, 3)->text(), "Berta");  // the card shown before
  EXPECT_EQ(RecordBytes(2), NameCard(2, "Anton"));

  // The new card is in the list: "<<" leads to it.
  ASSERT_TRUE(Button(*window, "Command3")->isEnabled());
  // Anton sorts before Berta, so the imported card, although it is record 2, is reached with "<<".
  Button(*window, "Command3")->click();
  EXPECT_EQ(Text(*window, 3)->text(), "Anton");

  // A cancelled dialog changes nothing.
  const QByteArray before = FileBytes();
  // No file answer is queued for this call, which the scripted dialog treats as cancelled.
  importVCards->trigger();
  EXPECT_EQ(FileBytes(), before);

  // Cards with birthdays: asked whether they go into the calendar too; No leaves it alone.
  app_.Write("geburtstage.vcf",
             "BEGIN:VCARD\nVERSION:3.0\nN:Cesar;Carl;;;\nBDAY:1970-03-05\nEND:VCARD\n"
             "BEGIN:VCARD\nVERSION:3.0\nN:Dora;;;;\nBDAY:--0706\nEND:VCARD\n");
  using platform::MsgResult;
  // No comes first, because it expects an empty calendar day and the Yes round fills that day. The
  // cards themselves come in during the first round, yet the second still asks about 2 birthdays:
  // the question counts those in the file, not those of new cards.
  for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
    SCOPED_TRACE(answer == MsgResult::Yes ? "Ja" : "Nein");
    dialogs_.Clear();
    // The first answer is for the report of the import, the second for the birthday question,
    // which is therefore entry 1 of the shown boxes.
    dialogs_.Answer(MsgResult::Ok);
    dialogs_.Answer(answer);
    dialogs_.AnswerFile({platform::FileDialogResult::Outcome::Chosen, app_.FilePath("geburtstage.vcf")});
    importVCards->trigger();
    ASSERT_GE(dialogs_.Shown().size(), 2u);
    const platform::MessageRequest& question = dialogs_.Shown()[1];
    EXPECT_EQ(question.text, "Die Datei enthält 2 Geburtstage. Sollen sie auch in den Kalender eingetragen werden?");
    EXPECT_EQ(question.buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(question.defaultButton, 2);
    if (answer == MsgResult::No) {
      EXPECT_EQ(dialogs_.Shown().size(), 2u);
      EXPECT_EQ(calendar::ReadCalendarEntry(3, 5), "");
    } else {
      ASSERT_EQ(dialogs_.Shown().size(), 3u);
      EXPECT_EQ(dialogs_.Shown()[2].text, "2 Geburtstage in den Kalender eingetragen.");
      // The entry is looked up by month, then day: 1970-03-05 lands on (3, 5). The other birthday,
      // --0706, has no year and still lands on (7, 6).
      EXPECT_TRUE(calendar::ReadCalendarEntry(3, 5).endsWith("Geburtstag Carl Cesar"));
      EXPECT_TRUE(calendar::ReadCalendarEntry(7, 6).endsWith("Geburtstag Dora"));
    }
  }
}

}  // namespace
