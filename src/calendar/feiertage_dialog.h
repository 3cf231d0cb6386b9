#pragma once

#include <QDialog>
#include <array>

class QLabel;

namespace werkbank::calendar {

// The table of movable feast days `Feiertage`, one year at a time, starting at the year the
// calendar shows. It reads and writes nothing.
class Feiertage : public QDialog {
  Q_OBJECT
 public:
  explicit Feiertage(int calendarYear, QWidget* parent = nullptr);

  int Year() const { return year_; }

 private:
  void ShowFeastDays();
  void Step(int step);

  int calendarYear_;
  int year_;
  QLabel* panel_;
  QLabel* leapYear_;
  std::array<QLabel*, 7> dates_{};
};

}  // namespace werkbank::calendar
