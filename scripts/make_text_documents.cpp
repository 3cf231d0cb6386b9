// Makes the sample letter and the letterhead shipped in data/ with the word processor's own
// save routine:
//   make_text_documents DATA_FOLDER
// testtext.hed: a German letter with merge fields for the address and the date, character
// attributes, alignments, line spacing, tab stops, a table, a picture and a second page.
// briefkop.dru: the letterhead of a firm of our own invention: sender, the address fields
// in the window of a DIN 5008 envelope (form B), the date, and a footer with contact and bank.
// bilder.dru: its pictures, drawn over it: the firm's logo and the fold and punch marks.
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

bool Save(const QString& folder, const char* name, const QTextDocument& document, const PageFormat& page) {
  const QString path = folder + u'/' + QString::fromLatin1(name);
  if (const std::optional<QString> error = SaveTextDocument(path, document, page)) {
    std::fprintf(stderr, "%s\n", qPrintable(*error));
    return false;
  }
  return true;
}

bool WriteTestLetter(const QString& folder) {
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

  return Save(folder, "testtext.hed", document, PageFormat{});
}

// Millimetres in the units of the text layout (pixels of 1/96 inch) and in twips.
constexpr double Mm(double mm) { return mm * 96 / 25.4; }
constexpr int MmTwips(double mm) { return int(mm * 1440 / 25.4 + 0.5); }

QTextCharFormat Sans(double points, int weight = QFont::Normal, QColor colour = QColor(40, 40, 40)) {
  QTextCharFormat format = Font(points, weight, colour);
  format.setFontFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  return format;
}

QTextTableFormat Invisible(const QList<double>& columnsMm) {
  QTextTableFormat format;
  format.setBorder(0);
  format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
  format.setCellPadding(0);
  format.setCellSpacing(0);
  format.setMargin(0);
  QList<QTextLength> widths;
  for (double mm : columnsMm) widths << QTextLength(QTextLength::FixedLength, Mm(mm));
  format.setColumnWidthConstraints(widths);
  return format;
}

// The page of the letterhead: the text of a DIN 5008 letter starts 25 mm from the left
// edge and ends 20 mm from the right.
PageFormat LetterheadPage() {
  PageFormat page;
  page.left = MmTwips(25);
  page.right = MmTwips(20);
  page.top = MmTwips(12);
  page.bottom = MmTwips(8);
  return page;
}

bool WriteLetterhead(const QString& folder) {
  TextDocument document;
  QTextCursor c(&document);
  const QColor blue(25, 70, 130), grey(110, 110, 110);

  // The sender, beside the logo that the pictures put at the top right.
  c.setBlockFormat(Paragraph(Qt::AlignLeft));
  c.insertText(QStringLiteral("Lindholm Messtechnik"), Sans(20, QFont::Bold, blue));
  c.insertBlock(Paragraph(Qt::AlignLeft), Sans(9, QFont::Normal, grey));
  c.insertText(QStringLiteral("GmbH  ·  Präzisionsmessgeräte und Kalibrierdienst seit 1987"),
               Sans(9, QFont::Normal, grey));

  // Form B: the information block with the date 50 mm from the top and 125 mm from the left;
  // beside it the address field, whose upper zone ends in the return address, then the
  // address itself (variable fields: no blanks in the window). The first paragraph of a
  // table cell starts at its top whatever its margin, so an empty one makes the space.
  QTextTableFormat head = Invisible({80, 20, 65});
  head.setTopMargin(Mm(25.9));
  QTextTable* table = c.insertTable(1, 3, head);
  QTextCursor address = table->cellAt(0, 0).firstCursorPosition();
  address.setBlockFormat(Paragraph(Qt::AlignLeft, Mm(6.6)));
  address.setBlockCharFormat(Sans(2));
  address.insertBlock(Paragraph(Qt::AlignLeft, Mm(4)), Sans(2));
  QTextCharFormat tiny = Sans(7, QFont::Normal, grey);
  tiny.setFontUnderline(true);
  address.insertText(QStringLiteral("Lindholm Messtechnik GmbH · Brunnenweg 14 · 37081 Göttingen"), tiny);
  const QTextCharFormat addressFont = Sans(11, QFont::Normal, Qt::black);
  const std::pair<int, const char*> fields[] = {
      {130, "Anrede"}, {131, "Name"}, {132, "Zusatz"}, {126, "Strasse"}, {134, "PLZ + ORT"}};
  for (const auto& [number, shown] : fields) {
    address.insertBlock(Paragraph(Qt::AlignLeft), addressFont);
    InsertField(address, QString::fromUtf8(shown), FieldOptions(false, false), number);
  }

  const QTextCharFormat label = Sans(8, QFont::Normal, grey), value = Sans(8.5, QFont::Normal, Qt::black);
  QTextCursor info = table->cellAt(0, 2).firstCursorPosition();
  QTextBlockFormat infoLine = Paragraph(Qt::AlignLeft);
  infoLine.setTabPositions({QTextOption::Tab(Mm(27), QTextOption::LeftTab)});
  info.setBlockFormat(infoLine);
  const std::pair<const char*, const char*> rows[] = {
      {"Ihr Zeichen:", ""},          {"Ihre Nachricht vom:", ""},
      {"Unser Zeichen:", "mk"},      {"Ansprechpartnerin:", "Marion Kessler"},
      {"Telefon:", "0551 40 71-23"}, {"E-Mail:", "mk@lindholm-mt.example"},
  };
  for (const auto& [caption, text] : rows) {
    if (info.position() != table->cellAt(0, 2).firstPosition()) info.insertBlock(infoLine, value);
    info.insertText(QString::fromUtf8(caption) + u'\t', label);
    info.insertText(QString::fromUtf8(text), value);
  }
  infoLine.setTopMargin(Mm(4));
  info.insertBlock(infoLine, value);
  info.insertText(QStringLiteral("Datum:\t"), label);
  info.setCharFormat(value);
  InsertField(info, QStringLiteral("01.01.2026"), FieldOptions(false, false), kDateField);
  c.setPosition(table->lastPosition() + 1);

  // The footer at the foot of the page, in three columns under a thin line: firm, contact, bank.
  QTextBlockFormat rule = Paragraph(Qt::AlignLeft, Mm(1.5));
  rule.setTopMargin(Mm(182));
  rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
  c.insertBlock(rule, Sans(2));
  const QTextCharFormat fine = Sans(7.5, QFont::Normal, grey);
  QTextBlockFormat columns = Paragraph(Qt::AlignLeft);
  columns.setTabPositions(
      {QTextOption::Tab(Mm(57), QTextOption::LeftTab), QTextOption::Tab(Mm(112), QTextOption::LeftTab)});
  const char* lines[][3] = {
      {"Lindholm Messtechnik GmbH", "Telefon 0551 40 71-0", "Leinetaler Volksbank eG"},
      {"Brunnenweg 14, 37081 Göttingen", "Telefax 0551 40 71-99", "IBAN DE00 2609 0000 0012 3456 78"},
      {"Geschäftsführer: Dr. Henrik Lindholm", "info@lindholm-mt.example", "BIC GENODEF1XXX"},
      {"Amtsgericht Göttingen HRB 000000", "www.lindholm-mt.example", "USt-IdNr. DE 000 000 000"},
  };
  for (const auto& line : lines) {
    c.insertBlock(columns, fine);
    c.insertText(QString::fromUtf8(line[0]) + u'\t' + QString::fromUtf8(line[1]) + u'\t' + QString::fromUtf8(line[2]),
                 fine);
  }
  return Save(folder, "briefkop.dru", document, LetterheadPage());
}

