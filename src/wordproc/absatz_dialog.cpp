#include "wordproc/absatz_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>
#include <cmath>

#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"
#include "wordproc/text_editor.h"

namespace werkbank::wordproc {

namespace {

// Paragraph measures are kept in the document's pixels at 96 per inch; the user sees cm.
constexpr double kPixelsPerCm = 96.0 / 2.54;

QDoubleSpinBox* Centimetres(const QString& name, double value, double maximum, QWidget* parent) {
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(name);
  box->setDecimals(2);
  box->setSingleStep(0.25);
  box->setRange(0, maximum);
  box->setSuffix(QStringLiteral(" cm"));
  box->setValue(value);
  platform::Announce(box, name);
  return box;
}

QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* ok = buttons->addButton(QStringLiteral("&O.K."), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("Command1"));
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("Command2"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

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
  setWindowFlags(platform::kDialogFrame);
  left_ = Centimetres(QStringLiteral("Einzug links"), format.leftMargin() / kPixelsPerCm, 20, this);
  right_ = Centimetres(QStringLiteral("Einzug rechts"), format.rightMargin() / kPixelsPerCm, 20, this);
  first_ = Centimetres(QStringLiteral("Erste Zeile"), 0, 20, this);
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
  tabKind_->addItems(
      {QStringLiteral("links"), QStringLiteral("rechts"), QStringLiteral("zentriert"), QStringLiteral("Dezimal")});
  platform::Announce(tabKind_, QStringLiteral("Tabulatorart"));
  QPushButton* add = platform::NamedButton(QStringLiteral("Setzen"), QStringLiteral("&Setzen"), this);
  QPushButton* remove = platform::NamedButton(QStringLiteral("Entfernen"), QStringLiteral("En&tfernen"), this);
  connect(add, &QPushButton::clicked, this, [this] {
    QTextOption::Tab tab(tabPosition_->value() * kPixelsPerCm, QTextOption::TabType(tabKind_->currentIndex()),
                         tabKind_->currentIndex() == 3 ? QLocale(QLocale::German).decimalPoint().at(0) : QChar());
    int row = 0;
    while (row < tabs_->count() &&
           tabs_->item(row)->data(Qt::UserRole).value<QTextOption::Tab>().position < tab.position - 0.5)
      ++row;
    if (row < tabs_->count() &&
        std::abs(tabs_->item(row)->data(Qt::UserRole).value<QTextOption::Tab>().position - tab.position) < 0.5)
      delete tabs_->takeItem(row);
    auto* item = new QListWidgetItem(TabText(tab));
    item->setData(Qt::UserRole, QVariant::fromValue(tab));
    tabs_->insertItem(row, item);
  });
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

namespace {

struct Paper {
  const char* name;
  int width, height;  // twips
};
constexpr Paper kPapers[] = {
    {"DIN A4", 11906, 16838},
    {"DIN A5", 8391, 11906},
    {"Letter", 12240, 15840},
    {"Briefumschlag DL", 12474, 6237},
};

double Cm(int twips) { return twips / double(platform::kTwipsPerCentimetre); }
int Twips(double cm) { return int(std::lround(cm * platform::kTwipsPerCentimetre)); }

}  // namespace

DokumentFormatDialog::DokumentFormatDialog(const PageFormat& page, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DokumentFormat"));
  setWindowTitle(QStringLiteral("Dokumenten-Format"));
  setWindowFlags(platform::kDialogFrame);
  paper_ = new QComboBox(this);
  paper_->setObjectName(QStringLiteral("Papier"));
  platform::Announce(paper_, QStringLiteral("Papierformat"));
  for (const Paper& paper : kPapers) paper_->addItem(QString::fromUtf8(paper.name));
  paper_->addItem(QStringLiteral("eigenes Format"));
  width_ = Centimetres(QStringLiteral("Breite"), Cm(page.paperWidth), 200, this);
  height_ = Centimetres(QStringLiteral("Höhe"), Cm(page.paperHeight), 200, this);
  left_ = Centimetres(QStringLiteral("Rand links"), Cm(page.left), 50, this);
  top_ = Centimetres(QStringLiteral("Rand oben"), Cm(page.top), 50, this);
  right_ = Centimetres(QStringLiteral("Rand rechts"), Cm(page.right), 50, this);
  bottom_ = Centimetres(QStringLiteral("Rand unten"), Cm(page.bottom), 50, this);
  int index = paper_->count() - 1;
  for (int i = 0; i < int(std::size(kPapers)); ++i)
    if (kPapers[i].width == page.paperWidth && kPapers[i].height == page.paperHeight) index = i;
  paper_->setCurrentIndex(index);
  connect(paper_, &QComboBox::activated, this, &DokumentFormatDialog::PaperChosen);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Papier:"), paper_);
  form->addRow(QStringLiteral("&Breite:"), width_);
  form->addRow(QStringLiteral("&Höhe:"), height_);
  form->addRow(QStringLiteral("Rand &links:"), left_);
  form->addRow(QStringLiteral("Rand &oben:"), top_);
  form->addRow(QStringLiteral("Rand &rechts:"), right_);
  form->addRow(QStringLiteral("Rand &unten:"), bottom_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  QDialogButtonBox* buttons = OkCancel(this);
  disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (Result()) return accept();
    platform::MessageBox(QStringLiteral("Mit diesen Rändern bleibt auf dem Papier kein Platz für Text."),
                         QStringLiteral("Textverarbeitung"), platform::MsgIcon::Exclamation);
  });
  layout->addWidget(buttons);
}

void DokumentFormatDialog::PaperChosen(int index) {
  if (index < 0 || index >= int(std::size(kPapers))) return;
  width_->setValue(Cm(kPapers[index].width));
  height_->setValue(Cm(kPapers[index].height));
}

std::optional<PageFormat> DokumentFormatDialog::Result() const {
  const PageFormat page{Twips(width_->value()), Twips(height_->value()), Twips(left_->value()),
                        Twips(top_->value()),   Twips(right_->value()),  Twips(bottom_->value())};
  if (!page.Plausible()) return std::nullopt;
  return page;
}

SuchenDialog::SuchenDialog(TextEditor& editor, bool replace, QWidget* parent) : QDialog(parent), editor_(editor) {
  setObjectName(replace ? QStringLiteral("Ersetzen") : QStringLiteral("Suchen"));
  setWindowTitle(replace ? QStringLiteral("Ersetzen") : QStringLiteral("Suchen"));
  setWindowFlags(platform::kDialogFrame);
  text_ = new QLineEdit(editor.LastSearch(), this);
  text_->setObjectName(QStringLiteral("Suchtext"));
  platform::Announce(text_, QStringLiteral("Suchen nach"));
  caseSensitive_ = new QCheckBox(QStringLiteral("&Groß-/Kleinschreibung beachten"), this);
  caseSensitive_->setObjectName(QStringLiteral("GrossKlein"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Suchen nach:"), text_);
  if (replace) {
    with_ = new QLineEdit(this);
    with_->setObjectName(QStringLiteral("Ersetzen_durch"));
    platform::Announce(with_, QStringLiteral("Ersetzen durch"));
    form->addRow(QStringLiteral("&Ersetzen durch:"), with_);
  }
  form->addRow(caseSensitive_);
  QPushButton* next = platform::NamedButton(QStringLiteral("Weiter"), QStringLiteral("&Weitersuchen"), this);
  next->setDefault(true);
  connect(next, &QPushButton::clicked, this, &SuchenDialog::FindNext);
  QPushButton* close = platform::NamedButton(QStringLiteral("Schliessen"), QStringLiteral("Schließen"), this);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  if (replace) {
    QPushButton* one = platform::NamedButton(QStringLiteral("Ersetzen1"), QStringLiteral("E&rsetzen"), this);
    QPushButton* all = platform::NamedButton(QStringLiteral("Alle"), QStringLiteral("&Alle ersetzen"), this);
    connect(one, &QPushButton::clicked, this, &SuchenDialog::ReplaceOne);
    connect(all, &QPushButton::clicked, this, &SuchenDialog::ReplaceAll);
    layout->addLayout(platform::CentredRow({next, one, all, close}));
  } else {
    layout->addLayout(platform::CentredRow({next, close}));
  }
}

void SuchenDialog::FindNext() {
  if (text_->text().isEmpty()) return;
  if (!editor_.Find(text_->text(), caseSensitive_->isChecked()))
    platform::MessageBox(QStringLiteral("„%1“ wurde nicht gefunden.").arg(text_->text()),
                         QStringLiteral("Textverarbeitung"), platform::MsgIcon::Information);
}

void SuchenDialog::ReplaceOne() {
  QTextCursor cursor = editor_.Area()->textCursor();
  const Qt::CaseSensitivity cs = caseSensitive_->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
  if (cursor.hasSelection() && cursor.selectedText().compare(text_->text(), cs) == 0) {
    cursor.insertText(with_->text());
    editor_.Area()->setTextCursor(cursor);
  }
  FindNext();
}

void SuchenDialog::ReplaceAll() {
  if (text_->text().isEmpty()) return;
  const int count = editor_.ReplaceAll(text_->text(), with_->text(), caseSensitive_->isChecked());
  platform::MessageBox(QStringLiteral("%1 Stelle(n) ersetzt.").arg(count), QStringLiteral("Textverarbeitung"),
                       platform::MsgIcon::Information);
}

}  // namespace werkbank::wordproc
