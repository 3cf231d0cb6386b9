/*
 * Runs the label catalogue reader over XML files written to a temporary folder and over the
 * installed catalogue, and checks the products and notes that come back. The sample text serves
 * twice: read whole it must yield exactly three products, and cut short it stands for a damaged
 * file. The checks keep two kinds of damage apart: an unusable product drops out silently, while
 * an unusable file adds a line to the skipped list. Lengths are compared in twips, 1440 to the
 * inch, so the expected numbers are rounded conversions of the XML's values.
 */
#include "labels/label_stock_catalogue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/hang_guard.h"
#include "support/not_a_file.h"

using namespace werkbank::labels;
using werkbank::testing::HangGuard;

namespace {

// A failed ASSERT leaves this helper but not the calling test, which runs on and is marked as
// failed. The file closes on return, so the bytes are written out before the catalogue is read.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Three products of the kinds a maker sells: a round one this program cannot print on, one
// with gaps between its labels in points (the catalogue's unit when none is written), one on
// Letter in inches; one sold under a second number; and two damaged ones.
constexpr char kThreeProducts[] = R"(<?xml version="1.0"?>
<Glabels-templates>
  <!-- a comment, as the catalogue has many -->
  <Template brand="Beispiel" part="R-40" size="A4" _description="Runde Etiketten">
    <Meta category="label"/>
    <Label-round id="0" radius="20mm" waste="0mm">
      <Layout nx="4" ny="6" x0="10mm" y0="10mm" dx="50mm" dy="45mm"/>
    </Label-round>
  </Template>
  <Template brand="Beispiel" part="3474" size="A4" _description="Adress-Etiketten">
    <Label-rectangle id="0" width="70mm" height="37mm" round="2mm">
      <Markup-margin size="1mm"/>
      <Layout nx="3" ny="8" x0="4.5mm" y0="12.5" dx="72.5mm" dy="39mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Beispiel" part="3475" equiv="3474"/>
  <!-- damaged: a margin beyond any number, labels that overlap -->
  <Template brand="Kaputt" part="1" size="A4" _description="Riesenrand">
    <Label-rectangle id="0" width="70mm" height="37mm" round="0">
      <Layout nx="3" ny="8" x0="99999999999999999999999" y0="0" dx="70mm" dy="37mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Kaputt" part="2" size="A4" _description="Überlappend">
    <Label-rectangle id="0" width="70mm" height="37mm" round="0">
      <Layout nx="3" ny="8" x0="0" y0="0" dx="35mm" dy="37mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Amerika" part="5160" size="US-Letter" _description="Address   Labels">
    <Label-rectangle id="0" width="2.625in" height="1in" round="0.0625in">
      <Layout nx="3" ny="10" x0="0.1875in" y0="0.5in" dx="2.75in" dy="1in"/>
    </Label-rectangle>
  </Template>
</Glabels-templates>
)";

TEST(LabelStockCatalogue, GivesEachRectangularProductItsStockToTheTwip) {
  QTemporaryDir folder;
  Write(folder.filePath("beispiel-templates.xml"), kThreeProducts);

  const LabelStockCatalogue catalogue = ReadLabelStockCatalogue(folder.path());

  // The round, the oversized and the overlapping product leave no note here, because the file that
  // holds them is well-formed.
  EXPECT_TRUE(catalogue.skipped.isEmpty()) << catalogue.skipped.join('\n').toStdString();
  LabelProduct address;
  address.maker = "Beispiel";
  address.number = "3474";
  address.description = "Adress-Etiketten";
  address.paper = SheetPaper::A4;
  address.labelWidth = 3969;   // 70 mm
  address.labelHeight = 2098;  // 37 mm
  address.leftMargin = 255;    // 4.5 mm
  address.topMargin = 250;     // 12.5 points
  // Pitch and label are each rounded before the subtraction: 4110 - 3969 = 141, whereas converting
  // the 2.5 mm difference directly would give 142.
  address.gapX = 141;          // the 72.5 mm pitch (4110) less the label
  address.gapY = 113;          // the 39 mm pitch (2211) less the label
  address.columns = 3;
  address.rows = 8;
  // An equiv entry takes everything but its number from the product it refers to, the description
  // included.
  LabelProduct secondNumber = address;
  secondNumber.number = "3475";
  LabelProduct letter;
  letter.maker = "Amerika";
  letter.number = "5160";
  // The XML has three blanks between these words; the reader shrinks them to one.
  letter.description = "Address Labels";
  letter.paper = SheetPaper::Letter;
  letter.labelWidth = 3780;
  letter.labelHeight = 1440;
  letter.leftMargin = 270;
  letter.topMargin = 720;
  letter.gapX = 180;
  // A pitch of 1 in equals the label height, so the rows touch and the gap is 0. That is valid,
  // unlike the 35 mm pitch for 70 mm labels in the overlapping product.
  letter.gapY = 0;
  letter.columns = 3;
  letter.rows = 10;
  // A4 first, then Letter; the round labels and the damaged ones are left out.
  EXPECT_EQ(catalogue.products, (QList<LabelProduct>{address, secondNumber, letter}));
  // The size text converts twips back to millimetres with at most one decimal: 3969 gives 70
  // without a decimal, 3780 is 66.675 mm and gives 66,7 with a German comma.
  EXPECT_EQ(LabelSizeText(address), "70 × 37 mm");
  EXPECT_EQ(LabelSizeText(letter), "66,7 × 25,4 mm");
}

