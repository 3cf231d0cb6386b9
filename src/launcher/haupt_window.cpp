#include "launcher/haupt_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QThread>
#include <QVBoxLayout>

#include "launcher/background_music.h"
#include "launcher/farbe_dialog.h"
#include "launcher/info_dialog.h"
#include "launcher/media_control.h"
#include "launcher/musikform_dialog.h"
#include "launcher/printer_memory.h"
#include "launcher/program_state.h"
#include "launcher/start_dialog.h"
#include "launcher/tile_table.h"
#include "platform/core/app_directory.h"
#include "platform/media/cd_drive.h"
#include "platform/print/printer_setup.h"
#include "platform/ui/colour.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/open_document.h"
#include "platform/ui/svg_picture.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"
#include "settings/settings_store.h"

namespace werkbank::launcher {
namespace {

using platform::ScreenToTwipsX;
using platform::ScreenToTwipsY;
using platform::TwipsToScreenX;
using platform::TwipsToScreenY;

struct TileLook {
  const char* label;
  const char* caption;
  const char* picture;
  const char* artwork;
};

// Tile n (Pic<n>) has these names; the odd numbering of labels and pictures is the one the
// rest of the suite knows them by.
constexpr std::array<TileLook, kTileCount> kTiles = {{
    {"Label4", "Adressen", "Image5", "adressen"},
    {"Label6", "Text", "Image8", "text"},
    {"Label5", "Kalender", "Image3", "kalender"},
    {"Label9", "Visites", "Image10", "visites"},
    {"Label3", "Bild-View", "Image1", "bildview"},
    {"Label1", "Icon-View", "Image2", "iconview"},
    {"Label8", "Audio-CD", "Image9", "audiocd"},
    {"Label10", "AVI", "Image6", "avi"},
    {"Label2", "Schublade", "Image4", "schublade"},
    {"Label7", "Wave", "Image7", "wave"},
}};

// A tile's size; the stored positions were laid out for tiles of about this size.
constexpr int kTileWidthTwips = 780;
constexpr int kTileHeightTwips = 780;
constexpr int kPictureTwips = 480;

// The stored width and height are those of the whole window with its frame, caption and
// menu line, as the old platform measured them. Fixed allowances for these keep the
// values stable from run to run, and the tile area as large as it always was, whatever
// frame the desktop draws and however high its menu bar is.
constexpr int kFrameWidthTwips = 120;
constexpr int kFrameHeightTwips = 390;
constexpr int kMenuLineTwips = 300;

void Paint(QWidget* widget, const QColor& background, const QColor* text = nullptr) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, background);
  if (text) palette.setColor(QPalette::WindowText, *text);
  widget->setAutoFillBackground(true);
  widget->setPalette(palette);
}

}  // namespace

Haupt::Haupt(platform::MusicPlayer& musicPlayer, QWidget* parent)
    : QMainWindow(parent, platform::kFixedWindowFrame), music_(new MediaControl(musicPlayer, this)) {
  setObjectName(QStringLiteral("haupt"));
  setWindowTitle(QStringLiteral("Werkbanker"));
  // Task bars name a window by its icon name; without one some take the program's class.
  setWindowIconText(windowTitle());
  setCentralWidget(new QWidget(this));
  centralWidget()->setObjectName(QStringLiteral("hauptFlaeche"));
  // The window has the size of its tile area and menu: the stored size, nothing to drag.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  BuildTiles();
  BuildMenu();
  music_->hide();
  connect(music_, &MediaControl::Done, this, [this] { RepeatBackgroundMusic(*music_); });
  background_ = platform::ColourFromNumber(kDefaultBackground);
  text_ = platform::ColourFromNumber(kDefaultTextColour);
  ApplyTileColours();
}

