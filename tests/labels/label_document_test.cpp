/*
 * Checks the label file format together with the functions that load and save it. The header and
 * record tests work on bytes in memory, through ToText and FromText or the encode and decode
 * functions. The LabelFiles tests go through the disk: they fill a LabelDocument, save it into a
 * temporary folder and load it again by its file name. A file is a row of 158-byte records, one
 * for the stock header and one for each element. The small builder functions at the top supply the
 * headers and elements that the tests vary.
 */
#include "labels/label_document.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QFile>
#include <QtEndian>
#include <csignal>

#include "labels/label_store.h"
#include "platform/core/regular_file.h"
#include "settings/settings_store.h"
#include "support/temp_app_dir.h"

using namespace werkbank;
using namespace werkbank::labels;
using werkbank::testing::TempAppDir;

namespace {

// Lengths are in twips, 1440 to the inch: 567 is 1 cm, and three columns of 3969 make 11907, about
// the 21 cm width of an A4 sheet. The two field heights are in points.
StockHeader ExampleStock() {
  StockHeader stock;
  stock.topMargin = 567;
  stock.leftMargin = 283;
  stock.reserved = 0;
  stock.fieldFontHeight = 10;
  stock.fieldLineHeight = 12;
  stock.labelHeight = 2097;
  stock.labelWidth = 3969;
  stock.gapX = 0;
  stock.gapY = 0;
  stock.columns = 3;
  stock.rows = 8;
  return stock;
}

// left is not checked here, so a test can pass a position that the file's 16-bit fields cannot
// hold, such as 40000.
LabelElement Text(const QString& text, double left = 100, double top = 200) {
  LabelElement element;
  element.kind = ElementKind::Text;
  element.text = text;
  element.left = left;
  element.top = top;
  element.width = 1500;
  element.height = 240;
  element.fontName = "Times New Roman";
  element.fontSize = 12;
  element.bold = true;
  element.colour = 255;
  return element;
}

// number counts from 1 in the address field table, where 2 is Vorname/Name. It is taken unchecked,
// which lets a test build a field the table does not have.
LabelElement Field(ElementKind kind, int number, double top) {
  LabelElement element;
  element.kind = kind;
  element.fieldNumber = number;
  element.top = top;
  element.width = 2000;
  element.height = 240;
  element.fontSize = 10;
  return element;
}

// Width and height keep their sign, since a shape may extend to the left or upwards from its
// origin. The prefix of fill tells a colour (COL:), a picture (BMP:) and a QR code (QR:) apart.
LabelElement Shape(ElementKind kind, int width, int height, int thickness, const QString& fill = {}) {
  LabelElement element;
  element.kind = kind;
  element.left = 50;
  element.top = 60;
  element.width = width;
  element.height = height;
  element.thickness = thickness;
  element.fill = fill;
  element.colour = 0x00FF00;
  return element;
}

class LabelFiles : public ::testing::Test {
 protected:
  // Touches no file; the document is only given its place in the test's own folder.
  LabelDocument Document(const QString& fileName) const {
    LabelDocument document;
    document.directory = app_.Path();
    document.fileName = fileName;
    return document;
  }
  // Loads into a fresh document, so what a test compares came from the file and not from the
  // object it saved. The check is an EXPECT because gtest's ASSERT macros need a function that
  // returns void.
  LabelDocument Reload(const QString& fileName) const {
    LabelDocument document = Document(fileName);
    EXPECT_TRUE(LoadLabelDocument(document).read);
    return document;
  }

  // gtest builds a new fixture for each test, so no file is carried over from one test to the
  // next.
  TempAppDir app_;
};

}  // namespace

TEST(StockHeader, WritesElevenFiveDigitGroupsAndReadsThemBack) {
  const StockHeader stock = ExampleStock();
  // Read it in fives: 00567 and 00283 are the margins, 00000 is reserved, and the field heights
  // follow in hundredths, 01000 for 10 and 01200 for 12. Label height (02097) comes before label
  // width (03969); the gaps, columns and rows complete the 55 characters.
  EXPECT_EQ(stock.ToText(), "0056700283000000100001200020970396900000000000000300008");
  EXPECT_EQ(StockHeader::FromText(stock.ToText()), stock);

  StockHeader half = stock;
  half.fieldFontHeight = 10.5f;
  // The font height is the fourth group and so starts at 3 × 5 = 15; 10.5 is written as 1050
  // hundredths.
  EXPECT_EQ(half.ToText().mid(15, 5), "01050");
  EXPECT_FLOAT_EQ(StockHeader::FromText(half.ToText()).fieldFontHeight, 10.5f);
}

