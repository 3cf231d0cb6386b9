/*
 * Plays a named wave file if the sound switch is on and a wave device exists; otherwise it returns
 * silently, and the flags are ignored.
 */
#include "launcher/event_sound.h"

#include "launcher/program_state.h"
#include "platform/core/app_directory.h"
#include "platform/media/sound_output.h"

namespace werkbank::launcher {

void PlayEventSound(const QString& name, int /*flags*/) {
  if (!State().soundSwitch) return;
  platform::SoundOutput& output = platform::Sounds();
  if (!output.HasWaveDevice()) return;
  output.PlayWave(platform::AppFilePath(name + QStringLiteral(".wav")));
}

}  // namespace werkbank::launcher
