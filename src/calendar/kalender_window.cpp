/*
 * Shows one month as a grid of day boxes with a list of its entries, and opens the dialogs around
 * it. LayOutMonth() decides which day stands in which box and keeps that in layout_;
 * FillMonthEntries() then puts the stored texts into those boxes, so it must come second whenever
 * the month changes. Clicks and keys on the boxes pass through one event filter, which opens a day
 * or moves the focus. day_ lives as long as the window and carries the flags and lead days from
 * one opened day to the next.
 */
#include "calendar/kalender_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "calendar/calendar_store.h"
#include "calendar/eingabe_dialog.h"
#include "calendar/feiertage_dialog.h"
#include "calendar/reminder_scan.h"
#include "calendar/run_reminder_scan.h"
#include "launcher/einstell_dialog.h"
#include "platform/core/clock.h"
#include "platform/core/german_text.h"
#include "platform/ui/centre_on_screen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"
#include "settings/settings_store.h"

namespace werkbank::calendar {
namespace {

const QString kProgramTitle = QStringLiteral("Werkbanker");

const QColor kTodayGreen(0, 255, 0);
const QColor kNearBlack(8, 0, 0);
const QColor kSundayRed(255, 0, 0);
const QColor kDayBackground(255, 255, 255);
const QColor kEmptyBackground(214, 214, 214);
const QColor kCellBorder(150, 150, 150);
const QColor kTodayBorder(0, 150, 0);
const QColor kEntryBackground(255, 250, 205);
const QColor kNoEntryBackground(255, 255, 255);
const QColor kFocusBlue(0, 0, 200);

// The grid and the list beside it fit a screen of 1024 x 768 at 96 dpi with room to spare,
// and grow with the screen's resolution.
constexpr int kCellWidthTwips = 1440;
// At 96 dpi a pixel is 15 twips, so a box measures 96 by 62 pixels and the list is 260 wide. The
// seven columns with six gaps of 3 pixels take 690.
constexpr int kCellHeightTwips = 930;
constexpr int kListWidthTwips = 3900;

// The columns start on Sunday.
QString WeekdayHeading(int column) { return platform::GermanWeekdayName(column == 0 ? 7 : column); }

// Changes one role in a copy of the widget's own palette, so colours set earlier for other roles
// stay.
void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

// The number becomes part of the object name: 1 to 12 are the months, 13 to 16 the commands.
QPushButton* Button(const QString& text, int number, QWidget* parent) {
  return platform::NamedButton(QStringLiteral("Command%1").arg(number), text, parent);
}

}  // namespace

// year_ and month_ are taken from today_, so today_ has to be declared before them in the class.
// No method here changes year_ afterwards; the window stays in the year in which it was opened.
Kalender::Kalender(QWidget* parent)
    : QDialog(parent, platform::kDialogFrame),
      today_(platform::Today()),
      year_(today_.year()),
      month_(today_.month()),
      label1_(new QLabel(this)),
      leapYear_(new QLabel(this)),
      frame1_(new QGroupBox(this)),
      list1_(new QListWidget(frame1_)) {
  setObjectName(QStringLiteral("Kalender"));
  setWindowTitle(QStringLiteral("Geburtstags und Termin-Kalender"));

  label1_->setObjectName(QStringLiteral("Label1"));
  leapYear_->setObjectName(QStringLiteral("lblScJahr"));
  for (QLabel* label : {label1_, leapYear_}) {
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumHeight(26);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
  }
  auto* top = new QHBoxLayout;
  top->addWidget(label1_);
  top->addStretch();
  top->addWidget(leapYear_);

  // The grid: weekday headings, then six weeks; each day a number with its text box below.
  auto* grid = new QGridLayout;
  grid->setSpacing(3);
  for (int column = 0; column < 7; ++column) {
    auto* heading = new QLabel(WeekdayHeading(column), this);
    heading->setObjectName(QStringLiteral("Bezeichnung%1").arg(column + 2));
    heading->setAlignment(Qt::AlignCenter);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    if (column == 0) SetColour(heading, QPalette::WindowText, kSundayRed);
    grid->addWidget(heading, 0, column);
  }
  QFont numberFont = font();
  numberFont.setBold(true);
  numberFont.setPointSizeF(numberFont.pointSizeF() * 1.35);
  for (int cell = 0; cell < kMonthCells; ++cell) {
    auto* box = new QFrame(this);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Without this the background colour that LayOutMonth() sets for the box would not be painted.
    box->setAutoFillBackground(true);
    // The fixed size keeps the grid still when a text field is hidden or the frame grows thicker.
    box->setFixedSize(platform::TwipsToScreenX(kCellWidthTwips), platform::TwipsToScreenY(kCellHeightTwips));
    auto* feld = new QLabel(box);
    feld->setObjectName(QStringLiteral("Feld%1").arg(cell + 1));
    feld->setFont(numberFont);
    feld->setIndent(4);
    auto* text = new QLineEdit(box);
    text->setObjectName(QStringLiteral("Text%1").arg(cell + 1));
    text->setReadOnly(true);
    // The box alone takes the focus. A click on the read-only field passes the focus on to the
    // box, where the keys are handled.
    text->setFocusPolicy(Qt::NoFocus);
    box->setCursor(Qt::PointingHandCursor);
    box->setFocusPolicy(Qt::ClickFocus);
    text->setCursor(Qt::PointingHandCursor);
    // The number and the text cover most of the box, so a click usually lands on one of them; all
    // three widgets report to the same filter.
    box->installEventFilter(this);
    feld->installEventFilter(this);
    text->installEventFilter(this);
    auto* inBox = new QVBoxLayout(box);
    inBox->setContentsMargins(3, 2, 3, 3);
    inBox->setSpacing(1);
    inBox->addWidget(feld);
    inBox->addWidget(text);
    cells_[cell] = box;
    feld_[cell] = feld;
    text_[cell] = text;
    // Row 0 holds the headings, so the weeks begin in row 1: cell 8 goes to row 2, column 1, a
    // Monday.
    grid->addWidget(box, 1 + cell / 7, cell % 7);
  }

  frame1_->setObjectName(QStringLiteral("Frame1"));
  list1_->setObjectName(QStringLiteral("List1"));
  platform::Announce(list1_, QStringLiteral("Einträge"));
  auto* dayHeading = new QLabel(QStringLiteral("Tag"), frame1_);
  dayHeading->setObjectName(QStringLiteral("Label2"));
  auto* textHeading = new QLabel(QStringLiteral("Text"), frame1_);
  textHeading->setObjectName(QStringLiteral("Label4"));
  // The headings stand above where the dates and the texts begin in the list lines.
  dayHeading->setIndent(list1_->fontMetrics().horizontalAdvance(QStringLiteral("  ")));
  dayHeading->setFixedWidth(list1_->fontMetrics().horizontalAdvance(QStringLiteral("  00.00.0000     ")) +
                            list1_->frameWidth() + 2);
  auto* headings = new QHBoxLayout;
  headings->setSpacing(0);
  headings->addWidget(dayHeading);
  headings->addWidget(textHeading, 1);
  auto* inFrame = new QVBoxLayout(frame1_);
  inFrame->addLayout(headings);
  inFrame->addWidget(list1_);
  frame1_->setFixedWidth(platform::TwipsToScreenX(kListWidthTwips));

  auto* middle = new QHBoxLayout;
  middle->addLayout(grid);
  middle->addSpacing(6);
  middle->addWidget(frame1_);

  auto* months = new QGridLayout;
  months->setSpacing(4);
  for (int m = 1; m <= 12; ++m) {
    QPushButton* button = Button(u'&' + platform::GermanMonthName(m), m, this);
    button->setMinimumWidth(96);
    monthButtons_[m - 1] = button;
    // Two rows of six: July, with m = 7, starts the second row.
    months->addWidget(button, (m - 1) / 6, (m - 1) % 6);
    connect(button, &QPushButton::clicked, this, [this, m] { ChooseMonth(m); });
  }
  auto* commands = new QGridLayout;
  commands->setSpacing(4);
  QPushButton* testRun = Button(QStringLiteral("&Testlauf"), 13, this);
  QPushButton* preferences = Button(QStringLiteral("&Eintellungen"), 14, this);
  QPushButton* feastDays = Button(QStringLiteral("Fe&iertage"), 15, this);
  QPushButton* end = Button(QStringLiteral("&ENDE"), 16, this);
  commands->addWidget(testRun, 0, 0);
  commands->addWidget(preferences, 0, 1);
  commands->addWidget(feastDays, 1, 0);
  commands->addWidget(end, 1, 1);
  for (QPushButton* button : {testRun, preferences, feastDays, end}) button->setMinimumWidth(130);
  connect(testRun, &QPushButton::clicked, this, &Kalender::TestRun);
  connect(preferences, &QPushButton::clicked, this, &Kalender::OpenPreferences);
  connect(feastDays, &QPushButton::clicked, this, &Kalender::OpenFeastDays);
  connect(end, &QPushButton::clicked, this, &QDialog::reject);

  auto* bottom = new QHBoxLayout;
  bottom->addLayout(months);
  bottom->addStretch();
  bottom->addLayout(commands);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addLayout(top);
  layout->addLayout(middle);
  layout->addSpacing(6);
  layout->addLayout(bottom);
  adjustSize();

  // Opening: centred, today's date, the current month laid out and filled; the reminder
  // first, when the calendar is to remind on opening.
  platform::CentreOnScreen(this);
  label1_->setText(ReminderCaption(today_) + u' ');
  LayOutMonth();
  // Lead days for a new entry until a day with a record is opened or a save changes them; 8 when
  // the setting is missing.
  day_.leadDays =
      ReadSetting(kWerkbankSettings, QStringLiteral("Kalender"), QStringLiteral("Tage"), QStringLiteral("8"));
  frame1_->setTitle(QStringLiteral("Einträge:  ") + MonthSectionName(month_));
  if (CalendarSwitchOn(2)) {
    // Ageing and the reminder come before the month is filled, so the boxes and the list show the
    // store as ageing has left it.
    AgeCalendarEntries();
    RunReminderScan();
  }
  FillMonthEntries();
  monthButtons_[month_ - 1]->setFocus();
}

// Ends an hourglass that may have been switched on while the window was being built.
void Kalender::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  platform::SetMousePointer(platform::MousePointer::Normal);
}

