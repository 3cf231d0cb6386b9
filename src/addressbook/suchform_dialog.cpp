#include "addressbook/suchform_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "addressbook/card_browser.h"
#include "addressbook/card_file_messages.h"
#include "platform/core/german_text.h"
#include "platform/ui/centre_on_screen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"

namespace werkbank::addressbook {

using platform::RightTrimmed;
namespace {

// The selected entry is shown this many lines below the top of the list.
constexpr int kLinesAboveSelection = 12;
// Lines the list shows at once: enough for the twelve above the selection and a few below.
constexpr int kVisibleLines = 16;

}  // namespace

Suchform::Suchform(CardBrowser& cards, std::function<void()> updateBrowseButtons, QWidget* parent)
    : QDialog(parent, platform::kDialogFrame),
      cards_(cards),
      updateBrowseButtons_(std::move(updateBrowseButtons)),
      list_(new QListWidget(this)) {
  setObjectName(QStringLiteral("Suchform"));
  setWindowTitle(QStringLiteral("Such-Index"));
  setModal(true);

  list_->setObjectName(QStringLiteral("List1"));
  platform::Announce(list_, QStringLiteral("Such-Index"));
  // An entry is the whole stored index text: the record number stands far to the right,
  // beyond the edge of the list, where the list box of old cut it off too.
  list_->setTextElideMode(Qt::ElideNone);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setUniformItemSizes(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row != cards_.Selected()) cards_.Select(row);
  });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Choose(); });

  auto* ok = new QPushButton(QStringLiteral("&O.K."), this);
  ok->setObjectName(QStringLiteral("SSCommand1"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &Suchform::Choose);
  auto* cancel = new QPushButton(QStringLiteral("&Abrechen"), this);
  cancel->setObjectName(QStringLiteral("Command1"));
  connect(cancel, &QPushButton::clicked, this, &Suchform::Cancel);
  for (QPushButton* button : {ok, cancel}) button->setMinimumWidth(platform::TwipsToScreenX(1300));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(platform::CentredRow({ok, cancel}, platform::TwipsToScreenX(240)));

  list_->addItem(QStringLiteral("M"));
  const int rowHeight = list_->sizeHintForRow(0);
  list_->clear();
  list_->setFixedHeight(rowHeight * kVisibleLines + 2 * list_->frameWidth() + 2);
  setFixedSize(platform::TwipsToScreenX(6600), sizeHint().height());
}

void Suchform::FillList() {
  if (shownGeneration_ != cards_.ListGeneration() || list_->count() != cards_.IndexListSize()) {
    list_->clear();
    list_->addItems(cards_.IndexList());
    shownGeneration_ = cards_.ListGeneration();
  }
  const QSignalBlocker quiet(list_);
  list_->setCurrentRow(cards_.Selected());
}

void Suchform::showEvent(QShowEvent* event) {
  FillList();
  QDialog::showEvent(event);
  // Centred from top to bottom, 1000 twips left of the middle from side to side.
  platform::CentreOnScreen(this, QPoint(-platform::TwipsToScreenX(1000), 0));
  activateWindow();
  Activated();
}

void Suchform::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) Activated();
}

void Suchform::Activated() {
  list_->setFocus();
  const int selected = cards_.Selected();
  if (selected >= kLinesAboveSelection) {
    // The list must know its own height before it can put an entry at the top.
    if (!list_->testAttribute(Qt::WA_Resized)) layout()->activate();
    list_->scrollToItem(list_->item(selected - kLinesAboveSelection), QAbstractItemView::PositionAtTop);
  }
  platform::SetMousePointer(platform::MousePointer::Normal);
}

void Suchform::Choose() {
  cards_.SetCurrentIndexText(cards_.Selected() >= 0 ? RightTrimmed(cards_.IndexList().at(cards_.Selected())).toString()
                                                    : QString());
  const int record = cards_.RecordOfSelected();
  if (record != 0) {
    cards_.SetCurrentCard(record);
    if (cards_.Selected() < 0) cards_.Select(0);
    if (updateBrowseButtons_) updateBrowseButtons_();
  } else {
    platform::MessageBox(QStringLiteral(" nicht gefunden"), QStringLiteral("Werkbank"), platform::MsgIcon::None,
                         platform::MsgButtons::Ok);
  }
  if (!ShowCardFileMessages(cards_.ReadCard(cards_.CurrentCard()))) cards_.ShowCard();
  accept();
}

void Suchform::Cancel() {
  cards_.SetCurrentCard(cards_.SavedCard());
  if (!ShowCardFileMessages(cards_.ReadCard(cards_.CurrentCard()))) cards_.ShowCard();
  reject();
}

void Suchform::keyPressEvent(QKeyEvent* event) {
  // Escape leaves the dialog open: only its two buttons end it.
  if (event->key() == Qt::Key_Escape) return event->accept();
  QDialog::keyPressEvent(event);
}

void Suchform::closeEvent(QCloseEvent* event) {
  // The close box of the frame cancels.
  event->ignore();
  Cancel();
}

}  // namespace werkbank::addressbook
