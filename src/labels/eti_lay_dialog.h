#pragma once

#include <QList>
#include <QStringList>
#include <functional>

#include "labels/designer_rules.h"
#include "labels/label_stock_catalogue.h"
#include "platform/ui/confirming_dialog.h"

class QLineEdit;
class QRadioButton;

namespace werkbank::labels {

// The stock dialog `Eti_lay`: margins, label size, gaps, counts and the heights of variable
// fields, lengths in centimetres or inches.
class Eti_lay : public platform::ConfirmingDialog {
  Q_OBJECT
 public:
  // `countsChanged` hands every change of the counts to the designer at once.
  Eti_lay(const StockHeader& stock, LengthUnit unit, std::function<void(int columns, int rows)> countsChanged,
          QWidget* parent = nullptr);
  LengthUnit Unit() const { return unit_; }
  // The fields as they stand, each checked as on leaving it.
  StockEntry Entry();
  // Fills the lengths and counts from a product of the catalogue ("Vorlage...").
  void TakeProduct(const LabelProduct& product);

 private:
  QLineEdit* LengthField(const QString& name);
  QLineEdit* NumberField(const QString& name);
  void CheckLengthField(QLineEdit* field);
  void CheckCountField(QLineEdit* field);
  void CheckHeightField(QLineEdit* field);
  void SwitchUnit(LengthUnit unit);
  void ChooseProduct();
  // The length of field i: a product's own twips while the field shows what the product
  // filled in, since three decimals of an inch may miss a twip.
  double Length(qsizetype i) const;
  void Confirm() override;
  // The lengths in twips, the other fields as they stand.
  QList<double> LengthsInTwips() const;
  QStringList OtherFields() const;
  // Switching the unit is no change, though a length shown with three decimals of an inch
  // may come back a twip off.
  bool InputChanged() const override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  LengthUnit unit_;
  QList<double> shownLengths_;  // as the dialog showed
  QStringList shownOthers_;
  std::function<void(int, int)> countsChanged_;
  QList<QLineEdit*> lengths_;  // top, left, width, height, gap right, gap below
  QList<int> productTwips_;    // per length field, from the product last taken
  QStringList productTexts_;   // what that filled in; empty: no product
  QLineEdit* columns_;
  QLineEdit* rows_;
  QLineEdit* fontHeight_;
  QLineEdit* lineHeight_;
  QRadioButton* cm_;
  QRadioButton* inch_;

 public:
  // What OK does with the entry: true when it was stored and the dialog may close.
  std::function<bool(const StockEntry&)> apply;
};

}  // namespace werkbank::labels
