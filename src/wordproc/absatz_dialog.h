#pragma once

#include <QDialog>
#include <QList>
#include <QTextBlockFormat>
#include <QTextOption>
#include <optional>

#include "wordproc/text_document_format.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;

namespace werkbank::wordproc {

class TextEditor;

// Paragraph indents, spacing and tab stops ("Absatz/Tabulatoren"), in centimetres.
class AbsatzDialog : public QDialog {
  Q_OBJECT
 public:
  AbsatzDialog(const QTextBlockFormat& format, QWidget* parent = nullptr);
  // The paragraph format with the dialog's values; the rest of it as it was.
  QTextBlockFormat Result() const;

 private:
  QTextBlockFormat format_;
  QDoubleSpinBox* left_;
  QDoubleSpinBox* right_;
  QDoubleSpinBox* first_;
  QDoubleSpinBox* before_;
  QDoubleSpinBox* after_;
  QListWidget* tabs_;
  QDoubleSpinBox* tabPosition_;
  QComboBox* tabKind_;
};

// The paper and the margins of the document ("Dokumenten-Format"), in centimetres.
class DokumentFormatDialog : public QDialog {
  Q_OBJECT
 public:
  DokumentFormatDialog(const PageFormat& page, QWidget* parent = nullptr);
  // Nothing when the values leave no room for text (the user has been told on OK).
  std::optional<PageFormat> Result() const;

 private:
  void PaperChosen(int index);
  QComboBox* paper_;
  QDoubleSpinBox* width_;
  QDoubleSpinBox* height_;
  QDoubleSpinBox* left_;
  QDoubleSpinBox* top_;
  QDoubleSpinBox* right_;
  QDoubleSpinBox* bottom_;
};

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
