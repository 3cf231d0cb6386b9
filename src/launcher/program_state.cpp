/*
 * Holds the single ProgramState and converts switches to and from their stored text.
 */
#include "launcher/program_state.h"

#include "settings/settings_store.h"

namespace werkbank::launcher {

ProgramState& State() {
  static ProgramState state;
  return state;
}

// Blanks around the number are ignored: " 5 " gives true and "0" false, while "x", empty text or a
// number too large for long long gives defaultValue.
bool SwitchFromText(const QString& text, bool defaultValue) {
  bool ok = false;
  const long long number = text.trimmed().toLongLong(&ok);
  return ok ? number != 0 : defaultValue;
}

QString SwitchText(bool on) { return on ? QStringLiteral("-1") : QStringLiteral("0"); }

bool ReadSwitch(const QString& section, const QString& key, bool defaultValue) {
  return SwitchFromText(ReadSetting(kWerkbankSettings, section, key, SwitchText(defaultValue)), defaultValue);
}

bool WriteSwitch(const QString& section, const QString& key, bool on) {
  return WriteSetting(kWerkbankSettings, section, key, SwitchText(on));
}

}  // namespace werkbank::launcher
