/*
 * Collects a folder for each letter from A to Z that has one set, and passes them on to build the
 * drive table.
 */
#include "settings/drive_settings.h"

#include "settings/settings_store.h"

namespace werkbank {

platform::DriveTable LoadDriveTable() {
  QMap<QChar, QString> overrides;
  for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
    const QString folder = ReadSetting(kWerkbankSettings, QStringLiteral("Laufwerke"), QString(QChar(letter)));
    if (!folder.isEmpty()) overrides.insert(QChar(letter), folder);
  }
  return platform::DriveTable::Current(overrides);
}

}  // namespace werkbank
