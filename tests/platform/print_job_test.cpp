/*
 * Prints small documents through PrintJob and checks the finished PDF: word positions with a text
 * reader, font names with pdffonts, lines and colours by rendering a page to pixels. Jobs work in
 * twips, a twentieth of a point, while the readers give points, hence the divisions by 20. A
 * document is complete only after EndDoc or once its job is destroyed, so most tests keep the job
 * in an inner block and read the file after it. Scripted dialogs take the place of the user for
 * messages and file choices.
 */
#include "platform/print/print_job.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "platform/ui/mouse_pointer.h"
#include "support/pdf_reader.h"
#include "support/scripted_dialogs.h"

using namespace werkbank::platform;
using werkbank::testing::OnlyWord;
using werkbank::testing::PdfText;
using werkbank::testing::PdfWord;
using werkbank::testing::ReadPdfText;
using werkbank::testing::RenderPdfPage;

namespace {

// pdftotext reports points with a few decimals; a tenth of a point is two twips.
constexpr double kTolerance = 0.1;

// Googletest builds a new fixture for each test, so each starts with an empty folder and an empty
// script, and one test's "druck.pdf" cannot be taken for another's.
class PrintJobTest : public ::testing::Test {
 protected:
  QString Pdf(const QString& name = QStringLiteral("druck.pdf")) const { return dir_.filePath(name); }

  // The caller owns the job, and letting it go ends the document. A failed start is noted here but
  // does not stop the test.
  std::unique_ptr<PrintJob> Open(const QString& name = QStringLiteral("druck.pdf")) {
    auto job = PrintJob::StartPdf(Pdf(name), QStringLiteral("Test"));
    EXPECT_NE(job, nullptr);
    return job;
  }

  // Call it after the job has ended; until then the target holds no new document. A read error is
  // reported with the reader's own text, and the result is returned all the same.
  PdfText Read(const QString& name = QStringLiteral("druck.pdf")) const {
    const PdfText text = ReadPdfText(Pdf(name));
    EXPECT_TRUE(text.read) << text.error.toStdString();
    return text;
  }

  QTemporaryDir dir_;
  ScriptedDialogs dialogs_;
};

// Underline and strike-through keep the defaults of PrintFont; a test that needs them sets them
// itself.
PrintFont Font(const char* name, double size, bool bold = false, bool italic = false) {
  PrintFont font;
  font.name = QString::fromLatin1(name);
  font.size = size;
  font.bold = bold;
  font.italic = italic;
  return font;
}

// Each channel may be off by up to 39: a red of 216 still counts as 255, one of 215 does not. This
// leaves room for slight differences in rendering.
bool IsColour(QRgb pixel, const QColor& colour) {
  return qAbs(qRed(pixel) - colour.red()) < 40 && qAbs(qGreen(pixel) - colour.green()) < 40 &&
         qAbs(qBlue(pixel) - colour.blue()) < 40;
}

TEST_F(PrintJobTest, TextStandsWithItsTopLeftCornerAtThePositionOnThePaper) {
  struct Case {
    double x, y;
    PrintFont font;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, Font("Arial", 10), "Ecke"},
      {1035, 270, Font("Arial", 12, true), "Titel"},
      {1035, 1395, Font("Arial", 9.75, true), "Müller"},
      {7875, 1350, Font("Arial", 8.25, true), "Tel.:"},
      {5000, 9000, Font("Times New Roman", 14, false, true), "Schrift"},
      {9405, 16000, Font("Courier New", 5), "Fuß"},
  };
  // Widths as the job measured them, in twips, kept to be compared with the widths found in the
  // PDF.
  QList<double> widths;
  {
    auto job = Open();
    for (const Case& c : cases) {
      // Comes before TextWidth, which measures with the font set at that moment.
      job->SetFont(c.font);
      job->MoveTo(c.x, c.y);
      widths.append(job->TextWidth(QString::fromUtf8(c.text)));
      job->Print(QString::fromUtf8(c.text));
    }
    EXPECT_TRUE(job->EndDoc());
  }
  const PdfText pdf = Read();
  for (qsizetype i = 0; i < std::ssize(cases); ++i) {
    const Case& c = cases[i];
    // Names the text in any failure below, including one raised inside OnlyWord.
    SCOPED_TRACE(c.text);
    const PdfWord word = OnlyWord(pdf, 1, QString::fromUtf8(c.text));
    // Twips to points: 1035 / 20 = 51.75.
    EXPECT_NEAR(word.xMin, c.x / 20, kTolerance);
    EXPECT_NEAR(word.yMin, c.y / 20, kTolerance);
    // The same width measured twice, once by the job before printing and once by the reader, so
    // layout done with TextWidth matches the paper. The height after it is allowed a range: at 10
    // pt, 11 give or take 0.5 points.
    EXPECT_NEAR(word.xMax - word.xMin, widths[i] / 20, kTolerance);
    // The line of a font is a little more than its size: ascent and descent together.
    EXPECT_NEAR(word.yMax - word.yMin, c.font.size * 1.1, c.font.size * 0.05);
  }
}

