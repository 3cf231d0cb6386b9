#pragma once

#include <QDialog>
#include <QHash>
#include <functional>

class QAction;
class QHBoxLayout;
class QMenu;
class QToolButton;

namespace werkbank::wordproc {

class TextEditor;

// The word processor's window `Textv`: the editor with its tool bar and menus. The window
// decides when a command is allowed, keeps the check marks in step with the text and runs
// the document commands; the editing itself is the editor's.
class Textv : public QDialog {
  Q_OBJECT
 public:
  explicit Textv(QWidget* parent = nullptr);
  ~Textv() override;

  TextEditor* Editor() const { return editor_; }
  QAction* Item(const QString& name) const { return items_.value(name); }
  bool Autosave() const;

  // The document commands.
  void NewCommand();
  void OpenCommand();
  void DeleteCommand();
  void SaveCommand();
  void SaveAsCommand();
  void ImportCommand();
  void ExportCommand();
  void ToggleAutosave();
  // "Rechtschreibung prüfen": on or off for the editor, and remembered.
  void ToggleSpelling();
  void EndCommand();
  // The save-changes check before the text is left or replaced: false when the user cancelled
  // it or the save failed, and the text stays.
  bool MayLeaveText();

  void RenewTitle();
  // Brings the check marks and enabled states of a menu up to date, as opening it does.
  void RefreshMenu(const QString& menuName);

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void BuildToolBar(QHBoxLayout* row);
  void BuildMenus();
  // The spelling as the settings want it, or its item grey when there is no dictionary.
  void StartSpelling();
  void OpenCalculator();
  QAction* AddItem(QMenu* menu, const QString& name, const QString& caption, std::function<void()> command);
  void ToggleAttribute(const QString& item, int bit);
  void ToggleVertical(const QString& item, int bit, const QString& other);
  // Asks what to do with a changed document and saves it when told: false when the text is
  // to stay.
  bool SaveIfChanged();
  void CutButton();
  void CopyButton();
  void PasteButton();

  TextEditor* editor_;
  QHash<QString, QAction*> items_;
  QHash<QString, QMenu*> menus_;
  bool ending_ = false;
};

// Opens the word processor modally over the launcher, with the hourglass until it is ready.
void OpenWordProcessor(QWidget* parent);

}  // namespace werkbank::wordproc
