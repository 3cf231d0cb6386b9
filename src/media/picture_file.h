#pragma once

#include <QImage>
#include <QString>

#include "platform/media/media_device.h"

namespace werkbank::media {

// The file patterns of the viewers: the old formats first, then what users have today.
QStringList PicturePatterns();
QStringList IconPatterns();

// The picture, or (image null) why it could not be loaded; Access: missing or unreadable.
struct LoadedPicture : platform::MediaFailure {
  QImage image;
};

// A picture through Qt's image readers (BMP, ICO, PNG, JPEG, GIF, SVG), recognised by its
// content. A pipe, a device or a file of absurd size is refused without being read, and a
// picture whose header claims an absurd size without being decoded.
LoadedPicture LoadPicture(const QString& path);

// The copy command of both viewers. The name the save dialog proposes: the folder
// "Save-Pfad", a "/" unless it ends with one, and the file-name part of the shown path.
QString ProposedCopyName(const QString& savePath, const QString& shownPath);
// "Save-Pfad" after a copy to `chosen`: its folder, without a trailing "/".
QString SavePathAfterCopy(const QString& chosen);
// Puts a copy of the file under the other name, replacing a file of that name whole (a
// failed copy leaves it as it was). False when that could not be done.
bool CopyFile(const QString& from, const QString& to);

}  // namespace werkbank::media
