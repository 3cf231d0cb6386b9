/*
 * Checks printing one letter to several address cards in a single run. The fixture builds a
 * letterhead, a two-page letter and a document of pictures; Parts bundles pointers to them, and
 * Print hands the bundle with the cards to PrintSerialLetters, which writes one PDF and reports in
 * a SerialOutcome. The tests then search the PDF page by page: with the two-page letter, card n
 * (from 0) takes pages 2n + 1 and 2n + 2.
 */
#include "wordproc/serial_letters.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextCursor>

#include "support/pdf_reader.h"
#include "wordproc/merge_fields.h"
#include "wordproc/text_pictures.h"

using namespace werkbank::wordproc;
using werkbank::testing::OnlyWord;
using werkbank::testing::ReadPdfText;

namespace {

class SerialLetters : public ::testing::Test {
 protected:
  SerialLetters() {
    QTextCursor head(&letterhead_);
    head.insertText("Absender Hafenstr. 2\n");
    for (const int number : {130, 131, 132, 126, 134}) {
      InsertField(head, "x", 36, number);
      head.insertText("\n");
    }
    InsertField(head, "01.01.2000", 36, kDateField);

    // Two pages; the salutation is a field of the letter itself.
    QTextCursor text(&letter_);
    text.insertText("Guten Tag ");
    // The comma behind this field makes the word in the letter "Brandt,", which keeps it apart
    // from the "Brandt" of the letterhead when the PDF is searched.
    InsertField(text, "x", 36, 131);
    text.insertText(",\nErstens");
    QTextBlockFormat next;
    next.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    text.insertBlock(next);
    text.insertText("Zweitens");
    letterPage_.top = 6000;

    QTextCursor(&pictures_).insertText("Bildmarke");
    picturesPage_.left = 8000;
  }

  SerialLetter Parts(bool withPictures = true) const {
    // The documents are handed over as pointers, so they must live until printing is done; a null
    // pointer for the pictures means a run without them.
    return {&letter_, letterPage_, &letterhead_, {}, withPictures ? &pictures_ : nullptr, picturesPage_};
  }

  werkbank::testing::PdfText Print(const SerialLetter& parts, const QList<LetterAddress>& addresses,
                                   SerialOutcome& outcome, const SerialProgress& progress = {}) {
    const QString path = dir_.filePath("serie.pdf");
    {
      // The writer completes the file when it is destroyed, so it must leave this scope before the
      // PDF is read.
      QPdfWriter pdf(path);
      pdf.setResolution(600);
      outcome = PrintSerialLetters(parts, addresses, "14.12.2026", pdf, progress);
    }
    return ReadPdfText(path);
  }

  TextDocument letterhead_;
  TextDocument letter_;
  PageFormat letterPage_;
  TextDocument pictures_;
  PageFormat picturesPage_;
  QTemporaryDir dir_;
};

// Surnames and towns differ from card to card, so a word found on a page tells whose letter it is.
// Only the second card has a Zusatz, and only the first a first name.
const QList<LetterAddress> kThree = {
    {"Frau", "Ida", "Brandt", "", "Kirchgasse 7", "26122", "Oldenburg"},
    {"Herrn", "", "Carstens", "c/o Werft", "Kaje 1", "26382", "Wilhelmshaven"},
    {"Firma", "", "Dreyer", "", "Ring 3", "49074", "Osnabrück"},
};

}  // namespace

