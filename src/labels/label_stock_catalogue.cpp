#include "labels/label_stock_catalogue.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/read_whole_file.h"
#include "platform/core/regular_file.h"

namespace werkbank::labels {
namespace {

// The largest catalogue file is well under a megabyte; a larger one is no catalogue.
constexpr qint64 kLargestCatalogueFile = 4 * 1024 * 1024;
// What a stock of this program holds: lengths within the designer's reach, up to 100 labels a
// row and a column.
constexpr double kLongestLength = 20000;
constexpr int kMostLabels = 100;

QString& Folder() {
  static QString folder = QStringLiteral("/usr/share/libglabels-3.0/templates");
  return folder;
}

// A length as the catalogue writes it: a number and a unit, points when none is given.
std::optional<double> Twips(QStringView text) {
  static const QRegularExpression form(QStringLiteral(R"(^\s*([-+]?[0-9]*\.?[0-9]+)\s*(pt|in|mm|cm|pc)?\s*$)"));
  const QRegularExpressionMatch match = form.match(text.toString());
  if (!match.hasMatch()) return std::nullopt;
  const double value = match.capturedView(1).toDouble();
  const QStringView unit = match.capturedView(2);
  double perUnit = 20;  // points
  if (unit == u"in") perUnit = 1440;
  if (unit == u"mm") perUnit = 1440 / 25.4;
  if (unit == u"cm") perUnit = 14400 / 25.4;
  if (unit == u"pc") perUnit = 240;
  return value * perUnit;
}

// A paper by its name, or by its size for one the catalogue calls "Other".
std::optional<SheetPaper> Paper(const QXmlStreamAttributes& attributes) {
  const QStringView size = attributes.value(QLatin1String("size"));
  if (size == u"A4") return SheetPaper::A4;
  if (size == u"US-Letter") return SheetPaper::Letter;
  const auto width = Twips(attributes.value(QLatin1String("width")));
  const auto height = Twips(attributes.value(QLatin1String("height")));
  if (!width || !height) return std::nullopt;
  const auto near = [](double a, double b) { return std::abs(a - b) < 30; };  // half a millimetre
  if (near(*width, 11906) && near(*height, 16838)) return SheetPaper::A4;
  if (near(*width, 12240) && near(*height, 15840)) return SheetPaper::Letter;
  return std::nullopt;
}

// A product refers to another of its maker with the same sheet.
struct Alias {
  QString maker;
  QString number;
  QString original;
};

struct FileContent {
  QList<LabelProduct> products;
  QList<Alias> aliases;
};

// What one template element holds, as far as it is a sheet of one grid of rectangles.
class TemplateReader {
 public:
  explicit TemplateReader(QXmlStreamReader& xml) : xml_(xml) {}

  // Reads up to the template's end; a product when it is one this program can print on.
  std::optional<LabelProduct> Read(const std::optional<SheetPaper>& paper) {
    int rectangles = 0;
    int shapes = 0;
    int layouts = 0;
    std::optional<double> width, height, x0, y0, dx, dy;
    int nx = 0, ny = 0;
    while (xml_.readNextStartElement()) {
      const QStringView name = xml_.name();
      if (name.startsWith(u"Label-")) {
        ++shapes;
        if (name == u"Label-rectangle") {
          ++rectangles;
          width = Twips(xml_.attributes().value(QLatin1String("width")));
          height = Twips(xml_.attributes().value(QLatin1String("height")));
        }
        while (xml_.readNextStartElement()) {
          if (xml_.name() == u"Layout") {
            ++layouts;
            const QXmlStreamAttributes layout = xml_.attributes();
            nx = layout.value(QLatin1String("nx")).toInt();
            ny = layout.value(QLatin1String("ny")).toInt();
            x0 = Twips(layout.value(QLatin1String("x0")));
            y0 = Twips(layout.value(QLatin1String("y0")));
            dx = Twips(layout.value(QLatin1String("dx")));
            dy = Twips(layout.value(QLatin1String("dy")));
          }
          xml_.skipCurrentElement();
        }
      } else {
        xml_.skipCurrentElement();
      }
    }
    if (!paper || shapes != 1 || rectangles != 1 || layouts != 1) return std::nullopt;
    // Checked before they are rounded: a length beyond any integer has no whole number.
    for (const std::optional<double>& length : {width, height, x0, y0, dx, dy})
      if (!length || !(*length >= 0 && *length <= kLongestLength)) return std::nullopt;
    if (nx < 1 || ny < 1 || nx > kMostLabels || ny > kMostLabels) return std::nullopt;
    // Labels that overlap are no sheet; a pitch a rounding short of the label is a gap of none.
    if ((nx > 1 && *dx < *width - 1) || (ny > 1 && *dy < *height - 1)) return std::nullopt;
    LabelProduct product;
    product.paper = *paper;
    product.labelWidth = static_cast<int>(std::lround(*width));
    product.labelHeight = static_cast<int>(std::lround(*height));
    product.leftMargin = static_cast<int>(std::lround(*x0));
    product.topMargin = static_cast<int>(std::lround(*y0));
    // A single column or row has no gap, whatever pitch the catalogue gives it.
    product.gapX = nx == 1 ? 0 : std::max(0, static_cast<int>(std::lround(*dx)) - product.labelWidth);
    product.gapY = ny == 1 ? 0 : std::max(0, static_cast<int>(std::lround(*dy)) - product.labelHeight);
    product.columns = nx;
    product.rows = ny;
    if (product.labelWidth <= 0 || product.labelHeight <= 0) return std::nullopt;
    if (product.leftMargin + product.labelWidth + product.gapX > kLongestLength ||
        product.topMargin + product.labelHeight + product.gapY > kLongestLength)
      return std::nullopt;
    return product;
  }