TEST_F(PrintJobTest, PrintMovesToTheNextLineOrStaysBehindTheText) {
  double lineHeight = 0;
  double firstWidth = 0;
  {
    auto job = Open();
    job->SetFont(Font("Arial", 10));
    lineHeight = job->TextHeight();
    // 10 * 20 * 1.15 = 230 twips, give or take 5.
    EXPECT_NEAR(lineHeight, 10 * 20 * 1.15, 5);  // line spacing of Arial at 10 pt
    job->MoveTo(2000, 3000);
    // The blank at the end counts in the width, so the next word starts behind it.
    firstWidth = job->TextWidth(QStringLiteral("Eins "));
    // StayOnLine moves x to the end of the text and leaves y alone; the next Print carries on from
    // there.
    job->Print(QStringLiteral("Eins "), PrintJob::Advance::StayOnLine);
    EXPECT_DOUBLE_EQ(job->CurrentX(), 2000 + firstWidth);
    EXPECT_DOUBLE_EQ(job->CurrentY(), 3000);
    // Without StayOnLine the position goes to the start of the next line: x becomes 0, the paper's
    // edge, and not the 2000 of the MoveTo.
    job->Print(QStringLiteral("Zwei"));
    EXPECT_DOUBLE_EQ(job->CurrentX(), 0);
    EXPECT_DOUBLE_EQ(job->CurrentY(), 3000 + lineHeight);
    job->Print(QStringLiteral("Drei"));
    // An empty text moves down one line as well.
    job->Print(QString());
    job->Print(QStringLiteral("Vier"));
  }
  const PdfText pdf = Read();
  EXPECT_NEAR(OnlyWord(pdf, 1, "Zwei").xMin, (2000 + firstWidth) / 20, kTolerance);
  EXPECT_NEAR(OnlyWord(pdf, 1, "Zwei").yMin, 3000.0 / 20, kTolerance);
  EXPECT_NEAR(OnlyWord(pdf, 1, "Drei").xMin, 0, kTolerance);
  EXPECT_NEAR(OnlyWord(pdf, 1, "Drei").yMin, (3000 + lineHeight) / 20, kTolerance);
  // "Zwei", "Drei" and the empty text each moved down one line, which puts "Vier" three lines
  // below 3000.
  EXPECT_NEAR(OnlyWord(pdf, 1, "Vier").yMin, (3000 + 3 * lineHeight) / 20, kTolerance);
}

TEST_F(PrintJobTest, FontNamesAndStylesChooseTheFontFiles) {
  {
    auto job = Open();
    // Four styles of one family show that bold and italic select separate files; the other two
    // families show that the name does.
    const PrintFont fonts[] = {Font("Arial", 10),
                               Font("Arial", 10, true),
                               Font("Arial", 10, false, true),
                               Font("Arial", 10, true, true),
                               Font("Times New Roman", 10),
                               Font("Courier New", 10)};
    for (const PrintFont& font : fonts) {
      job->SetFont(font);
      job->Print(QStringLiteral("Probe"));
    }
  }
  // An external program that lists the fonts of a PDF. It runs after the block above, as it needs
  // the finished file.
  QProcess pdffonts;
  pdffonts.start(QStringLiteral("pdffonts"), {Pdf()});
  // Also false when the program cannot be started, so the test stops here and does not go on to
  // report six missing fonts.
  ASSERT_TRUE(pdffonts.waitForFinished(30000));
  const QString list = QString::fromUtf8(pdffonts.readAllStandardOutput());
  // The blank after each name ends it: without it, "LiberationSans" would also be found in
  // "LiberationSans-Bold".
  for (const char* name : {"LiberationSans ", "LiberationSans-Bold ", "LiberationSans-Italic ",
                           "LiberationSans-BoldItalic ", "LiberationSerif ", "LiberationMono "})
    EXPECT_TRUE(list.contains(QString::fromLatin1(name))) << name << " missing in\n" << list.toStdString();
}

