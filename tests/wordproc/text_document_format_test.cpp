/*
 * Checks the binary document format and the files that hold it. Documents are built with a cursor,
 * encoded, decoded into another document and compared; RoundTrip does this and also demands that a
 * second save give the same bytes. Other tests damage the bytes at a computed offset and expect
 * either a refusal that leaves an empty, usable document or a load that copes with the damage. The
 * store tests go one step further out, to file names, missing folders, failed writes and the size
 * limit.
 */
#include "wordproc/text_document_format.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <functional>

#include "support/not_a_file.h"
#include "support/temp_app_dir.h"
#include "wordproc/merge_fields.h"
#include "wordproc/text_document_store.h"
#include "wordproc/text_pictures.h"

using namespace werkbank;
using namespace werkbank::wordproc;

namespace {

QByteArray Png(QColor colour, QSize size = {8, 6}) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return buffer.data();
}

// Encodes, decodes into a fresh document and checks that a second save gives the same bytes.
struct RoundTrip {
  explicit RoundTrip(const QTextDocument& original, const PageFormat& page = {}) {
    saved = EncodeTextDocument(original, page);
    decoded = DecodeTextDocument(saved, loaded);
    EXPECT_TRUE(decoded.ok) << qPrintable(decoded.error);
    // Encodes with the page read back, not the one passed in, so a page format lost on loading
    // shows up here as well.
    EXPECT_EQ(EncodeTextDocument(loaded, decoded.page), saved) << "a loaded document saves differently";
  }
  QByteArray saved;
  TextDocument loaded;
  DecodedTextDocument decoded;
};

QTextCharFormat CharFormatAt(const QTextDocument& document, const QString& text) {
  const QTextCursor found = document.find(text);
  EXPECT_FALSE(found.isNull()) << qPrintable(text);
  QTextCursor at(found);
  // charFormat() gives the format of the character before the cursor. Standing at the end of the
  // found text, it reads that text's last character, not the neighbour that may follow without a
  // gap.
  at.setPosition(found.selectionEnd());
  return at.charFormat();
}

// A document made by a step of the editor, and what must hold of its loaded copy.
struct FormatCase {
  const char* what;
  std::function<void(QTextCursor&)> make;
  std::function<void(const QTextDocument&)> check;
};

QTextCharFormat Char(const std::function<void(QTextCharFormat&)>& set) {
  QTextCharFormat format;
  set(format);
  return format;
}

