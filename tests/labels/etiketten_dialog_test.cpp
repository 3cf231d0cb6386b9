/*
 * Drives the label windows the way a user would and checks what ends up in the printed PDF, on
 * disk and in the message boxes. A test saves small label documents in a temporary application
 * directory, queues an answer for the file dialog, then clicks a control or calls the print
 * function and reads the PDF back. The fixture's recorders let a test count the dialogs shown.
 * Since the PDF runs share one output path, a result has to be read before the next run replaces
 * it. Work inside a blocking call, such as a modal dialog or a print run, is reached through
 * callbacks and timers set up before that call.
 */
#include "labels/etiketten_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "labels/drucken_dialog.h"
#include "labels/el_balken_window.h"
#include "labels/eti_form_window.h"
#include "labels/label_catalog.h"
#include "labels/label_print_commands.h"
#include "labels/label_store.h"
#include "launcher/program_state.h"
#include "platform/media/sound_output.h"
#include "support/accessibility_check.h"
#include "support/label_fixtures.h"
#include "support/media_doubles.h"
#include "support/pdf_reader.h"
#include "support/scripted_dialogs.h"
#include "support/temp_app_dir.h"
#include "support/widget_driver.h"

using namespace werkbank;
using namespace werkbank::labels;
using werkbank::testing::Control;
using werkbank::testing::PdfText;
using werkbank::testing::ReadPdfText;
using werkbank::testing::WhenModalShows;

namespace {

class LabelWindows : public ::testing::Test {
 protected:
  // The program state outlives a single test, so it is replaced with a fresh one; otherwise values
  // remembered by one test would leak into the next.
  void SetUp() override { launcher::State() = launcher::ProgramState{}; }

  // A document of 2 x 2 labels with the name line, saved under that name.
  void SaveDocument(const QString& name) const {
    // A failed ASSERT in a helper leaves the helper but not the calling test, which goes on
    // without the document and then fails at its own checks.
    ASSERT_TRUE(werkbank::testing::SaveNameLabels(app_.Path(), name + ".lbl"));
  }
  // Queues the answer for a file dialog, so it has to come before the call that opens one; each
  // further run that asks for a file needs its own call.
  void AnswerPdf() { dialogs_.AnswerFile({platform::FileDialogResult::Outcome::Chosen, Pdf()}); }
  QString Pdf() const { return app_.FilePath("bogen.pdf"); }
  // Builds a card with the three fields these tests rely on; the name goes into the Index field as
  // well.
  static addressbook::AddressCard Card(const QString& vorname, const QString& name) {
    addressbook::AddressCard card;
    card[addressbook::Vorname] = vorname;
    card[addressbook::Name] = name;
    card[addressbook::Index] = name;
    return card;
  }

  werkbank::testing::TempAppDir app_;
  platform::ScriptedDialogs dialogs_;
  platform::RecordingSoundOutput sounds_;
};

}  // namespace

TEST_F(LabelWindows, TheChooserListsTheDocumentsAndSelectsTheCurrentOne) {
  // Padding to two digits gives dok01 to dok20, so that alphabetical and numerical order agree.
  // Without it dok2 would sort after dok19 and the row numbers below would not hold.
  for (int n = 1; n <= 20; ++n) SaveDocument(QStringLiteral("dok%1").arg(n, 2, 10, QChar(u'0')));
  SaveDocument("Adressen");
  app_.Write("keins.txt", "x");
  const QStringList names = LabelDocumentNames();
  ASSERT_EQ(names.size(), 21);
  EXPECT_EQ(names.first(), "Adressen");  // letter case does not count
  EXPECT_EQ(names.last(), "dok20");

  Etiketten chooser(Etiketten::Mode::Open, names, "dok15");
  chooser.show();
  auto* list = Control<QListWidget>(chooser, "List1");
  EXPECT_EQ(chooser.windowTitle(), "Visites");
  EXPECT_EQ(list->currentItem()->text(), "dok15");
  // Adressen takes row 0, so dok15 sits in row 15. The list's top line must then be row 3, which
  // leaves twelve rows above the current one in view.
  EXPECT_EQ(list->indexAt(QPoint(2, 2)).row(), 15 - 12);  // scrolled so that it shows
  EXPECT_EQ(chooser.findChild<QCheckBox*>("alleKarten"), nullptr);
}