TEST(StockHeader, DamagedGroupsReadAsTheirLeadingDigitsAndWritesStayInTheirColumns) {
  // Letters end a number; a group without digits is 0; 99999 does not fit 16 bits.
  const StockHeader read = StockHeader::FromText(
      u"12abc"
      "xxxxx"
      "00000"
      "01000"
      "01200"
      "99999"
      "03969");
  EXPECT_EQ(read.topMargin, 12);
  EXPECT_EQ(read.leftMargin, 0);
  EXPECT_EQ(read.labelHeight, 32767);
  // Seven of the eleven groups were given, 35 characters, so a short header yields zeros for the
  // rest instead of failing.
  EXPECT_EQ(read.columns, 0);  // the text ends before it

  // A header claiming 99999 × 99999 labels would make billions of them: the counts are held
  // to the designer's hundred, the lengths to their 16-bit range.
  const StockHeader claims = StockHeader::FromText(u"0000000000000000100001200999999999999999999999999999999");
  EXPECT_EQ(claims.columns, 100);
  EXPECT_EQ(claims.rows, 100);
  EXPECT_EQ(claims.labelWidth, 32767);

  // Values that five digits cannot show are clamped on writing, to 00000 below and 99999 above. A
  // minus sign or a sixth digit would shift all the groups after it.
  StockHeader negative = ExampleStock();
  negative.topMargin = -5;
  negative.fieldLineHeight = 2000;  // 200000 hundredths
  const QString text = negative.ToText();
  EXPECT_EQ(text.size(), 55);
  EXPECT_EQ(text.left(5), "00000");
  EXPECT_EQ(text.mid(20, 5), "99999");
  EXPECT_EQ(text.mid(25, 5), "02097");  // the next value is where it belongs
}

TEST(LabelRecord, LaysOutEveryFieldAtItsOffset) {
  LabelElement element;
  element.text = "Grüße";
  element.left = -2;
  element.top = 300;
  element.width = 1500;
  element.height = -240;
  element.kind = ElementKind::Text;
  element.fontName = "Arial";
  element.fontSize = 12;
  element.italic = true;
  element.colour = 0x0000FF;
  const QByteArray document = EncodeLabelDocument(StockHeader{}, {element}).bytes;
  // Encoding puts the header record first, even for a default header, so the element's record
  // starts at byte 158.
  ASSERT_EQ(document.size(), 2 * kLabelRecordSize);
  const QByteArray bytes = document.mid(kLabelRecordSize);
  // The umlaut and the sharp s take one byte each. The literal is split because a hex escape
  // swallows all hex digits after it, and the letter e is one.
  EXPECT_EQ(bytes.left(6), QByteArray("Gr\xFC\xDF"
                                      "e "));
  EXPECT_EQ(bytes.mid(5, 95), QByteArray(95, ' '));
  EXPECT_EQ(qFromLittleEndian<qint16>(bytes.constData() + 100), -2);
  EXPECT_EQ(qFromLittleEndian<qint16>(bytes.constData() + 102), 300);
  EXPECT_EQ(qFromLittleEndian<qint16>(bytes.constData() + 104), 1500);
  EXPECT_EQ(qFromLittleEndian<qint16>(bytes.constData() + 106), -240);
  EXPECT_EQ(bytes[108], 'T');
  // The name has 30 bytes, which puts the size at the odd offset 139. The record is packed without
  // alignment gaps, so numbers are read from a byte pointer with qFromLittleEndian and not through
  // a cast.
  EXPECT_EQ(bytes.mid(109, 30), QByteArray("Arial") + QByteArray(25, ' '));
  EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 139), 12);
  // Three one-character flags. The middle one is italic; an unset flag is a blank.
  EXPECT_EQ(bytes.mid(143, 3), QByteArray(" Y "));
  EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 146), 0x0000FF);
  EXPECT_EQ(bytes.mid(150), QByteArray(8, '\0'));

  EXPECT_EQ(EncodeLabelDocument(StockHeader{}, DecodeLabelDocument(document).elements).bytes, document);
}

