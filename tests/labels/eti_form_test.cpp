#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "labels/designer_dialogs.h"
#include "labels/eti_form_window.h"
#include "labels/label_printer.h"
#include "labels/label_stock_catalogue.h"
#include "launcher/program_state.h"
#include "platform/core/app_directory.h"
#include "platform/media/sound_output.h"
#include "platform/print/print_job.h"
#include "platform/print/printer_setup.h"
#include "platform/ui/colour.h"
#include "platform/ui/spin_buttons.h"
#include "settings/settings_store.h"
#include "support/accessibility_check.h"
#include "support/media_doubles.h"
#include "support/pdf_reader.h"
#include "support/qr_reader.h"
#include "support/scripted_dialogs.h"
#include "support/temp_app_dir.h"
#include "support/widget_driver.h"

using namespace werkbank;
using namespace werkbank::labels;
using platform::MsgResult;
using werkbank::testing::Control;
using werkbank::testing::WhenModalShows;

namespace {

// Holds one designer with the sample open as Karte.lbl. Tests index the sample's elements
// directly: 0 is the text "Muster", 1 the variable field and 2 the box, so the next element added
// is number 3.
class Designer : public ::testing::Test {
 protected:
  // The order matters: the program state is shared by the whole process and is reset before the
  // window is built, and the sample has to be on disk before ReloadDesigner reads it.
  void SetUp() override {
    launcher::State() = launcher::ProgramState{};
    form_ = std::make_unique<Eti_form>();
    form_->Document().directory = app_.Path();
    form_->Document().fileName = "Karte.lbl";
    SaveSample("Karte");
    form_->ReloadDesigner();
    form_->show();
    // Tests start with the field tool and no grid. Without a grid the step is one twip, so points
    // in the tests are not moved by snapping.
    ChooseTool(0);
    while (form_->GridLevel() > 0) Click("Tool_11");
    // Drops whatever messages the set-up caused, so a test can count its own from zero.
    dialogs_.Clear();
  }
  // A test may leave unsaved changes; marking the document clean keeps the window from asking
  // about them as it goes. The pointer is empty when a test has given up the fixture's window.
  void TearDown() override {
    if (form_) form_->Document().clean = true;
  }

  // A business card 4819 x 3118 twips with a text, a variable field and a box.
  void SaveSample(const QString& name) {
    LabelDocument document;
    document.directory = app_.Path();
    document.fileName = name + ".lbl";
    LabelElement text;
    text.kind = ElementKind::Text;
    text.text = "Muster";
    text.left = 300;
    text.top = 300;
    text.width = 900;
    text.height = 240;
    // The copy keeps the text's left edge and size, so the field lies below it at the same 300
    // twips; its shown text comes from the field number instead of the cleared text.
    LabelElement field = text;
    field.kind = ElementKind::VariableField;
    field.fieldNumber = 4;
    field.text.clear();
    field.top = 1200;
    LabelElement box;
    box.kind = ElementKind::Box;
    box.left = 2400;
    box.top = 1800;
    box.width = 1200;
    box.height = 600;
    box.thickness = 20;
    document.elements = {text, field, box};
    ASSERT_EQ(SaveLabelDocument(document).outcome, SaveOutcome::Saved);
  }

  // Buttons are found by object name, so the tests depend on the names and not on captions or
  // positions.
  void Click(const QString& name) { werkbank::testing::Click(Control<QAbstractButton>(*form_, name)); }
  void ChooseTool(int tool) { Click(QStringLiteral("Tool_%1").arg(tool)); }
  // Hands out the document's own list, so a test can change an element in place. A reference to
  // one element must not be kept across an action that may add another.
  QList<LabelElement>& Elements() { return form_->Document().elements; }

  // Builds the event by hand to control exactly which buttons count as held. The half pixel puts
  // the point in the middle of its pixel. A move names no button as its cause but still reports
  // those held down, as Qt does for a real drag. sendEvent returns after the handler has run, so
  // the result can be checked at once.
  void Mouse(QEvent::Type type, QPointF twips, Qt::MouseButtons buttons) {
    DrawingArea* area = form_->Drawing();
    const QPointF at = QPointF(area->ToPixels(twips)) + QPointF(0.5, 0.5);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, area->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(area, &event);
  }
  void Press(QPointF twips) { Mouse(QEvent::MouseButtonPress, twips, Qt::LeftButton); }
  // Reports the left button as held whether or not a press came before, so it can also show that a
  // finished drawing ignores further moves.
  void Drag(QPointF twips) { Mouse(QEvent::MouseMove, twips, Qt::LeftButton); }
  void Release(QPointF twips) { Mouse(QEvent::MouseButtonRelease, twips, Qt::NoButton); }
  void ClickAt(QPointF twips) {
    Press(twips);
    Release(twips);
  }
  // The twips of a pixel on the screen: what a click can hit.
  double Pixel() const { return 1 / form_->Drawing()->Scale(); }

  // Opens the stock dialog, acts in it and leaves it.
  void InStockDialog(std::function<void(QWidget&)> act) {
    // Armed before the dialog opens because ShowStockDialog returns only when the dialog is left;
    // the function passed in therefore has to close it.
    WhenModalShows("Eti_lay", std::move(act));
    form_->ShowStockDialog();
  }
  // QLineEdit does not emit editingFinished for setText, and that signal is what makes the dialog
  // check the field, so it is emitted by hand.
  static void Type(QWidget& dialog, const QString& field, const QString& text) {
    auto* edit = Control<QLineEdit>(dialog, field);
    edit->setFocus();
    edit->setText(text);
    emit edit->editingFinished();
  }
  static QString Text(QWidget& dialog, const QString& field) { return Control<QLineEdit>(dialog, field)->text(); }

  // Members are destroyed in reverse order, so the window goes first while its directory and the
  // scripted dialogs and sounds still exist.
  werkbank::testing::TempAppDir app_;
  platform::ScriptedDialogs dialogs_;
  platform::RecordingSoundOutput sounds_;
  std::unique_ptr<Eti_form> form_;
};

// Where the pixels of about that colour are.
QRect InkOf(const QImage& image, QColor colour) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
              std::abs(pixel.blue() - colour.blue()) <
          60)
        bounds |= QRect(x, y, 1, 1);
    }
  return bounds;
}

// The design as it prints, rendered at the screen's resolution from the label's corner on,
// as large as the drawing area.
QImage PaperOfDesigner(Eti_form& form) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("etikett.pdf");
  auto job = platform::PrintJob::StartPdf(pdf);
  if (!job) return {};
  LabelRunObserver observer;
  if (PrintLabelRun(*job, form.Document(), {SampleFieldValues()}, 0, observer) != RunResult::Printed) return {};
  if (!job->EndDoc()) return {};
  const int dpi = form.Drawing()->logicalDpiX();
  const StockHeader& stock = form.Document().stock;
  return werkbank::testing::RenderPdfPage(pdf, 1, dpi)
      .copy(qRound(stock.leftMargin * dpi / 1440.0), qRound(stock.topMargin * dpi / 1440.0), form.Drawing()->width(),
            form.Drawing()->height());
}

}  // namespace

TEST_F(Designer, ShowsTheDocumentWithEveryPartNamed) {
  EXPECT_EQ(form_->windowTitle(), "Visitenkarten und Etikettenprogramm       Datei:  Karte");
  for (const char* name :
       {"Tastenbereich", "Taste_Speichern_U", "Taste_Layout_U",  "Taste_Tool_U",   "Taste_Test_U",   "SSCommand1",
        "SSCommand2",    "Spalten",           "Reihen",          "Image1",         "Image4",         "Toolbar",
        "Lineal_HH",     "Lineal_HV",         "Lineal_VH",       "Lineal_VV",      "Eingabebereich", "HScroll1",
        "VScroll1",      "Eti_Bereich",       "Etikette_rechts", "Etikette_unten", "Randsteller_L",  "Randsteller_R",
        "Randsteller_O", "Randsteller_U",     "Randsteller_AH",  "Randsteller_AV", "X_linie",        "Y_linie",
        "X_linie_b",     "Y_linie_b",         "Neufeld",         "InBox"})
    Control(*form_, name);
  // The place in this list is the tool number passed to ChooseTool: 1 to 3 create texts, boxes and
  // lines, 4 and 5 change style and colour, 6 moves, 7 deletes, 8 and 9 turn a field variable or
  // fixed, and 10 and 11 make the grid finer or coarser.
  const char* captions[] = {"Felder", "Text",   "Box",  "Linie", "Art", "Farbe",
                            "schieb", "lösche", "frei", "fest",  "an",  "aus"};
  for (int k = 0; k < 12; ++k)
    EXPECT_EQ(Control<QToolButton>(*form_, QStringLiteral("Tool_%1").arg(k))->text(), QString::fromUtf8(captions[k]));
  for (const char* name : {"MenuDateiNeu", "MenuDateiOeffnen", "MenuDateiSpeichern", "MenuDateiSpeichernUnter",
                           "MenuDateiLöschen", "mnu_drucken", "mnu_Drucker_Einstellung", "MenuDateiBeenden"})
    EXPECT_NE(form_->findChild<QAction*>(QString::fromUtf8(name)), nullptr) << name;
  // The label true to scale: 4819 twips at the screen's logical DPI.
  EXPECT_NEAR(form_->Drawing()->width(), 4819 * form_->Drawing()->logicalDpiX() / 1440.0, 1);
  // The whole window has to fit a screen of 1024 by 768. At 96 DPI the label itself takes about
  // 321 pixels of the width.
  EXPECT_LE(form_->width(), 1024);
  EXPECT_LE(form_->height(), 768);
}

