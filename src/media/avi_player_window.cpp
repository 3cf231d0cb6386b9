/*
 * Plays AVI files picked from drive, folder and file lists on a stage of fixed size. OpenSelected
 * closes the old video, opens the new one, sets up the scroll bar and the stage and starts
 * playback. From then on the device's PictureChanged signal brings new pictures through ShowFrame,
 * and the control bar's Status signal moves the scroll bar through FollowPosition. An empty
 * openPath_ means that no video is open, and these handlers and ScrollTo then do nothing.
 */
#include "media/avi_player_window.h"

#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "launcher/event_sound.h"
#include "media/file_browser.h"
#include "media/media_control_bar.h"
#include "media/video_layout.h"
#include "platform/media/media_device.h"
#include "platform/ui/centre_on_screen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"
#include "settings/settings_store.h"

namespace werkbank::media {
namespace {

const QString kSection = QStringLiteral("Avi_view");
// The stage has this size whatever the video measures; housing, picture and test card are centred
// in it.
const QSize kBackground(600, 460);
constexpr int kStatusInterval = 200;

// The housing: a dark cabinet with a lighter rim, drawn at the size it takes.
QPixmap Housing(QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The pen is 3 wide and centred on the outline, so the rectangle below is inset by 1.5 on each
  // side to keep the whole rim inside the pixmap.
  painter.setPen(QPen(QColor(150, 150, 160), 3));
  painter.setBrush(QColor(60, 60, 70));
  painter.drawRoundedRect(QRectF(QPointF(1.5, 1.5), QSizeF(size) - QSizeF(3, 3)), 18, 18);
  painter.setBrush(QColor(30, 30, 35));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QPointF(size.width() * 0.5, size.height() * 0.93), size.height() * 0.025, size.height() * 0.025);
  return pixmap;
}

// The picture while no video is open: a test card.
QPixmap TestCard(QSize size) {
  QPixmap pixmap(size);
  QPainter painter(&pixmap);
  const QColor bars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue, Qt::black};
  // The extra pixel makes up for the division rounding down. At a width of 325, bars of 40 would
  // cover only 320 and leave a strip unpainted; bars of 41 reach 328 and the last is clipped.
  const int width = size.width() / 8 + 1;
  for (int i = 0; i < 8; ++i) painter.fillRect(i * width, 0, width, size.height(), bars[i]);
  return pixmap;
}

void Message(const QString& text, platform::MsgIcon icon) {
  launcher::PlayEventSound(QStringLiteral("message"));
  platform::MessageBox(text, QStringLiteral("Werkbank"), icon, platform::MsgButtons::Ok);
}

}  // namespace

