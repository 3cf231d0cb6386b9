/*
 * Builds and drives the phone list window. The constructor turns the cards into entries once, lays
 * out a fixed set of panels and shows the page on which paging_ starts. Turning a page creates no
 * widgets: the buttons and the Page keys move paging_, and ShowPage refills the same panels from
 * entries_ and sets both buttons anew. A change to paging_ therefore has to be followed by
 * ShowPage, or the panels and buttons show the old page.
 */
#include "addressbook/tel_liste_window.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/ui/centre_on_screen.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"

namespace werkbank::addressbook {
namespace {

QFont Arial(qreal points, bool bold) {
  QFont font(QStringLiteral("Arial"));
  // The callers pass 9.75 and 8.25 points; setPointSize would take whole points only.
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// A line of a panel, one text line high whatever it holds: a text too long for its place
// ends in "…" at the panel's edge instead of widening or heightening the window. The label
// keeps the whole text.
class PanelLine final : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // Cuts the text afresh at each paint to the width the label has then, so text() is never
  // shortened. QLabel's own painting is not called: a pixmap, rich text or a frame set on such a
  // label would not appear.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
  }
};

QLabel* Text(const QString& name, const QFont& font, QWidget* parent) {
  auto* label = new PanelLine(parent);
  label->setObjectName(name);
  label->setFont(font);
  // Card texts are data, so QLabel must not guess from their characters that they are markup.
  label->setTextFormat(Qt::PlainText);
  // Ignored takes the text's width out of the layout: a long name cannot push the columns apart.
  // The label's width comes from the column stretch and minimum widths set in MakePanel.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  // Measured from the label's font, so this has to come after setFont. An empty text keeps its
  // line, which holds the rows of a panel in place.
  label->setFixedHeight(label->fontMetrics().height());
  return label;
}

QPushButton* Button(const QString& name, const QString& caption, QWidget* parent) {
  QPushButton* button = platform::NamedButton(name, caption, parent);
  // Enter must not press the button that has the focus: the window swallows it.
  button->setAutoDefault(false);
  button->setDefault(false);
  button->setMinimumWidth(platform::TwipsToScreenX(1800));
  return button;
}

}  // namespace

