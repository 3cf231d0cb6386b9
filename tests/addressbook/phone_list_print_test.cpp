/*
 * Checks the printed phone list at two levels: the items that Druckaus1 lays out for a page, and
 * the words read back from a PDF after a real print job. Positions are written in twips and
 * divided by 20 to compare them with the points of the PDF. A page holds 23 rows of 630 twips
 * each, so the expected places follow from the row number. The last two tests go through
 * PrintPhoneList instead, with scripted dialogs, and look at its effects: dialogs, files, mouse
 * pointer and date.
 */
#include "addressbook/phone_list_print.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "phone_list_cards.h"
#include "platform/core/clock.h"
#include "platform/ui/mouse_pointer.h"
#include "support/pdf_reader.h"
#include "support/scripted_dialogs.h"

using namespace werkbank::addressbook;
using namespace werkbank::platform;
using werkbank::testing::Cards;
using werkbank::testing::PdfText;
using werkbank::testing::PdfWord;
using werkbank::testing::ReadPdfText;

namespace {

constexpr double kTolerance = 0.1;  // points; two twips
const QDate kToday(2026, 3, 5);

class PhoneListPrint : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so a time fixed by one test does not reach the next.
  void TearDown() override { SetFixedNow({}); }

  QString Pdf() const { return dir_.filePath(QStringLiteral("telefon.pdf")); }

  // Prints n cards dated kToday and reads the file back. The checks here are EXPECT because ASSERT
  // cannot be used in a function that returns a value; after a failed start the caller gets an
  // empty result, and its own ASSERT on the page count ends the test.
  PdfText PrintCards(int n) {
    {
      // The inner block destroys the job before the PDF is read, so the reader does not meet a
      // file that the job still holds.
      auto job = PrintJob::StartPdf(Pdf(), QStringLiteral("Telefon-Liste"));
      EXPECT_NE(job, nullptr);
      if (!job) return {};
      Druckaus1(PhoneListEntries(Cards(n)), kToday).Print(*job);
      EXPECT_TRUE(job->Ended());
    }
    const PdfText pdf = ReadPdfText(Pdf());
    EXPECT_TRUE(pdf.read) << pdf.error.toStdString();
    return pdf;
  }

  // A new directory for each test, removed with the fixture; the empty-list test relies on finding
  // nothing in it.
  QTemporaryDir dir_;
  ScriptedDialogs dialogs_;
};

// The word's top-left corner is at the twips position.
void ExpectAt(const PdfText& pdf, int page, const QString& text, int left, int top) {
  // The text must occur exactly once on the page. A failed ASSERT leaves only this helper, and the
  // calling test goes on.
  const QList<PdfWord> found = pdf.Find(page, text);
  ASSERT_EQ(found.size(), 1) << text.toStdString() << " on page " << page;
  EXPECT_NEAR(found[0].xMin, left / 20.0, kTolerance) << text.toStdString();
  EXPECT_NEAR(found[0].yMin, top / 20.0, kTolerance) << text.toStdString();
}

// Sorted from top to bottom, so that entry k can be compared with row k whatever order the reader
// returns the words in.
QList<double> TopsOf(const PdfText& pdf, int page, const QString& text) {
  QList<double> tops;
  for (const PdfWord& word : pdf.Find(page, text)) tops.append(word.yMin);
  std::sort(tops.begin(), tops.end());
  return tops;
}

// The words of the page line "Seite  n v. m", left to right.
QStringList PageLine(const PdfText& pdf, int page) {
  // The list title has the same top, 270 twips or 13.5 points; the left bound of 9405 twips,
  // 470.25 points, keeps it out.
  QStringList line;
  for (const PdfWord& word : pdf.OnPage(page))
    if (qAbs(word.yMin - 270 / 20.0) < kTolerance && word.xMin >= 9405 / 20.0 - kTolerance) line.append(word.text);
  return line;
}

// Without blanks the 104 underscores are read back as a single word, which lets Find match a whole
// separator.
const QString kSeparator(104, QLatin1Char('_'));

// The separators stand at the left margin 945, one above each row and one below the last.
void ExpectSeparators(const PdfText& pdf, int page, int rows) {
  // For 23 rows there are 24 separators, the first at 1125 twips (56.25 points) and the last at
  // 1125 + 630 * 23 = 15615 twips (780.75 points). The left edges are checked in the order found,
  // which is enough because they must all be equal.
  const QList<PdfWord> separators = pdf.Find(page, kSeparator);
  ASSERT_EQ(separators.size(), rows + 1) << "page " << page;
  const QList<double> tops = TopsOf(pdf, page, kSeparator);
  for (int k = 0; k <= rows; ++k) {
    EXPECT_NEAR(tops[k], (1125 + 630 * k) / 20.0, kTolerance) << "separator " << k;
    EXPECT_NEAR(separators[k].xMin, 945 / 20.0, kTolerance);
  }
}