// Members are initialised in the order of their declaration, so device_, background_ and position_
// have to be declared before the members built from them. The device belongs to the dialog; the
// bar only gets a reference to it.
AviPlayer::AviPlayer(std::unique_ptr<platform::MediaDevice> device, platform::DriveTable drives, QWidget* parent)
    : QDialog(parent, platform::kFixedWindowFrame),
      device_(std::move(device)),
      browser_(new FileBrowser(std::move(drives),
                               {QStringLiteral("Laufwerk1"), QStringLiteral("Verzeichnis1"), QStringLiteral("Datei1")},
                               {VideoPatterns(), true, false}, this)),
      bar_(new MediaControlBar(*device_, this)),
      background_(new QWidget(this)),
      housing_(platform::NamedPicture(QStringLiteral("gehaeuse"), QStringLiteral("Gehäuse"), background_)),
      screen_(platform::NamedPicture(QStringLiteral("pbLeinwand"), QStringLiteral("Video"), background_)),
      idle_(platform::NamedPicture(QStringLiteral("pbTestBild"), QStringLiteral("Testbild"), background_)),
      position_(new QGroupBox(QStringLiteral("Abspielposition"), this)),
      scroll_(new QScrollBar(Qt::Horizontal, position_)),
      msMax_(platform::NamedLabel(QStringLiteral("lbMsMax"), QString(), position_)),
      framesMax_(platform::NamedLabel(QStringLiteral("lbFramesMax"), QString(), position_)) {
  setObjectName(QStringLiteral("aviPlayer"));
  setWindowTitle(QStringLiteral("AVI-Player"));
  bar_->setObjectName(QStringLiteral("MM1"));
  bar_->ShowOnly({MediaControlBar::Button::Back, MediaControlBar::Button::Play, MediaControlBar::Button::Pause,
                  MediaControlBar::Button::Stop, MediaControlBar::Button::Step});
  background_->setObjectName(QStringLiteral("shCtrBg"));
  background_->setFixedSize(kBackground);
  position_->setObjectName(QStringLiteral("frAbspielPos"));
  scroll_->setObjectName(QStringLiteral("hrStatus"));
  platform::Announce(scroll_, QStringLiteral("Abspielposition"));
  // The label stretches its pixmap to the area PlaceVideo gave it, so ShowFrame can pass on
  // pictures in their own size.
  screen_->setScaledContents(true);
  for (QLabel* label : {msMax_, framesMax_}) {
    // Room for a blank and ten digits, so that the labels keep their width for usual lengths.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral(" 0000000000")));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

  QPushButton* load = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("Laden"), this);
  QPushButton* copy =
      platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("kopiere Bild in die Zwischenablage"), this);
  auto* files = new QGroupBox(QStringLiteral("Avi-Dateien:"), this);
  files->setObjectName(QStringLiteral("Rahmen1"));
  auto* filesLayout = new QVBoxLayout(files);
  filesLayout->addWidget(
      platform::NamedLabel(QStringLiteral("Bezeichnung3"), QStringLiteral("Dateien: (*.avi)"), files));
  filesLayout->addWidget(browser_->FileList());
  auto* left = new QVBoxLayout;
  left->addWidget(platform::NamedLabel(QStringLiteral("lblLaufwerk"), QStringLiteral("Laufwerk:"), this));
  left->addWidget(browser_->DriveList());
  left->addWidget(platform::NamedLabel(QStringLiteral("lblVerzeichnis"), QStringLiteral("Verzeichnis:"), this));
  left->addWidget(browser_->FolderList());
  left->addWidget(files);
  left->addWidget(load);
  left->addWidget(copy);

  auto* grid = new QGridLayout(position_);
  grid->addWidget(platform::NamedLabel(QStringLiteral("Bezeichnung2"), QStringLiteral("Frames"), position_), 0, 0);
  grid->addWidget(platform::NamedLabel(QStringLiteral("lbFramesMin"), QStringLiteral(" 0"), position_), 0, 1);
  grid->addWidget(framesMax_, 0, 3, Qt::AlignRight);
  grid->addWidget(scroll_, 1, 0, 1, 4);
  grid->addWidget(platform::NamedLabel(QStringLiteral("Bezeichnung1"), QStringLiteral("Millisekunden"), position_), 2,
                  0);
  grid->addWidget(platform::NamedLabel(QStringLiteral("lbMsMin"), QStringLiteral(" 0"), position_), 2, 1);
  grid->addWidget(msMax_, 2, 3, Qt::AlignRight);
  grid->setColumnStretch(2, 1);

  auto* right = new QVBoxLayout;
  auto* shMaxCtr = new QFrame(this);
  shMaxCtr->setObjectName(QStringLiteral("shMaxCtr"));
  shMaxCtr->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* stage = new QVBoxLayout(shMaxCtr);
  stage->setContentsMargins(2, 2, 2, 2);
  stage->addWidget(background_);
  right->addWidget(shMaxCtr);
  right->addWidget(bar_, 0, Qt::AlignHCenter);
  right->addWidget(position_);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(right);
  // The window follows the size hint of its layout, so it can grow when OpenSelected shows
  // position_ and shrink when SetIdleLayout hides it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  SetIdleLayout();
  // Runs before the connections below, so nothing the browser signals while it takes its start
  // folder can open a video.
  browser_->StartAt(ReadSetting(kWerkbankSettings, kSection, QStringLiteral("Pfad"), QStringLiteral("C:\\")));
  connect(browser_, &FileBrowser::FileActivated, this, &AviPlayer::OpenSelected);
  connect(load, &QPushButton::clicked, this, &AviPlayer::OpenSelected);
  connect(copy, &QPushButton::clicked, this, &AviPlayer::CopyPicture);
  connect(device_.get(), &platform::MediaDevice::PictureChanged, this, &AviPlayer::ShowFrame);
  connect(bar_, &MediaControlBar::Status, this, &AviPlayer::FollowPosition);
  connect(scroll_, &QScrollBar::valueChanged, this, &AviPlayer::ScrollTo);
  // The answer goes back through the cancel pointer, so this connection has to stay direct; a
  // queued call would come after the sender had read it.
  connect(bar_, &MediaControlBar::Clicked, this, [this](MediaControlBar::Button button, bool* cancel) {
    // The step buttons go to the start and the end instead of one frame.
    if (button == MediaControlBar::Button::Back || button == MediaControlBar::Button::Step) {
      // Length and Seek both count in frames here, the format OpenSelected leaves set.
      device_->Seek(button == MediaControlBar::Button::Back ? 0 : device_->Length());
      *cancel = true;
    }
  });
}

