/*
 * Prints letters to real PDF files and reads the text back to check which card, letterhead and
 * pages came out. The tests enter through the word processor's print choice or the card window's
 * letter button, against a small card file and letterhead set up afresh. Dialogs on the way are
 * answered by handlers, and the printer by a scripted PDF path, so both have to be in place before
 * the call or click that starts the print. The later tests cover serial letters, selections that
 * match no card, and the file name proposed for each kind of print.
 */
#include "wordproc/letter_printing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <functional>

#include "addressbook/adress_window.h"
#include "addressbook/card_file_fixture.h"
#include "addressbook/suchform_dialog.h"
#include "launcher/program_state.h"
#include "support/media_doubles.h"
#include "support/pdf_reader.h"
#include "support/widget_driver.h"
#include "wordproc/druck_auswahl_dialog.h"
#include "wordproc/merge_fields.h"
#include "wordproc/text_document_store.h"
#include "wordproc/text_editor.h"
#include "wordproc/textv_window.h"
#include "wordproc/word_processor_state.h"

using namespace werkbank;
using namespace werkbank::wordproc;
using werkbank::testing::Click;
using werkbank::testing::Control;
using werkbank::testing::Live;
using werkbank::testing::ReadPdfText;
using werkbank::testing::WhenModalShows;

namespace {

// Gives each test three cards, a letterhead, a picture document and cleared global state, plus
// helpers that script the dialogs. Tests rely on the sorted order of the cards: row 0 is Albers,
// row 1 Brandt, row 2 Carstens.
class LetterPrinting : public werkbank::testing::CardFileTest {
 protected:
  void SetUp() override {
    // Both states are global and outlive a test, so without this reset a document name or other
    // value left by one test would reach the next.
    launcher::State() = launcher::ProgramState{};
    WordState() = WordProcessorState{};
    addressbook::Adress::SetLetterCommand(PrintLetterToCard);  // as the suite does when it starts
    // Filed in another order than they sort: Brandt, Carstens, Albers.
    WriteFile(Live(1, "Brandt, Ida, Oldenburg", "Frau", "Brandt", "Ida", "Kirchgasse 7", "Oldenburg") +
              Live(2, "Carstens, , Wilhelmshaven", "Herrn", "Carstens", "", "Kaje 1", "Wilhelmshaven") +
              Live(3, "Albers, Jan, Emden", "Herrn", "Albers", "Jan", "Deich 4", "Emden"));
    TextDocument letterhead;
    QTextCursor cursor(&letterhead);
    cursor.insertText("Absender Hafenstr. 2\n");
    // Each field starts with the text "x" and gets its content from the card when printed. 130 and
    // 131 are the same numbers the salutation test uses for its own fields, so letterhead and
    // letter draw on the same card data.
    for (const int number : {130, 131, 132, 126, 134}) {
      InsertField(cursor, "x", 36, number);
      cursor.insertText("\n");
    }
    // The save yields a value that tests true on failure, hence ASSERT_FALSE. Stopping here keeps
    // a missing letterhead from showing up later as a puzzling print result.
    ASSERT_FALSE(SaveTextDocument(app_.FilePath("briefkop.dru"), letterhead, {}));
    TextDocument pictures;
    QTextCursor(&pictures).insertText("Bildmarke");
    ASSERT_FALSE(SaveTextDocument(app_.FilePath("bilder.dru"), pictures, {}));
  }

  // The letter, in the editor as the word processor holds it.
  void WriteLetter(TextEditor& editor, const QString& text) {
    QTextCursor(&editor.Document()).insertText(text);
    PageFormat page;
    page.top = 6000;
    editor.SetPage(page);
  }
  // The PDF file the print goes into, as the user chooses it for the printer.
  QString AnswerPdf(const QString& name) {
    // Call this before the print starts. A print without a scripted answer has its print dialog
    // cancelled and leaves no file.
    const QString path = app_.FilePath(name);
    dialogs_.AnswerPdfFile(path);
    return path;
  }
  // Only arms the click; the dialog opens later, inside PrintCommand. The button name is captured
  // by value because this function has returned by then.
  static void Choose(const char* button) {
    WhenModalShows("Druck_Auswahl", [button](QWidget& dialog) { Click(Control<QPushButton>(dialog, button)); });
  }
  // Picks the row of the search dialog, or cancels it.
  static void PickInSearch(int row) {
    // A negative row cancels the search. Otherwise the row counts from 0 in the sorted list, so 2
    // picks Carstens although that card was filed second. The cast holds only while the dialog
    // named "Suchform" really is a Suchform.
    WhenModalShows("Suchform", [row](QWidget& dialog) {
      auto& search = static_cast<addressbook::Suchform&>(dialog);
      if (row < 0) {
        search.Cancel();
        return;
      }
      search.List()->setCurrentRow(row);
      search.Choose();
    });
  }

