/*
 * Checks merge fields from their numbers to their layout: which entries are offered, how the
 * options are made up, what a card puts into each field, how wide a field is drawn and which
 * paragraphs vanish when their fields stay empty. InsertField puts a field in, SetFieldText
 * changes every field of a number, and Fields reads them back. In the plain text an empty field
 * shows as U+200B and the padding of a fixed-width field as U+FFFC; the expected strings are built
 * on that.
 */
#include "wordproc/merge_fields.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include "wordproc/text_document_format.h"
#include "wordproc/text_pictures.h"

using namespace werkbank::wordproc;

TEST(FieldEntries, AreOfferedInTheirOrderWithTheirNumbers) {
  QStringList texts;
  QList<int> numbers;
  for (const FieldEntry& entry : FieldEntries()) {
    texts << entry.text;
    numbers << entry.number;
  }
  QStringList expectedTexts = {"Anrede", "Name",           "Zusatz",          "Strasse",     "PLZ + ORT",
                               "Datum",  "Unsere Zeichen", "Firmen_Standort", "Unterschrift"};
  QList<int> expectedNumbers = {130, 131, 132, 126, 134, 140, 133, 135, 0};
  // The free numbers do not run on: "Feld 9" has 40009, but "Feld 10" has 400010, the index set
  // behind the digits 4000. They are written out because 40000 + n would be wrong from the tenth
  // on.
  const int free[] = {40001,  40002,  40003,  40004,  40005,  40006,  40007,  40008,  40009,
                      400010, 400011, 400012, 400013, 400014, 400015, 400016, 400017, 400018,
                      400019, 400020, 400021, 400022, 400023, 400024, 400025};
  for (int n = 1; n <= 25; ++n) {
    expectedTexts << QStringLiteral("Feld %1").arg(n);
    expectedNumbers << free[n - 1];
  }
  EXPECT_EQ(texts, expectedTexts);
  EXPECT_EQ(numbers, expectedNumbers);
}

TEST(FieldOptions, AddWidthAndAlignmentToTheFixedBits) {
  // 36 is present in all four; fixed width adds 128 and right alignment adds 1, so both together
  // give 36 + 128 + 1 = 165.
  const struct {
    bool fixed, right;
    int options;
  } cases[] = {{true, false, 164}, {true, true, 165}, {false, false, 36}, {false, true, 37}};
  for (const auto& c : cases) EXPECT_EQ(FieldOptions(c.fixed, c.right), c.options) << c.fixed << c.right;
}

