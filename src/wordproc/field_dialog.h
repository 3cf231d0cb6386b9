#pragma once

#include <QDialog>

class QListWidget;
class QRadioButton;

namespace werkbank::wordproc {

class TextEditor;

// Puts a merge field at the editor's cursor ("Felder einfügen"): the user picks the field,
// its width and its alignment; the new field shows the entry's text and every date field
// of the document shows today.
class Feldeinfuegen : public QDialog {
  Q_OBJECT
 public:
  explicit Feldeinfuegen(TextEditor& editor, QWidget* parent = nullptr);

  // Inserts the selected field and closes; with nothing selected the user is told and the
  // dialog stays.
  void InsertSelected();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  TextEditor& editor_;
  QListWidget* list_;
  QRadioButton* fixed_;
  QRadioButton* right_;
};

}  // namespace werkbank::wordproc