TEST_F(LabelFiles, EveryKindOfElementSurvivesASaveAndLoad) {
  LabelDocument document = Document("Muster.lbl");
  document.stock = ExampleStock();
  document.elements = {Text("Absender"),
                       Field(ElementKind::VariableField, 2, 0),
                       Field(ElementKind::FixedField, 8, 600),
                       Shape(ElementKind::Box, -400, 300, 15, "COL:255"),
                       Shape(ElementKind::Box, 400, 300, 0, "BMP:/home/anna/logo.bmp"),
                       Shape(ElementKind::Box, 800, 300, 0, "QR:"),
                       Shape(ElementKind::Line, 1000, -20, 1)};
  ASSERT_EQ(SaveLabelDocument(document).outcome, SaveOutcome::Saved);
  // Seven elements and the header.
  EXPECT_EQ(app_.Read("Muster.lbl").size(), 8 * kLabelRecordSize);
  // Read and written again, the file keeps its bytes, the QR code's box among them.
  const QByteArray bytes = app_.Read("Muster.lbl");
  const DecodedDocument decoded = DecodeLabelDocument(bytes);
  EXPECT_EQ(EncodeLabelDocument(*decoded.stock, decoded.elements).bytes, bytes);

  const LabelDocument back = Reload("Muster.lbl");
  EXPECT_EQ(back.stock, document.stock);
  // The comparison includes the signs: the box of width -400 and the line of height -20 must not
  // come back turned round.
  EXPECT_EQ(back.elements, document.elements);
  EXPECT_EQ(AddressFieldName(back.elements[1].fieldNumber), "Vorname/Name");
}

TEST_F(LabelFiles, DeletedSlotsLeaveNoGapAndAnAllDeletedDocumentIsOneRecord) {
  LabelDocument document = Document("Muster.lbl");
  document.elements = {Text("eins"), Text("zwei"), Text("drei")};
  // A deleted element stays in the list in memory, but the save writes no record for it, so
  // indexes shift on reload: zwei moves from 1 to 0.
  document.elements[0].deleted = true;
  ASSERT_EQ(SaveLabelDocument(document).outcome, SaveOutcome::Saved);
  LabelDocument back = Reload("Muster.lbl");
  ASSERT_EQ(back.elements.size(), 2);
  EXPECT_EQ(back.elements[0].text, "zwei");
  EXPECT_EQ(back.elements[1].text, "drei");

  for (LabelElement& element : document.elements) element.deleted = true;
  // The file now shrinks from three records, 474 bytes, to the header's 158.
  ASSERT_EQ(SaveLabelDocument(document).outcome, SaveOutcome::Saved);
  // Saving over the longer file replaces it as a whole.
  EXPECT_EQ(app_.Read("Muster.lbl").size(), kLabelRecordSize);
  EXPECT_TRUE(Reload("Muster.lbl").elements.isEmpty());
}

TEST_F(LabelFiles, TextsLoseTheirOuterBlanksAndSizesTheirFractions) {
  LabelDocument document = Document("Muster.lbl");
  LabelElement text = Text("   Firma Meier  ");
  text.fontSize = 10.6;  // whole points in the file
  document.elements = {text};
  SaveLabelDocument(document);
  const LabelElement back = Reload("Muster.lbl").elements.value(0);
  EXPECT_EQ(back.text, "Firma Meier");
  // Rounded to the nearest point, not cut to 10.
  EXPECT_EQ(back.fontSize, 11);

  // Only blanks: a non-breaking space or a tab at either end is part of the text.
  for (const QString& kept : {QStringLiteral("\u00a0Text\u00a0"), QStringLiteral("\tText\t")}) {
    // The added blanks must go and the character behind them must stay. QString::trimmed would not
    // do for this, as it also removes tabs and non-breaking spaces.
    document.elements = {Text(QStringLiteral("  ") + kept + QStringLiteral("  "))};
    SaveLabelDocument(document);
    EXPECT_EQ(Reload("Muster.lbl").elements.value(0).text, kept);
  }
}

