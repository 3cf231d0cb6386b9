/*
 * Offers forty colour squares, twenty for the background and twenty for the text, and stores a
 * choice as soon as it is made. One index from 0 to 39 runs through the code: free functions turn
 * it into a colour, a spoken name, a neighbour or a settings key, and each square's callbacks
 * carry their own. A click or key on a square leads to Choose, which writes the setting and then
 * emits the signal of that half. The dialog stays open meanwhile, so several colours can be tried
 * in a row.
 */
#include "launcher/farbe_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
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
// At 1440 twips to the inch and 96 pixels to the inch, a square is 19 pixels wide and the gap 3.
constexpr int kFieldTwips = 285;
constexpr int kGapTwips = 45;

// Red sits in the lowest byte, unlike in the usual RRGGBB notation: orange, FF 80 00, gives 255 +
// 128 * 256 = 33023.
constexpr long long Rgb(unsigned red, unsigned green, unsigned blue) { return red | (green << 8) | (blue << 16); }

// The colours of one half of the palette in order, each with the name a listener knows it by.
struct NamedColour {
  long long colour;
  const char* name;
};
// The position here is the position in the palette. The settings hold the colour number and not
// the position, so a new order leaves stored choices valid.
constexpr std::array<NamedColour, 20> kColours = {{
    {Rgb(0xFF, 0xFF, 0xFF), "Weiß"},       {Rgb(0xE0, 0xE0, 0xE0), "Hellgrau"},
    {Rgb(0xFF, 0xC0, 0xC0), "Rosa"},       {Rgb(0xFF, 0x00, 0x00), "Rot"},
    {Rgb(0xFF, 0xE0, 0xC0), "Pfirsich"},   {Rgb(0xFF, 0xFF, 0x00), "Gelb"},
    {Rgb(0xC0, 0xFF, 0xFF), "Helltürkis"}, {Rgb(0x00, 0xFF, 0xFF), "Türkis"},
    {Rgb(0x00, 0x00, 0xFF), "Blau"},       {Rgb(0xFF, 0x80, 0xFF), "Hellviolett"},
    {Rgb(0xC0, 0xC0, 0xC0), "Silbergrau"}, {Rgb(0x00, 0x00, 0x00), "Schwarz"},
    {Rgb(0x40, 0x40, 0x40), "Dunkelgrau"}, {Rgb(0x00, 0xC0, 0x00), "Grün"},
    {Rgb(0x00, 0x40, 0x00), "Dunkelgrün"}, {Rgb(0xC0, 0x00, 0xC0), "Violett"},
    {Rgb(0x80, 0x40, 0x40), "Braun"},      {Rgb(0x00, 0x80, 0x80), "Petrol"},
    {Rgb(0xFF, 0x80, 0x00), "Orange"},     {Rgb(0xC0, 0xFF, 0xC0), "Hellgrün"},
}};

// One square of the palette. A click is a press and a release on the square; for the
// keyboard it is Space or Enter, and the arrow keys lead to the neighbouring squares.
class PaletteField : public QFrame {
 public:
  PaletteField(const QColor& colour, std::function<void()> clicked, std::function<void(Qt::Key)> step, QWidget* parent)
      : QFrame(parent), colour_(colour), clicked_(std::move(clicked)), step_(std::move(step)) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setCursor(Qt::PointingHandCursor);
    // Strong focus lets both Tab and a click reach the square, which the key handling below
    // depends on.
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
    if (hasFocus()) {
      // A dotted ring inside the square, dark on light colours and light on dark ones, so
      // that it shows on every colour of the palette.
      painter.setPen(QPen(colour_.lightness() > 128 ? Qt::black : Qt::white, 2, Qt::DotLine));
      painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
    // The base class paints the frame with a painter of its own, and a widget can have only one
    // active at a time; this one must end first. The frame then lies on top of the fill.
    painter.end();
    QFrame::paintEvent(event);
  }
  // Pressing another button resets the mark, so its release does not count as a click.
  void mousePressEvent(QMouseEvent* event) override { pressed_ = event->button() == Qt::LeftButton; }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Letting go outside the square cancels the click, as on a push button.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) clicked_();
  }
  void keyPressEvent(QKeyEvent* event) override {
    const auto key = static_cast<Qt::Key>(event->key());
    // The keys handled here are not passed on: Enter on a square chooses its colour and does not
    // also press the dialog's default button.
    switch (key) {
      case Qt::Key_Space:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // A key held down chooses once, as a button held down clicks once.
        if (!event->isAutoRepeat()) clicked_();
        return;
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down:
        step_(key);
        return;
      default:
        // Keys without a meaning here go on to the base class, so that Escape can still reach the
        // dialog and close it.
        QFrame::keyPressEvent(event);
    }
  }

 private:
  QColor colour_;
  std::function<void()> clicked_;
  std::function<void(Qt::Key)> step_;
  bool pressed_ = false;
};

}  // namespace

