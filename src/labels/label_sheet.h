#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <array>

#include "addressbook/address_card.h"
#include "labels/label_document.h"
#include "labels/label_record.h"

namespace werkbank::labels {

// What the address fields 1 … 8 print: their names in a test print, the shown card's
// values when a card is printed.
using AddressFieldValues = std::array<QString, kAddressFieldCount>;

// The names of the fields ("Anrede", "Vorname/Name", …).
AddressFieldValues SampleFieldValues();
// The values of a card, each right-trimmed and followed by one blank; the name line is
// "Vorname Name " or "Name " without a first name.
AddressFieldValues CardFieldValues(const addressbook::AddressCard& card);
// The value of a field number; empty outside 1 … 8.
QString FieldValue(const AddressFieldValues& values, int fieldNumber);

// A label document made ready for printing: the stock in whole twips and points, the
// elements sorted from top to bottom and left to right, and how far each variable field's
// text may reach.
struct LabelSheet {
  int topMargin = 0;
  int leftMargin = 0;
  int fieldFontHeight = 10;  // whole points
  int fieldLineHeight = 12;  // whole points
  int labelHeight = 0;
  int labelWidth = 0;
  int gapX = 0;
  int gapY = 0;
  int columns = 1;
  int rows = 1;

  QList<LabelRecord> records;  // sorted; the header and unknown kinds are not among them
  QList<int> fieldLimit;       // per record: for "V", the largest x from the label's left edge

  int LabelsPerSheet() const { return columns * rows; }
  // The top-left corner of label n (from 0, row by row) in twips from the paper's corner.
  int LabelLeft(int n) const { return leftMargin + (n % columns) * (labelWidth + gapX); }
  int LabelTop(int n) const { return topMargin + (n / columns) * (labelHeight + gapY); }
};

// Prepares the bytes of a document file. A file without a header record leaves the stock at
// nothing: no columns or rows, so nothing prints.
LabelSheet PrepareLabelSheet(QByteArrayView documentBytes);

}  // namespace werkbank::labels
