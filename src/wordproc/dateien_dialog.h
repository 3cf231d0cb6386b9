#pragma once

#include <QDialog>
#include <QTimer>

class QLineEdit;
class QListWidget;
class QRadioButton;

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