const FormatCase kFormatCases[] = {
    {"character attributes",
     [](QTextCursor& c) {
       c.insertText("fett", Char([](auto& f) { f.setFontWeight(QFont::Bold); }));
       c.insertText("kursiv", Char([](auto& f) { f.setFontItalic(true); }));
       c.insertText("unter", Char([](auto& f) { f.setFontUnderline(true); }));
       c.insertText("durch", Char([](auto& f) { f.setFontStrikeOut(true); }));
       c.insertText("hoch", Char([](auto& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); }));
       c.insertText("tief", Char([](auto& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); }));
     },
     [](const QTextDocument& d) {
       EXPECT_EQ(CharFormatAt(d, "fett").fontWeight(), QFont::Bold);
       EXPECT_TRUE(CharFormatAt(d, "kursiv").fontItalic());
       // The words are inserted without a gap, so the underline of the next word would show here
       // if it spread to its neighbour.
       EXPECT_FALSE(CharFormatAt(d, "kursiv").fontUnderline());
       EXPECT_TRUE(CharFormatAt(d, "unter").fontUnderline());
       EXPECT_TRUE(CharFormatAt(d, "durch").fontStrikeOut());
       EXPECT_EQ(CharFormatAt(d, "hoch").verticalAlignment(), QTextCharFormat::AlignSuperScript);
       EXPECT_EQ(CharFormatAt(d, "tief").verticalAlignment(), QTextCharFormat::AlignSubScript);
     }},
    {"font, size and colours",
     [](QTextCursor& c) {
       c.insertText("Grüße", Char([](auto& f) {
                      f.setFontFamilies({"DejaVu Serif"});
                      // Half a point, so a size stored as a whole number would be noticed.
                      f.setFontPointSize(14.5);
                      f.setForeground(QColor(200, 10, 20));
                      f.setBackground(QColor(255, 255, 0));
                    }));
     },
     [](const QTextDocument& d) {
       const QTextCharFormat f = CharFormatAt(d, "Grüße");
       EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{"DejaVu Serif"});
       EXPECT_DOUBLE_EQ(f.fontPointSize(), 14.5);
       EXPECT_EQ(f.foreground().color(), QColor(200, 10, 20));
       EXPECT_EQ(f.background().color(), QColor(255, 255, 0));
     }},
    {"alignment, spacing, tabs and a page break",
     [](QTextCursor& c) {
       QTextBlockFormat block;
       block.setAlignment(Qt::AlignJustify);
       block.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
       // The two tabs differ in type and only the second is given a delimiter, so the checks of
       // tabs[1] cover position, type and delimiter together.
       block.setTabPositions(
           {QTextOption::Tab(1134, QTextOption::LeftTab), QTextOption::Tab(4000, QTextOption::DelimiterTab, u',')});
       c.setBlockFormat(block);
       c.insertText("erster\tAbsatz");
       QTextBlockFormat next;
       next.setAlignment(Qt::AlignHCenter);
       next.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
       // insertBlock takes the format as given, so nothing of the first paragraph's justification,
       // line height or tabs carries over.
       c.insertBlock(next);
       c.insertText("zweite Seite");
     },
     [](const QTextDocument& d) {
       const QTextBlock first = d.begin();
       EXPECT_EQ(first.text(), "erster\tAbsatz");
       EXPECT_EQ(first.blockFormat().alignment(), Qt::AlignJustify);
       EXPECT_EQ(first.blockFormat().lineHeightType(), QTextBlockFormat::ProportionalHeight);
       EXPECT_DOUBLE_EQ(first.blockFormat().lineHeight(), 150);
       const auto tabs = first.blockFormat().tabPositions();
       ASSERT_EQ(tabs.size(), 2);
       EXPECT_DOUBLE_EQ(tabs[1].position, 4000);
       EXPECT_EQ(tabs[1].type, QTextOption::DelimiterTab);
       EXPECT_EQ(tabs[1].delimiter, u',');
       const QTextBlock second = first.next();
       EXPECT_EQ(second.text(), "zweite Seite");
       EXPECT_EQ(second.blockFormat().alignment(), Qt::AlignHCenter);
       EXPECT_EQ(second.blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
     }},
    {"a table with a merged cell between two paragraphs",
     [](QTextCursor& c) {
       c.insertText("davor");
       QTextTableFormat format;
       format.setBorder(2);
       // Two percentages and one variable length, so both kinds have to survive.
       format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 30),
                                         QTextLength(QTextLength::PercentageLength, 70),
                                         QTextLength(QTextLength::VariableLength, 0)});
       QTextTable* table = c.insertTable(3, 3, format);
       // Row 0, column 0, one row high and two columns wide: cells (0, 0) and (0, 1) become one,
       // and asking for either gives the cell that starts in column 0.
       table->mergeCells(0, 0, 1, 2);
       table->cellAt(0, 0).firstCursorPosition().insertText("Kopf");
       table->cellAt(2, 2).firstCursorPosition().insertText("unten rechts");
       QTextCursor inCell = table->cellAt(1, 1).firstCursorPosition();
       inCell.insertText("Zeile 1");
       inCell.insertBlock();
       inCell.insertText("Zeile 2");
       // insertTable moved this cursor into the first cell. One position past the table's last is
       // the paragraph behind it.
       c.setPosition(table->lastPosition() + 1);
       c.insertText("danach");
     },
     [](const QTextDocument& d) {
       EXPECT_EQ(d.begin().text(), "davor");
       const QTextCursor cursor = d.find("Kopf");
       ASSERT_NE(cursor.currentTable(), nullptr);
       QTextTable* table = cursor.currentTable();
       EXPECT_EQ(table->rows(), 3);
       EXPECT_EQ(table->columns(), 3);
       EXPECT_EQ(table->cellAt(0, 1).column(), 0) << "the merged cell";
       EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
       EXPECT_DOUBLE_EQ(table->format().border(), 2);
       ASSERT_EQ(table->format().columnWidthConstraints().size(), 3);
       EXPECT_EQ(table->format().columnWidthConstraints().at(1), QTextLength(QTextLength::PercentageLength, 70));
       QTextCursor cell = table->cellAt(1, 1).firstCursorPosition();
       cell.setPosition(table->cellAt(1, 1).lastPosition(), QTextCursor::KeepAnchor);
       // Paragraph breaks come back from selectedText() as U+2029, not as a line feed.
       EXPECT_EQ(cell.selectedText(), QString("Zeile 1") + QChar::ParagraphSeparator + "Zeile 2");
       EXPECT_FALSE(d.find("unten rechts").isNull());
       EXPECT_EQ(d.lastBlock().text(), "danach");
     }},
    {"a table within a table",
     [](QTextCursor& c) {
       QTextTable* outer = c.insertTable(2, 2);
       QTextCursor inCell = outer->cellAt(1, 0).firstCursorPosition();
       QTextTable* inner = inCell.insertTable(1, 2);
       inner->cellAt(0, 1).firstCursorPosition().insertText("innen");
     },
     [](const QTextDocument& d) {
       const QTextCursor cursor = d.find("innen");
       ASSERT_NE(cursor.currentTable(), nullptr);
       EXPECT_EQ(cursor.currentTable()->columns(), 2);
       EXPECT_EQ(cursor.currentTable()->rows(), 1);
       // The parent must itself be a table; had the inner table been loaded beside the outer one,
       // the cast would give null.
       const QTextFrame* outer = cursor.currentTable()->parentFrame();
       ASSERT_NE(qobject_cast<const QTextTable*>(outer), nullptr);
       EXPECT_EQ(qobject_cast<const QTextTable*>(outer)->rows(), 2);
     }},
    {"merge fields with their numbers",
     [](QTextCursor& c) {
       c.insertText("Sehr geehrte ");
       InsertField(c, "Anrede", 164, 130);
       c.insertText(", ");
       // 400012 does not fit into 16 bits, and the field after it has an empty text and the number
       // 0; neither may be cut short or taken for no field.
       InsertField(c, "Feld 12", 37, 400012);
       InsertField(c, "", 36, 0);
       InsertField(c, "01.01.2026", 164, kDateField);
     },
     [](const QTextDocument& d) {
       const QList<FieldRun> expected = {
           {130, 164, "Anrede"}, {400012, 37, "Feld 12"}, {0, 36, ""}, {kDateField, 164, "01.01.2026"}};
       EXPECT_EQ(Fields(d), expected);
     }},
};

