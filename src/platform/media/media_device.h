#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <memory>

namespace werkbank::platform {

// The states a device reports, with the numbers the old multimedia control used (a window
// that compares with 526 keeps its vocabulary).
enum class MediaMode { NotOpen = 524, Stopped = 525, Playing = 526, Paused = 529 };

// Positions and lengths are counted in milliseconds or in frames (video only).
enum class TimeFormat { Milliseconds = 0, Frames = 3 };

// Why an open failed: the medium or file cannot be reached (no disc, missing file, no
// permission, not a file), or it was reached and holds nothing playable.
enum class MediaError { None, Access, NotLoadable };

// What became of opening a file: the kind of failure, which decides the message the user
// gets, and its cause in German words ("Die Datei ist leer."). No cause when it opened.
struct MediaFailure {
  MediaError error = MediaError::None;
  QString cause;
};

// The failure for a file that RegularFile could not open (its error number).
MediaFailure FileOpenFailure(int error);

// A playing device: an audio CD, a video file. One interface, so that the windows work the
// same with a real device and with the test double. Every command answers false when it
// could not be carried out; the windows decide what the user is told.
class MediaDevice : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // Opens the device on a medium: a file, a disc image, or empty for the default drive.
  virtual MediaError Open(const QString& name) = 0;
  // Why the last Open failed, in German words; empty when it did not or the device does
  // not say.
  const QString& FailureCause() const { return failureCause_; }
  virtual void Close() = 0;
  virtual bool Play() = 0;
  virtual bool Pause() = 0;
  virtual bool Stop() = 0;
  // Moves to the position (in the time format); playing goes on from there.
  virtual bool Seek(qint64 position) = 0;
  // Tracks: the start of the current track (or of the one before when the current one has
  // only just begun), the start of the next one. Media without tracks have one.
  virtual bool Prev() { return false; }
  virtual bool Next() { return false; }
  virtual bool Eject() { return false; }
  virtual MediaMode Mode() const = 0;

  void SetTimeFormat(TimeFormat format) { format_ = format; }
  TimeFormat Format() const { return format_; }

  virtual qint64 Length() const = 0;
  virtual qint64 Position() const = 0;
  // Where the medium starts (the first track on a CD).
  virtual qint64 Start() const { return 0; }
  virtual int TrackCount() const { return 1; }
  virtual int CurrentTrack() const { return 1; }
  // Moves to the start of the track.
  virtual bool SetCurrentTrack(int track) { return track == 1 && Seek(Start()); }
  virtual qint64 TrackLength() const { return Length(); }
  virtual qint64 TrackStart() const { return Start(); }

  // Video: the size of a frame and the picture at the position.
  virtual QSize FrameSize() const { return {}; }
  virtual QImage Picture() const { return {}; }

 signals:
  // The picture has changed (a new frame while playing, a seek).
  void PictureChanged();

 protected:
  void SetFailureCause(const QString& cause) { failureCause_ = cause; }

 private:
  TimeFormat format_ = TimeFormat::Milliseconds;
  QString failureCause_;
};

// The real devices. The CD opens a `.cue` image or, given nothing, the default drive; the
// video opens any file FFmpeg reads.
std::unique_ptr<MediaDevice> CreateCdDevice(QObject* parent = nullptr);
std::unique_ptr<MediaDevice> CreateVideoDevice(QObject* parent = nullptr);

}  // namespace werkbank::platform