TEST_F(LabelFiles, AnElementBeyondSixteenBitsIsLeftOutAndTheRestSaved) {
  LabelDocument document = Document("Muster.lbl");
  document.elements = {Text("davor"), Text("zu weit", 40000), Text("danach")};
  const SaveResult result = SaveLabelDocument(document);
  EXPECT_EQ(result.outcome, SaveOutcome::Saved);
  // Positions in leftOut count from 1, so index 1 is reported as 2. The outcome is still Saved; a
  // caller learns of the loss only from this list.
  EXPECT_EQ(result.leftOut, QList<int>{2});
  const LabelDocument back = Reload("Muster.lbl");
  ASSERT_EQ(back.elements.size(), 2);
  EXPECT_EQ(back.elements[1].text, "danach");
}

TEST_F(LabelFiles, AnUntitledDocumentAsksForANameAndWritesNoFile) {
  LabelDocument document;
  document.directory = app_.Path();
  document.elements = {Text("neu")};
  document.clean = false;
  EXPECT_EQ(SaveLabelDocument(document).outcome, SaveOutcome::NeedsName);
  EXPECT_TRUE(app_.Entries().filter(".lbl").isEmpty());
  EXPECT_FALSE(app_.Exists("(unbenannt)"));
  // Nothing reached the disk, so the document must still count as changed.
  EXPECT_FALSE(document.clean);
}

TEST_F(LabelFiles, SavingRemembersTheNameButTheScratchCopyKeepsMarkAndName) {
  LabelDocument document = Document("Aufkleber.lbl");
  document.clean = false;
  SaveLabelDocument(document);
  EXPECT_TRUE(document.clean);
  // Remembered without the .lbl ending.
  EXPECT_EQ(RememberedLabelDocument(), "Aufkleber");

  LabelDocument scratch = Document(kScratchFileName);
  // The scratch copy ignores the document's directory and lands in the application's folder.
  scratch.directory = "/somewhere/else";
  scratch.clean = false;
  ASSERT_EQ(SaveLabelDocument(scratch).outcome, SaveOutcome::Saved);
  EXPECT_TRUE(app_.Exists("label.tst"));
  EXPECT_FALSE(scratch.clean);
  EXPECT_EQ(RememberedLabelDocument(), "Aufkleber");
}

TEST_F(LabelFiles, AFailedSaveLeavesTheOldFile) {
  LabelDocument document = Document("Muster.lbl");
  document.elements = {Text("alt")};
  SaveLabelDocument(document);
  const QByteArray before = app_.Read("Muster.lbl");

  // A disk that takes no more than 400 bytes: the new document needs 474.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process. Ignored, it lets the write that crosses the limit fail
  // with EFBIG.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Lowering only the soft limit allows it to be raised again without privileges.
  small.rlim_cur = 400;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  document.elements = {Text("neu"), Text("mehr")};
  document.clean = false;
  // The limit applies to the whole process, so the result is stored here and checked only after
  // limit and handler are restored.
  const SaveResult result = SaveLabelDocument(document);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(result.outcome, SaveOutcome::Failed);
  EXPECT_EQ(result.error, EFBIG);
  EXPECT_FALSE(document.clean);
  EXPECT_EQ(app_.Read("Muster.lbl"), before);
  EXPECT_EQ(app_.Entries(), (QStringList{"Muster.lbl", "Werkbank.INI"}));  // no temporary left

  document.directory = app_.FilePath("fehlt");
  EXPECT_EQ(SaveLabelDocument(document).error, ENOENT);
}

