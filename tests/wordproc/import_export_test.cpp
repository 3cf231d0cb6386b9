/*
 * Checks how letters are read from and written to other formats, mostly by a round trip: a
 * document is built, exported, and then read back by the importer, a PDF reader or a ZIP reader.
 * ImportFile, ExportFile and SaveTextDocument return an error text or nothing, so ASSERT_FALSE on
 * such a call means that it succeeded. Other tests make reading or writing fail and check that the
 * document or the earlier file is left as it was. Each test works in a temporary application
 * directory of its own, and pictures are added to a document under the name PictureName derives
 * from their bytes before a format refers to them.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <csignal>
#include <functional>

#include "support/not_a_file.h"
#include "support/pdf_reader.h"
#include "support/temp_app_dir.h"
#include "wordproc/merge_fields.h"
#include "wordproc/text_document_store.h"
#include "wordproc/text_import_export.h"
#include "wordproc/text_pictures.h"

using namespace werkbank;
using namespace werkbank::wordproc;

TEST(PlainText, IsReadAsUtf8WhenItIsAndAsWindows1252Otherwise) {
  const struct {
    const char* what;
    // Some literals are split after a hex escape because the next letter, an e, would otherwise be
    // read as a further hex digit. The byte FC cannot occur in UTF-8, so the first case has to
    // fall back to Windows-1252, where 80 is the euro sign.
    QByteArray bytes;
    QString text;
  } cases[] = {
      {"Windows-1252 umlauts",
       "Gr\xfc\xdf"
       "e an M\xfcller, \x80 5\r\n",
       "Grüße an Müller, € 5\n"},
      {"UTF-8",
       "Gr\xc3\xbc\xc3\x9f"
       "e\n",
       "Grüße\n"},
      {"UTF-8 with a byte-order mark", "\xef\xbb\xbfHallo", "Hallo"},
      {"old Mac line ends", "a\rb\r", "a\nb\n"},
      {"plain ASCII", "abc", "abc"},
      {"nothing", "", ""},
  };
  // Line ends come out as a single \n whether they were \r\n or a lone \r, and a byte-order mark
  // is not part of the text.
  for (const auto& c : cases) EXPECT_EQ(DecodePlainText(c.bytes), c.text) << c.what;
}

TEST(Import, ReadsTextHtmlAndMarkdownAndRefusesTheRest) {
  werkbank::testing::TempAppDir app;
  app.Write("brief.txt", "Sehr geehrte Frau M\xfcller,\r\nherzlich.\r\n");
  app.Write("seite.html",
            "<html><head><meta charset=\"utf-8\"></head><body><p><b>fett</b> und "
            "<i>kursiv</i></p><table><tr><td>A</td><td>B</td></tr></table></body></html>");
  app.Write("notiz.md", "# Titel\n\n**fett** und *kursiv*\n");
  // The importer has to refuse this kind of file.
  app.Write("bild.odt", "PK");
  const struct {
    const char* file;
    bool ok;
    // Null where the plain text is not compared; the formatting of those files is checked after
    // the loop.
    const char* text;
  } cases[] = {
      {"brief.txt", true, "Sehr geehrte Frau Müller,\nherzlich.\n"},
      {"seite.html", true, nullptr},
      {"notiz.md", true, nullptr},
      {"bild.odt", false, nullptr},
      {"fehlt.txt", false, nullptr},
  };
  for (const auto& c : cases) {
    QTextDocument document;
    // Known content, so that a failed import that had cleared or partly filled the document would
    // be noticed.
    document.setPlainText("vorher");
    const std::optional<QString> error = ImportFile(app.FilePath(c.file), document);
    EXPECT_EQ(!error, c.ok) << c.file;
    if (!c.ok) {
      EXPECT_EQ(document.toPlainText(), "vorher") << c.file << ": a failed import changes nothing";
      continue;
    }
    if (c.text) {
      EXPECT_EQ(document.toPlainText(), c.text);
    }
  }
  QTextDocument html;
  ASSERT_FALSE(ImportFile(app.FilePath("seite.html"), html));
  // The cursor returned by find stands at the end of the match, and charFormat describes the
  // character before it, here the last one of the word.
  QTextCursor bold = html.find("fett");
  EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
  // find ignores case by default. The text before the table has no b in it, so the match is the
  // cell.
  EXPECT_NE(html.find("B").currentTable(), nullptr);
  QTextDocument markdown;
  ASSERT_FALSE(ImportFile(app.FilePath("notiz.md"), markdown));
  // The mark of the heading is gone from its text.
  EXPECT_EQ(markdown.begin().text(), "Titel");
  EXPECT_TRUE(markdown.find("kursiv").charFormat().fontItalic());
}

TEST(Import, APipeOrDeviceIsRefusedAtOnce) {
  werkbank::testing::TempAppDir app;
  for (const auto kind : werkbank::testing::kNotAFiles) {
    // The name ends in .txt, so a refusal cannot be due to an unknown extension. Opening a pipe
    // that nobody writes to would block, and the test would hang rather than fail.
    const QString path = app.FilePath(QStringLiteral("falle%1.txt").arg(int(kind)));
    ASSERT_TRUE(werkbank::testing::MakeNotAFile(kind, path));
    QTextDocument document;
    EXPECT_TRUE(ImportFile(path, document)) << werkbank::testing::Describe(kind);
  }
}

TEST(Export, WritesEveryOfferedFormat) {
  werkbank::testing::TempAppDir app;
  TextDocument document;
  QTextCursor cursor(&document);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  cursor.insertText("Sehr geehrte Frau Müller,", bold);
  cursor.insertBlock();
  cursor.insertText("vielen Dank.", QTextCharFormat());
  // A field of fixed width: its padding is ours alone and stays out of other formats.
  cursor.insertBlock();
  cursor.insertText("Zeichen: ");
  InsertField(cursor, "ab", 165, 133);
  // The unit is a twentieth of a point: 12240 / 20 = 612 and 15840 / 20 = 792 for the paper, 1440
  // / 20 = 72 for a margin. These are the numbers the PDF is measured against below.
  const PageFormat letter{12240, 15840, 1440, 1440, 1440, 1440};

  const struct {
    const char* file;
    QByteArray contains;
  } cases[] = {
      {"brief.txt", "Sehr geehrte Frau M\xc3\xbcller,\nvielen Dank.\nZeichen: ab"},
      {"brief.html", "font-weight:700;\">Sehr geehrte Frau M\xc3\xbcller,"},
      {"brief.md", "**Sehr geehrte Frau M\xc3\xbcller,**"},
      {"brief.odt", "application/vnd.oasis.opendocument.text"},
      {"brief.pdf", "%PDF-"},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(ExportFile(app.FilePath(c.file), document, letter)) << c.file;
    EXPECT_TRUE(app.Read(c.file).contains(c.contains)) << c.file << ": " << app.Read(c.file).left(300).toStdString();
    if (QByteArray(c.file).endsWith(".odt") || QByteArray(c.file).endsWith(".pdf")) continue;  // compressed
    EXPECT_TRUE(app.Read(c.file).contains("Zeichen: ab")) << c.file;
    // These three bytes are U+FFFC in UTF-8, the character that holds the place of the padding in
    // the document. It must not reach another format.
    EXPECT_FALSE(app.Read(c.file).contains("\xef\xbf\xbc")) << c.file;
  }
  // Leaving the padding out must not be done on the letter itself, which is still open for editing
  // after an export.
  EXPECT_EQ(Fields(document).size(), 1) << "the letter itself keeps its field";
  EXPECT_TRUE(document.toPlainText().contains(QChar::ObjectReplacementCharacter)) << "and its padding";
  EXPECT_TRUE(ExportFile(app.FilePath("brief.doc"), document, letter)) << "an unknown kind is refused";

  const werkbank::testing::PdfText pdf = werkbank::testing::ReadPdfText(app.FilePath("brief.pdf"));
  ASSERT_TRUE(pdf.read) << qPrintable(pdf.error);
  ASSERT_EQ(pdf.pages.size(), 1);
  EXPECT_NEAR(pdf.pages[0].width(), 612, 1);
  EXPECT_NEAR(pdf.pages[0].height(), 792, 1);
  const auto first = pdf.Find(1, "Sehr");
  // Exactly one hit is required before its position is used, as the index below needs an entry.
  ASSERT_EQ(first.size(), 1);
  EXPECT_NEAR(first[0].xMin, 72, 3) << "the left margin of the page format";
  EXPECT_NEAR(first[0].yMin, 72, 6) << "the top margin of the page format";
}

namespace {

// For its lifetime no file of the process may grow beyond the size: a write past it fails,
// as on a full disk, at the point where it happens.
class FileSizeLimit {
 public:
  // Going over the limit sends SIGXFSZ, which ends the process by default. Ignoring it makes the
  // write return an error instead, and that is what the code under test has to handle.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit keeps its value, so the destructor can raise
    // the soft one again without special rights.
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    // The signal is given back only after the limit has been lifted, so no write in between can
    // end the process.
    std::signal(SIGXFSZ, signal_);
  }
  // A copy would put the old limit back a second time, possibly while another object still relies
  // on its own.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  // The limit and the handler found at the start, kept for the destructor.
  rlimit before_{};
  void (*signal_)(int) = nullptr;
};

}  // namespace

TEST(Export, AWriteThatFailsHalfwayLeavesTheFileAsItWasAndSaysSo) {
  werkbank::testing::TempAppDir app;
  TextDocument document;
  QTextCursor cursor(&document);
  // A line has at least 29 characters, so the text alone comes to over 11,000, far beyond the 1024
  // bytes allowed below.
  for (int line = 0; line < 400; ++line) cursor.insertText(QStringLiteral("Zeile %1 eines langen Briefes\n").arg(line));
  const auto save = [&document](const QString& path) { return SaveTextDocument(path, document, {}); };
  const auto exportTo = [&document](const QString& path) { return ExportFile(path, document, {}); };
  const struct {
    const char* file;
    // Saving and exporting take different arguments; the two lambdas above bring them to one
    // signature so that a single loop covers both.
    std::function<std::optional<QString>(const QString&)> write;
    const char* says;
  } cases[] = {
      {"brief.hed", save, "Das Dokument brief.hed konnte nicht gespeichert werden: Die Datei ist zu groß."},
      {"brief.txt", exportTo, "brief.txt konnte nicht geschrieben werden: Die Datei ist zu groß."},
      {"brief.html", exportTo, "brief.html konnte nicht geschrieben werden: Die Datei ist zu groß."},
      {"brief.md", exportTo, "brief.md konnte nicht geschrieben werden: Die Datei ist zu groß."},
      {"brief.odt", exportTo, "brief.odt konnte nicht geschrieben werden: Die Datei ist zu groß."},
      {"brief.pdf", exportTo, "brief.pdf konnte nicht geschrieben werden: Die Datei ist zu groß."},
  };
  for (const auto& c : cases) {
    // An earlier version under the same name, which the failed write must not touch.
    app.Write(c.file, "die vorige Fassung");
    std::optional<QString> error;
    {
      // The limit holds for the whole process, so it lives in a block of its own around the one
      // call. The checks and the files of the next case are written without it.
      const FileSizeLimit limit(1024);
      error = c.write(app.FilePath(c.file));
    }
    ASSERT_TRUE(error) << c.file;
    // Only the beginning is compared, so the message may go on after the reason.
    EXPECT_TRUE(error->startsWith(QString::fromUtf8(c.says))) << qPrintable(*error);
    EXPECT_EQ(app.Read(c.file), "die vorige Fassung") << c.file;
    EXPECT_EQ(app.Entries(), QStringList{QString::fromUtf8(c.file)}) << "no temporary file is left";
    // The directory has to be empty for the next case, which expects its own file as the only
    // entry.
    QFile::remove(app.FilePath(c.file));
  }
}

TEST(Export, APageBreakStartsANewPdfPageAndPicturesArePrinted) {
  werkbank::testing::TempAppDir app;
  TextDocument document;
  QTextCursor cursor(&document);
  cursor.insertText("Erste");
  // 40 by 40 pixels but shown at 200 by 200 below, so the size in the format has to win over that
  // of the picture.
  QImage red(40, 40, QImage::Format_RGB32);
  red.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  red.save(&buffer, "PNG");
  ASSERT_TRUE(AddPicture(document, PictureName(png), png));
  QTextImageFormat image;
  image.setName(PictureName(png));
  image.setWidth(200);
  image.setHeight(200);
  cursor.insertImage(image);
  QTextBlockFormat next;
  // The break belongs to the block format, so it takes effect before the paragraph inserted with
  // it.
  next.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  cursor.insertBlock(next);
  cursor.insertText("Zweite");
  ASSERT_FALSE(ExportFile(app.FilePath("zwei.pdf"), document, {}));
  const werkbank::testing::PdfText pdf = werkbank::testing::ReadPdfText(app.FilePath("zwei.pdf"));
  ASSERT_TRUE(pdf.read) << qPrintable(pdf.error);
  ASSERT_EQ(pdf.pages.size(), 2);
  EXPECT_EQ(pdf.Find(1, "Erste").size(), 1);
  EXPECT_EQ(pdf.Find(2, "Zweite").size(), 1);
  // At 72 dots per inch a pixel of the rendered page is one point.
  const QImage page = werkbank::testing::RenderPdfPage(app.FilePath("zwei.pdf"), 1, 72);
  ASSERT_FALSE(page.isNull());
  int redPixels = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QColor pixel = page.pixelColor(x, y);
      // The comparison adds 0 or 1. The bounds leave room for small changes of colour but keep out
      // the white paper and the black text.
      redPixels += pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60;
    }
  // Drawn at one point per pixel the picture would cover 40 x 40 = 1600, below the 2500 asked for,
  // so it must have been enlarged.
  EXPECT_GT(redPixels, 50 * 50) << "the picture, at its size";
}

namespace {

// Appends at the end. An empty document already has one empty paragraph, which takes the first
// text; inserting a block there would leave a blank line above it. For that first paragraph
// newPage has no effect.
void AddParagraph(TextDocument& document, const QString& text, bool newPage) {
  QTextCursor cursor(&document);
  cursor.movePosition(QTextCursor::End);
  if (!document.isEmpty()) {
    QTextBlockFormat block;
    if (newPage) block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(block);
  }
  cursor.insertText(text);
}

}  // namespace

TEST(Letterhead, IsDrawnAtTheSamePlaceUnderEveryPageOfTheLetter) {
  werkbank::testing::TempAppDir app;
  TextDocument letterhead;
  AddParagraph(letterhead, "Absender Hafenstr", false);
  AddParagraph(letterhead, "Ida Brandt", false);
  TextDocument pictures;
  AddParagraph(pictures, "Bildmarke", false);
  PageFormat picturesPage;
  // 8000 / 20 = 400 points from the left edge, which is why the word is looked for to the right of
  // 395 below.
  picturesPage.left = 8000;  // the pictures keep to their own place on the paper
  TextDocument letter;
  AddParagraph(letter, "Erstens", false);
  AddParagraph(letter, "Zweitens", true);
  PageFormat letterPage;
  // 5000 / 20 = 250 points, the top position checked at the end of the loop.
  letterPage.top = 5000;  // the room the letterhead leaves

  const struct {
    const char* what;
    // Each layer is a document with a page format of its own. A null document stands for a layer
    // that is not there and must be passed over without an error.
    QList<PageLayer> layers;
    QStringList under;
  } cases[] = {
      {"letterhead and pictures", {{&letterhead, {}}, {&pictures, picturesPage}}, {"Brandt", "Bildmarke"}},
      {"letterhead alone", {{&letterhead, {}}}, {"Brandt"}},
      {"no pictures document", {{&letterhead, {}}, {nullptr, {}}}, {"Brandt"}},
  };
  for (const auto& c : cases) {
    const QString path = app.FilePath("brief.pdf");
    {
      // The writer completes the file when it is destroyed, so its block has to end before the PDF
      // is read.
      QPdfWriter writer(path);
      ASSERT_TRUE(PrintWithLayers(letter, letterPage, writer, c.layers)) << c.what;
    }
    const werkbank::testing::PdfText pdf = werkbank::testing::ReadPdfText(path);
    ASSERT_TRUE(pdf.read) << qPrintable(pdf.error);
    ASSERT_EQ(pdf.pages.size(), 2) << c.what;
    EXPECT_EQ(pdf.Find(1, "Erstens").size(), 1) << c.what;
    EXPECT_EQ(pdf.Find(2, "Zweitens").size(), 1) << c.what;
    // The word has to be absent, not merely out of place, when its layer is not given.
    EXPECT_EQ(pdf.Find(1, "Bildmarke").size(), c.under.contains("Bildmarke") ? 1 : 0) << c.what;
    for (const QString& word : c.under) {
      const auto first = pdf.Find(1, word);
      const auto second = pdf.Find(2, word);
      ASSERT_EQ(first.size(), 1) << c.what << " " << word.toStdString();
      ASSERT_EQ(second.size(), 1) << c.what << " " << word.toStdString();
      // The second page must repeat the layer at the same spot, to within half a point, although
      // the letter's own text differs from page to page.
      EXPECT_NEAR(first[0].xMin, second[0].xMin, 0.5) << c.what;
      EXPECT_NEAR(first[0].yMin, second[0].yMin, 0.5) << c.what;
    }
    // The letter starts below the letterhead, at its own top margin (250 pt).
    EXPECT_LT(pdf.Find(1, "Brandt")[0].yMax, pdf.Find(1, "Erstens")[0].yMin) << c.what;
    EXPECT_NEAR(pdf.Find(1, "Erstens")[0].yMin, 250, 6) << c.what;
    // value(0) yields a default word when nothing was found, where an index would be out of range.
    // The bound of -1 serves the cases without pictures.
    EXPECT_GT(pdf.Find(1, "Bildmarke").value(0).xMin, c.under.contains("Bildmarke") ? 395 : -1) << c.what;
  }
}

namespace {

// A single colour throughout, so that the pixel in the middle is enough to tell one picture from
// another after a round trip.
QByteArray Png(QColor colour, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

// The document's paragraphs with their bold runs in [ ], italic ones in _ _, and each
// picture as the colour of its middle and, when asked, the size it is shown at.
QStringList Marked(const QTextDocument& document, bool sizes = true) {
  QStringList paragraphs;
  // Goes through the blocks of the whole document, the cells of tables included, and gives one
  // string for each.
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    QString text;
    bool bold = false, italic = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (format.isImageFormat()) {
        const QTextImageFormat image = format.toImageFormat();
        // A picture whose data is not in the document reads as a null image and shows up as
        // "fehlt", so a lost picture makes the comparison fail.
        const QImage picture = document.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
        text +=
            QStringLiteral("{Bild %1}")
                .arg(picture.isNull() ? QStringLiteral("fehlt") : picture.pixelColor(picture.rect().center()).name());
        if (sizes) text += QStringLiteral("%1x%2").arg(image.width()).arg(image.height());
        // A picture leaves the state of bold and italic alone, so it does not break a run that
        // goes on behind it.
        continue;
      }
      const bool b = format.fontWeight() >= QFont::DemiBold, i = format.fontItalic();
      // Marks are written only where the state changes, so two documents that cut the same run
      // into different fragments still compare equal. Bold comes first at each change: "**fett
      // *und kursiv***" gives "[fett _und kursiv]_". The marks need not nest, as they are only
      // compared. Other formatting, such as struck-out text, leaves no trace.
      if (b != bold) text += b ? u'[' : u']';
      if (i != italic) text += u'_';
      bold = b, italic = i;
      text += it.fragment().text();
    }
    // A run that reaches the end of the paragraph is closed here, and the next paragraph starts
    // plain.
    if (bold) text += u']';
    if (italic) text += u'_';
    paragraphs << text;
  }
  return paragraphs;
}

}  // namespace

// A letter exported as HTML or Markdown and imported again has its pictures and its bold and
// italic words, wherever the exported lines were wrapped; the pictures go with the file (in
// it, or in a folder beside it that the file names relatively), so the export can be moved.
TEST(Export, HtmlAndMarkdownKeepPicturesAndEmphasisThroughAnImport) {
  werkbank::testing::TempAppDir app;
  TextDocument document;
  QTextCursor cursor(&document);
  QTextCharFormat plain, bold, italic;
  bold.setFontWeight(QFont::Bold);
  italic.setFontItalic(true);
  cursor.insertText("Angebot", bold);
  const QByteArray red = Png(Qt::red, {30, 20}), blue = Png(Qt::blue, {16, 16});
  for (const QByteArray& png : {red, blue}) ASSERT_TRUE(AddPicture(document, PictureName(png), png));
  QTextImageFormat logo;
  logo.setName(PictureName(red));
  logo.setWidth(60);
  logo.setHeight(40);
  cursor.insertText(" ", plain);
  cursor.insertImage(logo);
  // The emphasis lies on either side of where the lines of the export are wrapped.
  for (int before = 40; before < 100; before += 3) {
    cursor.insertBlock();
    // Each blank becomes "Wartung ", eight characters, so before = 40 puts 5 words or 40
    // characters in front of the bold run and before = 97 puts 12 words or 96 characters there.
    // The line wrap thus falls at different points of the runs that follow.
    cursor.insertText(QString(before / 8, u' ').replace(QStringLiteral(" "), QStringLiteral("Wartung ")), plain);
    cursor.insertText(QStringLiteral("jährliche Kalibrierung"), bold);
    cursor.insertText(QStringLiteral(" nach "), plain);
    cursor.insertText(QStringLiteral("DIN EN ISO 9001 und"), italic);
    cursor.insertText(QStringLiteral(" weiter bis zum Ende der Zeile und über sie hinaus."), plain);
  }
  cursor.insertBlock();
  QTextImageFormat mark;
  // No size is set, so this picture covers the case of one shown at its own size.
  mark.setName(PictureName(blue));
  cursor.insertImage(mark);
  // Makes sure the source really holds the picture; otherwise the comparisons below could match
  // two documents that both lack it.
  ASSERT_TRUE(Marked(document)[0].contains("{Bild #ff0000}60x40"));

  // The blank in the name has to survive in whatever the export calls the folder and in the
  // reference to it. HTML comes first because its check expects a directory with nothing but its
  // own file.
  for (const char* name : {"Angebot Mai.html", "Angebot Mai.md"}) {
    ASSERT_FALSE(ExportFile(app.FilePath(name), document, {})) << name;
    // Moved elsewhere with what lies beside it.
    const QString moved = app.FilePath("anderswo");
    for (const QFileInfo& entry : QDir(app.Path()).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
      if (entry.fileName() == "anderswo") continue;
      const QString to = moved + "/" + entry.fileName();
      ASSERT_TRUE(QDir().mkpath(entry.isDir() ? to : moved));
      if (entry.isFile()) {
        ASSERT_TRUE(QFile::copy(entry.filePath(), to));
      }
      // Takes along the contents of a folder, one level deep. For a plain file the list is empty
      // and nothing happens.
      for (const QFileInfo& inside : QDir(entry.filePath()).entryInfoList(QDir::Files))
        ASSERT_TRUE(QFile::copy(inside.filePath(), to + "/" + inside.fileName()));
    }
    TextDocument imported;
    ASSERT_FALSE(ImportFile(moved + "/" + name, imported)) << name;
    // Markdown knows no sizes of pictures: they show at their own.
    const bool html = QByteArray(name).endsWith(".html");
    EXPECT_EQ(Marked(imported, html), Marked(document, html)) << name;
    // Has to go before the entries are counted, as the folder lies in the same directory.
    QDir(moved).removeRecursively();
    if (html) {
      EXPECT_EQ(app.Entries(), QStringList{name}) << "one file, pictures inside";
    }
  }
}

// Markdown of a letter that holds what Markdown reads as its own marks, runs of two kinds at
// once, a heading, a list and a table: imported again, it says the same.
TEST(Export, MarkdownKeepsTextThatLooksLikeMarksTablesAndLists) {
  werkbank::testing::TempAppDir app;
  TextDocument source;
  // Read from Markdown so that the source has a real heading, real lists and a real table; the
  // paragraphs added below only look like them.
  source.setMarkdown(
      QStringLiteral("# Angebot Nr. 7\n\n"
                     "**fett *und kursiv*** danach ~~gestrichen~~ und *kursiv **beides***\n\n"
                     "- erster Punkt\n- zweiter Punkt\n\n"
                     "1. eins\n2. zwei\n\n"
                     "| Menge | Preis |\n| --- | --- |\n| 2 | 3,50 € |\n| 1 | 7,00 € |\n"));
  QTextCursor cursor(&source);
  cursor.movePosition(QTextCursor::End);
  cursor.insertBlock();
  // Inserted as plain text, so each of these characters has to be escaped on export. The "1." at
  // the start must not turn the paragraph into a list item.
  cursor.insertText(QStringLiteral("1. Mahnung: *Stern* _Strich_ [Klammer](x) <b>#3 a|b ~c~ & \\ Ende"));
  cursor.insertBlock();
  cursor.insertText(QStringLiteral("# keine Überschrift"));
  cursor.insertBlock();
  cursor.insertText(QStringLiteral("- kein Punkt"));
  ASSERT_FALSE(ExportFile(app.FilePath("brief.md"), source, {}));
  TextDocument imported;
  ASSERT_FALSE(ImportFile(app.FilePath("brief.md"), imported));
  EXPECT_EQ(Marked(imported), Marked(source)) << app.Read("brief.md").toStdString();
  EXPECT_EQ(imported.toPlainText(), source.toPlainText());
  const QTextBlock heading = imported.begin();
  EXPECT_EQ(heading.blockFormat().headingLevel(), 1);
  int lists = 0, tables = 0;
  // Counts paragraphs that belong to a list, two with bullets and two with numbers. One of the
  // imitations read as a list item would raise the number above 4.
  for (QTextBlock block = imported.begin(); block.isValid(); block = block.next()) lists += block.textList() != nullptr;
  for (QTextFrame* frame : imported.rootFrame()->childFrames()) tables += qobject_cast<QTextTable*>(frame) != nullptr;
  EXPECT_EQ(lists, 4);
  EXPECT_EQ(tables, 1);
}

namespace {

// The file of that name inside a ZIP archive (an OpenDocument file), read by Python's zipfile.
QByteArray ZipEntry(const QString& archive, const QString& name) {
  // With -c, sys.argv[1] is the first argument after the script, here the archive, and sys.argv[2]
  // the entry. The bytes go through sys.stdout.buffer so that they are not recoded.
  QProcess python;
  python.start("python3", {"-c",
                           "import sys, zipfile\n"
                           "sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))",
                           archive, name});
  // A missing interpreter, a run of more than a minute and an entry that is not in the archive all
  // end in an empty result, which the caller has to check for.
  if (!python.waitForFinished(60000) || python.exitCode() != 0) return {};
  return python.readAllStandardOutput();
}

}  // namespace

// The OpenDocument file names the fonts the letter shows, its own where a run names none, so
// an office suite shows the letter in them; the text file writes a table's row as one line,
// its cells parted by tabs.
TEST(Export, OpenDocumentNamesTheLettersFontsAndTextKeepsTableRowsOnALine) {
  werkbank::testing::TempAppDir app;
  TextDocument document;
  QFont font("DejaVu Serif");
  font.setPointSizeF(11);
  // The first run and the table cells set no font of their own, so the export has to write this
  // one for them.
  document.setDefaultFont(font);
  QTextCursor cursor(&document);
  cursor.insertText("Sehr geehrte Frau Brandt,");
  QTextCharFormat mono;
  mono.setFontFamilies({"DejaVu Sans Mono"});
  mono.setFontPointSize(9);
  cursor.insertText(" Nr. 4711", mono);
  cursor.insertBlock();
  QTextTable* table = cursor.insertTable(2, 3);
  // The empty cell must keep its place in the text file: its row becomes "2", two tabs, and the
  // price.
  const char* cells[2][3] = {{"Menge", "Artikel", "Preis"}, {"2", "", "3,50 €"}};
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 3; ++column)
      table->cellAt(row, column).firstCursorPosition().insertText(cells[row][column]);
  cursor.movePosition(QTextCursor::End);
  cursor.insertText("Mit freundlichen Grüßen");

  ASSERT_FALSE(ExportFile(app.FilePath("brief.odt"), document, {}));
  const QByteArray content = ZipEntry(app.FilePath("brief.odt"), "content.xml");
  ASSERT_FALSE(content.isEmpty());
  // An empty family name would leave the choice of the font to the program that opens the file.
  EXPECT_FALSE(content.contains("font-family=\"\"")) << content.toStdString();
  EXPECT_TRUE(content.contains("fo:font-family=\"DejaVu Serif\" fo:font-size=\"11pt\"")) << content.toStdString();
  EXPECT_TRUE(content.contains("fo:font-family=\"DejaVu Sans Mono\" fo:font-size=\"9pt\"")) << content.toStdString();
  // Every run of text is in a style that names a font of the letter.
  QRegularExpression used("text:style-name=\"(c\\d+)\">");
  for (const QRegularExpressionMatch& match : used.globalMatch(QString::fromUtf8(content))) {
    // The closing quote is part of the search, so c1 does not match c10. The position is in bytes,
    // as the content is searched in UTF-8.
    const qsizetype at = content.indexOf(QStringLiteral("style:name=\"%1\"").arg(match.captured(1)).toUtf8());
    ASSERT_GE(at, 0) << match.captured(1).toStdString();
    // Looks at the 300 bytes from the style's name on, where its font has to be named.
    EXPECT_TRUE(content.mid(at, 300).contains("font-family=\"DejaVu")) << content.mid(at, 300).toStdString();
  }

  ASSERT_FALSE(ExportFile(app.FilePath("brief.txt"), document, {}));
  // The blank line comes from the paragraph begun before the table was inserted. The literal is
  // split after \x9f because the e that follows would count as a hex digit.
  EXPECT_EQ(app.Read("brief.txt"),
            "Sehr geehrte Frau Brandt, Nr. 4711\n\nMenge\tArtikel\tPreis\n2\t\t3,50 \xe2\x82\xac\nMit freundlichen "
            "Gr\xc3\xbc\xc3\x9f"
            "en");
}

// A page that names a file beside it as a picture takes in pictures only: a file that is no
// picture never becomes part of the letter.
TEST(Import, TakesInThePicturesBesideAPageAndNothingElse) {
  werkbank::testing::TempAppDir app;
  app.Write("geheim.txt", "Passwort: Sommer2026");
  const QByteArray red = Png(Qt::red, {8, 8});
  app.Write("rot.png", red);
  // Both files are referred to in the same way, so only their contents can decide which one is
  // taken in.
  app.Write("seite.md", "![Bild](geheim.txt) ![Bild](rot.png)\n");
  TextDocument imported;
  ASSERT_FALSE(ImportFile(app.FilePath("seite.md"), imported));
  QStringList names;
  for (QTextBlock block = imported.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat()) names << it.fragment().charFormat().toImageFormat().name();
  // The reference to the text file stays in the letter as a picture without its data; the order of
  // the names is that of the page.
  ASSERT_EQ(names.size(), 2);
  EXPECT_EQ(names[1], PictureName(red));
  // The bytes are those of the file on the disk: the picture is stored as it was, not encoded
  // anew.
  EXPECT_EQ(EncodedPicture(imported, names[1]), red);
  EXPECT_FALSE(EncodedPicture(imported, names[0]).contains("Passwort"));
}
