/*
 * Edits a paragraph's indents, spacing and tab stops in centimetres, while the format itself stays
 * in pixels. The constructor divides the measures by kPixelsPerCm to fill the fields, and Result
 * multiplies them back into a copy of the format it was given. Each row of the tab list carries
 * its QTextOption::Tab under Qt::UserRole; this data, not the row's text, is what gets compared
 * and returned.
 */
#include "wordproc/absatz_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/ui/dialogs.h"
#include "platform/ui/widget_helpers.h"
#include "wordproc/dialog_parts.h"

namespace werkbank::wordproc {

namespace {

// Paragraph measures are kept in the document's pixels at 96 per inch; the user sees cm.
constexpr double kPixelsPerCm = 96.0 / 2.54;

// The tab type serves as index into kKinds, so the words must keep the order of Qt's enum: left 0,
// right 1, centre 2, delimiter 3. A left tab at 96 pixels reads "2,54 cm links".
QString TabText(const QTextOption::Tab& tab) {
  static const char* const kKinds[] = {"links", "rechts", "zentriert", "Dezimal"};
  return QStringLiteral("%1 cm %2")
      .arg(QLocale(QLocale::German).toString(tab.position / kPixelsPerCm, 'f', 2),
           QString::fromUtf8(kKinds[std::clamp(int(tab.type), 0, 3)]));
}

}  // namespace

AbsatzDialog::AbsatzDialog(const QTextBlockFormat& format, QWidget* parent) : QDialog(parent), format_(format) {
  setObjectName(QStringLiteral("Absatz"));
  setWindowTitle(QStringLiteral("Absatz und Tabulatoren"));
  WideEnoughForTitle(this);
  setWindowFlags(platform::kDialogFrame);
  left_ = Centimetres(QStringLiteral("Einzug links"), format.leftMargin() / kPixelsPerCm, 20, this);
  right_ = Centimetres(QStringLiteral("Einzug rechts"), format.rightMargin() / kPixelsPerCm, 20, this);
  first_ = Centimetres(QStringLiteral("Erste Zeile"), 0, 20, this);
  // Centimetres() gives a range that starts at 0, so the minimum has to be lowered before the
  // value is set. Otherwise a hanging first line of -48 pixels (-1.27 cm) would be clamped to 0.
  first_->setMinimum(-20);
  first_->setValue(format.textIndent() / kPixelsPerCm);
  before_ = Centimetres(QStringLiteral("Abstand vor"), format.topMargin() / kPixelsPerCm, 10, this);
  after_ = Centimetres(QStringLiteral("Abstand nach"), format.bottomMargin() / kPixelsPerCm, 10, this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Einzug &links:"), left_);
  form->addRow(QStringLiteral("Einzug &rechts:"), right_);
  form->addRow(QStringLiteral("&Erste Zeile:"), first_);
  form->addRow(QStringLiteral("Abstand &vor:"), before_);
  form->addRow(QStringLiteral("Abstand &nach:"), after_);

  tabs_ = new QListWidget(this);
  tabs_->setObjectName(QStringLiteral("Tabulatoren"));
  platform::Announce(tabs_, QStringLiteral("Tabulatoren"));
  for (const QTextOption::Tab& tab : format.tabPositions()) {
    auto* item = new QListWidgetItem(TabText(tab), tabs_);
    item->setData(Qt::UserRole, QVariant::fromValue(tab));
  }
  tabPosition_ = Centimetres(QStringLiteral("Tabulatorposition"), 2.5, 30, this);
  tabKind_ = new QComboBox(this);
  tabKind_->setObjectName(QStringLiteral("Tabulatorart"));
  // The order has to match QTextOption::TabType, because the handler below casts the index
  // straight to that type.
  tabKind_->addItems(
      {QStringLiteral("links"), QStringLiteral("rechts"), QStringLiteral("zentriert"), QStringLiteral("Dezimal")});
  platform::Announce(tabKind_, QStringLiteral("Tabulatorart"));
  QPushButton* add = platform::NamedButton(QStringLiteral("Setzen"), QStringLiteral("&Setzen"), this);
  QPushButton* remove = platform::NamedButton(QStringLiteral("Entfernen"), QStringLiteral("En&tfernen"), this);
  connect(add, &QPushButton::clicked, this, [this] {
    // Only the decimal tab (index 3) needs a character to align on, the German decimal comma; the
    // other kinds get a null QChar.
    QTextOption::Tab tab(tabPosition_->value() * kPixelsPerCm, QTextOption::TabType(tabKind_->currentIndex()),
                         tabKind_->currentIndex() == 3 ? QLocale(QLocale::German).decimalPoint().at(0) : QChar());
    int row = 0;
    // Stops at the first row that is not more than half a pixel left of the new tab, which keeps
    // sorted rows sorted. With rows at 96 and 192, a tab at 150 stops at 192 and goes in before
    // it.
    while (row < tabs_->count() &&
           tabs_->item(row)->data(Qt::UserRole).value<QTextOption::Tab>().position < tab.position - 0.5)
      ++row;
    // A row less than half a pixel away counts as the same stop and is replaced, so its kind can
    // be changed without a duplicate. The tolerance absorbs the rounding to two decimals: a tab at
    // 100 pixels shows as 2,65 cm, and typing that gives about 100.16.
    if (row < tabs_->count() &&
        std::abs(tabs_->item(row)->data(Qt::UserRole).value<QTextOption::Tab>().position - tab.position) < 0.5)
      delete tabs_->takeItem(row);
    auto* item = new QListWidgetItem(TabText(tab));
    item->setData(Qt::UserRole, QVariant::fromValue(tab));
    tabs_->insertItem(row, item);
  });
  // takeItem hands the item over to the caller, hence the delete. With no current row it returns
  // null, and deleting null does nothing.
  connect(remove, &QPushButton::clicked, this, [this] { delete tabs_->takeItem(tabs_->currentRow()); });
  auto* tabRow = new QHBoxLayout;
  tabRow->addWidget(tabPosition_);
  tabRow->addWidget(tabKind_);
  tabRow->addWidget(add);
  tabRow->addWidget(remove);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(new QLabel(QStringLiteral("Tabulatoren:"), this));
  layout->addWidget(tabs_);
  layout->addLayout(tabRow);
  layout->addWidget(OkCancel(this));
}

QTextBlockFormat AbsatzDialog::Result() const {
  // Starting from the stored format keeps the properties this dialog does not show.
  QTextBlockFormat format = format_;
  format.setLeftMargin(left_->value() * kPixelsPerCm);
  format.setRightMargin(right_->value() * kPixelsPerCm);
  format.setTextIndent(first_->value() * kPixelsPerCm);
  format.setTopMargin(before_->value() * kPixelsPerCm);
  format.setBottomMargin(after_->value() * kPixelsPerCm);
  QList<QTextOption::Tab> tabs;
  for (int row = 0; row < tabs_->count(); ++row) tabs << tabs_->item(row)->data(Qt::UserRole).value<QTextOption::Tab>();
  format.setTabPositions(tabs);
  return format;
}

}  // namespace werkbank::wordproc
