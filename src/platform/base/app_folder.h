#pragma once

#include <string>

// Which folder the suite keeps its data files in, without Qt (termin decides before it loads
// any Qt library; app_directory.h builds on it).

namespace werkbank::platform {

// The folder of the running program, without a trailing separator.
std::string RunningProgramFolder();

// The application directory for programs in programFolder: that folder itself when the
// user may write there (a portable installation, as the build and the installer make it);
// otherwise the user's data folder, dataHome + "/Werkbank", created when missing and given
// the data files the suite ships. dataHome empty: $XDG_DATA_HOME, or ~/.local/share.
std::string ChooseAppFolder(const std::string& programFolder, const std::string& dataHome = {});

// Where a system-wide installation keeps the data files it ships: programFolder's
// "../../share/werkbank" (programs in /usr/libexec/werkbank, data in /usr/share/werkbank), or the
// program folder itself when there is no such folder.
std::string ShippedDataFolder(const std::string& programFolder);

// Whether the folder's permissions let this user create files in it, on a file system
// mounted for writing. Judged by the permission bits, not by privilege, so that the
// superuser too leaves a system folder alone.
bool FolderWritable(const std::string& folder);

// Copies into `to` each data file (not a program or module) of `from` that was never copied there before (the list
// lives in `to`'s ".werkbank-seeded"), unless the user already has a file of that name. A file the user deleted is not
// brought back; a file new in a later version arrives.
void SeedDataFolder(const std::string& from, const std::string& to);

}  // namespace werkbank::platform