// Defined here because the unique_ptr needs the complete MediaDevice type to delete it.
AviPlayer::~AviPlayer() = default;

void AviPlayer::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centring and selecting the stored file belong to the first show only; a later one keeps the
  // user's position and selection.
  if (activated_) return;
  activated_ = true;
  platform::CentreOnScreen(this);
  // 15 twips are 1/96 inch, one pixel at 96 dots per inch, to the left and upwards.
  move(pos() - QPoint(platform::TwipsToScreenX(15), platform::TwipsToScreenY(15)));
  // The name can only be found once the file list shows its folder, which StartAt set in the
  // constructor.
  browser_->SelectName(ReadSetting(kWerkbankSettings, kSection, QStringLiteral("Name")));
  browser_->FileList()->setFocus();
  platform::SetMousePointer(platform::MousePointer::Normal);
}

// Shows the housing and the test card instead of a video. The 320 by 240 card stands at (600 -
// 320) / 2 = 140 and (460 - 240) / 2 = 110. Hiding screen_ also tells CopyPicture that there is no
// picture to copy.
void AviPlayer::SetIdleLayout() {
  screen_->hide();
  const QSize housing = HousingSize(QSize(320, 240));
  housing_->setPixmap(Housing(housing));
  housing_->setGeometry(
      QRect(QPoint(0, 0), housing)
          .translated((kBackground.width() - housing.width()) / 2, (kBackground.height() - housing.height()) / 2));
  housing_->show();
  idle_->setPixmap(TestCard(QSize(320, 240)));
  idle_->setGeometry(QRect(QPoint((kBackground.width() - 320) / 2, (kBackground.height() - 240) / 2), QSize(320, 240)));
  idle_->show();
  position_->hide();
}

void AviPlayer::OpenSelected() {
  device_->Seek(0);
  device_->Close();
  // Cleared until the new file is open, so signals that arrive in between, or after a failure, are
  // ignored by the handlers.
  openPath_.clear();
  if (browser_->SelectedName().isEmpty()) {
    Message(QStringLiteral("keine Datei ausgewählt!"), platform::MsgIcon::None);
    return;
  }
  const QString path = browser_->SelectedPath();
  SetIdleLayout();
  const platform::MediaError error = device_->Open(path);
  if (error != platform::MediaError::None) {
    // The reasons and messages are those of every file list.
    browser_->ReportLoadError(path, {error, device_->FailureCause()});
    return;
  }
  openPath_ = path;
  // Length answers in the current time format, hence the two readings. Frames must be set last,
  // because the scroll bar, Seek and Position work in frames from here on.
  device_->SetTimeFormat(platform::TimeFormat::Milliseconds);
  const qint64 milliseconds = device_->Length();
  device_->SetTimeFormat(platform::TimeFormat::Frames);
  const qint64 frames = device_->Length();

  // Qt's scroll bar counts in 32 bits: a video of more than 32767 frames plays too.
  const QSignalBlocker quiet(scroll_);
  // With the signals blocked, these calls do not reach ScrollTo, which could otherwise seek, as
  // openPath_ is already set. A length beyond the int range is capped at 2147483647.
  scroll_->setRange(0, int(std::min<qint64>(frames, std::numeric_limits<int>::max())));
  scroll_->setValue(0);
  scroll_->setPageStep(LargeStep(frames));
  position_->show();
  msMax_->setText(QLatin1Char(' ') + QString::number(milliseconds));
  framesMax_->setText(QLatin1Char(' ') + QString::number(frames));

  PlaceVideo(device_->FrameSize());
  // Puts up a first picture, if the device has one, before playback starts.
  ShowFrame();
  device_->Seek(0);
  device_->Play();
  bar_->SetUpdateInterval(kStatusInterval);
}

