#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <functional>
#include <vector>

#include "setup/install_system.h"

namespace werkbank::testing {

// A system in memory: files with content and time, folders, and failures a test puts in
// the way. Every install and every menu file is recorded.
class FakeInstallSystem final : public setup::InstallSystem {
 public:
  struct File {
    QByteArray content;
    qint64 time = 1000;
    bool executable = false;
  };
  struct Installed {
    QString source;
    QString target;
    bool expand;
    bool executable;
  };
  struct MenuEntry {
    QString menu;
    QString title;
    QStringList command;
    QString workingDirectory;
    QString windowClass;
  };

  QMap<QString, File> files;
  QSet<QString> folders{QStringLiteral("/")};
  // Results of installing from a source path, used up one by one before it succeeds.
  QMap<QString, QList<platform::InstallResult>> installFailures;
  // Errors of making a folder, by path.
  QMap<QString, int> folderErrors;
  // Paths whose lookup reports an unreadable medium, as many times as given.
  QMap<QString, int> unreadable;
  bool menuFails = false;
  // Runs before each install, as whatever else happens on the desktop meanwhile.
  std::function<void(const QString& source)> onInstall;
  QSet<QString> menuEntryFails;  // by title

  std::vector<Installed> installs;
  QStringList menus;
  std::vector<MenuEntry> menuEntries;
  QStringList removed;

  void AddFile(const QString& path, const QByteArray& content = "inhalt", qint64 time = 1000) {
    files[path] = {content, time, false};
  }

  platform::Lookup LookUp(const QString& path) override {
    if (unreadable.value(path) > 0) {
      --unreadable[path];
      return platform::Lookup::Unreadable;
    }
    return files.contains(path) || folders.contains(path) ? platform::Lookup::Found : platform::Lookup::Missing;
  }

  platform::InstallResult Install(const QString& source, const QString& target, bool expand, bool executable) override {
    installs.push_back({source, target, expand, executable});
    if (onInstall) onInstall(source);
    if (!installFailures.value(source).isEmpty()) return installFailures[source].takeFirst();
    if (!files.contains(source)) return {ENOENT, true};
    files[target] = {files[source].content, files[source].time, executable};
    return {};
  }

  std::optional<qint64> ModificationTime(const QString& path) override {
    if (!files.contains(path)) return std::nullopt;
    return files[path].time;
  }

  int MakeDirectory(const QString& path) override {
    if (folderErrors.contains(path)) return folderErrors[path];
    if (files.contains(path) || folders.contains(path)) return EEXIST;
    folders.insert(path);
    return 0;
  }

  bool IsDirectory(const QString& path) override { return folders.contains(path); }

  int RenameWithoutReplacing(const QString& from, const QString& to) override {
    if (!files.contains(from)) return ENOENT;
    if (files.contains(to)) return EEXIST;
    files[to] = files.take(from);
    return 0;
  }

  void RemoveFile(const QString& path) override {
    removed << path;
    files.remove(path);
  }

  bool CreateMenu(const QString& menu) override {
    if (menuFails) return false;
    menus << menu;
    return true;
  }

  bool CreateMenuEntry(const QString& menu, const QString& title, const QStringList& command,
                       const QString& workingDirectory, const QString& windowClass) override {
    if (menuEntryFails.contains(title)) return false;
    menuEntries.push_back({menu, title, command, workingDirectory, windowClass});
    return true;
  }
};

}  // namespace werkbank::testing
