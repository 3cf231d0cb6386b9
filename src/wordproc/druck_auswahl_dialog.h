#pragma once

#include <QDialog>

namespace werkbank::wordproc {

// The print choice `Druck_Auswahl` ("Bitte auswählen !") of the word processor's "Druck".
class Druck_Auswahl : public QDialog {
  Q_OBJECT
 public:
  enum class Choice { None, ThisFile, WithLetterhead, SerialLetter };
  explicit Druck_Auswahl(QWidget* parent = nullptr);
  // Shows the choice modally; what the user chose.
  Choice Ask();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  Choice choice_ = Choice::None;
};

}  // namespace werkbank::wordproc