TEST(LetterheadValues, FillTheAddressFieldsInOrderWithTrimmedCardTexts) {
  // The blank between first name and surname appears only if a first name is left after trimming,
  // so a blank one gives "Holzbau Kern GmbH" alone. Postcode and town are joined by a blank
  // regardless: two empty texts give " ", which CloseUpEmptyFieldParagraphs has to count as empty.
  const struct {
    const char* what;
    LetterAddress address;
    QList<std::pair<int, QString>> values;
  } cases[] = {
      {"with first name",
       {"Herrn  ", "Jörg ", "Weber   ", "Einkauf ", "Lindenweg 4  ", "79098 ", "Freiburg  "},
       {{130, "Herrn"},
        {131, "Jörg Weber"},
        {132, "Einkauf"},
        {126, "Lindenweg 4"},
        {134, "79098 Freiburg"},
        {140, "20.12.2026"}}},
      {"without first name",
       {"Firma", "   ", "Holzbau Kern GmbH", "", "Am Hang 1", "01067", "Dresden"},
       {{130, "Firma"},
        {131, "Holzbau Kern GmbH"},
        {132, ""},
        {126, "Am Hang 1"},
        {134, "01067 Dresden"},
        {140, "20.12.2026"}}},
      // Only trailing blanks go: a leading blank is the user's.
      {"leading blank kept",
       {"", "", " Nagel", "", "", "", ""},
       {{130, ""}, {131, " Nagel"}, {132, ""}, {126, ""}, {134, " "}, {140, "20.12.2026"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(LetterheadValues(c.address, "20.12.2026"), c.values) << c.what;
}

namespace {

// A paragraph of the field alone followed by a bar, laid out in a known font.
struct FieldLine {
  FieldLine(const QString& text, int options) {
    document.setDefaultFont(QFont("DejaVu Sans", 12));
    RegisterFieldPadding(document);
    QTextCursor cursor(&document);
    InsertField(cursor, text, options, 131);
    cursor.insertText("|");
    layout = document.firstBlock().layout();
    document.size();  // lays the document out
  }
  // The line wants a position within its paragraph; document positions fit only because the field
  // stands in the first paragraph, which starts at 0.
  double X(int position) const { return layout->lineAt(0).cursorToX(position); }
  double Where(const QString& text, bool end = false) const {
    const QTextCursor found = document.find(text);
    return X(end ? found.selectionEnd() : found.selectionStart());
  }
  QTextDocument document;
  QTextLayout* layout = nullptr;
};

}  // namespace

TEST(FieldWidth, FixedFieldsKeepThePlaceholdersWidthAndAlignTheirTextInIt) {
  const double placeholder = QFontMetricsF(QFont("DejaVu Sans", 12)).horizontalAdvance(FieldPlaceholder());
  for (const QString text : {"Ida", "Zimmermann-Schulze KG"}) {
    const double width = QFontMetricsF(QFont("DejaVu Sans", 12)).horizontalAdvance(text);
    // Both texts are narrower than the placeholder. With fixed width the bar stands at the
    // placeholder's width, and right alignment (165) moves the text's start to placeholder -
    // width. Without it (36, 37) there is no padding, so the bar follows the text at once and the
    // alignment changes nothing.
    const struct {
      int options;
      double textStart, bar;
    } cases[] = {
        {164, 0, placeholder},
        {165, placeholder - width, placeholder},
        {36, 0, width},
        {37, 0, width},
    };
    for (const auto& c : cases) {
      const FieldLine line(text, c.options);
      EXPECT_NEAR(line.Where(text), c.textStart, 1) << c.options << " " << qPrintable(text);
      EXPECT_NEAR(line.Where(text, true), c.textStart + width, 1) << c.options << " " << qPrintable(text);
      EXPECT_NEAR(line.Where("|"), c.bar, 1) << c.options << " " << qPrintable(text);
    }
  }
  // Text wider than the placeholder widens the field rather than overlapping what follows.
  const QString longer(60, u'M');
  // Sixty letters M leave no room for padding, so even the right-aligned field starts at 0 and the
  // bar stands at the end of its text.
  const FieldLine line(longer, 165);
  EXPECT_NEAR(line.Where(longer), 0, 1);
  EXPECT_NEAR(line.Where("|"), line.Where(longer, true), 1);
}

TEST(FieldWidth, ThePaddingIsLaidOutButNeverSavedAndComesBackOnLoading) {
  TextDocument document;
  QTextCursor cursor(&document);
  InsertField(cursor, "Anrede", 164, 130);
  InsertField(cursor, "Name", 165, 131);
  cursor.insertText(" ");
  InsertField(cursor, "Ort", 36, 134);
  InsertField(cursor, "", 37, 132);
  // The state once field 134 is empty. The left-aligned "Anrede" has its padding behind it, the
  // right-aligned "Name" in front, so the two stand side by side; the two U+200B are the empty
  // fields 134 and 132.
  const QString shown = "Anrede\ufffc\ufffcName \u200b\u200b";
  // Filling keeps each field's padding on its side.
  SetFieldText(document, "Ort", 134);
  EXPECT_EQ(document.toPlainText(), QString("Anrede\ufffc\ufffcName Ort\u200b"));
  SetFieldText(document, "", 134);
  EXPECT_EQ(document.toPlainText(), shown);

  const QByteArray saved = EncodeTextDocument(document, {});
  EXPECT_FALSE(saved.contains("\xef\xbf\xbc")) << "a padding was saved";
  TextDocument loaded;
  ASSERT_TRUE(DecodeTextDocument(saved, loaded).ok);
  EXPECT_EQ(loaded.toPlainText(), shown);
  EXPECT_EQ(Fields(loaded), Fields(document));
  EXPECT_FALSE(loaded.isModified());
  EXPECT_FALSE(loaded.isUndoAvailable());
}

TEST(FieldWidth, APaddingCutOffFromItsTextIsNoFieldAndIsNotFilled) {
  TextDocument document;
  QTextCursor cursor(&document);
  InsertField(cursor, "Name", 164, 131);
  // The user types at the end of the field's text, before its padding.
  cursor.setPosition(4);
  // The new text goes between "Name" at 0 to 3 and its padding. WithoutField takes the field's
  // marks off the format; with them the "!" would be read as part of the field.
  cursor.insertText("!", WithoutField(cursor.charFormat()));
  const QList<FieldRun> one = {{131, 164, "Name"}};
  EXPECT_EQ(Fields(document), one);
  EXPECT_EQ(SetFieldText(document, "Erika", 131), 1);
  // One padding, not two: it stands directly behind the text again, and nothing is left of the one
  // cut off behind the "!".
  EXPECT_EQ(document.toPlainText(), QString("Erika\ufffc!"));
  // What was typed is saved as the user's text, and the field gets its padding back.
  TextDocument loaded;
  ASSERT_TRUE(DecodeTextDocument(EncodeTextDocument(document, {}), loaded).ok);
  EXPECT_EQ(loaded.toPlainText(), QString("Erika\ufffc!"));
}

namespace {

// A document from a sketch: paragraphs by line, "{n:text}" a field n showing the text (with
// "~" a fixed-width one), "R>" at the start a right-aligned paragraph.
void Sketch(QTextDocument& document, const QString& sketch) {
  QTextCursor cursor(&document);
  static const QRegularExpression field(QStringLiteral("\\{(~?)(\\d+):([^}]*)\\}"));
  const QStringList lines = sketch.split(u'\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QString line = lines[i];
    QTextBlockFormat format;
    if (line.startsWith("R>")) format.setAlignment(Qt::AlignRight), line.remove(0, 2);
    // A new document already has one paragraph; inserting a block for the first line too would
    // leave an empty one on top.
    if (i > 0)
      cursor.insertBlock(format);
    else
      cursor.setBlockFormat(format);
    qsizetype at = 0;
    for (const QRegularExpressionMatch& m : field.globalMatch(line)) {
      cursor.insertText(line.mid(at, m.capturedStart() - at));
      // SetFieldText fills every field of the number in the document, so a number used twice in a
      // sketch would show its last text in both places.
      InsertField(cursor, "x", m.captured(1).isEmpty() ? 36 : 164, m.captured(2).toInt());
      SetFieldText(document, m.captured(3), m.captured(2).toInt());
      cursor.movePosition(QTextCursor::EndOfBlock);
      at = m.capturedEnd();
    }
    cursor.insertText(line.mid(at));
  }
}

// The paragraphs as they now read, right-aligned ones marked.
QString Paragraphs(const QTextDocument& document) {
  QStringList lines;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    lines << (block.blockFormat().alignment() & Qt::AlignRight ? "R>" : "") +
                 block.text().remove(QChar(0x200B)).remove(QChar::ObjectReplacementCharacter);
  return lines.join(u'\n');
}

}  // namespace

TEST(CloseUpEmptyFieldParagraphs, LeavesOutParagraphsOfEmptyFieldsOnly) {
  // A paragraph goes when it holds at least one field, its fields are empty or blank, and only
  // blanks and tabs stand beside them. In "{132:}{126:Weg 1}" the one filled field keeps the line.
  // If the first paragraph goes, the next keeps its own alignment.
  const struct {
    const char* what;
    const char* sketch;
    int removed;
    const char* after;
  } cases[] = {
      {"full address", "{130:Frau}\n{131:Ida Brandt}\n{132:Einkauf}\n{134:26122 Oldenburg}", 0,
       "Frau\nIda Brandt\nEinkauf\n26122 Oldenburg"},
      {"no Zusatz", "{130:Frau}\n{131:Ida Brandt}\n{132:}\n{126:Kirchgasse 7}", 1, "Frau\nIda Brandt\nKirchgasse 7"},
      {"two lines empty, one of fixed width", "{131:Ida}\n{~132:}\n{126:}\n{134:Oldenburg}", 2, "Ida\nOldenburg"},
      // Postcode and town both empty make one blank.
      {"only a blank", "{131:Ida}\n{134: }", 1, "Ida"},
      {"two empty fields and blanks between", "{131:Ida}\n {132:}\t{126:} ", 1, "Ida"},
      {"text beside an empty field stays", "{131:Ida}\nz. Hd. {132:}", 0, "Ida\nz. Hd. "},
      {"one of two fields filled", "{132:}{126:Weg 1}", 0, "Weg 1"},
      {"an empty line without fields stays", "{131:Ida}\n\n{126:Weg 1}", 0, "Ida\n\nWeg 1"},
      {"the first line: the next keeps its format", "{130:}\nR>{131:Ida}\n{126:Weg}", 1, "R>Ida\nWeg"},
      {"the only line stays", "{132:}", 0, ""},
  };
  for (const auto& c : cases) {
    QTextDocument document;
    Sketch(document, c.sketch);
    EXPECT_EQ(CloseUpEmptyFieldParagraphs(document), c.removed) << c.what;
    EXPECT_EQ(Paragraphs(document), c.after) << c.what;
  }
}

TEST(CloseUpEmptyFieldParagraphs, WorksInsideTableCellsAndKeepsACellsOnlyParagraph) {
  QTextDocument document;
  QTextCursor cursor(&document);
  cursor.insertText("Kopf");
  QTextTable* table = cursor.insertTable(1, 2);
  QTextCursor address = table->cellAt(0, 0).firstCursorPosition();
  InsertField(address, "Ida", 36, 131);
  address.insertBlock();
  InsertField(address, "", 36, 132);
  address.insertBlock();
  InsertField(address, "Weg 1", 36, 126);
  QTextCursor beside = table->cellAt(0, 1).firstCursorPosition();
  InsertField(beside, "", 36, 133);
  // insertTable moved the cursor into the first cell; without this the closing text would land
  // there.
  cursor.movePosition(QTextCursor::End);
  cursor.insertText("Fuß");

  EXPECT_EQ(CloseUpEmptyFieldParagraphs(document), 1);
  // The empty entry between "Weg 1" and "Fuß" is the second cell, whose only paragraph stays
  // although its field is empty, since a cell cannot be without one.
  EXPECT_EQ(Paragraphs(document), QString("Kopf\nIda\nWeg 1\n\nFuß"));
  EXPECT_EQ(table->rows(), 1);
  EXPECT_EQ(table->columns(), 2);
  // Filling the letterhead again after a close-up still finds the remaining fields.
  EXPECT_EQ(SetFieldText(document, "Am Hang 2", 126), 1);
}
