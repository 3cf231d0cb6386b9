// The letterhead shipped in data/, printed under a letter as a user prints it.
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QTextCursor>
#include <algorithm>
#include <optional>

#include "launcher/program_state.h"
#include "support/media_doubles.h"
#include "support/pdf_reader.h"
#include "support/scripted_dialogs.h"
#include "support/temp_app_dir.h"
#include "wordproc/letterhead.h"
#include "wordproc/text_editor.h"

using namespace werkbank;
using namespace werkbank::wordproc;

namespace {

constexpr double kPointsPerMm = 72 / 25.4;

class ShippedLetterhead : public ::testing::Test {
 protected:
  void SetUp() override {
    launcher::State() = launcher::ProgramState{};
    for (const char* name : {"briefkop.dru", "bilder.dru"})
      ASSERT_TRUE(QFile::copy(QStringLiteral(WERKBANK_DATA_DIR "/") + name, app_.FilePath(name))) << name;
  }

  // A two-page letter whose margins leave the letterhead its room, printed on it for the card.
  // A letter of two pages; its page format by default leaves the letterhead its room.
  werkbank::testing::PdfText Print(const LetterAddress& card, std::optional<PageFormat> ownPage = std::nullopt,
                                   int lines = 1) {
    TextEditor letter;
    QTextCursor cursor(&letter.Document());
    cursor.insertText("Angebot");
    cursor.insertBlock();
    for (int line = 0; line < lines; ++line) {
      if (line > 0) cursor.insertBlock();
      cursor.insertText("Sehr geehrte Damen und Herren, vielen Dank für Ihre Anfrage.");
    }
    QTextBlockFormat next;
    next.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(next);
    cursor.insertText("Zweitens");
    PageFormat page;
    page.top = 5953;  // 105 mm
    page.bottom = 1984;
    letter.SetPage(ownPage.value_or(page));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(app_.FilePath("brief.pdf"));
    SerialLetterRun run(letter);
    EXPECT_TRUE(run.Ready());
    run.PrintOne(card, printer);
    return werkbank::testing::ReadPdfText(app_.FilePath("brief.pdf"));
  }

  werkbank::testing::TempAppDir app_;
  platform::ScriptedDialogs dialogs_;
  platform::RecordingSoundOutput sounds_;
};

}  // namespace

// Form B of DIN 5008: the address field is 85 by 45 mm, 20 mm from the left and 45 mm from
// the top; its lower 27.3 mm take the address, its text 5 mm in from the left.
TEST_F(ShippedLetterhead, PutsTheCardsAddressIntoTheWindowOfTheEnvelopeOnEveryPage) {
  const werkbank::testing::PdfText pdf =
      Print({"Frau", "Ida", "Brandt", "Einkauf", "Kirchgasse 7", "26122", "Oldenburg"});
  ASSERT_TRUE(pdf.read) << qPrintable(pdf.error);
  EXPECT_TRUE(dialogs_.Shown().empty());
  ASSERT_EQ(pdf.pages.size(), 2);
  EXPECT_NEAR(pdf.pages[0].width(), 210 * kPointsPerMm, 1);
  for (int page = 1; page <= 2; ++page) {
    double previous = 0;
    for (const char* word : {"Frau", "Ida", "Einkauf", "Kirchgasse", "26122"}) {
      const werkbank::testing::PdfWord found = werkbank::testing::OnlyWord(pdf, page, word);
      if (QString(word) != "Ida") {
        EXPECT_NEAR(found.xMin / kPointsPerMm, 25, 1) << word;
        EXPECT_GT(found.yMin, previous) << word;
      }
      EXPECT_GT(found.yMin / kPointsPerMm, 45 + 17.7) << word << " on page " << page;
      EXPECT_LT(found.yMax / kPointsPerMm, 90) << word << " on page " << page;
      EXPECT_LT(found.xMax / kPointsPerMm, 105) << word;
      previous = found.yMin;
    }
    // The return address, small, in the zone above the address, inside the window.
    const QList<werkbank::testing::PdfWord> street = pdf.Find(page, "Brunnenweg");  // and in the footer
    ASSERT_EQ(street.size(), 2);
    const werkbank::testing::PdfWord sender = street[0].yMin < street[1].yMin ? street[0] : street[1];
    EXPECT_GT(sender.yMin / kPointsPerMm, 45);
    EXPECT_LT(sender.yMax / kPointsPerMm, 45 + 17.7);
    EXPECT_LT(sender.xMax / kPointsPerMm, 105);
    // The date in the information block from 125 mm, the footer at the foot of the page.
    const werkbank::testing::PdfWord date = werkbank::testing::OnlyWord(pdf, page, TodayText());
    EXPECT_GT(date.xMin / kPointsPerMm, 125);
    EXPECT_NEAR(werkbank::testing::OnlyWord(pdf, page, "Ihr").yMin / kPointsPerMm, 50, 1);
    EXPECT_LT(date.yMax / kPointsPerMm, 105);
    const werkbank::testing::PdfWord bank = werkbank::testing::OnlyWord(pdf, page, "IBAN");
    EXPECT_GT(bank.yMin / kPointsPerMm, 297 - 30);
    EXPECT_LT(bank.yMax / kPointsPerMm, 297 - 5);
  }
  const werkbank::testing::PdfWord body = werkbank::testing::OnlyWord(pdf, 1, "Angebot");
  EXPECT_NEAR(body.yMin / kPointsPerMm, 105, 2);
}

