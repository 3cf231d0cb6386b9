#pragma once

#include <QList>
#include <QString>
#include <array>

#include "addressbook/address_card.h"

namespace werkbank::addressbook {

// What the phone list shows and prints of one card.
struct PhoneListEntry {
  QString nameLine;
  QString addressLine;
  QString phone;
  QString phone2;
  QString fax;

  static PhoneListEntry FromCard(const AddressCard& card);
  bool operator==(const PhoneListEntry&) const = default;
};

// The entries of the cards, in the order given (the index order of the card file).
QList<PhoneListEntry> PhoneListEntries(const QList<AddressCard>& cards);

// The screen pages of the phone list window: eight panels, each showing the entry at one
// list position. The selection is the list position of the last entry shown, as the window
// walks the list; PageFill is the number of entries on the page minus one.
class PhoneListPaging {
 public:
  static constexpr int kPanels = 8;

  // The first page of a list of that many entries.
  explicit PhoneListPaging(int count);

  void NextPage();
  void PreviousPage();

  int Count() const { return count_; }
  int Selection() const { return selection_; }
  int PageFill() const { return pageFill_; }
  bool PreviousEnabled() const { return previousEnabled_; }
  bool NextEnabled() const { return nextEnabled_; }
  // The list position each panel shows; -1 for a hidden panel.
  const std::array<int, kPanels>& Panels() const { return panels_; }

 private:
  int count_;
  int selection_ = -1;
  int pageFill_ = 0;
  bool previousEnabled_ = false;
  bool nextEnabled_ = false;
  std::array<int, kPanels> panels_{};
};

}  // namespace werkbank::addressbook