// An index outside the palette gives 0, which is also the number of black. The text half repeats
// the twenty colours with its first two exchanged: 20 is light grey and 21 white, while 31 is 31 %
// 20 = 11, black, just as in the background half.
long long PaletteColour(int index) {
  if (index < 0 || index >= kPaletteFields) return 0;
  if (index == 20) return kColours[1].colour;
  if (index == 21) return kColours[0].colour;
  return kColours[static_cast<std::size_t>(index % 20)].colour;
}

bool PaletteSetsBackground(int index) { return index < 20; }

QString ColourName(long long colour) {
  for (const NamedColour& named : kColours)
    if (named.colour == colour) return QString::fromUtf8(named.name);
  // A colour that is not in the table is described by its parts, so 0x808080 reads "Rot 128, Grün
  // 128, Blau 128".
  const QColor parts = platform::ColourFromNumber(colour);
  return QStringLiteral("Rot %1, Grün %2, Blau %3").arg(parts.red()).arg(parts.green()).arg(parts.blue());
}

QString PaletteFieldName(int index) {
  return (PaletteSetsBackground(index) ? QStringLiteral("Hintergrund, ") : QStringLiteral("Schrift, ")) +
         ColourName(PaletteColour(index));
}

// Left and Right stop at the row's ends: from 9, Right stays at 9 although 10 exists, because 10
// begins the next row. Up and Down move by ten and may cross between the halves, as from 12 to 22.
// A step out of the palette, such as Up from 5 to -5, returns the old index, so the result is
// valid whenever the input is.
int PaletteNeighbour(int index, Qt::Key key) {
  const int column = index % kFieldsPerRow;
  int next = index;
  if (key == Qt::Key_Left && column > 0) next = index - 1;
  if (key == Qt::Key_Right && column < kFieldsPerRow - 1) next = index + 1;
  if (key == Qt::Key_Up) next = index - kFieldsPerRow;
  if (key == Qt::Key_Down) next = index + kFieldsPerRow;
  return next >= 0 && next < kPaletteFields ? next : index;
}

// The half decides the key, so background and text colour are stored side by side and a choice in
// one leaves the other alone.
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

  // Builds one half: caption, grid and twenty squares. It may capture by reference because it runs
  // only within the constructor; the callbacks of the squares live longer and therefore hold the
  // index by value.
  const auto addHalf = [&](const QString& labelName, const QString& caption, int firstIndex) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(labelName);
    layout->addWidget(label);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(platform::TwipsToScreenX(kGapTwips));
    grid->setVerticalSpacing(platform::TwipsToScreenY(kGapTwips));
    for (int index = firstIndex; index < firstIndex + 20; ++index) {
      // The neighbour is looked up when the key is pressed, not when the square is built, so a
      // square may lead to one that is created later.
      auto* field = new PaletteField(
          platform::ColourFromNumber(PaletteColour(index)), [this, index] { Choose(index); },
          [this, index](Qt::Key key) { fields_[PaletteNeighbour(index, key)]->setFocus(Qt::OtherFocusReason); }, this);
      field->setObjectName(QStringLiteral("Picture1"));
      platform::Announce(field, PaletteFieldName(index), QAccessible::Button);
      fields_[index] = field;
      field->setProperty("index", index);
      field->setFixedSize(fieldSize);
      // Counted from the start of the half: index 34 in the half from 20 is position 14, row 1,
      // column 4.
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
  // The button only closes the dialog; the choices have been stored one by one before.
  connect(command1, &QPushButton::clicked, this, &QDialog::accept);
  // Enter right after opening still ends the dialog; Tab leads into the palette.
  command1->setFocus();

  adjustSize();
  platform::CentreOnScreen(this);
}

void Farbe::Choose(int index) {
  // The result is not used: the user is told of a failed write, and the signal below still goes
  // out with the chosen colour.
  platform::TellIfNotWritten(StorePaletteChoice(index), SettingsFilePath(kWerkbankSettings));
  const QColor colour = platform::ColourFromNumber(PaletteColour(index));
  if (PaletteSetsBackground(index))
    emit backgroundChosen(colour);
  else
    emit textColourChosen(colour);
}

}  // namespace werkbank::launcher
