/*
 * Asks what to print: the file alone, the file with its letterhead or a serial letter. Each button
 * stores its own Choice in choice_ and then closes the dialog, which ends exec() in Ask. Ask sets
 * None beforehand, so Escape or the window's close button counts as a cancel, and a dialog asked
 * again does not return its previous answer.
 */
#include "wordproc/druck_auswahl_dialog.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/centre_on_screen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/widget_helpers.h"
#include "wordproc/dialog_parts.h"

namespace werkbank::wordproc {

namespace {

// The print choice's picture: a letter on its letterhead.
QPixmap LetterPicture() {
  QPixmap picture(64, 80);
  // A new pixmap has undefined contents; the transparent fill lets the panel show around the
  // sheet.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  // The half coordinates centre the one-pixel pen on whole pixels, which keeps the edge sharp
  // under antialiasing. The left edge at 4.5 covers column 4, so the blue band below can start at
  // 5, just inside the outline.
  painter.drawRect(QRectF(4.5, 2.5, 52, 74));
  painter.fillRect(QRectF(5, 3, 51, 12), QColor(0, 70, 140));
  painter.setPen(QPen(QColor(0, 70, 140), 1));
  for (int line = 0; line < 3; ++line) painter.drawLine(QPointF(10, 22 + 4 * line), QPointF(30, 22 + 4 * line));
  painter.setPen(QPen(Qt::gray, 1));
  // Seven lines, 4 pixels apart, run from y 42 to 66 and end above the sheet's lower edge at 76.5.
  for (int line = 0; line < 7; ++line) painter.drawLine(QPointF(10, 42 + 4 * line), QPointF(50, 42 + 4 * line));
  return picture;
}

}  // namespace

Druck_Auswahl::Druck_Auswahl(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Druck_Auswahl"));
  setWindowTitle(QStringLiteral("Bitte auswählen !"));
  WideEnoughForTitle(this);
  setWindowFlags(platform::kDialogFrame);
  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("SSPanel1"));
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  QLabel* picture = platform::NamedPicture(QStringLiteral("Anzeige1"), QStringLiteral("Brief mit Briefkopf"), panel);
  picture->setPixmap(LetterPicture());
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->addWidget(picture, 0, Qt::AlignCenter);

  // Builds one button and ties it to its answer. The inner lambda copies `choice`, since the
  // parameter is gone by the time of a click, and stores it before accept() or reject() lets Ask
  // go on.
  const auto button = [this](const char* name, const QString& caption, Choice choice) {
    QPushButton* b = platform::NamedButton(QString::fromLatin1(name), caption, this);
    // Keeps a focused button from becoming the default, so Enter stays with thisFile, which is
    // made the default below.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, choice] {
      choice_ = choice;
      choice == Choice::None ? reject() : accept();
    });
    return b;
  };
  QPushButton* thisFile = button("Command3d1", QStringLiteral("Diese &Datei drucken"), Choice::ThisFile);
  QPushButton* letterhead = button("SSCommand1", QStringLiteral("mit &Briefkopf drucken "), Choice::WithLetterhead);
  QPushButton* serial =
      button("cmdSerienbrief", QStringLiteral("&Serienbrief an alle Karten..."), Choice::SerialLetter);
  QPushButton* cancel = button("SSCommand2", QStringLiteral("A&bbrechen"), Choice::None);
  thisFile->setDefault(true);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {thisFile, letterhead, serial, cancel}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(panel);
  layout->addLayout(buttons);
  // Ties the window to the layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

Druck_Auswahl::Choice Druck_Auswahl::Ask() {
  choice_ = Choice::None;
  exec();
  return choice_;
}

void Druck_Auswahl::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Waits for the show, when the layout has given the window its size.
  platform::CentreOnScreen(this);
}

void Druck_Auswahl::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Clears an hourglass pointer that was still set when the dialog opened.
  NormalPointerWhenActive(this, event);
}

}  // namespace werkbank::wordproc
