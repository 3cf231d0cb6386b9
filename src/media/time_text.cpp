/*
 * Turns a device's millisecond counters into display texts. The remainders are subtracted in
 * milliseconds and only then cut to whole seconds, so a played time and its rest can show one
 * second less than the total.
 */
#include "media/time_text.h"

#include "platform/media/media_device.h"

namespace werkbank::media {

QString MinutesSeconds(qint64 milliseconds) {
  // 65000 ms is 65 s and gives "1:05"; the minutes run on past 59.
  const qint64 seconds = std::max<qint64>(milliseconds, 0) / 1000;
  return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

CdDisplay CdDisplayOf(const platform::MediaDevice& device) {
  CdDisplay display;
  display.tracks = QLatin1Char(' ') + QString::number(device.TrackCount());
  display.track = QLatin1Char(' ') + QString::number(device.CurrentTrack());
  const qint64 total = device.Length();
  const qint64 position = device.Position();
  const qint64 trackLength = device.TrackLength();
  const qint64 played = position - device.TrackStart();
  display.total = MinutesSeconds(total);
  display.played = MinutesSeconds(position);
  display.rest = MinutesSeconds(total - position);
  display.trackLength = MinutesSeconds(trackLength);
  display.trackPlayed = MinutesSeconds(played);
  display.trackRest = MinutesSeconds(trackLength - played);
  // Compares the finished text, so it holds for any rest from 1000 to 1999 ms.
  display.sendPrev = display.trackRest == QLatin1String("0:01");
  return display;
}

}  // namespace werkbank::media
