/*
 * Converts the label stock to and from a fixed-width text of eleven five-digit groups. Position
 * alone tells the values apart, so the order of the list written and the group numbers read must
 * be changed together. Writing holds each value to five digits; reading then caps lengths and
 * counts at what their fields may hold.
 */
#include "labels/stock_header.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace werkbank::labels {
namespace {

constexpr int kGroups = 11;
constexpr int kGroupWidth = 5;
constexpr int kLargestGroup = 99999;
constexpr int kLargest16Bit = 32767;

QString Group(long long value) {
  // 567 becomes 00567, -5 becomes 00000 and 123456 becomes 99999.
  return QStringLiteral("%1").arg(std::clamp<long long>(value, 0, kLargestGroup), kGroupWidth, 10, QChar(u'0'));
}

int GroupValue(QStringView text, int group) {
  // Group 2 is characters 10 to 14. Past the end of a short text the view is empty and the value
  // 0.
  const QStringView digits = text.mid(group * kGroupWidth, kGroupWidth);
  int value = 0;
  for (const QChar ch : digits) {
    if (ch < u'0' || ch > u'9') break;
    value = value * 10 + (ch.unicode() - u'0');
  }
  return value;
}

// 40000 fits five digits but not 16 bits: the bare cast would turn it into -25536. GroupValue
// yields no negative numbers, so a lower bound is not needed.
qint16 Short(int value) { return static_cast<qint16>(std::min(value, kLargest16Bit)); }

// The designer offers 1 to 100 columns and rows; a damaged header claiming more would make a
// sheet of billions of labels.
constexpr int kMostColumnsOrRows = 100;
qint16 Count(int value) { return static_cast<qint16>(std::min(value, kMostColumnsOrRows)); }

}  // namespace

QString StockHeader::ToText() const {
  // The heights are rounded, not cut off: 9.7 held as a float lies just below 9.7, and cutting its
  // hundredfold would store 969 instead of 970.
  const std::array<long long, kGroups> values = {topMargin,
                                                 leftMargin,
                                                 reserved,
                                                 std::llround(fieldFontHeight * 100.0),
                                                 std::llround(fieldLineHeight * 100.0),
                                                 labelHeight,
                                                 labelWidth,
                                                 gapX,
                                                 gapY,
                                                 columns,
                                                 rows};
  QString text;
  text.reserve(kGroups * kGroupWidth);
  for (const long long value : values) text += Group(value);
  return text;
}

StockHeader StockHeader::FromText(QStringView text) {
  StockHeader stock;
  stock.topMargin = Short(GroupValue(text, 0));
  stock.leftMargin = Short(GroupValue(text, 1));
  stock.reserved = Short(GroupValue(text, 2));
  stock.fieldFontHeight = static_cast<float>(GroupValue(text, 3) / 100.0);
  stock.fieldLineHeight = static_cast<float>(GroupValue(text, 4) / 100.0);
  stock.labelHeight = Short(GroupValue(text, 5));
  stock.labelWidth = Short(GroupValue(text, 6));
  stock.gapX = Short(GroupValue(text, 7));
  stock.gapY = Short(GroupValue(text, 8));
  stock.columns = Count(GroupValue(text, 9));
  stock.rows = Count(GroupValue(text, 10));
  return stock;
}

}  // namespace werkbank::labels
