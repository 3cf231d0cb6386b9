#pragma once

#include <QDialog>

class QLineEdit;

namespace werkbank::wordproc {

class TextEditor;

// The table dialog `BoxTable`: columns and rows of a new table.
class BoxTable : public QDialog {
  Q_OBJECT
 public:
  explicit BoxTable(TextEditor& editor, QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  TextEditor& editor_;
  QLineEdit* columns_;
  QLineEdit* rows_;
};

// The whole number at the start of the text, as the old number conversion reads it: blanks
// before it are skipped; a text without a leading number counts as 0.
int LeadingNumber(const QString& text);

}  // namespace werkbank::wordproc
