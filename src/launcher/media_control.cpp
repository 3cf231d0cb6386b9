/*
 * Turns string commands into calls on a music player held by reference and offers play and stop as
 * buttons. Clicks and callers both go through SetCommand, which keeps open_ in step with the
 * player and then refreshes the buttons. The player's Finished signal refreshes them too and is
 * passed on as Done.
 */
#include "launcher/media_control.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

#include "platform/media/music_player.h"
#include "platform/ui/widget_helpers.h"

namespace werkbank::launcher {

MediaControl::MediaControl(platform::MusicPlayer& player, QWidget* parent)
    : QWidget(parent), player_(player), play_(new QToolButton(this)), stop_(new QToolButton(this)) {
  setObjectName(QStringLiteral("MMControl1"));
  play_->setObjectName(QStringLiteral("MMControl1Play"));
  stop_->setObjectName(QStringLiteral("MMControl1Stop"));
  play_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  stop_->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
  for (auto [button, name] :
       {std::pair{play_, QStringLiteral("Musik abspielen")}, std::pair{stop_, QStringLiteral("Musik anhalten")}}) {
    button->setToolTip(name);
    platform::Announce(button, name);
  }
  play_->setAutoRaise(true);
  stop_->setAutoRaise(true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(play_);
  row->addWidget(stop_);
  connect(play_, &QToolButton::clicked, this, [this] {
    // Stop closes the file, so a click after it has to open the file again first. If that fails,
    // open_ stays false and Play is refused.
    if (!open_) SetCommand(QStringLiteral("Open"));
    SetCommand(QStringLiteral("Play"));
  });
  connect(stop_, &QToolButton::clicked, this, [this] { SetCommand(QStringLiteral("Stop")); });
  connect(&player_, &platform::MusicPlayer::Finished, this, [this] {
    UpdateButtons();
    emit Done();
  });
  UpdateButtons();
}

bool MediaControl::IsPlaying() const { return player_.IsPlaying(); }

bool MediaControl::SetCommand(const QString& command) {
  const QString c = command.trimmed().toLower();
  bool ok = false;
  if (c == u"open") {
    // open_ takes the result of this very attempt, so a failed Open also bars Play for a file
    // opened earlier.
    open_ = ok = player_.Open(fileName_);
  } else if (c == u"play") {
    ok = open_ && player_.Play();
  } else if (c == u"close" || c == u"stop") {
    // The player can only start over from the beginning, so stopping and closing are one.
    player_.Close();
    open_ = false;
    ok = true;
  }
  UpdateButtons();
  return ok;
}

void MediaControl::UpdateButtons() {
  play_->setEnabled(!player_.IsPlaying());
  stop_->setEnabled(player_.IsPlaying());
}

}  // namespace werkbank::launcher
