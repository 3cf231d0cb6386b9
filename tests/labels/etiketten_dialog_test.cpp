#include "labels/etiketten_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "labels/el_balken_window.h"
#include "labels/label_catalog.h"
#include "labels/label_print_commands.h"
#include "labels/label_store.h"
#include "launcher/program_state.h"
#include "platform/printer_setup.h"
#include "platform/sound_output.h"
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
  void SetUp() override {
    launcher::State() = launcher::ProgramState{};
    if (platform::HasPrinter()) GTEST_SKIP() << "prints to the real printer here";
  }

  // A document of 2 x 2 labels with the name line, saved under that name.
  void SaveDocument(const QString& name) const {
    LabelDocument document;
    document.directory = app_.Path();
    document.fileName = name + ".lbl";
    document.stock.columns = 2;
    document.stock.rows = 2;
    document.stock.labelWidth = 4000;
    document.stock.labelHeight = 2000;
    LabelElement field;
    field.kind = ElementKind::VariableField;
    field.fieldNumber = 2;
    field.width = 3000;
    field.height = 240;
    document.elements = {field};
    ASSERT_EQ(SaveLabelDocument(document).outcome, SaveOutcome::Saved);
  }
  void AnswerPdf() { dialogs_.AnswerFile({platform::FileDialogResult::Outcome::Chosen, Pdf()}); }
  QString Pdf() const { return app_.FilePath("bogen.pdf"); }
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
  EXPECT_EQ(list->indexAt(QPoint(2, 2)).row(), 15 - 12);  // scrolled so that it shows
  EXPECT_EQ(chooser.findChild<QCheckBox*>("alleKarten"), nullptr);
}

TEST_F(LabelWindows, WithoutDocumentsTheChooserSaysSoAndCloses) {
  EXPECT_FALSE(Etiketten::ChooseDocument("x"));
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, "Keine Datei vorhanden");
}

TEST_F(LabelWindows, PrintModeFillsASheetWithTheShownCard) {
  SaveDocument("Adressen");
  AnswerPdf();
  WhenModalShows("Etiketten", [](QWidget& chooser) {
    EXPECT_EQ(chooser.windowTitle(), "Etikett");
    Control<QPushButton>(chooser, "SSCommand1")->click();
  });
  Etiketten::PrintForCard(Card("Anna", "Meier"));
  const PdfText pdf = ReadPdfText(Pdf());
  ASSERT_TRUE(pdf.read) << pdf.error.toStdString();
  EXPECT_EQ(pdf.Find(1, "Meier").size(), 4);
  EXPECT_FALSE(LabelRunGuard::RunActive());
}

TEST_F(LabelWindows, PrintModePrintsOneLabelPerCardFromTheChosenLabel) {
  SaveDocument("Adressen");
  app_.Write("ADRESSEN.DAT", Card("Ute", "Zander").ToRecord() + Card("Karl", "Albers").ToRecord());
  AnswerPdf();
  WhenModalShows("Etiketten", [](QWidget& chooser) {
    Control<QCheckBox>(chooser, "alleKarten")->setChecked(true);
    Control<QSpinBox>(chooser, "abEtikett")->setValue(4);
    Control<QPushButton>(chooser, "SSCommand1")->click();
  });
  Etiketten::PrintForCard(Card("Anna", "Meier"));
  const PdfText pdf = ReadPdfText(Pdf());
  ASSERT_EQ(pdf.pages.size(), 2);
  EXPECT_EQ(pdf.Find(1, "Albers").size(), 1);  // the last label of the first sheet
  EXPECT_EQ(pdf.Find(2, "Zander").size(), 1);
  EXPECT_TRUE(pdf.Find(1, "Meier").isEmpty());
}

TEST_F(LabelWindows, TheCalibrationMovesEveryLabelAndTheTestSheetMarksTheCorner) {
  SaveDocument("Adressen");
  WhenModalShows("Etiketten", [](QWidget& chooser) {
    WhenModalShows("Kalibrierung", [](QWidget& dialog) {
      dialog.findChild<QDoubleSpinBox*>("Rechts")->setValue(2.0);
      dialog.findChild<QDoubleSpinBox*>("Unten")->setValue(-1.5);
      Control<QPushButton>(dialog, "Command1")->click();
    });
    Control<QPushButton>(chooser, "Kalibrieren")->click();
    Control<QPushButton>(chooser, "Command1")->click();
  });
  Etiketten::PrintForCard(Card("Anna", "Meier"));
  EXPECT_EQ(ReadCalibration("PDF"), (Calibration{2.0, -1.5}));

  AnswerPdf();
  ASSERT_EQ(PrintTestSheet(app_.FilePath("Adressen.lbl")), RunResult::Printed);
  const PdfText pdf = ReadPdfText(Pdf());
  const QList<werkbank::testing::PdfWord> names = pdf.Find(1, "Vorname/Name");
  ASSERT_EQ(names.size(), 4);
  // 2 mm to the right of and 1.5 mm above the paper's corner, where the margins of 567
  // twips would put the first label.
  EXPECT_NEAR(names[0].yMin * 20, 567 - 1.5 * 56.7, 3);
}

TEST_F(LabelWindows, ACancelInTheProgressWindowStopsTheRunAndSaysSo) {
  SaveDocument("Adressen");
  AnswerPdf();
  El_balken balken("PDF --> test");
  balken.Cancel();
  EXPECT_EQ(PrintTestSheet(app_.FilePath("Adressen.lbl"), nullptr, &balken), RunResult::Cancelled);
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(dialogs_.Shown().back().text, "Druck wurde abgebrochen.");
  EXPECT_EQ(dialogs_.Beeps(), 1);  // "Abbrechen" beeps

  LabelRunGuard running;
  EXPECT_EQ(PrintTestSheet(app_.FilePath("Adressen.lbl")), RunResult::Failed);
  EXPECT_EQ(dialogs_.FileDialogsShown().size(), 1u);  // the second run asked for nothing
}