// The logo: a dial with a needle over the initial, in the firm's blue.
QByteArray Logo() {
  QImage image(480, 480, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor blue(25, 70, 130), orange(230, 120, 30);
  p.setPen(QPen(blue, 28));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(30, 30, 420, 420));
  p.setPen(QPen(blue, 10, Qt::SolidLine, Qt::RoundCap));
  for (int tick = 0; tick <= 8; ++tick) {
    p.save();
    p.translate(240, 240);
    p.rotate(-135 + tick * 270.0 / 8);
    p.drawLine(QPointF(0, -170), QPointF(0, tick % 2 ? -150 : -135));
    p.restore();
  }
  p.setPen(QPen(orange, 16, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(240, 240), QPointF(345, 135));
  p.setPen(Qt::NoPen);
  p.setBrush(blue);
  p.drawEllipse(QPointF(240, 240), 26, 26);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(130);
  font.setBold(true);
  p.setFont(font);
  p.setPen(blue);
  p.drawText(QRectF(0, 270, 480, 150), Qt::AlignCenter, QStringLiteral("L"));
  p.end();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return buffer.data();
}

// The fold marks of form B at 105 and 210 mm and the punch mark at 148.5 mm from the top,
// as one picture along the left edge at 300 dpi.
QByteArray FoldMarks(double widthMm, double heightMm) {
  const double dots = 300 / 25.4;
  QImage image(int(widthMm * dots), int(heightMm * dots), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setPen(QPen(QColor(120, 120, 120), 0.25 * dots));
  for (const auto& [at, length] : {std::pair{105.0, 5.0}, {148.5, 8.0}, {210.0, 5.0}})
    p.drawLine(QPointF(4 * dots, at * dots), QPointF((4 + length) * dots, at * dots));
  p.end();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return buffer.data();
}

QTextImageFormat Picture(QTextDocument& document, const QByteArray& encoded, double widthMm, double heightMm) {
  AddPicture(document, PictureName(encoded), encoded);
  QTextImageFormat picture;
  picture.setName(PictureName(encoded));
  picture.setWidth(Mm(widthMm));
  picture.setHeight(Mm(heightMm));
  return picture;
}

bool WritePictures(const QString& folder) {
  TextDocument document;
  QTextCursor c(&document);
  // The whole sheet: the marks at the left edge, the logo at the top right.
  constexpr double kMarks = 14, kLogo = 26;
  QTextTable* table = c.insertTable(1, 2, Invisible({kMarks, 210 - kMarks - 20}));
  table->cellAt(0, 0).firstCursorPosition().insertImage(Picture(document, FoldMarks(kMarks, 212), kMarks, 212));
  // Below the edge that printers leave blank; the cell's first paragraph makes the space.
  QTextCursor logo = table->cellAt(0, 1).firstCursorPosition();
  logo.setBlockFormat(Paragraph(Qt::AlignRight, Mm(9)));
  logo.setBlockCharFormat(Sans(2));
  logo.insertBlock(Paragraph(Qt::AlignRight));
  logo.insertImage(Picture(document, Logo(), kLogo, kLogo));
  PageFormat page;
  page.left = page.top = page.right = page.bottom = 0;
  return Save(folder, "bilder.dru", document, page);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_text_documents DATA_FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  return WriteTestLetter(folder) && WriteLetterhead(folder) && WritePictures(folder) ? 0 : 1;
}
