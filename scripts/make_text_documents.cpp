// Makes the sample letter shipped in data/ with the word processor's own save routine:
//   make_text_documents DATA_FOLDER
// testtext.hed: a German letter with merge fields for the address and the date, character
// attributes, alignments, line spacing, tab stops, a table, a picture and a second page.
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextTable>
#include <cstdio>

#include "wordproc/merge_fields.h"
#include "wordproc/text_document_store.h"
#include "wordproc/text_pictures.h"

using namespace werkbank::wordproc;

namespace {

QTextCharFormat Font(double points, int weight = QFont::Normal, QColor colour = Qt::black) {
  QTextCharFormat format;
  format.setFontFamilies({QStringLiteral("DejaVu Serif")});
  format.setFontPointSize(points);
  format.setFontWeight(weight);
  format.setForeground(colour);
  return format;
}

QTextBlockFormat Paragraph(Qt::Alignment alignment, double after = 0, double lineHeight = 0) {
  QTextBlockFormat format;
  format.setAlignment(alignment);
  format.setBottomMargin(after);
  if (lineHeight > 0) format.setLineHeight(lineHeight, QTextBlockFormat::ProportionalHeight);
  return format;
}

// The workshop's emblem: a plane over a board, in the suite's colours.
QByteArray Emblem() {
  QImage image(240, 120, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(224, 112, 32));
  p.drawRoundedRect(QRectF(10, 70, 220, 34), 8, 8);
  p.setBrush(QColor(70, 110, 190));
  p.drawRoundedRect(QRectF(50, 22, 140, 40), 10, 10);
  p.setBrush(QColor(60, 60, 60));
  p.drawEllipse(QRectF(150, 10, 26, 26));
  p.end();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return buffer.data();
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_text_documents DATA_FOLDER\n");
    return 2;
  }
  TextDocument document;
  QTextCursor c(&document);
  const QTextCharFormat normal = Font(11), small = Font(8, QFont::Normal, QColor(90, 90, 90));

  // The picture and the sender, right.
  const QByteArray emblem = Emblem();
  AddPicture(document, PictureName(emblem), emblem);
  QTextImageFormat picture;
  picture.setName(PictureName(emblem));
  picture.setWidth(120);
  c.setBlockFormat(Paragraph(Qt::AlignRight, 6));
  c.insertImage(picture);
  c.insertBlock(Paragraph(Qt::AlignRight), small);
  c.insertText(QStringLiteral("Werkstatt Beispiel · Musterstraße 12 · 12345 Musterstadt"), small);

  // The address from the card file: merge fields, filled when the letter is printed.
  c.insertBlock(Paragraph(Qt::AlignLeft, 0), normal);
  c.insertBlock(Paragraph(Qt::AlignLeft, 0), normal);
  for (const auto& [number, shown] : {std::pair{130, "Anrede"}, {131, "Name"}, {132, "Zusatz"}, {126, "Strasse"}}) {
    InsertField(c, QString::fromUtf8(shown), 36, number);
    c.insertBlock(Paragraph(Qt::AlignLeft), normal);
  }
  QTextCharFormat bold = normal;
  bold.setFontWeight(QFont::Bold);
  c.setCharFormat(bold);
  InsertField(c, QStringLiteral("PLZ + ORT"), 36, 134);

  // The date, right; with tab stops for "Ihr Zeichen" and "Datum".
  QTextBlockFormat tabs = Paragraph(Qt::AlignLeft, 12);
  tabs.setTopMargin(36);
  tabs.setTabPositions({QTextOption::Tab(300, QTextOption::LeftTab), QTextOption::Tab(600, QTextOption::RightTab)});
  c.insertBlock(tabs, small);
  c.insertText(QStringLiteral("Ihr Zeichen\tUnser Zeichen\tDatum"), small);
  c.insertBlock(tabs, normal);
  c.insertText(QStringLiteral("–\tWB/ab\t"), normal);
  InsertField(c, QStringLiteral("01.01.2026"), 164, kDateField);

  c.insertBlock(Paragraph(Qt::AlignLeft, 12), bold);
  c.insertText(QStringLiteral("Ihr Auftrag: Eichentisch mit zwei Bänken"), bold);

