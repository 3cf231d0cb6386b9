#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace werkbank::wordproc {

class TextEditor;

// Find and replace in one modeless-looking modal dialog: "Suchen" or "Ersetzen".
class SuchenDialog : public QDialog {
  Q_OBJECT
 public:
  SuchenDialog(TextEditor& editor, bool replace, QWidget* parent = nullptr);

 private:
  void FindNext();
  void ReplaceOne();
  void ReplaceAll();
  TextEditor& editor_;
  QLineEdit* text_;
  QLineEdit* with_ = nullptr;
  QCheckBox* caseSensitive_;
};

}  // namespace werkbank::wordproc
