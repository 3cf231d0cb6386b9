#pragma once

#include <QString>
#include <QStringView>

namespace werkbank::labels {

// The label stock of a document: where the labels stand on the sheet. Lengths in twips,
// the two heights of variable address fields in points.
struct StockHeader {
  qint16 topMargin = 567;
  qint16 leftMargin = 567;
  qint16 reserved = 0;  // read and written back unchanged
  float fieldFontHeight = 10;
  float fieldLineHeight = 12;
  // One label the size of a business card (85 × 55 mm) when there is no template.
  qint16 labelHeight = 3118;
  qint16 labelWidth = 4819;
  qint16 gapX = 0;
  qint16 gapY = 0;
  qint16 columns = 1;
  qint16 rows = 1;

  // The text of the header record: eleven groups of exactly five digits, the two heights
  // times 100. A value outside 0 … 99999 is held to that range, so that one value can
  // never push the next ones out of their columns.
  QString ToText() const;
  // The eleven values from the first 55 characters; each group is read as a decimal number
  // from its leading digits (a group without any counts as 0). Lengths beyond their 16-bit
  // range are held to 32767, columns and rows to 100.
  static StockHeader FromText(QStringView text);

  int LabelsPerSheet() const { return columns * rows; }
  // The top-left corner of label n (from 0, row by row) in twips from the paper's corner.
  int LabelLeft(int n) const { return leftMargin + (n % columns) * (labelWidth + gapX); }
  int LabelTop(int n) const { return topMargin + (n / columns) * (labelHeight + gapY); }

  friend bool operator==(const StockHeader&, const StockHeader&) = default;
};

}  // namespace werkbank::labels
