#include "support/media_doubles.h"

namespace werkbank::platform {

RecordingSoundOutput::RecordingSoundOutput(bool hasDevice) : hasDevice_(hasDevice) { SetSounds(this); }

RecordingSoundOutput::~RecordingSoundOutput() { SetSounds(nullptr); }

bool FakeMusicPlayer::Open(const QString& file) {
  calls_ << "Open " + file;
  file_ = file;
  playing_ = false;
  return true;
}

bool FakeMusicPlayer::Play() {
  calls_ << "Play";
  if (file_.isEmpty()) return false;
  playing_ = true;
  return true;
}

void FakeMusicPlayer::Close() {
  calls_ << "Close";
  file_.clear();
  playing_ = false;
}

void FakeMusicPlayer::FinishNow() {
  if (!playing_) return;
  playing_ = false;
  emit Finished();
}

}  // namespace werkbank::platform
