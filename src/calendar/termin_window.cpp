/*
 * Shows the due appointments in a window of fixed size that keeps coming to the front. The
 * constructor builds the widgets, fills the list and connects the signals; showing the window
 * centres it, selects the first row and starts the one-second timer. A selected line goes through
 * NextAppointmentSummary into the label above the list. The title is rewritten on showing,
 * activation and selection, so that its date follows when midnight passes.
 */
#include "calendar/termin_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "calendar/reminder_scan.h"
#include "platform/core/clock.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/svg_picture.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"

namespace werkbank::calendar {
namespace {

QFont Arial(qreal points, bool bold = false, bool italic = false) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

}  // namespace

// CustomizeWindowHint turns off the default title bar hints, and WindowTitleHint asks for the bare
// title again. The three members have this window as parent, so Qt deletes them with it.
Termin::Termin(const QStringList& lines, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      summary_(new QLabel(this)),
      list_(new QListWidget(this)),
      timer_(new QTimer(this)) {
  setObjectName(QStringLiteral("Termin"));
  setWindowTitle(QStringLiteral("Termine"));

  auto* heading = new QLabel(QStringLiteral("Nicht vergessen !!!"), this);
  heading->setObjectName(QStringLiteral("Label1"));
  heading->setFont(Arial(15.75, true, true));
  auto* picture = platform::NamedPicture(QStringLiteral("Image1"), QStringLiteral("Wecker"), this);
  picture->setPixmap(platform::SvgPicture(QStringLiteral(":/calendar/wecker.svg"), platform::TwipsToScreenX(720),
                                          devicePixelRatioF()));

  summary_->setObjectName(QStringLiteral("Label3"));
  summary_->setFont(Arial(9.75));
  // Stands until showEvent selects the first row and ShowSelected replaces it.
  summary_->setText(QStringLiteral("nächster Termin:                                       (Wochentag)"));
  summary_->setFrameStyle(QFrame::Box | QFrame::Plain);
  // A label leaves its background unpainted by default; without this the white set below would not
  // show.
  summary_->setAutoFillBackground(true);
  QPalette white = summary_->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  summary_->setPalette(white);
  summary_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

  auto* frame = new QGroupBox(QStringLiteral("nächste Termine:"), this);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* dateHeading = new QLabel(QStringLiteral("Datum"), frame);
  dateHeading->setObjectName(QStringLiteral("Label2"));
  auto* textHeading = new QLabel(QStringLiteral("Text"), frame);
  textHeading->setObjectName(QStringLiteral("Label4"));
  list_->setObjectName(QStringLiteral("List1"));
  platform::Announce(list_, QStringLiteral("nächste Termine"));
  list_->addItems(lines);
  // The text heading stands above where the texts begin in the list.
  const int dateWidth = list_->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000     "));
  // The measured sample has the shape of what ScanDueEntries puts before a text, a date of ten
  // characters and five blanks. The frame width is added because the items begin inside the list's
  // frame.
  dateHeading->setFixedWidth(dateWidth + list_->frameWidth() + 2);

  auto* headings = new QHBoxLayout;
  headings->setSpacing(0);
  headings->addWidget(dateHeading);
  headings->addWidget(textHeading, 1);
  auto* inFrame = new QVBoxLayout(frame);
  inFrame->addLayout(headings);
  inFrame->addWidget(list_);

  auto* ok = new QPushButton(QStringLiteral("&O.K."), this);
  ok->setObjectName(QStringLiteral("Command1"));
  QFont bold = ok->font();
  bold.setBold(true);
  ok->setFont(bold);
  ok->setDefault(true);
  ok->setAutoDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* top = new QHBoxLayout;
  top->addWidget(heading, 1);
  top->addWidget(picture);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(summary_, 0, Qt::AlignLeft);
  layout->addWidget(frame, 1);
  layout->addWidget(ok, 0, Qt::AlignHCenter);

  timer_->setObjectName(QStringLiteral("Timer1"));
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &Termin::BringToFront);
  // finished comes after accept and reject alike, so the timer cannot raise a window that has
  // ended.
  connect(this, &QDialog::finished, timer_, &QTimer::stop);
  connect(list_, &QListWidget::currentRowChanged, this, &Termin::ShowSelected);
  // A click on the row that is already current does not emit currentRowChanged; this connection
  // refreshes the summary then too.
  connect(list_, &QListWidget::itemClicked, this, &Termin::ShowSelected);

  const QSize size(platform::TwipsToScreenX(7200), platform::TwipsToScreenY(5400));
  // 7200 by 5400 twips are 5 by 3.75 inches; expandedTo enlarges that where the layout needs more
  // room, for example with large fonts.
  setFixedSize(size.expandedTo(sizeHint()));
}

void Termin::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->geometry();
    // rect() starts at (0, 0), so its centre is the offset from the corner to the middle. A 480 by
    // 360 window on a 1920 by 1080 screen at the origin moves to (720, 360).
    move(area.center() - rect().center());
  }
  // RunReminderScan sets the hourglass before exec(), and it would otherwise stay for as long as
  // the window is open.
  platform::SetMousePointer(platform::MousePointer::Normal);
  setWindowTitle(ReminderCaption(platform::Today()));
  if (list_->count() > 0) {
    list_->setCurrentRow(0);
    // Called directly because setCurrentRow emits nothing when row 0 is already current.
    ShowSelected();
  }
  timer_->start();
}

void Termin::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The event arrives on losing activation as well; isActiveWindow() picks out the gain.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) setWindowTitle(ReminderCaption(platform::Today()));
}

void Termin::closeEvent(QCloseEvent* event) {
  // Only "&O.K.", Enter and Escape end the reminder (they do not come through here); the
  // close box of the frame does nothing.
  event->ignore();
}

void Termin::BringToFront() {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

void Termin::ShowSelected() {
  setWindowTitle(ReminderCaption(platform::Today()));
  const QListWidgetItem* item = list_->currentItem();
  // Without a current item the summary keeps its last text.
  if (!item) return;
  summary_->setText(NextAppointmentSummary(item->text(), platform::Today()));
  summary_->adjustSize();
}

}  // namespace werkbank::calendar
