/*
 * Prints label sheets to PDF and checks them by reading the words back or by rendering the page. A
 * typical test builds a stock and some elements, passes them through Sheet(), hands the result
 * with one set of field values per label to the fixture's Print(), and then looks at where the
 * words landed. PDF positions are in points and label designs in twips, so word positions are
 * multiplied by 20 before they are compared with a design. The observer collects what the run
 * reports and can ask it to stop. The run guard and the conversion of an address card to field
 * values are tested without a PDF.
 */
#include "labels/label_printer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "labels/label_document.h"
#include "platform/print/print_job.h"
#include "support/pdf_reader.h"
#include "support/qr_reader.h"

using namespace werkbank;
using namespace werkbank::labels;
using werkbank::testing::OnlyWord;
using werkbank::testing::PdfText;
using werkbank::testing::PdfWord;
using werkbank::testing::ReadPdfText;

namespace {

constexpr double kTolerance = 0.1;  // points: two twips

// A label is 3600 by 1440 twips, or 180 by 72 points. The counts are cast because the header
// stores them in 16 bits, so callers must stay within that range.
StockHeader Stock(int columns, int rows) {
  StockHeader stock;
  stock.topMargin = 720;
  stock.leftMargin = 360;
  stock.fieldFontHeight = 10;
  stock.fieldLineHeight = 12;
  stock.labelWidth = 3600;
  stock.labelHeight = 1440;
  stock.gapX = 180;
  stock.gapY = 90;
  stock.columns = static_cast<qint16>(columns);
  stock.rows = static_cast<qint16>(rows);
  return stock;
}

// Text and fill stay at their defaults; a test that needs them sets them afterwards.
LabelElement Element(ElementKind kind, int left, int top, int width = 1000, int height = 240) {
  LabelElement element;
  element.kind = kind;
  element.left = left;
  element.top = top;
  element.width = width;
  element.height = height;
  element.fontName = "Arial";
  element.fontSize = 10;
  return element;
}

// number counts from 1, like the numbers passed to Values().
LabelElement Field(ElementKind kind, int number, int left, int top) {
  LabelElement element = Element(kind, left, top);
  element.fieldNumber = number;
  return element;
}

// Takes the detour through the encoded bytes, so the tests print what a stored document would
// give, within the limits of the record format. The elements must therefore fit that format.
LabelDocument Sheet(const StockHeader& stock, const QList<LabelElement>& elements) {
  return PrintableDocument(EncodeLabelDocument(stock, elements).bytes).value();
}

// Takes field numbers, which start at 1, and stores at index number - 1: field 2 goes to
// values[1]. Fields that are not listed keep their default.
AddressFieldValues Values(std::initializer_list<std::pair<int, QString>> set) {
  AddressFieldValues values;
  for (const auto& [number, text] : set) values[number - 1] = text;
  return values;
}

// Keeps the latest progress and gathers every picture message in order, so a test can check both
// the texts and how often they came.
class CountingObserver : public LabelRunObserver {
 public:
  void Progress(int printed, int total) override {
    lastPrinted = printed;
    lastTotal = total;
  }
  // Relies on Progress having been called for each finished label: with cancelAfter at 5, the
  // answer turns to true once five are reported.
  bool CancelRequested() override { return cancelAfter >= 0 && lastPrinted >= cancelAfter; }
  void PictureNotDrawn(const QString& path, const QString& message) override {
    missing.append(path);
    messages.append(message);
  }

  int lastPrinted = 0;
  int lastTotal = 0;
  // Negative means never cancel; 0 would ask for it before the first label.
  int cancelAfter = -1;
  QStringList missing;
  QStringList messages;
};

class LabelPrinting : public ::testing::Test {
 protected:
  QString Pdf() const { return dir_.filePath("etiketten.pdf"); }

