/*
 * Shows a label stock's margins, label size, gaps, counts and text heights as fields on a sketch
 * of the sheet, and hands the checked values to `apply` on OK. The constructor fills the fields in
 * the given unit, and leaving a field rewrites it through its check. Lengths live as text in
 * `unit_`; a catalogue product also leaves its whole twips behind, and these are used as long as a
 * field still shows the product's text. What the fields hold when the dialog is shown is recorded,
 * and later input is compared with it.
 */
#include "labels/eti_lay_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "labels/designer_dialog_parts.h"
#include "labels/vorlagen_dialog.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/widget_helpers.h"

namespace werkbank::labels {
namespace {

// The corner of a sheet behind the stock dialog's fields: white paper, with its labels laid
// out as cells among the fields, so that no caption ever lies across an edge.
class SheetDrawing : public QWidget {
 public:
  explicit SheetDrawing(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Skizze")); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // A one-pixel pen is centred on its path, so the half-pixel inset puts the frame on whole
    // pixels and keeps the right and bottom edges from being cut off.
    const QRectF sheet = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillRect(sheet, Qt::white);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.drawRect(sheet);
  }
};

// One label of the drawing: the first one, which holds its own width and height, or one of
// its grey neighbours.
class LabelCell : public QWidget {
 public:
  LabelCell(const QString& name, QColor fill, QWidget* parent) : QWidget(parent), fill_(fill) { setObjectName(name); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(fill_);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  }