TEST_F(PrintJobTest, UnderlineStrikeThroughAndColourShowOnThePage) {
  // 36 pt blanks print nothing but their lines: 8 blanks are 80 points wide.
  const QString blanks(8, QLatin1Char(' '));
  {
    auto job = Open();
    PrintFont font = Font("Arial", 36);
    font.underline = true;
    job->SetFont(font);
    // 1440 twips are 72 points, so at 72 dots per inch the line box starts at pixel (72, 72). The
    // next two start at rows 144 and 216.
    job->MoveTo(1440, 1440);
    job->Print(blanks);
    font.underline = false;
    font.strikeThrough = true;
    job->SetFont(font);
    job->MoveTo(1440, 2880);
    job->Print(blanks);
    // Switched off on its own, which keeps the size of 36 points. A line through the letters would
    // add to the red pixels counted below.
    job->SetFontStrikeThrough(false);
    job->SetForeColour(Qt::red);
    job->MoveTo(1440, 4320);
    job->Print(QStringLiteral("MMMM"));
  }
  const QImage page = RenderPdfPage(Pdf(), 1, 72);
  ASSERT_FALSE(page.isNull());
  // Dark pixels in each row of a 36-point line box starting at (72, top).
  const auto darkRows = [&page](int top) {
    QList<int> rows;
    // 42 rows hold one line of this font: 36 * 1.15 = 41.4.
    for (int y = top; y < top + 42; ++y) {
      int dark = 0;
      // The window starts 12 pixels before the text and ends well behind its end at 72 + 80 = 152,
      // so a line that is too long or shifted to the left is noticed as well.
      for (int x = 60; x < 200; ++x) dark += qGray(page.pixel(x, y)) < 128;
      if (dark > 0) {
        // A row is either free of dark pixels or part of a line that runs under all eight blanks,
        // 80 pixels give or take 2.
        EXPECT_NEAR(dark, 80, 2) << "row " << y;
        rows.append(y - top);
      }
    }
    return rows;
  };
  const QList<int> underline = darkRows(72);
  ASSERT_FALSE(underline.isEmpty());
  // The baseline lies 0.905 * 36 = 32.58 rows below the top, so the first dark row may be 32 at
  // the earliest.
  EXPECT_GT(underline.front(), 0.905 * 36 - 1);  // on or under the baseline
  const QList<int> strike = darkRows(144);
  ASSERT_FALSE(strike.isEmpty());
  EXPECT_LT(strike.back(), 0.905 * 36);  // above the baseline
  // Not too high either: 32.58 / 3 = 10.86, so the line starts at row 11 or below.
  EXPECT_GT(strike.front(), 0.905 * 36 / 3);

  int red = 0;
  int black = 0;
  for (int y = 216; y < 216 + 40; ++y)
    for (int x = 72; x < 250; ++x) {
      // The comparison counts as 0 or 1, so the sums are numbers of pixels.
      red += IsColour(page.pixel(x, y), Qt::red);
      black += IsColour(page.pixel(x, y), Qt::black);
    }
  EXPECT_GT(red, 500);
  // A single black pixel would mean that part of the text was still drawn in the earlier colour.
  EXPECT_EQ(black, 0);
}

