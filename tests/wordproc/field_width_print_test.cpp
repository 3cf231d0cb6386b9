// Fields of fixed and variable width as they come out of the printer (a PDF file).
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextCursor>

#include "support/pdf_reader.h"
#include "support/scripted_dialogs.h"
#include "support/temp_app_dir.h"
#include "wordproc/merge_fields.h"
#include "wordproc/text_editor.h"

using namespace werkbank;
using namespace werkbank::wordproc;

namespace {

const QFont kFont("DejaVu Sans", 12);

// Prints two lines, "Vor", the field showing a short or a long name, "Nach" with the line's
// number, and reads back where the words landed.
werkbank::testing::PdfText PrintTwoLines(const QString& pdf, int options) {
  TextEditor editor;
  QTextCursor cursor(&editor.Document());
  QTextCharFormat format;
  format.setFont(kFont);
  for (const char* line : {"1", "2"}) {
    if (line[0] == '2') cursor.insertBlock();
    cursor.insertText("Vor ", format);
    InsertField(cursor, line[0] == '1' ? "Ida" : "Zimmermannsdorf", options, 131);
    cursor.insertText(QStringLiteral(" Nach%1").arg(line), format);
  }
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  editor.PrintOn(printer);
  return werkbank::testing::ReadPdfText(pdf);
}

}  // namespace

TEST(FieldWidthPrinted, FixedFieldsKeepTheirWidthAndAlignmentOnPaper) {
  // The placeholder's 50 blanks, in points, as the printer measures them (the screen rounds).
  QBuffer sink;
  QPdfWriter measure(&sink);
  measure.setResolution(1200);
  const QFontMetricsF printed(kFont, &measure);
  const double placeholder = printed.horizontalAdvance(FieldPlaceholder()) * 72 / 1200;
  const double blank = printed.horizontalAdvance(" ") * 72 / 1200;
  werkbank::testing::TempAppDir app;
  for (const int options : {164, 165, 36, 37}) {
    const werkbank::testing::PdfText pdf =
        PrintTwoLines(app.FilePath(QStringLiteral("felder%1.pdf").arg(options)), options);
    ASSERT_TRUE(pdf.read) << qPrintable(pdf.error);
    const werkbank::testing::PdfWord before = pdf.Find(1, "Vor").value(0);
    const werkbank::testing::PdfWord shortName = werkbank::testing::OnlyWord(pdf, 1, "Ida");
    const werkbank::testing::PdfWord longName = werkbank::testing::OnlyWord(pdf, 1, "Zimmermannsdorf");
    const werkbank::testing::PdfWord after1 = werkbank::testing::OnlyWord(pdf, 1, "Nach1");
    const werkbank::testing::PdfWord after2 = werkbank::testing::OnlyWord(pdf, 1, "Nach2");
    if (options & kFixedWidth) {
      // What follows the field stands where the placeholder ends, whatever the field shows.
      EXPECT_NEAR(after1.xMin, after2.xMin, 0.5) << options;
      EXPECT_NEAR(after1.xMin - before.xMax, placeholder + 2 * blank, 3) << options;
    } else {
      // A field of variable width is as wide as its text.
      EXPECT_NEAR(after2.xMin - after1.xMin, (longName.xMax - longName.xMin) - (shortName.xMax - shortName.xMin), 1)
          << options;
      EXPECT_NEAR(shortName.xMin, longName.xMin, 0.5) << options;
    }
    if (options == 165) {
      EXPECT_NEAR(shortName.xMax, longName.xMax, 0.5);
      EXPECT_NEAR(after1.xMin - shortName.xMax, blank, 1);
    } else {
      EXPECT_NEAR(shortName.xMin, longName.xMin, 0.5) << options;
      EXPECT_NEAR(shortName.xMin - before.xMax, blank, 1) << options;
    }
  }
}

TEST(FieldWidthPrinted, ThePaddingIsNoCharacterOfTheDocumentInfo) {
  platform::ScriptedDialogs dialogs;
  TextEditor editor;
  QTextCursor cursor(&editor.Document());
  cursor.insertText("Vor ");
  InsertField(cursor, "Ida", 164, 131);
  editor.ShowDocumentInfo("BRIEF");
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_TRUE(dialogs.Shown()[0].text.contains("Wörter:\t2\nZeichen:\t7\n")) << qPrintable(dialogs.Shown()[0].text);
}
