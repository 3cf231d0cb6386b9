/*
 * Calls the label printing command in-process with argument lists, then checks its exit code, its
 * German error text and the words in the PDF it wrote. The fixture gives each test a fresh
 * directory with a label document of four labels to the sheet and a card file whose order differs
 * from the index order. Run leaves the error text of the latest call in a member, and Names reads
 * back the PDF of that call, so both must be checked before the next Run.
 */
#include "labels/label_tool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "addressbook/address_card.h"
#include "labels/label_store.h"
#include "support/label_fixtures.h"
#include "support/pdf_reader.h"
#include "support/scripted_dialogs.h"
#include "support/temp_app_dir.h"

using namespace werkbank;
using namespace werkbank::labels;
using werkbank::testing::PdfText;
using werkbank::testing::ReadPdfText;

namespace {

class LabelTool : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(werkbank::testing::SaveNameLabels(app_.Path(), "Adressen.lbl"));

    QByteArray cards;
    // The cards are stored out of index order, so only a sorted print gives Albers, Meier, Zander.
    // The @2 card has no name and must get no label. Spelling out the first entry as a tuple fixes
    // the type that the other braces convert to.
    for (const auto& [index, vorname, name] : {std::tuple{"Zander, Ulm", "Ute", "Zander"},
                                               {"@2", "", ""},
                                               {"Albers, Kiel", "Karl", "Albers"},
                                               {"Meier, Bonn", "Mia", "Meier"}}) {
      addressbook::AddressCard card;
      card[addressbook::Index] = index;
      card[addressbook::Vorname] = vorname;
      card[addressbook::Name] = name;
      cards += card.ToRecord();
    }
    app_.Write("ADRESSEN.DAT", cards);
  }

  int Run(QStringList arguments) {
    // Clearing first means that errors_ holds the text of this call alone, so a message from an
    // earlier call cannot satisfy a later check.
    errors_.clear();
    QTextStream err(&errors_);
    return RunLabelTool(arguments, err);
  }
  QString Document() const { return app_.FilePath("Adressen.lbl"); }
  QString Pdf() const { return app_.FilePath("aus.pdf"); }
  // The words of the PDF, page by page, in the order of the labels: row by row.
  QStringList Names() const {
    // Each entry is the page and a word, as in 1:Karl, so a test can tell on which sheet a label
    // landed.
    PdfText text = ReadPdfText(Pdf());
    std::stable_sort(text.words.begin(), text.words.end(), [](const auto& a, const auto& b) {
      if (a.page != b.page) return a.page < b.page;
      // Words whose tops differ by no more than 1 count as one row and are then ordered from left
      // to right: tops of 100.0 and 100.4 share a row, 100 and 150 do not.
      if (std::abs(a.yMin - b.yMin) > 1) return a.yMin < b.yMin;
      return a.xMin < b.xMin;
    });
    QStringList names;
    for (const auto& word : text.words) names << QStringLiteral("%1:%2").arg(word.page).arg(word.text);
    return names;
  }

  werkbank::testing::TempAppDir app_;
  platform::ScriptedDialogs dialogs_;
  QString errors_;
};

}  // namespace

TEST_F(LabelTool, PrintsOneLabelPerLiveCardInIndexOrder) {
  // Here --karten comes last and without a path, so the cards are taken from the program
  // directory; the second call names the file and puts the options before the document.
  EXPECT_EQ(Run({Document(), "--pdf", Pdf(), "--karten"}), 0) << errors_.toStdString();
  EXPECT_EQ(Names(), (QStringList{"1:Karl", "1:Albers", "1:Mia", "1:Meier", "1:Ute", "1:Zander"}));

  // BONN finds the card with the index "Meier, Bonn", so the selection ignores case. The PDF has
  // the same path as before and must be replaced, not added to.
  EXPECT_EQ(Run({"--karten", app_.FilePath("ADRESSEN.DAT"), "--auswahl", "BONN", Document(), "--pdf", Pdf()}), 0);
  EXPECT_EQ(Names(), (QStringList{"1:Mia", "1:Meier"}));
}