// Fits the video into the room the housing leaves: 600 / 1.25 = 480 wide and 460 / 1.4, cut to
// 328, high. The housing is then sized from the resulting area, and both are centred on the stage.
void AviPlayer::PlaceVideo(QSize videoSize) {
  const QSize room(int(kBackground.width() / 1.25), int(kBackground.height() / 1.4));
  const QSize area = VideoAreaSize(videoSize, room);
  const QSize housing = HousingSize(area);
  screen_->setGeometry(
      QRect(QPoint((kBackground.width() - area.width()) / 2, (kBackground.height() - area.height()) / 2), area));
  housing_->setPixmap(Housing(housing));
  housing_->setGeometry(QRect(
      QPoint((kBackground.width() - housing.width()) / 2, (kBackground.height() - housing.height()) / 2), housing));
  idle_->hide();
  housing_->show();
  screen_->show();
  // Housing and picture are overlapping siblings, so the picture has to be raised or the housing
  // could cover it.
  screen_->raise();
}

void AviPlayer::ShowFrame() {
  if (openPath_.isEmpty()) return;
  const QImage picture = device_->Picture();
  // Without a new picture the last one stays up.
  if (!picture.isNull()) screen_->setPixmap(QPixmap::fromImage(picture));
}

void AviPlayer::FollowPosition() {
  if (openPath_.isEmpty()) return;
  const qint64 position = device_->Position();
  // setValue leads on to ScrollTo, which returns at once during playback. In any other mode it
  // would seek to the position just read, and the comparison spares that when nothing has moved.
  if (scroll_->value() != position) scroll_->setValue(int(position));
}

// While playing, the scroll bar follows the video and cannot move it.
void AviPlayer::ScrollTo(int value) {
  if (openPath_.isEmpty() || device_->Mode() == platform::MediaMode::Playing) return;
  device_->Seek(value);
}

void AviPlayer::CopyPicture() {
  // isVisibleTo asks about screen_ relative to the dialog, so the answer follows the hide() and
  // show() of SetIdleLayout and PlaceVideo.
  if (!screen_->isVisibleTo(this)) {
    Message(QStringLiteral("Keine Bilddaten vorhanden"), platform::MsgIcon::Exclamation);
    return;
  }
  // Grabs the label as drawn, so the copy has the size shown on the stage and not that of the
  // video's frames.
  const QImage picture = screen_->grab().toImage();
  QGuiApplication::clipboard()->setImage(picture);
  // One copy window at a time. The window deletes itself when closed, so copy_ must become null by
  // then, as a QPointer does; this delete and the one in done() rely on it.
  delete copy_;
  copy_ = new Avibild(picture, this);
  copy_->setAttribute(Qt::WA_DeleteOnClose);
  copy_->show();
}

// Accepting, rejecting and closing the window all end here, so folder and file name are remembered
// each way. The update interval goes to 0 before the device closes, so that position updates do
// not go on for a closed video.
void AviPlayer::done(int result) {
  RememberSetting(kWerkbankSettings, kSection, QStringLiteral("Pfad"), browser_->Folder());
  RememberSetting(kWerkbankSettings, kSection, QStringLiteral("Name"), browser_->SelectedName());
  delete copy_;
  bar_->SetUpdateInterval(0);
  device_->Close();
  QDialog::done(result);
}

}  // namespace werkbank::media