TEST_F(PrintJobTest, LinesRectanglesAndPicturesLandInTheirTwipsRectangles) {
  {
    auto job = Open();
    // Brings its own colour and needs neither the fore colour nor the fill colour, which are set
    // further down.
    job->FillRectangle(QRectF(1440, 1440, 1440, 720), Qt::red);
    job->SetForeColour(Qt::blue);
    // 60 twips are 3 points. The line lies centred on y = 4000 / 20 = 200 and covers about 198.5
    // to 201.5, so the probes at 196 and 204 have to be white. The frames below are drawn with the
    // same width.
    job->SetDrawWidth(60);
    job->DrawLine(QPointF(1440, 4000), QPointF(4320, 4000));
    // The frame of a rectangle takes the fore colour, its inside the fill colour.
    job->SetForeColour(Qt::green);
    job->SetFillColour(Qt::yellow);
    // The first corner is the right one, so the QRectF has a width of -1440; the drawn rectangle
    // still has to be (288, 72)-(360, 144).
    job->DrawRectangle(QRectF(QPointF(7200, 1440), QPointF(5760, 2880)));  // corners in any order
    // No fill colour means no filling: the inside of the next rectangle stays the white of the
    // paper.
    job->SetFillColour(std::nullopt);
    job->DrawRectangle(QRectF(5760, 4320, 1440, 1440));
    // 40 by 20 pixels are stretched to 144 by 72 points. The seam between red and blue then lies
    // at 72 + 72 = 144, with the probes at 136 and 152 on either side of it.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) picture.setPixel(x, y, qRgb(255, 0, 0));
    job->DrawPicture(picture, QRectF(1440, 7200, 2880, 1440));
  }
  const QImage page = RenderPdfPage(Pdf(), 1, 72);  // one pixel a point: twips / 20
  ASSERT_FALSE(page.isNull());
  struct Probe {
    int x, y;
    QColor colour;
  };
  // Near an edge the probes keep 2 pixels inside or at least 3 outside, so a blended edge pixel
  // does not decide the result. Those for a frame sit on its middle line.
  const Probe probes[] = {
      // filled rectangle (72, 72)-(144, 108)
      {74, 74, Qt::red},
      {142, 106, Qt::red},
      {69, 80, Qt::white},
      {147, 80, Qt::white},
      {80, 111, Qt::white},
      // 3-point line at y = 200
      {100, 200, Qt::blue},
      {100, 196, Qt::white},
      {100, 204, Qt::white},
      // framed and filled (288, 72)-(360, 144), framed only (288, 216)-(360, 288)
      {324, 108, Qt::yellow},
      {288, 108, Qt::green},
      {360, 108, Qt::green},
      {324, 72, Qt::green},
      {324, 252, Qt::white},
      {288, 252, Qt::green},
      {324, 288, Qt::green},
      // picture (72, 360)-(216, 432), red left half, blue right half
      {80, 396, Qt::red},
      {136, 396, Qt::red},
      {152, 396, Qt::blue},
      {208, 424, Qt::blue},
      {220, 396, Qt::white},
      {100, 436, Qt::white},
  };
  for (const Probe& p : probes)
    EXPECT_TRUE(IsColour(page.pixel(p.x, p.y), p.colour))
        << p.x << "," << p.y << " is " << QColor(page.pixel(p.x, p.y)).name().toStdString() << ", not "
        << p.colour.name().toStdString();
}

TEST_F(PrintJobTest, PagesAndPaperOfAPdfJob) {
  {
    auto job = Open();
    // 210 mm are about 11906 twips, and a PDF page of 595 whole points is 11900; the tolerance of
    // 10 accepts both.
    EXPECT_NEAR(job->PaperSize().width(), 11900, 10);  // A4: 210 x 297 mm
    EXPECT_NEAR(job->PaperSize().height(), 16840, 10);
    // A PDF job started without margins can print right up to the edge.
    EXPECT_EQ(job->PrintableArea(), QRectF(QPointF(0, 0), job->PaperSize()));
    for (int page = 1; page <= 3; ++page) {
      if (page > 1) {
        // Leaves the origin on purpose, so that the zeros checked below can only come from
        // NewPage.
        job->MoveTo(500, 500);
        EXPECT_TRUE(job->NewPage());
        EXPECT_EQ(job->CurrentX(), 0);
        EXPECT_EQ(job->CurrentY(), 0);
      }
      job->Print(QStringLiteral("Blatt%1").arg(page));
    }
    EXPECT_TRUE(job->EndDoc());
    EXPECT_TRUE(job->Ended());
    // Nothing more goes onto the finished document.
    EXPECT_FALSE(job->NewPage());
    // Print returns nothing that could report the refusal; the proof is the single word found on
    // each page further down.
    job->Print(QStringLiteral("Nachzügler"));
    // A second EndDoc returns false even though the first one succeeded.
    EXPECT_FALSE(job->EndDoc());
  }
  const PdfText pdf = Read();
  // The loop below indexes the pages, so their number has to be right first.
  ASSERT_EQ(pdf.pages.size(), 3);
  for (int page = 1; page <= 3; ++page) {
    // Page numbers count from 1, the list of sizes from 0.
    EXPECT_NEAR(pdf.pages[page - 1].width(), 595, 1);
    EXPECT_NEAR(pdf.pages[page - 1].height(), 842, 1);
    const QList<PdfWord> words = pdf.OnPage(page);
    ASSERT_EQ(words.size(), 1);
    EXPECT_EQ(words[0].text, QStringLiteral("Blatt%1").arg(page));
    EXPECT_NEAR(words[0].xMin, 0, kTolerance);
    EXPECT_NEAR(words[0].yMin, 0, kTolerance);
  }
}

