/*
 * Builds a frameless dialog over a whole screen and ends it as accepted on a mouse release or key
 * press.
 */
#include "media/vollbild_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "media/picture_label.h"
#include "platform/ui/widget_helpers.h"

namespace werkbank::media {

Vollbild::Vollbild(const QImage& picture, QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("Vollbild"));
  setWindowTitle(QStringLiteral("Vollbild"));
  // Prefers the parent's screen; without any screen a size of 1024x768 stands in.
  const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  setGeometry(area);
  QLabel* label = platform::NamedPicture(QStringLiteral("Picture1"), QStringLiteral("Bild"), this);
  label->setAlignment(Qt::AlignCenter);
  // The label covers the dialog, so clicks must pass through it to mouseReleaseEvent.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  // ShowPicture measures the label, so its size has to be fixed before that call.
  label->setFixedSize(area.size());
  ShowPicture(label, picture);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label, 0, Qt::AlignCenter);
}

void Vollbild::mouseReleaseEvent(QMouseEvent*) { accept(); }

// QDialog's own handler is not called, so Escape accepts as well instead of rejecting.
void Vollbild::keyPressEvent(QKeyEvent*) { accept(); }

}  // namespace werkbank::media
