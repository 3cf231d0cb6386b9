/*
 * Stands in for the sound output, the music player and the media device without playing anything.
 * Commands are recorded before they are checked, so refused ones show up in the lists too. Nothing
 * moves by itself: mode and position change only through commands and the test's own setters. The
 * device works out its length, tracks and track starts from the medium's track lengths by way of
 * StartOf.
 */
#include "support/media_doubles.h"

#include <algorithm>

#include "platform/media/wave_file.h"

namespace werkbank::platform {

RecordingSoundOutput::RecordingSoundOutput(bool hasDevice) : hasDevice_(hasDevice) { SetSounds(this); }

RecordingSoundOutput::~RecordingSoundOutput() { SetSounds(nullptr); }

MediaFailure RecordingSoundOutput::PlayWave(const QString& path) {
  // Sound and pointer are added together, so the same index in both lists means the same play.
  played_ << path;
  pointers_.push_back(CurrentMousePointer());
  MediaFailure failure;
  // Opened only for the failure it reports; the wave itself is dropped.
  WaveFile::Open(path, &failure);
  return failure;
}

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
  // Cleared before the signal, so that a slot sees the player as stopped and can start the next
  // file without that being undone here.
  playing_ = false;
  emit Finished();
}

MediaError FakeMediaDevice::Open(const QString& name) {
  calls_ << "Open " + name;
  // A second open without a Close fails whatever result the test has set, and leaves mode,
  // position and failure cause alone.
  if (IsOpen()) return MediaError::NotLoadable;
  SetFailureCause(openResult_ != MediaError::None ? openCause_ : QString());
  if (openResult_ != MediaError::None) return openResult_;
  mode_ = MediaMode::Stopped;
  position_ = 0;
  return MediaError::None;
}

void FakeMediaDevice::Close() {
  calls_ << "Close";
  mode_ = MediaMode::NotOpen;
}

bool FakeMediaDevice::Play() {
  calls_ << "Play";
  if (!IsOpen()) return false;
  mode_ = MediaMode::Playing;
  return true;
}

bool FakeMediaDevice::Pause() {
  calls_ << "Pause";
  if (mode_ != MediaMode::Playing) return false;
  mode_ = MediaMode::Paused;
  return true;
}

bool FakeMediaDevice::Stop() {
  calls_ << "Stop";
  if (!IsOpen()) return false;
  mode_ = MediaMode::Stopped;
  return true;
}

// Stops the device even when it was playing. With a length of 240000, 300000 ends at 240000 and -5
// at 0, while the list keeps the number asked for.
bool FakeMediaDevice::Seek(qint64 position) {
  calls_ << "Seek " + QString::number(position);
  if (!IsOpen()) return false;
  position_ = std::clamp<qint64>(position, 0, Length());
  mode_ = MediaMode::Stopped;
  emit PictureChanged();
  return true;
}

// Only recorded: the position stays, and the answer says whether the device is open. Next does the
// same.
bool FakeMediaDevice::Prev() {
  calls_ << "Prev";
  return IsOpen();
}

bool FakeMediaDevice::Next() {
  calls_ << "Next";
  return IsOpen();
}

bool FakeMediaDevice::Eject() {
  calls_ << "Eject";
  if (!IsOpen()) return false;
  mode_ = MediaMode::NotOpen;
  return true;
}

qint64 FakeMediaDevice::Length() const {
  if (!IsOpen()) return 0;
  if (Format() == TimeFormat::Frames) return medium_.frames;
  return StartOf(int(medium_.trackLengths.size()));
}

// Adds up the tracks before the index, which counts from 0. Lengths of 1000, 2000 and 3000 give
// 3000 for index 2 and, one past the last track, the whole length of 6000.
qint64 FakeMediaDevice::StartOf(int trackIndex) const {
  qint64 start = 0;
  for (int i = 0; i < trackIndex && i < int(medium_.trackLengths.size()); ++i) start += medium_.trackLengths[size_t(i)];
  return start;
}

// Counts from 1, and the last track that starts at or before the position wins. With those
// lengths, 999 is in track 1, 1000 in track 2, and the very end still in track 3.
int FakeMediaDevice::CurrentTrack() const {
  if (!IsOpen()) return 0;
  int track = 1;
  for (int i = 1; i < int(medium_.trackLengths.size()); ++i)
    if (StartOf(i) <= position_) track = i + 1;
  return track;
}

// Moves to the track's start and leaves the mode alone, so a playing device goes on playing,
// unlike after Seek.
bool FakeMediaDevice::SetCurrentTrack(int track) {
  calls_ << "Track " + QString::number(track);
  if (!IsOpen() || track < 1 || track > TrackCount()) return false;
  position_ = StartOf(track - 1);
  return true;
}

qint64 FakeMediaDevice::TrackLength() const { return IsOpen() ? medium_.trackLengths[size_t(CurrentTrack() - 1)] : 0; }

qint64 FakeMediaDevice::TrackStart() const { return IsOpen() ? StartOf(CurrentTrack() - 1) : 0; }

}  // namespace werkbank::platform
