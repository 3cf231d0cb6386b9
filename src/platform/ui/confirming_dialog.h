#pragma once

#include <QDialog>
#include <QStringList>

namespace werkbank::platform {

// What the user can change in a window: the texts, ticks, choices and numbers of its fields,
// to tell whether anything changed since the state was taken.
QStringList InputState(const QWidget& window);

// A dialog that stores its input only through its confirming button. Escape and the close
// box ask first when the input has changed since the dialog showed, so that a change is
// never dropped unnoticed: "Ja" confirms, "Nein" drops the change, "Abbrechen" stays.
class ConfirmingDialog : public QDialog {
  Q_OBJECT
 public:
  using QDialog::QDialog;
  void reject() override;

 protected:
  // The confirming button's job: stores the input and closes the dialog (or keeps it open
  // when the input cannot be stored, having told the user why).
  virtual void Confirm() = 0;
  // Leaves without storing: what the dialog's own cancel button does.
  void Drop() { QDialog::reject(); }
  // Whether the input differs from what showed: any field's text, tick or choice, unless the
  // dialog knows better (one that shows a value in several forms compares the value).
  virtual bool InputChanged() const { return InputState(*this) != shown_; }
  void showEvent(QShowEvent* event) override;

 private:
  QStringList shown_;
};

}  // namespace werkbank::platform
