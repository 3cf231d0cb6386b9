#include "platform/media/ffmpeg_input.h"

#include <vector>

#include "platform/core/regular_file.h"
#include "platform/media/lazy_ffmpeg.h"

namespace werkbank::platform {

AVFormatContext* OpenMediaInput(const QString& path) {
  if (!lazy::FfmpegLoaded()) return nullptr;
  av_log_set_level(AV_LOG_QUIET);
  // FFmpeg opens the file that was found to be a regular one, through its descriptor: a
  // pipe put under the name meanwhile would hold it up at the open.
  RegularFile file(path, FileAccess::Read);
  if (!file.IsOpen()) return nullptr;
  // Only local files: a playlist renamed to a video must not make the program fetch
  // anything. "file:" keeps a colon in the name from reading as a protocol.
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  const QByteArray url = "file:/proc/self/fd/" + QByteArray::number(file.Descriptor());
  AVFormatContext* format = nullptr;
  const int opened = avformat_open_input(&format, url.constData(), nullptr, &options);
  av_dict_free(&options);
  if (opened < 0) return nullptr;
  // Finding the streams decodes a few frames: a frame size beyond reason is refused by the
  // decoder before it takes the memory.
  std::vector<AVDictionary*> streamOptions(format->nb_streams, nullptr);
  for (AVDictionary*& o : streamOptions) av_dict_set_int(&o, "max_pixels", kMaxFramePixels, 0);
  const int found = avformat_find_stream_info(format, streamOptions.data());
  for (AVDictionary*& o : streamOptions) av_dict_free(&o);
  if (found < 0) avformat_close_input(&format);
  return format;
}

AVCodecContext* OpenDecoder(const AVStream* stream, qint64 maxPixels) {
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return nullptr;
  AVCodecContext* context = avcodec_alloc_context3(codec);
  if (!context) return nullptr;
  context->thread_count = 1;
  if (maxPixels > 0) context->max_pixels = maxPixels;
  if (avcodec_parameters_to_context(context, stream->codecpar) < 0 || avcodec_open2(context, codec, nullptr) < 0)
    avcodec_free_context(&context);
  return context;
}

bool DecodeNextFrame(AVFormatContext* format, AVCodecContext* codec, int stream, AVPacket* packet, bool& draining,
                     AVFrame* frame) {
  for (;;) {
    const int received = avcodec_receive_frame(codec, frame);
    if (received == 0) return true;
    if (received != AVERROR(EAGAIN)) return false;  // the end, or a decoder that gave up
    if (av_read_frame(format, packet) < 0) {
      if (draining) return false;
      draining = true;
      avcodec_send_packet(codec, nullptr);
      continue;
    }
    // A damaged packet is skipped; the next one may decode.
    if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
    av_packet_unref(packet);
  }
}

}  // namespace werkbank::platform
