#pragma once

#include <QDate>
#include <QDialog>
#include <array>

#include "calendar/day_entry.h"
#include "calendar/month_layout.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace werkbank::calendar {

// The month view `Kalender`: one month of the current year as six weeks of seven days with
// each day's appointment under its number, and the month's appointments as a list. A click
// on a day opens the entry dialog.
class Kalender : public QDialog {
  Q_OBJECT
 public:
  explicit Kalender(QWidget* parent = nullptr);

  int DisplayedMonth() const { return month_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void LayOutMonth();
  void FillMonthEntries();
  // What a screen reader says of a day: its date and its entry.
  void AnnounceCell(int cell, const QString& entry);
  void ChooseMonth(int month);
  void OpenDay(int cell);
  void TestRun();
  void OpenPreferences();
  void OpenFeastDays();

  QDate today_;
  int year_;
  int month_;
  MonthLayout layout_;
  DayState day_;

  QLabel* label1_;
  QLabel* leapYear_;
  QGroupBox* frame1_;
  QListWidget* list1_;
  std::array<QFrame*, kMonthCells> cells_{};
  std::array<QLabel*, kMonthCells> feld_{};
  std::array<QLineEdit*, kMonthCells> text_{};
  std::array<QPushButton*, 12> monthButtons_{};
};

}  // namespace werkbank::calendar
