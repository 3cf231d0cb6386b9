#pragma once

#include <QDialog>
#include <optional>

#include "wordproc/text_document_format.h"

class QComboBox;
class QDoubleSpinBox;

namespace werkbank::wordproc {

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

}  // namespace werkbank::wordproc