// Each field is corrected as soon as it is left, and the corrected text is what OK later stores.
// 36 cm exceeds 20000 twips and is cut back to 35,273, letters count as 0, and the column and row
// counts are held between 1 and 100.
TEST_F(Designer, StockFieldsAreCheckedWhenLeft) {
  InStockDialog([this](QWidget& dialog) {
    Type(dialog, "G_Etbreite", "36");
    EXPECT_EQ(Text(dialog, "G_Etbreite"), "35,273");
    Type(dialog, "G_Etbreite", "2,54");
    // Switching the unit rewrites the shown lengths and has to lead back to the same text, or
    // changing to inches and back would alter the label.
    werkbank::testing::Click(Control<QRadioButton>(dialog, "RadioInch"));
    EXPECT_EQ(Text(dialog, "G_Etbreite"), "1");
    werkbank::testing::Click(Control<QRadioButton>(dialog, "RadioCm"));
    EXPECT_EQ(Text(dialog, "G_Etbreite"), "2,54");
    Type(dialog, "G_Etbreite", "2,5");
    Type(dialog, "G_ORand", "Buchstaben");
    EXPECT_EQ(Text(dialog, "G_ORand"), "0");
    Type(dialog, "G_Spalten", "0");
    EXPECT_EQ(Text(dialog, "G_Spalten"), "1");
    Type(dialog, "G_Spalten", "-3");
    EXPECT_EQ(Text(dialog, "G_Spalten"), "1");
    Type(dialog, "G_Reihen", "250");
    EXPECT_EQ(Text(dialog, "G_Reihen"), "100");
    EXPECT_EQ(Control<QLineEdit>(*form_, "Reihen")->text(), "100") << "counts reach the designer at once";
    // The line height follows the font height at 1.2 times: 11 points give 13,2. Return would
    // normally press a dialog's default button, so the field has to keep the key to itself.
    auto* font = Control<QLineEdit>(dialog, "S_Höhe");
    font->setText("11");
    font->setFocus();
    QTest::keyClick(font, Qt::Key_Return);
    EXPECT_EQ(Text(dialog, "Z_Höhe"), "13,2");
    EXPECT_TRUE(dialog.isVisible()) << "Enter in the font height only sets the line height";
    werkbank::testing::Click(Control<QPushButton>(dialog, "OK"));
  });
  const StockHeader& stock = form_->Document().stock;
  // The last width typed counts: 2.5 cm is 1417.5 twips, rounded to 1418.
  EXPECT_EQ(stock.labelWidth, 1418);
  EXPECT_EQ(stock.topMargin, 0);
  EXPECT_EQ(stock.columns, 1);
  EXPECT_EQ(stock.rows, 100);
  // The line height is stored as a float, which cannot hold 13.2 exactly, so it is compared with a
  // float's tolerance.
  EXPECT_FLOAT_EQ(stock.fieldLineHeight, 13.2f);
  EXPECT_FALSE(form_->Document().clean);
}

// A margin of 20 cm and a width of 16 cm are each allowed, but together they are 20412 twips,
// beyond the limit of 20000. The check therefore has to wait for OK, and the dialog stays open so
// that the values can be corrected.
TEST_F(Designer, StockThatDoesNotFitIsRefusedAndTheDialogStays) {
  const StockHeader before = form_->Document().stock;
  InStockDialog([this](QWidget& dialog) {
    Type(dialog, "G_LRand", "20");
    Type(dialog, "G_Etbreite", "16");
    werkbank::testing::Click(Control<QPushButton>(dialog, "OK"));
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(dialogs_.Shown().size(), 1u);
    EXPECT_EQ(dialogs_.Shown()[0].text, "Werte überprüfen.");
    EXPECT_EQ(dialogs_.Beeps(), 1);
    werkbank::testing::Click(Control<QPushButton>(dialog, "Abbruch"));
  });
  EXPECT_EQ(form_->Document().stock, before);
}

TEST_F(Designer, ANewLineHeightMovesTheVariableFields) {
  // Puts the field off the 120 grid on purpose. Going from 12 to 24 points doubles 370 to 740, and
  // only snapping to the new grid of 240 then gives 720.
  Elements()[1].top = 370;
  InStockDialog([](QWidget& dialog) {
    Type(dialog, "Z_Höhe", "24");
    werkbank::testing::Click(Control<QPushButton>(dialog, "OK"));
  });
  EXPECT_EQ(Elements()[1].top, 720);  // 740 on the 240-twip grid
  EXPECT_EQ(Elements()[0].top, 300);  // texts stay
  ASSERT_FALSE(dialogs_.Shown().empty());
  // The user is told, since fields move that were not touched in the dialog.
  EXPECT_EQ(dialogs_.Shown().back().text, "Variable Felder werden angepasst");
}

// Drags the right handle to 200 pixels left of the left one. The label has to keep kHandleSpacing
// as its width, since a zero or negative width would bring the two handles together or swap them.
TEST_F(Designer, TheRightHandleStopsShortOfTheLeftOne) {
  auto* grip = Control(*form_, "Randsteller_R");
  auto* left = Control(*form_, "Randsteller_L");
  const QPoint start = grip->rect().center();
  QTest::mousePress(grip, Qt::LeftButton, {}, start);
  // The handle gets the events, so the target is translated from the left handle's coordinates
  // into its own by way of the screen.
  const QPoint far = grip->mapFromGlobal(left->mapToGlobal(QPoint(-200, 0)));
  QMouseEvent move(QEvent::MouseMove, QPointF(far.x(), start.y()), grip->mapToGlobal(QPointF(far.x(), start.y())),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grip, &move);
  EXPECT_EQ(form_->Document().stock.labelWidth, kHandleSpacing);
  QTest::mouseRelease(grip, Qt::LeftButton, {}, start);
  EXPECT_FALSE(form_->Document().clean);
  // The drawing area follows the new label width at the same scale.
  EXPECT_NEAR(form_->Drawing()->width(), kHandleSpacing * form_->Drawing()->Scale(), 1);
}

// With the field tool, a click on an empty place marks the spot and opens the list of fields. Only
// the height snaps to the field grid: 130 twips and a pixel more give 120, while the left edge
// stays near 1000 because no grid is switched on.
TEST_F(Designer, FieldsArePlacedOnTheFieldGrid) {
  WhenModalShows("El_felder", [this](QWidget& dialog) {
    EXPECT_TRUE(Control(*form_, "Neufeld")->isVisible());
    auto* list = Control<QListWidget>(dialog, "List1");
    ASSERT_EQ(list->count(), 8);
    // The fifth row stands for field number 5, as rows count from 0 and field numbers from 1. A
    // click on the row is enough to choose it and close the list.
    const QRect item = list->visualItemRect(list->item(4));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
  });
  ClickAt({1000, 130 + Pixel()});
  ASSERT_EQ(Elements().size(), 4);
  const LabelElement& field = Elements()[3];
  EXPECT_EQ(field.kind, ElementKind::VariableField);
  EXPECT_EQ(field.fieldNumber, 5);
  EXPECT_EQ(field.top, 120);
  EXPECT_NEAR(field.left, 1000, 2 * Pixel());
  EXPECT_FALSE(Control(*form_, "Neufeld")->isVisible());

  // Leaving the list by Abbrechen must not leave an element without a field behind.
  WhenModalShows("El_felder",
                 [](QWidget& dialog) { werkbank::testing::Click(Control<QPushButton>(dialog, "Abbrechen")); });
  ClickAt({2000, 2500});
  EXPECT_EQ(Elements().size(), 4);
}

// Typing happens in a line edit laid over the label. Return commits and hides it, and hiding can
// itself cost it the focus, so the commit on focus loss must not run a second time and add the
// text twice.
TEST_F(Designer, TextsAreTypedAndCommittedOnce) {
  ChooseTool(1);
  ClickAt({600, 2400});
  auto* box = Control<QLineEdit>(*form_, "InBox");
  ASSERT_TRUE(box->isVisible());
  QTest::keyClicks(box, "Hallo Welt");
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_FALSE(box->isVisible());
  ASSERT_EQ(Elements().size(), 4);
  EXPECT_EQ(Elements()[3].text, "Hallo Welt");
  EXPECT_GT(Elements()[3].width, 0);
  box->setFocus();
  box->clearFocus();
  EXPECT_EQ(Elements().size(), 4) << "a second focus loss commits nothing";

  // Blanks make nothing; an emptied text is deleted.
  ClickAt({600, 2700});
  QTest::keyClicks(box, "   ");
  // Tab ends the typing by moving the focus on instead of by Return, and blanks alone still create
  // nothing.
  QTest::keyClick(box, Qt::Key_Tab);
  EXPECT_EQ(Elements().size(), 4);
  // A click on an existing text, which begins at (300, 300), opens it for editing instead of
  // starting a new one.
  ClickAt({310, 310});
  EXPECT_EQ(box->text(), "Muster");
  box->clear();
  QTest::keyClick(box, Qt::Key_Return);
  // The emptied text stays in the list, marked as deleted, so the indices of the field and the box
  // do not shift.
  EXPECT_TRUE(Elements()[0].deleted);
}

// The press fixes one corner and each move sizes the shape from that corner, not from the previous
// point. Going from (600, 600) to (100, 100) therefore gives -500 by -500, whatever the moves in
// between.
TEST_F(Designer, BoxesAndLinesAreDrawnWithTheMouse) {
  ChooseTool(2);
  Press({600, 600});
  Drag({1800, 1500});
  Drag({100, 100});  // up and to the left of the corner
  Release({100, 100});
  ASSERT_EQ(Elements().size(), 4);
  EXPECT_EQ(Elements()[3].kind, ElementKind::Box);
  EXPECT_NEAR(Elements()[3].width, -500, 2 * Pixel());
  EXPECT_NEAR(Elements()[3].height, -500, 2 * Pixel());
  Drag({900, 900});  // the button is up: the box stays
  EXPECT_NEAR(Elements()[3].width, -500, 2 * Pixel());

  // The line follows the same path: 4000 - 3000 gives a width of 1000. Its thickness of 20 twips
  // is one point.
  ChooseTool(3);
  Press({3000, 300});
  Drag({4000, 800});
  Release({4000, 800});
  EXPECT_EQ(Elements()[4].kind, ElementKind::Line);
  EXPECT_EQ(Elements()[4].thickness, 20);
  EXPECT_NEAR(Elements()[4].width, 1000, 2 * Pixel());
}

// The place where an element is gripped stays under the pointer. The text at (300, 300) is taken
// 20 twips inside its corner, so dropping it at (1020, 620) puts the corner at (1000, 600).
TEST_F(Designer, MovingKeepsElementsOnTheLabel) {
  ChooseTool(6);
  Press({320, 320});
  Release({1020, 620});
  EXPECT_NEAR(Elements()[0].left, 1000, 2 * Pixel());
  EXPECT_NEAR(Elements()[0].top, 600, 2 * Pixel());
  // A text dropped outside the label goes back to where it was.
  Press({1020, 620});
  Release({-500, -500});  // dropped off the label
  EXPECT_NEAR(Elements()[0].left, 1000, 2 * Pixel());

  Press({2420, 1820});  // the box by its handle
  Drag({2920, 2020});
  EXPECT_NEAR(Elements()[2].left, 2900, 2 * Pixel());
  // A box moves during the drag, not at the drop, so each move is judged by itself: the one that
  // would leave the label is ignored and the last good position of 2900 stands. Its size is not
  // touched by moving.
  Drag({-3000, 2020});  // the corner would leave the label
  EXPECT_NEAR(Elements()[2].left, 2900, 2 * Pixel());
  Release({-3000, 2020});
  EXPECT_EQ(Elements()[2].width, 1200);
}

