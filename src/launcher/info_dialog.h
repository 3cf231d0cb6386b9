#pragma once

#include <QDialog>

namespace werkbank::launcher {

// The about window `info`.
class Info : public QDialog {
  Q_OBJECT
 public:
  explicit Info(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace werkbank::launcher