 private:
  QColor fill_;
};

}  // namespace

// `stock` is only read here, to fill the fields; nothing is written back to it. `countsChanged`
// may be empty, and each use tests for that.
Eti_lay::Eti_lay(const StockHeader& stock, LengthUnit unit, std::function<void(int, int)> countsChanged,
                 QWidget* parent)
    : ConfirmingDialog(parent), unit_(unit), countsChanged_(std::move(countsChanged)) {
  setObjectName(QStringLiteral("Eti_lay"));
  setWindowTitle(QStringLiteral("Etiketten Optionen"));
  // The order fixes each field's index. `values` below, the twips list in TakeProduct, the numbers
  // in Entry and those in the layout all rely on it, so a change here has to be made in all of
  // them.
  for (const char* name : {"G_ORand", "G_LRand", "G_Etbreite", "G_Ethöhe", "G_AbstRechts", "G_AbstUnten"})
    lengths_.append(LengthField(QString::fromUtf8(name)));
  columns_ = NumberField(QStringLiteral("G_Spalten"));
  rows_ = NumberField(QStringLiteral("G_Reihen"));
  fontHeight_ = NumberField(QStringLiteral("S_Höhe"));
  lineHeight_ = NumberField(QStringLiteral("Z_Höhe"));
  const StockEntry entry = EntryFromStock(stock, unit);
  const double values[] = {entry.topMargin,   entry.leftMargin, entry.labelWidth,
                           entry.labelHeight, entry.gapX,       entry.gapY};
  for (int i = 0; i < 6; ++i) lengths_[i]->setText(FormatNumber(values[i]));
  columns_->setText(QString::number(entry.columns));
  rows_->setText(QString::number(entry.rows));
  fontHeight_->setText(FormatNumber(entry.fontHeight));
  lineHeight_->setText(FormatNumber(entry.lineHeight));
  for (QLineEdit* field : lengths_)
    connect(field, &QLineEdit::editingFinished, this, [this, field] { CheckLengthField(field); });
  for (QLineEdit* field : {columns_, rows_}) {
    connect(field, &QLineEdit::editingFinished, this, [this, field] { CheckCountField(field); });
    // textEdited comes from the user's typing only, not from setText. Code that fills the counts
    // itself therefore has to call `countsChanged_` on its own, as TakeProduct does. Here the
    // checked numbers go out while the typed text stays as it is until the field is left.
    connect(field, &QLineEdit::textEdited, this, [this] {
      if (countsChanged_) countsChanged_(CheckCount(columns_->text()), CheckCount(rows_->text()));
    });
  }
  for (QLineEdit* field : {fontHeight_, lineHeight_})
    connect(field, &QLineEdit::editingFinished, this, [this, field] { CheckHeightField(field); });
  // Enter in the font height proposes the line height that goes with it, and only that: the
  // dialog's default button must not take the key too.
  fontHeight_->installEventFilter(this);

  // The fields stand on the drawing beside what they measure: the margins outside the first
  // label, its width and height inside it, the gaps between it and its neighbours.
  auto* drawing = new SheetDrawing(this);
  auto* grid = new QGridLayout(drawing);
  // No margin at the right and bottom: the two grey neighbours run up to the sheet's edge there.
  grid->setContentsMargins(6, 6, 0, 0);
  grid->setSpacing(6);
  // The buddy makes the caption's & letter move the focus to the field. Label and field are
  // created as children of the dialog; adding the box to a layout of the sketch or of a label cell
  // makes them children of that widget, so they appear on top of it.
  const auto cell = [this](const QString& caption, QWidget* field) {
    auto* box = new QVBoxLayout;
    box->setSpacing(2);
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    box->addWidget(label);
    box->addWidget(field);
    return box;
  };
  auto* first = new LabelCell(QStringLiteral("Skizze_Etikett"), QColor(255, 255, 200), drawing);
  auto* inside = new QVBoxLayout(first);
  inside->setContentsMargins(8, 6, 8, 6);
  inside->addLayout(cell(QStringLiteral("Etikett-&Breite"), lengths_[2]));
  inside->addLayout(cell(QStringLiteral("Etikett-&Höhe"), lengths_[3]));
  auto* right = new LabelCell(QStringLiteral("Skizze_rechts"), QColor(230, 230, 230), drawing);
  auto* below = new LabelCell(QStringLiteral("Skizze_unten"), QColor(230, 230, 230), drawing);
  right->setMinimumWidth(24);
  below->setMinimumHeight(24);
  // Row 0 holds the top margin; row 1 the left margin, the first label, the gap to the right and
  // the right neighbour; row 2 the gap below; row 3 the lower neighbour. Extra space goes to
  // column 3 and row 3, so a larger dialog stretches the neighbours.
  grid->addLayout(cell(QStringLiteral("&Oberer Rand"), lengths_[0]), 0, 1);
  grid->addLayout(cell(QStringLiteral("&Linker Rand"), lengths_[1]), 1, 0, Qt::AlignVCenter);
  grid->addWidget(first, 1, 1);
  grid->addLayout(cell(QStringLiteral("Abstand &rechts"), lengths_[4]), 1, 2, Qt::AlignVCenter);
  grid->addWidget(right, 1, 3);
  grid->addLayout(cell(QStringLiteral("Abstand &unten"), lengths_[5]), 2, 1);
  grid->addWidget(below, 3, 1);
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(3, 1);

  cm_ = new QRadioButton(QStringLiteral("&cm"), this);
  cm_->setObjectName(QStringLiteral("RadioCm"));
  inch_ = new QRadioButton(QStringLiteral("&inch"), this);
  inch_->setObjectName(QStringLiteral("RadioInch"));
  (unit == LengthUnit::Centimetre ? cm_ : inch_)->setChecked(true);
  // `clicked` does not react to the setChecked above, so choosing the initial button converts
  // nothing. A click on the button already chosen does arrive, and SwitchUnit ignores it.
  connect(cm_, &QRadioButton::clicked, this, [this] { SwitchUnit(LengthUnit::Centimetre); });
  connect(inch_, &QRadioButton::clicked, this, [this] { SwitchUnit(LengthUnit::Inch); });

  auto* side = new QGridLayout;
  int line = 0;
  // Takes the next row from `line`, which is captured by reference and moved on once the field is
  // placed. The order of the calls is thus the order of the rows, and widgets added directly must
  // advance `line` themselves.
  const auto sideRow = [&](const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    side->addWidget(label, line, 0);
    side->addWidget(field, line++, 1);
  };
  sideRow(QStringLiteral("S&palten"), columns_);
  sideRow(QStringLiteral("R&eihen"), rows_);
  side->addWidget(new QLabel(QStringLiteral("Variable Felder:"), this), line++, 0, 1, 2);
  sideRow(QStringLiteral("- &Schrifthöhe:"), fontHeight_);
  sideRow(QStringLiteral("- &Zeilenhöhe:"), lineHeight_);
  side->addWidget(cm_, line, 0);
  side->addWidget(inch_, line++, 1);
  QPushButton* vorlage = platform::NamedButton(QStringLiteral("Vorlage"), QStringLiteral("&Vorlage..."), this);
  // Push buttons in a dialog are auto-default and would take Enter over from OK while they have
  // the focus. Without this, Enter on this button would open the catalogue.
  vorlage->setAutoDefault(false);
  if (LabelStockCatalogueInstalled()) {
    vorlage->setToolTip(QStringLiteral("Maße eines Etiketten-Produkts nach Hersteller und Nummer übernehmen"));
  } else {
    vorlage->setEnabled(false);
    vorlage->setToolTip(QStringLiteral("Kein Etiketten-Katalog installiert"));
  }
  connect(vorlage, &QPushButton::clicked, this, &Eti_lay::ChooseProduct);
  side->addWidget(vorlage, line++, 0, 1, 2);
  side->setRowStretch(line, 1);

  QPushButton* ok = platform::NamedButton(QStringLiteral("OK"), QStringLiteral("Ok"), this);
  QPushButton* cancel = platform::NamedButton(QStringLiteral("Abbruch"), QStringLiteral("Abbruch"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &Eti_lay::Confirm);
  connect(cancel, &QPushButton::clicked, this, &Eti_lay::Drop);

  auto* body = new QHBoxLayout;
  body->addWidget(drawing, 1);
  body->addLayout(side);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addLayout(platform::CentredRow({ok, cancel}));
  PlaceDialog(*this);
}

QLineEdit* Eti_lay::LengthField(const QString& name) { return NamedEdit(name, this); }
QLineEdit* Eti_lay::NumberField(const QString& name) { return NamedEdit(name, this, 50); }

void Eti_lay::CheckLengthField(QLineEdit* field) { field->setText(FormatNumber(CheckLength(field->text(), unit_))); }

// Only the field that was left is rewritten, but both counts are handed on, since the callback
// takes them as a pair.
void Eti_lay::CheckCountField(QLineEdit* field) {
  field->setText(QString::number(CheckCount(field->text())));
  if (countsChanged_) countsChanged_(CheckCount(columns_->text()), CheckCount(rows_->text()));
}

void Eti_lay::CheckHeightField(QLineEdit* field) { field->setText(FormatNumber(CheckHeight(field->text()))); }

// The texts are still in the old unit while the loop runs, so `unit_` may change only after it. A
// typed 2.54 cm becomes 1 inch; a length still showing its product's text is worked out afresh
// from the twips, so repeated switching adds no rounding to it.
void Eti_lay::SwitchUnit(LengthUnit unit) {
  if (unit == unit_) return;
  for (qsizetype i = 0; i < lengths_.size(); ++i) {
    QLineEdit* field = lengths_[i];
    const bool fromProduct = !productTexts_.isEmpty() && field->text() == productTexts_[i];
    field->setText(FormatNumber(fromProduct ? LengthInUnit(productTwips_[i], unit)
                                            : ConvertLength(ReadNumber(field->text()), unit_, unit)));
    // The new text is recorded as the product's text. Otherwise the field would no longer match
    // after the first switch, and its exact twips would be given up.
    if (fromProduct) productTexts_[i] = field->text();
  }
  unit_ = unit;
}

double Eti_lay::Length(qsizetype i) const {
  if (!productTexts_.isEmpty() && lengths_[i]->text() == productTexts_[i])
    return static_cast<double>(productTwips_[i]) / TwipsPerUnit(unit_);
  return ReadNumber(lengths_[i]->text());
}

// The heights of the variable fields stay as they are. The three lists must keep the same length,
// because Length and SwitchUnit look up twips and text by the field's index.
void Eti_lay::TakeProduct(const LabelProduct& product) {
  productTwips_ = {product.topMargin,   product.leftMargin, product.labelWidth,
                   product.labelHeight, product.gapX,       product.gapY};
  productTexts_.clear();
  for (qsizetype i = 0; i < lengths_.size(); ++i) {
    lengths_[i]->setText(FormatNumber(LengthInUnit(productTwips_[i], unit_)));
    productTexts_ << lengths_[i]->text();
  }
  columns_->setText(QString::number(product.columns));
  rows_->setText(QString::number(product.rows));
  if (countsChanged_) countsChanged_(product.columns, product.rows);
}

// The hourglass covers reading the catalogue and building the chooser. It has to go before exec,
// which returns only when the chooser is closed.
void Eti_lay::ChooseProduct() {
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  Vorlagen chooser(ReadLabelStockCatalogue(), this);
  platform::SetMousePointer(platform::MousePointer::Normal);
  if (chooser.exec() == QDialog::Accepted && chooser.Chosen()) TakeProduct(*chooser.Chosen());
}

// Checks again instead of relying on the fields having been left, and so may rewrite their texts.
// The lengths are in `unit_` and mean something only together with Unit().
StockEntry Eti_lay::Entry() {
  for (QLineEdit* field : lengths_) CheckLengthField(field);
  for (QLineEdit* field : {fontHeight_, lineHeight_}) CheckHeightField(field);
  StockEntry entry;
  entry.topMargin = Length(0);
  entry.leftMargin = Length(1);
  entry.labelWidth = Length(2);
  entry.labelHeight = Length(3);
  entry.gapX = Length(4);
  entry.gapY = Length(5);
  entry.columns = CheckCount(columns_->text());
  entry.rows = CheckCount(rows_->text());
  entry.fontHeight = ReadNumber(fontHeight_->text());
  entry.lineHeight = ReadNumber(lineHeight_->text());
  return entry;
}

QList<double> Eti_lay::LengthsInTwips() const {
  QList<double> twips;
  for (qsizetype i = 0; i < lengths_.size(); ++i) twips << Length(i) * TwipsPerUnit(unit_);
  return twips;
}

QStringList Eti_lay::OtherFields() const {
  QStringList texts;
  for (const QLineEdit* field : {columns_, rows_, fontHeight_, lineHeight_}) texts << field->text();
  return texts;
}

// Half of the third decimal, 0.0005 inch, is 0.72 twip; two such roundings make 1.44, which stays
// below the limit. Counts and heights do not depend on the unit, so their texts are compared
// directly.
bool Eti_lay::InputChanged() const {
  constexpr double kUnitRounding = 2;  // twips: three decimals of an inch, both ways
  const QList<double> lengths = LengthsInTwips();
  for (qsizetype i = 0; i < lengths.size(); ++i)
    if (std::abs(lengths[i] - shownLengths_.value(i)) > kUnitRounding) return true;
  return OtherFields() != shownOthers_;
}

// Swallowing the key also suppresses the field's own editingFinished, so the height is checked
// here by hand first. A font height of 10 proposes a line height of 12. Other keys go on to the
// base class.
bool Eti_lay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == fontHeight_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      CheckHeightField(fontHeight_);
      lineHeight_->setText(FormatNumber(ReadNumber(fontHeight_->text()) * 1.2));
      return true;
    }
  }
  return platform::ConfirmingDialog::eventFilter(watched, event);
}

// Taken on showing, so that whatever filled the fields before counts as the starting state and not
// as the user's change.
void Eti_lay::showEvent(QShowEvent* event) {
  shownLengths_ = LengthsInTwips();
  shownOthers_ = OtherFields();
  ConfirmingDialog::showEvent(event);
}

// When `apply` returns false the dialog stays open, with the fields as Entry has rewritten them.
// With no `apply` set, it just closes.
void Eti_lay::Confirm() {
  if (!apply || apply(Entry())) accept();
}

}  // namespace werkbank::labels
