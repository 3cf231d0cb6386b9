/*
 * Turns cards into display lines and works out which list positions the eight panels show. Paging
 * keeps no page number: selection_, the last position shown, and pageFill_ together tell where a
 * page starts, so both must be updated on each move.
 */
#include "addressbook/phone_list.h"

#include <algorithm>

#include "platform/core/german_text.h"

namespace werkbank::addressbook {

using platform::RightTrimmed;

PhoneListEntry PhoneListEntry::FromCard(const AddressCard& card) {
  const auto field = [&card](Field f) { return RightTrimmed(card[f]).toString(); };
  PhoneListEntry entry;
  entry.nameLine = NameLine(card);
  // The separators stay even when fields are blank, so an empty address still gives a comma and
  // blanks.
  entry.addressLine = field(Strasse) + QStringLiteral(", ") + field(Plz) + QLatin1Char(' ') + field(Ort);
  entry.phone = field(Telefon);
  entry.phone2 = field(Telefon2);
  entry.fax = field(Fax);
  return entry;
}

QList<PhoneListEntry> PhoneListEntries(const QList<AddressCard>& cards) {
  QList<PhoneListEntry> entries;
  entries.reserve(cards.size());
  for (const AddressCard& card : cards) entries.append(PhoneListEntry::FromCard(card));
  return entries;
}

PhoneListPaging::PhoneListPaging(int count) : count_(std::max(count, 0)) {
  panels_.fill(-1);
  if (count_ == 0) return;
  selection_ = 0;
  panels_[0] = 0;
  for (int panel = 1; panel < kPanels; ++panel) {
    if (count_ > panel) panels_[panel] = ++selection_;
  }
  // Exactly eight entries fill one page and leave nothing to turn to.
  nextEnabled_ = count_ > kPanels;
  pageFill_ = selection_;
}

void PhoneListPaging::NextPage() {
  if (!nextEnabled_) return;
  previousEnabled_ = true;
  panels_[0] = ++selection_;
  int visible = 1;
  for (int panel = 1; panel < kPanels; ++panel) {
    // With 20 entries the third page shows 16 to 19, hides four panels and ends with pageFill_ 3.
    if (selection_ + 1 < count_) {
      panels_[panel] = ++selection_;
      ++visible;
    } else {
      panels_[panel] = -1;
      nextEnabled_ = false;
    }
  }
  pageFill_ = visible - 1;
  // A last page that is exactly full never reaches the branch above, as with 16 entries.
  if (selection_ == count_ - 1 && visible == kPanels) nextEnabled_ = false;
}

void PhoneListPaging::PreviousPage() {
  if (!previousEnabled_) return;
  // Back to the first entry of the page before: past this page's entries and eight more.
  selection_ -= kPanels + pageFill_;
  // From the third page of 20, 19 - (8 + 3) = 8 starts the second; from there 15 - (8 + 7) = 0 is
  // the first page.
  if (selection_ < 1) {
    selection_ = 0;
    previousEnabled_ = false;
  }
  nextEnabled_ = true;
  panels_[0] = selection_;
  for (int panel = 1; panel < kPanels; ++panel) panels_[panel] = ++selection_;
  pageFill_ = kPanels - 1;
}

}  // namespace werkbank::addressbook
