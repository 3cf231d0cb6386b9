#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

#include "addressbook/phone_list.h"
#include "platform/print/print_job.h"

namespace werkbank::addressbook {

// One text of a printed page, at its place on the paper (twips from the top-left corner).
struct PrintItem {
  int left = 0;
  int top = 0;
  platform::PrintFont font;
  QColor colour = Qt::black;
  QString text;
};

// The paper layout of the phone list, `Druckaus1`: a header with title, date and page line,
// then up to 23 entries a page, each under a separator line, and one more separator below
// the last entry.
class Druckaus1 {
 public:
  static constexpr int kRowsPerPage = 23;
  static constexpr int kRowPitch = 630;

  Druckaus1(QList<PhoneListEntry> entries, const QDate& today);

  // Pages of the print-out; none for an empty list.
  int PageCount() const;
  // The texts of page 1, 2, ...
  QList<PrintItem> Page(int page) const;

  // Prints every page and ends the document. The mouse pointer is the hourglass meanwhile
  // and normal afterwards.
  void Print(platform::PrintJob& job) const;

 private:
  QList<PhoneListEntry> entries_;
  QString dateLine_;
};

// The print command of the address window: the cards, in index order, on the program's
// printer (or into a PDF file when there is none). An empty list prints nothing.
void PrintPhoneList(const QList<AddressCard>& cards);

}  // namespace werkbank::addressbook
