#pragma once

#include <QString>
#include <QStringList>

namespace werkbank::labels {

// The display names of the label documents in the application directory: every "*.lbl"
// without its extension, in the order of a list box sorted without regard to case.
QStringList LabelDocumentNames();

// A printer's measured misalignment, in millimetres: where its labels land to the right of
// and below where they should. Kept per printer name in Werkbank.INI.
struct Calibration {
  double rightMm = 0;
  double downMm = 0;
  friend bool operator==(const Calibration&, const Calibration&) = default;
};
inline constexpr double kLargestCalibrationMm = 20;

Calibration ReadCalibration(const QString& printerName);
// Values are held to ± kLargestCalibrationMm.
[[nodiscard]] bool WriteCalibration(const QString& printerName, const Calibration& calibration);

}  // namespace werkbank::labels
