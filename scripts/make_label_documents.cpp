// Makes the label documents shipped in data/ with the model's own save routine:
//   make_label_documents DATA_FOLDER
// label.neu (the template of new documents: business cards 85 x 55 mm, 2 x 5 on A4),
// Visitenkarten.lbl, "Aufkleber f. Adressenkartei.lbl" (address labels 70 x 36 mm, 3 x 8 on
// A4), "Umschlag f. Adressenkartei.lbl" (a DL envelope with sender and address window) and
// the picture of the business card, visitenkarte.png.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

#include "labels/label_store.h"
#include "platform/core/app_directory.h"

using namespace werkbank::labels;

namespace {

qint16 Mm(double millimetres) { return static_cast<qint16>(std::lround(millimetres * 56.7)); }

LabelElement Text(const QString& text, double leftMm, double topMm, double points, bool bold = false,
                  qint32 colour = 0) {
  LabelElement element;
  element.kind = ElementKind::Text;
  element.text = text;
  element.left = Mm(leftMm);
  element.top = Mm(topMm);
  element.fontName = "Arial";
  element.fontSize = points;
  element.bold = bold;
  element.colour = colour;
  // The box the designer shows: about the text's extent.
  element.width = static_cast<int>(text.size() * points * 11);
  element.height = static_cast<int>(points * 24);
  return element;
}

LabelElement Field(int number, double leftMm, double topTwips, double points, double widthMm) {
  LabelElement element;
  element.kind = ElementKind::VariableField;
  element.fieldNumber = number;
  element.left = Mm(leftMm);
  element.top = topTwips;
  element.fontName = "Arial";
  element.fontSize = points;
  element.width = Mm(widthMm);
  element.height = static_cast<int>(points * 24);
  return element;
}

LabelElement Box(double leftMm, double topMm, double widthMm, double heightMm, int thickness, const QString& fill,
                 qint32 colour = 0) {
  LabelElement element;
  element.kind = ElementKind::Box;
  element.left = Mm(leftMm);
  element.top = Mm(topMm);
  element.width = Mm(widthMm);
  element.height = Mm(heightMm);
  element.thickness = thickness;
  element.fill = fill;
  element.colour = colour;
  return element;
}

LabelElement Line(double leftMm, double topMm, double widthMm, double heightMm, int thickness, qint32 colour) {
  LabelElement element = Box(leftMm, topMm, widthMm, heightMm, thickness, {}, colour);
  element.kind = ElementKind::Line;
  return element;
}

StockHeader Stock(double topMm, double leftMm, double heightMm, double widthMm, int columns, int rows,
                  float fontHeight = 10, float lineHeight = 12) {
  StockHeader stock;
  stock.topMargin = Mm(topMm);
  stock.leftMargin = Mm(leftMm);
  stock.labelHeight = Mm(heightMm);
  stock.labelWidth = Mm(widthMm);
  stock.columns = static_cast<qint16>(columns);
  stock.rows = static_cast<qint16>(rows);
  stock.fieldFontHeight = fontHeight;
  stock.fieldLineHeight = lineHeight;
  return stock;
}

bool Save(const QString& folder, const QString& fileName, const StockHeader& stock,
          const QList<LabelElement>& elements) {
  LabelDocument document;
  document.directory = folder;
  document.fileName = fileName;
  document.stock = stock;
  document.elements = elements;
  const SaveResult result = SaveLabelDocument(document);
  if (result.outcome != SaveOutcome::Saved || !result.leftOut.isEmpty()) {
    std::fprintf(stderr, "%s: not saved\n", qPrintable(fileName));
    return false;
  }
  return true;
}

// A small emblem for the business card: a workbench's vice in the suite's orange.
bool SaveEmblem(const QString& path) {
  QImage image(240, 240, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(224, 112, 32));
  painter.drawRoundedRect(QRectF(20, 20, 200, 200), 36, 36);
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(60, 70, 120, 28));
  painter.drawRect(QRectF(108, 98, 24, 70));
  painter.drawRect(QRectF(70, 168, 100, 22));
  return painter.end() && image.save(path);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_label_documents DATA_FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // Saving remembers the document's name in a settings file: here in one thrown away.
  QTemporaryDir scratch;
  werkbank::platform::SetAppDirectory(scratch.path());
  const StockHeader cards = Stock(11, 20, 55, 85, 2, 5);
  const qint32 orange = 0x2070E0;  // colour number: red in the low byte
  const qint32 grey = 0x606060;
  bool ok = Save(folder, kTemplateFileName, cards, {});
  ok &= SaveEmblem(folder + "/visitenkarte.png");
  ok &= Save(folder, kDefaultDocumentName, cards,
             {Box(6, 6, 16, 16, 0, "BMP:visitenkarte.png"), Text("Werkstatt Beispiel", 26, 7, 12, true),
              Text("Möbel und Reparaturen", 26, 13, 8, false, grey), Line(6, 27, 73, 0, 15, orange),
              Text("Anna Beispiel", 6, 31, 11, true), Text("Tischlermeisterin", 6, 36, 8, false, grey),
              Text("Musterstraße 12 · 12345 Musterstadt", 6, 43, 7), Text("Telefon 0123 456789", 6, 47, 7)});
  // Address labels: five lines of 12 points from 5 mm below the top.
  const StockHeader labels = Stock(4.5, 0, 36, 70, 3, 8, 10, 12);
  QList<LabelElement> address;
  for (int line = 0; line < 5; ++line) address.append(Field(line + 1, 6, Mm(5) + line * 240, 10, 58));
  ok &= Save(folder, "Aufkleber f. Adressenkartei.lbl", labels, address);
  // A DL envelope (220 x 110 mm) fed as one label: sender above the window, address in it.
  const StockHeader envelope = Stock(0, 0, 110, 220, 1, 1, 11, 14);
  QList<LabelElement> letter = {Text("Anna Beispiel · Musterstraße 12 · 12345 Musterstadt", 20, 42, 7),
                                Line(20, 45.5, 85, 0, 8, 0)};
  for (int line = 0; line < 5; ++line) letter.append(Field(line + 1, 20, Mm(50) + line * 280, 11, 85));
  ok &= Save(folder, "Umschlag f. Adressenkartei.lbl", envelope, letter);
  return ok ? 0 : 1;
}
