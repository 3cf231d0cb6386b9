#include "platform/media/video_sound.h"

#include <algorithm>
#include <cstring>

#include "platform/media/ffmpeg_input.h"
#include "platform/media/lazy_ffmpeg.h"

namespace werkbank::platform {
namespace {

// Beyond these a header lies: no sound this program plays has more.
constexpr int kMaxChannels = 64;
constexpr int kMaxSampleRate = 768000;
// A gap before the first sound after a seek is filled with silence up to this long.
constexpr qint64 kMaxGapMs = 10000;

AVSampleFormat SampleFormatOf(PcmFormat::Sample format) {
  switch (format) {
    case PcmFormat::Sample::Int16:
      return AV_SAMPLE_FMT_S16;
    case PcmFormat::Sample::Int32:
      return AV_SAMPLE_FMT_S32;
    case PcmFormat::Sample::Float:
      return AV_SAMPLE_FMT_FLT;
    default:
      return AV_SAMPLE_FMT_NONE;  // unsigned bytes: silence is not zero, not worth it
  }
}

}  // namespace

struct VideoSound::Decoder {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  SwrContext* resampler = nullptr;
  AVChannelLayout inLayout{};
  AVChannelLayout outLayout{};
  AVSampleFormat outFormat = AV_SAMPLE_FMT_NONE;
  int stream = -1;
  AVRational timeBase{1, 1};
  double originSeconds = 0;  // the video's first frame
  bool draining = false;
  bool aligning = false;  // the first sound after a seek is still to be put in its place

  ~Decoder() {
    swr_free(&resampler);
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }

  // A fresh converter: one that has seen the sound before a seek still holds some of it.
  bool Reset(int outRate) {
    swr_free(&resampler);
    return swr_alloc_set_opts2(&resampler, &outLayout, outFormat, outRate, &inLayout, codec->sample_fmt,
                               codec->sample_rate, 0, nullptr) == 0 &&
           swr_init(resampler) == 0;
  }
};

VideoSound::VideoSound(std::unique_ptr<Decoder> decoder, const PcmFormat& format)
    : d_(std::move(decoder)), format_(format) {
  // Unbuffered: after a seek nothing read ahead from before it may come out.
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

VideoSound::~VideoSound() = default;

std::unique_ptr<VideoSound> VideoSound::Open(const QString& path, const PcmFormat& format) {
  if (!lazy::FfmpegLoaded()) return nullptr;
  auto d = std::make_unique<Decoder>();
  d->outFormat = SampleFormatOf(format.sample);
  if (!d->packet || !d->frame || d->outFormat == AV_SAMPLE_FMT_NONE || format.sampleRate <= 0 ||
      format.sampleRate > kMaxSampleRate || format.channels <= 0 || format.channels > kMaxChannels)
    return nullptr;
  d->format = OpenMediaInput(path);
  if (!d->format) return nullptr;
  d->stream = av_find_best_stream(d->format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (d->stream < 0) return nullptr;
  const AVStream* stream = d->format->streams[d->stream];
  const AVCodecParameters* parameters = stream->codecpar;
  if (parameters->ch_layout.nb_channels <= 0 || parameters->ch_layout.nb_channels > kMaxChannels ||
      parameters->sample_rate <= 0 || parameters->sample_rate > kMaxSampleRate)
    return nullptr;
  d->codec = OpenDecoder(stream);
  if (!d->codec) return nullptr;
  // Old files often say only how many channels they have, not which.
  if (d->codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
    av_channel_layout_default(&d->inLayout, d->codec->ch_layout.nb_channels);
  else if (av_channel_layout_copy(&d->inLayout, &d->codec->ch_layout) < 0)
    return nullptr;
  av_channel_layout_default(&d->outLayout, format.channels);
  if (!d->Reset(format.sampleRate)) return nullptr;
  d->timeBase = stream->time_base;
  const int video = av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  const AVStream* origin = video >= 0 ? d->format->streams[video] : stream;
  if (origin->start_time != AV_NOPTS_VALUE) d->originSeconds = double(origin->start_time) * av_q2d(origin->time_base);

  std::unique_ptr<VideoSound> sound(new VideoSound(std::move(d), format));
  if (!sound->SeekMs(0)) return nullptr;
  return sound;
}

bool VideoSound::SeekMs(qint64 ms) {
  Decoder& d = *d_;
  ms = std::max<qint64>(ms, 0);
  const auto target = qint64((d.originSeconds + double(ms) / 1000.0) / av_q2d(d.timeBase));
  if (av_seek_frame(d.format, d.stream, target, AVSEEK_FLAG_BACKWARD) < 0 &&
      av_seek_frame(d.format, d.stream, 0, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) < 0)
    return false;
  avcodec_flush_buffers(d.codec);
  if (!d.Reset(format_.sampleRate)) return false;
  d.draining = false;
  d.aligning = true;
  pending_.clear();
  skipFrames_ = 0;
  targetMs_ = ms;
  ended_ = false;
  return true;
}

bool VideoSound::DecodeMore() {
  Decoder& d = *d_;
  const int bytesPerFrame = format_.BytesPerFrame();
  while (DecodeNextFrame(d.format, d.codec, d.stream, d.packet, d.draining, d.frame)) {
    if (d.aligning && d.frame->best_effort_timestamp != AV_NOPTS_VALUE) {
      // Seeking lands on a packet at or before the target: what comes before it is
      // dropped; a gap after it is silence, so that the sound keeps its time.
      const double frameMs = (double(d.frame->best_effort_timestamp) * av_q2d(d.timeBase) - d.originSeconds) * 1000.0;
      const auto offset = qint64((double(targetMs_) - frameMs) * format_.sampleRate / 1000.0);
      if (offset > 0) skipFrames_ = offset;
      if (offset < 0 && -offset <= kMaxGapMs * format_.sampleRate / 1000)
        pending_.append(QByteArray(-offset * bytesPerFrame, '\0'));
    }
    d.aligning = false;
    const int room = swr_get_out_samples(d.resampler, d.frame->nb_samples);
    if (room < 0) return false;
    QByteArray converted(qsizetype(room) * bytesPerFrame, Qt::Uninitialized);
    auto* out = reinterpret_cast<uint8_t*>(converted.data());
    const int made =
        swr_convert(d.resampler, &out, room, const_cast<const uint8_t**>(d.frame->extended_data), d.frame->nb_samples);
    av_frame_unref(d.frame);
    if (made < 0) return false;
    const qint64 dropped = std::min<qint64>(skipFrames_, made);
    skipFrames_ -= dropped;
    pending_.append(converted.constData() + dropped * bytesPerFrame, (made - dropped) * bytesPerFrame);
    if (!pending_.isEmpty()) return true;
  }
  return false;
}

qint64 VideoSound::readData(char* data, qint64 maxSize) {
  qint64 written = 0;
  while (written < maxSize) {
    if (pending_.isEmpty() && !DecodeMore()) {
      ended_ = true;
      break;
    }
    const qint64 part = std::min<qint64>(maxSize - written, pending_.size());
    std::memcpy(data + written, pending_.constData(), size_t(part));
    pending_.remove(0, part);
    written += part;
  }

  return written;
}

}  // namespace werkbank::platform
