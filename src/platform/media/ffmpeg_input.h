#pragma once

#include <QString>
#include <QtGlobal>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

namespace werkbank::platform {

// Beyond this a frame header lies or the file is not for this program: one picture of
// 8192 x 4320 already takes 140 MB.
constexpr int kMaxFrameSide = 8192;
constexpr qint64 kMaxFramePixels = qint64(8192) * 4320;

// A local media file opened by FFmpeg with its streams found; nullptr when FFmpeg cannot
// read it or it is no regular file (a pipe or a device is refused without blocking). The
// caller closes it with avformat_close_input.
AVFormatContext* OpenMediaInput(const QString& path);

// A decoder opened for the stream, on one thread; nullptr when there is none for its codec.
// Pictures larger than `maxPixels` (when not 0) are refused by it. The caller frees it with
// avcodec_free_context.
AVCodecContext* OpenDecoder(const AVStream* stream, qint64 maxPixels = 0);

// The next frame of the stream into `frame`, reading packets as the decoder asks for them;
// false at the end of the file or when the decoder gives up. `draining` is set once the file
// is read to its end, and cleared by the caller after a seek.
bool DecodeNextFrame(AVFormatContext* format, AVCodecContext* codec, int stream, AVPacket* packet, bool& draining,
                     AVFrame* frame);

}  // namespace werkbank::platform
