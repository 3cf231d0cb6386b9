/*
 * Plays an audio CD through a media device and shows its tracks and times. Each time the window
 * becomes active it tries to open the device, which does nothing if it is open already. The
 * control bar reports finished buttons to `OnButton`, which sets the update interval, and its
 * `Status` signal runs `Refresh`, which reads the device into the labels. The device is shared
 * with the bar, and the load button is disabled after a successful open and enabled again by
 * `Eject`.
 */
#include "media/cd_player_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "media/media_control_bar.h"
#include "media/time_text.h"
#include "platform/media/media_device.h"
#include "platform/ui/centre_on_screen.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/widget_helpers.h"

namespace werkbank::media {
namespace {

// Given to the bar on Play and after `Eject` has reopened the device; Pause, Stop and the start of
// `Eject` set 0.
constexpr int kPlayingInterval = 1000;

// The minimum width and the right alignment keep the values lined up in their column while the
// number of digits changes.
QLabel* Value(const char* name, const QString& text, QWidget* parent) {
  QLabel* label = platform::NamedLabel(QString::fromLatin1(name), text, parent);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setMinimumWidth(56);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// The label is repainted at once, so the times move while events wait.
void Show(QLabel* label, const QString& text) {
  label->setText(text);
  label->repaint();
}

}  // namespace

// The device is held by reference, here and in the control bar, so it has to outlive the window.
// It is not opened here but in `changeEvent`, when the window becomes active.
CDPlayer::CDPlayer(platform::MediaDevice& device, const QString& medium, QWidget* parent)
    : QDialog(parent, platform::kFixedWindowFrame),
      device_(device),
      medium_(medium),
      bar_(new MediaControlBar(device, this)),
      load_(platform::NamedButton(QStringLiteral("Command1"), QStringLiteral(" &Lade"), this)),
      tracks_(Value("Infotracks", QStringLiteral(" 0"), this)),
      total_(Value("ZeitGesamt", QStringLiteral("0:00"), this)),
      played_(Value("ZeitGespielt", QStringLiteral("0:00"), this)),
      rest_(Value("GesamtRest", QStringLiteral("0:00"), this)),
      track_(Value("InfoTrack", QStringLiteral(" 0"), this)),
      trackLength_(Value("zeittitel", QStringLiteral("0:00"), this)),
      trackPlayed_(Value("TitelGespielt", QStringLiteral("0:00"), this)),
      trackRest_(Value("Titelrest", QStringLiteral("0:00"), this)) {
  setObjectName(QStringLiteral("CDPlayer"));
  setWindowTitle(QStringLiteral("Audio-Cdplayer "));
  bar_->setObjectName(QStringLiteral("MMControl1"));
  bar_->ShowOnly({MediaControlBar::Button::Prev, MediaControlBar::Button::Next, MediaControlBar::Button::Play,
                  MediaControlBar::Button::Pause, MediaControlBar::Button::Stop, MediaControlBar::Button::Eject});

  QLabel* title = platform::NamedLabel(QStringLiteral("picTitel"), QStringLiteral("Audio-CD"), this);
  QFont big = title->font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  title->setFont(big);
  QLabel* disc = platform::NamedPicture(QStringLiteral("picCD"), QStringLiteral("CD"), this);
  disc->setPixmap(style()->standardIcon(QStyle::SP_DriveCDIcon).pixmap(48, 48));
  QLabel* speaker = platform::NamedPicture(QStringLiteral("Picture1"), QStringLiteral("Lautsprecher"), this);
  speaker->setPixmap(style()->standardIcon(QStyle::SP_MediaVolume).pixmap(32, 32));

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  // `rightCaption` may be null: row 2 passes none, so column 2 stays empty there and the value
  // still goes to column 3.
  const auto addRow = [&](int row, QLabel* leftCaption, QLabel* left, QLabel* rightCaption, QLabel* right) {
    grid->addWidget(leftCaption, row, 0);
    grid->addWidget(left, row, 1);
    if (rightCaption) grid->addWidget(rightCaption, row, 2);
    grid->addWidget(right, row, 3);
  };
  addRow(0, platform::NamedLabel(QStringLiteral("lblGesamtTracks"), QStringLiteral("Gesamt-Tracks:"), this), tracks_,
         platform::NamedLabel(QStringLiteral("Label5"), QStringLiteral("Track"), this), track_);
  addRow(1, platform::NamedLabel(QStringLiteral("lblSpielzeit"), QStringLiteral("Spielzeit gesamt:"), this), total_,
         platform::NamedLabel(QStringLiteral("Label4"), QStringLiteral("Länge:"), this), trackLength_);
  addRow(2, platform::NamedLabel(QStringLiteral("lblGespielt"), QStringLiteral("davon gespielt:"), this), played_,
         nullptr, trackPlayed_);
  addRow(3, platform::NamedLabel(QStringLiteral("lblRest"), QStringLiteral("noch zu spielen:"), this), rest_,
         platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("Aktueller Titel:"), this), trackRest_);