class Format : public ::testing::TestWithParam<FormatCase> {};

}  // namespace

TEST_P(Format, SurvivesSavingAndLoading) {
  TextDocument original;
  QTextCursor cursor(&original);
  GetParam().make(cursor);
  RoundTrip trip(original);
  GetParam().check(trip.loaded);
  EXPECT_FALSE(trip.loaded.isModified());
}

INSTANTIATE_TEST_SUITE_P(Documents, Format, ::testing::ValuesIn(kFormatCases), [](const auto& info) {
  // Test names may hold only letters, digits and underscores, and must differ. "font, size and
  // colours" becomes "font__size_and_colours".
  QString name = QString::fromUtf8(info.param.what);
  name.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
  return name.toStdString();
});

TEST(TextDocumentFormat, KeepsPicturesByteForByteAndThePageFormat) {
  TextDocument original;
  const QByteArray red = Png(Qt::red), blue = Png(Qt::blue, {20, 10});
  QTextCursor cursor(&original);
  // Red comes twice under one name, since PictureName yields the same name for the same bytes:
  // three images in the text, two pictures in the file.
  for (const QByteArray& bytes : {red, blue, red}) {
    const QString name = PictureName(bytes);
    ASSERT_TRUE(AddPicture(original, name, bytes));
    QTextImageFormat image;
    image.setName(name);
    image.setWidth(40);
    cursor.insertImage(image);
  }
  // Six different numbers, so two fields swapped on loading would be noticed.
  const PageFormat page{12240, 15840, 1440, 720, 1000, 2000};
  RoundTrip trip(original, page);
  EXPECT_EQ(trip.decoded.page, page);
  EXPECT_EQ(trip.saved.count("PICT"), 2) << "one picture, however often shown, is stored once";
  for (const QByteArray& bytes : {red, blue}) {
    // The bytes as added must come back, not the picture encoded anew.
    EXPECT_EQ(EncodedPicture(trip.loaded, PictureName(bytes)), bytes);
    const QImage shown = trip.loaded.resource(QTextDocument::ImageResource, QUrl(PictureName(bytes))).value<QImage>();
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(bytes == red ? Qt::red : Qt::blue));
  }
  EXPECT_DOUBLE_EQ(CharFormatAt(trip.loaded, QString(QChar::ObjectReplacementCharacter)).toImageFormat().width(), 40);
}

