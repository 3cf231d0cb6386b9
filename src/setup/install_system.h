#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/install/install_file.h"

namespace werkbank::setup {

// The folder of the medium the installer was started from: the running program's own folder,
// also when the user may not write there, as on any distribution medium. (The suite's data
// folder, which then lies elsewhere, has nothing to do with the installation.)
QString MediumFolder();

// Everything the installation does to the system: the media, the target folder and the
// desktop menu. The run works through this, so tests can give it a file system of their own.
class InstallSystem {
 public:
  virtual ~InstallSystem() = default;
  virtual platform::Lookup LookUp(const QString& path) = 0;
  virtual platform::InstallResult Install(const QString& source, const QString& target, bool expand,
                                          bool executable) = 0;
  virtual std::optional<qint64> ModificationTime(const QString& path) = 0;
  virtual int MakeDirectory(const QString& path) = 0;
  virtual bool IsDirectory(const QString& path) = 0;
  virtual int RenameWithoutReplacing(const QString& from, const QString& to) = 0;
  virtual void RemoveFile(const QString& path) = 0;
  virtual bool CreateMenu(const QString& menu) = 0;
  // windowClass: see platform::CreateMenuEntry; empty for an entry whose windows are not ours.
  virtual bool CreateMenuEntry(const QString& menu, const QString& title, const QStringList& command,
                               const QString& workingDirectory, const QString& windowClass) = 0;
};

// The real one, on the disks and the user's desktop folders.
class DiskSystem final : public InstallSystem {
 public:
  platform::Lookup LookUp(const QString& path) override;
  platform::InstallResult Install(const QString& source, const QString& target, bool expand, bool executable) override;
  std::optional<qint64> ModificationTime(const QString& path) override;
  int MakeDirectory(const QString& path) override;
  bool IsDirectory(const QString& path) override;
  int RenameWithoutReplacing(const QString& from, const QString& to) override;
  void RemoveFile(const QString& path) override;
  bool CreateMenu(const QString& menu) override;
  bool CreateMenuEntry(const QString& menu, const QString& title, const QStringList& command,
                       const QString& workingDirectory, const QString& windowClass) override;
};

}  // namespace werkbank::setup