// Goes through the tools that change an element by a click on it. Answers for the font and colour
// choosers are set before the click that opens them.
TEST_F(Designer, StyleColourDeleteAndFieldKinds) {
  ChooseTool(4);
  dialogs_.AnswerFont(platform::FontChoice{"DejaVu Serif", 13, true, false, false});
  ClickAt({310, 1210});  // the variable field
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, "Die Schrifthöhe von Variable Felder\nkann nicht geändert werden");
  // The variable field keeps its height of 10 points because all variable fields share one, but it
  // does take the bold style from the same choice.
  EXPECT_EQ(Elements()[1].fontSize, 10);
  EXPECT_TRUE(Elements()[1].bold);

  dialogs_.AnswerFont(platform::FontChoice{"DejaVu Serif", 14, false, true, false});
  ClickAt({310, 310});
  EXPECT_EQ(Elements()[0].fontSize, 14);
  EXPECT_EQ(Elements()[0].fontName, "DejaVu Serif");
  EXPECT_EQ(Elements()[0].left, 300);

  ChooseTool(5);
  dialogs_.AnswerColour(QColor(255, 0, 0));
  ClickAt({2410, 1810});
  // A colour is stored with red in the lowest byte, so pure red is 255. The chooser is opened with
  // the element's present colour, here black.
  EXPECT_EQ(Elements()[2].colour, 255);
  EXPECT_EQ(dialogs_.ColourPresets().back(), QColor(Qt::black));

  ChooseTool(9);
  ClickAt({310, 1210});
  EXPECT_EQ(Elements()[1].kind, ElementKind::FixedField);
  ChooseTool(8);
  // Clears the earlier font message, so the one counted below comes from turning the field
  // variable. Turning it back can change its height and position, which is why the user is told.
  dialogs_.Clear();
  ClickAt({310, 1210});
  EXPECT_EQ(Elements()[1].kind, ElementKind::VariableField);
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, "Schrifthöhe und Position\nwerden angepasst");

  ChooseTool(7);
  ClickAt({2410, 1810});
  EXPECT_TRUE(Elements()[2].deleted);
  // A deleted box can no longer be hit at the place where it was.
  EXPECT_EQ(ElementAt(Elements(), {2410, 1810}), 0);
}

TEST_F(Designer, TheBoxDialogKeepsOnlyOneFill) {
  ChooseTool(4);
  WhenModalShows("El_bmp_col", [this](QWidget& dialog) {
    EXPECT_EQ(Text(dialog, "Dicke"), "1");
    dialogs_.AnswerColour(QColor(0, 0, 255));
    werkbank::testing::Click(Control<QPushButton>(dialog, "Farbe_wählen"));
    EXPECT_FALSE(Control<QPushButton>(dialog, "Bild_wählen")->isEnabled());
    Control<QLineEdit>(dialog, "Dicke")->setText("2,5");
    werkbank::testing::Click(Control<QPushButton>(dialog, "OK"));
  });
  ClickAt({2410, 1810});
  EXPECT_EQ(Elements()[2].fill, "COL:16711680");
  EXPECT_EQ(Elements()[2].thickness, 50);

  // A picture of an unknown kind is refused; a missing one is reported when drawn.
  WhenModalShows("El_bmp_col", [this](QWidget& dialog) {
    werkbank::testing::Click(Control<QPushButton>(dialog, "Farbe_löschen"));
    dialogs_.AnswerFile({platform::FileDialogResult::Outcome::Chosen, app_.FilePath("bild.gif")});
    werkbank::testing::Click(Control<QPushButton>(dialog, "Bild_wählen"));
    werkbank::testing::Click(Control<QPushButton>(dialog, "OK"));
  });
  dialogs_.Clear();
  ClickAt({2410, 1810});
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(dialogs_.Shown()[0].text, "Bildformat unbekannt!");
  EXPECT_EQ(Elements()[2].fill, "");

  Elements()[2].fill = "BMP:" + app_.FilePath("fort.bmp");
  dialogs_.Clear();
  form_->RedrawDrawingArea();
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, "File: " + app_.FilePath("fort.bmp") + " nicht gefunden!");
}

// There are three levels above none, so the fourth press in either direction only brings a
// message. At the default line height of 12 points the levels are 120, 60 and 30 twips.
TEST_F(Designer, GridButtonsStopAtBothEnds) {
  for (int press = 0; press < 4; ++press) Click("Tool_10");
  EXPECT_EQ(form_->GridLevel(), 3);
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, "Maximales Gitter erreicht.");
  EXPECT_EQ(form_->CurrentGridStep(), 30);
  for (int press = 0; press < 4; ++press) Click("Tool_11");
  EXPECT_EQ(form_->GridLevel(), 0);
  EXPECT_EQ(dialogs_.Shown().back().text, "Kein Gitter vorhanden.");
}

// With the toolbar hidden the delete tool is pressed and a text is clicked, yet neither may alter
// the document or mark it as changed.
TEST_F(Designer, AHiddenToolbarLeavesTheDesignAlone) {
  Click("Taste_Tool_U");
  EXPECT_FALSE(Control(*form_, "Toolbar")->isVisible());
  ChooseTool(7);
  ClickAt({310, 310});
  EXPECT_FALSE(Elements()[0].deleted);
  EXPECT_TRUE(form_->Document().clean);
}

// The fields in the main window keep the same limits as the stock dialog: 250 becomes 100 and 3,7
// is cut to 3.
TEST_F(Designer, ColumnsAndRowsAreClampedAndSaved) {
  auto* columns = Control<QLineEdit>(*form_, "Spalten");
  columns->setText("250");
  emit columns->editingFinished();
  EXPECT_EQ(columns->text(), "100");
  EXPECT_EQ(form_->Document().stock.columns, 100);
  columns->setText("3,7");
  emit columns->editingFinished();
  EXPECT_EQ(form_->Document().stock.columns, 3);
  auto* up = Control<platform::SpinButtons>(*form_, "Image1")->UpButton();
  werkbank::testing::Click(up);
  EXPECT_EQ(form_->Document().stock.columns, 4);
  // No editingFinished follows this setText. The arrow still has to start from the 100 in the
  // field and stop there, not count on from the 4 stored before.
  columns->setText("100");
  werkbank::testing::Click(up);
  EXPECT_EQ(columns->text(), "100");
}

// Cancel keeps the changed document open, No drops the change and Yes writes it first. Each round
// reloads the document because New may have replaced it with an untitled one.
TEST_F(Designer, TheSaveQuestionOnNewOpenAndEnd) {
  const struct {
    MsgResult answer;
    bool keptChanges;
    bool saved;
  } cases[] = {{MsgResult::Cancel, true, false}, {MsgResult::No, false, false}, {MsgResult::Yes, false, true}};
  for (const auto& c : cases) {
    form_->Document().fileName = "Karte.lbl";
    form_->ReloadDesigner();
    Elements()[0].text = "Geändert";
    form_->Document().clean = false;
    dialogs_.Clear();
    dialogs_.Answer(c.answer);
    form_->NewDocument();
    ASSERT_EQ(dialogs_.Shown().size(), 1u);
    EXPECT_EQ(dialogs_.Shown()[0].text, "Änderungen speichern?      Karte     ");
    EXPECT_EQ(dialogs_.Shown()[0].buttons, platform::MsgButtons::YesNoCancel);
    EXPECT_EQ(form_->Document().IsUntitled(), !c.keptChanges);
    // Reads the file into a separate document, so the check sees what was really saved and not
    // what the window holds.
    LabelDocument onDisk;
    onDisk.directory = app_.Path();
    onDisk.fileName = "Karte.lbl";
    LoadLabelDocument(onDisk);
    EXPECT_EQ(onDisk.elements[0].text, c.saved ? "Geändert" : "Muster");
    // The saved change would otherwise be the starting point of a later round.
    if (c.saved) SaveSample("Karte");
  }

  // Open: Cancel keeps the document; the chooser is not shown.
  form_->Document().clean = false;
  dialogs_.Answer(MsgResult::Cancel);
  form_->OpenDocument();
  EXPECT_FALSE(form_->Document().clean);

  // The end asks without Cancel.
  dialogs_.Clear();
  dialogs_.Answer(MsgResult::No);
  EXPECT_TRUE(form_->close());
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  // Closing offers no Cancel, so the question has just Yes and No. Its text ends in exactly four
  // blanks, while the one for New ends in five.
  EXPECT_EQ(dialogs_.Shown()[0].buttons, platform::MsgButtons::YesNo);
  EXPECT_TRUE(dialogs_.Shown()[0].text.endsWith("    ") && !dialogs_.Shown()[0].text.endsWith("     "));
}

// The list is in alphabetical order, which puts the new document before "Karte" in row 0. A
// document opened this way is also remembered for the next start.
TEST_F(Designer, OpenChoosesFromTheDocuments) {
  SaveSample("Aufkleber");
  WhenModalShows("Etiketten", [](QWidget& dialog) {
    auto* list = Control<QListWidget>(dialog, "List1");
    list->setCurrentRow(0);  // "Aufkleber"
    werkbank::testing::Click(Control<QPushButton>(dialog, "SSCommand1"));
  });
  form_->OpenDocument();
  EXPECT_EQ(form_->Document().DisplayName(), "Aufkleber");
  EXPECT_EQ(RememberedLabelDocument(), "Aufkleber");
  EXPECT_EQ(Elements().size(), 3);
}

