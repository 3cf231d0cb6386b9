#pragma once

#include <QString>

namespace werkbank::launcher {

// Plays the wave file of that name (without extension) from the application directory,
// asynchronously, when the sound switch is on and an audio output exists. Every caller
// passes flags 1 (asynchronous), the only way sounds are played.
void PlayEventSound(const QString& name, int flags = 1);

}  // namespace werkbank::launcher