TEST_F(LabelWindows, WithoutDocumentsTheChooserSaysSoAndCloses) {
  // The fixture's directory holds no label document here, so the call returns false after one
  // message and no window waits for input.
  EXPECT_FALSE(Etiketten::ChooseDocument("x"));
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, "Keine Datei vorhanden");
}

TEST_F(LabelWindows, PrintModeFillsASheetWithTheShownCard) {
  SaveDocument("Adressen");
  AnswerPdf();
  // The callback refers to this local variable, so the card must live for as long as the chooser
  // may ask for it. Changing it after the window opens shows that the card is fetched on OK and
  // not on opening.
  addressbook::AddressCard shown = Card("Erna", "Alt");
  Etiketten* chooser = Etiketten::ShowForCard([&shown] { return shown; }, {});
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->windowTitle(), "Etikett");
  EXPECT_FALSE(chooser->isModal());
  shown = Card("Anna", "Meier");  // what the window shows when OK is pressed counts
  // The click returns after printing is done, so the PDF can be read on the next line.
  Control<QPushButton>(*chooser, "SSCommand1")->click();
  const PdfText pdf = ReadPdfText(Pdf());
  ASSERT_TRUE(pdf.read) << pdf.error.toStdString();
  // The sheet has 2 x 2 places and the one card fills them all, hence four hits.
  EXPECT_EQ(pdf.Find(1, "Meier").size(), 4);
  // The run must give up its guard at the end, or a later print would be refused.
  EXPECT_FALSE(LabelRunGuard::RunActive());
}

TEST_F(LabelWindows, PrintModePrintsOneLabelPerCardFromTheChosenLabel) {
  SaveDocument("Adressen");
  // The cards are stored with Zander ahead of Albers, the reverse of the expected print order, so
  // the test also shows that they are sorted before printing.
  app_.Write("ADRESSEN.DAT", Card("Ute", "Zander").ToRecord() + Card("Karl", "Albers").ToRecord());
  AnswerPdf();
  Etiketten* chooser = Etiketten::ShowForCard([] { return Card("Anna", "Meier"); }, {});
  ASSERT_NE(chooser, nullptr);
  Control<QCheckBox>(*chooser, "alleKarten")->setChecked(true);
  // Starting at label 4 of a four-label sheet leaves one free place on page 1. Albers takes it and
  // Zander moves on to page 2.
  Control<QSpinBox>(*chooser, "abEtikett")->setValue(4);
  Control<QPushButton>(*chooser, "SSCommand1")->click();
  const PdfText pdf = ReadPdfText(Pdf());
  ASSERT_EQ(pdf.pages.size(), 2);
  EXPECT_EQ(pdf.Find(1, "Albers").size(), 1);  // the last label of the first sheet
  EXPECT_EQ(pdf.Find(2, "Zander").size(), 1);
  // With all cards chosen, the card from the callback is not printed in addition.
  EXPECT_TRUE(pdf.Find(1, "Meier").isEmpty());
}

