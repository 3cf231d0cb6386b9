#pragma once

#include <QDialog>

#include "labels/label_store.h"

class QLineEdit;

namespace werkbank::labels {

// The copies dialog `Drucken` of the designer: 1 to 99 test sheets of the document being
// edited, printed as its file would hold it.
class Drucken : public QDialog {
  Q_OBJECT
 public:
  Drucken(const LabelDocument& document, QWidget* parent = nullptr);

  int Copies() const;
  // Up (+1) and down (-1) as a click and as a tick of the held button's repeat.
  void Step(int step, bool repeat);

 private:
  void Confirm();

  const LabelDocument& document_;
  QLineEdit* copies_;
};

}  // namespace werkbank::labels
