#pragma once

#include <QDialog>

class QLineEdit;

namespace werkbank::wordproc {

class TextEditor;

// The save-as dialog `S_unter`: saves the editor's document under the typed name.
class S_unter : public QDialog {
  Q_OBJECT
 public:
  // Saved under the name; not saved ("Nicht speichern", Escape in the name); or cancelled,
  // and the text is to stay where it is.
  enum class Answer { Saved, NotSaved, Cancelled };
  explicit S_unter(TextEditor& editor, QWidget* parent = nullptr);
  // Shows the dialog modally; what the user answered.
  Answer Ask();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void reject() override;

 private:
  void Confirm(bool remember);
  void Leave(Answer answer);
  TextEditor& editor_;
  QLineEdit* name_;
  Answer answer_ = Answer::Cancelled;
};

}  // namespace werkbank::wordproc
