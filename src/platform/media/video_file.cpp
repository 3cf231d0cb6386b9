/*
 * Opens a video file, works out its rate and length, and turns numbered frames into pictures. Open
 * refuses unsuitable files step by step and ends by decoding frame 0. From then on SeekToFrame
 * does the moving: it repositions the stream if needed and lets DecodeNext run until the wanted
 * index is reached. The frame found is kept in the decoder state, where Picture converts it on
 * request. The frame count is an estimate that shrinks when the file ends early.
 */
#include "platform/media/video_file.h"

#include <algorithm>
#include <cmath>

#include "platform/core/regular_file.h"
#include "platform/media/ffmpeg_input.h"

extern "C" {
#include <libavutil/imgutils.h>
}

#include "platform/media/lazy_ffmpeg.h"

namespace werkbank::platform {
namespace {

// av_frame_free wants the address of a pointer in order to null it; here that is the deleter's own
// copy.
struct FrameDeleter {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

}  // namespace

// Owns the FFmpeg objects. Frames pass from `decoded` to `shown` when they are the wanted one and
// to `previous` when they come before it.
struct VideoFile::Decoder {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = av_packet_alloc();
  FramePtr decoded{av_frame_alloc()};
  FramePtr shown{av_frame_alloc()};
  FramePtr previous{av_frame_alloc()};  // the last frame decoded short of a seek's target
  qint64 previousIndex = -1;
  mutable SwsContext* scaler = nullptr;
  int stream = -1;
  AVRational timeBase{1, 25};
  qint64 startTs = 0;
  qint64 lastIndex = -1;  // of the frame decoded last, for frames without a time stamp
  bool draining = false;

