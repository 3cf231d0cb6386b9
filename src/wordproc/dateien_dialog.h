#pragma once

#include <QDialog>
#include <QTimer>

class QListWidget;
class QRadioButton;

namespace werkbank::wordproc {

// The document chooser `Dateien`: text documents or letterheads of the application directory.
// The caption "Dateien-Auswahl" (the address window's letter printing) changes its behaviour.
class Dateien : public QDialog {
  Q_OBJECT
 public:
  // Chosen: the document is the word processor's current one (its name and extension).
  enum class Answer { Chosen, Cancelled };
  explicit Dateien(const QString& caption = QStringLiteral("Datei"), QWidget* parent = nullptr);
  // Shows the chooser modally; what the user answered.
  Answer Ask();
  QTimer* Timer() const { return timer_; }

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ChooseListOnActivation();
  void Fill(const QString& extension, bool upperCase);
  void SelectRemembered();
  void Choose();
  QListWidget* list_;
  QRadioButton* text_;
  QRadioButton* letterhead_;
  QTimer* timer_;
  bool activated_ = false;
  Answer answer_ = Answer::Cancelled;
};

}  // namespace werkbank::wordproc
