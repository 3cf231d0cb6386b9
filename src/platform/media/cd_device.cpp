#include <QIODevice>

#include "platform/media/audio_output.h"
#include "platform/media/cd_disc.h"
#include "platform/media/media_device.h"

namespace werkbank::platform {
namespace {

constexpr int kSectorsPerRead = 8;
// Within this much of a track's start, Prev goes to the track before.
constexpr int kPrevGraceSectors = 3 * CdDisc::kSectorsPerSecond;

qint64 SectorsToMs(qint64 sectors) { return sectors * 1000 / CdDisc::kSectorsPerSecond; }
int MsToSectors(qint64 ms) { return int(ms * CdDisc::kSectorsPerSecond / 1000); }

// The disc's samples for the audio output, from a sector on to the end of the disc.
class DiscSource final : public QIODevice {
 public:
  DiscSource(const CdDisc& disc, int sector) : disc_(disc), sector_(sector) { open(QIODevice::ReadOnly); }
  bool isSequential() const override { return true; }
  // All the disc had has been handed to the output.
  bool Ended() const { return ended_; }

 protected:
  // Hands out bytes in whatever amounts the output asks for, while the disc is read in blocks.
  // What is left of a block waits in pending_: of 8 sectors of 2352 bytes, 18816 in all, a request
  // for 4096 leaves 14720 for the next call. At the end it returns what it has, then 0.
  qint64 readData(char* data, qint64 maxSize) override {
    qint64 written = 0;
    while (written < maxSize) {
      if (pending_.isEmpty()) {
        pending_ = disc_.ReadAudio(sector_, kSectorsPerRead);
        if (pending_.isEmpty()) {
          ended_ = true;
          break;
        }
        // Advances by what really came, since a read near the end may bring fewer sectors than
        // asked for.
        sector_ += int(pending_.size() / CdDisc::kBytesPerSector);
      }
      const qint64 part = std::min<qint64>(maxSize - written, pending_.size());
      std::memcpy(data + written, pending_.constData(), size_t(part));
      pending_.remove(0, part);
      written += part;
    }
    return written;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  const CdDisc& disc_;
  int sector_;
  QByteArray pending_;
  bool ended_ = false;
};

class CdDevice final : public MediaDevice {
 public:
  using MediaDevice::MediaDevice;
  ~CdDevice() override { Close(); }

  MediaError Open(const QString& name) override {
    Close();
    // Preset for the case that opening fails without giving a reason.
    MediaError error = MediaError::Access;
    disc_ = CdDisc::Open(name, &error);
    if (!disc_) return error;
    // Here and below, front() relies on an open disc having at least one track.
    sector_ = disc_->Tracks().front().firstSector;
    return MediaError::None;
  }

  void Close() override {
    // The stream goes before the disc: its source holds a reference to the disc, and StopSink
    // still asks the disc for its lead-out.
    StopSink();
    disc_.reset();
    paused_ = false;
  }

  bool Play() override {
    if (!disc_) return false;
    if (paused_ && sink_) {
      sink_->Resume();
      paused_ = false;
      return true;
    }
    StopSink();
    if (sector_ >= disc_->LeadOut()) sector_ = disc_->Tracks().front().firstSector;
    return StartSink();
  }

  bool Pause() override {
    if (!sink_) return false;
    sector_ = Current();
    sink_->Suspend();
    paused_ = true;
    return true;
  }

  bool Stop() override {
    if (!disc_) return false;
    sector_ = Current();
    StopSink();
    return true;
  }

  bool Seek(qint64 position) override {
    if (!disc_) return false;
    StopSink();
    // Set after StopSink, which writes the old place into sector_. A Seek leaves the device
    // stopped, even if it was playing.
    sector_ = std::clamp(MsToSectors(position), 0, disc_->LeadOut());
    return true;
  }

  bool Prev() override {
    if (!disc_) return false;
    const int sector = Current();
    const int index = TrackIndex(sector);
    // With 75 sectors a second the grace is 225 sectors. In a track that starts at 20000, sector
    // 20100 leads to the track before and 20300 back to 20000. The first track has none before it
    // and goes to its own start.
    const int start = disc_->Tracks()[size_t(index)].firstSector;
    const int target =
        sector - start < kPrevGraceSectors && index > 0 ? disc_->Tracks()[size_t(index - 1)].firstSector : start;
    return MoveTo(target);
  }

  bool Next() override {
    if (!disc_) return false;
    const size_t index = size_t(TrackIndex(Current()));
    // On the last track nothing has been stopped yet, so playing goes on undisturbed.
    if (index + 1 >= disc_->Tracks().size()) return false;
    return MoveTo(disc_->Tracks()[index + 1].firstSector);
  }