  platform::RecordingSoundOutput sounds_;
};

}  // namespace

TEST_F(LetterPrinting, ThePrintChoiceHasItsButtonsAndDruckOpensIt) {
  Druck_Auswahl choice;
  EXPECT_EQ(choice.windowTitle(), "Bitte auswählen !");
  // Captions are compared exactly, including the & that marks the shortcut key and the blank at
  // the end of the letterhead caption.
  const QList<std::pair<const char*, const char*>> buttons = {{"Command3d1", "Diese &Datei drucken"},
                                                              {"SSCommand1", "mit &Briefkopf drucken "},
                                                              {"cmdSerienbrief", "&Serienbrief an alle Karten..."},
                                                              {"SSCommand2", "A&bbrechen"}};
  for (const auto& [name, caption] : buttons) EXPECT_EQ(Control<QPushButton>(choice, name)->text(), caption);
  EXPECT_FALSE(Control<QLabel>(*Control<QWidget>(choice, "SSPanel1"), "Anzeige1")->pixmap().isNull());

  Textv window;
  // The handler runs only if the dialog opens, so the flag is what proves that the button opened
  // it. Without it, a button that does nothing would pass as well.
  bool shown = false;
  WhenModalShows("Druck_Auswahl", [&shown](QWidget& dialog) {
    shown = true;
    Click(Control<QPushButton>(dialog, "SSCommand2"));
  });
  Click(Control<QAbstractButton>(window, "SSCommand6"));
  EXPECT_TRUE(shown);
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(LetterPrinting, ThisFilePrintsTheLetterAlone) {
  TextEditor letter;
  WriteLetter(letter, "Nur der Brief");
  const QString pdf = AnswerPdf("allein.pdf");
  Choose("Command3d1");
  PrintCommand(letter, nullptr);
  const werkbank::testing::PdfText text = ReadPdfText(pdf);
  ASSERT_TRUE(text.read) << qPrintable(text.error);
  // Page numbers start at 1. Finding the letter's word but not "Absender", which stands only in
  // the letterhead, shows that the letter was printed alone.
  EXPECT_EQ(text.Find(1, "Brief").size(), 1);
  EXPECT_EQ(text.Find(1, "Absender").size(), 0);
}

TEST_F(LetterPrinting, WithLetterheadGoesToTheCardPickedOrTheOneShownBefore) {
  const struct {
    const char* what;
    int row;  // in the search dialog: Albers, Brandt, Carstens; -1 cancels
    const char* town;
  } cases[] = {
      // Nothing remembered: the window shows the first card of the index, which cancelling
      // leaves.
      {"cancelled", -1, "Emden"},
      {"picked", 2, "Wilhelmshaven"},
      // The window unloaded after the print remembered the card it showed.
      {"cancelled again", -1, "Wilhelmshaven"},
  };
  // The cases depend on their order, and global state is deliberately not reset between them. The
  // third cancels and still expects Wilhelmshaven, because the second picked Carstens. Run alone,
  // it would get Emden like the first.
  for (const auto& c : cases) {
    dialogs_.Clear();
    TextEditor letter;
    WriteLetter(letter, "Sehr geehrte Damen und Herren");
    // Blanks become hyphens, so "cancelled again" prints to cancelled-again.pdf and each case
    // reads its own file.
    const QString pdf = AnswerPdf(QStringLiteral("%1.pdf").arg(c.what).replace(u' ', u'-'));
    Choose("SSCommand1");
    PickInSearch(c.row);
    PrintCommand(letter, nullptr);
    const werkbank::testing::PdfText text = ReadPdfText(pdf);
    ASSERT_TRUE(text.read) << c.what << qPrintable(text.error);
    EXPECT_EQ(text.Find(1, c.town).size(), 1) << c.what;
    EXPECT_EQ(text.Find(1, "Absender").size(), 1) << c.what;
    // This word comes from bilder.dru, so printing with letterhead brings in that document as well
    // as briefkop.dru.
    EXPECT_EQ(text.Find(1, "Bildmarke").size(), 1) << c.what;
    EXPECT_EQ(text.Find(1, "geehrte").size(), 1) << c.what;
  }
}

// The letter's own salutation is filled from the card as the letterhead is, through the
// word processor's print choice and through the card window's "Brief".
TEST_F(LetterPrinting, ASingleLetterFillsItsOwnFieldsFromTheCard) {
  const auto salutation = [](QTextCursor& cursor) {
    cursor.insertText("Sehr geehrte(r) ");
    InsertField(cursor, "Anrede", 36, 130);
    cursor.insertText(" ");
    InsertField(cursor, "Name", 36, 131);
    cursor.insertText(",");
  };
  // The name is passed with its comma, as in "Brandt,", which sets the salutation apart from the
  // same name in the letterhead. The placeholder words must be gone altogether. A failed ASSERT in
  // here leaves only the lambda, and the test goes on.
  const auto expectFilled = [](const QString& pdf, const char* name, const char* what) {
    const werkbank::testing::PdfText text = ReadPdfText(pdf);
    ASSERT_TRUE(text.read) << what << qPrintable(text.error);
    EXPECT_EQ(text.Find(1, name).size(), 1) << what;
    for (const char* placeholder : {"Anrede", "Name", "Name,"}) EXPECT_EQ(text.Find(1, placeholder).size(), 0) << what;
  };

  TextEditor letter;
  QTextCursor cursor(&letter.Document());
  salutation(cursor);
  Choose("SSCommand1");
  PickInSearch(1);  // Brandt
  const QString single = AnswerPdf("einzeln.pdf");
  PrintCommand(letter, nullptr);
  expectFilled(single, "Brandt,", "print choice");
  // The letter in the editor keeps its fields for the next card.
  EXPECT_EQ(Fields(letter.Document()).value(0).text, "Anrede");

  TextDocument saved;
  QTextCursor savedCursor(&saved);
  salutation(savedCursor);
  ASSERT_FALSE(SaveTextDocument(app_.FilePath("Anschreiben.hed"), saved, {}));
  addressbook::Adress window;
  ASSERT_TRUE(window.IsLoaded());
  window.show();
  PickInSearch(2);  // Carstens
  Click(Control<QPushButton>(window, "Command5"));
  const QString toCard = AnswerPdf("karte.pdf");
  // The handler confirms without selecting an entry, so the test relies on the chooser offering
  // Anschreiben.hed by itself.
  WhenModalShows("Dateien", [](QWidget& dialog) { Click(Control<QPushButton>(dialog, "SSCommand2")); });
  Click(Control<QPushButton>(window, "Command10"));
  expectFilled(toCard, "Carstens,", "card window");
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(LetterPrinting, AMissingLetterheadPrintsNothing) {
  // SetUp has just written this file, so it has to be removed again before the print looks for it.
  QFile::remove(app_.FilePath("briefkop.dru"));
  TextEditor letter;
  WriteLetter(letter, "Brief");
  Choose("SSCommand1");
  PickInSearch(1);
  PrintCommand(letter, nullptr);
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  // The message gives the file name in capitals, although the file is saved in lower case, and
  // breaks the line with a carriage return.
  EXPECT_EQ(dialogs_.Shown()[0].text, "Die Datei\rBRIEFKOP.DRU wurde nicht gefunden");
  EXPECT_TRUE(QDir(app_.Path()).entryList({"*.pdf"}).isEmpty());
}

TEST_F(LetterPrinting, TheCardWindowsBriefPrintsAChosenDocumentToTheCardShown) {
  TextDocument saved;
  QTextCursor cursor(&saved);
  cursor.insertText("Einladung zum Fest am ");
  // The field starts with a date long past, so its absence from the PDF shows that the text was
  // replaced.
  InsertField(cursor, "01.01.2000", 36, kDateField);
  ASSERT_FALSE(SaveTextDocument(app_.FilePath("Einladung.hed"), saved, {}));
  addressbook::Adress window;
  ASSERT_TRUE(window.IsLoaded());
  window.show();
  // The window shows Carstens, picked in the search dialog.
  WhenModalShows("Suchform", [](QWidget& dialog) {
    auto& search = static_cast<addressbook::Suchform&>(dialog);
    search.List()->setCurrentRow(2);
    search.Choose();
  });
  Click(Control<QPushButton>(window, "Command5"));

  const QString pdf = AnswerPdf("brief.pdf");
  bool chooser = false;
  WhenModalShows("Dateien", [&chooser](QWidget& dialog) {
    chooser = dialog.windowTitle() == "Dateien-Auswahl";
    // Button names are reused between dialogs with other meanings: here SSCommand2 confirms, while
    // in the print choice it cancels. SSCommand1 cancels here but prints with letterhead there.
    Click(Control<QPushButton>(dialog, "SSCommand2"));
  });
  Click(Control<QPushButton>(window, "Command10"));
  EXPECT_TRUE(chooser);
  const werkbank::testing::PdfText text = ReadPdfText(pdf);
  ASSERT_TRUE(text.read) << qPrintable(text.error);
  EXPECT_EQ(text.Find(1, "Einladung").size(), 1);
  // Opening the document dated it: today's date in the letter as in the letterhead.
  EXPECT_EQ(text.Find(1, "01.01.2000").size(), 0);
  EXPECT_EQ(text.Find(1, "Carstens").size(), 1);
  EXPECT_EQ(text.Find(1, "Kaje").size(), 1);

  // A cancelled choice prints nothing.
  QFile::remove(pdf);
  WhenModalShows("Dateien", [](QWidget& dialog) { Click(Control<QPushButton>(dialog, "SSCommand1")); });
  Click(Control<QPushButton>(window, "Command10"));
  EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(LetterPrinting, ASerialLetterGoesToAllCardsOrThoseWhoseIndexHasTheText) {
  // And a card left empty, which no letter goes to.
  WriteFile(FileBytes() + werkbank::testing::Record({{1, werkbank::testing::StoredIndex("*****  LEER *****", 4)}}));
  const struct {
    const char* what;
    const char* selection;
    QStringList towns;  // in index order
  } cases[] = {
      {"all", "", {"Emden", "Oldenburg", "Wilhelmshaven"}},
      {"selection", "brandt", {"Oldenburg"}},
  };
  for (const auto& c : cases) {
    TextEditor letter;
    WriteLetter(letter, "Rundbrief");
    const QString pdf = AnswerPdf(QStringLiteral("serie-%1.pdf").arg(c.what));
    Choose("cmdSerienbrief");
    QString count;
    WhenModalShows("Serienbrief", [&c, &count](QWidget& dialog) {
      QTest::keyClicks(Control<QLineEdit>(dialog, "txtAuswahl"), c.selection);
      // Read inside the handler, after typing and before the print button is clicked, so it shows
      // the count for the selection just entered.
      count = Control<QLabel>(dialog, "lblAnzahl")->text();
      Click(Control<QPushButton>(dialog, "cmdDrucken"));
    });
    PrintCommand(letter, nullptr);
    EXPECT_EQ(count, c.towns.size() == 3 ? "Alle 3 Karten" : "1 von 3 Karten") << c.what;
    const werkbank::testing::PdfText text = ReadPdfText(pdf);
    ASSERT_TRUE(text.read) << c.what << qPrintable(text.error);
    // One page for each card. This must be an ASSERT, since the loop below uses the page number to
    // index the towns: page 1 belongs to towns[0], and an extra page would reach past the end.
    ASSERT_EQ(text.pages.size(), c.towns.size()) << c.what;
    for (int page = 1; page <= text.pages.size(); ++page) {
      // The letter holds nothing but "Rundbrief", so the town can only come from the letterhead
      // filled for that page's card.
      EXPECT_EQ(text.Find(page, c.towns[page - 1]).size(), 1) << c.what << page;
      EXPECT_EQ(text.Find(page, "Rundbrief").size(), 1) << c.what << page;
    }
  }
}

TEST_F(LetterPrinting, ASelectionWithoutCardsIsToldAndNothingPrints) {
  TextEditor letter;
  WriteLetter(letter, "Rundbrief");
  Choose("cmdSerienbrief");
  WhenModalShows("Serienbrief", [this](QWidget& dialog) {
    QTest::keyClicks(Control<QLineEdit>(dialog, "txtAuswahl"), "Zander");
    Click(Control<QPushButton>(dialog, "cmdDrucken"));
    // The dialog stays open after the message so that the text can be changed. The handler
    // therefore has to cancel it itself before PrintCommand can return.
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(dialogs_.Shown().size(), 1u);
    EXPECT_EQ(dialogs_.Shown()[0].text, "Keine Karte enthält „Zander“ im Index.");
    Click(Control<QPushButton>(dialog, "cmdAbbrechen"));
  });
  PrintCommand(letter, nullptr);
  EXPECT_TRUE(QDir(app_.Path()).entryList({"*.pdf"}).isEmpty());
}

TEST_F(LetterPrinting, EveryPrintAsksTheDialogServiceForItsPrinterUnderTheDocumentsName) {
  TextDocument invitation;
  QTextCursor(&invitation).insertText("Einladung");
  ASSERT_FALSE(SaveTextDocument(app_.FilePath("Einladung.hed"), invitation, {}));
  // Each case starts a print in its own way and names the PDF file expected as the proposal. An
  // open document's name is used when set, "Brief" when none is, and a document chosen in the card
  // window gives its file name without the extension.
  const struct {
    const char* what;
    std::function<void(TextEditor& letter)> print;
    const char* proposed;  // the PDF file's name
  } cases[] = {
      {"Drucken...",
       [](TextEditor&) {
         Textv window;
         WordState().documentName = "Angebot";
         window.Item("mnu_Drucken1")->trigger();
       },
       "Angebot.pdf"},
      {"Druck, this file",
       [](TextEditor& letter) {
         Choose("Command3d1");
         PrintCommand(letter, nullptr);
       },
       "Brief.pdf"},
      {"Druck, with letterhead",
       [](TextEditor& letter) {
         WordState().documentName = "Angebot";
         Choose("SSCommand1");
         PickInSearch(1);
         PrintCommand(letter, nullptr);
       },
       "Angebot.pdf"},
      {"Druck, serial letter",
       [](TextEditor& letter) {
         Choose("cmdSerienbrief");
         WhenModalShows("Serienbrief", [](QWidget& dialog) { Click(Control<QPushButton>(dialog, "cmdDrucken")); });
         PrintCommand(letter, nullptr);
       },
       "Serienbrief.pdf"},
      {"Brief in the card window",
       [](TextEditor&) {
         addressbook::Adress window;
         window.show();
         WhenModalShows("Dateien", [](QWidget& dialog) { Click(Control<QPushButton>(dialog, "SSCommand2")); });
         Click(Control<QPushButton>(window, "Command10"));
       },
       "Einladung.pdf"},
  };
  for (const auto& c : cases) {
    // Needed between cases: the "Angebot" set by the first would otherwise carry over to the
    // second, which expects Brief.pdf.
    WordState() = WordProcessorState{};
    dialogs_.Clear();
    // Counted after the clear and compared as a difference, so exactly one new print dialog is
    // required whatever was recorded earlier.
    const size_t asked = dialogs_.PrinterDialogsShown().size();
    TextEditor letter;
    WriteLetter(letter, "Brief");
    // Unscripted, the print dialog is cancelled: nothing is printed and nothing said.
    c.print(letter);
    ASSERT_EQ(dialogs_.PrinterDialogsShown().size(), asked + 1) << c.what;
    // The proposal may carry a folder, so only its last part is compared. The ASSERT above
    // guarantees that there is an entry for back() to return.
    EXPECT_EQ(QFileInfo(dialogs_.PrinterDialogsShown().back()).fileName(), c.proposed) << c.what;
    EXPECT_TRUE(dialogs_.FileDialogsShown().empty()) << c.what;
    EXPECT_TRUE(dialogs_.Shown().empty()) << c.what;
    EXPECT_TRUE(QDir(app_.Path()).entryList({"*.pdf"}).isEmpty()) << c.what;
  }
}
