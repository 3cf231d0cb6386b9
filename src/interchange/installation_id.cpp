/*
 * Supplies one stable identifier per installation: a random one kept in the settings file, or a
 * hash of machine and directory where it cannot be kept.
 */
#include "interchange/installation_id.h"

#include <QCryptographicHash>
#include <QFile>
#include <QUuid>

#include "platform/core/app_directory.h"
#include "settings/settings_store.h"

namespace werkbank::interchange {

QString InstallationId() {
  const QString file = QString::fromLatin1(kWerkbankSettings);
  const QString section = QStringLiteral("Austausch");
  const QString key = QStringLiteral("Kennung");
  QString id = ReadSetting(file, section, key, QString()).trimmed();
  if (!id.isEmpty()) return id;
  id = QUuid::createUuid().toString(QUuid::Id128);
  // Read back after writing: an id that was not really stored would be a different random one at
  // the next call.
  if (WriteSetting(file, section, key, id) && ReadSetting(file, section, key, QString()).trimmed() == id) return id;
  QByteArray machine;
  if (QFile source(QStringLiteral("/etc/machine-id")); source.open(QIODevice::ReadOnly)) machine = source.read(64);
  // Cut to 32 hex digits, the length of the Id128 form above.
  return QString::fromLatin1(
      QCryptographicHash::hash(machine + platform::AppDirectory().toUtf8(), QCryptographicHash::Sha256)
          .toHex()
          .left(32));
}

}  // namespace werkbank::interchange