// Only the calibration sheet, printed from the calibration dialog, carries the cross at the
// first label's corner; test sheets and copies go on real stock and stay clean.
TEST_F(LabelWindows, TheCalibrationMovesEveryLabelAndOnlyItsOwnSheetMarksTheCorner) {
  SaveDocument("Adressen");
  Etiketten* chooser = Etiketten::ShowForCard([] { return Card("Anna", "Meier"); }, {});
  ASSERT_NE(chooser, nullptr);
  // The handler has to be registered before the click below, because that click stays inside the
  // modal dialog until the dialog closes.
  WhenModalShows("Kalibrierung", [](QWidget& dialog) {
    dialog.findChild<QDoubleSpinBox*>("Rechts")->setValue(2.0);
    dialog.findChild<QDoubleSpinBox*>("Unten")->setValue(-1.5);
    Control<QPushButton>(dialog, "Command1")->click();
  });
  Control<QPushButton>(*chooser, "Kalibrieren")->click();
  // The offsets are stored under the name of the output, in millimetres, with positive values
  // pointing right and down.
  EXPECT_EQ(ReadCalibration("PDF"), (Calibration{2.0, -1.5}));

  // The ink of the cross's arms: left of and above the corner, where no label reaches.
  const QPointF corner(567 + 2.0 * 56.7, 567 - 1.5 * 56.7);
  // One millimetre is 56.7 twips, so the corner lies at x = 567 + 113.4 = 680.4 and y = 567 -
  // 85.05 = 481.95. The function counts dark pixels along the two arms that lead away from this
  // point.
  const auto crossInk = [&](const QString& pdf) {
    const int dpi = 144;
    const QImage page = werkbank::testing::RenderPdfPage(pdf, 1, dpi);
    EXPECT_FALSE(page.isNull());
    // At 144 dpi a pixel is 10 twips wide. The arms are therefore sampled from 6 to 25 pixels away
    // from the corner and 3 pixels to either side, which tolerates rounding in the rendering and
    // makes 280 samples in all.
    const auto px = [dpi](double twips) { return qRound(twips * dpi / 1440); };
    int ink = 0;
    for (int d = px(60); d <= px(250); ++d)
      for (int across = -px(30); across <= px(30); ++across) {
        // This sample runs left along the horizontal arm, the next one up along the vertical arm.
        // The starting distance keeps label ink near the corner out of the count.
        if (qGray(page.pixel(px(corner.x()) - d, px(corner.y()) + across)) < 160) ++ink;
        if (qGray(page.pixel(px(corner.x()) + across, px(corner.y()) - d)) < 160) ++ink;
      }
    return ink;
  };
  AnswerPdf();
  ASSERT_EQ(PrintTestSheets(app_.FilePath("Adressen.lbl")), RunResult::Printed);
  const PdfText pdf = ReadPdfText(Pdf());
  // Word positions come in points of 20 twips each, so multiplying by 20 makes them comparable
  // with the corner. The tolerance of 3 twips is well below the shift of 85 twips under test.
  const QList<werkbank::testing::PdfWord> names = pdf.Find(1, "Vorname/Name");
  ASSERT_EQ(names.size(), 4);
  // 2 mm to the right of and 1.5 mm above the paper's corner, where the margins of 567
  // twips would put the first label.
  EXPECT_NEAR(names[0].yMin * 20, corner.y(), 3);
  EXPECT_EQ(crossInk(Pdf()), 0) << "a test sheet";
  AnswerPdf();
  ASSERT_EQ(PrintTestSheets(app_.FilePath("Adressen.lbl"), 2), RunResult::Printed);
  EXPECT_EQ(crossInk(Pdf()), 0) << "copies";

  AnswerPdf();
  // This time no offset is entered. The values stored earlier still apply, so the cross is looked
  // for at the same corner.
  WhenModalShows("Kalibrierung", [](QWidget& dialog) {
    Control<QPushButton>(dialog, "Kalibrierbogen")->click();
    Control<QPushButton>(dialog, "Command2")->click();
  });
  Control<QPushButton>(*chooser, "Kalibrieren")->click();
  EXPECT_GT(crossInk(Pdf()), 10) << "the calibration sheet";
  EXPECT_EQ(ReadPdfText(Pdf()).Find(1, "Vorname/Name").size(), 4);
  Control<QPushButton>(*chooser, "Command1")->click();
}

