#include "media/avibild_window.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/centre_on_screen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"

namespace werkbank::media {
namespace {

// What the title bar needs for the caption: its text beside the window's icon and close box
// and their margins. The window manager draws it in a font of its own, which the program
// cannot ask for: most take a bold one, larger than that of the windows.
int CaptionWidth(const QWidget& window) {
  QFont title = window.font();
  title.setBold(true);
  title.setPointSizeF(title.pointSizeF() * 1.5);
  const QFontMetrics metrics(title);
  return metrics.horizontalAdvance(window.windowTitle()) + 4 * (metrics.height() + 8);
}

}  // namespace

Avibild::Avibild(const QImage& picture, QWidget* parent) : QDialog(parent, platform::kDialogFrame) {
  setObjectName(QStringLiteral("avibild"));
  setWindowTitle(QStringLiteral("Dieses Bild ist in der Zwischenablage"));
  QLabel* test = platform::NamedPicture(QStringLiteral("Test"), QStringLiteral("Bild aus dem Video"), this);
  test->setPixmap(QPixmap::fromImage(picture));
  test->setFixedSize(picture.size());
  test->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(test, 0, Qt::AlignCenter);
  // A small picture would cut the caption short in the title bar.
  setFixedSize(std::max(picture.width() + platform::TwipsToScreenX(100), CaptionWidth(*this)),
               picture.height() + platform::TwipsToScreenY(350));
  platform::CentreOnScreen(this);
}

bool Avibild::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    close();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace werkbank::media
