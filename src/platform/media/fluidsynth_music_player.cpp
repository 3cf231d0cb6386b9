#include <QTimer>

#include "platform/media/audio_output.h"
#include "platform/media/fluidsynth_support.h"
#include "platform/media/music_player.h"

namespace werkbank::platform {
namespace {

// FluidSynth plays on its own audio thread; the end of the music is noticed here, on the
// player's thread, so Finished reaches the window without any locking.
constexpr int kPollIntervalMs = 100;

class FluidSynthMusicPlayer final : public MusicPlayer {
 public:
  explicit FluidSynthMusicPlayer(QObject* parent) : MusicPlayer(parent) {
    poll_.setInterval(kPollIntervalMs);
    connect(&poll_, &QTimer::timeout, this, &FluidSynthMusicPlayer::Poll);
  }

  ~FluidSynthMusicPlayer() override { Close(); }

  bool Open(const QString& file) override {
    Close();
    QByteArray midi = fluid::ReadMidiFile(file);
    if (midi.isEmpty() || !StartSynth()) return false;
    midi_ = std::move(midi);
    return true;
  }

  bool Play() override {
    if (midi_.isEmpty() || !synth_) return false;
    StopPlayer();
    // A fresh player for every play-through: it starts at the beginning with the synth reset.
    fluid::Player player(new_fluid_player(synth_.get()));
    if (!player || fluid_player_add_mem(player.get(), midi_.constData(), size_t(midi_.size())) != FLUID_OK ||
        fluid_player_play(player.get()) != FLUID_OK) {
      return false;
    }
    player_ = std::move(player);
    playing_ = true;
    poll_.start();
    return true;
  }

  void Close() override {
    StopPlayer();
    midi_.clear();
  }

  bool IsPlaying() const override { return playing_; }

 private:
  // The synth with its soundfont and audio output, made on the first Open because loading
  // the soundfont must not delay the program's start. Kept for the rest of the run.
  bool StartSynth() {
    if (synth_) return true;
    // The same test for an output as the event sounds use; it also keeps the audio
    // libraries from probing (or spawning) sound servers on a machine without sound.
    if (!HasAudioOutput()) return false;
    fluid::SilenceLog();
    fluid::Settings settings = fluid::NewSettings();
    if (!settings) return false;
    fluid::Synth synth(new_fluid_synth(settings.get()));
    if (!synth) return false;
    // Named outright: left to itself FluidSynth would try JACK and others first.
    fluid::AudioDriver driver;
    for (const char* name : {"pulseaudio", "alsa"}) {
      fluid_settings_setstr(settings.get(), "audio.driver", name);
      driver.reset(new_fluid_audio_driver(settings.get(), synth.get()));
      if (driver) break;
    }
    if (!driver || !fluid::LoadGeneralMidiSoundFont(synth.get())) return false;
    settings_ = std::move(settings);
    synth_ = std::move(synth);
    driver_ = std::move(driver);
    return true;
  }

  void StopPlayer() {
    poll_.stop();
    playing_ = false;
    if (!player_) return;
    fluid_player_stop(player_.get());
    player_.reset();
    fluid_synth_all_sounds_off(synth_.get(), -1);
  }

  void Poll() {
    if (!player_ || fluid_player_get_status(player_.get()) != FLUID_PLAYER_DONE) return;
    // FluidSynth gives up on tracks it cannot read by stopping at once; that is no
    // play-through, and reporting it would restart the same failure over and over.
    const bool playedThrough = fluid_player_get_total_ticks(player_.get()) > 0;
    StopPlayer();
    if (playedThrough) emit Finished();
  }

  // Destroyed from the bottom up: the player before the audio thread stops, the audio
  // thread before the synth it renders.
  fluid::Settings settings_;
  fluid::Synth synth_;
  fluid::AudioDriver driver_;
  fluid::Player player_;
  QByteArray midi_;
  QTimer poll_;
  bool playing_ = false;
};

}  // namespace

std::unique_ptr<MusicPlayer> CreateMusicPlayer(QObject* parent) {
  return std::make_unique<FluidSynthMusicPlayer>(parent);
}

}  // namespace werkbank::platform