  // Prints one run into the fixture's PDF and returns its words. A second call in the same test
  // writes to the same path, while observer_ keeps its values from the first.
  PdfText Print(const LabelDocument& sheet, const QList<AddressFieldValues>& labels, int startAt = 0,
                RunResult expected = RunResult::Printed, const QMarginsF& unprintableEdge = {}) {
    auto job = platform::PrintJob::StartPdf(Pdf(), "Etiketten", unprintableEdge);
    EXPECT_NE(job, nullptr);
    // The function returns a value, so gtest's ASSERT macros cannot be used; this return keeps a
    // null job from being used below.
    if (!job) return {};
    EXPECT_EQ(PrintLabelRun(*job, sheet, labels, startAt, observer_), expected);
    // The document has to be finished before the file is read, also after a cancelled run.
    job->EndDoc();
    const PdfText text = ReadPdfText(Pdf());
    EXPECT_TRUE(text.read) << text.error.toStdString();
    return text;
  }

  QTemporaryDir dir_;
  CountingObserver observer_;
};

}  // namespace

TEST_F(LabelPrinting, FillsASheetRowByRowFromTheMarginsOfThePaper) {
  // Three columns by eight rows are 24 labels, so 26 need a second sheet with two on it.
  const LabelDocument sheet = Sheet(Stock(3, 8), {Field(ElementKind::FixedField, 1, 0, 0)});
  QList<AddressFieldValues> labels;
  for (int n = 1; n <= 26; ++n) labels.append(Values({{1, QStringLiteral("E%1").arg(n)}}));
  // A printer that cannot print near the edges must not move the labels: the margins count
  // from the paper's corner.
  const PdfText pdf = Print(sheet, labels, 0, RunResult::Printed, QMarginsF(300, 300, 300, 300));
  ASSERT_EQ(pdf.pages.size(), 2);
  for (int n = 0; n < 24; ++n) {
    const PdfWord word = OnlyWord(pdf, 1, QStringLiteral("E%1").arg(n + 1));
    // Across, the tolerance is 2 + 20 = 22 twips, as a letter's ink begins a little to the right
    // of its origin. Down the page 2 twips are enough.
    EXPECT_NEAR(word.xMin * 20, sheet.stock.LabelLeft(n), 20 * kTolerance + 20) << n;  // glyph side bearing
    EXPECT_NEAR(word.yMin * 20, sheet.stock.LabelTop(n), 20 * kTolerance) << n;
  }
  EXPECT_NEAR(OnlyWord(pdf, 1, "E1").yMin * 20, 720, 2);
  EXPECT_NEAR(OnlyWord(pdf, 2, "E25").yMin * 20, 720, 2);  // the next sheet starts at the top
  EXPECT_EQ(observer_.lastPrinted, 26);
}

TEST_F(LabelPrinting, StartsAtAChosenLabelOfAPartlyUsedSheet) {
  const LabelDocument sheet = Sheet(Stock(3, 8), {Field(ElementKind::FixedField, 1, 0, 0)});
  // The start position counts from 0: 22 = 7 × 3 + 1 is the middle label of the last row and 23
  // the right one. Both share one top, and the two labels exactly use up the sheet, so no second
  // page may appear.
  const PdfText pdf = Print(sheet, {Values({{1, "A"}}), Values({{1, "B"}})}, 22);
  ASSERT_EQ(pdf.pages.size(), 1);
  EXPECT_NEAR(OnlyWord(pdf, 1, "A").yMin * 20, sheet.stock.LabelTop(22), 2);
  EXPECT_NEAR(OnlyWord(pdf, 1, "B").yMin * 20, sheet.stock.LabelTop(23), 2);
  EXPECT_GT(OnlyWord(pdf, 1, "B").xMin, OnlyWord(pdf, 1, "A").xMin);
}

