#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace werkbank::platform {

// Plays a MIDI file (the launcher's background music) and reports when it has played to
// its end. Completion arrives as a signal on the GUI thread.
class MusicPlayer : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // Loads the file; false when it cannot be loaded (missing, not a MIDI file, no synthesizer).
  virtual bool Open(const QString& file) = 0;
  // Starts playing the opened file from its beginning; false when nothing is open.
  virtual bool Play() = 0;
  // Stops playing and forgets the file. Emits no Finished.
  virtual void Close() = 0;
  virtual bool IsPlaying() const = 0;

 signals:
  // The opened file has played to its end (the release tails of the last notes included).
  void Finished();
};

// The real player: FluidSynth with Debian's General-MIDI soundfont on the system's audio
// output. Without an audio output or soundfont it opens nothing and plays nothing.
std::unique_ptr<MusicPlayer> CreateMusicPlayer(QObject* parent = nullptr);

// Renders a MIDI file through FluidSynth and the General-MIDI soundfont into 16-bit
// interleaved stereo samples at the given rate, without any audio device. Empty when the
// file or the soundfont cannot be loaded. Proves the music path in tests.
QByteArray RenderMidiToPcm(const QString& midiFile, int sampleRate = 44100);

}  // namespace werkbank::platform
