#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace werkbank::utilities {

// The list that each medium of a backup carries beside the files: every file of the whole
// backup with the medium that holds it, its size and its SHA-256. A medium that filled up
// says that the set goes on; only the last medium of a finished backup says it is whole.
inline constexpr char kManifestName[] = "WERKBANK.SIC";

struct ManifestEntry {
  QString name;
  int medium = 0;  // 0 while the file is not yet written
  qint64 size = 0;
  QByteArray sha256;  // the raw 32 bytes
};

struct Manifest {
  QByteArray setId;  // the same on every medium of one backup
  int medium = 1;
  bool complete = false;
  std::vector<ManifestEntry> files;
};

// Every line has a fixed width for given names, so that the list of a medium can be
// written again with more files filled in without needing more room on it.
QByteArray EncodeManifest(const Manifest& manifest);
// Nothing when the text is not a whole, undamaged list (its last line checks the rest).
std::optional<Manifest> DecodeManifest(const QByteArray& text);

}  // namespace werkbank::utilities