TEST(TextDocumentFormat, AnUnreadablePictureIsKeptAndReported) {
  TextDocument original;
  // A PNG signature with no picture behind it: it looks right at the start and fails on decoding.
  const QByteArray broken = "\x89PNG\r\n\x1a\n-- kaputt --";
  AddPicture(original, "kaputt", broken);
  QTextImageFormat image;
  image.setName("kaputt");
  QTextCursor(&original).insertImage(image);
  RoundTrip trip(original);
  // The load itself counts as a success, which RoundTrip checks; the damage becomes a warning and
  // the bytes stay for the next save.
  ASSERT_EQ(trip.decoded.warnings.size(), 1);
  EXPECT_TRUE(trip.decoded.warnings[0].contains("Bild"));
  EXPECT_EQ(EncodedPicture(trip.loaded, "kaputt"), broken);
}

TEST(TextDocumentFormat, APictureNamedButNotStoredIsNeverLookedUpOnDisk) {
  // A document that names a file as its picture must not carry that file into the next save.
  TextDocument original;
  QTextImageFormat image;
  // Names a file that usual Unix systems have and let anyone read, so a lookup on disk would find
  // something.
  image.setName("/etc/passwd");
  QTextCursor(&original).insertImage(image);
  QByteArray saved = EncodeTextDocument(original, {});
  ASSERT_EQ(saved.count("PICT"), 1);
  // The new tag has the same length, so the chunk's size and the chunks behind it stay in step.
  saved.replace("PICT", "XXXX");  // a chunk of a later version, skipped
  TextDocument loaded;
  const DecodedTextDocument decoded = DecodeTextDocument(saved, loaded);
  ASSERT_TRUE(decoded.ok);
  EXPECT_EQ(decoded.warnings.size(), 1);
  EXPECT_TRUE(EncodedPicture(loaded, "/etc/passwd").isEmpty());
}

TEST(TextDocumentFormat, RefusesWhatIsNotAWholeDocumentOfOurs) {
  TextDocument original;
  QTextCursor cursor(&original);
  cursor.insertText("Hallo");
  cursor.insertTable(2, 2)->cellAt(1, 1).firstCursorPosition().insertText("Zelle");
  const QByteArray saved = EncodeTextDocument(original, {});
  QByteArray newer = saved;
  newer[10] = 9;  // the version a reader needs
  QByteArray hugeTable = saved;
  // The first T after BODY marks the table; the counts of rows and columns follow as four bytes
  // each, lowest byte first. ff ff 00 00 is 65535, and 65535 * 65535 is about 4.29 billion cells,
  // which must be refused as damaged.
  const qsizetype rows = saved.indexOf('T', saved.indexOf("BODY")) + 1;
  hugeTable.replace(rows, 8, QByteArray("\xff\xff\x00\x00\xff\xff\x00\x00", 8));

  const struct {
    const char* what;
    QByteArray bytes;
    const char* says;
  } cases[] = {
      {"nothing", {}, "kein Textdokument"},
      {"a web page", "<html><body>Hallo</body></html>", "kein Textdokument"},
      {"only the header", saved.left(12), "beschädigt"},
      {"a newer version", newer, "neueren Version"},
      {"a table of 4 billion cells", hugeTable, "beschädigt"},
  };
  for (const auto& c : cases) {
    TextDocument document;
    QTextCursor(&document).insertText("alter Text");
    const DecodedTextDocument decoded = DecodeTextDocument(c.bytes, document);
    EXPECT_FALSE(decoded.ok) << c.what;
    EXPECT_TRUE(decoded.error.contains(QString::fromUtf8(c.says))) << c.what << ": " << qPrintable(decoded.error);
    // The old text is gone as well: a failed load leaves an empty document, neither the earlier
    // content nor half of the new.
    EXPECT_TRUE(document.isEmpty()) << c.what;
  }
  // Cut short anywhere: never loaded as if whole.
  for (qsizetype size = 0; size < saved.size(); ++size) {
    TextDocument document;
    EXPECT_FALSE(DecodeTextDocument(saved.left(size), document).ok) << "cut at " << size;
  }
}