  c.insertBlock(Paragraph(Qt::AlignLeft, 8), normal);
  c.insertText(QStringLiteral("Sehr geehrte Damen und Herren,"), normal);
  c.insertBlock(Paragraph(Qt::AlignJustify, 8, 150), normal);
  c.insertText(QStringLiteral("vielen Dank für Ihren Auftrag. Die Schreibweisen dieses Briefes zeigen, was die "
                              "Textverarbeitung kann: "),
               normal);
  QTextCharFormat f = normal;
  f.setFontWeight(QFont::Bold);
  c.insertText(QStringLiteral("fett"), f);
  c.insertText(QStringLiteral(", "), normal);
  f = normal;
  f.setFontItalic(true);
  c.insertText(QStringLiteral("kursiv"), f);
  c.insertText(QStringLiteral(", "), normal);
  f = normal;
  f.setFontUnderline(true);
  c.insertText(QStringLiteral("unterstrichen"), f);
  c.insertText(QStringLiteral(", "), normal);
  f = normal;
  f.setFontStrikeOut(true);
  c.insertText(QStringLiteral("durchgestrichen"), f);
  c.insertText(QStringLiteral(", die Fläche in m"), normal);
  f = normal;
  f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
  c.insertText(QStringLiteral("2"), f);
  c.insertText(QStringLiteral(" und das Wasser als H"), normal);
  f = normal;
  f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
  c.insertText(QStringLiteral("2"), f);
  c.insertText(QStringLiteral("O. Dieser Absatz steht im Blocksatz mit anderthalbfachem Zeilenabstand."), normal);

  c.insertBlock(Paragraph(Qt::AlignLeft, 6), normal);
  c.insertText(QStringLiteral("Wir berechnen Ihnen:"), normal);

  QTextTableFormat tableFormat;
  tableFormat.setBorder(1);
  tableFormat.setBorderCollapse(true);
  tableFormat.setCellPadding(4);
  tableFormat.setCellSpacing(0);
  tableFormat.setWidth(QTextLength(QTextLength::PercentageLength, 100));
  tableFormat.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 60),
                                         QTextLength(QTextLength::PercentageLength, 15),
                                         QTextLength(QTextLength::PercentageLength, 25)});
  const QStringList rows[] = {
      {"Leistung", "Menge", "Betrag"},       {"Eichentisch, geölt, 180 x 90 cm", "1", "1.480,00 €"},
      {"Sitzbank passend", "2", "760,00 €"}, {"Lieferung und Aufbau", "1", "90,00 €"},
      {"Summe", "", "2.330,00 €"},
  };
  QTextTable* table = c.insertTable(5, 3, tableFormat);
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 3; ++column) {
      QTextCursor cell = table->cellAt(row, column).firstCursorPosition();
      QTextBlockFormat align;
      align.setAlignment(column == 0 ? Qt::AlignLeft : Qt::AlignRight);
      cell.setBlockFormat(align);
      cell.insertText(rows[row][column], row == 0 || row == 4 ? bold : normal);
    }
  }
  c.setPosition(table->lastPosition() + 1);

  c.setBlockFormat(Paragraph(Qt::AlignJustify, 8));
  c.setBlockCharFormat(normal);
  QTextBlockFormat space = Paragraph(Qt::AlignJustify, 8);
  space.setTopMargin(12);
  c.setBlockFormat(space);
  c.insertText(QStringLiteral("Die Möbel liefern wir in der zweiten Januarwoche. Die Pflegehinweise finden Sie "
                              "auf der zweiten Seite."),
               normal);
  c.insertBlock(Paragraph(Qt::AlignLeft, 36), normal);
  c.insertText(QStringLiteral("Mit freundlichen Grüßen"), normal);
  c.insertBlock(Paragraph(Qt::AlignLeft), normal);
  InsertField(c, QStringLiteral("Unterschrift"), 36, 0);

  QTextBlockFormat nextPage = Paragraph(Qt::AlignCenter, 12);
  nextPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  c.insertBlock(nextPage, Font(14, QFont::Bold));
  c.insertText(QStringLiteral("Anlage: Pflege geölter Möbel"), Font(14, QFont::Bold));
  QTextBlockFormat indented = Paragraph(Qt::AlignLeft, 6, 0);
  indented.setLeftMargin(30);
  for (const char* line :
       {"Mit einem feuchten, nicht nassen Tuch abwischen.", "Einmal im Jahr dünn mit Hartwachsöl nachölen.",
        "Vor starker Sonne und Heizungsluft schützen."}) {
    c.insertBlock(indented, normal);
    c.insertText(QStringLiteral("•  ") + QString::fromUtf8(line), normal);
  }

  const QString path = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/testtext.hed");
  if (const std::optional<QString> error = SaveTextDocument(path, document, PageFormat{})) {
    std::fprintf(stderr, "%s\n", qPrintable(*error));
    return 1;
  }
  return 0;
}
