#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace werkbank::labels {

// Label stock as the makers sell it, from the desktop's catalogue of label products: one
// XML file per maker or range, each product with its sheet, label size, margins, pitch and
// counts. Read when the user asks for it, never copied: the catalogue is kept up to date by
// its own package.

// Where the catalogue lies; tests put one of their own there.
QString LabelStockCatalogueFolder();
void SetLabelStockCatalogueFolder(const QString& folder);
// True when the folder holds catalogue files at all.
bool LabelStockCatalogueInstalled();

enum class SheetPaper { A4, Letter };

// One rectangular product on A4 or Letter sheets. Lengths in twips (1440 an inch, the
// makers' millimetres taken exactly), counts as sold.
struct LabelProduct {
  QString maker;
  QString number;
  QString description;
  SheetPaper paper = SheetPaper::A4;
  int topMargin = 0;
  int leftMargin = 0;
  int labelWidth = 0;
  int labelHeight = 0;
  int gapX = 0;  // from one label to the next in its row
  int gapY = 0;  // from one row to the next
  int columns = 1;
  int rows = 1;

  friend bool operator==(const LabelProduct&, const LabelProduct&) = default;
};

struct LabelStockCatalogue {
  // A4 products first, then Letter; each by maker and number.
  QList<LabelProduct> products;
  // Files that could not be read, each with its cause, for a note to the user.
  QStringList skipped;
};

// Every catalogue file of the folder. A file that is no regular file, too large or damaged
// is named in `skipped` and the others are read. Round, oval and disc labels, sheets of
// more than one grid and papers other than A4 and Letter are left out: a stock of this
// program is one grid of rectangles.
LabelStockCatalogue ReadLabelStockCatalogue(const QString& folder = LabelStockCatalogueFolder());

// "70 × 37 mm" for the product list.
QString LabelSizeText(const LabelProduct& product);

}  // namespace werkbank::labels