TEST_F(PhoneListPrint, TheLayoutOfAPage) {
  const Druckaus1 layout(PhoneListEntries(Cards(24)), kToday);
  EXPECT_EQ(layout.PageCount(), 2);
  const QList<PrintItem> items = layout.Page(1);
  // Three heading items, then nine per entry (separator, name line, address line, three captions
  // and three numbers), then the closing separator: 211 in all. The index formulas in the table
  // below depend on this order.
  ASSERT_EQ(items.size(), 3 + 23 * 9 + 1);
  struct Expected {
    int index;
    int left, top;
    double size;
    bool bold;
    QString text;
  };
  // Entry k, counted from 0, begins at index 3 + 9 * k with its separator and has its name line
  // one further on. "Meier23 Hans" is therefore item 202, and the closing separator is item 210.
  const Expected expected[] = {
      {0, 1035, 270, 12, true, QStringLiteral("Telefon-Liste")},
      {1, 1035, 720, 8.25, true, QStringLiteral("Stand:  05.03.2026")},
      {2, 9405, 270, 9, true, QStringLiteral("Seite  1 v. 2")},
      {3, 945, 1125, 8.25, false, kSeparator},
      {4, 1035, 1395, 9.75, true, QStringLiteral("Meier01 Hans")},
      {5, 1035, 1620, 9.75, true, QStringLiteral("Gasse01 1, 53101 Bonn")},
      {6, 7875, 1350, 8.25, true, QStringLiteral("Tel.:")},
      {7, 8370, 1350, 8.25, true, QStringLiteral("0228/101")},
      {8, 7875, 1530, 8.25, true, QStringLiteral("Tel.2")},
      {9, 8370, 1530, 8.25, true, QStringLiteral("0171/201")},
      {10, 7875, 1710, 8.25, true, QStringLiteral("Fax:")},
      {11, 8370, 1710, 8.25, true, QStringLiteral("0228/301")},
      {3 + 22 * 9 + 1, 1035, 1395 + 630 * 22, 9.75, true, QStringLiteral("Meier23 Hans")},
      {3 + 23 * 9, 945, 1125 + 630 * 23, 8.25, false, kSeparator},
  };
  // Compared exactly, without a tolerance: positions are whole twips, and sizes such as 8.25 and
  // 9.75 have an exact binary value.
  for (const Expected& e : expected) {
    const PrintItem& item = items.at(e.index);
    SCOPED_TRACE(e.text.toStdString());
    EXPECT_EQ(item.left, e.left);
    EXPECT_EQ(item.top, e.top);
    EXPECT_EQ(item.font.name, QStringLiteral("Arial"));
    EXPECT_EQ(item.font.size, e.size);
    EXPECT_EQ(item.font.bold, e.bold);
    EXPECT_FALSE(item.font.italic || item.font.underline || item.font.strikeThrough);
    EXPECT_EQ(item.colour, QColor(Qt::black));
    EXPECT_EQ(item.text, e.text);
  }
  // The rows start again at the top of each page, so the single entry left over has its name at
  // 1395 and its closing separator at 1755. A page number past the last yields no items.
  const QList<PrintItem> second = layout.Page(2);
  ASSERT_EQ(second.size(), 3 + 9 + 1);
  EXPECT_EQ(second[2].text, QStringLiteral("Seite  2 v. 2"));
  EXPECT_EQ(second[4].text, QStringLiteral("Meier24 Hans"));
  EXPECT_EQ(second[4].top, 1395);
  EXPECT_EQ(second.back().top, 1125 + 630);
  EXPECT_TRUE(layout.Page(3).isEmpty());
}

TEST_F(PhoneListPrint, PageCount) {
  // Entries divided by 23 and rounded up, tested on both sides of each page boundary: 46 entries
  // fill two pages, 47 need a third. No entries means no page at all, not an empty one.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {22, 1}, {23, 1}, {24, 2}, {46, 2}, {47, 3}};
  for (const auto& [entries, pages] : cases)
    EXPECT_EQ(Druckaus1(PhoneListEntries(Cards(entries)), kToday).PageCount(), pages) << entries << " entries";
}

