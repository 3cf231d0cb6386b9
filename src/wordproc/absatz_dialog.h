#pragma once

#include <QDialog>
#include <QTextBlockFormat>

class QComboBox;
class QDoubleSpinBox;
class QListWidget;

namespace werkbank::wordproc {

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

}  // namespace werkbank::wordproc