TEST_F(LabelPrinting, VariableFieldsOfOneTopFormALineAndEmptyLinesCloseUp) {
  // Name and town share a line; Zusatz has a line of its own; the street is below it.
  const QList<LabelElement> design = {
      Field(ElementKind::VariableField, 2, 100, 0), Field(ElementKind::VariableField, 5, 1500, 0),
      Field(ElementKind::VariableField, 3, 100, 240), Field(ElementKind::VariableField, 4, 100, 480)};
  const LabelDocument sheet = Sheet(Stock(1, 1), design);
  // The values end in a blank, as CardFieldValues delivers them. A field that holds nothing but
  // that blank counts as empty, and so does a line made only of such fields.
  const AddressFieldValues withoutZusatz =
      Values({{2, "Anna Meier "}, {3, " "}, {4, "Hauptstr. 1 "}, {5, "12345 Berlin "}});
  PdfText pdf = Print(sheet, {withoutZusatz});
  const PdfWord meier = OnlyWord(pdf, 1, "Meier");
  const PdfWord plz = OnlyWord(pdf, 1, "12345");
  EXPECT_NEAR(plz.yMin, meier.yMin, kTolerance);
  EXPECT_GT(plz.xMin, meier.xMax);       // one blank after the name,
  EXPECT_LT(plz.xMin, meier.xMax + 10);  // not at the field's own place (1500 twips)
  // The empty line lets the street move up into it: one line height (12 pt).
  EXPECT_NEAR(OnlyWord(pdf, 1, "Hauptstr.").yMin - meier.yMin, 12, kTolerance);

  // Index 2 is field 3, the line between name and street. Once it has text, the street is two line
  // heights below the name, 2 × 12 = 24 points.
  AddressFieldValues withZusatz = withoutZusatz;
  withZusatz[2] = "c/o Schmidt ";
  pdf = Print(sheet, {withZusatz});
  EXPECT_NEAR(OnlyWord(pdf, 1, "Hauptstr.").yMin - OnlyWord(pdf, 1, "Meier").yMin, 24, kTolerance);
}

TEST_F(LabelPrinting, AFieldIsCutBeforeTheBoxToItsRightAndAtTheLabelEdge) {
  // The box covers heights 0 to 600. The street at 100 runs into it and must end at 360 + 2000 =
  // 2360 twips from the paper's edge; the field at 900 lies below the box and may run on to 360 +
  // 3600 = 3960.
  LabelElement box = Element(ElementKind::Box, 2000, 0, 800, 600);
  box.thickness = 10;
  const LabelDocument sheet = Sheet(Stock(1, 1), {Field(ElementKind::VariableField, 4, 100, 100), box,
                                                  Field(ElementKind::VariableField, 1, 100, 900)});
  const QString street = "Sehrlangestraßenname";
  const QString anrede = QString(60, u'W');
  const PdfText pdf = Print(sheet, {Values({{4, street}, {1, anrede}})});
  const QList<PdfWord> words = pdf.OnPage(1);
  QString printedStreet;
  QString printedAnrede;
  for (const PdfWord& word : words) {
    if (word.text.startsWith("Sehr")) {
      printedStreet = word.text;
      EXPECT_LE(word.xMax * 20, 360 + 2000 + 2);  // ends before the box
    }
    if (word.text.startsWith("WW")) {
      printedAnrede = word.text;
      EXPECT_LE(word.xMax * 20, 360 + 3600 + 2);  // ends at the label's edge
    }
  }
  EXPECT_TRUE(street.startsWith(printedStreet));
  EXPECT_LT(printedStreet.size(), street.size());
  // The lower bounds keep a cut that comes far too early from passing, and they also fail if the
  // word was not found at all.
  EXPECT_GT(printedStreet.size(), 3);
  EXPECT_LT(printedAnrede.size(), anrede.size());
  EXPECT_GT(printedAnrede.size(), 10);
}

TEST_F(LabelPrinting, AMissingPictureIsToldOncePerRunAndTheRestPrints) {
  // Two boxes fail for different reasons: the first names a file that does not exist, the second a
  // folder, which exists but holds no image data.
  LabelElement picture = Element(ElementKind::Box, 0, 0, 500, 500);
  picture.fill = "BMP:" + dir_.filePath("weg.bmp");
  LabelElement folder = Element(ElementKind::Box, 600, 0, 500, 500);
  folder.fill = "BMP:" + dir_.path();
  const LabelDocument sheet = Sheet(Stock(2, 2), {picture, folder, Element(ElementKind::Text, 0, 600)});
  Print(sheet, QList<AddressFieldValues>(4, SampleFieldValues()));
  // Four labels with two bad pictures each would give eight reports if they were not held to one
  // per path.
  EXPECT_EQ(observer_.missing, (QStringList{dir_.filePath("weg.bmp"), dir_.path()}));
  // What is not there is missing; what is there but no picture says so.
  ASSERT_EQ(observer_.messages.size(), 2);
  EXPECT_EQ(observer_.messages[0], "File: " + dir_.filePath("weg.bmp") + " nicht gefunden!");
  EXPECT_TRUE(observer_.messages[1].startsWith("Das Bild \"" + dir_.path() + "\" kann nicht gelesen werden."))
      << qPrintable(observer_.messages[1]);
  EXPECT_EQ(observer_.lastPrinted, 4);
}

