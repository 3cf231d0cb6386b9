#include "setup/install_list.h"

#include <algorithm>
#include <utility>

namespace werkbank::setup {
namespace {

// The last three characters of a compressed name and the extension they stand for, the
// modules of programs ("so_") added.
const std::pair<const char*, const char*> kExtensions[] = {
    {"bm_", "bmp"}, {"mi_", "mid"}, {"ex_", "exe"}, {"do_", "doc"}, {"tx_", "txt"},
    {"dl_", "dll"}, {"oc_", "ocx"}, {"wa_", "wav"}, {"ic_", "ico"}, {"di_", "dil"},
    {"ne_", "neu"}, {"he_", "hed"}, {"lb_", "lbl"}, {"dr_", "dru"}, {"so_", "so"},
};

}  // namespace

QStringList InstallList() {
  return {
      // The first medium: the programs that start the suite.
      QStringLiteral("werkbank.ex_"),
      QStringLiteral("termin.ex_"),
      QStringLiteral("libtermin_window.so_"),
      QStringLiteral("libwerkbank_audio.so_"),
      QStringLiteral("Diskette 2"),
      QStringLiteral("werkbank-etiketten.ex_"),
      QStringLiteral("werkbank-export.ex_"),
      QStringLiteral("werkbank-import.ex_"),
      QStringLiteral("alarm.wa_"),
      QStringLiteral("glas.wa_"),
      QStringLiteral("message.wa_"),
      QStringLiteral("walkin.mi_"),
      QStringLiteral("label.ne_"),
      QStringLiteral("Liesmich.do_"),
      QStringLiteral("Diskette 3"),
      QStringLiteral("aufklebe.lb_"),
      QStringLiteral("umschlag.lb_"),
      QStringLiteral("visitenk.lb_"),
      // A picture of the label designer; there is no short name for its extension.
      QStringLiteral("visitenkarte.png"),
      // Invented people to import; no short name for its extension either.
      QStringLiteral("beispiel.vcf"),
      QStringLiteral("testtext.he_"),
      QStringLiteral("briefkop.dr_"),
      QStringLiteral("bilder.dr_"),
      QStringLiteral("Fertig"),
  };
}

// Only the first four characters count, so a file whose name began with "Disk" would be taken for
// a marker and never copied.
bool IsDiskMarker(const QString& entry) { return entry.left(4) == QStringLiteral("Disk"); }

bool IsEndMarker(const QString& entry) { return entry == QStringLiteral("Fertig"); }

bool IsFileEntry(const QString& entry) { return !IsDiskMarker(entry) && !IsEndMarker(entry); }

// For InstallList() this gives 4 + 9 + 7 = 20; the progress display divides by it.
int FileCount(const QStringList& list) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), IsFileEntry));
}

bool IsCompressed(const QString& sourceName) { return sourceName.endsWith(u'_'); }

QString DestinationName(const QString& sourceName) {
  if (!IsCompressed(sourceName)) return sourceName;
  // Programs carry no extension on this system.
  if (sourceName.endsWith(QStringLiteral(".ex_")) && sourceName.size() > 4) return sourceName.chopped(4);
  // The dot stays with the stem: "alarm.wa_" loses "wa_" and gets "wav" after "alarm.".
  const QString pair = sourceName.right(3);
  for (const auto& [compressed, extension] : kExtensions) {
    if (pair != QLatin1String(compressed)) continue;
    return sourceName.chopped(3) + QLatin1String(extension);
  }
  // An ending missing from the table leaves the name with its underscore, although IsCompressed()
  // still holds for it.
  return sourceName;
}

// Takes the medium's name, because the installed name of a program, such as "termin", no longer
// has an ending to test.
bool IsProgram(const QString& sourceName) {
  return sourceName.endsWith(QStringLiteral(".ex_")) || sourceName.endsWith(QStringLiteral(".so_"));
}

const std::vector<LongName>& LabelLayoutNames() {
  static const std::vector<LongName> names = {
      {QStringLiteral("aufklebe.lbl"), QStringLiteral("Aufkleber f. Adressenkartei.lbl")},
      {QStringLiteral("umschlag.lbl"), QStringLiteral("Umschlag f. Adressenkartei.lbl")},
      {QStringLiteral("visitenk.lbl"), QStringLiteral("Visitenkarten.lbl")},
  };
  return names;
}

// The layout table is keyed by installed names, so the ending is resolved first: "aufklebe.lb_"
// becomes "aufklebe.lbl" and then "Aufkleber f. Adressenkartei.lbl".
QString BuildFileName(const QString& sourceName) {
  const QString installed = DestinationName(sourceName);
  for (const LongName& layout : LabelLayoutNames())
    if (layout.installedAs == installed) return layout.longName;
  return installed;
}

}  // namespace werkbank::setup