TEST_F(PrintJobTest, TheOriginIsThePapersCornerAlsoWhenTheEdgeCannotBePrinted) {
  {
    // Left, top, right and bottom, in twips. All four differ, so a mix-up of two sides would show
    // in the printable area.
    auto job = PrintJob::StartPdf(Pdf(), {}, QMarginsF(360, 300, 240, 420));
    ASSERT_NE(job, nullptr);
    EXPECT_NEAR(job->PaperSize().width(), 11900, 10);
    const QRectF printable = job->PrintableArea();
    EXPECT_NEAR(printable.left(), 360, 1);
    EXPECT_NEAR(printable.top(), 300, 1);
    // 600 is left and right together, 360 + 240; the 720 below is top and bottom, 300 + 420.
    EXPECT_NEAR(printable.width(), job->PaperSize().width() - 600, 1);
    EXPECT_NEAR(printable.height(), job->PaperSize().height() - 720, 1);
    EXPECT_EQ(job->PrintableSize(), printable.size());
    // Counted from the paper's corner this is (72, 144) in points. Counted from the printable area
    // it would come out at (90, 159), far outside the tolerance.
    job->MoveTo(1440, 2880);
    job->Print(QStringLiteral("Zoll"));
  }
  const PdfWord word = OnlyWord(Read(), 1, QStringLiteral("Zoll"));
  EXPECT_NEAR(word.xMin, 72, kTolerance);
  EXPECT_NEAR(word.yMin, 144, kTolerance);
}

TEST_F(PrintJobTest, AJobLeftOpenEndsItsDocumentWhenItGoes) {
  // The job is a temporary and is destroyed at the end of this statement, without EndDoc ever
  // being called.
  Open()->Print(QStringLiteral("Vergessen"));
  EXPECT_EQ(Read().words.size(), 1);
}

// The PDF of an earlier print stays whole until the new one is complete: a print that is
// killed (here: caught before its end) or fails leaves it as it was, and nothing else.
TEST_F(PrintJobTest, AnEarlierPdfStaysWholeUntilTheNewOneIsComplete) {
  Open()->Print(QStringLiteral("Alt"));
  // Gives an empty array if the file cannot be opened. The assertion after it catches that, as
  // otherwise two empty arrays could pass for an unchanged file.
  const QByteArray before = [&] {
    QFile file(Pdf());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  ASSERT_FALSE(before.isEmpty());
  {
    auto job = Open();
    job->Print(QStringLiteral("Neu"));
    ASSERT_TRUE(job->NewPage());
    job->Print(QStringLiteral("Seite"));
    // Read in the middle of the job, with one page finished and a second one begun.
    QFile file(Pdf());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "the earlier file is untouched while printing";
    EXPECT_TRUE(job->EndDoc());
  }
  // Two pages instead of one: the new document has taken the place of the earlier one.
  EXPECT_EQ(Read().pages.size(), 2);
  // Hidden files are listed too, so a leftover working file with a leading dot would be found.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"druck.pdf"});

  // A target that turns out to be a folder fails at the end and leaves no file behind.
  ASSERT_TRUE(QDir(dir_.path()).mkdir("ordner.pdf"));
  // The start still succeeds with a folder as the target; only EndDoc fails.
  auto job = Open("ordner.pdf");
  job->Print(QStringLiteral("Neu"));
  EXPECT_FALSE(job->EndDoc());
  EXPECT_TRUE(QFileInfo(Pdf("ordner.pdf")).isDir());
  // The folder itself is not in this list, which holds files only; "druck.pdf" from before is
  // still there.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"druck.pdf"});
}

TEST_F(PrintJobTest, AFileThatCannotBeWrittenIsReported) {
  // The folder "fehlt" does not exist, and the job is not expected to create it.
  const QString path = dir_.filePath(QStringLiteral("fehlt/druck.pdf"));
  EXPECT_EQ(PrintJob::StartPdf(path), nullptr);
  // One message and no more, although no job came about; the caller only has to deal with the null
  // pointer.
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, QStringLiteral("Der Druckauftrag konnte nicht gestartet werden.\n"
                                                     "Die Datei \u201E%1\u201C kann nicht geschrieben werden.")
                                          .arg(path));
  EXPECT_EQ(dialogs_.Shown()[0].title, QStringLiteral("Drucken"));
  EXPECT_EQ(dialogs_.Shown()[0].icon, MsgIcon::Exclamation);
  EXPECT_FALSE(QFile::exists(path));
}

