/*
 * Reads the card file in one go, cuts it into records of kCardSize bytes, leaves out the empty and
 * the unwanted ones and sorts the rest. The sort key comes from the raw index bytes of the record
 * and is kept beside its card, so it is made once and not at every comparison.
 */
#include "labels/card_selection.h"

#include <algorithm>
#include <vector>

#include "addressbook/list_box_order.h"
#include "platform/core/regular_file.h"

namespace werkbank::labels {

std::optional<QList<addressbook::AddressCard>> CardsForLabels(const QString& cardFilePath, const QString& containing,
                                                              int& error) {
  using namespace addressbook;
  platform::RegularFile file(cardFilePath, platform::FileAccess::Read);
  // Record numbers end at 32767: what lies beyond is no card.
  const std::optional<QByteArray> data = file.IsOpen() ? file.ReadAll(qint64(32767) * kCardSize) : std::nullopt;
  if (!data) {
    error = file.Error();
    return std::nullopt;
  }
  struct Entry {
    ListBoxKey key;
    AddressCard card;
  };
  std::vector<Entry> entries;
  // A last record that is cut short still counts when more than half of it is there.
  for (qsizetype offset = 0; offset + kCardSize / 2 < data->size(); offset += kCardSize) {
    const QByteArrayView record =
        QByteArrayView(*data).sliced(offset, std::min<qsizetype>(kCardSize, data->size() - offset));
    if (HoldsNoCard(record)) continue;  // deleted, or a slot of blanks or zero bytes
    AddressCard card = AddressCard::FromRecord(record);
    if (!containing.isEmpty() && !card[Index].contains(containing, Qt::CaseInsensitive)) continue;
    entries.push_back({MakeListBoxKey(AddressCard::RawIndex(record)), std::move(card)});
  }
  // Stable, so that cards with equal keys stay in the order of the file.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return CompareListBoxKeys(a.key, b.key) < 0; });
  QList<AddressCard> cards;
  cards.reserve(static_cast<qsizetype>(entries.size()));
  for (Entry& entry : entries) cards.append(std::move(entry.card));
  return cards;
}

}  // namespace werkbank::labels
