#pragma once

#include <QDialog>
#include <QList>
#include <array>

#include "addressbook/address_card.h"
#include "addressbook/phone_list.h"

class QFrame;
class QLabel;
class QPushButton;

namespace werkbank::addressbook {

// The phone list `Tel_Liste`: the cards in index order, eight to a page, each with its
// name, address and numbers. Modal; the address window opens it and takes its own card
// back afterwards.
class Tel_Liste : public QDialog {
  Q_OBJECT
 public:
  explicit Tel_Liste(const QList<AddressCard>& cards, QWidget* parent = nullptr);

  const PhoneListPaging& Paging() const { return paging_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Panel {
    QFrame* frame = nullptr;
    QLabel* nameLine = nullptr;
    QLabel* addressLine = nullptr;
    QLabel* phone = nullptr;
    QLabel* phone2 = nullptr;
    QLabel* fax = nullptr;
  };

  Panel MakePanel(int number);
  void NextPage();
  void PreviousPage();
  void ShowPage();

  QList<PhoneListEntry> entries_;
  PhoneListPaging paging_;
  std::array<Panel, PhoneListPaging::kPanels> panels_;
  QPushButton* previous_;
  QPushButton* next_;
};

}  // namespace werkbank::addressbook
