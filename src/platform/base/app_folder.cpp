#include "platform/base/app_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

namespace werkbank::platform {
namespace {

namespace fs = std::filesystem;

constexpr char kSeededList[] = ".werkbank-seeded";
// The shipped data files are small; anything larger in the shipped folder is no data file of ours.
constexpr std::uintmax_t kMaxSeedFileSize = 64 * 1024 * 1024;

// A relative XDG_DATA_HOME counts as unset, and an unset or empty HOME is replaced by /tmp, so the
// result is never empty.
std::string DefaultDataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  return std::string(home && home[0] ? home : "/tmp") + "/.local/share";
}

std::set<std::string> ReadSeeded(const fs::path& list) {
  std::set<std::string> names;
  std::ifstream in(list);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) names.insert(line);
  return names;
}

// The bytes of `from` in a new file `to`. The copy is the user's own file, so it gets the mode
// the umask gives any new file, never the source's: a shipped file of mode 0444 (a
// write-protected medium, a package) must not become a file the user cannot save over.
bool CopyBytes(const fs::path& from, const fs::path& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  bool ok = out >= 0;
  char buffer[64 * 1024];
  while (ok) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      ok = errno == EINTR;
      continue;
    }
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t written = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
      if (written > 0)
        done += written;
      else
        ok = written < 0 && errno == EINTR;
    }
  }
  if (out >= 0 && ::close(out) != 0) ok = false;
  ::close(in);
  return ok;
}

// The copy appears under its name only once it is complete.
bool CopyComplete(const fs::path& from, const fs::path& to) {
  const fs::path partial = to.parent_path() / (".seeding-" + to.filename().string());
  std::error_code error;
  fs::remove(partial, error);  // left by a start that was killed, perhaps of mode 0444
  bool ok = CopyBytes(from, partial);
  if (ok) fs::rename(partial, to, error);
  if (!ok || error) fs::remove(partial, error);
  return ok && !error;
}

}  // namespace

std::string RunningProgramFolder() {
  char buffer[PATH_MAX];
  // readlink writes no terminating zero, so the text is built from the returned length.
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) {
    std::error_code error;
    return fs::current_path(error).string();
  }
  const std::string path(buffer, static_cast<std::size_t>(n));
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "/opt/w/prog" gives "/opt/w"; for "/prog" the cut would leave an empty text, so the root is
  // named explicitly.
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool FolderWritable(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  struct statvfs volume {};
  // When statvfs itself fails, the permission bits below decide alone.
  if (::statvfs(folder.c_str(), &volume) == 0 && (volume.f_flag & ST_RDONLY)) return false;
  // As in the kernel's own check, the first matching class decides: an owner without the write bit
  // is refused even if the group has it.
  if (info.st_uid == ::geteuid()) return info.st_mode & S_IWUSR;
  if (info.st_gid == ::getegid()) return info.st_mode & S_IWGRP;
  return info.st_mode & S_IWOTH;
}

std::string ShippedDataFolder(const std::string& programFolder) {
  // The ".." parts are resolved in the text alone, without following symbolic links.
  const fs::path shared = fs::path(programFolder + "/../../share/werkbank").lexically_normal();
  std::error_code error;
  // A portable copy in a folder the user may not write to carries its data beside the programs.
  return fs::is_directory(shared, error) ? shared.string() : programFolder;
}

void SeedDataFolder(const std::string& from, const std::string& to) {
  std::error_code error;
  fs::directory_iterator entries(from, error);
  if (error) return;
  const fs::path list = fs::path(to) / kSeededList;
  std::set<std::string> seeded = ReadSeeded(list);
  bool changed = false;
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    // Names on the list are skipped before anything else, which keeps deleted files deleted. A
    // size that cannot be read comes back as the largest value and so fails the limit too.
    if (seeded.count(name) || !entry.is_regular_file(error) || entry.file_size(error) > kMaxSeedFileSize) continue;
    // Programs and modules stay where they are; only data files are the user's to keep.
    const fs::perms perms = entry.status(error).permissions();
    if ((perms & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) != fs::perms::none ||
        entry.path().extension() == ".so")
      continue;
    // symlink_status does not follow links, so even a dangling link of the user's counts as an
    // existing file.
    const fs::path target = fs::path(to) / name;
    // A file of the user's is never replaced, whatever its age.
    if (!fs::exists(fs::symlink_status(target, error)) && !CopyComplete(entry.path(), target)) continue;
    // Also recorded when the user already had a file of that name, so deleting it later does not
    // bring in the shipped one.
    seeded.insert(name);
    changed = true;
  }
  if (!changed) return;
  std::ofstream out(list, std::ios::trunc);
  for (const std::string& name : seeded) out << name << '\n';
}

std::string ChooseAppFolder(const std::string& programFolder, const std::string& dataHome) {
  if (FolderWritable(programFolder)) return programFolder;
  const std::string folder = (dataHome.empty() ? DefaultDataHome() : dataHome) + "/Werkbank";
  std::error_code error;
  // The folder has to exist before seeding, which creates files in it but not the folder itself.
  fs::create_directories(folder, error);
  SeedDataFolder(ShippedDataFolder(programFolder), folder);
  return folder;
}

}  // namespace werkbank::platform
