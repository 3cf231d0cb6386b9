#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace werkbank::setup {

// The install list: the names of the files as they lie on the distribution media, in the
// order they are installed, with disk markers before the files of the second and third
// medium and the end marker "Fertig" last. Names ending in "_" are stored compressed.
QStringList InstallList();

// A disk marker starts with "Disk"; "Fertig" ends the list.
bool IsDiskMarker(const QString& entry);
bool IsEndMarker(const QString& entry);
bool IsFileEntry(const QString& entry);
// The number of file entries, markers not counted.
int FileCount(const QStringList& list);

// A name ending in "_" is stored compressed.
bool IsCompressed(const QString& sourceName);
// The name the file is installed under: a compressed name gets the extension its last
// three characters stand for ("alarm.wa_" becomes "alarm.wav"); programs carry no extension
// here, so "termin.ex_" becomes "termin". Other names stay as they are.
QString DestinationName(const QString& sourceName);
// Programs and the modules they load are installed executable.
bool IsProgram(const QString& sourceName);

// The label layouts that lie on the media under short names and take their long names at
// the end of an installation.
struct LongName {
  QString installedAs;
  QString longName;
};
const std::vector<LongName>& LabelLayoutNames();

// The file of the build's application directory that an entry of the media holds.
QString BuildFileName(const QString& sourceName);

}  // namespace werkbank::setup