  bool Eject() override {
    if (!disc_) return false;
    StopSink();
    const bool ejected = disc_->Eject();
    // The disc is let go even when the eject fails, and the device is then no longer open.
    disc_.reset();
    return ejected;
  }

  MediaMode Mode() const override {
    if (!disc_) return MediaMode::NotOpen;
    if (paused_) return MediaMode::Paused;
    // A stream that has fallen idle counts as stopped, although it still exists.
    return sink_ && sink_->CurrentState() == AudioStream::State::Active ? MediaMode::Playing : MediaMode::Stopped;
  }

  qint64 Length() const override {
    // Counts from the first track, while Position() counts from sector 0, so at the end of the
    // disc Position() is about Start() plus Length().
    return disc_ ? SectorsToMs(disc_->LeadOut() - disc_->Tracks().front().firstSector) : 0;
  }
  qint64 Position() const override { return disc_ ? SectorsToMs(Current()) : 0; }
  qint64 Start() const override { return disc_ ? SectorsToMs(disc_->Tracks().front().firstSector) : 0; }
  int TrackCount() const override { return disc_ ? int(disc_->Tracks().size()) : 0; }
  int CurrentTrack() const override { return disc_ ? disc_->Tracks()[size_t(TrackIndex(Current()))].number : 0; }
  bool SetCurrentTrack(int track) override {
    if (!disc_) return false;
    for (const CdDisc::Track& t : disc_->Tracks())
      if (t.number == track) return Seek(SectorsToMs(t.firstSector));
    return false;
  }
  qint64 TrackLength() const override {
    return disc_ ? SectorsToMs(disc_->Tracks()[size_t(TrackIndex(Current()))].sectors) : 0;
  }
  qint64 TrackStart() const override {
    return disc_ ? SectorsToMs(disc_->Tracks()[size_t(TrackIndex(Current()))].firstSector) : 0;
  }

 private:
  // The sector being heard: where playing began plus what the output has played.
  int Current() const {
    // Play sets sink_ and source_ together and StopSink clears both, so source_ can be used below
    // without a check.
    if (!sink_) return sector_;
    // The output falls idle once it has the disc's last sample, while the sound it holds
    // still plays: the disc has been played to its end.
    if (source_->Ended() && sink_->CurrentState() == AudioStream::State::Idle) return disc_->LeadOut();
    // With playFrom_ 1000 and two seconds played, 150 sectors are added and the result is 1150.
    const qint64 played = sink_->ProcessedUSecs() * CdDisc::kSectorsPerSecond / 1000000;
    return std::min(disc_->LeadOut(), playFrom_ + int(played));
  }

  // The last listed track that starts at or before the sector, which relies on ascending order. A
  // sector ahead of the first track gives index 0, and the lead-out gives the last track.
  int TrackIndex(int sector) const {
    const auto& tracks = disc_->Tracks();
    int index = 0;
    for (size_t i = 0; i < tracks.size(); ++i)
      if (tracks[i].firstSector <= sector) index = int(i);
    return index;
  }

  // Another place on the disc; playing goes on from there when it was playing.
  bool MoveTo(int sector) {
    if (Mode() != MediaMode::Playing) {
      StopSink();
      sector_ = sector;
      return true;
    }
    // The new stream starts before the old one goes: while the sink had no stream of ours,
    // it fell back to the latency its other clients asked for and mixed that far ahead, and
    // the jump was heard only after what the sink had mixed already.
    std::unique_ptr<DiscSource> beforeSource = std::move(source_);  // outlives the stream that reads it
    std::unique_ptr<AudioStream> before = std::move(sink_);
    sector_ = sector;
    const bool playing = StartSink();
    before->Stop();
    return playing;
  }

  // Plays from sector_ on.
  bool StartSink() {
    const PcmFormat format{44100, 2, PcmFormat::Sample::Int16};
    if (!OutputSupports(format)) return false;
    sink_ = OpenAudioStream(format);
    if (!sink_) return false;
    source_ = std::make_unique<DiscSource>(*disc_, sector_);
    playFrom_ = sector_;
    sink_->Start(source_.get());
    return !sink_->Failed();
  }

  void StopSink() {
    if (sink_) {
      // Read while the stream and its source still exist, as both are needed to work out the
      // place.
      sector_ = Current();
      sink_->Stop();
    }
    // The stream goes first, because it pulls from the source.
    sink_.reset();
    source_.reset();
    paused_ = false;
  }

  std::unique_ptr<CdDisc> disc_;
  std::unique_ptr<DiscSource> source_;
  std::unique_ptr<AudioStream> sink_;
  int sector_ = 0;
  int playFrom_ = 0;
  bool paused_ = false;
};

}  // namespace

std::unique_ptr<MediaDevice> CreateCdDevice(QObject* parent) { return std::make_unique<CdDevice>(parent); }

}  // namespace werkbank::platform
