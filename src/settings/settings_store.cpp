#include "settings/settings_store.h"

#include "platform/app_directory.h"
#include "platform/file_exists.h"
#include "platform/locked_file_update.h"
#include "platform/read_whole_file.h"
#include "settings/ini_text.h"

namespace werkbank {

QString SettingsFilePath(const QString& fileName) {
  return platform::FindFileIgnoringCase(platform::AppDirectory(), fileName + QStringLiteral(".INI"));
}

QString ReadSetting(const QString& fileName, const QString& section, const QString& key, const QString& defaultValue) {
  // Ageing reads hundreds of keys in a row: try the usual name before looking around.
  std::optional<QByteArray> content = platform::ReadWholeFile(platform::AppFilePath(fileName + QStringLiteral(".INI")));
  if (!content) content = platform::ReadWholeFile(SettingsFilePath(fileName));
  if (!content) return defaultValue;
  return settings::IniLookup(*content, section, key).value_or(defaultValue);
}

QString ReadSetting(const QString& fileName, const QString& section, const QString& key, long long defaultValue) {
  return ReadSetting(fileName, section, key, QString::number(defaultValue));
}

void WriteSetting(const QString& fileName, const QString& section, const QString& key, const QString& value) {
  platform::UpdateFileLocked(SettingsFilePath(fileName), [&](const QByteArray& current) {
    return settings::IniAssign(current, section, key, value);
  });
}

void WriteSetting(const QString& fileName, const QString& section, const QString& key, long long value) {
  WriteSetting(fileName, section, key, QString::number(value));
}

}  // namespace werkbank
