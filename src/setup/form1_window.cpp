/*
 * Builds a fixed-size start-up window from layered child widgets; afterwards only its progress
 * area changes. The constructor creates the widgets, paints the backdrop into a pixmap and leaves
 * the progress area hidden, and the public methods then adjust visibility, text or bar width.
 * Lengths are given in twips and pass through X and Y to become pixels. Stacking order matters:
 * backdrop lowest, then the shadow copies, the title, and the progress area once it is shown.
 */
#include "setup/form1_window.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include "platform/ui/centre_on_screen.h"
#include "platform/ui/colour.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"
#include "setup/title_shadow.h"

namespace werkbank::setup {
namespace {

constexpr int kWidthTwips = 9000;
constexpr int kHeightTwips = 6000;
constexpr int kTitleLeftTwips = 600;
constexpr int kTitleTopTwips = 480;

int X(int twips) { return platform::TwipsToScreenX(twips); }
int Y(int twips) { return platform::TwipsToScreenY(twips); }

// The backdrop: a calm blue that darkens towards the foot.
QPixmap Backdrop(QSize size) {
  QPixmap picture(size);
  QPainter painter(&picture);
  QLinearGradient gradient(0, 0, 0, size.height());
  gradient.setColorAt(0, QColor(0x3a, 0x6e, 0xb8));
  gradient.setColorAt(1, QColor(0x0c, 0x1c, 0x3c));
  painter.fillRect(picture.rect(), gradient);
  return picture;
}

// No layout sizes these labels, so adjustSize has to follow setFont; before it, the text would be
// measured in the default font.
QLabel* TitleLabel(const QString& name, QWidget* parent) {
  QLabel* label = platform::NamedLabel(name, QStringLiteral("Werkbanker"), parent);
  QFont font(QStringLiteral("Arial"), 30);
  font.setBold(true);
  font.setItalic(true);
  font.setUnderline(true);
  label->setFont(font);
  label->adjustSize();
  return label;
}

void SetTextColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

}  // namespace

// CustomizeWindowHint drops the usual title-bar controls and WindowTitleHint asks for the bare
// title back.
Form1::Form1(QWidget* parent) : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Werkbanker"));
  setFixedSize(X(kWidthTwips), Y(kHeightTwips));
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
  setPalette(grey);
  setAutoFillBackground(true);

  QLabel* backdrop = platform::NamedPicture(QStringLiteral("Anzeige1"), QStringLiteral("Hintergrund"), this);
  backdrop->setGeometry(rect());
  backdrop->setPixmap(Backdrop(size()));

  // The title and its shadow: copy 10 lowest, the title itself on top.
  QLabel* title = TitleLabel(QStringLiteral("Label1(0)"), this);
  const auto colours = TitleShadowColours();
  std::array<QLabel*, kShadowCopies> copies{};
  for (int i = 0; i < kShadowCopies; ++i) {
    copies[i] = TitleLabel(QStringLiteral("Label1(%1)").arg(i + 1), this);
    // Index 0 of the names is the title itself, so copies[i] is named and shifted by i + 1:
    // copies[0] lies one step right and down.
    copies[i]->move(X(kTitleLeftTwips + (i + 1) * kShadowStepTwips), Y(kTitleTopTwips + (i + 1) * kShadowStepTwips));
    SetTextColour(copies[i], platform::ColourFromNumber(colours[i]));
  }
  // Later children lie above earlier ones, which would put the farthest copy on top; raising from
  // the last index down reverses that.
  for (int i = kShadowCopies - 1; i >= 0; --i) copies[i]->raise();
  title->move(X(kTitleLeftTwips), Y(kTitleTopTwips));
  SetTextColour(title, Qt::red);
  title->raise();

  // The progress area at the foot.
  const int left = (kWidthTwips - 4600) / 2;
  // left is (9000 - 4600) / 2 = 2200, which centres the box. The caption starts 250 further in and
  // is 4600 - 2 * 250 = 4100 wide.
  box_ = platform::NamedLabel(QStringLiteral("Label2"), QString(), this);
  box_->setFrameStyle(QFrame::Box | QFrame::Plain);
  box_->setGeometry(X(left), Y(4300), X(4600), Y(1300));
  caption_ = platform::NamedLabel(QStringLiteral("Bezeichnung4"), QStringLiteral("Copy"), this);
  caption_->setGeometry(X(left + 250), Y(4450), X(4100), Y(375));
  SetTextColour(caption_, Qt::yellow);
  barFrame_ = new QWidget(this);
  barFrame_->setObjectName(QStringLiteral("Bild2"));
  barFrame_->setGeometry(X(left + 250), Y(5000), X(kFullBarTwips), Y(375));
  barFrame_->setAutoFillBackground(true);
  QPalette white = barFrame_->palette();
  white.setColor(QPalette::Window, Qt::white);
  barFrame_->setPalette(white);
  bar_ = new QWidget(barFrame_);
  bar_->setObjectName(QStringLiteral("Bild1"));
  bar_->setAutoFillBackground(true);
  QPalette red = bar_->palette();
  red.setColor(QPalette::Window, Qt::red);
  bar_->setPalette(red);
  bar_->setGeometry(0, 0, 0, barFrame_->height());
  // Created after the bar in the same parent, so the percentage stays readable above the growing
  // red.
  percent_ = platform::NamedLabel(QStringLiteral("Prozent"), QStringLiteral("0 %"), barFrame_);
  percent_->setAlignment(Qt::AlignCenter);
  percent_->setGeometry(barFrame_->rect());
  ShowProgressArea(false);
}

void Form1::ShowProgressArea(bool shown) {
  box_->setVisible(shown);
  caption_->setVisible(shown);
  barFrame_->setVisible(shown);
  if (shown) {
    // The box goes first because it surrounds the other two and would otherwise cover them.
    box_->raise();
    caption_->raise();
    barFrame_->raise();
  }
}

void Form1::ShowCaption(const QString& caption) { caption_->setText(caption); }

void Form1::ShowProgress(const Progress& progress) {
  bar_->setGeometry(0, 0, X(progress.barTwips), barFrame_->height());
  // Whole pixels lose part of the length, so the exact twips are kept as a property.
  bar_->setProperty("twips", progress.barTwips);
  percent_->setText(progress.percent);
}

void Form1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window can be shown more than once; only the first time places it and sets the hourglass,
  // which FrmMain resets when it appears.
  if (placed_) return;
  placed_ = true;
  // Centred, and a little above the middle of the screen.
  platform::CentreOnScreen(this);
  // Shifts the position CentreOnScreen has just set, so it must come second.
  move(x(), y() - Y(210));
  platform::SetMousePointer(platform::MousePointer::Hourglass);
}

}  // namespace werkbank::setup