TEST(TextDocumentFormat, ADocumentThatFailsToLoadCanBeWrittenInAtOnce) {
  TextDocument original;
  QTextCursor cursor(&original);
  cursor.insertText("Hallo");
  const QByteArray saved = EncodeTextDocument(original, {});
  const qsizetype body = saved.indexOf("BODY");
  // The high byte of the first paragraph's property count (after the tag, the chunk's size,
  // the count of items, the item's tag and its format type).
  QByteArray hugeCount = saved;
  // 4 + 4 + 4 + 1 + 4 skips the five parts named above, and + 3 reaches the highest of the count's
  // four bytes. 0x7f there makes the count at least 0x7f000000, about 2.1 billion.
  hugeCount[body + 4 + 4 + 4 + 1 + 4 + 3] = 0x7f;
  QByteArray picture = EncodeTextDocument(original, {});
  // A chunk of four bytes whose only content is the number 255, with nothing behind it. The
  // chunk's own size is right, so the reader has to notice the shortage inside.
  picture.insert(body, QByteArray("PICT\x04\x00\x00\x00\xff\x00\x00\x00", 12));
  QByteArray twoBodies = saved;
  // Copies everything from BODY up to ENDE, a complete chunk, so each text by itself is whole and
  // only the repetition is wrong.
  twoBodies.insert(saved.indexOf("ENDE"), saved.mid(body, saved.indexOf("ENDE") - body));
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"a paragraph claiming billions of properties", hugeCount},
      {"a picture cut short", picture},
      {"a second text", twoBodies},
      {"no end", saved.left(saved.indexOf("ENDE"))},
  };
  for (const auto& c : cases) {
    TextDocument document;
    ASSERT_FALSE(DecodeTextDocument(c.bytes, document).ok) << c.what;
    // Begins to listen after the failed load, so signals of the load itself are not counted.
    QSignalSpy changed(&document, &QTextDocument::contentsChanged);
    QTextCursor(&document).insertText("getippt");
    // An edit block left open by the failed load would hold the signal back, and the size would be
    // 0.
    EXPECT_EQ(changed.size(), 1) << c.what << ": the editor hears of what is typed";
    EXPECT_EQ(document.toPlainText(), "getippt") << c.what;
    EXPECT_TRUE(document.isModified()) << c.what;
    // Undo has to record what is typed even though the load broke off.
    EXPECT_TRUE(document.isUndoAvailable()) << c.what;
  }
}

TEST(TextDocumentFormat, AFormatCannotTurnATableOrAParagraphIntoAnotherObject) {
  TextDocument original;
  QTextCursor cursor(&original);
  cursor.insertText("vor der Tabelle");
  cursor.insertTable(2, 2)->cellAt(0, 0).firstCursorPosition().insertText("Zelle");
  const QByteArray saved = EncodeTextDocument(original, {});
  // The object-type property (0x2f00) of the table says "table" (2); a damaged file says else.
  const QByteArray table("\x00\x2f\x00\x00\x05\x00\x00\x00\x02\x02\x00\x00\x00", 13);
  ASSERT_TRUE(saved.contains(table));
  for (const char other : {0, 1, 3, 5}) {
    QByteArray damaged = saved;
    // Keeps the first nine bytes and exchanges the last four, the value itself, lowest byte first;
    // the length stays 13.
    damaged.replace(table, table.left(9) + QByteArray(1, other) + QByteArray(3, 0));
    TextDocument loaded;
    const DecodedTextDocument decoded = DecodeTextDocument(damaged, loaded);
    ASSERT_TRUE(decoded.ok) << int(other);
    // Still a table, so the reader goes by the structure it read and not by the stored property.
    EXPECT_NE(loaded.find("Zelle").currentTable(), nullptr) << int(other);
  }
}

