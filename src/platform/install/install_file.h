#pragma once

#include <QString>
#include <optional>

namespace werkbank::platform {

// Our own error number for a compressed file whose content is not what it claims to be: a
// wrong signature, a header or stream cut short, a stream that does not decode to the length
// its header gives.
inline constexpr int kDamagedCompressedFile = -2;

// The outcome of an installed file: 0 when it is in place, else the error number and whether
// it was the source that could not be read (as opposed to the target not written).
struct InstallResult {
  int error = 0;
  bool sourceFailed = false;
  bool Ok() const { return error == 0; }
};

// Puts the source file at the target path: expanded from the SZDD compression of the
// distribution media when `expand` is set, else as it is. The content goes into a temporary
// file beside the target and takes the target's name only when it is complete and on the
// disk, so a failure never leaves half a file under that name and an existing target stays
// as it was. The installed file gets the source's modification time and the mode 0755 when
// `executable`, 0644 otherwise. Errors are errno values, kNotARegularFile for a source that
// is no file (a pipe, a device) and kDamagedCompressedFile.
InstallResult InstallFile(const QString& source, const QString& target, bool expand, bool executable);

// What a lookup of a file on a medium finds. Unreadable: the folder or the medium reports an
// error other than "not there".
enum class Lookup { Found, Missing, Unreadable };
Lookup LookUpFile(const QString& path);

// Makes one folder (mode 0755, less the umask); 0 or the error number (EEXIST when the name
// is taken, by a folder or anything else).
int MakeDirectory(const QString& path);
bool IsDirectory(const QString& path);

// The modification time in milliseconds since 1970; nothing when the file is not there.
std::optional<qint64> ModificationTime(const QString& path);

// Gives the file its new name unless that name is taken; 0, EEXIST or another error number.
int RenameWithoutReplacing(const QString& from, const QString& to);

}  // namespace werkbank::platform
