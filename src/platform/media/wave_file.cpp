/*
 * Finds the sound in a RIFF WAVE file and hands it out as PCM through QIODevice. Open walks the
 * chunks, keeps the raw format bytes until the data chunk turns up, has FormatOf check them and
 * builds a device over the byte range of whole frames. From then on position_ and end_ bound what
 * is left: readData moves position_ forward, and bytesAvailable counts the same range in output
 * bytes. Sizes in the file and sizes given out differ for 24-bit sound, so the two must not be
 * mixed.
 */
#include "platform/media/wave_file.h"

#include <unistd.h>

#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace werkbank::platform {
namespace {

// A file of more chunks than this before its sound is not one a recorder wrote.
constexpr int kMaxChunks = 1000;
// Beyond these a header lies: no recording this program plays has more.
constexpr int kMaxChannels = 32;
constexpr quint32 kMinRate = 1000;
constexpr quint32 kMaxRate = 768000;
// One piece of 24-bit sound widened at a time.
constexpr qint64 kMaxFramesPerRead = 16384;

constexpr quint16 kPcm = 1;
constexpr quint16 kFloat = 3;
constexpr quint16 kExtensible = 0xFFFE;

MediaFailure Refused(const QString& cause) { return {MediaError::NotLoadable, cause}; }

// Reads `count` bytes at the offset; false with errno set on a read error, or with errno
// 0 when the file ends before.
bool ReadAt(int fd, qint64 offset, char* into, qint64 count) {
  qint64 done = 0;
  while (done < count) {
    // pread may give fewer bytes than asked, hence the loop; a call interrupted by a signal is
    // simply repeated.
    const ssize_t got = ::pread(fd, into + done, size_t(count - done), offset + done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // The end of the file leaves errno as it was, so an older error would pass for a read error
      // here.
      if (got == 0) errno = 0;
      return false;
    }
    done += got;
  }
  return true;
}

// Goes by the errno that ReadAt has just left, so no other call may come between the two.
MediaFailure ReadFailure() {
  return errno != 0 ? FileOpenFailure(errno)
                    : Refused(QStringLiteral("Die Wave-Datei ist abgeschnitten: sie endet mitten im Kopf."));
}

// The format given out beside the sample width in the file. They disagree only for 24 bits: 3
// bytes in the file, Int32 outside.
struct SoundFormat {
  PcmFormat format;
  int bytesPerSample = 0;  // in the file
};

// The format the "fmt " chunk describes, when it is one that plays.
std::optional<SoundFormat> FormatOf(const char* fmt, MediaFailure& result) {
  const quint16 tag = qFromLittleEndian<quint16>(fmt);
  const quint16 channels = qFromLittleEndian<quint16>(fmt + 2);
  const quint32 rate = qFromLittleEndian<quint32>(fmt + 4);
  const quint16 blockAlign = qFromLittleEndian<quint16>(fmt + 12);
  const quint16 bits = qFromLittleEndian<quint16>(fmt + 14);
  // The extended form names its real format in the first two bytes of its sub-format.
  const quint16 kind = tag == kExtensible ? qFromLittleEndian<quint16>(fmt + 24) : tag;
  // The caller's buffer starts zeroed, so an extended header too short to reach its sub-format
  // yields kind 0 and is refused here.
  if (kind != kPcm && kind != kFloat) {
    result = Refused(QStringLiteral("Die Wave-Datei ist in einem Format gespeichert, das nicht abgespielt werden "
                                    "kann (Formatnummer %1); abgespielt wird unkomprimierter Klang.")
                         .arg(kind));
    return std::nullopt;
  }
  const bool bitsFit = kind == kFloat ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  // The block size must agree with the other fields, because frame sizes are later computed from
  // channels and bits: 2 channels of 24 bits need 6. The rate is checked while still unsigned,
  // before the cast to int.
  if (channels < 1 || channels > kMaxChannels || rate < kMinRate || rate > kMaxRate || !bitsFit ||
      blockAlign != channels * bits / 8) {
    result = Refused(QStringLiteral("Die Wave-Datei gibt unsinnige Werte an: %1 Kanäle, %2 Hz, %3 Bit.")
                         .arg(channels)
                         .arg(rate)
                         .arg(bits));
    return std::nullopt;
  }
  SoundFormat sound;
  sound.format.sampleRate = int(rate);
  sound.format.channels = channels;
  sound.format.sample = kind == kFloat ? PcmFormat::Sample::Float
                        : bits == 8    ? PcmFormat::Sample::UInt8
                        : bits == 16   ? PcmFormat::Sample::Int16
                                       : PcmFormat::Sample::Int32;  // 24 bits widened
  sound.bytesPerSample = bits / 8;
  return sound;
}

}  // namespace