  // Also runs for a half-filled decoder when Open gives up early; these FFmpeg functions accept
  // null.
  ~Decoder() {
    sws_freeContext(scaler);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }
};

VideoFile::VideoFile(std::unique_ptr<Decoder> decoder) : d_(std::move(decoder)) {}
VideoFile::~VideoFile() = default;

// Passes on only the kind of failure and drops the cause.
std::unique_ptr<VideoFile> VideoFile::Open(const QString& path, MediaError* error) {
  MediaFailure failure;
  std::unique_ptr<VideoFile> video = Open(path, &failure);
  if (error) *error = failure.error;
  return video;
}

std::unique_ptr<VideoFile> VideoFile::Open(const QString& path, MediaFailure* failure) {
  MediaFailure ignored;
  MediaFailure& result = failure ? *failure : ignored;
  const auto refuse = [&result](const QString& cause) {
    result = {MediaError::NotLoadable, cause};
    return nullptr;
  };
  {
    // A pipe under a video's name would hold up FFmpeg's opening; a device never ends.
    RegularFile check(path, FileAccess::Read);
    const qint64 size = check.IsOpen() ? check.Size() : -1;
    if (size < 0) {
      result = FileOpenFailure(check.Error());
      return nullptr;
    }
    if (size == 0) return refuse(QStringLiteral("Die Datei ist leer."));
  }
  // Has to come before the Decoder is made, whose member initialisers already call FFmpeg.
  if (!lazy::FfmpegLoaded())
    return refuse(QStringLiteral("Videos lassen sich nicht zeigen: FFmpeg ist nicht installiert (%1).")
                      .arg(lazy::Avformat().Error()));
  auto d = std::make_unique<Decoder>();
  if (!d->packet || !d->decoded || !d->shown || !d->previous)
    return refuse(QStringLiteral("Für das Video ist nicht genug Speicher frei."));
  d->format = OpenMediaInput(path);
  if (!d->format)
    return refuse(QStringLiteral("Die Datei enthält kein Video in einem Format, das gelesen werden kann."));
  d->stream = av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (d->stream < 0) return refuse(QStringLiteral("Die Datei enthält keine Bilder, die gezeigt werden können."));
  AVStream* stream = d->format->streams[d->stream];
  const AVCodecParameters* parameters = stream->codecpar;
  // FFmpeg leaves the size at 0 when no picture decoded while the streams were looked at:
  // the decoder refuses a picture size beyond reason.
  if (parameters->width <= 0 || parameters->height <= 0)
    return refuse(QStringLiteral("Die Bilder des Videos lassen sich nicht lesen: ihre Größe fehlt oder ist unsinnig."));
  // The product is taken in 64 bits, as two large int sides could overflow.
  if (parameters->width > kMaxFrameSide || parameters->height > kMaxFrameSide ||
      qint64(parameters->width) * parameters->height > kMaxFramePixels)
    return refuse(QStringLiteral("Das Video gibt eine unsinnige Bildgröße an: %1 x %2 Punkte.")
                      .arg(parameters->width)
                      .arg(parameters->height));
  d->codec = OpenDecoder(stream, kMaxFramePixels);
  if (!d->codec)
    return refuse(QStringLiteral("Für die Bilder dieses Videos (%1) ist kein Decoder vorhanden.")
                      .arg(QString::fromLatin1(avcodec_get_name(parameters->codec_id))));
  d->timeBase = stream->time_base;
  d->startTs = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;

  // `d` is empty from here on, but `stream` stays valid: it belongs to the format context, which
  // the video now owns.
  std::unique_ptr<VideoFile> video(new VideoFile(std::move(d)));
  AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
  video->fps_ = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
  video->size_ = QSize(parameters->width, parameters->height);
  // The stream's own count is preferred, then its duration, then the container's. A duration of
  // 128000 at a time base of 1/12800 is 10 s, at 25 frames per second 250 frames.
  if (stream->nb_frames > 0) {
    video->frameCount_ = stream->nb_frames;
  } else if (stream->duration > 0) {
    video->frameCount_ = std::llround(double(stream->duration) * av_q2d(stream->time_base) * video->fps_);
  } else if (video->d_->format->duration > 0) {
    video->frameCount_ = std::llround(double(video->d_->format->duration) / AV_TIME_BASE * video->fps_);
  }
  // Needs fps_ set, as indexes are computed from it. It also fills `shown`, so Picture has
  // something to convert right after opening.
  if (!video->SeekToFrame(0))
    return refuse(QStringLiteral("Die Bilddaten des Videos sind beschädigt: kein Bild lässt sich daraus lesen."));
  video->frameCount_ = std::max<qint64>(video->frameCount_, 1);
  result = {};
  return video;
}

qint64 VideoFile::LengthMs() const { return std::llround(double(frameCount_) * 1000.0 / fps_); }

bool VideoFile::DecodeNext() {
  Decoder& d = *d_;
  if (!DecodeNextFrame(d.format, d.codec, d.stream, d.packet, d.draining, d.decoded.get())) return false;
  const qint64 ts = d.decoded->best_effort_timestamp;
  // The index comes from the time since the stream's start: 1024 ticks of 1/12800 s at 25 frames
  // per second give frame 2. Without a time stamp it counts on from the frame before.
  d.lastIndex =
      ts == AV_NOPTS_VALUE ? d.lastIndex + 1 : std::llround(double(ts - d.startTs) * av_q2d(d.timeBase) * fps_);
  return true;
}

bool VideoFile::SeekToFrame(qint64 n) {
  Decoder& d = *d_;
  n = std::clamp<qint64>(n, 0, std::max<qint64>(frameCount_ - 1, 0));
  if (n == frame_) return true;
  // Forward by a few frames is quicker by decoding than by seeking back to a key frame.
  if (frame_ < 0 || n < frame_ || n > frame_ + 12) {
    // The reverse of the sum in DecodeNext: frame 50 at 25 frames per second and 1/12800 s lies
    // 25600 ticks after the start.
    const qint64 target = d.startTs + std::llround(double(n) / fps_ / av_q2d(d.timeBase));
    // Seeking backward lands at or before the target, so decoding can run up to it. If that fails,
    // the stream's start is tried, key frame or not.
    if (av_seek_frame(d.format, d.stream, target, AVSEEK_FLAG_BACKWARD) < 0 &&
        av_seek_frame(d.format, d.stream, d.startTs, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) < 0)
      return false;
    // The decoder still holds frames from the old place, and once drained it takes no packets
    // until flushed.
    avcodec_flush_buffers(d.codec);
    d.draining = false;
    d.lastIndex = -1;
  }
  // Keeps the fallback below from showing a frame left by an earlier call.
  av_frame_unref(d.previous.get());
  d.previousIndex = -1;
  while (DecodeNext()) {
    // Rounded time stamps can skip a number: with indexes 4 and 6, asking for 5 takes the second.
    if (d.lastIndex >= n) {
      // Moving a reference overwrites the target without freeing it, so it is released first.
      av_frame_unref(d.shown.get());
      av_frame_move_ref(d.shown.get(), d.decoded.get());
      frame_ = n;
      return true;
    }
    av_frame_unref(d.previous.get());
    av_frame_move_ref(d.previous.get(), d.decoded.get());
    d.previousIndex = d.lastIndex;
  }
  // The file ended before the frame its header promised: the last frame it has is shown,
  // and the video is as long as that.
  if (d.previousIndex < 0) return false;
  // If 250 frames were promised and 247 is the last index decoded, frame 247 is shown and the
  // count becomes 248.
  av_frame_unref(d.shown.get());
  av_frame_move_ref(d.shown.get(), d.previous.get());
  frame_ = std::max<qint64>(d.previousIndex, 0);
  frameCount_ = frame_ + 1;
  return true;
}

bool VideoFile::Advance() {
  const qint64 before = frame_;
  if (before + 1 >= frameCount_) return false;
  // SeekToFrame also succeeds when it falls back to the file's last frame, so only a higher number
  // counts as an advance.
  return SeekToFrame(before + 1) && frame_ > before;
}

QImage VideoFile::Picture() const {
  const AVFrame* frame = d_->shown.get();
  if (!frame || frame->width <= 0 || frame->height <= 0) return {};
  // Reuses the scaler while size and format stay the same, otherwise frees it and makes another;
  // the result must therefore replace the old pointer.
  d_->scaler = sws_getCachedContext(d_->scaler, frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                    frame->height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!d_->scaler) return {};
  QImage image(frame->width, frame->height, QImage::Format_RGB32);
  if (image.isNull()) return {};
  // RGB32 is packed into a single plane, so the other entries stay empty. The stride comes from
  // the image, whose lines may be padded.
  uint8_t* planes[4] = {image.bits(), nullptr, nullptr, nullptr};
  int strides[4] = {int(image.bytesPerLine()), 0, 0, 0};
  sws_scale(d_->scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
  return image;
}

}  // namespace werkbank::platform
