#include "settings/settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <list>
#include <mutex>

#include "platform/core/app_directory.h"
#include "platform/core/file_exists.h"
#include "platform/core/locked_file_update.h"
#include "platform/core/read_whole_file.h"
#include "settings/ini_text.h"

namespace werkbank {
namespace {

// No settings file of the suite comes near this; a larger one is damaged (or no settings
// file at all) and is neither read nor replaced.
constexpr qint64 kMaxSettingsFileSize = 16 * 1024 * 1024;

// A settings file as last read, with its entries found. Ageing and the reminder read
// hundreds of keys in a row; each read only checks that the file is still in the state it
// was read in, so that a change by another program, even a rename of a new file into
// place, is seen at once.
struct ReadFile {
  QString fileName;            // as callers name it: "Kalender"
  QString directory;           // the application directory the names below are built in
  QString usualPath;           // the file name plus ".INI" in that directory
  QByteArray nativeUsualPath;  // the same, as the system takes it
  QString path;                // the file read: the usual one, or one whose name differs in case
  platform::WholeFile file;
  settings::IniIndex index{QByteArrayView()};  // into file.content
};

class ReadFiles {
 public:
  // The value of the key in the file in its current state; nothing when the key, or a
  // usable file, is missing.
  std::optional<QString> Lookup(const QString& fileName, QStringView section, QStringView key) {
    const std::lock_guard guard(mutex_);
    ReadFile& read = Of(fileName);
    // Try the usual name before looking around the folder.
    QString path = read.usualPath;
    platform::StampResult now = platform::StampOf(read.nativeUsualPath);
    if (now.error == ENOENT) {
      path = SettingsFilePath(fileName);
      now = platform::StampOf(path);
    }
    if (now.error != 0 || now.stamp.size > kMaxSettingsFileSize) return std::nullopt;
    if (read.file.error != 0 || !read.file.settled || read.file.stamp != now.stamp || read.path != path) {
      read.path = path;
      read.file = platform::ReadWholeFile(path, kMaxSettingsFileSize);
      read.index = settings::IniIndex(read.file.content);
    }
    if (read.file.error != 0) return std::nullopt;
    return read.index.Lookup(section, key);
  }

 private:
  ReadFile& Of(const QString& fileName) {
    auto read = std::find_if(files_.begin(), files_.end(), [&](const ReadFile& f) { return f.fileName == fileName; });
    if (read == files_.end()) read = files_.emplace(files_.end());
    const QString directory = platform::AppDirectory();
    if (read->fileName != fileName || read->directory != directory) {
      *read = ReadFile();
      read->fileName = fileName;
      read->directory = directory;
      read->usualPath = platform::AppFilePath(fileName + QStringLiteral(".INI"));
      read->nativeUsualPath = platform::NativePath(read->usualPath);
    }
    return *read;
  }

  std::mutex mutex_;
  std::list<ReadFile> files_;  // in place: each index points into its file's content
};

ReadFiles& Files() {
  static ReadFiles files;
  return files;
}

}  // namespace

QString SettingsFilePath(const QString& fileName) {
  return platform::FindFileIgnoringCase(platform::AppDirectory(), fileName + QStringLiteral(".INI"));
}

QString ReadSetting(const QString& fileName, const QString& section, const QString& key, const QString& defaultValue) {
  return Files().Lookup(fileName, section, key).value_or(defaultValue);
}

QString ReadSetting(const QString& fileName, const QString& section, const QString& key, long long defaultValue) {
  return ReadSetting(fileName, section, key, QString::number(defaultValue));
}

bool WriteSetting(const QString& fileName, const QString& section, const QString& key, const QString& value) {
  return platform::UpdateFileLocked(SettingsFilePath(fileName), kMaxSettingsFileSize, [&](const QByteArray& current) {
    return settings::IniAssign(current, section, key, value);
  });
}

bool WriteSetting(const QString& fileName, const QString& section, const QString& key, long long value) {
  return WriteSetting(fileName, section, key, QString::number(value));
}

void RememberSetting(const QString& fileName, const QString& section, const QString& key, const QString& value) {
  [[maybe_unused]] const bool remembered = WriteSetting(fileName, section, key, value);
}

}  // namespace werkbank
