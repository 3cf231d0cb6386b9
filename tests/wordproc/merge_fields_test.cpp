#include "wordproc/merge_fields.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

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
  const struct {
    bool fixed, right;
    int options;
  } cases[] = {{true, false, 164}, {true, true, 165}, {false, false, 36}, {false, true, 37}};
  for (const auto& c : cases) EXPECT_EQ(FieldOptions(c.fixed, c.right), c.options) << c.fixed << c.right;
}

TEST(LetterheadValues, FillTheAddressFieldsInOrderWithTrimmedCardTexts) {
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
  cursor.insertText("!", WithoutField(cursor.charFormat()));
  const QList<FieldRun> one = {{131, 164, "Name"}};
  EXPECT_EQ(Fields(document), one);
  EXPECT_EQ(SetFieldText(document, "Erika", 131), 1);
  EXPECT_EQ(document.toPlainText(), QString("Erika\ufffc!"));
  // What was typed is saved as the user's text, and the field gets its padding back.
  TextDocument loaded;
  ASSERT_TRUE(DecodeTextDocument(EncodeTextDocument(document, {}), loaded).ok);
  EXPECT_EQ(loaded.toPlainText(), QString("Erika\ufffc!"));
}
