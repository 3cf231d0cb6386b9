#include "settings/settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <cerrno>
#include <mutex>

#include "platform/app_directory.h"
#include "platform/locked_file_update.h"
#include "platform/read_whole_file.h"
#include "settings/ini_text.h"

namespace werkbank {
namespace {

// No settings file of the suite comes near this; a larger one is damaged (or no settings
// file at all) and is neither read nor replaced.
constexpr qint64 kMaxSettingsFileSize = 16 * 1024 * 1024;

// Each settings file as last read, with its entries found. Ageing and the reminder read
// hundreds of keys in a row; each read only checks that the file is still in the state it
// was read in, so that a change by another program, even a rename of a new file into
// place, is seen at once.
class ReadFiles {
 public:
  // The value of the key in the file, read afresh unless it was read in this state before.
  std::optional<QString> Lookup(const QString& path, const platform::FileStamp& state, QStringView section,
                                QStringView key) {
    const std::lock_guard guard(mutex_);
    ReadFile& read = files_[path];
    if (read.file.error != 0 || !read.file.settled || read.file.stamp != state) {
      read.file = platform::ReadWholeFile(path, kMaxSettingsFileSize);
      read.index = settings::IniIndex(read.file.content);
    }
    if (read.file.error != 0) return std::nullopt;
    return read.index.Lookup(section, key);
  }

 private:
  struct ReadFile {
    platform::WholeFile file;
    settings::IniIndex index{QByteArrayView()};  // into file.content
  };
  std::mutex mutex_;
  QHash<QString, ReadFile> files_;
};

std::optional<QString> Lookup(const QString& fileName, const QString& section, const QString& key) {
  static ReadFiles files;
  // Try the usual name before looking around the folder.
  QString path = platform::AppFilePath(fileName + QStringLiteral(".INI"));
  platform::StampResult now = platform::StampOf(path);
  if (now.error == ENOENT) {
    path = SettingsFilePath(fileName);
    now = platform::StampOf(path);
  }
  if (now.error != 0 || now.stamp.size > kMaxSettingsFileSize) return std::nullopt;
  return files.Lookup(path, now.stamp, section, key);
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
  return Lookup(fileName, section, key).value_or(defaultValue);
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