TEST(TextDocumentFormat, TablesNestedDeeperThanAnyoneWritesAreRefused) {
  TextDocument deep;
  QTextCursor cursor(&deep);
  // Each round puts a table into the only cell of the one before, twelve deep. Encoding still
  // works and the reader refuses. Two levels, as in the case of a table within a table, must load.
  for (int level = 0; level < 12; ++level) cursor = cursor.insertTable(1, 1)->cellAt(0, 0).firstCursorPosition();
  TextDocument loaded;
  EXPECT_FALSE(DecodeTextDocument(EncodeTextDocument(deep, {}), loaded).ok);
}

TEST(TextDocumentStore, SavesThroughATemporaryFileAndReportsFailures) {
  werkbank::testing::TempAppDir app;
  TextDocument document;
  QTextCursor(&document).insertText("Brief");
  const QString path = DocumentPath("Brief", kTextExtension);
  EXPECT_EQ(path, app.FilePath("Brief.hed"));
  ASSERT_FALSE(SaveTextDocument(path, document, {}));
  const QByteArray first = app.Read("Brief.hed");

  QTextCursor(&document).insertText("Neuer ");
  // Without write permission on the directory no new file can be made, although the existing one
  // could still be overwritten in place. A save that goes through a temporary file therefore has
  // to fail and leave the old file as it was.
  QFile::setPermissions(app.Path(), QFile::ReadOwner | QFile::ExeOwner);
  const std::optional<QString> error = SaveTextDocument(path, document, {});
  // Given back before the checks, as an ASSERT that fails would leave the directory locked and
  // hinder its removal.
  QFile::setPermissions(app.Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // Permission bits do not hold root back, so there the second save may succeed; the last line of
  // the test takes either outcome.
  if (::geteuid() != 0) {
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->contains("nicht gespeichert")) << qPrintable(*error);
    EXPECT_EQ(app.Read("Brief.hed"), first);
  }

  TextDocument loaded;
  const LoadedDocument result = LoadTextDocument(path, loaded);
  ASSERT_TRUE(result.ok) << qPrintable(result.error);
  EXPECT_EQ(loaded.toPlainText(), error ? "Brief" : "Neuer Brief");
}