TEST_F(Designer, SaveUnderAsksBeforeOverwriting) {
  SaveSample("Vorhanden");
  // With one element less than the file it might overwrite, the document has a different size on
  // disk, so an unwanted overwrite would show in the size check at the end.
  form_->Document().elements.removeLast();
  WhenModalShows("S_unter2", [this](QWidget& dialog) {
    // The blanks at the end have to be dropped before the name is compared, or the existing file
    // would not be recognised. Answering No keeps the dialog open for another name.
    Control<QLineEdit>(dialog, "Text1")->setText("Vorhanden  ");
    dialogs_.Answer(MsgResult::No);
    werkbank::testing::Click(Control<QPushButton>(dialog, "SSCommand1"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialogs_.Shown().back().text, "Datei existiert bereits, überschreiben ?");
    // A name that leads out of the document directory is refused; the dialog stays and no file
    // appears there.
    Control<QLineEdit>(dialog, "Text1")->setText("../draussen");
    werkbank::testing::Click(Control<QPushButton>(dialog, "SSCommand1"));
    EXPECT_TRUE(dialog.isVisible());
    Control<QLineEdit>(dialog, "Text1")->setText("Neu");
    werkbank::testing::Click(Control<QPushButton>(dialog, "SSCommand1"));
  });
  EXPECT_TRUE(form_->SaveDocumentUnder());
  EXPECT_EQ(form_->windowTitle(), "Visitenkarten und Etikettenprogramm       Datei:  Neu");
  // A file is made of records of 158 bytes, one for the document and one for each element: two
  // elements give 3 records, and the untouched file with three elements has 4.
  EXPECT_EQ(QFileInfo(app_.FilePath("Neu.lbl")).size(), 3 * 158);
  EXPECT_FALSE(QFileInfo::exists(app_.FilePath("../draussen.lbl")));
  EXPECT_EQ(QFileInfo(app_.FilePath("Vorhanden.lbl")).size(), 4 * 158);
}

// The second button, No, is the default, so a hasty Return deletes nothing. After Yes the file is
// gone and the designer holds an untitled document.
TEST_F(Designer, DeleteRemovesTheFileOnlyOnYes) {
  dialogs_.Answer(MsgResult::No);
  form_->DeleteDocument();
  EXPECT_TRUE(QFileInfo::exists(app_.FilePath("Karte.lbl")));
  EXPECT_EQ(dialogs_.Shown()[0].defaultButton, 2);
  dialogs_.Answer(MsgResult::Yes);
  form_->DeleteDocument();
  EXPECT_FALSE(QFileInfo::exists(app_.FilePath("Karte.lbl")));
  EXPECT_TRUE(form_->Document().IsUntitled());
  EXPECT_EQ(ReadSetting(kWerkbankSettings, "Visites", "Etikett", "@"), "");
}

TEST_F(Designer, OpenDesignerStartsNewWithoutARememberedDocument) {
  // OpenDesigner builds a window of its own, so the fixture's is given up first. The file goes
  // too, so the name remembered later in this test points to nothing.
  form_.reset();
  QFile::remove(app_.FilePath("Karte.lbl"));
  WhenModalShows("Eti_form", [](QWidget& window) {
    auto& designer = static_cast<Eti_form&>(window);
    EXPECT_TRUE(designer.Document().IsUntitled());
    EXPECT_EQ(designer.windowTitle(), "Visitenkarten und Etikettenprogramm       Datei:  (unbenannt)");
    window.close();
  });
  OpenDesigner(nullptr);
  RememberLabelDocument("Karte");  // remembered, but gone
  WhenModalShows("Eti_form", [](QWidget& window) {
    EXPECT_TRUE(static_cast<Eti_form&>(window).Document().IsUntitled());
    window.close();
  });
  OpenDesigner(nullptr);
}

// Prints the sample to a PDF and looks up the words by position. The scripted answer supplies the
// output file before the button is pressed, and no label.tst may be left in the directory
// afterwards.
TEST_F(Designer, TheTestPrintMatchesTheDrawing) {
  const QString pdf = app_.FilePath("test.pdf");
  dialogs_.AnswerFile({platform::FileDialogResult::Outcome::Chosen, pdf});
  Click("SSCommand2");
  EXPECT_FALSE(QFileInfo::exists(app_.FilePath("label.tst")));
  const werkbank::testing::PdfText text = werkbank::testing::ReadPdfText(pdf);
  ASSERT_TRUE(text.read) << qPrintable(text.error);
  const StockHeader& stock = form_->Document().stock;
  // PDF positions are in points and are multiplied by 20 to give twips. A missing word is reported
  // and gives the origin, so the test goes on without reading from an empty list.
  const auto at = [&](const QString& word) {
    const QList<werkbank::testing::PdfWord> found = text.Find(1, word);
    EXPECT_FALSE(found.isEmpty()) << qPrintable(word);
    return found.isEmpty() ? QPointF() : QPointF(found[0].xMin * 20, found[0].yMin * 20);
  };
  // Each word where the designer shows it: the label's corner plus the element's place.
  const QPointF muster = at("Muster");
  EXPECT_NEAR(muster.x(), stock.leftMargin + 300, 40);
  EXPECT_NEAR(muster.y(), stock.topMargin + 300, 80);
  // "Straße" is the sample value of the variable field, number 4, which stands at (300, 1200) on
  // the label. The sheet adds the margins to both coordinates.
  const QPointF strasse = at("Straße");
  EXPECT_NEAR(strasse.x(), stock.leftMargin + 300, 40);
  EXPECT_NEAR(strasse.y(), stock.topMargin + 1200, 80);
}

// The drawing area shows a label as it prints: what the paper shows is on the screen, in the
// same place, and what does not print (a box of no frame, a text beyond the label's edge) is
// not drawn as if it did.
TEST_F(Designer, TheDrawingAreaShowsWhatPrintsAndNothingElse) {
  const auto element = [](ElementKind kind, int left, int top, int width, int height, QColor colour) {
    LabelElement made;
    made.kind = kind;
    made.left = left;
    made.top = top;
    made.width = width;
    made.height = height;
    made.colour = static_cast<qint32>(platform::NumberFromColour(colour));
    made.fontSize = 20;
    made.bold = true;
    return made;
  };
  const QColor blue(0, 0, 200), green(0, 160, 0), purple(160, 0, 160);
  LabelElement printed = element(ElementKind::Text, 300, 300, 1500, 480, blue);
  printed.text = "Sichtbar";
  LabelElement unframed = element(ElementKind::Box, 300, 1200, 1200, 600, Qt::black);
  unframed.thickness = 0;
  unframed.fill = QStringLiteral("COL:%1").arg(platform::NumberFromColour(green));
  LabelElement beyond = element(ElementKind::Text, 4000, 2000, 1000, 480, purple);
  beyond.text = "Rand";
  Elements() = {printed, unframed, beyond};
  form_->RedrawDrawingArea();
  const QImage screen = form_->Drawing()->grab().toImage().convertToFormat(QImage::Format_RGB32);

  QTemporaryDir dir;
  const QString pdf = dir.filePath("etikett.pdf");
  auto job = platform::PrintJob::StartPdf(pdf);
  ASSERT_NE(job, nullptr);
  LabelRunObserver observer;
  ASSERT_EQ(PrintLabelRun(*job, form_->Document(), {SampleFieldValues()}, 0, observer), RunResult::Printed);
  ASSERT_TRUE(job->EndDoc());
  // The paper at the screen's resolution, from the label's corner on.
  const int dpi = form_->Drawing()->logicalDpiX();
  const StockHeader& stock = form_->Document().stock;
  const QImage paper = werkbank::testing::RenderPdfPage(pdf, 1, dpi)
                           .copy(qRound(stock.leftMargin * dpi / 1440.0), qRound(stock.topMargin * dpi / 1440.0),
                                 screen.width(), screen.height());
  ASSERT_FALSE(paper.isNull());

  const auto ink = InkOf;
  const QRect text = ink(paper, blue);
  ASSERT_FALSE(text.isEmpty());
  const QRect shown = ink(screen, blue);
  EXPECT_LE((shown.topLeft() - text.topLeft()).manhattanLength(), 3);
  EXPECT_LE((shown.bottomRight() - text.bottomRight()).manhattanLength(), 3);
  for (const QColor& notPrinted : {green, purple}) {
    EXPECT_TRUE(ink(paper, notPrinted).isEmpty()) << qPrintable(notPrinted.name());
    EXPECT_TRUE(ink(screen, notPrinted).isEmpty()) << qPrintable(notPrinted.name());
  }
  // Nothing of what only the designer shows (guides, frames, handles) reaches the paper.
  int marks = 0;
  for (int y = 0; y < paper.height(); ++y)
    for (int x = 0; x < paper.width(); ++x)
      if (qGray(paper.pixel(x, y)) < 245 && !text.adjusted(-2, -2, 2, 2).contains(x, y)) ++marks;
  EXPECT_EQ(marks, 0);
}

// The smallest window leaves part of the sheet outside the view. Events are processed before
// measuring, because the layout sets the final sizes only then.
TEST_F(Designer, DrawingNearTheEdgeScrollsTheViewOn) {
  form_->show();
  form_->resize(form_->minimumSize());
  QCoreApplication::processEvents();
  auto* across = Control<QScrollBar>(*form_, "HScroll1");
  auto* down = Control<QScrollBar>(*form_, "VScroll1");
  auto* area = Control(*form_, "Eingabebereich");
  // The sheet point at the visible area's bottom-right corner.
  const auto visibleEdge = [&] { return (QPointF(area->width(), area->height()) - form_->SheetOrigin()) * Pixel(); };
  // Two origins are in play: the visible edge is measured on the sheet, while mouse points count
  // from the label's corner. The margins are therefore subtracted before a point is passed on.
  const QPointF start = visibleEdge();
  const QPointF labelCorner(form_->Document().stock.leftMargin, form_->Document().stock.topMargin);

  ChooseTool(2);
  const QPointF middle = (start - labelCorner) / 2;
  Press(middle - QPointF(50, 50));
  Drag(middle);  // far from the edges: the view stays
  EXPECT_EQ(across->value(), 0);
  EXPECT_EQ(down->value(), 0);

  // A single move near the corner scrolls each bar by one step, not all the way.
  Drag(start - labelCorner - QPointF(100, 100));  // within 200 twips of both edges
  EXPECT_EQ(across->value(), across->singleStep());
  EXPECT_EQ(down->value(), down->singleStep());
  EXPECT_GT(visibleEdge().x(), start.x());  // the sheet moved with the scroll bars
  Release(start - labelCorner - QPointF(100, 100));

  // The same move after the release must leave the view alone, as scrolling belongs to drawing and
  // not to the pointer's position.
  Drag(start - labelCorner - QPointF(100, 100));  // no box being drawn: nothing scrolls
  EXPECT_EQ(across->value(), across->singleStep());
}

// Every way out of the designer asks about unsaved changes, and none asks without them;
// Escape while typing a text ends only the typing.
TEST_F(Designer, EveryWayOutAsksAboutUnsavedChangesOnly) {
  const struct {
    const char* way;
    std::function<void(Eti_form&)> leave;
  } ways[] = {
      {"Escape", [](Eti_form& form) { QTest::keyClick(&form, Qt::Key_Escape); }},
      {"close box", [](Eti_form& form) { form.close(); }},
      {"Beenden", [](Eti_form& form) { form.findChild<QAction*>("MenuDateiBeenden")->trigger(); }},
  };
  // Each way is tried unchanged and then changed. The window is reloaded and shown again each
  // time, because the round before closed it, and an answer is scripted only where a question is
  // expected.
  for (const auto& way : ways) {
    for (const bool changed : {false, true}) {
      SCOPED_TRACE(std::string(way.way) + (changed ? ", changed" : ", unchanged"));
      form_->Document().fileName = "Karte.lbl";
      form_->ReloadDesigner();
      form_->show();
      if (changed) {
        Elements()[0].text = "Geändert";
        form_->Document().clean = false;
      }
      dialogs_.Clear();
      if (changed) dialogs_.Answer(MsgResult::Yes);
      way.leave(*form_);
      EXPECT_FALSE(form_->isVisible());
      ASSERT_EQ(dialogs_.Shown().size(), changed ? 1u : 0u);
      if (changed) {
        LabelDocument onDisk;
        onDisk.directory = app_.Path();
        onDisk.fileName = "Karte.lbl";
        LoadLabelDocument(onDisk);
        EXPECT_EQ(onDisk.elements[0].text, "Geändert") << "Ja saves the change";
        // Restores the text on disk, since the next round reads the same file.
        SaveSample("Karte");
      }
    }
  }

  // Escape while a text is typed drops the typing and keeps the designer open.
  form_->ReloadDesigner();
  form_->show();
  dialogs_.Clear();
  ChooseTool(1);
  ClickAt({310, 310});
  auto* box = Control<QLineEdit>(*form_, "InBox");
  ASSERT_TRUE(box->isVisible());
  QTest::keyClicks(box, " und mehr");
  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_FALSE(box->isVisible());
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(Elements()[0].text, "Muster");
  EXPECT_TRUE(dialogs_.Shown().empty());
}

// A document that cannot be read is named with the real cause; the designer then holds an
// untitled document, so no save replaces the file, and the next good document opens as usual.
TEST_F(Designer, ADamagedDocumentIsReportedAndNeverSavedOver) {
  const QString dir = app_.Path();
  // Four things that carry a document's name but cannot be read as one. Opening a pipe could wait
  // for a writer without end, /dev/zero never runs out, a directory has no content to read, and
  // the last file is too big to load.
  const struct {
    const char* name;
    std::function<void(const QString&)> make;
    const char* cause;
  } cases[] = {
      {"Pipe.lbl", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
       "keine Datei, sondern ein Gerät oder eine Pipe"},
      {"Null.lbl", [](const QString& p) { ASSERT_TRUE(QFile::link("/dev/zero", p)); },
       "keine Datei, sondern ein Gerät oder eine Pipe"},
      {"Ordner.lbl", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }, "ein Ordner, keine Datei"},
      {"Riesig.lbl",
       [](const QString& p) {
         QFile file(p);
         // Sets the length to 2 GiB without writing the content. The cast comes before the shift
         // because 2 << 30 does not fit a 32-bit int.
         ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(qint64(2) << 30));
       },
       "zu groß"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir + "/" + c.name;
    c.make(path);
    const QFileInfo before(path);
    dialogs_.Clear();
    // Names the file directly and reloads, which takes the same path as the sample in the set-up.
    form_->Document().fileName = c.name;
    form_->ReloadDesigner();
    ASSERT_EQ(dialogs_.Shown().size(), 1u);
    EXPECT_TRUE(dialogs_.Shown()[0].text.contains(path)) << dialogs_.Shown()[0].text.toStdString();
    EXPECT_TRUE(dialogs_.Shown()[0].text.contains(QString::fromUtf8(c.cause)))
        << dialogs_.Shown()[0].text.toStdString();
    // The unreadable file's name must not stay attached, or a plain save would write to it.
    EXPECT_TRUE(form_->Document().IsUntitled());

    // Drawing and saving asks for a name instead of replacing the file.
    ChooseTool(2);
    Press({600, 600});
    Drag({1200, 1200});
    Release({1200, 1200});
    EXPECT_FALSE(form_->Document().clean);
    dialogs_.Clear();
    // Turns down the request for a name. That request has to come from SaveDocument because the
    // document is untitled by now.
    WhenModalShows("S_unter2", [](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); });
    form_->SaveDocument();
    const QFileInfo after(path);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after.isDir(), before.isDir());
    EXPECT_EQ(after.isSymLink(), before.isSymLink());
    form_->Document().clean = true;
  }
  // The next good document opens and shows its elements.
  dialogs_.Clear();
  // A failed load must leave nothing behind that disturbs the next one.
  form_->Document().fileName = "Karte.lbl";
  form_->ReloadDesigner();
  EXPECT_TRUE(dialogs_.Shown().empty());
  EXPECT_EQ(Elements().size(), 3);
  EXPECT_EQ(Elements()[0].text, "Muster");
}

