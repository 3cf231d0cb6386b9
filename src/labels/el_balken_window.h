#pragma once

#include <QDialog>

#include "labels/label_printer.h"

class QFrame;
class QLabel;

namespace werkbank::labels {

// The progress window `El_balken` of a print run: where the output goes, a bar with the
// percentage and, for copies, which sheet is printing; "Abbrechen" stops the run after the
// current label.
class El_balken : public QDialog, public LabelRunObserver {
  Q_OBJECT
 public:
  explicit El_balken(const QString& printerDescription, QWidget* parent = nullptr);

  // "Blatt  i  von  n" while copies are printed; hidden otherwise.
  void ShowSheet(int sheet, int sheets);
  bool Cancelled() const { return cancelled_; }
  void Cancel();

  void Progress(int printed, int total) override;
  bool CancelRequested() override { return cancelled_; }
  void PictureNotDrawn(const QString& path, const QString& message) override;
  void CodeNotDrawn(const QString& why) override;

 private:
  QFrame* bar_;
  QLabel* percent_;
  QLabel* sheet_;
  bool cancelled_ = false;
};

}  // namespace werkbank::labels
