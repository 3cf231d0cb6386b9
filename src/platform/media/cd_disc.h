#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "platform/media/media_device.h"

namespace werkbank::platform {

// An audio CD read through libcdio: in a drive or as a `.cue`/`.bin` image. Sectors are
// counted from the start of the disc, 75 to the second; an audio sector holds 588 stereo
// frames of 16-bit samples at 44.1 kHz.
class CdDisc {
 public:
  static constexpr int kSectorsPerSecond = 75;
  static constexpr int kBytesPerSector = 2352;

  struct Track {
    int number;
    int firstSector;
    int sectors;
    bool audio;
  };

  // A `.cue` image, or the default drive when `cue` is empty. Nothing, with the reason in
  // `error`, when there is no drive, no disc, or the image or a file it names is missing.
  static std::unique_ptr<CdDisc> Open(const QString& cue, MediaError* error = nullptr);
  ~CdDisc();
  CdDisc(const CdDisc&) = delete;
  CdDisc& operator=(const CdDisc&) = delete;

  const std::vector<Track>& Tracks() const { return tracks_; }
  // The first sector after the last track.
  int LeadOut() const { return leadOut_; }
  // Up to `count` sectors of audio from `sector` on, as little-endian samples; less at the
  // end of the disc, nothing on a read error.
  QByteArray ReadAudio(int sector, int count) const;
  // Opens the tray (drives only); false when there is none or it refused.
  bool Eject();

 private:
  struct Handle;
  explicit CdDisc(std::unique_ptr<Handle> handle);
  std::unique_ptr<Handle> handle_;
  std::vector<Track> tracks_;
  int leadOut_ = 0;
};

}  // namespace werkbank::platform