TEST_F(LabelPrinting, ACancelStopsAfterTheCurrentLabel) {
  LabelElement text = Element(ElementKind::Text, 0, 0);
  text.text = "Etikett";
  const LabelDocument sheet = Sheet(Stock(3, 8), {text});
  // The observer asks to stop once five of the 24 labels are reported, and exactly those five must
  // be in the PDF.
  observer_.cancelAfter = 5;
  const PdfText pdf = Print(sheet, QList<AddressFieldValues>(24, SampleFieldValues()), 0, RunResult::Cancelled);
  EXPECT_EQ(pdf.Find(1, "Etikett").size(), 5);
}

TEST_F(LabelPrinting, ElementsBeyondTheLabelAndLinesWithoutHeightDoNoHarm) {
  LabelElement flat = Element(ElementKind::Line, 1000, 0, 500, 0);  // would divide by zero
  // The right edge would be at 3000 + 1000 = 4000, past the label's 3600, so the element is left
  // out as a whole and not cut.
  LabelElement tooWide = Element(ElementKind::Text, 3000, 0, 1000, 240);
  tooWide.text = "Zubreit";
  const LabelDocument sheet = Sheet(Stock(1, 1), {flat, tooWide, Field(ElementKind::VariableField, 2, 0, 0)});
  const LabelLayout layout = LayOutLabel(sheet.stock, sheet.elements);
  // The two lists run in parallel, one limit for each element kept in the layout, so dropping an
  // element must not put them out of step.
  EXPECT_EQ(layout.fieldLimit.size(), layout.elements.size());
  const PdfText pdf = Print(sheet, {Values({{2, "Anna Meier"}})});
  EXPECT_TRUE(pdf.Find(1, "Zubreit").isEmpty());
  EXPECT_EQ(pdf.Find(1, "Meier").size(), 1);
}

TEST(LabelRunGuard, RefusesASecondRunWhileOneIsActive) {
  {
    // The run belongs to the first guard for as long as that object lives. There is no release
    // call: leaving the block frees it for the next guard.
    LabelRunGuard first;
    EXPECT_TRUE(first.Acquired());
    LabelRunGuard second;
    EXPECT_FALSE(second.Acquired());
    EXPECT_TRUE(LabelRunGuard::RunActive());
  }
  EXPECT_FALSE(LabelRunGuard::RunActive());
  LabelRunGuard again;
  EXPECT_TRUE(again.Acquired());
}

TEST(CardFieldValues, TakeTheCardsFieldsEachWithOneBlank) {
  addressbook::AddressCard card;
  card[addressbook::Anrede] = "Frau";
  // The surplus blanks are there to be removed; the result must end in exactly one.
  card[addressbook::Name] = "Meier   ";
  card[addressbook::Vorname] = "Anna";
  card[addressbook::Plz] = "12345";
  card[addressbook::Ort] = "Berlin";
  const AddressFieldValues values = CardFieldValues(card);
  EXPECT_EQ(values[0], "Frau ");
  EXPECT_EQ(values[1], "Anna Meier ");
  // An empty field still gets its blank, the form in which the variable lines treat it as empty.
  EXPECT_EQ(values[2], " ");
  EXPECT_EQ(values[4], "12345 Berlin ");
  card[addressbook::Vorname] = "";
  // Without a first name, the blank that would separate it from the surname must go too.
  EXPECT_EQ(CardFieldValues(card)[1], "Meier ");
}

