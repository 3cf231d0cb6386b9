#pragma once

#include <QDialog>
#include <QList>

#include "addressbook/address_card.h"

class QLabel;
class QLineEdit;

namespace werkbank::wordproc {

// Which cards a serial letter goes to: all that are not empty, or those whose index contains
// a text.
class Serienbrief : public QDialog {
  Q_OBJECT
 public:
  Serienbrief(QList<addressbook::AddressCard> cards, QWidget* parent = nullptr);
  // The cards chosen; empty when the user cancelled.
  QList<addressbook::AddressCard> Chosen() const { return chosen_; }

 private:
  QList<addressbook::AddressCard> Matching() const;
  void ShowCount();
  void Confirm();
  QList<addressbook::AddressCard> cards_;
  QList<addressbook::AddressCard> chosen_;
  QLineEdit* selection_;
  QLabel* count_;
};

}  // namespace werkbank::wordproc