TEST_F(LabelWindows, CopiesGoIntoOneFileAndACancelStopsAfterTheCurrentLabel) {
  SaveDocument("Adressen");
  AnswerPdf();
  ASSERT_EQ(PrintTestSheets(app_.FilePath("Adressen.lbl"), 3), RunResult::Printed);
  EXPECT_EQ(ReadPdfText(Pdf()).pages.size(), 3);
  // Three copies are three pages of one file, so the user is asked for a file name once.
  EXPECT_EQ(dialogs_.FileDialogsShown().size(), 1u);

  // "Abbrechen" during the second sheet, after its first label.
  AnswerPdf();
  // A timer with interval 0 fires whenever the print run lets events through, which is the way to
  // press a button while the call below is still busy.
  int labelsSeen = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* balken = qobject_cast<El_balken*>(QApplication::activeWindow());
    // The active window may be another one or none at all, so a visible progress window among the
    // top-level windows takes precedence.
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* shown = qobject_cast<El_balken*>(window); shown && shown->isVisible()) balken = shown;
    if (!balken) return;
    const QString percent = balken->findChild<QLabel*>("Bar_Wert")->text();
    const QString sheet = balken->findChild<QLabel*>("Label1")->text();
    // The percentage counts within the sheet: one of four labels is 25%. The counter goes up only
    // when both texts match, so repeated timer ticks at the same label click just once.
    if (sheet == "Blatt  2  von  3" && percent == "25%" && ++labelsSeen == 1)
      balken->findChild<QPushButton*>("Abbrechen")->click();
  });
  poll.start(0);
  EXPECT_EQ(PrintTestSheets(app_.FilePath("Adressen.lbl"), 3), RunResult::Cancelled);
  poll.stop();
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(dialogs_.Shown().back().text, "Druck wurde abgebrochen.");
  const PdfText pdf = ReadPdfText(Pdf());
  // Sheet 1 is complete and sheet 2 was begun, so both are in the file even though the run was
  // cancelled; sheet 3 never starts.
  EXPECT_EQ(pdf.pages.size(), 2);
  EXPECT_LE(pdf.Find(2, "Vorname/Name").size(), 2);

  // Holding the guard here makes a run count as active, so the next call must fail before it opens
  // a file dialog. The count stays at the two dialogs of the earlier runs.
  LabelRunGuard running;
  EXPECT_EQ(PrintTestSheets(app_.FilePath("Adressen.lbl")), RunResult::Failed);
  EXPECT_EQ(dialogs_.FileDialogsShown().size(), 2u);  // the refused run asked for nothing
}

TEST_F(LabelWindows, TheCopiesDialogStepsWithinItsLimitsAndPrintsTheDocumentInMemory) {
  SaveDocument("Adressen");
  LabelDocument document;
  document.directory = app_.Path();
  document.fileName = "Adressen.lbl";
  ASSERT_TRUE(LoadLabelDocument(document).read);
  Drucken dialog(document);
  struct Case {
    const char* start;
    int step;
    bool repeat;
    const char* after;
  };
  // The limits are 1 and 99. A typed value beyond them, such as 150, is left alone by a single
  // step down, while a repeated step brings it to 99.
  const Case cases[] = {{"1", +1, false, "2"}, {"99", +1, false, "99"},   {"1", -1, false, "1"},
                        {"2", -1, false, "1"}, {"98", +1, true, "99"},    {"99", +1, true, "99"},
                        {"1", -1, true, "1"},  {"150", -1, false, "150"}, {"150", -1, true, "99"}};
  auto* field = Control<QLineEdit>(dialog, "Text5");
  for (const Case& c : cases) {
    field->setText(c.start);
    dialog.Step(c.step, c.repeat);
    EXPECT_EQ(field->text(), c.after) << c.start << " " << c.step << " " << c.repeat;
  }
  AnswerPdf();
  EXPECT_EQ(PrintTestSheets(document, 2), RunResult::Printed);
  EXPECT_EQ(ReadPdfText(Pdf()).pages.size(), 2);
  EXPECT_FALSE(app_.Exists("label.tst"));
  EXPECT_EQ(document.fileName, "Adressen.lbl");
  // The remembered name carries no extension, unlike the document's file name.
  EXPECT_EQ(RememberedLabelDocument(), "Adressen");  // printing changes no remembered document
}

