#pragma once
// Media for the tests, made by the tests: tones as wave files and as a CD image, videos by
// the ffmpeg command-line tool, small pictures and icons.

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <cmath>
#include <functional>
#include <vector>

namespace werkbank::testing {

// 16-bit stereo samples at 44.1 kHz: a sine tone of the frequency, little-endian.
inline QByteArray Tone(double seconds, double frequency) {
  const int frames = int(seconds * 44100);
  QByteArray samples(frames * 4, Qt::Uninitialized);
  for (int i = 0; i < frames; ++i) {
    const auto value = qint16(std::lround(12000 * std::sin(2 * M_PI * frequency * i / 44100.0)));
    qToLittleEndian(value, samples.data() + i * 4);
    qToLittleEndian(value, samples.data() + i * 4 + 2);
  }
  return samples;
}

// Keeps events running until the condition holds; false when it never does (a safety stop
// for a broken player, not a measure of speed).
inline bool WaitUntil(const std::function<bool()>& condition) {
  QElapsedTimer safety;
  safety.start();
  while (!condition()) {
    if (safety.elapsed() > 60000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file of the size that takes no room on the disc (zeros after `start`): 2 GB of it cost
// nothing, but whoever reads it all or believes its size takes the memory.
inline bool WriteSparseFile(const QString& path, qint64 size, const QByteArray& start = {}) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(start) == start.size() && file.resize(size);
}

// A wave file of a tone: the 44-byte header ("fmt " at 12, its format number at 20,
// channels at 22, rate at 24, bits at 34, "data" at 36 with its length at 40) and the sound.
inline QByteArray WaveBytes(double seconds = 0.2, double frequency = 440) {
  const QByteArray samples = Tone(seconds, frequency);
  QByteArray header(44, 0);
  char* h = header.data();
  std::memcpy(h, "RIFF", 4);
  qToLittleEndian(quint32(36 + samples.size()), h + 4);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  qToLittleEndian(quint32(16), h + 16);
  qToLittleEndian(quint16(1), h + 20);  // PCM
  qToLittleEndian(quint16(2), h + 22);
  qToLittleEndian(quint32(44100), h + 24);
  qToLittleEndian(quint32(44100 * 4), h + 28);
  qToLittleEndian(quint16(4), h + 32);
  qToLittleEndian(quint16(16), h + 34);
  std::memcpy(h + 36, "data", 4);
  qToLittleEndian(quint32(samples.size()), h + 40);
  return header + samples;
}

inline bool WriteWave(const QString& path, double seconds = 0.2, double frequency = 440) {
  return WriteFile(path, WaveBytes(seconds, frequency));
}

// An audio CD image in the folder: "disc.cue" and "disc.bin", one tone per track, each
// track as many whole seconds long as given. The path of the cue sheet, empty on failure.
inline QString WriteCdImage(const QString& folder, const std::vector<int>& trackSeconds) {
  QByteArray bin;
  QString cue = QStringLiteral("FILE \"disc.bin\" BINARY\r\n");
  int second = 0;
  for (size_t t = 0; t < trackSeconds.size(); ++t) {
    cue += QStringLiteral("  TRACK %1 AUDIO\r\n    INDEX 01 %2:%3:00\r\n")
               .arg(t + 1, 2, 10, QLatin1Char('0'))
               .arg(second / 60, 2, 10, QLatin1Char('0'))
               .arg(second % 60, 2, 10, QLatin1Char('0'));
    bin += Tone(trackSeconds[t], 330.0 * double(t + 1));
    second += trackSeconds[t];
  }
  const QDir dir(folder);
  if (!WriteFile(dir.filePath(QStringLiteral("disc.bin")), bin) ||
      !WriteFile(dir.filePath(QStringLiteral("disc.cue")), cue.toLatin1()))
    return {};
  return dir.filePath(QStringLiteral("disc.cue"));
}

// An MJPEG AVI made by MakeVideo with its frame size made absurd, 16000 x 16000 (hundreds of
// megabytes a frame), in the stream header and in every picture; empty when it has no stream
// header. The main header ("avih") is left as it is.
inline QByteArray WithAbsurdFrameSize(QByteArray avi) {
  for (qsizetype at = avi.indexOf("\xFF\xC0"); at >= 0; at = avi.indexOf("\xFF\xC0", at + 2)) {
    qToBigEndian(quint16(16000), avi.data() + at + 5);
    qToBigEndian(quint16(16000), avi.data() + at + 7);
  }
  const qsizetype strf = avi.indexOf("strf");
  if (strf < 0) return {};
  qToLittleEndian(qint32(16000), avi.data() + strf + 12);
  qToLittleEndian(qint32(16000), avi.data() + strf + 16);
  return avi;
}

// A video by ffmpeg whose frame n is one colour with red 2n mod 256 (so a frame tells its
// number), green 128 and blue 0. With `toneFrom` at 0 or more it has sound as well: mono at
// 22.05 kHz (so that it must be converted for the output), silent until that second and
// then a 440 Hz tone to the end. False when ffmpeg is missing or failed.
inline bool MakeVideo(const QString& path, int frames, int width = 320, int height = 240, int rate = 25,
                      double toneFrom = -1) {
  QStringList arguments = {QStringLiteral("-nostdin"),
                           QStringLiteral("-loglevel"),
                           QStringLiteral("error"),
                           QStringLiteral("-y"),
                           QStringLiteral("-f"),
                           QStringLiteral("lavfi"),
                           QStringLiteral("-i"),
                           QStringLiteral("color=black:size=%1x%2:rate=%3,format=rgb24,geq=r='mod(2*N,256)':g=128:b=0")
                               .arg(width)
                               .arg(height)
                               .arg(rate)};
  if (toneFrom >= 0)
    arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
              << QStringLiteral("aevalsrc='if(gte(t,%1),0.5*sin(2*PI*440*t),0)':s=22050:d=%2")
                     .arg(toneFrom)
                     .arg(double(frames) / rate)
              << QStringLiteral("-c:a")
              << QStringLiteral("pcm_s16le")
              // by time: counting frames would end the file before the last of the sound
              << QStringLiteral("-t") << QString::number(double(frames) / rate);
  else
    arguments << QStringLiteral("-frames:v") << QString::number(frames);
  arguments << QStringLiteral("-c:v") << QStringLiteral("mjpeg") << QStringLiteral("-q:v") << QStringLiteral("2")
            << path;
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
  return ffmpeg.waitForFinished(-1) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

// A picture of one colour in a format Qt writes ("BMP", "PNG", "ICO").
inline bool WritePicture(const QString& path, const QColor& colour, int side = 16, const char* format = "BMP") {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(colour);
  return image.save(path, format);
}

}  // namespace werkbank::testing