TEST_F(PhoneListPrint, TwentyThreeEntriesFillOnePaperPage) {
  const PdfText pdf = PrintCards(23);
  ASSERT_EQ(pdf.pages.size(), 1);
  ExpectAt(pdf, 1, QStringLiteral("Telefon-Liste"), 1035, 270);
  ExpectAt(pdf, 1, QStringLiteral("Stand:"), 1035, 720);
  ExpectAt(pdf, 1, QStringLiteral("Seite"), 9405, 270);
  EXPECT_EQ(PageLine(pdf, 1), (QStringList{"Seite", "1", "v.", "1"}));
  // The PDF is searched word by word, so the date is looked up apart from its caption "Stand:".
  ASSERT_EQ(pdf.Find(1, QStringLiteral("05.03.2026")).size(), 1);
  EXPECT_NEAR(pdf.Find(1, QStringLiteral("05.03.2026"))[0].yMin, 720 / 20.0, kTolerance);

  // Row k holds card k + 1, as the cards are numbered from 1. For k = 22 the name is expected at
  // 1395 + 630 * 22 = 15255 twips.
  for (int k = 0; k < 23; ++k) {
    const QString number = QStringLiteral("%1").arg(k + 1, 2, 10, QLatin1Char('0'));
    SCOPED_TRACE(k);
    ExpectAt(pdf, 1, QStringLiteral("Meier") + number, 1035, 1395 + 630 * k);
    ExpectAt(pdf, 1, QStringLiteral("Gasse") + number, 1035, 1620 + 630 * k);
    ExpectAt(pdf, 1, QStringLiteral("0228/1") + number, 8370, 1350 + 630 * k);
    ExpectAt(pdf, 1, QStringLiteral("0171/2") + number, 8370, 1530 + 630 * k);
    ExpectAt(pdf, 1, QStringLiteral("0228/3") + number, 8370, 1710 + 630 * k);
  }
  // The captions repeat in every row, so ExpectAt, which wants a single match, cannot be used for
  // them.
  const QList<double> captions = TopsOf(pdf, 1, QStringLiteral("Tel.:"));
  ASSERT_EQ(captions.size(), 23);
  for (int k = 0; k < 23; ++k) EXPECT_NEAR(captions[k], (1350 + 630 * k) / 20.0, kTolerance);
  EXPECT_EQ(pdf.Find(1, QStringLiteral("Tel.2")).size(), 23);
  EXPECT_EQ(pdf.Find(1, QStringLiteral("Fax:")).size(), 23);
  for (const PdfWord& caption : pdf.Find(1, QStringLiteral("Fax:"))) EXPECT_NEAR(caption.xMin, 7875 / 20.0, kTolerance);
  ExpectSeparators(pdf, 1, 23);
}

TEST_F(PhoneListPrint, TheTwentyFourthEntryGoesOntoASecondPage) {
  const PdfText pdf = PrintCards(24);
  ASSERT_EQ(pdf.pages.size(), 2);
  // The heading is repeated on both pages, and each page line carries the total of 2.
  for (int page = 1; page <= 2; ++page) {
    EXPECT_EQ(PageLine(pdf, page), (QStringList{"Seite", QString::number(page), "v.", "2"}));
    ExpectAt(pdf, page, QStringLiteral("Telefon-Liste"), 1035, 270);
    ExpectAt(pdf, page, QStringLiteral("Stand:"), 1035, 720);
  }
  ExpectSeparators(pdf, 1, 23);
  ExpectSeparators(pdf, 2, 1);
  ExpectAt(pdf, 2, QStringLiteral("Meier24"), 1035, 1395);
  EXPECT_TRUE(pdf.Find(2, QStringLiteral("Meier23")).isEmpty());
  EXPECT_EQ(pdf.Find(2, QStringLiteral("Tel.:")).size(), 1);
  EXPECT_EQ(pdf.Find(2, QStringLiteral("Fax:")).size(), 1);
}

// An empty list ends without a file dialog, a message or a file.
TEST_F(PhoneListPrint, AnEmptyListPrintsNothing) {
  SetMousePointer(MousePointer::Hourglass);
  PrintPhoneList({});
  EXPECT_TRUE(dialogs_.FileDialogsShown().empty());
  EXPECT_TRUE(dialogs_.Shown().empty());
  EXPECT_TRUE(QDir(dir_.path()).isEmpty());
  // The pointer is set through free functions and outlives the fixture, so it is put back for the
  // tests that follow.
  SetMousePointer(MousePointer::Normal);
}

TEST_F(PhoneListPrint, WithoutAPrinterTheListGoesIntoTheChosenPdfFile) {
  // The clock and the dialog answer must be set before PrintPhoneList runs: it takes no date, and
  // the one expected in the PDF is that of the fixed clock.
  SetFixedNow(QDateTime(QDate(2027, 1, 31), QTime(9, 0)));
  dialogs_.AnswerFile({FileDialogResult::Outcome::Chosen, Pdf()});
  SetMousePointer(MousePointer::Hourglass);  // as the address window sets it
  PrintPhoneList(Cards(30));
  EXPECT_EQ(CurrentMousePointer(), MousePointer::Normal);
  ASSERT_EQ(dialogs_.FileDialogsShown().size(), 1u);
  const PdfText pdf = ReadPdfText(Pdf());
  ASSERT_TRUE(pdf.read) << pdf.error.toStdString();
  ASSERT_EQ(pdf.pages.size(), 2);
  // Of 30 entries, 23 are on the first page and 7 on the second.
  ExpectSeparators(pdf, 2, 7);
  for (int page = 1; page <= 2; ++page) {
    const QList<PdfWord> date = pdf.Find(page, QStringLiteral("31.01.2027"));
    ASSERT_EQ(date.size(), 1);
    EXPECT_NEAR(date[0].yMin, 720 / 20.0, kTolerance);
    // The date must start to the right of where its caption ends. value(0) gives a default word if
    // the caption is not found, where an index would run past the end.
    EXPECT_GT(date[0].xMin, pdf.Find(page, QStringLiteral("Stand:")).value(0).xMax);
  }
}

}  // namespace
