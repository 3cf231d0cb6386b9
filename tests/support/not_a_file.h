#pragma once

#include <sys/stat.h>

#include <QFile>
#include <QString>

namespace werkbank::testing {

// What may stand under a data file's name without being a file: a pipe, which holds up
// whoever opens it for reading until someone writes; the same without write permission,
// which a program falls back to reading; and a link to a device that never ends.
enum class NotAFile { Pipe, ReadOnlyPipe, DeviceLink };
inline constexpr NotAFile kNotAFiles[] = {NotAFile::Pipe, NotAFile::ReadOnlyPipe, NotAFile::DeviceLink};

inline const char* Describe(NotAFile kind) {
  switch (kind) {
    case NotAFile::Pipe:
      return "a pipe";
    case NotAFile::ReadOnlyPipe:
      return "a read-only pipe";
    case NotAFile::DeviceLink:
      return "a link to a device";
  }
  return "";
}

// Makes it under the path; false when that failed.
inline bool MakeNotAFile(NotAFile kind, const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  switch (kind) {
    case NotAFile::Pipe:
      return ::mkfifo(name.constData(), 0644) == 0;
    case NotAFile::ReadOnlyPipe:
      return ::mkfifo(name.constData(), 0444) == 0;
    case NotAFile::DeviceLink:
      return QFile::link(QStringLiteral("/dev/zero"), path);
  }
  return false;
}

// What the user is told about any of them.
inline const char kNotAFileText[] = "Unter diesem Namen steht keine Datei, sondern ein Gerät oder eine Pipe.";

}  // namespace werkbank::testing
