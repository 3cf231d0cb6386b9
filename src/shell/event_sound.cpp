/*
 * Plays a named .wav from the application folder, and does nothing when the sound switch is off or
 * no wave device exists.
 */
#include "shell/event_sound.h"

#include "platform/app_directory.h"
#include "platform/sound_output.h"
#include "shell/program_state.h"

namespace werkbank::shell {

void PlayEventSound(const QString& name, int /*flags*/) {
  if (!State().soundSwitch) return;
  platform::SoundOutput& output = platform::Sounds();
  if (!output.HasWaveDevice()) return;
  output.PlayWave(platform::AppFilePath(name + QStringLiteral(".wav")));
}

}  // namespace werkbank::shell