// Remembers the mouse pointer at the moment the file dialog comes up.
class PointerWatchingDialogs final : public DialogService {
 public:
  // Puts itself in the place of the current dialogs, so the file request of the last part of the
  // test below reaches this object and not the fixture's `dialogs_`.
  PointerWatchingDialogs() { SetDialogs(this); }
  ~PointerWatchingDialogs() override { SetDialogs(nullptr); }
  MsgResult ShowMessage(const MessageRequest&) override { return MsgResult::Ok; }
  // The empty result names no file, so the job that asked does not start.
  FileDialogResult ChooseFile(const FileDialogRequest&) override {
    pointer = CurrentMousePointer();
    return {};
  }
  void Beep() override {}
  std::optional<PrinterSetupChoice> PrinterSetup(const PrinterSetupRequest&) override { return std::nullopt; }
  // Starts as the hourglass, so that Normal can only be found here if ChooseFile was called and
  // saw it.
  MousePointer pointer = MousePointer::Hourglass;
};

TEST_F(PrintJobTest, WithoutAPrinterTheUserPicksAPdfFile) {
  using Outcome = FileDialogResult::Outcome;
  // A user without a documents folder yet.
  QTemporaryDir home;
  // A null array means that the variable was not set at all, which is different from set but
  // empty.
  const QByteArray oldHome = qgetenv("HOME");
  const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  // Both are changed before the first Start, whose proposal depends on the user's folders.
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
  // Runs on each way out, also when an ASSERT leaves the test early, so later tests get the old
  // environment back.
  const auto restoreHome = qScopeGuard([&] {
    qputenv("HOME", oldHome);
    oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
  });

  // The name is given without an ending; the job adds it, and "liste" becomes "liste.pdf".
  dialogs_.AnswerFile({Outcome::Chosen, dir_.filePath(QStringLiteral("liste"))});
  {
    auto job = PrintJob::Start(QStringLiteral("Telefon-Liste"));
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->Destination(), dir_.filePath(QStringLiteral("liste.pdf")));
    job->Print(QStringLiteral("Datei"));
  }
  ASSERT_EQ(dialogs_.FileDialogsShown().size(), 1u);
  const FileDialogRequest& request = dialogs_.FileDialogsShown()[0];
  EXPECT_EQ(request.title, QStringLiteral("Drucken in Datei"));
  EXPECT_EQ(request.filter, QStringLiteral("PDF-Dokument (*.pdf)|*.pdf"));
  EXPECT_TRUE(request.save);
  // At first in the documents folder, which is made for it.
  EXPECT_EQ(request.proposedFile, home.filePath(QStringLiteral("Documents/Telefon-Liste.pdf")));
  EXPECT_TRUE(QFileInfo(home.filePath(QStringLiteral("Documents"))).isDir());
  EXPECT_EQ(Read(QStringLiteral("liste.pdf")).words.size(), 1);

  // Cancelled: no job, no message, no file.
  dialogs_.AnswerFile({Outcome::Cancelled, {}});
  // A failed dialog is treated like a cancelled one. The answers are used in the order given, one
  // for each Start below.
  dialogs_.AnswerFile({Outcome::Failed, {}});
  EXPECT_EQ(PrintJob::Start(QStringLiteral("Telefon-Liste")), nullptr);
  EXPECT_EQ(PrintJob::Start(QStringLiteral("Telefon-Liste")), nullptr);
  EXPECT_TRUE(dialogs_.Shown().empty());
  // Then in the folder the last PDF file went to.
  ASSERT_EQ(dialogs_.FileDialogsShown().size(), 3u);
  EXPECT_EQ(dialogs_.FileDialogsShown()[1].proposedFile, dir_.filePath(QStringLiteral("Telefon-Liste.pdf")));
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("liste.pdf")});

  // The hourglass of the caller makes way for the dialog and comes back afterwards.
  PointerWatchingDialogs watching;
  // Set as a caller does that is busy preparing a print.
  SetMousePointer(MousePointer::Hourglass);
  EXPECT_EQ(PrintJob::Start(QStringLiteral("Telefon-Liste")), nullptr);
  EXPECT_EQ(watching.pointer, MousePointer::Normal);
  // Restored although no job was started.
  EXPECT_EQ(CurrentMousePointer(), MousePointer::Hourglass);
  // The pointer outlives this test, so it is put back for the tests that follow.
  SetMousePointer(MousePointer::Normal);
}

}  // namespace
