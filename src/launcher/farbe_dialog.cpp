#include "launcher/farbe_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <functional>

#include "platform/ui/centre_on_screen.h"
#include "platform/ui/colour.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"
#include "settings/settings_store.h"

namespace werkbank::launcher {
namespace {

constexpr int kFieldsPerRow = 10;
constexpr int kFieldTwips = 285;
constexpr int kGapTwips = 45;

constexpr long long Rgb(unsigned red, unsigned green, unsigned blue) { return red | (green << 8) | (blue << 16); }

constexpr std::array<long long, 20> kColours = {
    Rgb(0xFF, 0xFF, 0xFF), Rgb(0xE0, 0xE0, 0xE0), Rgb(0xFF, 0xC0, 0xC0), Rgb(0xFF, 0x00, 0x00), Rgb(0xFF, 0xE0, 0xC0),
    Rgb(0xFF, 0xFF, 0x00), Rgb(0xC0, 0xFF, 0xFF), Rgb(0x00, 0xFF, 0xFF), Rgb(0x00, 0x00, 0xFF), Rgb(0xFF, 0x80, 0xFF),
    Rgb(0xC0, 0xC0, 0xC0), Rgb(0x00, 0x00, 0x00), Rgb(0x40, 0x40, 0x40), Rgb(0x00, 0xC0, 0x00), Rgb(0x00, 0x40, 0x00),
    Rgb(0xC0, 0x00, 0xC0), Rgb(0x80, 0x40, 0x40), Rgb(0x00, 0x80, 0x80), Rgb(0xFF, 0x80, 0x00), Rgb(0xC0, 0xFF, 0xC0),
};

// One square of the palette; a click is a press and a release on the square.
class PaletteField : public QFrame {
 public:
  PaletteField(const QColor& colour, std::function<void()> clicked, QWidget* parent)
      : QFrame(parent), colour_(colour), clicked_(std::move(clicked)) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter(this).fillRect(rect(), colour_);
    QFrame::paintEvent(event);
  }
  void mousePressEvent(QMouseEvent* event) override { pressed_ = event->button() == Qt::LeftButton; }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) clicked_();
  }

 private:
  QColor colour_;
  std::function<void()> clicked_;
  bool pressed_ = false;
};

}  // namespace

long long PaletteColour(int index) {
  if (index < 0 || index >= kPaletteFields) return 0;
  if (index == 20) return kColours[1];
  if (index == 21) return kColours[0];
  return kColours[static_cast<std::size_t>(index % 20)];
}

bool PaletteSetsBackground(int index) { return index < 20; }

bool StorePaletteChoice(int index) {
  return WriteSetting(kWerkbankSettings, QStringLiteral("Farbe"),
                      PaletteSetsBackground(index) ? QStringLiteral("Hinter") : QStringLiteral("Vorder"),
                      PaletteColour(index));
}

Farbe::Farbe(QWidget* parent) : QDialog(parent, platform::kDialogFrame) {
  setObjectName(QStringLiteral("Farbe"));
  setWindowTitle(QStringLiteral("Farbeinstellung"));

  const QSize fieldSize(platform::TwipsToScreenX(kFieldTwips), platform::TwipsToScreenY(kFieldTwips));
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  const auto addHalf = [&](const QString& labelName, const QString& caption, int firstIndex) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(labelName);
    layout->addWidget(label);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(platform::TwipsToScreenX(kGapTwips));
    grid->setVerticalSpacing(platform::TwipsToScreenY(kGapTwips));
    for (int index = firstIndex; index < firstIndex + 20; ++index) {
      auto* field = new PaletteField(
          platform::ColourFromNumber(PaletteColour(index)), [this, index] { Choose(index); }, this);
      field->setObjectName(QStringLiteral("Picture1"));
      const QColor colour = platform::ColourFromNumber(PaletteColour(index));
      platform::Announce(field,
                         QStringLiteral("%1 Rot %2, Grün %3, Blau %4")
                             .arg(caption.chopped(1))
                             .arg(colour.red(), 2, 16, QChar(u'0'))
                             .arg(colour.green(), 2, 16, QChar(u'0'))
                             .arg(colour.blue(), 2, 16, QChar(u'0'))
                             .toUpper(),
                         QAccessible::Button);
      field->setProperty("index", index);
      field->setFixedSize(fieldSize);
      const int position = index - firstIndex;
      grid->addWidget(field, position / kFieldsPerRow, position % kFieldsPerRow);
    }
    layout->addLayout(grid);
  };
  addHalf(QStringLiteral("Label1"), QStringLiteral("Hintergrundfarbe:"), 0);
  layout->addSpacing(8);
  addHalf(QStringLiteral("Label2"), QStringLiteral("Schriftfarbe:"), 20);
  layout->addSpacing(8);

  auto* command1 = new QPushButton(QStringLiteral("&Beenden"), this);
  command1->setObjectName(QStringLiteral("Command1"));
  command1->setDefault(true);
  layout->addLayout(platform::CentredRow({command1}));
  connect(command1, &QPushButton::clicked, this, &QDialog::accept);

  adjustSize();
  platform::CentreOnScreen(this);
}

void Farbe::Choose(int index) {
  platform::TellIfNotWritten(StorePaletteChoice(index), SettingsFilePath(kWerkbankSettings));
  const QColor colour = platform::ColourFromNumber(PaletteColour(index));
  if (PaletteSetsBackground(index))
    emit backgroundChosen(colour);
  else
    emit textColourChosen(colour);
}

}  // namespace werkbank::launcher
