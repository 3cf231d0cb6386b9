#pragma once

#include <QWidget>

#include "setup/install_run.h"

class QLabel;

namespace werkbank::setup {

// The backdrop `Form1`: the start-up window with the product title and its shadow, and the
// progress area that shows while files are copied.
class Form1 : public QWidget {
  Q_OBJECT
 public:
  explicit Form1(QWidget* parent = nullptr);

  // The progress area: `Label2`, `Bezeichnung4` and `Bild2` with the bar `Bild1` and `Prozent`.
  void ShowProgressArea(bool shown);
  void ShowCaption(const QString& caption);
  void ShowProgress(const Progress& progress);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool placed_ = false;
  QLabel* box_;
  QLabel* caption_;
  QWidget* barFrame_;
  QWidget* bar_;
  QLabel* percent_;
};

}  // namespace werkbank::setup