void Haupt::BuildTiles() {
  const int pictureSize = TwipsToScreenX(kPictureTwips);
  for (int i = 0; i < kTileCount; ++i) {
    const TileLook& look = kTiles[i];
    Tile& tile = tiles_[i];
    auto* frame = new QFrame(centralWidget());
    frame->setObjectName(QStringLiteral("Pic%1").arg(i + 1));
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setFixedSize(TwipsToScreenX(kTileWidthTwips), TwipsToScreenY(kTileHeightTwips));
    tile.frame = frame;
    const QString caption = QString::fromUtf8(look.caption);
    // For the keyboard and a screen reader a tile is a button that opens what it is named for.
    platform::Announce(frame, caption, QAccessible::Button);
    frame->setFocusPolicy(Qt::StrongFocus);
    tile.picture = platform::NamedPicture(QString::fromLatin1(look.picture), caption, frame);
    tile.picture->setAlignment(Qt::AlignCenter);
    tile.picture->setPixmap(platform::SvgPicture(
        QStringLiteral(":/artwork/%1.svg").arg(QString::fromLatin1(look.artwork)), pictureSize, devicePixelRatioF()));
    tile.label = new QLabel(caption, frame);
    tile.label->setObjectName(QString::fromLatin1(look.label));
    tile.label->setAlignment(Qt::AlignCenter);
    // Small type, as on a desktop icon, so that the longest caption fits its tile.
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(7.5);
    tile.label->setFont(small);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(1, 3, 1, 1);
    column->setSpacing(0);
    column->addWidget(tile.picture, 1);
    column->addWidget(tile.label);
    for (QWidget* part :
         {static_cast<QWidget*>(frame), static_cast<QWidget*>(tile.picture), static_cast<QWidget*>(tile.label)})
      part->installEventFilter(this);
    // A screen reader reads the tip as the tile's description, so it names the keys too.
    frame->setToolTip(QStringLiteral("Doppelklick, Eingabe- oder Leertaste öffnet „%1“; Tab- und Pfeiltasten "
                                     "wechseln die Kachel; mit der Maus verschieben")
                          .arg(tile.label->text()));
  }
  placed_ = DefaultLauncherLayout();
  ApplyWindowGeometry(placed_.window);
  for (int i = 0; i < kTileCount; ++i) PlaceTile(i, placed_.tiles[i]);
}

void Haupt::BuildMenu() {
  QMenu* menu = menuBar()->addMenu(QStringLiteral("Diverses"));
  menu->setObjectName(QStringLiteral("mnu_ein"));
  const auto item = [&](const char* name, const QString& caption, auto&& action) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, action);
    return a;
  };
  const auto separator = [&](const char* name) { menu->addSeparator()->setObjectName(QString::fromLatin1(name)); };

  item("mnu_liesmich", QStringLiteral("Liesmich..."), [this] { OpenReadMe(); });
  separator("mnu_strich6");
  item("mnu_Hinter", QStringLiteral("Farbeinstellung..."), [this] { OpenColourDialog(); });
  separator("mnu_Strich3");
  item("mnu_drucker", QStringLiteral("Drucker-Einstellung..."), [] { platform::ShowPrinterSetup(); });
  separator("mnu_strich2");
  item("mnu_sichern", QStringLiteral("Daten-Sicherung..."), [this] {
    OpenMenuItem(QStringLiteral("mnu_sichern"), this);
  })->setEnabled(MenuItemRegistered(QStringLiteral("mnu_sichern")));
  separator("mnu_strich5");
  soundItem_ = item("mnu_sound", QStringLiteral("Sound"), [this] { ToggleSound(); });
  soundItem_->setCheckable(true);
  soundItem_->setChecked(State().soundSwitch);
  item("mnu_musik", QStringLiteral("Hintergrund-Musik ..."), [this] { OpenMusicDialog(); });
  separator("mnu_strich4");
  item("mnu_start", QStringLiteral("Starteinstellungen..."), [this] { OpenStartDialog(); });
  item("mnu_grund", QStringLiteral("Grundeinstellung"), [this] { ResetLayout(); });
  separator("mnu_strich");
  item("mnu_info", QStringLiteral("Info über Werkbank..."), [this] { ShowAbout(); });
  separator("mnu_Strich1");
  item("mnu_Ende", QStringLiteral("ENDE"), [this] { close(); });

  // The music control sits in the menu bar, where it is seen without taking tile space.
  menuBar()->setCornerWidget(music_, Qt::TopRightCorner);
}

void Haupt::RestoreFromSettings() {
  background_ = platform::ColourFromNumber(ReadBackgroundColour());
  text_ = platform::ColourFromNumber(ReadTextColour());
  ApplyTileColours();
  const LauncherLayout layout = ReadLauncherLayout();
  ApplyWindowGeometry(layout.window);
  for (int i = 0; i < kTileCount; ++i) PlaceTile(i, layout.tiles[i]);
  State().startState =
      ReadSetting(kWerkbankSettings, QStringLiteral("Start"), QStringLiteral("Status"), "0").trimmed() == u"1" ? 1 : 0;
  setWindowState(State().startState == 1 ? Qt::WindowMinimized : Qt::WindowNoState);
  State().soundSwitch = ReadSwitch(QStringLiteral("Sound"), QStringLiteral("Ton"), true);
  soundItem_->setChecked(State().soundSwitch);
  State().musicStartPending = true;
  // The printer chosen in an earlier run is the program's printer again.
  platform::SetPrinterMemory(SettingsPrinterMemory());
}

