#include "platform/media/music_player.h"

#include "platform/media/fluidsynth_support.h"

namespace werkbank::platform {
namespace {

// A safety stop for files whose tempo or length is absurd: background music lasts minutes.
constexpr int kMaxRenderSeconds = 20 * 60;
// After the player stops, the last voices get this long to die away.
constexpr int kMaxTailSeconds = 2;
constexpr int kBlockFrames = 1024;
constexpr int kBytesPerFrame = 2 * int(sizeof(qint16));

}  // namespace

QByteArray RenderMidiToPcm(const QString& midiFile, int sampleRate) {
  if (sampleRate < 8000 || sampleRate > 96000) return {};  // the rates FluidSynth accepts
  const QByteArray midi = fluid::ReadMidiFile(midiFile);
  if (midi.isEmpty()) return {};

  fluid::SilenceLog();
  fluid::Settings settings = fluid::NewSettings();
  if (!settings) return {};
  fluid_settings_setnum(settings.get(), "synth.sample-rate", sampleRate);
  // The player follows the rendered samples instead of the wall clock, so rendering runs
  // as fast as the processor allows.
  fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
  fluid::Synth synth(new_fluid_synth(settings.get()));
  if (!synth || !fluid::LoadGeneralMidiSoundFont(synth.get())) return {};
  fluid::Player player(new_fluid_player(synth.get()));
  if (!player || fluid_player_add_mem(player.get(), midi.constData(), size_t(midi.size())) != FLUID_OK ||
      fluid_player_play(player.get()) != FLUID_OK) {
    return {};
  }

  QByteArray pcm;
  qint64 frames = 0;
  auto renderBlock = [&] {
    const qsizetype at = pcm.size();
    if (pcm.capacity() < at + kBlockFrames * kBytesPerFrame) pcm.reserve(2 * (at + kBlockFrames * kBytesPerFrame));
    pcm.resize(at + kBlockFrames * kBytesPerFrame);
    auto* out = reinterpret_cast<qint16*>(pcm.data() + at);
    fluid_synth_write_s16(synth.get(), kBlockFrames, out, 0, 2, out, 1, 2);
    frames += kBlockFrames;
  };

  const qint64 maxFrames = qint64(sampleRate) * kMaxRenderSeconds;
  while (fluid_player_get_status(player.get()) != FLUID_PLAYER_DONE && frames < maxFrames) renderBlock();
  // A file that passed the chunk check can still have tracks FluidSynth cannot read; the
  // player then stops at once without having reached a single tick.
  if (fluid_player_get_total_ticks(player.get()) <= 0) return {};

  const qint64 endOfTail = frames + qint64(sampleRate) * kMaxTailSeconds;
  while (fluid_synth_get_active_voice_count(synth.get()) > 0 && frames < endOfTail) renderBlock();
  return pcm;
}

}  // namespace werkbank::platform
