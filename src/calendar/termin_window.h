#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QTimer;

namespace werkbank::calendar {

// The reminder window `Termin`: the appointments that fall due, in front of everything until
// the user confirms with "&O.K.", Enter or Escape.
class Termin : public QDialog {
  Q_OBJECT
 public:
  explicit Termin(const QStringList& lines, QWidget* parent = nullptr);

  // What the one-second timer does: the window comes back in front of other windows.
  void BringToFront();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowSelected();

  QLabel* summary_;
  QListWidget* list_;
  QTimer* timer_;
};

}  // namespace werkbank::calendar