TEST_F(SerialLetters, EachCardGetsItsLetterWithItsAddressOnEveryPage) {
  SerialOutcome outcome;
  const werkbank::testing::PdfText pdf = Print(Parts(), kThree, outcome);
  ASSERT_TRUE(pdf.read) << qPrintable(pdf.error);
  EXPECT_EQ(outcome.printed, 3);
  EXPECT_FALSE(outcome.refused);
  EXPECT_FALSE(outcome.cancelled);
  ASSERT_EQ(pdf.pages.size(), 6);
  const QStringList towns = {"Oldenburg", "Wilhelmshaven", "Osnabrück"};
  const QStringList names = {"Brandt", "Carstens", "Dreyer"};
  for (int letter = 0; letter < 3; ++letter) {
    const int first = 2 * letter + 1;
    for (const int page : {first, first + 1}) {
      // The address of this card, and no other, under both pages at the same place.
      for (int other = 0; other < 3; ++other)
        EXPECT_EQ(pdf.Find(page, towns[other]).size(), other == letter ? 1 : 0) << page;
      EXPECT_NEAR(OnlyWord(pdf, page, towns[letter]).yMin, OnlyWord(pdf, first, towns[letter]).yMin, 0.5);
      EXPECT_EQ(pdf.Find(page, "Bildmarke").size(), 1) << page;
      EXPECT_EQ(pdf.Find(page, "14.12.2026").size(), 1) << page;
    }
    // The letter's own field speaks to the card.
    EXPECT_EQ(pdf.Find(first, names[letter] + ",").size(), 1) << first;
    EXPECT_EQ(pdf.Find(first, "Erstens").size(), 1);
    EXPECT_EQ(pdf.Find(first + 1, "Zweitens").size(), 1);
  }
  // "c/o Werft" only on the second card's letter; the others have no Zusatz, and their
  // address closes up.
  EXPECT_EQ(pdf.Find(3, "Werft").size(), 1);
  EXPECT_EQ(pdf.Find(1, "Werft").size(), 0);
  const auto lineOf = [&pdf](int page, const QString& word) { return OnlyWord(pdf, page, word).yMin; };
  // The height of one line is taken from two neighbouring lines of the same address. On page 3
  // name, Zusatz, street and town make three steps from "Carstens" to "Wilhelmshaven"; on page 1
  // the Zusatz line is gone, so only two steps lie between "Brandt" and "Oldenburg".
  EXPECT_NEAR(lineOf(3, "Wilhelmshaven") - lineOf(3, "Carstens"), 3 * (lineOf(3, "Kaje") - lineOf(3, "Werft")), 0.5);
  EXPECT_NEAR(lineOf(1, "Oldenburg") - lineOf(1, "Brandt"), 2 * (lineOf(1, "Oldenburg") - lineOf(1, "Kirchgasse")),
              0.5);
}

TEST_F(SerialLetters, StopsWhenTheProgressSaysSoAndPrintsWithoutPictures) {
  SerialOutcome outcome;
  QList<int> told;
  const werkbank::testing::PdfText pdf = Print(Parts(false), kThree, outcome, [&told](int done, int total) {
    // Packs both numbers into one: 1 of 3 is 13, 2 of 3 is 23. The callback is asked after each
    // letter, and its false after the second stops the run, so no 33 follows and only 2 * 2 = 4
    // pages exist.
    told << done * 10 + total;
    return done < 2;
  });
  ASSERT_TRUE(pdf.read) << qPrintable(pdf.error);
  EXPECT_EQ(told, (QList<int>{13, 23}));
  EXPECT_EQ(outcome.printed, 2);
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_EQ(pdf.pages.size(), 4);
  EXPECT_EQ(pdf.Find(3, "Wilhelmshaven").size(), 1);
  for (int page = 1; page <= 4; ++page) EXPECT_EQ(pdf.Find(page, "Bildmarke").size(), 0);

  // Stopping after the last letter is no cancellation.
  Print(Parts(false), kThree.mid(0, 1), outcome, [](int, int) { return false; });
  // The callback refuses to go on after the only letter, but there was nothing left to stop.
  EXPECT_EQ(outcome.printed, 1);
  EXPECT_FALSE(outcome.cancelled);
}

TEST_F(SerialLetters, ALetterWithoutFieldsIsTheSameForEveryCard) {
  TextDocument plain;
  QTextCursor(&plain).insertText("Rundschreiben");
  SerialLetter parts = Parts();
  // Only the letter is exchanged; letterhead and pictures still come from the fixture. At one page
  // a letter, page n belongs to card n.
  parts.letter = &plain;
  SerialOutcome outcome;
  const werkbank::testing::PdfText pdf = Print(parts, kThree, outcome);
  ASSERT_TRUE(pdf.read) << qPrintable(pdf.error);
  ASSERT_EQ(pdf.pages.size(), 3);
  for (int page = 1; page <= 3; ++page) {
    EXPECT_EQ(pdf.Find(page, "Rundschreiben").size(), 1);
    EXPECT_EQ(pdf.Find(page, QStringList{"Oldenburg", "Wilhelmshaven", "Osnabrück"}[page - 1]).size(), 1);
  }
}