void Haupt::ApplyWindowGeometry(const QRect& twips) {
  placed_.window = twips;
  placedPixels_ = QRect(TwipsToScreenX(twips.left()), TwipsToScreenY(twips.top()),
                        std::max(1, TwipsToScreenX(twips.width() - kFrameWidthTwips)),
                        std::max(1, TwipsToScreenY(twips.height() - kFrameHeightTwips - kMenuLineTwips)));
  move(placedPixels_.topLeft());
  centralWidget()->setFixedSize(placedPixels_.size());
  // Sized now, not by the first show: sizing a window while it is shown drops the minimised
  // start state, and the window manager would map it as a normal window.
  adjustSize();
}

void Haupt::PlaceTile(int index, QPoint twips) {
  placed_.tiles[index] = twips;
  placedTilePixels_[index] = QPoint(TwipsToScreenX(twips.x()), TwipsToScreenY(twips.y()));
  tiles_[index].frame->move(placedTilePixels_[index]);
}

LauncherLayout Haupt::CurrentLayout() const {
  LauncherLayout layout = placed_;
  const bool normal = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
  const QRect client = normal || !normalGeometry().isValid() ? geometry() : normalGeometry();
  const QPoint frameOffset = geometry().topLeft() - frameGeometry().topLeft();
  const QPoint topLeft = client.topLeft() - frameOffset;
  if (topLeft != placedPixels_.topLeft()) {
    layout.window.moveLeft(ScreenToTwipsX(topLeft.x()));
    layout.window.moveTop(ScreenToTwipsY(topLeft.y()));
  }
  const QSize area = centralWidget()->size();
  if (area.width() != placedPixels_.width()) layout.window.setWidth(ScreenToTwipsX(area.width()) + kFrameWidthTwips);
  if (area.height() != placedPixels_.height())
    layout.window.setHeight(ScreenToTwipsY(area.height()) + kFrameHeightTwips + kMenuLineTwips);
  for (int i = 0; i < kTileCount; ++i) {
    const QPoint now = tiles_[i].frame->pos();
    if (now.x() != placedTilePixels_[i].x()) layout.tiles[i].setX(ScreenToTwipsX(now.x()));
    if (now.y() != placedTilePixels_[i].y()) layout.tiles[i].setY(ScreenToTwipsY(now.y()));
  }
  return layout;
}

void Haupt::ApplyTileColours() {
  Paint(centralWidget(), background_);
  for (const Tile& tile : tiles_) {
    Paint(tile.frame, background_);
    Paint(tile.picture, background_);
    Paint(tile.label, background_, &text_);
  }
}

void Haupt::SetBackgroundColour(const QColor& colour) {
  background_ = colour;
  ApplyTileColours();
  update();
}

void Haupt::SetTextColour(const QColor& colour) {
  text_ = colour;
  ApplyTileColours();
  update();
}

void Haupt::ResetLayout() {
  background_ = platform::ColourFromNumber(kDefaultBackground);
  text_ = platform::ColourFromNumber(kDefaultTextColour);
  setWindowState(Qt::WindowNoState);
  State().startState = 0;
  platform::TellIfNotWritten(
      WriteSetting(kWerkbankSettings, QStringLiteral("Farbe"), QStringLiteral("Hinter"), kDefaultBackground) &&
          WriteSetting(kWerkbankSettings, QStringLiteral("Farbe"), QStringLiteral("Vorder"), kDefaultTextColour) &&
          WriteSetting(kWerkbankSettings, QStringLiteral("Start"), QStringLiteral("Status"), QStringLiteral("0")),
      SettingsFilePath(kWerkbankSettings));
  const LauncherLayout defaults = DefaultLauncherLayout();
  ApplyWindowGeometry(defaults.window);
  for (int i = 0; i < kTileCount; ++i) PlaceTile(i, defaults.tiles[i]);
  SaveLayout(defaults);
  update();
  ApplyTileColours();
}

void Haupt::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) OnActivate();
}

void Haupt::OnActivate() {
  ApplyTileColours();
  RunMusicActivationSteps(*music_);
  platform::SetMousePointer(platform::MousePointer::Normal);
}

