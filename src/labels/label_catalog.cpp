/*
 * Lists the label documents and keeps each printer's calibration as one text of two numbers in the
 * settings. Reading and writing share KeyOf for the key and Held for the limits, so both must
 * change together.
 */
#include "labels/label_catalog.h"

#include <QDir>
#include <algorithm>
#include <cmath>

#include "addressbook/list_box_order.h"
#include "platform/core/app_directory.h"
#include "settings/settings_store.h"

namespace werkbank::labels {
namespace {

const QString kCalibrationSection = QStringLiteral("Etiketten-Kalibrierung");

// A printer's name as an INI key: "=" would end the key and brackets open a section.
QString KeyOf(const QString& printerName) {
  // "Buero [2]" becomes "Buero _2_"; names that differ just in replaced characters share an entry.
  QString key = printerName.trimmed();
  for (QChar& ch : key)
    if (ch == u'=' || ch == u'[' || ch == u']' || ch == u';') ch = u'_';
  return key.isEmpty() ? QStringLiteral("PDF") : key;
}

// 25 becomes 20 and -30 becomes -20; infinity or a non-number becomes 0, as clamp cannot order the
// latter.
double Held(double millimetres) {
  return std::isfinite(millimetres) ? std::clamp(millimetres, -kLargestCalibrationMm, kLargestCalibrationMm) : 0;
}

}  // namespace

QStringList LabelDocumentNames() {
  QStringList names;
  const QFileInfoList files =
      QDir(platform::AppDirectory()).entryInfoList({QStringLiteral("*.lbl")}, QDir::Files | QDir::Readable);
  for (const QFileInfo& file : files) names.append(file.fileName().chopped(4));
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return addressbook::CompareListBox(a, b) < 0; });
  return names;
}

Calibration ReadCalibration(const QString& printerName) {
  const QStringList parts =
      ReadSetting(kWerkbankSettings, kCalibrationSection, KeyOf(printerName), QString()).split(u';');
  Calibration calibration;
  // A missing setting splits into one empty part and so gives zero offsets.
  if (parts.size() != 2) return calibration;
  bool rightOk = false;
  bool downOk = false;
  const double right = parts[0].trimmed().toDouble(&rightOk);
  const double down = parts[1].trimmed().toDouble(&downOk);
  // One unreadable number discards both.
  if (rightOk && downOk) calibration = {Held(right), Held(down)};
  return calibration;
}

bool WriteCalibration(const QString& printerName, const Calibration& calibration) {
  // 2.5 and -30 are stored as "2.5;-20.0".
  return WriteSetting(
      kWerkbankSettings, kCalibrationSection, KeyOf(printerName),
      QStringLiteral("%1;%2").arg(Held(calibration.rightMm), 0, 'f', 1).arg(Held(calibration.downMm), 0, 'f', 1));
}

}  // namespace werkbank::labels