TEST_F(ShippedLetterhead, DrawsTheLogoAndTheFoldMarks) {
  const werkbank::testing::PdfText pdf = Print({"Herrn", "", "Jörg Weber", "", "Lindenweg 4", "79098", "Freiburg"});
  ASSERT_TRUE(pdf.read) << qPrintable(pdf.error);
  // One pixel a millimetre, nearly: 25.4 dots per inch.
  const QImage page = werkbank::testing::RenderPdfPage(app_.FilePath("brief.pdf"), 2, 254);
  ASSERT_FALSE(page.isNull());
  const auto dark = [&](double xMm, double yMm) { return qGray(page.pixel(int(xMm * 10), int(yMm * 10))) < 200; };
  for (const double mark : {105.0, 148.5, 210.0}) {
    EXPECT_TRUE(dark(6, mark)) << mark;
    EXPECT_FALSE(dark(6, mark + 3)) << mark;
  }
  // The logo at the top right, inside the 20 mm margin and clear of the paper's top edge.
  int logo = 0, edge = 0;
  for (int x = 160; x < 210; ++x)
    for (int y = 0; y < 40; ++y) (y < 8 || x > 190 ? edge : logo) += dark(x, y);
  EXPECT_GT(logo, 50);
  EXPECT_EQ(edge, 0);
}

TEST_F(ShippedLetterhead, AnAddressWithoutAdditionHasNoGap) {
  const LetterAddress card = {"Herrn", "Jörg", "Weber", "", "Lindenweg 4", "79098", "Freiburg"};
  const werkbank::testing::PdfText pdf = Print(card);
  ASSERT_TRUE(pdf.read) << qPrintable(pdf.error);
  const double first = werkbank::testing::OnlyWord(pdf, 1, "Herrn").yMin;
  const double line = werkbank::testing::OnlyWord(pdf, 1, "Weber").yMin - first;
  EXPECT_NEAR(werkbank::testing::OnlyWord(pdf, 1, "Lindenweg").yMin - first, 2 * line, 0.5);
  EXPECT_NEAR(werkbank::testing::OnlyWord(pdf, 1, "79098").yMin - first, 3 * line, 0.5);
}

TEST_F(ShippedLetterhead, ALetterWithOrdinaryMarginsKeepsClearOfTheLetterhead) {
  // 20 mm at the top and bottom, and enough text to fill the first page to its foot.
  const werkbank::testing::PdfText pdf =
      Print({"Frau", "Ida", "Brandt", "", "Kirchgasse 7", "26122", "Oldenburg"}, PageFormat{}, 60);
  ASSERT_TRUE(pdf.read) << qPrintable(pdf.error);
  ASSERT_GE(pdf.pages.size(), 3);
  const double dateFoot = werkbank::testing::OnlyWord(pdf, 1, TodayText()).yMax;
  const double addressFoot = werkbank::testing::OnlyWord(pdf, 1, "Oldenburg").yMax;
  const double footerTop = werkbank::testing::OnlyWord(pdf, 1, "IBAN").yMin;
  for (int page = 1; page <= 2; ++page) {
    double top = 1e9, bottom = 0;
    for (const werkbank::testing::PdfWord& word : pdf.OnPage(page))
      if (word.text == "Anfrage." || word.text == "Angebot") {
        top = std::min(top, word.yMin);
        bottom = std::max(bottom, word.yMax);
      }
    EXPECT_GT(top, std::max(dateFoot, addressFoot)) << page;
    EXPECT_LT(bottom, footerTop) << page;
    // A full page runs down to the footer, not far above it.
    if (page == 1) {
      EXPECT_GT(bottom, footerTop - 30);
    }
  }
}

// The address grows within the window of the envelope: with a "Zusatz", or a name long enough
// to take two lines, the footer and the letter stay where the letterhead puts them.
TEST_F(ShippedLetterhead, TheFooterStaysWhereverTheAddressEnds) {
  const auto place = [this](const LetterAddress& card, const char* word) {
    const werkbank::testing::PdfText pdf = Print(card);
    EXPECT_TRUE(pdf.read) << qPrintable(pdf.error);
    return pdf.read ? werkbank::testing::OnlyWord(pdf, 1, word).yMin : 0.0;
  };
  const LetterAddress plain = {"Herrn", "Jörg", "Weber", "", "Lindenweg 4", "79098", "Freiburg"};
  LetterAddress withAddition = plain;
  withAddition.zusatz = "Abteilung Einkauf";
  for (const char* word : {"IBAN", "Angebot"}) {
    const double without = place(plain, word);
    EXPECT_NEAR(place(withAddition, word), without, 0.5) << word;
  }
}
