/*
 * Prepares a label document for printing: the measures of its stock record go into the sheet
 * itself, the other records are sorted by place, and each variable field gets the x its text may
 * reach. Limits belong to records by index, so they are worked out after the sort and both lists
 * must stay in step. The field value functions turn a card, or the field names, into texts that
 * are looked up by a number counted from 1.
 */
#include "labels/label_sheet.h"

#include <algorithm>
#include <cmath>

#include "platform/core/german_text.h"

namespace werkbank::labels {
namespace {

constexpr int kNoLimit = 30000;

// Touching counts as overlapping: heights 100 to 200 and 200 to 300 do.
bool OverlapVertically(const LabelRecord& a, const LabelRecord& b) {
  return !(a.top > b.top + b.height || a.top + a.height < b.top);
}

// The x up to which a variable field's text may reach: the nearest box side, line, text or
// fixed field to its right on the same height.
int FieldLimit(const LabelRecord& field, const QList<LabelRecord>& records) {
  double limit = kNoLimit;
  for (const LabelRecord& other : records) {
    if (!OverlapVertically(field, other)) continue;
    switch (other.kind) {
      case 'B': {
        // Both sides are tried, so a field inside a box stops at the right one: for a field at 300
        // and a box from 100 to 1000, the left side is passed over and the limit becomes 1000.
        if (other.left > field.left && other.left < limit) limit = other.left;
        const int right = other.left + other.width;
        if (right > field.left && right < limit) limit = right;
        break;
      }
      case 'L': {
        // A line of no height has no position at the field's top: it limits nothing.
        if (other.height == 0) break;
        // The line's x at the height of the field's top: a line starting at 1000, 200 wide and 400
        // high, is at 1050 for a field 100 lower. The cast keeps this slope from being cut to 0.
        const double x = other.left + (double(other.width) / other.height) * (field.top - other.top);
        if (x > field.left && x < limit) limit = std::round(x);
        break;
      }
      case 'T':
      case 'F':
        if (other.left > field.left && other.left < limit) limit = other.left;
        break;
      // Variable fields, the field itself among them, set no limit for each other.
      default:
        break;
    }
  }
  return static_cast<int>(limit);
}

}  // namespace

AddressFieldValues SampleFieldValues() {
  AddressFieldValues values;
  for (int n = 1; n <= kAddressFieldCount; ++n) values[n - 1] = AddressFieldName(n);
  return values;
}

AddressFieldValues CardFieldValues(const addressbook::AddressCard& card) {
  using namespace addressbook;
  // An empty field still yields its blank, so the fifth value is "10115 Berlin " or, with both
  // parts empty, two blanks.
  const auto value = [&card](Field field) { return platform::RightTrimmed(card[field]).toString() + u' '; };
  const QString vorname = platform::RightTrimmed(card[Vorname]).toString();
  return {value(Anrede),           vorname.isEmpty() ? value(Name) : vorname + u' ' + value(Name),
          value(Zusatz),           value(Strasse),
          value(Plz) + value(Ort), value(Telefon),
          value(Telefon2),         value(Fax)};
}

QString FieldValue(const AddressFieldValues& values, int fieldNumber) {
  return fieldNumber >= 1 && fieldNumber <= kAddressFieldCount ? values[fieldNumber - 1] : QString();
}

LabelSheet PrepareLabelSheet(QByteArrayView documentBytes) {
  LabelSheet sheet;
  // Both stay 0 unless a 'G' record sets them.
  sheet.columns = 0;
  sheet.rows = 0;
  const qint64 count = LabelRecordCount(documentBytes.size());
  for (qint64 n = 0; n < count; ++n) {
    const qint64 offset = n * kLabelRecordSize;
    LabelRecord record = LabelRecord::FromBytes(
        documentBytes.sliced(offset, std::min<qint64>(kLabelRecordSize, documentBytes.size() - offset)));
    // A 'G' record may stand anywhere in the document; of several, the last one counts.
    if (record.kind != 'G') {
      sheet.records.append(std::move(record));
      continue;
    }
    const StockHeader stock = StockHeader::FromText(record.text);
    sheet.topMargin = stock.topMargin;
    sheet.leftMargin = stock.leftMargin;
    sheet.fieldFontHeight = static_cast<int>(std::lround(stock.fieldFontHeight));
    sheet.fieldLineHeight = static_cast<int>(std::lround(stock.fieldLineHeight));
    sheet.labelHeight = stock.labelHeight;
    sheet.labelWidth = stock.labelWidth;
    sheet.gapX = stock.gapX;
    sheet.gapY = stock.gapY;
    sheet.columns = stock.columns;
    sheet.rows = stock.rows;
  }
  // Top to bottom, and left to right on one height; equal places keep their order.
  std::stable_sort(sheet.records.begin(), sheet.records.end(), [](const LabelRecord& a, const LabelRecord& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
  });
  sheet.fieldLimit.reserve(sheet.records.size());
  for (const LabelRecord& record : sheet.records)
    sheet.fieldLimit.append(record.kind == 'V' ? FieldLimit(record, sheet.records) : kNoLimit);
  return sheet;
}

}  // namespace werkbank::labels
