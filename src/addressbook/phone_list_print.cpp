/*
 * Lays the phone list out as texts at fixed places and sends them to a print job. Page computes
 * one page without touching the printer, and Print replays its items in order, so the layout can
 * be changed or checked apart from printing. PrintPhoneList ties this to the cards and today's
 * date.
 */
#include "addressbook/phone_list_print.h"

#include <algorithm>
#include <utility>

#include "platform/core/clock.h"
#include "platform/ui/mouse_pointer.h"

namespace werkbank::addressbook {
namespace {

platform::PrintFont Arial(double points, bool bold) {
  platform::PrintFont font;
  font.name = QStringLiteral("Arial");
  font.size = points;
  font.bold = bold;
  return font;
}

PrintItem Item(int left, int top, double points, bool bold, QString text) {
  PrintItem item;
  item.left = left;
  item.top = top;
  item.font = Arial(points, bold);
  item.text = std::move(text);
  return item;
}

PrintItem Separator(int row) {
  return Item(945, 1125 + Druckaus1::kRowPitch * row, 8.25, false, QString(104, QLatin1Char('_')));
}

}  // namespace

// The date is turned into text once, so all pages carry the same one even if printing runs past
// midnight.
Druckaus1::Druckaus1(QList<PhoneListEntry> entries, const QDate& today)
    : entries_(std::move(entries)),
      dateLine_(QStringLiteral("Stand:  ") + today.toString(QStringLiteral("dd.MM.yyyy"))) {}

// Rounds up: 23 entries need one page, 24 need two, and none need none.
int Druckaus1::PageCount() const { return static_cast<int>((entries_.size() + kRowsPerPage - 1) / kRowsPerPage); }

QList<PrintItem> Druckaus1::Page(int page) const {
  QList<PrintItem> items;
  if (page < 1 || page > PageCount()) return items;
  items.append(Item(1035, 270, 12, true, QStringLiteral("Telefon-Liste")));
  items.append(Item(1035, 720, 8.25, true, dateLine_));
  items.append(Item(9405, 270, 9, true, QStringLiteral("Seite  %1 v. %2").arg(page).arg(PageCount())));
  const qsizetype first = qsizetype(page - 1) * kRowsPerPage;
  // With 24 entries page 2 starts at index 23 and has min(23, 24 - 23) = 1 row.
  const int rows = static_cast<int>(std::min<qsizetype>(kRowsPerPage, entries_.size() - first));
  for (int row = 0; row < rows; ++row) {
    const PhoneListEntry& entry = entries_.at(first + row);
    const int step = kRowPitch * row;
    items.append(Separator(row));
    items.append(Item(1035, 1395 + step, 9.75, true, entry.nameLine));
    items.append(Item(1035, 1620 + step, 9.75, true, entry.addressLine));
    // The three numbers stand 180 twips apart in a right-hand column; labels are printed even when
    // the number is empty.
    items.append(Item(7875, 1350 + step, 8.25, true, QStringLiteral("Tel.:")));
    items.append(Item(8370, 1350 + step, 8.25, true, entry.phone));
    items.append(Item(7875, 1530 + step, 8.25, true, QStringLiteral("Tel.2")));
    items.append(Item(8370, 1530 + step, 8.25, true, entry.phone2));
    items.append(Item(7875, 1710 + step, 8.25, true, QStringLiteral("Fax:")));
    items.append(Item(8370, 1710 + step, 8.25, true, entry.fax));
  }
  items.append(Separator(rows));
  return items;
}

void Druckaus1::Print(platform::PrintJob& job) const {
  const int pages = PageCount();
  for (int page = 1; page <= pages; ++page) {
    // A refused new page or end of document is not reported: whatever the printer took is
    // all the user can get.
    if (page > 1) job.NewPage();
    platform::SetMousePointer(platform::MousePointer::Hourglass);
    job.SetFont(Arial(5, false));
    job.Print(QString());
    for (const PrintItem& item : Page(page)) {
      job.SetFont(item.font);
      job.SetForeColour(item.colour);
      // Each item is placed absolutely, so where the previous text ended does not matter.
      job.MoveTo(item.left, item.top);
      job.Print(item.text);
    }
  }
  job.EndDoc();
  platform::SetMousePointer(platform::MousePointer::Normal);
}

void PrintPhoneList(const QList<AddressCard>& cards) {
  // Checked before Start, so that an empty list does not begin a print job.
  if (cards.isEmpty()) return;
  const std::unique_ptr<platform::PrintJob> job = platform::PrintJob::Start(QStringLiteral("Telefon-Liste"));
  if (!job) {
    // Print, which otherwise restores the pointer, is not reached without a job.
    platform::SetMousePointer(platform::MousePointer::Normal);
    return;
  }
  Druckaus1(PhoneListEntries(cards), platform::Today()).Print(*job);
}

}  // namespace werkbank::addressbook
