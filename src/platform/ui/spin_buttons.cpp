/*
 * Two stacked arrow buttons that report steps of +1 and -1, once as Clicked for a completed click
 * and as Repeated at each timer tick while a button is held. Pressing stores the step and starts
 * the one timer both buttons share; releasing stops it and clears the step. FitHeight sizes the
 * buttons and draws their arrows to match.
 */
#include "platform/ui/spin_buttons.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace werkbank::platform {
namespace {

// A filled triangle, pointing up or down, drawn at the button's size so it stays crisp.
QIcon ArrowPicture(bool up, QSize size, qreal ratio) {
  // The pixmap is sized in device pixels but painted in logical ones: 15 by 10 at a ratio of 2
  // gives 30 by 20 pixels, while the coordinates below still run to 15 and 10.
  QPixmap pixmap(qRound(size.width() * ratio), qRound(size.height() * ratio));
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal x = size.width() / 2.0;
  const qreal y = size.height() / 2.0;
  const qreal h = size.height() * 0.6;
  // w is half the base, limited so that the triangle fits a narrow button. For 15 by 10, h is 6
  // and w is the smaller of 6.6 and 6.3, so the base runs from 1.2 to 13.8.
  const qreal w = qMin(h * 1.1, size.width() * 0.42);
  QPainterPath path;
  if (up) {
    path.moveTo(x - w, y + h / 2);
    path.lineTo(x + w, y + h / 2);
    path.lineTo(x, y - h / 2);
  } else {
    path.moveTo(x - w, y - h / 2);
    path.lineTo(x + w, y - h / 2);
    path.lineTo(x, y + h / 2);
  }
  path.closeSubpath();
  painter.fillPath(path, QColor(32, 32, 32));
  painter.end();
  QIcon icon;
  icon.addPixmap(pixmap, QIcon::Normal);
  QPixmap grey = pixmap;
  QPainter dim(&grey);
  // SourceIn recolours only what is already painted and keeps its opacity, so the disabled arrow
  // has the same smooth edges on a transparent ground.
  dim.setCompositionMode(QPainter::CompositionMode_SourceIn);
  dim.fillRect(grey.rect(), QColor(160, 160, 160));
  dim.end();
  icon.addPixmap(grey, QIcon::Disabled);
  return icon;
}

QToolButton* ArrowButton(QWidget* parent) {
  auto* button = new QToolButton(parent);
  // Reached with Tab like any button, and pressed with Space.
  button->setFocusPolicy(Qt::TabFocus);
  button->setAutoRepeat(false);  // the repeat is ours, at our own pace
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return button;
}

}  // namespace

SpinButtons::SpinButtons(QWidget* parent)
    : QWidget(parent), up_(ArrowButton(this)), down_(ArrowButton(this)), timer_(new QTimer(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(up_);
  layout->addWidget(down_);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

  timer_->setInterval(kRepeatInterval);
  connect(timer_, &QTimer::timeout, this, [this] {
    if (heldStep_ != 0) emit Repeated(heldStep_);
  });
  connect(up_, &QAbstractButton::pressed, this, [this] { Hold(+1); });
  connect(down_, &QAbstractButton::pressed, this, [this] { Hold(-1); });
  connect(up_, &QAbstractButton::released, this, &SpinButtons::Release);
  connect(down_, &QAbstractButton::released, this, &SpinButtons::Release);
  // Qt sends clicked after released, so the timer is already stopped when Clicked goes out. A long
  // press therefore gives its Repeated signals first and one Clicked at the end.
  connect(up_, &QAbstractButton::clicked, this, [this] { emit Clicked(+1); });
  connect(down_, &QAbstractButton::clicked, this, [this] { emit Clicked(-1); });
  FitHeight(24);
}

void SpinButtons::FitHeight(int height) {
  // A height of 24 gives two buttons of 19 by 12 with pictures of 15 by 10. Halves are rounded
  // down, so 25 also gives 24 in all, and heights below 18 end at 18.
  const int each = qMax(9, height / 2);
  const int width = qMax(16, height * 4 / 5);
  const QSize picture(width - 4, each - 2);
  for (QAbstractButton* button : {up_, down_}) {
    button->setFixedSize(width, each);
    button->setIconSize(picture);
  }
  // Drawn for the pixel ratio at the time of this call.
  up_->setIcon(ArrowPicture(true, picture, devicePixelRatioF()));
  down_->setIcon(ArrowPicture(false, picture, devicePixelRatioF()));
  setFixedSize(width, each * 2);
}

void SpinButtons::Hold(int step) {
  heldStep_ = step;
  // The first Repeated comes after a full interval, so a short press gives none.
  timer_->start();
}

void SpinButtons::Release() {
  timer_->stop();
  heldStep_ = 0;
}

}  // namespace werkbank::platform