// entries_ must exist before paging_, which takes its size. Members are initialised in the order
// the header declares them, so that order has to stay.
Tel_Liste::Tel_Liste(const QList<AddressCard>& cards, QWidget* parent)
    : QDialog(parent, platform::kDialogFrame),
      entries_(PhoneListEntries(cards)),
      paging_(static_cast<int>(entries_.size())),
      previous_(Button(QStringLiteral("Command5"), QStringLiteral("&vorherige Seite"), this)),
      next_(Button(QStringLiteral("Command4"), QStringLiteral("&nächste Seite"), this)) {
  setObjectName(QStringLiteral("Tel_Liste"));
  setWindowTitle(QStringLiteral("Telefon-Liste"));
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(platform::TwipsToScreenY(45));
  for (int i = 0; i < PhoneListPaging::kPanels; ++i) {
    // The object names count from 1 and the array from 0: panels_[0] holds SSPanel1.
    panels_[i] = MakePanel(i + 1);
    layout->addWidget(panels_[i].frame);
  }

  auto* close = Button(QStringLiteral("Command1"), QStringLiteral("&Beenden"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(previous_);
  buttons->addWidget(next_);
  buttons->addStretch();
  buttons->addWidget(close);
  layout->addSpacing(platform::TwipsToScreenY(90));
  layout->addLayout(buttons);

  connect(previous_, &QPushButton::clicked, this, &Tel_Liste::PreviousPage);
  connect(next_, &QPushButton::clicked, this, &Tel_Liste::NextPage);
  // The button ends the dialog as accepted, while Escape, left to QDialog, ends it as rejected.
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  // One size for every page, whatever the entries hold.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Needs the panels and both page buttons, so it comes after all of them are made.
  ShowPage();
  // The window gets its final size first, because centring depends on it.
  adjustSize();
  platform::CentreOnScreen(this);
}

// Lays out one panel in three columns: name and address, the captions, the numbers. The returned
// Panel only points to the widgets, which belong to the frame and through it to the window. The
// captions are not in it because their texts stay the same on every page.
Tel_Liste::Panel Tel_Liste::MakePanel(int number) {
  Panel panel;
  panel.frame = new QFrame(this);
  panel.frame->setObjectName(QStringLiteral("SSPanel%1").arg(number));
  panel.frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel.frame->setLineWidth(2);
  panel.frame->setFixedWidth(platform::TwipsToScreenX(9600));
  // A page with fewer entries keeps its panels where a full page has them.
  QSizePolicy keepPlace = panel.frame->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  panel.frame->setSizePolicy(keepPlace);

  const QFont lineFont = Arial(9.75, true);
  const QFont numberFont = Arial(8.25, true);
  // These object names repeat in every panel; a search by name has to start from the frame, whose
  // name carries the number.
  panel.nameLine = Text(QStringLiteral("NameLine"), lineFont, panel.frame);
  panel.addressLine = Text(QStringLiteral("AddressLine"), lineFont, panel.frame);
  panel.phone = Text(QStringLiteral("Phone"), numberFont, panel.frame);
  panel.phone2 = Text(QStringLiteral("Phone2"), numberFont, panel.frame);
  panel.fax = Text(QStringLiteral("Fax"), numberFont, panel.frame);
  auto* phoneCaption = Text(QStringLiteral("PhoneCaption"), numberFont, panel.frame);
  phoneCaption->setText(QStringLiteral("Tel.:"));
  auto* phone2Caption = Text(QStringLiteral("Phone2Caption"), numberFont, panel.frame);
  phone2Caption->setText(QStringLiteral("Tel.2:"));
  auto* faxCaption = Text(QStringLiteral("FaxCaption"), numberFont, panel.frame);
  faxCaption->setText(QStringLiteral("Fax:"));

  auto* grid = new QGridLayout(panel.frame);
  grid->setContentsMargins(platform::TwipsToScreenX(120), platform::TwipsToScreenY(45), platform::TwipsToScreenX(120),
                           platform::TwipsToScreenY(45));
  grid->setHorizontalSpacing(platform::TwipsToScreenX(120));
  grid->setVerticalSpacing(0);
  grid->addWidget(panel.nameLine, 0, 0);
  // Spans the rows of the second number and the fax; held to the top, the single line stands
  // beside "Tel.2:".
  grid->addWidget(panel.addressLine, 1, 0, 2, 1, Qt::AlignTop);
  grid->addWidget(phoneCaption, 0, 1);
  grid->addWidget(phone2Caption, 1, 1);
  grid->addWidget(faxCaption, 2, 1);
  grid->addWidget(panel.phone, 0, 2);
  grid->addWidget(panel.phone2, 1, 2);
  grid->addWidget(panel.fax, 2, 2);
  // The first column takes what is left: of 9600 twips, 240 go to the margins, 240 to the two gaps
  // and 500 and 2700 to the other columns, leaving about 5920 less the frame's border.
  grid->setColumnStretch(0, 1);
  grid->setColumnMinimumWidth(1, platform::TwipsToScreenX(500));
  grid->setColumnMinimumWidth(2, platform::TwipsToScreenX(2700));
  return panel;
}

void Tel_Liste::ShowPage() {
  for (int i = 0; i < PhoneListPaging::kPanels; ++i) {
    const int position = paging_.Panels()[i];
    const Panel& panel = panels_[i];
    // A position outside the list means that this panel has no entry on the page; with no cards at
    // all, every panel is hidden. A hidden panel keeps the texts it showed last.
    if (position < 0 || position >= entries_.size()) {
      panel.frame->hide();
      continue;
    }
    const PhoneListEntry& entry = entries_.at(position);
    panel.nameLine->setText(entry.nameLine);
    panel.addressLine->setText(entry.addressLine);
    panel.phone->setText(entry.phone);
    panel.phone2->setText(entry.phone2);
    panel.fax->setText(entry.fax);
    // A screen reader reads the panel as one entry.
    platform::Announce(panel.frame,
                       QStringList{entry.nameLine, entry.addressLine, QStringLiteral("Tel.: ") + entry.phone,
                                   QStringLiteral("Tel.2: ") + entry.phone2, QStringLiteral("Fax: ") + entry.fax}
                           .join(QStringLiteral("; ")),
                       QAccessible::Grouping);
    panel.frame->show();
  }
  // These two states also decide whether the Page keys work, see keyPressEvent.
  previous_->setEnabled(paging_.PreviousEnabled());
  next_->setEnabled(paging_.NextEnabled());
}

// Does not ask whether there is a next page. Its callers see to that: a disabled button sends no
// click, and keyPressEvent checks the button first. PreviousPage relies on the same.
void Tel_Liste::NextPage() {
  paging_.NextPage();
  ShowPage();
}

void Tel_Liste::PreviousPage() {
  paging_.PreviousPage();
  ShowPage();
}

void Tel_Liste::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    // On the last page the key does nothing, and it is not passed on either.
    case Qt::Key_PageDown:
      if (next_->isEnabled()) NextPage();
      return;
    case Qt::Key_PageUp:
      if (previous_->isEnabled()) PreviousPage();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return;
    default:
      QDialog::keyPressEvent(event);  // Escape closes the window
  }
}

// The pointer goes back to normal once the window is up, and again in changeEvent whenever the
// window becomes active.
void Tel_Liste::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  platform::SetMousePointer(platform::MousePointer::Normal);
}

void Tel_Liste::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // ActivationChange also arrives when the window loses activity; then the pointer is left alone.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    platform::SetMousePointer(platform::MousePointer::Normal);
}

}  // namespace werkbank::addressbook
