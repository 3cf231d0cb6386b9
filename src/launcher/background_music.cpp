/*
 * Starts the launcher's background music and starts it again when it ends. The functions work
 * together through the shared program state: activation puts the switches and the file name there,
 * starting plays the file named there, and the end of the music consults the music switch.
 */
#include "launcher/background_music.h"

#include <QTimer>

#include "launcher/media_control.h"
#include "launcher/program_state.h"
#include "platform/core/app_directory.h"
#include "platform/media/sound_output.h"
#include "settings/settings_store.h"

namespace werkbank::launcher {

void StartBackgroundMusic(MediaControl& control) {
  // The order counts: the old file is closed before the name changes, and the new one is opened
  // before it plays.
  control.SetCommand(QStringLiteral("Close"));
  control.SetFileName(State().musicFile);
  control.SetCommand(QStringLiteral("Open"));
  control.SetCommand(QStringLiteral("Play"));
}

void RunMusicActivationSteps(MediaControl& control) {
  ProgramState& state = State();
  state.musicEndless = ReadSwitch(QStringLiteral("Musik"), QStringLiteral("Musik_Endlos"), false);
  state.musicOn = ReadSwitch(QStringLiteral("Musik"), QStringLiteral("Musik-an"), true);
  control.setVisible(state.musicEndless);
  if (state.musicStartPending && state.musicOn) {
    // "@" stands for a missing entry, so a stored empty name stays distinct from it and starts
    // nothing.
    state.musicFile = ReadSetting(kWerkbankSettings, QStringLiteral("Musik"), QStringLiteral("Musikname"), "@");
    if (state.musicFile == u"@") {
      state.musicFile = platform::AppFilePath(QStringLiteral("walkin.mid"));
      RememberSetting(kWerkbankSettings, QStringLiteral("Musik"), QStringLiteral("Musikname"), state.musicFile);
    }
    // Once the window is on screen: the first sound loads the audio output and the
    // synthesizer, which the user would otherwise wait for before seeing anything.
    if (!state.musicFile.isEmpty()) {
      // With the control as context object, Qt drops the call if the control is destroyed first,
      // so the captured reference cannot outlive it.
      QTimer::singleShot(0, &control, [&control] {
        if (platform::Sounds().HasWaveDevice()) StartBackgroundMusic(control);
      });
    }
  }
  // Cleared even when music is off: switching it on later does not make the next activation start
  // it.
  state.musicStartPending = false;
}

void RepeatBackgroundMusic(MediaControl& control) {
  if (platform::Sounds().HasWaveDevice() && State().musicOn) StartBackgroundMusic(control);
}

}  // namespace werkbank::launcher