// Escape in the stock dialog asks before a changed value is dropped ("Nein" drops it, "Ja"
// stores it as OK does); switching the unit alone is no change, and Abbruch never asks.
TEST_F(Designer, TheStockDialogAsksBeforeEscapeDropsAChange) {
  const StockHeader before = form_->Document().stock;
  const struct {
    const char* width;  // typed into the width; nothing: only the unit is switched
    std::optional<MsgResult> answer;
    bool stored;
  } cases[] = {{nullptr, std::nullopt, false}, {"5", MsgResult::No, false}, {"5", MsgResult::Yes, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width ? c.width : "unit only");
    // Each round starts from the original stock, because a stored width would otherwise be the
    // starting value of the next.
    form_->Document().stock = before;
    dialogs_.Clear();
    if (c.answer) dialogs_.Answer(*c.answer);
    InStockDialog([&](QWidget& dialog) {
      if (c.width) {
        // The typed 5 is read in the unit chosen at that moment, so centimetres are chosen first.
        // Stored, it is 5 * 567 = 2835 twips.
        werkbank::testing::Click(Control<QRadioButton>(dialog, "RadioCm"));
        Type(dialog, "G_Etbreite", c.width);
      } else {
        werkbank::testing::Click(Control<QRadioButton>(dialog, "RadioInch"));
      }
      QTest::keyClick(&dialog, Qt::Key_Escape);
      EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(dialogs_.Shown().size(), c.answer ? 1u : 0u);
    // Without a scripted answer no question may come up: switching to inches rewrites the text of
    // the fields but not the lengths they stand for.
    EXPECT_EQ(form_->Document().stock.labelWidth, c.stored ? 2835 : before.labelWidth);
  }
  dialogs_.Clear();
  // Abbruch is a clear decision to drop the input, so 6 cm, which would be 3402 twips, goes
  // without a question and the 2835 from the last round stays.
  InStockDialog([&](QWidget& dialog) {
    werkbank::testing::Click(Control<QRadioButton>(dialog, "RadioCm"));
    Type(dialog, "G_Etbreite", "6");
    werkbank::testing::Click(Control<QPushButton>(dialog, "Abbruch"));
  });
  EXPECT_TRUE(dialogs_.Shown().empty());
  EXPECT_EQ(form_->Document().stock.labelWidth, 2835);
}

// The text being typed shows as it is typed, in the element's font, above what the label
// holds beneath it: over a filled box, and in place of the old text when one is edited.
TEST_F(Designer, TypingShowsOnTheDrawingArea) {
  LabelElement filled;
  filled.kind = ElementKind::Box;
  filled.left = 300;
  filled.top = 1800;
  filled.width = 4000;
  filled.height = 900;
  filled.thickness = 20;
  filled.fill = QStringLiteral("COL:%1").arg(platform::NumberFromColour(QColor(0, 0, 160)));
  Elements().append(filled);
  form_->RedrawDrawingArea();
  // The dark pixels of the drawing area within a rectangle of twips.
  const auto inked = [this](QRectF twips) {
    QApplication::processEvents();
    const QImage image = form_->Drawing()->grab().toImage();
    const QRect pixels(form_->Drawing()->ToPixels(twips.topLeft()), form_->Drawing()->ToPixels(twips.bottomRight()));
    int dark = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
      for (int x = pixels.left(); x <= pixels.right(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        if (std::max({pixel.red(), pixel.green(), pixel.blue()}) < 110) ++dark;
      }
    return dark;
  };
  ChooseTool(1);
  ClickAt({600, 2000});
  auto* box = Control<QLineEdit>(*form_, "InBox");
  ASSERT_TRUE(box->isVisible());
  const int cursor = inked({600, 2000, 1500, 200});
  QTest::keyClicks(box, "WWWW");
  EXPECT_GT(inked({600, 2000, 1500, 200}), cursor + 8) << "the typed text over the filled box";

  // A click beside the field leaves it, and what was typed is kept.
  ClickAt({310, 310});
  ASSERT_EQ(Elements().size(), 5);
  EXPECT_EQ(Elements()[4].text, "WWWW");
  EXPECT_EQ(box->text(), "Muster");
  const int muster = inked({300, 300, 900, 240});
  EXPECT_GT(muster, 8);
  box->selectAll();
  QTest::keyClicks(box, "ii");
  EXPECT_EQ(inked({700, 300, 500, 240}), 0) << "the old text is covered";
  EXPECT_GT(inked({300, 300, 400, 240}), 0) << "the new one shows";
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(Elements()[0].text, "ii");
}

namespace {

// The desktop's own font dialog, with every other dialog scripted.
class RealFontDialog final : public platform::DialogService {
 public:
  explicit RealFontDialog(platform::ScriptedDialogs& scripted) : scripted_(scripted) { platform::SetDialogs(this); }
  ~RealFontDialog() override { platform::SetDialogs(&scripted_); }
  MsgResult ShowMessage(const platform::MessageRequest& request) override { return scripted_.ShowMessage(request); }
  platform::FileDialogResult ChooseFile(const platform::FileDialogRequest& request) override {
    return scripted_.ChooseFile(request);
  }
  void Beep() override { scripted_.Beep(); }
  std::optional<platform::PrinterSetupChoice> PrinterSetup(const platform::PrinterSetupRequest& request) override {
    return scripted_.PrinterSetup(request);
  }
  std::optional<platform::FontChoice> ChooseFont(const platform::FontChoice& preset) override {
    return real_.ChooseFont(preset);
  }

 private:
  platform::ScriptedDialogs& scripted_;
  platform::QtDialogService real_;
};

void WhenFontDialogShows(std::function<void(QFontDialog&)> act) {
  werkbank::testing::WhenWindowShows([](QWidget& window) { return qobject_cast<QFontDialog*>(&window) != nullptr; },
                                     [act](QWidget& window) { act(static_cast<QFontDialog&>(window)); }, "QFontDialog");
}

}  // namespace

// A font that the desktop lacks keeps its name through the font dialog unless the user picks
// another one, also when the dialog's size is refused for a variable field.
TEST_F(Designer, AFontThatIsNotInstalledKeepsItsName) {
  const QString missing = "Nirgendwo Grotesk";
  ASSERT_FALSE(QFontDatabase::hasFamily(missing));
  Elements()[0].fontName = missing;
  Elements()[1].fontName = missing;
  RealFontDialog fonts(dialogs_);
  ChooseTool(4);
  struct Case {
    int slot;
    double size;  // set in the dialog; 0 leaves it
    double storedSize;
  };
  for (const Case& c : {Case{1, 0, 10}, Case{1, 14, 14}, Case{2, 13, 10}}) {
    LabelElement& element = Elements()[c.slot - 1];
    const double size = c.size;
    WhenFontDialogShows([size](QFontDialog& fontDialog) {
      if (size > 0) {
        QFont font = fontDialog.currentFont();
        font.setPointSizeF(size);
        fontDialog.setCurrentFont(font);
      }
      fontDialog.accept();
    });
    ClickAt(QPointF(element.left, element.top) + QPointF(10, 10));
    EXPECT_EQ(element.fontName, missing) << c.slot << " " << c.size;
    EXPECT_EQ(element.fontSize, c.storedSize) << c.slot << " " << c.size;
  }
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(dialogs_.Shown().back().text, "Die Schrifthöhe von Variable Felder\nkann nicht geändert werden");

  // Arial, where it is missing, is shown as the font that draws it, and stays Arial.
  if (!QFontDatabase::hasFamily("Arial")) {
    Elements()[0].fontName = "Arial";
    QString shown;
    WhenFontDialogShows([&shown](QFontDialog& fontDialog) {
      shown = fontDialog.currentFont().family();
      fontDialog.accept();
    });
    ClickAt({310, 310});
    EXPECT_EQ(shown, QFontInfo(QFont("Arial")).family());
    EXPECT_EQ(Elements()[0].fontName, "Arial");
  }

  // Picking another font does change it.
  WhenFontDialogShows([](QFontDialog& fontDialog) {
    fontDialog.setCurrentFont(QFont("Liberation Serif", 10));
    fontDialog.accept();
  });
  ClickAt({310, 310});
  EXPECT_EQ(Elements()[0].fontName, "Liberation Serif");
}

// A text on a filled and framed box stays readable on the screen and on paper, also when the
// box was drawn upwards so that its stored top lies below the text.
TEST_F(Designer, TextsShowAboveTheBoxesTheyLieOn) {
  const QColor red(220, 0, 0), green(0, 170, 0);
  LabelElement box;
  box.kind = ElementKind::Box;
  box.left = 3900;
  box.top = 2400;
  box.width = -3600;
  box.height = -1200;
  box.thickness = 60;
  box.fill = QStringLiteral("COL:%1").arg(platform::NumberFromColour(green));
  LabelElement text;
  text.kind = ElementKind::Text;
  text.text = "Lesbar";
  text.left = 600;
  text.top = 1500;
  text.width = 1500;
  text.height = 480;
  text.fontSize = 24;
  text.bold = true;
  text.colour = static_cast<qint32>(platform::NumberFromColour(red));
  LabelElement onTheFrame = text;
  onTheFrame.text = "Rahmen";
  onTheFrame.left = 2400;
  onTheFrame.top = 1050;  // across the box's upper edge
  Elements() = {box, text, onTheFrame};
  form_->RedrawDrawingArea();
  const QImage screen = form_->Drawing()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage paper = PaperOfDesigner(*form_);
  ASSERT_FALSE(paper.isNull());
  const double scale = form_->Drawing()->Scale();
  // The red of both texts, whole, each where it stands, the same on the screen and on paper.
  for (const LabelElement& shown : {text, onTheFrame}) {
    const QRect place = QRectF(shown.left * scale, shown.top * scale, 1500 * scale, 480 * scale).toRect();
    const QRect onScreen = InkOf(screen.copy(place), red);
    const QRect onPaper = InkOf(paper.copy(place), red);
    EXPECT_GT(onPaper.width(), 30) << qPrintable(shown.text);
    EXPECT_LE(std::abs(onScreen.width() - onPaper.width()), 3) << qPrintable(shown.text);
    EXPECT_LE(std::abs(onScreen.height() - onPaper.height()), 3) << qPrintable(shown.text);
  }
}

// The pictures of the tool area keep their pictures with the keyboard focus, and "Maße" shows
// pressed while its dialog is open.
TEST_F(Designer, PictureButtonsShowTheirPictureWithFocusAndWhilePressed) {
  // The colours of the disk's, the ruler's, the toolbox's and the printer's pictures.
  const std::pair<const char*, QColor> pictures[] = {{"Taste_Speichern_U", QColor(40, 60, 140)},
                                                     {"Taste_Layout_U", QColor(250, 230, 120)},
                                                     {"Taste_Tool_U", QColor(200, 40, 40)},
                                                     {"Taste_Test_U", Qt::white}};
  QApplication::setActiveWindow(form_.get());
  for (const auto& [name, colour] : pictures) {
    auto* button = Control<QAbstractButton>(*form_, name);
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasFocus()) << name;
    const QImage grab = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Inside the focus mark, away from the button's own light edges.
    EXPECT_GT(InkOf(grab.copy(grab.rect().adjusted(4, 4, -4, -4)), colour).width(), 4) << name;
  }
  const QImage released = Control<QAbstractButton>(*form_, "Taste_Layout_U")->grab().toImage();
  bool pressed = false;
  QImage shown;
  WhenModalShows("Eti_lay", [&](QWidget& dialog) {
    auto* picture = Control<QAbstractButton>(*form_, "Taste_Layout_U");
    pressed = picture->isDown();
    shown = picture->grab().toImage();
    werkbank::testing::Click(Control<QPushButton>(dialog, "Abbruch"));
  });
  Click("Taste_Layout_U");
  EXPECT_TRUE(pressed);
  EXPECT_NE(shown, released);
  EXPECT_FALSE(Control<QAbstractButton>(*form_, "Taste_Layout_U")->isDown());
}

// The box dialog chooses what the designer shows and the paper prints: PNG, JPEG, SVG and
// the old types alike. A metafile is named as unreadable, and so is a file that exists but
// holds no picture, instead of being called missing.
TEST_F(Designer, TheBoxDialogTakesEveryPictureTypeThatPrints) {
  QImage png(40, 20, QImage::Format_RGB32);
  png.fill(QColor(0, 150, 0));
  ASSERT_TRUE(png.save(app_.FilePath("logo.png")));
  ASSERT_TRUE(png.save(app_.FilePath("logo.jpg")));
  app_.Write("bild.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                         R"(<rect width="40" height="20" fill="#009600"/></svg>)");
  app_.Write("alt.wmf", QByteArray("\xd7\xcd\xc6\x9a", 4) + QByteArray(40, '\0'));
  app_.Write("kaputt.png", "kein Bild");
  ChooseTool(4);
  for (const char* name : {"logo.png", "logo.jpg", "bild.svg"}) {
    QImage preview;
    WhenModalShows("El_bmp_col", [&](QWidget& dialog) {
      dialogs_.AnswerFile({platform::FileDialogResult::Outcome::Chosen, app_.FilePath(name)});
      werkbank::testing::Click(Control<QPushButton>(dialog, "Bild_wählen"));
      preview = Control<QLabel>(dialog, "Bild")->grab().toImage().convertToFormat(QImage::Format_RGB32);
      werkbank::testing::Click(Control<QPushButton>(dialog, "OK"));
    });
    dialogs_.Clear();
    ClickAt({2410, 1810});
    EXPECT_EQ(dialogs_.FileDialogsShown().back().filter, "Bilder|*.bmp;*.dib;*.ico;*.png;*.jpg;*.jpeg;*.svg;*.wmf");
    EXPECT_TRUE(dialogs_.Shown().empty()) << name << ": " << qPrintable(dialogs_.Shown().front().text);
    EXPECT_EQ(Elements()[2].fill, "BMP:" + app_.FilePath(name));
    EXPECT_GT(InkOf(preview, QColor(0, 150, 0)).width(), 10) << name;
    // The designer shows it in the box.
    const QImage screen = form_->Drawing()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double scale = form_->Drawing()->Scale();
    EXPECT_GT(
        InkOf(screen.copy(QRectF(2400 * scale, 1800 * scale, 1200 * scale, 600 * scale).toRect()), QColor(0, 150, 0))
            .width(),
        40)
        << name;
  }
  const struct {
    const char* name;
    const char* message;
  } refused[] = {
      {"alt.wmf", "Windows-Metadateien (WMF) werden nicht unterstützt."},
      {"kaputt.png", "Die Datei enthält kein Bild in einem bekannten Format (BMP, PNG, JPEG, GIF, SVG, ICO)."}};
  for (const auto& c : refused) {
    WhenModalShows("El_bmp_col", [&](QWidget& dialog) {
      werkbank::testing::Click(Control<QPushButton>(dialog, "Bild_löschen"));
      dialogs_.AnswerFile({platform::FileDialogResult::Outcome::Chosen, app_.FilePath(c.name)});
      werkbank::testing::Click(Control<QPushButton>(dialog, "Bild_wählen"));
      werkbank::testing::Click(Control<QPushButton>(dialog, "OK"));
    });
    dialogs_.Clear();
    ClickAt({2410, 1810});
    ASSERT_EQ(dialogs_.Shown().size(), 1u) << c.name;
    EXPECT_EQ(dialogs_.Shown()[0].text,
              QStringLiteral("Das Bild \"%1\" kann nicht gelesen werden.\n%2").arg(app_.FilePath(c.name), c.message));
    EXPECT_EQ(Elements()[2].fill, "");
  }
}

// The stock dialog's drawing is readable: no caption or field covers another, and each lies
// wholly inside a label of the drawing or wholly beside it, never across an edge.
TEST_F(Designer, TheStockDrawingKeepsItsCaptionsClearOfTheLabels) {
  InStockDialog([](QWidget& dialog) {
    QWidget* drawing = dialog.findChild<QWidget*>("Skizze");
    ASSERT_NE(drawing, nullptr);
    QList<QRect> labels;
    for (const char* name : {"Skizze_Etikett", "Skizze_rechts", "Skizze_unten"}) {
      QWidget* label = drawing->findChild<QWidget*>(name);
      ASSERT_NE(label, nullptr) << name;
      labels.append(label->geometry());
    }
    QList<std::pair<QString, QRect>> texts;
    for (QWidget* widget : drawing->findChildren<QWidget*>()) {
      if (!qobject_cast<QLabel*>(widget) && !qobject_cast<QLineEdit*>(widget)) continue;
      const QString what = qobject_cast<QLabel*>(widget) ? qobject_cast<QLabel*>(widget)->text() : widget->objectName();
      // What the caption's text takes, not the room its layout gives it.
      QRect place(widget->mapTo(drawing, QPoint()), widget->sizeHint().boundedTo(widget->size()));
      texts.append({what, place});
      EXPECT_TRUE(drawing->rect().contains(place)) << qPrintable(what);
      for (const QRect& label : labels)
        EXPECT_TRUE(label.contains(place) || !label.intersects(place)) << qPrintable(what);
    }
    ASSERT_EQ(texts.size(), 12);
    for (qsizetype i = 0; i < texts.size(); ++i)
      for (qsizetype j = i + 1; j < texts.size(); ++j)
        EXPECT_FALSE(texts[i].second.intersects(texts[j].second))
            << qPrintable(texts[i].first) << " / " << qPrintable(texts[j].first);
    werkbank::testing::Click(Control<QPushButton>(dialog, "Abbruch"));
  });
}

// At the designer's smallest size the toolbar's captions stay whole and apart: the buttons
// take more rows instead of squeezing.
TEST_F(Designer, AtItsSmallestSizeTheToolbarCaptionsStayWhole) {
  for (const QSize asked : {form_->minimumSize(), QSize(1000, 600)}) {
    form_->resize(asked);
    QApplication::processEvents();
    const QSize size = form_->size();
    EXPECT_EQ(size.width(), asked.width());
    QList<QRect> places;
    for (int k = 0; k < 12; ++k) {
      auto* button = Control<QToolButton>(*form_, QStringLiteral("Tool_%1").arg(k));
      const QRect place(button->mapTo(form_.get(), QPoint()), button->size());
      EXPECT_GE(button->width(), button->sizeHint().width()) << k << " at " << size.width();
      EXPECT_TRUE(form_->rect().contains(place)) << k << " at " << size.width();
      for (const QRect& other : places) EXPECT_FALSE(other.intersects(place)) << k << " at " << size.width();
      places.append(place);
    }
    // The tool area above it keeps its fields whole too.
    for (const char* name : {"Spalten", "Reihen", "SSCommand1", "SSCommand2"}) {
      QWidget* part = Control<QWidget>(*form_, name);
      const QRect place(part->mapTo(form_.get(), QPoint()), part->size());
      EXPECT_GE(part->height(), part->sizeHint().height()) << name << " at " << size.width();
      EXPECT_TRUE(form_->rect().contains(place)) << name << " at " << size.width();
      EXPECT_LT(place.bottom(), places.first().top()) << name << " at " << size.width();
    }
    // The drawing area is still below the toolbar.
    EXPECT_GT(form_->Drawing()->parentWidget()->mapTo(form_.get(), QPoint()).y(), places.last().bottom());
  }
}

// A product of the catalogue fills every stock value, to the twip in either unit: the user
// finds it by typing its maker and number and takes it with the keys alone.
TEST_F(Designer, AProductOfTheCatalogueFillsTheStockToTheTwip) {
  QTemporaryDir catalogue;
  {
    QFile file(catalogue.filePath("beispiel-templates.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0"?><Glabels-templates>
      <Template brand="Beispiel" part="3474" size="A4" _description="Adress-Etiketten">
        <Label-rectangle id="0" width="70mm" height="37mm" round="0">
          <Layout nx="3" ny="8" x0="4.5mm" y0="12.5" dx="72.5mm" dy="39mm"/>
        </Label-rectangle>
      </Template>
      <Template brand="Anders" part="1" size="A4" _description="Schilder">
        <Label-rectangle id="0" width="100mm" height="50mm" round="0">
          <Layout nx="2" ny="5" x0="5mm" y0="5mm" dx="100mm" dy="50mm"/>
        </Label-rectangle>
      </Template></Glabels-templates>)");
  }
  const QString installed = LabelStockCatalogueFolder();
  SetLabelStockCatalogueFolder(catalogue.path());
  for (const char* unit : {"RadioCm", "RadioInch"}) {
    SCOPED_TRACE(unit);
    form_->Document().stock = StockHeader{};
    InStockDialog([&](QWidget& dialog) {
      werkbank::testing::Click(Control<QRadioButton>(dialog, unit));
      auto* vorlage = Control<QPushButton>(dialog, "Vorlage");
      ASSERT_TRUE(vorlage->isEnabled());
      WhenModalShows("Vorlagen", [](QWidget& chooser) {
        QTest::keyClicks(Control<QLineEdit>(chooser, "Suche"), "beispiel 34");
        QTest::keyClick(Control<QLineEdit>(chooser, "Suche"), Qt::Key_Return);
      });
      vorlage->click();
      if (QString(unit) == "RadioCm") {
        EXPECT_EQ(Text(dialog, "G_Etbreite"), "7");
        EXPECT_EQ(Text(dialog, "G_AbstRechts"), "0,249");
      }
      EXPECT_EQ(Text(dialog, "G_Spalten"), "3");
      EXPECT_EQ(Control<QLineEdit>(*form_, "Reihen")->text(), "8");
      werkbank::testing::Click(Control<QPushButton>(dialog, "OK"));
    });
    const StockHeader& stock = form_->Document().stock;
    EXPECT_EQ(stock.labelWidth, 3969);
    EXPECT_EQ(stock.labelHeight, 2098);
    EXPECT_EQ(stock.leftMargin, 255);
    EXPECT_EQ(stock.topMargin, 250);
    EXPECT_EQ(stock.gapX, 141);
    EXPECT_EQ(stock.gapY, 113);
    EXPECT_EQ(stock.columns, 3);
    EXPECT_EQ(stock.rows, 8);
  }

  // Without the catalogue the button says why it cannot be used.
  SetLabelStockCatalogueFolder(catalogue.filePath("fehlt"));
  InStockDialog([](QWidget& dialog) {
    auto* vorlage = Control<QPushButton>(dialog, "Vorlage");
    EXPECT_FALSE(vorlage->isEnabled());
    EXPECT_EQ(vorlage->toolTip(), "Kein Etiketten-Katalog installiert");
    werkbank::testing::Click(Control<QPushButton>(dialog, "Abbruch"));
  });
  SetLabelStockCatalogueFolder(installed);
}

// "QR-Code der Karte" fills a box with the code of the card the address window shows, or of
// the sample card while it is closed; a box too small for it is told of once.
TEST_F(Designer, ABoxShowsTheShownCardAsAQrCode) {
  ChooseTool(4);
  WhenModalShows("El_bmp_col", [](QWidget& dialog) {
    werkbank::testing::Click(Control<QCheckBox>(dialog, "QR"));
    EXPECT_FALSE(Control<QPushButton>(dialog, "Farbe_wählen")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(dialog, "Bild_wählen")->isEnabled());
    werkbank::testing::Click(Control<QPushButton>(dialog, "OK"));
  });
  ClickAt({2410, 1810});
  EXPECT_EQ(Elements()[2].fill, "QR:");
  ASSERT_EQ(dialogs_.Shown().size(), 1u) << "the box of 1200 × 600 twips is too small";
  EXPECT_EQ(dialogs_.Shown()[0].text, "Das Feld ist für den QR-Code zu klein.");
  form_->RedrawDrawingArea();
  EXPECT_EQ(dialogs_.Shown().size(), 1u) << "told once";

  LabelElement& box = Elements()[2];
  box.left = 2400;
  box.top = 300;
  box.width = 2200;
  box.height = 2200;
  const auto shownCode = [this] {
    QApplication::processEvents();
    return werkbank::testing::ReadQrCode(form_->Drawing()->grab().toImage());
  };
  form_->RedrawDrawingArea();
  EXPECT_EQ(shownCode(), CardCode(SampleCard()));

  // The address window's fields, as the designer finds them by their names.
  QWidget adress;
  adress.setObjectName("Adress");
  addressbook::AddressCard card;
  card[addressbook::Name] = "Weiß";
  card[addressbook::Vorname] = "Änne";
  card[addressbook::Ort] = "Lübeck";
  for (int k = 0; k < addressbook::kFieldCount; ++k) {
    auto* field = new QLineEdit(card.fields[k], &adress);
    field->setObjectName(QStringLiteral("Text%1").arg(k + 1));
  }
  adress.show();
  form_->RedrawDrawingArea();
  EXPECT_EQ(shownCode(), CardCode(card));
  EXPECT_EQ(dialogs_.Shown().size(), 1u);
}

namespace {

// The designer as a screen reader hears it and the keyboard works it.
class DesignerByKeys : public Designer {
 protected:
  void SetUp() override {
    Designer::SetUp();
    QApplication::setActiveWindow(form_.get());
    form_->activateWindow();
  }
  // Tab pressed from control to control until the target has the focus; false after a
  // whole round without it.
  static bool TabTo(QWidget* target) {
    for (int press = 0; press < 120; ++press) {
      if (QApplication::focusWidget() == target) return true;
      QWidget* from = QApplication::focusWidget();
      if (!from) return false;
      QTest::keyClick(from, Qt::Key_Tab);
    }
    return QApplication::focusWidget() == target;
  }
  static void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
  QString DrawingName() const { return werkbank::testing::AccessibleName(form_->Drawing()); }
};

// What the designer tells a screen reader: every part named, the tools as buttons that stay
// pressed in, and every control within reach of Tab.
TEST_F(DesignerByKeys, EveryPartIsNamedAndHeardInItsRole) {
  EXPECT_EQ(werkbank::testing::UnnamedControls(*form_), QStringList());
  EXPECT_EQ(werkbank::testing::MisleadingControls(*form_), QStringList());
  for (const char* name : {"HScroll1", "VScroll1", "Eti_Bereich", "Randsteller_L", "Randsteller_R", "Randsteller_O",
                           "Randsteller_U", "Randsteller_AH", "Randsteller_AV"})
    EXPECT_NE(werkbank::testing::AccessibleName(Control(*form_, name)), "") << name;
  for (int k = 0; k < 10; ++k) {
    QWidget* tool = Control(*form_, QStringLiteral("Tool_%1").arg(k));
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(tool);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::Button) << k;
    EXPECT_TRUE(node->state().checkable) << k;
    EXPECT_EQ(node->state().checked, k == form_->CurrentTool()) << k;
    EXPECT_EQ(node->text(QAccessible::Name), static_cast<QToolButton*>(tool)->text()) << k;
  }
  // The arrows beside "Spalten" and "Reihen" are reached with Tab and pressed with Space.
  for (const auto& [spin, field] : {std::pair{"Image1", "Spalten"}, std::pair{"Image4", "Reihen"}}) {
    auto* up = Control<platform::SpinButtons>(*form_, spin)->UpButton();
    ASSERT_TRUE(TabTo(up)) << spin;
    auto* count = Control<QLineEdit>(*form_, field);
    const int before = count->text().toInt();
    QTest::keyClick(up, Qt::Key_Space);
    EXPECT_EQ(count->text().toInt(), before + 1) << field;
  }
}

// Tab goes through the elements, the arrows move them by the grid, Delete deletes as the
// tool "lösche" does, and each element is named by its kind and text as it is reached (the
// desktop walk hears the name change told to a screen reader).
TEST_F(DesignerByKeys, ElementsAreChosenMovedAndDeletedWithKeys) {
  DrawingArea* area = form_->Drawing();
  // One finer grid, with the key: 120 twips, and the field grid of 12 points.
  ASSERT_TRUE(TabTo(Control(*form_, "Tool_10")));
  Key(Qt::Key_Space);
  ASSERT_EQ(form_->GridLevel(), 1);
  ASSERT_EQ(form_->CurrentGridStep(), 120);

  ASSERT_TRUE(TabTo(area));
  EXPECT_EQ(DrawingName(), "Etikett: Text „Muster“, Element 1 von 3");
  Key(Qt::Key_Right);  // 300 is off the grid: the next grid point to the right
  EXPECT_EQ(Elements()[0].left, 480);
  EXPECT_EQ(Elements()[0].top, 300);
  Key(Qt::Key_Tab);
  EXPECT_EQ(DrawingName(), "Etikett: Variables Feld „Straße“, Element 2 von 3");
  Key(Qt::Key_Down);
  EXPECT_EQ(Elements()[1].top, 1320);  // one line of 12 points
  Key(Qt::Key_Tab);
  EXPECT_EQ(DrawingName(), "Etikett: Box, Element 3 von 3");
  Key(Qt::Key_Left);
  Key(Qt::Key_Up);
  EXPECT_EQ(QPointF(Elements()[2].left, Elements()[2].top), QPointF(2280, 1680));
  EXPECT_EQ(QApplication::focusWidget(), area);
  // Delete asks nothing, as the tool does not, and goes on with the element before.
  Key(Qt::Key_Delete);
  EXPECT_TRUE(Elements()[2].deleted);
  EXPECT_TRUE(dialogs_.Shown().empty());
  EXPECT_EQ(DrawingName(), "Etikett: Variables Feld „Straße“, Element 2 von 2");

  // An element is not moved off the label.
  Key(Qt::Key_Backtab);
  for (int press = 0; press < 10; ++press) Key(Qt::Key_Up);
  EXPECT_EQ(Elements()[0].top, 0);
  EXPECT_EQ(QApplication::focusWidget(), area);
  // Shift+Tab before the first element leaves the drawing area.
  Key(Qt::Key_Backtab);
  EXPECT_NE(QApplication::focusWidget(), area);
  EXPECT_EQ(DrawingName(), "Etikett");

  // The moves are changes of the document, saved with the key of "Speichern".
  EXPECT_FALSE(form_->Document().clean);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
  LabelDocument onDisk;
  onDisk.directory = app_.Path();
  onDisk.fileName = "Karte.lbl";
  LoadLabelDocument(onDisk);
  ASSERT_EQ(onDisk.elements.size(), 2);
  EXPECT_EQ(QPointF(onDisk.elements[0].left, onDisk.elements[0].top), QPointF(480, 0));
  EXPECT_EQ(onDisk.elements[1].top, 1320);
}

// A picture that is gone is told of when the design is laid out, not at every arrow key; an
// element deleted while selected (a text typed empty) is no longer worked by the keys.
TEST_F(DesignerByKeys, StepsAskNothingAndADeletedElementIsLeftAlone) {
  Elements()[2].fill = "BMP:" + app_.FilePath("fort.bmp");
  form_->RedrawDrawingArea();
  dialogs_.Clear();
  ASSERT_TRUE(TabTo(form_->Drawing()));
  for (int press = 0; press < 3; ++press) Key(Qt::Key_Right);
  EXPECT_EQ(Elements()[0].left, 345) << "three steps of a screen pixel";
  EXPECT_TRUE(dialogs_.Shown().empty());

  Elements()[0].deleted = true;
  const LabelElement before = Elements()[0];
  Key(Qt::Key_Right);
  Key(Qt::Key_Delete);
  EXPECT_EQ(Elements()[0], before);
  EXPECT_EQ(Elements().size(), 3);
  EXPECT_FALSE(Elements()[1].deleted);
}

// While the toolbar is hidden, the keys leave the design alone as clicks do.
TEST_F(DesignerByKeys, AHiddenToolbarLeavesTheDesignAloneForTheKeysToo) {
  ASSERT_TRUE(TabTo(Control(*form_, "Taste_Tool_U")));
  Key(Qt::Key_Space);
  ASSERT_FALSE(Control(*form_, "Toolbar")->isVisible());
  ASSERT_TRUE(TabTo(form_->Drawing()));
  Key(Qt::Key_Right);
  Key(Qt::Key_Delete);
  EXPECT_EQ(Elements()[0].left, 300);
  EXPECT_FALSE(Elements()[0].deleted);
  EXPECT_TRUE(form_->Document().clean);
}

// The margin handles are moved with the arrows of their direction by one tick of the rulers,
// and tell their value.
TEST_F(DesignerByKeys, MarginHandlesMoveByARulerTick) {
  struct Case {
    const char* handle;
    Qt::Key key;
    std::function<int(const StockHeader&)> value;
    int change;
  };
  const Case cases[] = {
      {"Randsteller_L", Qt::Key_Right, [](const StockHeader& s) { return s.leftMargin; }, 57},
      {"Randsteller_R", Qt::Key_Left, [](const StockHeader& s) { return s.labelWidth; }, -57},
      {"Randsteller_U", Qt::Key_Down, [](const StockHeader& s) { return s.labelHeight; }, 57},
      {"Randsteller_AV", Qt::Key_Up, [](const StockHeader& s) { return s.gapY; }, 0},         // not below 0
      {"Randsteller_O", Qt::Key_Right, [](const StockHeader& s) { return s.topMargin; }, 0},  // not its way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handle);
    QWidget* handle = Control(*form_, c.handle);
    ASSERT_TRUE(TabTo(handle));
    const int before = c.value(form_->Document().stock);
    Key(c.key);
    EXPECT_EQ(c.value(form_->Document().stock), before + c.change);
    EXPECT_EQ(handle->accessibleDescription(),
              FormatNumber(LengthInUnit(c.value(form_->Document().stock), LengthUnit::Centimetre)) + " cm");
  }
  EXPECT_FALSE(form_->Document().clean);
}

// Enter lets the tool in force act on the selected element as a click on it does.
TEST_F(DesignerByKeys, EnterUsesTheToolOnTheSelectedElement) {
  struct Case {
    const char* what;
    int tool;
    int tabs;  // Tab presses in the drawing area to the element
    std::function<void(platform::ScriptedDialogs&)> script;
    std::function<bool(const LabelElement&)> done;
    int beeps;
  };
  const Case cases[] = {
      {"Farbe on the text", 5, 0, [](platform::ScriptedDialogs& d) { d.AnswerColour(QColor(255, 0, 0)); },
       [](const LabelElement& e) { return e.colour == 0x0000FF; }, 0},
      {"Art on the text", 4, 0,
       [](platform::ScriptedDialogs& d) {
         FontChoice font;
         font.name = "Liberation Serif";
         font.size = 14;
         d.AnswerFont(font);
       },
       [](const LabelElement& e) { return e.fontName == "Liberation Serif" && e.fontSize == 14; }, 0},
      {"fest on the field", 9, 1, nullptr, [](const LabelElement& e) { return e.kind == ElementKind::FixedField; }, 0},
      {"frei on it again", 8, 1, nullptr, [](const LabelElement& e) { return e.kind == ElementKind::VariableField; },
       0},
      {"schieb leaves it to the arrows", 6, 2, nullptr, [](const LabelElement& e) { return e.left == 2400; }, 1},
      {"lösche on the box", 7, 2, nullptr, [](const LabelElement& e) { return e.deleted; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs_.Clear();
    if (c.script) c.script(dialogs_);
    const int beepsBefore = dialogs_.Beeps();
    // Tab reaches the tool in force; the arrows go on to the others in the toolbar.
    ASSERT_TRUE(TabTo(Control(*form_, QStringLiteral("Tool_%1").arg(form_->CurrentTool()))));
    QWidget* tool = Control(*form_, QStringLiteral("Tool_%1").arg(c.tool));
    for (int press = 0; press < 12 && QApplication::focusWidget() != tool; ++press)
      Key(c.tool > form_->CurrentTool() ? Qt::Key_Right : Qt::Key_Left);
    Key(Qt::Key_Space);
    ASSERT_EQ(form_->CurrentTool(), c.tool);
    ASSERT_TRUE(TabTo(form_->Drawing()));
    for (int tab = 0; tab < c.tabs; ++tab) Key(Qt::Key_Tab);
    const int slot = form_->SelectedElement();
    ASSERT_EQ(slot, c.tabs + 1);
    Key(Qt::Key_Return);
    EXPECT_TRUE(c.done(Elements()[slot - 1]));
    EXPECT_EQ(dialogs_.Beeps() - beepsBefore, c.beeps);
  }
}

}  // namespace