// Slots of zero bytes or blanks (a card file cut off by a crash, or grown sparse) are no
// cards: they get no label.
TEST_F(LabelTool, SlotsOfNothingGetNoLabel) {
  QFile cards(app_.FilePath("ADRESSEN.DAT"));
  ASSERT_TRUE(cards.open(QIODevice::Append));
  // Whole multiples of the card size keep the slots aligned; a partial slot would shift where the
  // blank one after it begins.
  cards.write(QByteArray(addressbook::kCardSize * 500, '\0'));
  cards.write(QByteArray(addressbook::kCardSize, ' '));
  // Closing flushes the appended slots; until then the tool could read a shorter file.
  cards.close();
  EXPECT_EQ(Run({Document(), "--pdf", Pdf(), "--karten"}), 0) << errors_.toStdString();
  EXPECT_EQ(Names(), (QStringList{"1:Karl", "1:Albers", "1:Mia", "1:Meier", "1:Ute", "1:Zander"}));
}

TEST_F(LabelTool, StartsAtALabelAndPrintsCopiesOfTheTestSheet) {
  // From label 4 the three cards take the last label of one sheet and two of the next.
  EXPECT_EQ(Run({Document(), "--pdf", Pdf(), "--karten", "--ab", "4"}), 0);
  // A sheet has four labels. Starting at 4, Albers fills the last place on page 1, and Meier and
  // Zander take places 1 and 2 on page 2.
  EXPECT_EQ(Names(), (QStringList{"1:Karl", "1:Albers", "2:Mia", "2:Meier", "2:Ute", "2:Zander"}));

  // Without --karten the tool prints test sheets, which carry the field name instead of card data,
  // and --blaetter sets how many.
  EXPECT_EQ(Run({Document(), "--pdf", Pdf(), "--blaetter", "3"}), 0);
  const PdfText text = ReadPdfText(Pdf());
  EXPECT_EQ(text.pages.size(), 3);
  // Four hits on the last page show that every copy is a full sheet.
  EXPECT_EQ(text.Find(3, "Vorname/Name").size(), 4);
}

// Wrong calls end with code 2 and the usage; files that cannot be read with code 1.
TEST_F(LabelTool, BadArgumentsAndUnreadableFilesEndWithTheirCodeAndAGermanReason) {
  // Opening a pipe for reading waits until somebody writes to it, and /dev/zero never ends, so the
  // tool has to recognise both before it reads.
  ASSERT_EQ(::mkfifo(QFile::encodeName(app_.FilePath("Pipe.lbl")).constData(), 0644), 0);
  ASSERT_TRUE(QFile::link("/dev/zero", app_.FilePath("Null.lbl")));
  {
    // A valid document grown to 2 GB: no label document is that large.
    QFile::copy(Document(), app_.FilePath("Riesig.lbl"));
    QFile huge(app_.FilePath("Riesig.lbl"));
    // ReadWrite keeps the copied content, where WriteOnly alone would empty the file. The start
    // thus stays a valid document and the size is the one thing wrong with it.
    ASSERT_TRUE(huge.open(QIODevice::ReadWrite) && huge.resize(qint64(2) << 30));
  }
  ASSERT_TRUE(QDir().mkdir(app_.FilePath("Ordner.lbl")));
  struct Case {
    QStringList arguments;
    int code;
    const char* says;
  };
  // Each row pairs a call with its exit code and a piece of the message. The rows with code 2 fail
  // on the arguments themselves, such as label 5 on a sheet of four; those with code 1 have valid
  // arguments but name something unreadable.
  const Case cases[] = {
      {{}, 2, "Kein Etiketten-Dokument"},
      {{Document(), "--blaetter", "0"}, 2, "--blaetter braucht eine Zahl von 1 bis 99"},
      {{Document(), "--blaetter", "3", "--karten"}, 2, "schließen sich aus"},
      {{Document(), "--ab", "x"}, 2, "--ab braucht"},
      {{Document(), "--ab", "5", "--pdf", "x.pdf"}, 2, "Ein Bogen hat nur 4 Etiketten"},
      {{Document(), "--farbe"}, 2, "Unbekannte Angabe --farbe"},
      {{Document(), "--pdf"}, 2, "Zu --pdf fehlt der Wert"},
      {{app_.FilePath("fehlt.lbl"), "--pdf", "x.pdf"}, 1, "kann nicht gelesen werden"},
      {{app_.FilePath("Pipe.lbl"), "--pdf", "x.pdf"}, 1, "keine Datei, sondern ein Gerät oder eine Pipe"},
      {{app_.FilePath("Null.lbl"), "--pdf", "x.pdf"}, 1, "keine Datei, sondern ein Gerät oder eine Pipe"},
      {{app_.FilePath("Riesig.lbl"), "--pdf", "x.pdf"}, 1, "Die Datei ist zu groß"},
      {{app_.FilePath("Ordner.lbl"), "--pdf", "x.pdf"}, 1, "ein Ordner, keine Datei"},
      {{Document(), "--pdf", "x.pdf", "--karten", app_.FilePath("fehlt.dat")}, 1, "Adressen-Kartei"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.arguments), c.code) << c.arguments.join(' ').toStdString();
    EXPECT_TRUE(errors_.contains(QString::fromUtf8(c.says))) << errors_.toStdString();
    // The usage must appear with code 2 and must be absent with code 1, where the call itself was
    // right.
    EXPECT_EQ(errors_.contains("Aufruf:"), c.code == 2) << errors_.toStdString();
  }
  // The path is relative to the working directory. No failed call may leave a PDF behind, not even
  // the last one, whose document is fine and whose card file is missing.
  EXPECT_FALSE(QFile::exists("x.pdf"));
}