TEST(TextDocumentStore, LoadsNothingButRegularFilesOfSensibleSize) {
  werkbank::testing::TempAppDir app;
  for (const werkbank::testing::NotAFile kind : werkbank::testing::kNotAFiles) {
    const QString path = app.FilePath(QStringLiteral("kein%1.hed").arg(int(kind)));
    ASSERT_TRUE(werkbank::testing::MakeNotAFile(kind, path));
    TextDocument document;
    const LoadedDocument result = LoadTextDocument(path, document);
    EXPECT_FALSE(result.ok) << werkbank::testing::Describe(kind);
    EXPECT_FALSE(result.error.isEmpty());
  }
  QFile big(app.FilePath("gross.hed"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  // Sets the size without writing the content, one byte above the limit.
  ASSERT_TRUE(big.resize(kMaxTextDocumentSize + 1));
  big.close();
  TextDocument document;
  const LoadedDocument result = LoadTextDocument(big.fileName(), document);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.error.contains("zu groß"));
  EXPECT_FALSE(LoadTextDocument(app.FilePath("fehlt.hed"), document).ok);
}

TEST(TextDocumentStore, SaysWhetherTheDocumentOrItsFolderIsMissing) {
  werkbank::testing::TempAppDir app;
  const struct {
    const char* path;
    const char* says;
  } cases[] = {
      {"fehlt.hed", "Das Dokument fehlt.hed kann nicht gelesen werden: Die Datei ist nicht vorhanden."},
      {"kein-ordner/fehlt.hed", "Das Dokument fehlt.hed kann nicht gelesen werden: Der Ordner ist nicht vorhanden."},
  };
  for (const auto& c : cases) {
    TextDocument document;
    const LoadedDocument result = LoadTextDocument(app.FilePath(c.path), document);
    EXPECT_FALSE(result.ok) << c.path;
    // The message names the file alone, without the folder, even when the folder is what is
    // missing.
    EXPECT_EQ(result.error, QString::fromUtf8(c.says));
  }
}

TEST(TextDocumentStore, ADocumentIsItsFileWhateverTheCaseOfItsLetters) {
  werkbank::testing::TempAppDir app;
  app.Write("briefkop.dru", "x");
  app.Write("Oma.hed", "x");
  // The path returned has the spelling found on disk, not the one asked for: "BRIEFKOP" gives
  // briefkop.dru.
  const struct {
    const char* name;
    const char* extension;
    const char* file;
  } cases[] = {
      {"BRIEFKOP", kLetterheadExtension, "briefkop.dru"},
      {"briefkop", kLetterheadExtension, "briefkop.dru"},
      {"oma", kTextExtension, "Oma.hed"},
      {"Neu", kTextExtension, "Neu.hed"},  // none yet: made under the name as given
  };
  for (const auto& c : cases)
    EXPECT_EQ(DocumentPath(QString::fromUtf8(c.name), QString::fromLatin1(c.extension)), app.FilePath(c.file))
        << c.name;
}

TEST(TextDocumentStore, ANameNeverLeadsOutOfTheApplicationDirectory) {
  // Both kinds of slash, "..", a leading dot and a control character are refused; blanks inside
  // the name and umlauts are fine. NameProblem returns nothing for a good name, hence the negation
  // below.
  const struct {
    const char* name;
    bool fine;
  } cases[] = {
      {"Brief an Oma", true}, {"Müller 2026", true}, {"../Brief", false},   {"a/b", false},
      {"a\\b", false},        {"..", false},         {".versteckt", false}, {"Tab\there", false},
  };
  for (const auto& c : cases) EXPECT_EQ(!NameProblem(QString::fromUtf8(c.name)), c.fine) << c.name;
}

TEST(TextDocumentStore, ListsTheDocumentsOfOneKindWhateverTheCaseOfTheirExtension) {
  werkbank::testing::TempAppDir app;
  for (const char* file : {"b.hed", "A.HED", "kopf.dru", "c.hed.txt", "d.lbl"}) app.Write(file, "x");
  // Names come without extension and sorted, though b.hed was written first. c.hed.txt is left out
  // because only the last extension counts.
  EXPECT_EQ(DocumentNames(kTextExtension), (QStringList{"A", "b"}));
  EXPECT_EQ(DocumentNames(kLetterheadExtension), QStringList{"kopf"});
}

TEST(MergeFields, FillingAFieldReplacesEveryFieldOfItsNumberAndNothingElse) {
  TextDocument document;
  QTextCursor cursor(&document);
  InsertField(cursor, "Datum", 164, kDateField);
  cursor.insertText(" und ");
  InsertField(cursor, "Name", 164, 131);
  QTextTable* table = cursor.insertTable(1, 1);
  QTextCursor inCell = table->cellAt(0, 0).firstCursorPosition();
  // The same number in a table cell and with other options: filling goes by the number alone and
  // keeps each field's options.
  InsertField(inCell, "Datum", 36, kDateField);

  // The steps work on one document in turn, so each list includes what earlier steps did. Field
  // 131 is emptied and then filled again, which needs an empty field to stay in the text; number
  // 999 occurs nowhere and changes 0.
  const struct {
    QString text;
    int number;
    int changed;
    QList<FieldRun> after;
  } steps[] = {
      {"20.12.2026", kDateField, 2, {{140, 164, "20.12.2026"}, {131, 164, "Name"}, {140, 36, "20.12.2026"}}},
      {"", 131, 1, {{140, 164, "20.12.2026"}, {131, 164, ""}, {140, 36, "20.12.2026"}}},
      {"Erika Muster", 131, 1, {{140, 164, "20.12.2026"}, {131, 164, "Erika Muster"}, {140, 36, "20.12.2026"}}},
      {"x", 999, 0, {{140, 164, "20.12.2026"}, {131, 164, "Erika Muster"}, {140, 36, "20.12.2026"}}},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(SetFieldText(document, step.text, step.number), step.changed) << step.number;
    EXPECT_EQ(Fields(document), step.after) << qPrintable(step.text);
  }
  // The fixed-width fields end in their padding.
  EXPECT_TRUE(document.toPlainText().startsWith("20.12.2026\ufffc und Erika Muster\ufffc"));
}
