#pragma once

#include <QDialog>

#include "platform/ui/dialogs.h"

class QComboBox;
class QLabel;
class QListWidget;

namespace werkbank::platform {

// The printer setup "Drucker-Einstellung": the list of printers, the default printer marked,
// and the papers of the printer selected there. It opens on the printer and paper in use;
// choosing another printer offers its papers, the one in use kept where it has it.
class PrinterSetupDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit PrinterSetupDialog(PrinterSetupRequest request, QWidget* parent = nullptr);

  PrinterSetupChoice Choice() const;

 private:
  void ShowPapersOf(int printer);

  PrinterSetupRequest request_;
  QListWidget* printers_;
  QComboBox* papers_;
  QLabel* description_;
};

}  // namespace werkbank::platform
