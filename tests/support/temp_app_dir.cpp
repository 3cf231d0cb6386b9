/*
 * Redirects the application directory to a temporary folder, against which the file helpers
 * resolve their names.
 */
#include "support/temp_app_dir.h"

#include <QDir>
#include <QFile>

#include "platform/core/app_directory.h"

namespace werkbank::testing {

TempAppDir::TempAppDir() { platform::SetAppDirectory(dir_.path()); }

// Runs before dir_ is destroyed, so the setting is cleared while the folder still exists.
TempAppDir::~TempAppDir() { platform::SetAppDirectory({}); }

void TempAppDir::Write(const QString& name, const QByteArray& bytes) const {
  QFile file(FilePath(name));
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

QByteArray TempAppDir::Read(const QString& name) const {
  QFile file(FilePath(name));
  // A missing file reads like an empty one; Exists tells them apart.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TempAppDir::Exists(const QString& name) const { return QFile::exists(FilePath(name)); }

QStringList TempAppDir::Entries() const {
  return QDir(Path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace werkbank::testing
