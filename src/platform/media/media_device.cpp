#include "platform/media/media_device.h"

#include <cerrno>

#include "platform/core/regular_file.h"

namespace werkbank::platform {

MediaFailure FileOpenFailure(int error) {
  // Something that is there but is no file is no medium either; everything else is a
  // matter of reaching the file.
  const bool there = error == kNotARegularFile || error == EISDIR;
  // The general words for a missing name speak of a folder, as they are meant for writing.
  if (error == ENOENT || error == ENOTDIR)
    return {MediaError::Access, QStringLiteral("Die Datei ist nicht (mehr) vorhanden.")};
  return {there ? MediaError::NotLoadable : MediaError::Access, FileErrorText(error)};
}

}  // namespace werkbank::platform
