// The word processor with a letter of 100 pages: each page text, a table and a picture.
// Loading it into the editor and laying it out, saving it, and typing one character in the
// middle with the layout brought up to date, as the editor does on every key.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextTable>

#include "platform/core/app_directory.h"
#include "wordproc/merge_fields.h"
#include "wordproc/text_document_store.h"
#include "wordproc/text_editor.h"

namespace {

using namespace werkbank::wordproc;

constexpr int kPages = 100;

QByteArray Picture(int n) {
  QImage image(200, 120, QImage::Format_RGB32);
  image.fill(QColor::fromHsv(n * 37 % 360, 120, 230));
  QPainter(&image).drawText(20, 60, QStringLiteral("Bild %1").arg(n));
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return buffer.data();
}

// A page: three paragraphs, a table of 6 x 4 cells, a picture, a page break.
void MakeLetter(QTextDocument& document) {
  QTextCursor c(&document);
  const QString sentence = QStringLiteral("Die Möbel liefern wir in der zweiten Januarwoche und bauen sie auf. ");
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  for (int page = 0; page < kPages; ++page) {
    QTextBlockFormat paragraph;
    paragraph.setAlignment(Qt::AlignJustify);
    paragraph.setBottomMargin(6);
    if (page > 0) paragraph.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.insertBlock(paragraph);
    c.insertText(QStringLiteral("Seite %1. ").arg(page + 1), bold);
    paragraph.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    for (int p = 0; p < 3; ++p) {
      if (p > 0) c.insertBlock(paragraph);
      c.insertText(sentence.repeated(6), QTextCharFormat());
    }
    QTextTable* table = c.insertTable(6, 4);
    for (int row = 0; row < 6; ++row)
      for (int column = 0; column < 4; ++column)
        table->cellAt(row, column).firstCursorPosition().insertText(QStringLiteral("Zelle %1/%2").arg(row).arg(column));
    c.setPosition(table->lastPosition() + 1);
    const QByteArray bytes = Picture(page % 10);
    AddPicture(document, PictureName(bytes), bytes);
    QTextImageFormat image;
    image.setName(PictureName(bytes));
    c.insertImage(image);
  }
}

struct Fixture {
  Fixture() {
    werkbank::platform::SetAppDirectory(dir.path());
    TextDocument letter;
    MakeLetter(letter);
    path = dir.filePath(QStringLiteral("Brief.hed"));
    SaveTextDocument(path, letter, {});
  }
  ~Fixture() { werkbank::platform::SetAppDirectory({}); }
  QTemporaryDir dir;
  QString path;
};

void LayOut(TextEditor& editor) { benchmark::DoNotOptimize(editor.Document().documentLayout()->documentSize()); }

void BM_LoadAndLayOut(benchmark::State& state) {
  Fixture fixture;
  TextEditor editor;
  editor.resize(900, 700);
  for (auto _ : state) {
    editor.LoadDocument(fixture.path);
    LayOut(editor);
  }
}
BENCHMARK(BM_LoadAndLayOut)->Unit(benchmark::kMillisecond);

// The share of the file format in loading: the bytes into a document, without the editor.
void BM_DecodeOnly(benchmark::State& state) {
  Fixture fixture;
  QFile file(fixture.path);
  file.open(QIODevice::ReadOnly);
  const QByteArray bytes = file.readAll();
  for (auto _ : state) {
    TextDocument document;
    benchmark::DoNotOptimize(DecodeTextDocument(bytes, document).ok);
  }
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
  Fixture fixture;
  TextEditor editor;
  editor.LoadDocument(fixture.path);
  for (auto _ : state) benchmark::DoNotOptimize(editor.SaveDocument(fixture.path));
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

void BM_TypeACharacter(benchmark::State& state) {
  Fixture fixture;
  TextEditor editor;
  editor.resize(900, 700);
  editor.LoadDocument(fixture.path);
  LayOut(editor);
  QTextCursor cursor(&editor.Document());
  cursor.setPosition(editor.Document().characterCount() / 2);
  editor.Area()->setTextCursor(cursor);
  for (auto _ : state) {
    editor.Area()->insertPlainText(QStringLiteral("x"));
    LayOut(editor);
  }
}
BENCHMARK(BM_TypeACharacter)->Unit(benchmark::kMillisecond);

// A paragraph of many fixed-width fields (a form letter gone wild, or a crafted file): every
// padding is sized from the paragraph's fields, which are measured once per layout of it, not
// once for each padding.
void BM_LoadParagraphOfFields(benchmark::State& state) {
  Fixture fixture;
  TextDocument fields;
  QTextCursor c(&fields);
  for (int n = 0; n < state.range(0); ++n) {
    InsertField(c, QStringLiteral("Feld %1").arg(n), n % 2 ? 165 : 164, 40001 + n % 9);
    c.insertText(QStringLiteral(" "));
  }
  const QString path = fixture.dir.filePath(QStringLiteral("Felder.hed"));
  SaveTextDocument(path, fields, {});
  TextEditor editor;
  editor.resize(900, 700);
  for (auto _ : state) {
    editor.LoadDocument(path);
    LayOut(editor);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadParagraphOfFields)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