  auto* head = new QHBoxLayout;
  head->addWidget(disc);
  head->addWidget(title, 1);
  head->addWidget(speaker);
  auto* controls = new QHBoxLayout;
  controls->addStretch();
  controls->addWidget(bar_);
  controls->addStretch();
  QPushButton* end = platform::NamedButton(QStringLiteral("CDEnd"), QStringLiteral("&CD-Player beenden"), this);
  QPushButton* minimise = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("&Fenster schließen"), this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addLayout(grid);
  layout->addLayout(controls);
  layout->addLayout(platform::CentredRow({load_, minimise, end}));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(load_, &QPushButton::clicked, this, [this] { OpenDevice(); });
  // Ending goes back to the first track before the dialog closes, whereas the other button only
  // minimises the window and leaves the device alone.
  connect(end, &QPushButton::clicked, this, [this] {
    RunStop();
    accept();
  });
  connect(minimise, &QPushButton::clicked, this, &QWidget::showMinimized);
  // The button travels as an `int` because the header only forward-declares `MediaControlBar`, so
  // its nested enum cannot be named in the declaration of `OnButton`.
  connect(bar_, &MediaControlBar::Completed, this, [this](MediaControlBar::Button button) { OnButton(int(button)); });
  connect(bar_, &MediaControlBar::Status, this, &CDPlayer::Refresh);
  bar_->SetUpdateInterval(0);
}

void CDPlayer::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  platform::CentreOnScreen(this);
}

void CDPlayer::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The event comes both when the window gains and when it loses activation; only the gain may
  // open the device. A failed attempt is silent and is repeated at the next activation, so a disc
  // inserted meanwhile can be found.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    platform::SetMousePointer(platform::MousePointer::Normal);
    OpenDevice();
  }
}

// Opening a device that is open already fails, as it always did: coming back to the window
// does not interrupt the music.
bool CDPlayer::OpenDevice() {
  // False means either that the device was open before or that it could not be opened; the callers
  // here ignore the difference.
  if (device_.Mode() != platform::MediaMode::NotOpen) return false;
  if (device_.Open(medium_) != platform::MediaError::None) return false;
  // The time format is set before `Refresh`, because the display is worked out from what the
  // device reports.
  device_.SetTimeFormat(platform::TimeFormat::Milliseconds);
  load_->setEnabled(false);
  Refresh();
  return true;
}

// Without a device the display keeps its last values.
void CDPlayer::Refresh() {
  if (device_.Mode() == platform::MediaMode::NotOpen) return;
  const CdDisplay display = CdDisplayOf(device_);
  Show(tracks_, display.tracks);
  Show(track_, display.track);
  Show(total_, display.total);
  Show(played_, display.played);
  Show(rest_, display.rest);
  Show(trackLength_, display.trackLength);
  Show(trackPlayed_, display.trackPlayed);
  Show(trackRest_, display.trackRest);
  // Sent after the labels are filled: they still show the state before the step back, and its
  // effect appears with the next `Refresh`.
  if (display.sendPrev) device_.Prev();
}

void CDPlayer::RunStop() {
  // Updates are switched off before the position moves to the start and track 1 becomes current.
  // `Eject` makes the same two moves before it closes the device.
  bar_->SetUpdateInterval(0);
  device_.Seek(device_.Start());
  device_.SetCurrentTrack(1);
}

void CDPlayer::OnButton(int button) {
  switch (MediaControlBar::Button(button)) {
    case MediaControlBar::Button::Play:
      bar_->SetUpdateInterval(kPlayingInterval);
      break;
    case MediaControlBar::Button::Pause:
      bar_->SetUpdateInterval(0);
      break;
    case MediaControlBar::Button::Stop:
      RunStop();
      break;
    case MediaControlBar::Button::Next:
    case MediaControlBar::Button::Prev:
      // Pause and Stop set the interval to 0, so the new track is shown at once here instead of
      // waiting for a status update.
      Refresh();
      break;
    case MediaControlBar::Button::Eject:
      Eject();
      break;
    default:
      break;
  }
}

// The tray is open now (or the disc is an image): the device is closed and opened again,
// which finds the disc that may be in the drive by now.
void CDPlayer::Eject() {
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  // Enabled before the attempt to reopen: if that fails, the button stays usable and the user can
  // load a disc by hand.
  load_->setEnabled(true);
  bar_->SetUpdateInterval(0);
  device_.Seek(device_.Start());
  device_.SetCurrentTrack(1);
  device_.Stop();
  // The device must be closed before `Open`, which fails on a device that is still open.
  device_.Close();
  if (device_.Open(medium_) != platform::MediaError::None) {
    // On failure the interval stays 0 and the labels keep their values. Waiting events are handled
    // while the hourglass still shows, and only then does the normal pointer return.
    QApplication::processEvents();
    QApplication::processEvents();
    platform::SetMousePointer(platform::MousePointer::Normal);
    return;
  }
  device_.SetTimeFormat(platform::TimeFormat::Milliseconds);
  load_->setEnabled(false);
  bar_->SetUpdateInterval(kPlayingInterval);
  Refresh();
  platform::SetMousePointer(platform::MousePointer::Normal);
  QApplication::processEvents();
}

}  // namespace werkbank::media
