/*
 * Shows the movable feasts of one year and lets the user step through the years. The constructor
 * builds the widgets once; after that year_ is the only thing that changes. Step() sets it and
 * ShowFeastDays() rewrites the labels from it, so a new display that depends on the year belongs
 * in ShowFeastDays().
 */
#include "calendar/feiertage_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "calendar/feast_days.h"
#include "calendar/german_dates.h"
#include "calendar/month_layout.h"
#include "platform/ui/centre_on_screen.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/svg_picture.h"
#include "platform/ui/widget_helpers.h"

namespace werkbank::calendar {
namespace {

// Object names of the date labels, in the order of kFeastDays: both are read with the same index,
// so a feast inserted or moved there has to be inserted or moved here as well.
constexpr std::array<const char*, 7> kDateLabels = {"lblKarfreitag",  "lblOstersonntag",   "lblOstermontag",
                                                    "lblHimmelfahrt", "lblPfingstsonntag", "lblPfingstmontag",
                                                    "lblFronleichnam"};

QToolButton* YearButton(const char* name, const QString& picture, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  // The picture is drawn for the parent's pixel ratio, so it is not scaled up from a coarser one
  // on a high-resolution screen.
  button->setIcon(QIcon(platform::SvgPicture(picture, 22, parent->devicePixelRatioF())));
  button->setIconSize(QSize(22, 22));
  button->setFixedSize(34, 30);
  return button;
}

}  // namespace

// Both years start out equal. calendarYear_ then stays as it is, because Step() needs it to return
// to when the table's end is passed.
Feiertage::Feiertage(int calendarYear, QWidget* parent)
    : QDialog(parent, platform::kDialogFrame),
      calendarYear_(calendarYear),
      year_(calendarYear),
      panel_(new QLabel(this)),
      leapYear_(new QLabel(this)) {
  setObjectName(QStringLiteral("Feiertage"));
  setWindowTitle(QStringLiteral("bewegliche Feiertage"));

  panel_->setObjectName(QStringLiteral("Panel3d1"));
  panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel_->setLineWidth(2);
  panel_->setAlignment(Qt::AlignCenter);
  QFont big = panel_->font();
  big.setPointSizeF(big.pointSizeF() * 1.8);
  big.setBold(true);
  panel_->setFont(big);
  // Measured with the enlarged bold font, so it has to come after setFont. The fixed size keeps
  // the arrows beside it in place while the year changes.
  panel_->setFixedSize(panel_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 28, 60);
  auto* up = YearButton("SSCommand1", QStringLiteral(":/calendar/auf.svg"), this);
  auto* down = YearButton("SSCommand7", QStringLiteral(":/calendar/ab.svg"), this);
  // The buttons show only a picture, so the same words serve as the tooltip and as the name
  // announced for them.
  for (auto [button, name] :
       {std::pair{up, QStringLiteral("nächstes Jahr")}, std::pair{down, QStringLiteral("voriges Jahr")}}) {
    button->setToolTip(name);
    platform::Announce(button, name);
  }
  leapYear_->setObjectName(QStringLiteral("lblSchaltjahr"));
  QFont emphasis = leapYear_->font();
  emphasis.setBold(true);
  leapYear_->setFont(emphasis);

  auto* arrows = new QVBoxLayout;
  arrows->setSpacing(0);
  arrows->addWidget(up);
  arrows->addWidget(down);
  auto* yearRow = new QHBoxLayout;
  yearRow->addStretch();
  yearRow->addWidget(panel_);
  yearRow->addLayout(arrows);
  yearRow->addSpacing(16);
  yearRow->addWidget(leapYear_);
  yearRow->addStretch();

  auto* table = new QGridLayout;
  table->setHorizontalSpacing(24);
  table->setVerticalSpacing(6);
  // One row for each feast, its name on the left. The date labels stay empty here and get their
  // text from ShowFeastDays().
  for (std::size_t i = 0; i < kFeastDays.size(); ++i) {
    auto* name = new QLabel(QString::fromUtf16(kFeastDays[i].name), this);
    name->setObjectName(QStringLiteral("Bezeichnung%1").arg(i + 1));
    dates_[i] = new QLabel(this);
    dates_[i]->setObjectName(QString::fromLatin1(kDateLabels[i]));
    dates_[i]->setFont(emphasis);
    table->addWidget(name, static_cast<int>(i), 0);
    table->addWidget(dates_[i], static_cast<int>(i), 1);
  }
  auto* tableRow = new QHBoxLayout;
  tableRow->addStretch();
  tableRow->addLayout(table);
  tableRow->addStretch();

  auto* close = new QPushButton(QStringLiteral("&Beenden"), this);
  close->setObjectName(QStringLiteral("SSCommand2"));
  close->setDefault(true);
  close->setMinimumWidth(110);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->setContentsMargins(24, 16, 24, 16);
  layout->addLayout(yearRow);
  layout->addSpacing(14);
  layout->addLayout(tableRow);
  layout->addSpacing(14);
  layout->addLayout(platform::CentredRow({close}));

  connect(up, &QToolButton::clicked, this, [this] { Step(+1); });
  connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  // The labels need their texts before adjustSize() measures the dialog and CentreOnScreen()
  // places it.
  ShowFeastDays();
  adjustSize();
  platform::CentreOnScreen(this);
  // The calendar window switches on the hourglass before it builds this dialog; here it ends.
  platform::SetMousePointer(platform::MousePointer::Normal);
}

void Feiertage::ShowFeastDays() {
  leapYear_->setText(IsLeapYear(year_) ? QStringLiteral("Schaltjahr !") : QStringLiteral("Kein Schaltjahr !"));
  // The year is padded with zeros to four digits, the width the panel was measured for.
  panel_->setText(QStringLiteral("%1").arg(year_, 4, 10, QChar(u'0')));
  const std::array<QDate, 7> dates = FeastDates(year_);
  // FeastDates returns the dates in the order of kFeastDays, which is also the order of the rows.
  for (std::size_t i = 0; i < dates.size(); ++i) dates_[i]->setText(FormatDotted(dates[i]));
}

// Pressing up at 2078 or down at 1900 shows the calendar's year again. The buttons are never
// disabled at the ends.
void Feiertage::Step(int step) {
  year_ = StepFeastYear(year_, step, calendarYear_);
  ShowFeastDays();
}

}  // namespace werkbank::calendar