// When the window becomes active again, for instance after a dialog has closed, the focus goes to
// the day opened by keyboard, or else to the button of the month on show. The remembered day is
// used once and then forgotten.
void Kalender::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    platform::SetMousePointer(platform::MousePointer::Normal);
    (returnFocusTo_ ? returnFocusTo_ : monthButtons_[month_ - 1])->setFocus();
    returnFocusTo_ = nullptr;
  }
}

bool Kalender::eventFilter(QObject* watched, QEvent* event) {
  // Only the boxes themselves are looked up here. For any other widget the search ends behind the
  // last box, and the index then fails the comparisons with kMonthCells.
  const auto cell = std::find(cells_.begin(), cells_.end(), watched) - cells_.begin();
  if (cell < kMonthCells && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    ShowFocus(int(cell), event->type() == QEvent::FocusIn);
    // The box that gets the focus also becomes the one Tab returns to.
    if (event->type() == QEvent::FocusIn) MakeCurrentDay(int(cell));
  }
  if (cell < kMonthCells && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Left:
        // The keys handled here are reported as consumed, so the dialog does not act on them a
        // second time, as it would with Enter by pressing a default button.
        MoveFocusedDay(int(cell), -1);
        return true;
      case Qt::Key_Right:
        MoveFocusedDay(int(cell), 1);
        return true;
      case Qt::Key_Up:
        MoveFocusedDay(int(cell), -7);
        return true;
      case Qt::Key_Down:
        MoveFocusedDay(int(cell), 7);
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Space:
        // Has to be set before the modal dialog runs: its closing makes this window active again,
        // and changeEvent() would otherwise move the focus to the month button.
        returnFocusTo_ = cells_[cell];
        OpenDay(int(cell));
        cells_[cell]->setFocus();
        return true;
      default:
        break;
    }
  }
  // A day opens when the button is released, not when it is pressed. The release goes to the
  // widget that was pressed, so a user who drags the pointer off it before letting go opens
  // nothing.
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    for (int cell = 0; cell < kMonthCells; ++cell) {
      if (watched != cells_[cell] && watched != feld_[cell] && watched != text_[cell]) continue;
      auto* widget = static_cast<QWidget*>(watched);
      if (widget->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) OpenDay(cell);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Rewrites numbers, colours and frames for year_ and month_ but leaves the entry texts alone, so
// FillMonthEntries() has to follow.
void Kalender::LayOutMonth() {
  // The qualified name is needed because the method hides the free function of the same name.
  layout_ = calendar::LayOutMonth(year_, month_, today_);
  leapYear_->setText(layout_.leapYear ? QStringLiteral(" Schaltjahr ") : QStringLiteral(" Kein Schaltjahr "));
  for (int cell = 0; cell < kMonthCells; ++cell) {
    const int day = layout_.dayOfCell[cell];
    feld_[cell]->setText(day == 0 ? QString() : QString::number(day));
    // todayCell is negative when today is not in the month shown, so then no box matches.
    SetColour(feld_[cell], QPalette::WindowText, cell == layout_.todayCell ? kTodayGreen : kNearBlack);
    // Days outside the month are greyed, and today's box has a green border, so the grid
    // reads at a glance.
    QFrame* box = cells_[cell];
    SetColour(box, QPalette::Window, day == 0 ? kEmptyBackground : kDayBackground);
    text_[cell]->setVisible(day != 0);
    // The frame depends on which box is today's, and that changes with the month, so each one is
    // drawn anew with its present focus.
    ShowFocus(cell, box->hasFocus());
  }
  // Tab reaches today in today's month, else the first.
  MakeCurrentDay(layout_.todayCell >= 0 ? layout_.todayCell : layout_.firstColumn);
  frame1_->setTitle(QStringLiteral("Einträge:  ") + MonthSectionName(month_));
}

// Reads the store again on each call, for the month held in layout_. It is called after anything
// that may have changed entries: an edited day, ageing or another month.
void Kalender::FillMonthEntries() {
  list1_->clear();
  for (QLineEdit* text : text_) {
    text->clear();
    text->setToolTip(QString());
  }
  // Every seventh box from the first is a Sunday. Its red replaces the colour LayOutMonth() gave
  // the number, today's green included.
  for (int cell = 0; cell < kMonthCells; cell += 7) SetColour(feld_[cell], QPalette::WindowText, kSundayRed);
  const MonthEntries entries = calendar::FillMonthEntries(layout_);
  list1_->addItems(entries.listLines);
  for (int cell = 0; cell < kMonthCells; ++cell) {
    text_[cell]->setText(entries.cellTexts[cell]);
    // Setting a text leaves the cursor at its end, and a long entry would then show its last
    // words; at 0 it shows its beginning. The tooltip holds the whole text.
    text_[cell]->setCursorPosition(0);
    text_[cell]->setToolTip(entries.cellTexts[cell]);
    AnnounceCell(cell, entries.cellTexts[cell]);
    SetColour(text_[cell], QPalette::Base, entries.cellTexts[cell].isEmpty() ? kNoEntryBackground : kEntryBackground);
  }
}

// Gives a box and its field a spoken description, since the bare number says neither weekday nor
// month. The last box of March 2024, for example, is called "Sonntag, 31. März 2024", followed by
// a colon and the entry if there is one.
void Kalender::AnnounceCell(int cell, const QString& entry) {
  const int day = layout_.dayOfCell[cell];
  if (day == 0) {
    platform::Announce(cells_[cell], QStringLiteral("kein Tag"), QAccessible::Cell);
    platform::Announce(text_[cell], QStringLiteral("kein Tag"));
    return;
  }
  const QString date = QStringLiteral("%1, %2. %3 %4")
                           .arg(WeekdayHeading(cell % 7))
                           .arg(day)
                           .arg(platform::GermanMonthName(month_))
                           .arg(year_);
  platform::Announce(cells_[cell], entry.isEmpty() ? date : date + QStringLiteral(": ") + entry, QAccessible::Cell);
  platform::Announce(text_[cell], QStringLiteral("Eintrag am ") + date);
}

// Takes a month from 1 to 12, as month_ also serves as an index into the month buttons. The layout
// comes first because the entries are placed by it.
void Kalender::ChooseMonth(int month) {
  month_ = month;
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  LayOutMonth();
  FillMonthEntries();
  platform::SetMousePointer(platform::MousePointer::Normal);
}

// Boxes outside the month can still be clicked, so they are answered with a message instead of a
// dialog.
void Kalender::OpenDay(int cell) {
  const int day = layout_.dayOfCell[cell];
  if (feld_[cell]->text().isEmpty() || day == 0) {
    platform::MessageBox(QStringLiteral(" Kein gültiges Datum ! "), kProgramTitle);
    return;
  }
  // The text shown in the box is what the dialog starts with, so the boxes must be up to date
  // before a day is opened.
  PrepareDayState(day_, month_, day, text_[cell]->text());
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  Eingabe dialog(day_, this);
  // The result is not looked at: the dialog saves by itself however it is closed, so the month is
  // filled again in either case. The lead days come back through day_, which the dialog changes by
  // reference.
  dialog.exec();
  FillMonthEntries();
}

// Makes the grid a single stop for Tab: one box accepts Tab, the other days only a click, and
// boxes without a day no focus from either. It relies on layout_ and must run again after each new
// layout.
void Kalender::MakeCurrentDay(int cell) {
  for (int c = 0; c < kMonthCells; ++c) {
    const bool hasDay = layout_.dayOfCell[c] != 0;
    cells_[c]->setFocusPolicy(!hasDay ? Qt::NoFocus : c == cell ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

// Counting in dates lets the arrows cross into the next month. From 29 January 2024, Down leads to
// 5 February: that month is laid out, its first day stands in column 4, and the target is cell 4 +
// 5 - 1 = 8.
void Kalender::MoveFocusedDay(int cell, int days) {
  const QDate target = QDate(year_, month_, layout_.dayOfCell[cell]).addDays(days);
  // The calendar shows one year, so a step past 1 January or 31 December does nothing. A box
  // without a day gives an invalid date, whose year is 0, and stops here as well.
  if (target.year() != year_) return;
  if (target.month() != month_) ChooseMonth(target.month());
  // firstColumn must be read after ChooseMonth(), which may just have replaced the layout.
  const int targetCell = layout_.firstColumn + target.day() - 1;
  MakeCurrentDay(targetCell);
  cells_[targetCell]->setFocus(Qt::OtherFocusReason);
}

void Kalender::ShowFocus(int cell, bool focused) {
  // The focused day has a blue frame, thicker than today's green one, so a user working with
  // the keyboard sees where Enter goes.
  QFrame* box = cells_[cell];
  const bool today = cell == layout_.todayCell;
  // A plain frame is drawn in the WindowText colour. Focus wins over today, so today's box turns
  // green again only once it loses the focus.
  SetColour(box, QPalette::WindowText, focused ? kFocusBlue : today ? kTodayBorder : kCellBorder);
  box->setLineWidth(focused ? 4 : today ? 3 : 1);
}

// Goes through the same two steps, in the same order, as opening the window does when the reminder
// is switched on.
void Kalender::TestRun() {
  AgeCalendarEntries();
  RunReminderScan();
  // Ageing may have moved or removed entries of the month on show.
  FillMonthEntries();
}

void Kalender::OpenPreferences() {
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  launcher::Einstell dialog(this);
  dialog.exec();
}

// The table starts at the year of this window. It changes no entries, so the month need not be
// filled again.
void Kalender::OpenFeastDays() {
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  Feiertage dialog(year_, this);
  dialog.exec();
}

}  // namespace werkbank::calendar
