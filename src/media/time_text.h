#pragma once

#include <QString>

namespace werkbank::platform {
class MediaDevice;
}

namespace werkbank::media {

// A time in milliseconds as minutes and seconds: "3:07", "62:00". Negative times (a
// position before a track's start) count as 0.
QString MinutesSeconds(qint64 milliseconds);

// What the CD player shows of a device: counts with one leading blank, times as above.
struct CdDisplay {
  QString tracks, track;
  QString total, played, rest;
  QString trackLength, trackPlayed, trackRest;
  // The rest of the track shows "0:01": the window sends Prev.
  bool sendPrev = false;
};
CdDisplay CdDisplayOf(const platform::MediaDevice& device);

}  // namespace werkbank::media
