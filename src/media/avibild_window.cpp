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
  setFixedSize(std::max(picture.width() + platform::TwipsToScreenX(100), platform::TitleBarWidth(*this)),
               picture.height() + platform::TwipsToScreenY(350));
  platform::CentreOnScreen(this);
}

bool Avibild::eventFilter(QObject* watched, QEvent* event) {
  // The filter is installed on the picture label alone, so `watched` needs no check here.
  if (event->type() == QEvent::MouseButtonRelease) {
    close();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace werkbank::media