// A picture that cannot be drawn is named on the error stream as the windows name it: a
// missing one as missing, one that is there but no picture as unreadable.
TEST_F(LabelTool, PicturesThatCannotBeDrawnAreNamedOnTheErrorStream) {
  app_.Write("kaputt.bmp", "kein Bild");
  // Neither a pipe nor an endless device under a picture's name may hold the print up.
  ASSERT_EQ(::mkfifo(QFile::encodeName(app_.FilePath("pipe.png")).constData(), 0644), 0);
  ASSERT_TRUE(QFile::link("/dev/zero", app_.FilePath("null.bmp")));
  LabelDocument document;
  document.directory = app_.Path();
  document.fileName = "Bilder.lbl";
  // One box per picture puts all four failures into a single run, which shows that the first one
  // does not end the printing.
  for (const char* picture : {"fort.bmp", "kaputt.bmp", "pipe.png", "null.bmp"}) {
    LabelElement box;
    box.kind = ElementKind::Box;
    box.width = 500;
    box.height = 500;
    box.fill = QStringLiteral("BMP:") + app_.FilePath(picture);
    document.elements.append(box);
  }
  // The run below reads this file from disk, so a failed save would make every later check
  // misleading.
  ASSERT_EQ(SaveLabelDocument(document).outcome, SaveOutcome::Saved);
  // Pictures that cannot be drawn are reported, but the sheet is still printed and the exit code
  // stays 0.
  EXPECT_EQ(Run({app_.FilePath("Bilder.lbl"), "--pdf", Pdf()}), 0);
  EXPECT_TRUE(errors_.contains("werkbank-etiketten: File: " + app_.FilePath("fort.bmp") + " nicht gefunden!\n"))
      << errors_.toStdString();
  EXPECT_TRUE(errors_.contains("werkbank-etiketten: Das Bild \"" + app_.FilePath("kaputt.bmp") +
                               "\" kann nicht gelesen werden. "))
      << errors_.toStdString();
  EXPECT_FALSE(errors_.contains("Bild " + app_.FilePath("kaputt.bmp") + " nicht gefunden")) << errors_.toStdString();
  for (const char* hostile : {"pipe.png", "null.bmp"})
    EXPECT_TRUE(errors_.contains("Das Bild \"" + app_.FilePath(hostile) + "\" kann nicht gelesen werden."))
        << errors_.toStdString();
}
