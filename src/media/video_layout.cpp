/*
 * Holds the sizes and file patterns of the video player as plain functions without state.
 */
#include "media/video_layout.h"

#include <QtMath>

namespace werkbank::media {

QStringList VideoPatterns() {
  return {QStringLiteral("*.avi"), QStringLiteral("*.mp4"), QStringLiteral("*.mkv"),  QStringLiteral("*.webm"),
          QStringLiteral("*.mov"), QStringLiteral("*.mpg"), QStringLiteral("*.mpeg"), QStringLiteral("*.ogv"),
          QStringLiteral("*.wmv"), QStringLiteral("*.flv"), QStringLiteral("*.m4v")};
}

QSize VideoAreaSize(QSize video, QSize room) {
  // A side of zero or less leaves no shape to keep, so the answer is an invalid size.
  if (video.isEmpty()) return {};
  if (video.width() <= room.width() && video.height() <= room.height()) return video;
  // 1920x1080 in a room of 960x960 becomes 960x540. A very flat video could round down to a height
  // of 0, hence the minimum of 1.
  return video.scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QSize HousingSize(QSize videoArea) { return {qRound(videoArea.width() * 1.25), qRound(videoArea.height() * 1.4)}; }

// Below 20 frames the twentieth is 0, which the scroll bar refuses: it keeps a step of 1.
int LargeStep(qint64 frames) { return int(std::max<qint64>(frames / 20, 1)); }

}  // namespace werkbank::media
