/*
 * Shows how far a print run has come and records the wish to stop it. The run reports through the
 * LabelRunObserver methods, and Progress turns its counts into the bar's width and a percentage. A
 * click on the button interrupts nothing by itself: it sets a flag that the run has to ask for.
 */
#include "labels/el_balken_window.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/ui/centre_on_screen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"

namespace werkbank::labels {
namespace {

constexpr int kBarTwips = 4000;

}  // namespace

El_balken::El_balken(const QString& printerDescription, QWidget* parent)
    : QDialog(parent), bar_(new QFrame), percent_(new QLabel(QStringLiteral("0%"))), sheet_(new QLabel) {
  setObjectName(QStringLiteral("El_balken"));
  setWindowTitle(QStringLiteral("Etiketten drucken"));
  setModal(false);

  QLabel* printer = platform::NamedLabel(QStringLiteral("Drucker"), printerDescription, this);
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("Bar_rahmen"));
  frame->setFrameShape(QFrame::Box);
  // The 4 extra pixels are a border of 2 on either side of the bar, which Progress takes off again
  // when it limits the width.
  frame->setFixedSize(platform::TwipsToScreenX(kBarTwips) + 4, platform::TwipsToScreenY(300));
  // The bar and both labels are created without a parent. The bar gets the frame here and the
  // labels get the dialog through the layout, so Qt deletes them with the window.
  bar_->setParent(frame);
  bar_->setObjectName(QStringLiteral("Bar_Bar"));
  bar_->setAutoFillBackground(true);
  QPalette palette = bar_->palette();
  palette.setColor(QPalette::Window, QColor(0, 0, 128));
  bar_->setPalette(palette);
  bar_->setGeometry(2, 2, 1, frame->height() - 4);
  percent_->setObjectName(QStringLiteral("Bar_Wert"));
  percent_->setMinimumWidth(platform::TwipsToScreenX(600));
  sheet_->setObjectName(QStringLiteral("Label1"));
  sheet_->hide();
  QPushButton* cancel = platform::NamedButton(QStringLiteral("Abbrechen"), QStringLiteral("Abbrechen"), this);
  connect(cancel, &QPushButton::clicked, this, &El_balken::Cancel);

  auto* barRow = new QHBoxLayout;
  barRow->addWidget(frame);
  barRow->addWidget(percent_);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(printer);
  layout->addLayout(barRow);
  layout->addWidget(sheet_);
  layout->addLayout(platform::CentredRow({cancel}));
  adjustSize();
  platform::CentreOnScreen(this);
}

void El_balken::ShowSheet(int sheet, int sheets) {
  sheet_->setText(QStringLiteral("Blatt  %1  von  %2").arg(sheet).arg(sheets));
  // A layout gives a hidden widget no room, so showing this line makes the fixed-size window grow.
  sheet_->show();
}

void El_balken::Cancel() {
  // The flag is not cleared again, so a cancelled window stays cancelled and another run needs a
  // new one.
  cancelled_ = true;
  platform::Beep();
}

void El_balken::Progress(int printed, int total) {
  // Without labels there is no share to show, and the division below would be by zero.
  if (total <= 0) return;
  // Multiplied in 64 bits, because 4000 times the count would pass the int range from 536871
  // labels on. For 1 of 3 the result is 1333 + 1 = 1334 twips, and the added twip keeps the width
  // above zero.
  const int twips = static_cast<int>(qint64(kBarTwips) * printed / total) + 1;
  // At the end of the run the bar would be 4001 twips wide, so it is held inside the frame's
  // border.
  bar_->resize(std::min(platform::TwipsToScreenX(twips), bar_->parentWidget()->width() - 4), bar_->height());
  percent_->setText(QString::number(std::lround(100.0 * printed / total)) + u'%');
}

void El_balken::PictureNotDrawn(const QString&, const QString& message) {
  platform::MessageBox(message, QString(), platform::MsgIcon::Information);
}

void El_balken::CodeNotDrawn(const QString& why) {
  platform::MessageBox(why, QString(), platform::MsgIcon::Exclamation);
}

}  // namespace werkbank::labels