TEST_F(SerialLetters, APictureOfTheLetterheadIsStoredOnceForTheWholeRun) {
  QImage logo(64, 64, QImage::Format_ARGB32);
  logo.fill(QColor(0, 70, 140, 200));
  QTextCursor head(&letterhead_);
  head.movePosition(QTextCursor::End);
  letterhead_.addResource(QTextDocument::ImageResource, QUrl("logo"), logo);
  QTextImageFormat picture;
  picture.setName("logo");
  head.insertImage(picture);

  SerialOutcome outcome;
  ASSERT_TRUE(Print(Parts(false), kThree, outcome).read);
  ASSERT_EQ(outcome.printed, 3);
  QProcess list;
  // Needs the pdfimages tool to be installed; if it cannot be started, waitForFinished returns
  // false and the test fails there.
  list.start("pdfimages", {"-list", dir_.filePath("serie.pdf")});
  ASSERT_TRUE(list.waitForFinished(30000));
  // Below the two heading lines, one line per picture drawn: page, number, type, ..., object.
  const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).mid(2);
  QSet<QString> objects;
  QSet<QString> pages;
  for (const QString& line : lines) {
    const QStringList columns = line.simplified().split(u' ');
    ASSERT_GT(columns.size(), 10) << qPrintable(line);
    pages.insert(columns[0]);
    // Column 10, counted from 0, is the number of the PDF object. The picture is drawn on six
    // pages, but the rows must all name one object; a copy stored per letter would give three.
    objects.insert(columns[10]);
  }
  EXPECT_EQ(pages.size(), 6);
  EXPECT_EQ(objects.size(), 1) << qPrintable(lines.join(u'\n'));
}

TEST_F(SerialLetters, OnTwoSidedPaperEachLetterBeginsOnASheetOfItsOwn) {
  TextDocument onePage;
  QTextCursor(&onePage).insertText("Rundschreiben");
  SerialLetter parts = Parts(false);
  parts.twoSided = true;
  const struct {
    const char* what;
    const QTextDocument* letter;
    // A one-page letter is followed by an empty back page, so the next begins on an odd page: text
    // on 1, 3 and 5. No empty page follows the last letter, hence the last entry is also the page
    // count.
    QList<int> pagesWithText;  // of the pages printed, from 1
  } cases[] = {
      {"one page each: a blank back after each", &onePage, {1, 3, 5}},
      {"two pages each: no blank page", &letter_, {1, 2, 3, 4, 5, 6}},
  };
  for (const auto& c : cases) {
    parts.letter = c.letter;
    SerialOutcome outcome;
    const werkbank::testing::PdfText pdf = Print(parts, kThree, outcome);
    ASSERT_TRUE(pdf.read) << qPrintable(pdf.error);
    QList<int> pagesWithText;
    for (int page = 1; page <= pdf.pages.size(); ++page)
      if (!pdf.OnPage(page).isEmpty()) pagesWithText << page;
    EXPECT_EQ(pagesWithText, c.pagesWithText) << c.what;
    EXPECT_EQ(pdf.pages.size(), c.pagesWithText.last()) << c.what;
  }
}

TEST_F(SerialLetters, AnAddressLongerThanTheLetterheadShowsPushesTheLetterDown) {
  // The letter asks for little room at the top: the letterhead decides it.
  SerialLetter parts = Parts(false);
  parts.letterPage = PageFormat{};
  QList<LetterAddress> addresses = kThree;
  // 28 characters twelve times over, 336 in all, wrap to several lines, so the letterhead of this
  // card alone grows downwards.
  addresses[1].zusatz = QString("Abteilung Einkauf und Lager ").repeated(12);
  SerialOutcome outcome;
  const werkbank::testing::PdfText pdf = Print(parts, addresses, outcome);
  ASSERT_TRUE(pdf.read) << qPrintable(pdf.error);
  ASSERT_EQ(pdf.pages.size(), 6);
  const QStringList towns = {"Oldenburg", "Wilhelmshaven", "Osnabrück"};
  for (int letter = 0; letter < 3; ++letter) {
    const int first = 2 * letter + 1;
    // y grows downwards: the top of the greeting must lie below the bottom of the date, which is
    // the last line of the letterhead.
    EXPECT_GT(OnlyWord(pdf, first, "Guten").yMin, OnlyWord(pdf, first, "14.12.2026").yMax) << qPrintable(towns[letter]);
    EXPECT_GT(OnlyWord(pdf, first, "Guten").yMin, OnlyWord(pdf, first, towns[letter]).yMax)
        << qPrintable(towns[letter]);
  }
  // The others keep the room of the letterhead as it stands.
  EXPECT_NEAR(OnlyWord(pdf, 1, "Guten").yMin, OnlyWord(pdf, 5, "Guten").yMin, 0.5);
}