// The designer prints the document it holds, unsaved changes and all, as its file would hold
// it, without writing a copy anywhere: an application directory that takes no file is no
// reason for a test print to fail.
TEST_F(LabelWindows, TheDesignerPrintsItsDocumentStraightFromMemory) {
  SaveDocument("Adressen");
  LabelDocument document;
  document.directory = app_.Path();
  document.fileName = "Adressen.lbl";
  ASSERT_TRUE(LoadLabelDocument(document).read);
  LabelElement added;
  added.text = "   Neu   ";
  added.top = 600;
  added.width = 1000;
  added.height = 240;
  document.elements.append(added);
  // The copy differs from the printable element in its text and left position alone, so its
  // absence from the sheet can be put down to the position.
  LabelElement tooFar = added;
  tooFar.text = "Weit";
  tooFar.left = 40000;  // beyond what a file can hold: a save leaves it out
  document.elements.append(tooFar);
  // A directory occupies the name label.tst, so any attempt to write a file of that name would
  // fail.
  ASSERT_TRUE(QDir(app_.Path()).mkdir("label.tst"));

  AnswerPdf();
  EXPECT_EQ(PrintTestSheets(document, 1), RunResult::Printed);
  const PdfText pdf = ReadPdfText(Pdf());
  EXPECT_EQ(pdf.Find(1, "Vorname/Name").size(), 4);
  EXPECT_EQ(pdf.Find(1, "Neu").size(), 4);
  EXPECT_TRUE(pdf.Find(1, "Weit").isEmpty());
  // Two records are on disk although the document in memory now has more elements, so printing
  // wrote nothing back.
  EXPECT_EQ(app_.Read("Adressen.lbl").size(), 2 * kLabelRecordSize);  // the file is as it was
}

TEST_F(LabelWindows, ScreenReadersCanNameEveryControl) {
  SaveDocument("Adressen");
  Etiketten chooser(Etiketten::Mode::Open, LabelDocumentNames(), "Adressen");
  El_balken balken("PDF-Datei --> bogen.pdf");
  LabelDocument document;
  Drucken copies(document);
  Eti_form designer;
  struct Case {
    const char* window;
    QWidget* widget;
  };
  // The windows are shown one after another because the checks look at a visible window; the name
  // in each row tells which one failed.
  for (const Case& c : {Case{"Etiketten", &chooser}, Case{"El_balken", &balken}, Case{"Drucken", &copies},
                        Case{"Eti_form", &designer}}) {
    c.widget->show();
    EXPECT_EQ(werkbank::testing::UnnamedControls(*c.widget), QStringList()) << c.window;
    EXPECT_EQ(werkbank::testing::MisleadingControls(*c.widget), QStringList()) << c.window;
    c.widget->hide();
  }
}

// While the copies print the launcher is out of the way; it is back when they are done.
TEST_F(LabelWindows, TheLauncherStepsAsideWhileCopiesPrint) {
  SaveDocument("Adressen");
  LabelDocument document;
  document.directory = app_.Path();
  document.fileName = "Adressen.lbl";
  ASSERT_TRUE(LoadLabelDocument(document).read);
  // Nothing hands this widget to the dialog. It is a visible top-level window with the object name
  // haupt.
  QWidget launcher;
  launcher.setObjectName("haupt");
  launcher.show();
  Drucken dialog(document);
  dialog.show();
  Control<QLineEdit>(dialog, "Text5")->setText("2");
  // Two flags are needed: the second alone would also stay false if the timer never caught the
  // progress window, while the first proves that it did.
  bool hiddenWhilePrinting = false;
  bool shownWhilePrinting = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (qobject_cast<El_balken*>(window) && window->isVisible()) {
        hiddenWhilePrinting |= !launcher.isVisible();
        shownWhilePrinting |= launcher.isVisible();
      }
  });
  poll.start(0);
  AnswerPdf();
  // The click prints both copies before it returns, so the timer does its sampling inside this
  // call and can be stopped right after it.
  Control<QPushButton>(dialog, "Command1")->click();
  poll.stop();
  EXPECT_EQ(ReadPdfText(Pdf()).pages.size(), 2);
  EXPECT_TRUE(hiddenWhilePrinting);
  EXPECT_FALSE(shownWhilePrinting);
  EXPECT_TRUE(launcher.isVisible());
}

// The chooser of the address window preselects the document last worked on, not the first.
TEST_F(LabelWindows, PrintModePreselectsTheCurrentDocument) {
  // Briefe is neither the first name in the list nor the last one saved, so neither of those could
  // be mistaken for the remembered document.
  for (const char* name : {"Adressen", "Briefe", "Visitenkarten"}) SaveDocument(name);
  RememberLabelDocument("Briefe");
  Etiketten* chooser = Etiketten::ShowForCard([] { return Card("Anna", "Meier"); }, {});
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(Control<QListWidget>(*chooser, "List1")->currentItem()->text(), "Briefe");
  chooser->close();
}
