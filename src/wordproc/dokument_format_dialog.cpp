/*
 * Edits a document's paper size and margins, held in twips, as centimetres. The constructor fills
 * the fields through Cm; Result reads them back through Twips and returns nothing if
 * PageFormat::Plausible refuses the page. The paper list is only a shortcut that writes a known
 * size into width and height, so Result never looks at it. O.K. closes the dialog only when Result
 * has a value.
 */
#include "wordproc/dokument_format_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QVBoxLayout>
#include <cmath>

#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"
#include "wordproc/dialog_parts.h"

namespace werkbank::wordproc {

namespace {

struct Paper {
  const char* name;
  int width, height;  // twips
};
// The position in this array is also the index in the combo box, where "eigenes Format" follows
// the last paper. Filling, matching and PaperChosen go by the array's size, so a new row needs no
// other change.
constexpr Paper kPapers[] = {
    {"DIN A4", 11906, 16838},
    {"DIN A5", 8391, 11906},
    {"Letter", 12240, 15840},
    {"Briefumschlag DL", 12474, 6237},
};

// The cast makes this a floating-point division; whole numbers would lose the decimals.
double Cm(int twips) { return twips / double(platform::kTwipsPerCentimetre); }
// Rounds to the nearest twip, as a plain cast would always cut towards zero.
int Twips(double cm) { return int(std::lround(cm * platform::kTwipsPerCentimetre)); }

}  // namespace

DokumentFormatDialog::DokumentFormatDialog(const PageFormat& page, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DokumentFormat"));
  setWindowTitle(QStringLiteral("Dokumenten-Format"));
  WideEnoughForTitle(this);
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
  // Starts at "eigenes Format", index 4 after the four papers, and moves only when width and
  // height both match exactly. 11906 by 16838 selects index 0, DIN A4; the same sheet turned to
  // 16838 by 11906 stays at 4.
  int index = paper_->count() - 1;
  for (int i = 0; i < int(std::size(kPapers)); ++i)
    if (kPapers[i].width == page.paperWidth && kPapers[i].height == page.paperHeight) index = i;
  paper_->setCurrentIndex(index);
  // `activated` reports only the user's picks, so a selection made by setCurrentIndex does not
  // overwrite the page's own size.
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
  // OkCancel has already tied accepted to accept(). Left in place, that connection would close the
  // dialog even when the check below refuses the values.
  disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (Result()) return accept();
    platform::MessageBox(QStringLiteral("Mit diesen Rändern bleibt auf dem Papier kein Platz für Text."),
                         QStringLiteral("Textverarbeitung"), platform::MsgIcon::Exclamation);
  });
  layout->addWidget(buttons);
}

void DokumentFormatDialog::PaperChosen(int index) {
  // "eigenes Format" lies past the end of kPapers and leaves the fields as they are.
  if (index < 0 || index >= int(std::size(kPapers))) return;
  width_->setValue(Cm(kPapers[index].width));
  height_->setValue(Cm(kPapers[index].height));
}

std::optional<PageFormat> DokumentFormatDialog::Result() const {
  // The six values are all int, so only their order assigns them: width, height, then left, top,
  // right, bottom.
  const PageFormat page{Twips(width_->value()), Twips(height_->value()), Twips(left_->value()),
                        Twips(top_->value()),   Twips(right_->value()),  Twips(bottom_->value())};
  if (!page.Plausible()) return std::nullopt;
  return page;
}

}  // namespace werkbank::wordproc
