#pragma once

// FluidSynth plumbing shared by the live music player and the offline renderer.

#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/media/lazy_fluidsynth.h"

namespace werkbank::platform::fluid {

struct SettingsDeleter {
  void operator()(fluid_settings_t* p) const { delete_fluid_settings(p); }
};
struct SynthDeleter {
  void operator()(fluid_synth_t* p) const { delete_fluid_synth(p); }
};
struct PlayerDeleter {
  void operator()(fluid_player_t* p) const { delete_fluid_player(p); }
};
struct AudioDriverDeleter {
  void operator()(fluid_audio_driver_t* p) const { delete_fluid_audio_driver(p); }
};
using Settings = std::unique_ptr<fluid_settings_t, SettingsDeleter>;
using Synth = std::unique_ptr<fluid_synth_t, SynthDeleter>;
using Player = std::unique_ptr<fluid_player_t, PlayerDeleter>;
using AudioDriver = std::unique_ptr<fluid_audio_driver_t, AudioDriverDeleter>;

// FluidSynth writes warnings and errors to the terminal by default; the suite logs
// nothing, so only a panic is left to its default handler.
void SilenceLog();

// Settings with what both uses share: no locked memory (the soundfont need not be pinned,
// and a failing lock would only warn).
Settings NewSettings();

// The General-MIDI soundfont: Debian's default, else the one the suite installs.
// Empty when neither exists.
QString GeneralMidiSoundFont();

// Loads the soundfont into the synth; false when there is none or it cannot be read.
bool LoadGeneralMidiSoundFont(fluid_synth_t* synth);

// The bytes of a Standard MIDI File whose chunks are all complete; empty for a missing,
// unreadable, oversized or damaged file. FluidSynth would only notice a damaged file
// while playing and then just stop, so it is checked before.
QByteArray ReadMidiFile(const QString& path);

}  // namespace werkbank::platform::fluid