void Haupt::closeEvent(QCloseEvent* event) {
  // Windows still open close with their own closing steps first: the entry dialog and the
  // address window save what they show when they close, and ending the program without
  // that would lose what the user typed last. One that refuses (the user wants to keep a
  // card that could not be saved) keeps the program running.
  while (QWidget* modal = QApplication::activeModalWidget()) {
    if (modal == this || !modal->close()) {
      event->ignore();
      return;
    }
  }
  if (!CloseTileWindows()) {
    event->ignore();
    return;
  }
  const LauncherLayout layout = CurrentLayout();  // the normal geometry, even when maximised
  setWindowState(Qt::WindowNoState);
  SaveLayout(layout);
  event->accept();
  // Ending the launcher ends the program at once, whatever other window is open. (Outside
  // any event loop there is nothing to end, and exit() would make the next loop return at
  // once.)
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

bool Haupt::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::FocusIn || type == QEvent::FocusOut) {
    for (int i = 0; i < kTileCount; ++i)
      if (watched == tiles_[i].frame) return TileKey(i, event);
    return QMainWindow::eventFilter(watched, event);
  }
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonDblClick)
    return QMainWindow::eventFilter(watched, event);
  for (int i = 0; i < kTileCount; ++i) {
    Tile& tile = tiles_[i];
    if (watched != tile.frame && watched != tile.picture && watched != tile.label) continue;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    if (type == QEvent::MouseButtonPress) {
      dragOrigin_ = at;
    } else if (type == QEvent::MouseMove) {
      // The pressed control moves with the tile, so the pointer keeps its place on it.
      if (mouse->buttons() != Qt::NoButton) tile.frame->move(tile.frame->pos() + at - dragOrigin_);
    } else {
      const TilePart part = watched == tile.picture ? TilePart::Picture
                            : watched == tile.label ? TilePart::Label
                                                    : TilePart::Tile;
      OpenTile(i + 1, part);
    }
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

bool Haupt::TileKey(int index, QEvent* event) {
  QFrame* frame = static_cast<QFrame*>(tiles_[index].frame);
  if (event->type() != QEvent::KeyPress) {
    // The tile with the focus looks pressed in.
    frame->setFrameShadow(event->type() == QEvent::FocusIn ? QFrame::Sunken : QFrame::Raised);
    return false;
  }
  switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      OpenTile(index + 1, TilePart::Tile);
      return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
      tiles_[(index + 1) % kTileCount].frame->setFocus(Qt::TabFocusReason);
      return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
      tiles_[(index + kTileCount - 1) % kTileCount].frame->setFocus(Qt::BacktabFocusReason);
      return true;
    default:
      return false;
  }
}

void Haupt::OpenTile(int tile, TilePart part) { launcher::OpenTile(tile, this, part); }

void Haupt::ToggleSound() {
  State().soundSwitch = !State().soundSwitch;
  platform::TellIfNotWritten(WriteSwitch(QStringLiteral("Sound"), QStringLiteral("Ton"), State().soundSwitch),
                             SettingsFilePath(kWerkbankSettings));
  soundItem_->setChecked(State().soundSwitch);
}

void Haupt::ShowAbout() {
  Info info(this);
  info.exec();
}

void Haupt::OpenReadMe() {
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  platform::OpenDocument(platform::AppFilePath(QStringLiteral("Liesmich.doc")));
  platform::SetMousePointer(platform::MousePointer::Normal);
}

void Haupt::OpenColourDialog() {
  Farbe dialog(this);
  connect(&dialog, &Farbe::backgroundChosen, this, &Haupt::SetBackgroundColour);
  connect(&dialog, &Farbe::textColourChosen, this, &Haupt::SetTextColour);
  dialog.exec();
}

void Haupt::OpenMusicDialog() {
  Musikform dialog(this);
  connect(&dialog, &Musikform::musicCloseRequested, this, [this] { music_->SetCommand(QStringLiteral("close")); });
  dialog.exec();
}

void Haupt::OpenStartDialog() {
  Start_ dialog(this);
  dialog.exec();
}

void EjectCdTray() {
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  platform::EjectDefaultCdDrive();
  platform::SetMousePointer(platform::MousePointer::Normal);
}

void RegisterLauncherTiles() {
  RegisterTile(9, {[](QWidget*, TilePart) { EjectCdTray(); }, {}});
}

}  // namespace werkbank::launcher
