#pragma once

#include <QString>

namespace werkbank {

// The suite's two settings files, by the names ReadSetting and WriteSetting take.
inline constexpr char kWerkbankSettings[] = "Werkbank";  // Werkbank.INI: the settings of werkbank
inline constexpr char kCalendarSettings[] = "Kalender";  // Kalender.INI: the calendar

// The INI file of a settings name ("Kalender" is Kalender.INI) in the application
// directory. A file copied from Windows may differ in the case of its name; the existing
// file is found all the same.
QString SettingsFilePath(const QString& fileName);

// The value stored under the key, or the default when the file, the section or the key is
// missing. An empty stored value is returned as empty. Never creates a file.
QString ReadSetting(const QString& fileName, const QString& section, const QString& key,
                    const QString& defaultValue = {});
QString ReadSetting(const QString& fileName, const QString& section, const QString& key, long long defaultValue);

// Stores the value, creating the file and the section when needed. The empty text keeps the
// key with an empty value. A write that cannot be carried out leaves the file as it was and
// returns false: every caller decides what the user is told, since a lost setting that
// nobody hears of comes back as lost work.
[[nodiscard]] bool WriteSetting(const QString& fileName, const QString& section, const QString& key,
                                const QString& value);
[[nodiscard]] bool WriteSetting(const QString& fileName, const QString& section, const QString& key, long long value);

// For what the program remembers on its own (the last folder, document or card, the place of
// a window): a write that fails costs the user a click at the next start, never work, so it
// interrupts nobody.
void RememberSetting(const QString& fileName, const QString& section, const QString& key, const QString& value);

}  // namespace werkbank
