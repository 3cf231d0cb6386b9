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
// on a day opens the entry dialog; so do Enter and Space on the day that has the focus,
// which the arrow keys move by days and weeks, into the next or last month of the year.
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
  // The cell of the day that Tab reaches in the grid: only it is in the tab chain, so that
  // Tab passes the grid in one step and the arrows move within it.
  void MakeCurrentDay(int cell);
  // The arrows' move from the focused day; a day outside the year stays where it is.
  void MoveFocusedDay(int cell, int days);
  void ShowFocus(int cell, bool focused);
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
  // The day whose entry was opened by keyboard: it takes the focus back when the window is
  // active again, where otherwise the month's button takes it.
  QWidget* returnFocusTo_ = nullptr;
};

}  // namespace werkbank::calendar