TEST_F(LabelFiles, DamagedFilesLoadWithWhatIsReadable) {
  // The header record is a document's first; an element's record follows it.
  const QByteArray header = EncodeLabelDocument(ExampleStock(), {}).bytes;
  const auto recordOf = [](const LabelElement& element) {
    return EncodeLabelDocument({}, {element}).bytes.mid(kLabelRecordSize);
  };
  const QByteArray text = recordOf(Text("Hallo"));
  StockHeader smallMargin;
  smallMargin.topMargin = 100;
  const QByteArray otherStock = EncodeLabelDocument(smallMargin, {}).bytes;
  QByteArray unknown = text;
  unknown[108] = 'Q';  // the kind
  const QByteArray field = recordOf(Field(ElementKind::VariableField, 42, 0));

  // skipped counts records that were taken but gave no element. A tail too short to be taken as a
  // record is not counted.
  struct Case {
    const char* what;
    QByteArray bytes;
    qsizetype elements;
    qint16 topMargin;  // 999: the stock the document had before
    int skipped;
  };
  // A cut record at the end is taken when more than half of its 158 bytes are there: 79 bytes are
  // dropped, 100 and 120 are taken. At 100 the kind at offset 108 is missing, so the record is
  // skipped. Ten megabytes are 10485760 bytes: 66365 full records and 90 bytes over, which again
  // end before the kind.
  const Case cases[] = {
      {"empty", {}, 0, 999, 0},
      {"less than half a record", header.left(79), 0, 999, 0},
      {"more than half a header", header.left(120), 0, 567, 0},
      {"a cut element", header + text.left(120), 1, 567, 0},
      {"an element cut before its kind", header + text.left(100), 0, 567, 1},
      {"elements before the header", text + text + header, 2, 567, 0},
      {"the last header wins", header + text + otherStock, 1, 100, 0},
      {"unknown kinds are skipped", header + unknown + text, 1, 567, 1},
      {"a field number outside the table", header + field, 1, 567, 0},
      {"ten megabytes of noise", QByteArray(10 * 1024 * 1024, 'T'), 66365, 999, 1},
  };
  for (const Case& c : cases) {
    app_.Write("Kaputt.lbl", c.bytes);
    LabelDocument document = Document("Kaputt.lbl");
    // Earlier contents show what a load replaces: the old element must go in every case, while 999
    // stays unless the file brings a header.
    document.stock.topMargin = 999;
    document.elements = {Text("vorher")};
    const LoadResult result = LoadLabelDocument(document);
    EXPECT_TRUE(result.read) << c.what;
    EXPECT_EQ(document.elements.size(), c.elements) << c.what;
    EXPECT_EQ(document.stock.topMargin, c.topMargin) << c.what;
    EXPECT_EQ(result.skipped, c.skipped) << c.what;
  }
  app_.Write("Kaputt.lbl", header + field);
  const LabelDocument odd = Reload("Kaputt.lbl");
  // The odd number is kept as read, and only the lookup of its name comes back empty.
  EXPECT_EQ(odd.elements.value(0).fieldNumber, 42);
  EXPECT_EQ(AddressFieldName(42), "");
}

TEST_F(LabelFiles, AMissingFileBecomesAnEmptyDocumentAndNoFileBlocksTheLoad) {
  LabelDocument missing = Document("Neu.lbl");
  missing.elements = {Text("vorher")};
  EXPECT_TRUE(LoadLabelDocument(missing).read);
  EXPECT_TRUE(missing.elements.isEmpty());
  // Loading has a side effect here: the file that was missing now exists.
  EXPECT_TRUE(app_.Exists("Neu.lbl"));

  // Opening a FIFO for reading normally blocks until someone opens it for writing, which never
  // happens in this test.
  ASSERT_EQ(::mkfifo(QFile::encodeName(app_.FilePath("Pipe.lbl")).constData(), 0644), 0);
  LabelDocument pipe = Document("Pipe.lbl");
  const LoadResult fromPipe = LoadLabelDocument(pipe);  // must not wait for a writer
  EXPECT_FALSE(fromPipe.read);
  EXPECT_EQ(fromPipe.error, platform::kNotARegularFile);

  // The link leads to a device that has no end of file, so reading it to the end would never
  // finish.
  ASSERT_TRUE(QFile::link("/dev/zero", app_.FilePath("Null.lbl")));
  LabelDocument zero = Document("Null.lbl");
  EXPECT_FALSE(LoadLabelDocument(zero).read);

  QDir(app_.Path()).mkdir("Ordner.lbl");
  LabelDocument folder = Document("Ordner.lbl");
  EXPECT_EQ(LoadLabelDocument(folder).error, EISDIR);
}
