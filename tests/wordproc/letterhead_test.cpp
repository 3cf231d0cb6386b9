/*
 * Checks how a letterhead in the application directory is found, filled from an address card and
 * printed beneath a letter. The fixture resets the shared program state and can save a small
 * letterhead with fields. Tests load it into a TextEditor and compare the fields, or hand a letter
 * to SerialLetterRun and read the printed PDF back. Dialogs and sounds go to recording doubles, so
 * a loop over cases has to clear the dialogs before it counts them.
 */
#include "wordproc/letterhead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QPrinter>
#include <QTextCursor>

#include "launcher/program_state.h"
#include "support/media_doubles.h"
#include "support/not_a_file.h"
#include "support/pdf_reader.h"
#include "support/scripted_dialogs.h"
#include "support/temp_app_dir.h"
#include "wordproc/text_document_format.h"
#include "wordproc/text_document_store.h"
#include "wordproc/text_editor.h"

using namespace werkbank;
using namespace werkbank::wordproc;

namespace {

class Letterhead : public ::testing::Test {
 protected:
  void SetUp() override { launcher::State() = launcher::ProgramState{}; }
  // A letterhead with the address block and the date as fields, saved under the name.
  void SaveLetterhead(const QString& fileName) const {
    TextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText("Muster & Sohn, Hafenstr. 2\n");
    // One field to a paragraph, in the order of the printed address. Field 132 takes the "Zusatz",
    // which is empty in kCard, so filling has to remove its line and the other four remain.
    for (const int number : {130, 131, 132, 126, 134}) {
      InsertField(cursor, "x", 164, number);
      cursor.insertText("\n");
    }
    cursor.insertText("Bremen, ");
    // The "x" above and this old date are placeholders. Filling must replace them, so one that
    // survived would show up in the comparison of the fields.
    InsertField(cursor, "01.01.2000", 164, kDateField);
    // The save returns an error that is empty on success. A failed assertion leaves only this
    // helper, and the calling test runs on without a letterhead.
    ASSERT_FALSE(SaveTextDocument(app_.FilePath(fileName), document, {}));
  }

  werkbank::testing::TempAppDir app_;
  platform::ScriptedDialogs dialogs_;
  platform::RecordingSoundOutput sounds_;
};

// The blanks after "Brandt" are deliberate: the filled name field is expected to read "Ida Brandt"
// without them.
const LetterAddress kCard = {"Frau", "Ida", "Brandt  ", "", "Kirchgasse 7", "26122", "Oldenburg"};

}  // namespace

TEST_F(Letterhead, IsFoundWhateverTheCaseOfItsNameAndFilledFromTheCard) {
  for (const char* name : {"briefkop.dru", "BRIEFKOP.DRU", "Briefkop.Dru"}) {
    SaveLetterhead(name);
    TextEditor letterhead;
    ASSERT_TRUE(LoadLetterhead(letterhead)) << name;
    FillLetterheadFields(letterhead.Document(), kCard, TodayText());
    // The card has no "Zusatz": its line is left out, so the address has no gap.
    const QList<FieldRun> expected = {{130, 164, "Frau"},
                                      {131, 164, "Ida Brandt"},
                                      {126, 164, "Kirchgasse 7"},
                                      {134, 164, "26122 Oldenburg"},
                                      {kDateField, 164, TodayText()}};
    EXPECT_EQ(Fields(letterhead.Document()), expected) << name;
    EXPECT_TRUE(dialogs_.Shown().empty());
    // Removed so that the next spelling is the only letterhead in the directory; an earlier file
    // left behind could be the one that is found.
    QFile::remove(app_.FilePath(name));
  }
}