std::unique_ptr<WaveFile> WaveFile::Open(const QString& path, MediaFailure* failure) {
  // Takes the reason when the caller passed no `failure`, so the code below can write to `result`
  // without asking.
  MediaFailure ignored;
  MediaFailure& result = failure ? *failure : ignored;
  result = {};
  RegularFile file(path, FileAccess::Read);
  const qint64 size = file.IsOpen() ? file.Size() : -1;
  if (size < 0) {
    result = FileOpenFailure(file.Error());
    return nullptr;
  }
  if (size == 0) {
    result = Refused(QStringLiteral("Die Datei ist leer."));
    return nullptr;
  }
  const int fd = file.Descriptor();
  char riff[12] = {};
  // Only a real read error is reported here. If the file has shrunk meanwhile, the missing bytes
  // stay zero and the comparison with "WAVE" below fails.
  if (size >= qint64(sizeof riff) && !ReadAt(fd, 0, riff, sizeof riff) && errno != 0) {
    result = FileOpenFailure(errno);
    return nullptr;
  }
  if (size < qint64(sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
    result = Refused(QStringLiteral("Die Datei ist keine Wave-Datei: ihr fehlt der Kopf \"RIFF … WAVE\"."));
    return nullptr;
  }

  // The chunks up to the sound; each names its length, which is believed only within the file.
  char fmt[40] = {};
  bool haveFormat = false;
  qint64 at = sizeof riff;
  // Each round needs a whole 8-byte chunk head within the file and moves on by at least that much,
  // so the walk ends even with wrong lengths.
  for (int chunk = 0; chunk < kMaxChunks && at + 8 <= size; ++chunk) {
    char head[8];
    if (!ReadAt(fd, at, head, sizeof head)) {
      result = ReadFailure();
      return nullptr;
    }
    const quint32 length = qFromLittleEndian<quint32>(head + 4);
    if (std::memcmp(head, "fmt ", 4) == 0) {
      if (length < 16 || !ReadAt(fd, at + 8, fmt, std::min<qint64>(length, sizeof fmt))) {
        result = length < 16 ? Refused(QStringLiteral("Die Wave-Datei beschreibt ihr Klangformat nicht vollständig."))
                             : ReadFailure();
        return nullptr;
      }
      haveFormat = true;
    } else if (std::memcmp(head, "data", 4) == 0) {
      // The format has to come before the sound; otherwise the search stops and the missing format
      // is reported below.
      if (!haveFormat) break;
      const std::optional<SoundFormat> sound = FormatOf(fmt, result);
      if (!sound) return nullptr;
      const qint64 frame = qint64(sound->bytesPerSample) * sound->format.channels;
      const qint64 start = at + 8;
      // Cuts the length at the file's end and drops an incomplete last frame: 1003 bytes of 16-bit
      // stereo, at 4 bytes a frame, leave 1000.
      const qint64 bytes = std::min<qint64>(length, size - start) / frame * frame;
      if (bytes <= 0) break;
      return std::unique_ptr<WaveFile>(
          new WaveFile(std::move(file), sound->format, sound->bytesPerSample, start, start + bytes));
    }
    // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + qint64(length) + (length & 1);
  }
  result = haveFormat ? Refused(QStringLiteral("Die Wave-Datei enthält keine Klangdaten."))
                      : Refused(QStringLiteral("Die Wave-Datei beschreibt ihr Klangformat nicht."));
  return nullptr;
}

WaveFile::WaveFile(RegularFile file, const PcmFormat& format, int bytesPerSample, qint64 start, qint64 end)
    : file_(std::move(file)), format_(format), bytesPerSample_(bytesPerSample), position_(start), end_(end) {
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

WaveFile::~WaveFile() = default;

// Counts whole frames left and converts them to output size: 600 bytes of 24-bit stereo are 100
// frames, so 800 bytes.
qint64 WaveFile::bytesAvailable() const {
  const qint64 frames = (end_ - position_) / (bytesPerSample_ * format_.channels);
  return frames * format_.BytesPerFrame() + QIODevice::bytesAvailable();
}

// Gives whole frames only, and 0 when less than one fits or is left. For 24-bit stereo a request
// of 4096 bytes means 512 frames: 3072 bytes are read and 4096 returned.
qint64 WaveFile::readData(char* data, qint64 maxSize) {
  const qint64 fileFrame = qint64(bytesPerSample_) * format_.channels;
  const qint64 frames =
      std::min({maxSize / format_.BytesPerFrame(), (end_ - position_) / fileFrame, kMaxFramesPerRead});
  if (frames <= 0) return 0;
  const bool widen = bytesPerSample_ != format_.BytesPerSample();
  QByteArray narrow;
  char* into = data;
  // The narrow samples need a buffer of their own; other widths go straight into the caller's
  // memory.
  if (widen) {
    narrow.resize(frames * fileFrame);
    into = narrow.data();
  }
  qint64 got = 0;
  while (got < frames * fileFrame) {
    const ssize_t n = ::pread(file_.Descriptor(), into + got, size_t(frames * fileFrame - got), position_ + got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      end_ = position_ + got;  // a read error or a file cut short since: the sound ends here
      break;
    }
    got += n;
  }
  // After a short read, a started frame is neither given out nor counted in position_.
  const qint64 whole = got / fileFrame;
  position_ += whole * fileFrame;
  if (!widen) return whole * fileFrame;
  // 24-bit samples become the top three bytes of 32-bit ones.
  const qint64 samples = whole * format_.channels;
  for (qint64 i = 0; i < samples; ++i) {
    char* out = data + i * 4;
    // The lowest byte comes first, so 01 02 03 becomes 00 01 02 03: the value times 256, with its
    // sign kept.
    out[0] = 0;
    std::memcpy(out + 1, into + i * 3, 3);
  }
  return samples * 4;
}

}  // namespace werkbank::platform