// A box filled with "QR:" prints each card as a vCard a phone's camera reads back whole,
// umlauts and all; a box too small for modules a camera can tell apart is told of once per
// run and stays empty.
TEST_F(LabelPrinting, ABoxFilledWithQrPrintsEachCardAsACodeAPhoneReads) {
  using addressbook::AddressCard;
  namespace a = addressbook;
  AddressCard koeln;
  koeln[a::Anrede] = "Herrn";
  koeln[a::Vorname] = "Jörg";
  koeln[a::Name] = "Müßig";
  koeln[a::Strasse] = "Königstraße 5";
  koeln[a::Plz] = "50667";
  koeln[a::Ort] = "Köln";
  koeln[a::Telefon] = "0221 123456";
  koeln[a::Anmerkung1] = "Gärtnerei";
  AddressCard bonn;
  bonn[a::Name] = "Ärztehaus am Rhein";
  bonn[a::Ort] = "Bonn";
  // A box of 3.2 cm holds the code of a whole card; 0.9 cm does not.
  LabelElement code = Element(ElementKind::Box, 1700, 100, 1800, 1800);
  code.fill = "QR:";
  code.thickness = 0;
  LabelElement small = Element(ElementKind::Box, 100, 600, 510, 510);
  small.fill = "QR:";
  small.thickness = 0;
  StockHeader stock = Stock(2, 1);
  // The large code ends at 100 + 1800 = 1900 twips, which the usual height of 1440 could not hold.
  // The small box ends at 1110 and lies clear of both the text and the large code.
  stock.labelHeight = 2200;
  const LabelDocument sheet = Sheet(stock, {Field(ElementKind::FixedField, 2, 100, 100), code, small});
  ASSERT_EQ(sheet.elements[1].fill.trimmed(), "QR:");

  int tooSmall = 0;
  struct : CountingObserver {
    // A local class cannot use the local variables around it, so it gets a pointer to the counter,
    // which must be set before the run.
    int* count;
    void CodeNotDrawn(const QString& why) override {
      EXPECT_EQ(why, "Das Feld ist für den QR-Code zu klein.");
      ++*count;
    }
  } observer;
  observer.count = &tooSmall;
  {
    auto job = platform::PrintJob::StartPdf(Pdf(), "Etiketten");
    ASSERT_NE(job, nullptr);
    ASSERT_EQ(PrintLabelRun(*job, sheet, {CardFieldValues(koeln), CardFieldValues(bonn)}, 0, observer),
              RunResult::Printed);
    job->EndDoc();
  }
  // Two labels each have the small box, yet it is told of once.
  EXPECT_EQ(tooSmall, 1);

  constexpr int kDpi = 300;
  const QImage page = werkbank::testing::RenderPdfPage(Pdf(), 1, kDpi);
  ASSERT_FALSE(page.isNull());
  // Turns twips into pixels of the rendered page: at 300 dpi, 1800 twips become 375 pixels and 510
  // become 106, with fractions cut off.
  const auto pixels = [](double twips) { return static_cast<int>(twips * kDpi / 1440); };
  const struct {
    const AddressCard& card;
    const char* name;
  } labels[] = {{koeln, "N:Müßig;Jörg;;Herrn;"}, {bonn, "Ärztehaus am Rhein"}};
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE(n);
    // Cutting out one label at a time leaves the reader a single code to find, so a code printed
    // on the wrong label is noticed.
    const QRect label(pixels(stock.LabelLeft(n)), pixels(stock.LabelTop(n)), pixels(stock.labelWidth),
                      pixels(stock.labelHeight));
    const QByteArray read = werkbank::testing::ReadQrCode(page.copy(label));
    // Compared byte for byte, so an umlaut in the wrong encoding fails here.
    EXPECT_EQ(read, CardCode(labels[n].card));
    EXPECT_TRUE(QString::fromUtf8(read).contains(QString::fromUtf8(labels[n].name))) << read.toStdString();
    // The small box stays as white as the paper.
    const QRect smallBox = QRect(label.topLeft() + QPoint(pixels(100), pixels(600)), QSize(pixels(510), pixels(510)));
    // Four pixels less on each side keep rounding at the edges out of the count.
    const QImage inside = page.copy(smallBox.adjusted(4, 4, -4, -4));
    int dark = 0;
    // Each comparison adds 1 for a pixel darker than mid-grey, so a single dark module would show.
    for (int y = 0; y < inside.height(); ++y)
      for (int x = 0; x < inside.width(); ++x) dark += qGray(inside.pixel(x, y)) < 128;
    EXPECT_EQ(dark, 0);
  }
}
