#pragma once

#include <QSize>
#include <QStringList>

namespace werkbank::media {

// The files the video player lists: AVI first, and every other container FFmpeg plays.
QStringList VideoPatterns();

// The video area: the video's size, made smaller (keeping its shape) when it would not fit
// into the room the window has for it.
QSize VideoAreaSize(QSize video, QSize room);
// The housing drawn around the video area: a quarter wider and two fifths higher.
QSize HousingSize(QSize videoArea);
// The scroll bar's large step for a video of that many frames: a twentieth, at least 1.
int LargeStep(qint64 frames);

}  // namespace werkbank::media
