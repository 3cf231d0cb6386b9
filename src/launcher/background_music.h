#pragma once

namespace werkbank::launcher {

class MediaControl;

// Closes, opens and plays the current music file on the control.
void StartBackgroundMusic(MediaControl& control);

// What every activation of the launcher does for the music: read the switches, show the
// control exactly when endless music is on, and start the music when a start is pending
// (fixing the file to walkin.mid in the application directory on the first start).
void RunMusicActivationSteps(MediaControl& control);

// The control reported the end of the music: play it again while music is on.
void RepeatBackgroundMusic(MediaControl& control);

}  // namespace werkbank::launcher
