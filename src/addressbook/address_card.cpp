#include "addressbook/address_card.h"

#include "platform/pad_to_width.h"
#include "platform/win1252.h"

namespace werkbank::addressbook {
namespace {

int OffsetOf(int field) {
  int offset = 0;
  for (int k = 0; k < field; ++k) offset += kFieldWidths[k];
  return offset;
}

QByteArrayView FieldBytes(QByteArrayView record, int field) {
  const qsizetype offset = OffsetOf(field);
  if (offset >= record.size()) return {};
  return record.sliced(offset, std::min<qsizetype>(kFieldWidths[field], record.size() - offset));
}

}  // namespace

QByteArray AddressCard::ToRecord() const {
  QByteArray record;
  record.reserve(kCardSize);
  for (int k = 0; k < kFieldCount; ++k)
    record.append(platform::EncodeWin1252(platform::PadToWidth(fields[k], kFieldWidths[k])));
  return record;
}

AddressCard AddressCard::FromRecord(QByteArrayView record) {
  AddressCard card;
  for (int k = 0; k < kFieldCount; ++k) {
    QString text = platform::DecodeWin1252(FieldBytes(record, k));
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ') --end;
    text.truncate(end);
    card.fields[k] = text;
  }
  return card;
}

QString AddressCard::RawIndex(QByteArrayView record) {
  return platform::PadToWidth(platform::DecodeWin1252(FieldBytes(record, Index)), kFieldWidths[Index]);
}

}  // namespace werkbank::addressbook
