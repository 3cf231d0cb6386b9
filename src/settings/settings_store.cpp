#include "settings/settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

#include "platform/app_directory.h"
#include "platform/locked_file_update.h"
#include "platform/read_whole_file.h"
#include "settings/ini_text.h"

namespace werkbank {
namespace {

// No settings file of the suite comes near this; a larger one is damaged (or no settings
// file at all) and is neither read nor replaced.
constexpr qint64 kMaxSettingsFileSize = 16 * 1024 * 1024;

// The current content of a settings file; nothing when it is missing or unusable.
std::optional<QByteArray> CurrentContent(const QString& fileName) {
  // Ageing reads hundreds of keys in a row: try the usual name before looking around.
  platform::WholeFile file =
      platform::ReadWholeFile(platform::AppFilePath(fileName + QStringLiteral(".INI")), kMaxSettingsFileSize);
  if (file.error == ENOENT) file = platform::ReadWholeFile(SettingsFilePath(fileName), kMaxSettingsFileSize);
  if (file.error != 0) return std::nullopt;
  return file.content;
}

}  // namespace

QString SettingsFilePath(const QString& fileName) {
  const QString directory = platform::AppDirectory();
  const QString wanted = fileName + QStringLiteral(".INI");
  const QString exact = platform::AppFilePath(wanted);
  if (QFileInfo::exists(exact)) return exact;
  // Name filters match without regard to case.
  const QStringList present = QDir(directory).entryList({wanted}, QDir::Files | QDir::Hidden);
  for (const QString& name : present)
    if (name.compare(wanted, Qt::CaseInsensitive) == 0) return directory + u'/' + name;
  return exact;
}

QString ReadSetting(const QString& fileName, const QString& section, const QString& key, const QString& defaultValue) {
  const std::optional<QByteArray> content = CurrentContent(fileName);
  if (!content) return defaultValue;
  return settings::IniLookup(*content, section, key).value_or(defaultValue);
}

QString ReadSetting(const QString& fileName, const QString& section, const QString& key, long long defaultValue) {
  return ReadSetting(fileName, section, key, QString::number(defaultValue));
}

void WriteSetting(const QString& fileName, const QString& section, const QString& key, const QString& value) {
  platform::UpdateFileLocked(SettingsFilePath(fileName), kMaxSettingsFileSize, [&](const QByteArray& current) {
    return settings::IniAssign(current, section, key, value);
  });
}

void WriteSetting(const QString& fileName, const QString& section, const QString& key, long long value) {
  WriteSetting(fileName, section, key, QString::number(value));
}

}  // namespace werkbank
