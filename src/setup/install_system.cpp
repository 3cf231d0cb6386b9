/*
 * Connects the installation's view of the system to the platform functions by handing each call on
 * unchanged, so decisions about errors and retries stay with the callers.
 */
#include "setup/install_system.h"

#include <QFile>

#include "platform/core/app_directory.h"
#include "platform/core/desktop_menu.h"

namespace werkbank::setup {

QString MediumFolder() { return platform::ProgramDirectory(); }

platform::Lookup DiskSystem::LookUp(const QString& path) { return platform::LookUpFile(path); }

platform::InstallResult DiskSystem::Install(const QString& source, const QString& target, bool expand,
                                            bool executable) {
  return platform::InstallFile(source, target, expand, executable);
}

// The qualifier matters: without `platform::` the name would find this member and call itself
// without end.
std::optional<qint64> DiskSystem::ModificationTime(const QString& path) { return platform::ModificationTime(path); }

// The result is an error number, not a truth value: PrepareTarget takes 0 as success and handles
// EEXIST and ENOENT separately.
int DiskSystem::MakeDirectory(const QString& path) { return platform::MakeDirectory(path); }

bool DiskSystem::IsDirectory(const QString& path) { return platform::IsDirectory(path); }

int DiskSystem::RenameWithoutReplacing(const QString& from, const QString& to) {
  return platform::RenameWithoutReplacing(from, to);
}

// The result is dropped, so a file that cannot be removed stays without notice.
void DiskSystem::RemoveFile(const QString& path) { QFile::remove(path); }

bool DiskSystem::CreateMenu(const QString& menu) { return platform::CreateMenu(menu); }

bool DiskSystem::CreateMenuEntry(const QString& menu, const QString& title, const QStringList& command,
                                 const QString& workingDirectory, const QString& windowClass) {
  return platform::CreateMenuEntry(menu, title, command, workingDirectory, windowClass);
}

}  // namespace werkbank::setup
