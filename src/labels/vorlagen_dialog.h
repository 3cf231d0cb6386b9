#pragma once

#include <QDialog>
#include <optional>

#include "labels/label_stock_catalogue.h"

class QLineEdit;
class QSortFilterProxyModel;
class QTreeView;

namespace werkbank::labels {

// The label products of the desktop's catalogue, to choose one by maker, number or
// description: the list is filtered as the user types, A4 products first.
class Vorlagen : public QDialog {
  Q_OBJECT
 public:
  explicit Vorlagen(LabelStockCatalogue catalogue, QWidget* parent = nullptr);
  // The product chosen with "Übernehmen", Enter or a double click; none after Abbruch.
  std::optional<LabelProduct> Chosen() const { return chosen_; }

 private:
  void Filter(const QString& text);
  void Choose();
  bool eventFilter(QObject* watched, QEvent* event) override;

  LabelStockCatalogue catalogue_;
  QLineEdit* search_;
  QTreeView* list_;
  QSortFilterProxyModel* shown_;
  std::optional<LabelProduct> chosen_;
};

}  // namespace werkbank::labels
