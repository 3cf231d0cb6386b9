/*
 * Gets FluidSynth ready before a note sounds: a quiet log, settings, a soundfont loaded into a
 * synth, and the bytes of a checked MIDI file. No state is kept here; the settings and the synth
 * belong to the caller. SilenceLog goes before the first settings or synth, so that their warnings
 * are covered too. ReadMidiFile makes no FluidSynth call.
 */
#include "platform/media/fluidsynth_support.h"

#include <QFile>
#include <QFileInfo>

#include "platform/core/read_whole_file.h"

namespace werkbank::platform::fluid {
namespace {

// Background music files are a few kilobytes; anything this large is not one.
constexpr qint64 kMaxMidiFileSize = 4 * 1024 * 1024;

// The caller makes sure that four bytes exist from `at` on. Unsigned bytes keep values from 0x80
// up from turning negative; 00 00 01 02 gives 258.
quint32 BigEndian32(const QByteArray& bytes, qsizetype at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
  return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

quint16 BigEndian16(const QByteArray& bytes, qsizetype at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
  return quint16((p[0] << 8) | p[1]);
}

}  // namespace

void SilenceLog() {
  if (!lazy::FluidSynth().Open()) return;
  for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
}

Settings NewSettings() {
  if (!lazy::FluidSynth().Open()) return nullptr;
  Settings settings(new_fluid_settings());
  if (settings) fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
  return settings;
}

QString GeneralMidiSoundFont() {
  for (const char* path : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"}) {
    // A symbolic link counts when it leads to a file; a dangling one falls through to the next
    // path.
    if (QFileInfo(QString::fromLatin1(path)).isFile()) return QString::fromLatin1(path);
  }
  return {};
}

bool LoadGeneralMidiSoundFont(fluid_synth_t* synth) {
  const QString path = GeneralMidiSoundFont();
  return !path.isEmpty() && fluid_synth_sfload(synth, QFile::encodeName(path).constData(), 1) != FLUID_FAILED;
}

QByteArray ReadMidiFile(const QString& path) {
  // A pipe under the music's name would hold the program up at the open, a device fill
  // its memory: only a regular file of a music file's size is read.
  const WholeFile file = ReadWholeFile(path, kMaxMidiFileSize);
  if (file.error != 0) return {};
  const QByteArray& bytes = file.content;
  constexpr qsizetype kChunkHeader = 8;
  if (bytes.size() < kChunkHeader + 6 || !bytes.startsWith("MThd")) return {};
  const quint32 headerLength = BigEndian32(bytes, 4);
  const quint16 trackCount = BigEndian16(bytes, 10);
  if (headerLength < 6 || trackCount == 0) return {};

  // A header length of 6 puts the first track chunk at 14; a track of 20 bytes there puts the next
  // at 42.
  qint64 at = kChunkHeader + qint64(headerLength);
  int tracksFound = 0;
  while (at + kChunkHeader <= bytes.size()) {
    const qint64 length = BigEndian32(bytes, at + 4);
    // The loop condition keeps the right side from going below zero. A chunk that claims more
    // bytes than are left means a truncated file.
    if (length > bytes.size() - at - kChunkHeader) return {};
    if (bytes.mid(at, 4) == "MTrk") ++tracksFound;
    at += kChunkHeader + length;
  }
  // Chunks of other types were stepped over uncounted, and extra tracks do no harm; too few mean
  // the file was cut between chunks.
  return tracksFound >= trackCount ? bytes : QByteArray();
}

}  // namespace werkbank::platform::fluid
