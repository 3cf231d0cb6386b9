#pragma once

#include <QString>

namespace werkbank::launcher {

// The program-wide values of the running werkbank: read from Werkbank.INI when the launcher
// loads or activates, changed by its menu and the preferences dialogs, gone when it ends.
struct ProgramState {
  bool soundSwitch = true;                  // "Sound"/"Ton": event sounds on
  bool musicOn = true;                      // "Musik"/"Musik-an": background music on
  bool musicEndless = false;                // "Musik"/"Musik_Endlos": the music control is visible
  QString musicFile = QStringLiteral("@");  // "Musik"/"Musikname"; "@" = not chosen yet
  bool musicStartPending = false;           // the next activation of the launcher starts the music
  int startState = 0;                       // "Start"/"Status": 0 normal window, 1 minimised
};

ProgramState& State();

// Switches of Werkbank.INI are stored as "-1" (on) and "0" (off). Any other number counts
// as on, as it always did; text that is no number takes the default.
bool SwitchFromText(const QString& text, bool defaultValue);
QString SwitchText(bool on);

// Reads and writes a switch of Werkbank.INI.
bool ReadSwitch(const QString& section, const QString& key, bool defaultValue);
[[nodiscard]] bool WriteSwitch(const QString& section, const QString& key, bool on);

}  // namespace werkbank::launcher