TEST_F(Letterhead, MissingOrNoRegularFileIsReportedAndStopsThePrint) {
  const QString notFound = QStringLiteral("Die Datei\rBRIEFKOP.DRU wurde nicht gefunden");
  const struct {
    const char* what;
    // Lambdas without captures convert to this plain function pointer, so the path has to come in
    // as a parameter.
    void (*make)(const QString& path);
    QString says;
  } cases[] = {
      {"missing", [](const QString&) {}, notFound},
      // Something is there, so the user is told what it is.
      {"a FIFO in its place", [](const QString& path) { ASSERT_EQ(mkfifo(path.toLocal8Bit().constData(), 0600), 0); },
       QStringLiteral("Das Dokument briefkop.dru kann nicht gelesen werden: ") + werkbank::testing::kNotAFileText},
      {"only a file with a longer name",
       [](const QString& path) { QFile(path + QStringLiteral(".alt")).open(QIODevice::WriteOnly); }, notFound},
  };
  for (const auto& c : cases) {
    dialogs_.Clear();
    const QString path = app_.FilePath("briefkop.dru");
    // Takes away what the case before left under this name. The third case would otherwise still
    // find the FIFO instead of only the longer name.
    QFile::remove(path);
    c.make(path);
    TextEditor letterhead;
    EXPECT_FALSE(LoadLetterhead(letterhead)) << c.what;
    // An assertion that stops the test, because the lines below index the first dialog.
    ASSERT_EQ(dialogs_.Shown().size(), 1u) << c.what;
    EXPECT_EQ(dialogs_.Shown()[0].text, c.says);
    EXPECT_EQ(dialogs_.Shown()[0].title, "Textverarbeitung");
    EXPECT_EQ(dialogs_.Shown()[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(Fields(letterhead.Document()).isEmpty());
  }
  // The sounds add up over all three cases, as only the dialogs are cleared. The two "not found"
  // cases play one each; the FIFO, reported with its own text, plays none.
  EXPECT_EQ(sounds_.Played(), QStringList(2, app_.FilePath("message.wav"))) << "for the missing ones";
}

TEST_F(Letterhead, AnUnreadableLetterheadStopsThePrintToo) {
  app_.Write("briefkop.dru", "kein Dokument");
  TextEditor letterhead;
  EXPECT_FALSE(LoadLetterhead(letterhead));
  EXPECT_EQ(dialogs_.Shown().size(), 1u);
}

TEST_F(Letterhead, ATwoPageLetterCarriesTheFilledLetterheadAndPicturesOnBothPages) {
  const struct {
    const char* what;
    bool pictures;
    QStringList messages;
  } cases[] = {
      {"with pictures", true, {}},
      {"pictures missing", false, {"Die Datei\rBILDER.DRU wurde nicht gefunden"}},
  };
  SaveLetterhead("briefkop.dru");
  for (const auto& c : cases) {
    dialogs_.Clear();
    QFile::remove(app_.FilePath("BILDER.DRU"));
    if (c.pictures) {
      TextDocument pictures;
      QTextCursor(&pictures).insertText("Bildmarke");
      PageFormat page;
      // PageFormat counts about 56.7 units to the millimetre, so 8000 puts the left margin near
      // 141 mm. The pictures carry a page format of their own, separate from the letter's.
      page.left = 8000;
      ASSERT_FALSE(SaveTextDocument(app_.FilePath("BILDER.DRU"), pictures, page));
    }
    TextEditor letter;
    QTextCursor cursor(&letter.Document());
    cursor.insertText("Erstens");
    QTextBlockFormat next;
    // The forced break gives two pages without having to fill the first one.
    next.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(next);
    cursor.insertText("Zweitens");
    PageFormat page;
    page.top = 5000;
    letter.SetPage(page);

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(app_.FilePath("brief.pdf"));
    SerialLetterRun(letter).PrintOne(kCard, printer);

    QStringList messages;
    for (const auto& m : dialogs_.Shown()) messages << m.text;
    // Missing pictures cost one message but not the print: the two pages and the filled address
    // are still expected below.
    EXPECT_EQ(messages, c.messages) << c.what;
    // Read while the printer object still exists, so PrintOne must have finished the PDF by the
    // time it returns.
    const werkbank::testing::PdfText pdf = werkbank::testing::ReadPdfText(app_.FilePath("brief.pdf"));
    ASSERT_TRUE(pdf.read) << qPrintable(pdf.error);
    ASSERT_EQ(pdf.pages.size(), 2) << c.what;
    EXPECT_EQ(pdf.Find(2, "Zweitens").size(), 1) << c.what;
    QStringList under = {"Brandt", "Kirchgasse", "Oldenburg", "Hafenstr."};
    if (c.pictures) under << "Bildmarke";
    // One "Bildmarke" on each of the two pages makes two; without the file there must be none.
    EXPECT_EQ(pdf.Find(1, "Bildmarke").size() + pdf.Find(2, "Bildmarke").size(), c.pictures ? 2u : 0u) << c.what;
    for (const QString& word : under) {
      const auto first = pdf.Find(1, word);
      const auto second = pdf.Find(2, word);
      ASSERT_EQ(first.size(), 1) << c.what << " " << word.toStdString();
      ASSERT_EQ(second.size(), 1) << c.what << " " << word.toStdString();
      // Both pages must carry the letterhead at the same place, within half a point.
      EXPECT_NEAR(first[0].yMin, second[0].yMin, 0.5) << word.toStdString();
      EXPECT_NEAR(first[0].xMin, second[0].xMin, 0.5) << word.toStdString();
    }
  }
}