 private:
  QXmlStreamReader& xml_;
};

// The products of one file, or the reason it cannot be read.
std::optional<FileContent> ReadFile(const QString& path, QString& why) {
  const platform::WholeFile file = platform::ReadWholeFile(path, kLargestCatalogueFile);
  if (file.error != 0) {
    why = platform::ReadErrorText(file.error, path);
    return std::nullopt;
  }
  FileContent content;
  QXmlStreamReader xml(file.content);
  if (!xml.readNextStartElement()) {
    why = QStringLiteral("Die Datei ist beschädigt oder keine Datei dieser Art.");
    return std::nullopt;
  }
  while (xml.readNextStartElement()) {
    if (xml.name() != u"Template") {
      xml.skipCurrentElement();
      continue;
    }
    const QXmlStreamAttributes attributes = xml.attributes();
    const QString maker = attributes.value(QLatin1String("brand")).toString().trimmed();
    const QString number = attributes.value(QLatin1String("part")).toString().trimmed();
    if (attributes.hasAttribute(QLatin1String("equiv"))) {
      content.aliases.append({maker, number, attributes.value(QLatin1String("equiv")).toString().trimmed()});
      xml.skipCurrentElement();
      continue;
    }
    std::optional<LabelProduct> product = TemplateReader(xml).Read(Paper(attributes));
    if (!product || maker.isEmpty() || number.isEmpty()) continue;
    product->maker = maker;
    product->number = number;
    QString description = attributes.value(QLatin1String("_description")).toString();
    if (description.isEmpty()) description = attributes.value(QLatin1String("description")).toString();
    product->description = description.simplified();
    content.products.append(*product);
  }
  if (xml.hasError()) {
    why = QStringLiteral("Die Datei ist beschädigt (Zeile %1: %2).").arg(xml.lineNumber()).arg(xml.errorString());
    return std::nullopt;
  }
  return content;
}

QString Key(const QString& maker, const QString& number) { return maker.toCaseFolded() + u'\n' + number; }

}  // namespace

QString LabelStockCatalogueFolder() { return Folder(); }
void SetLabelStockCatalogueFolder(const QString& folder) { Folder() = folder; }

bool LabelStockCatalogueInstalled() {
  return !QDir(Folder()).entryList({QStringLiteral("*.xml")}, QDir::Files).isEmpty();
}

LabelStockCatalogue ReadLabelStockCatalogue(const QString& folder) {
  LabelStockCatalogue catalogue;
  QList<Alias> aliases;
  const QDir dir(folder);
  for (const QString& name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files | QDir::System, QDir::Name)) {
    QString why;
    const std::optional<FileContent> content = ReadFile(dir.filePath(name), why);
    if (!content) {
      catalogue.skipped << name + QStringLiteral(": ") + why;
      continue;
    }
    catalogue.products << content->products;
    aliases << content->aliases;
  }
  // A product sold under a second number is listed under both.
  QHash<QString, qsizetype> byKey;
  for (qsizetype i = 0; i < catalogue.products.size(); ++i)
    byKey.insert(Key(catalogue.products[i].maker, catalogue.products[i].number), i);
  for (const Alias& alias : aliases) {
    const auto original = byKey.constFind(Key(alias.maker, alias.original));
    if (original == byKey.constEnd() || byKey.contains(Key(alias.maker, alias.number))) continue;
    LabelProduct product = catalogue.products[*original];
    product.maker = alias.maker;
    product.number = alias.number;
    byKey.insert(Key(alias.maker, alias.number), catalogue.products.size());
    catalogue.products.append(product);
  }
  QCollator order{QLocale(QLocale::German, QLocale::Germany)};
  order.setNumericMode(true);
  order.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(catalogue.products.begin(), catalogue.products.end(),
                   [&order](const LabelProduct& a, const LabelProduct& b) {
                     if (a.paper != b.paper) return a.paper == SheetPaper::A4;
                     if (const int maker = order.compare(a.maker, b.maker)) return maker < 0;
                     return order.compare(a.number, b.number) < 0;
                   });
  return catalogue;
}

QString LabelSizeText(const LabelProduct& product) {
  const auto mm = [](int twips) { return QLocale(QLocale::German).toString(twips * 25.4 / 1440, 'f', 1); };
  QString width = mm(product.labelWidth);
  QString height = mm(product.labelHeight);
  for (QString* text : {&width, &height})
    if (text->endsWith(QLatin1String(",0"))) text->chop(2);
  return width + QStringLiteral(" × ") + height + QStringLiteral(" mm");
}

}  // namespace werkbank::labels