TEST(LabelStockCatalogue, SkipsWhatIsNoCatalogueFileWithANoteAndReadsTheRest) {
  QTemporaryDir folder;
  Write(folder.filePath("a-gut.xml"), kThreeProducts);
  // The cut falls inside the opening tag of product 3474, after the complete round one, so the XML
  // breaks off in the middle of an element.
  Write(folder.filePath("b-abgeschnitten.xml"), QByteArray(kThreeProducts).left(400));
  Write(folder.filePath("c-zufall.xml"), QByteArray("\x01\x02<<>>\xff\xfe", 10));
  ASSERT_TRUE(werkbank::testing::MakeNotAFile(werkbank::testing::NotAFile::Pipe, folder.filePath("d-pipe.xml")));
  ASSERT_TRUE(werkbank::testing::MakeNotAFile(werkbank::testing::NotAFile::DeviceLink, folder.filePath("e-null.xml")));
  {
    QFile huge(folder.filePath("f-riesig.xml"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // The cast comes before the shift because 2 << 30 does not fit a 32-bit int.
    ASSERT_TRUE(huge.resize(qint64(2) << 30));  // sparse: 2 GB that take no room
  }

  LabelStockCatalogue catalogue;
  {
    // The guard lives only in this block, so it covers the read alone; the catalogue is declared
    // outside to outlast it.
    HangGuard guard("reading a catalogue folder with a pipe and a device in it");
    catalogue = ReadLabelStockCatalogue(folder.path());
  }

  EXPECT_EQ(catalogue.products.size(), 3);
  // The loop below indexes skipped, so a wrong count must stop the test here.
  ASSERT_EQ(catalogue.skipped.size(), 5) << catalogue.skipped.join('\n').toStdString();
  // Notes come in file name order, each starting with the name. Where only the name is given, the
  // wording of the reason is left open.
  const QStringList expectedStarts = {"b-abgeschnitten.xml: Die Datei ist beschädigt", "c-zufall.xml: ", "d-pipe.xml: ",
                                      "e-null.xml: ", "f-riesig.xml: Die Datei ist zu groß"};
  for (qsizetype i = 0; i < expectedStarts.size(); ++i)
    EXPECT_TRUE(catalogue.skipped[i].startsWith(expectedStarts[i])) << catalogue.skipped[i].toStdString();
}

// The desktop's catalogue, which the install script installs: read whole, and the products
// users name when they buy labels are there with their sheets.
TEST(LabelStockCatalogue, ReadsTheDesktopsCatalogueWhole) {
  ASSERT_TRUE(LabelStockCatalogueInstalled()) << LabelStockCatalogueFolder().toStdString();
  const LabelStockCatalogue catalogue = ReadLabelStockCatalogue();
  EXPECT_TRUE(catalogue.skipped.isEmpty()) << catalogue.skipped.join('\n').toStdString();
  // A lower bound, so that the exact number of products in the installed catalogue does not
  // matter.
  EXPECT_GT(catalogue.products.size(), 500);
  // The pointer refers into catalogue.products and stays valid because the catalogue is const and
  // lives to the end of the test.
  const auto find = [&](const QString& maker, const QString& number) -> const LabelProduct* {
    for (const LabelProduct& product : catalogue.products)
      if (product.maker == maker && product.number == number) return &product;
    return nullptr;
  };
  const LabelProduct* zweckform = find("Zweckform", "3474");
  ASSERT_NE(zweckform, nullptr);
  EXPECT_EQ(zweckform->paper, SheetPaper::A4);
  EXPECT_EQ(zweckform->columns * zweckform->rows, 24);
  EXPECT_EQ(LabelSizeText(*zweckform), "70 × 37 mm");
  EXPECT_EQ(catalogue.products.first().paper, SheetPaper::A4);
  EXPECT_EQ(catalogue.products.last().paper, SheetPaper::Letter);
}

}  // namespace
