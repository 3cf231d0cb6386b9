#include "wordproc/merge_fields.h"

#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextDocument>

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
