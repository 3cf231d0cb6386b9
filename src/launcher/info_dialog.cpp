/*
 * Builds the about box, a picture beside two lines of text and an O.k. button, and sets its place
 * on the screen whenever it is shown.
 */
#include "launcher/info_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/centre_on_screen.h"
#include "platform/ui/svg_picture.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"

namespace werkbank::launcher {

Info::Info(QWidget* parent) : QDialog(parent, platform::kDialogFrame) {
  setObjectName(QStringLiteral("info"));
  setWindowTitle(QStringLiteral("info"));
  auto* picture = platform::NamedPicture(QStringLiteral("Image1"), QStringLiteral("Werkbanker"), this);
  picture->setPixmap(
      platform::SvgPicture(QStringLiteral(":/artwork/info.svg"), platform::TwipsToScreenX(1440), devicePixelRatioF()));

  auto* program = new QLabel(QStringLiteral("Programm:     Werkbanker"), this);
  program->setObjectName(QStringLiteral("Label1"));
  auto* version = new QLabel(QStringLiteral("Version:  1.0"), this);
  version->setObjectName(QStringLiteral("Label2"));
  auto* ok = new QPushButton(QStringLiteral("&O.k."), this);
  ok->setObjectName(QStringLiteral("Command1"));
  // The default button answers Enter, so the keyboard closes the box the same way as a click.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* texts = new QVBoxLayout;
  // The equal stretches above and below the two lines centre them in the height left over by the
  // button.
  texts->addStretch();
  texts->addWidget(program);
  texts->addWidget(version);
  texts->addStretch();
  texts->addWidget(ok, 0, Qt::AlignRight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(18, 18, 18, 18);
  row->setSpacing(18);
  row->addWidget(picture);
  row->addLayout(texts);
  // This must come after everything is in the layouts, because the size hint is worked out from
  // their contents.
  setFixedSize(sizeHint());
}

void Info::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred, and a little above the middle of the screen.
  platform::CentreOnScreen(this);
  // Moves up from the centred position, so the centring must come first; at 96 dpi 210 twips are
  // 14 pixels.
  move(x(), y() - platform::TwipsToScreenY(210));
}

}  // namespace werkbank::launcher
