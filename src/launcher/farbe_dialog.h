#pragma once

#include <QColor>
#include <QDialog>

namespace werkbank::launcher {

inline constexpr int kPaletteFields = 40;

// The colour number of palette field 0..39. Fields 0..19 are background colours, 20..39
// the same colours for the text, except that the first two are swapped, so that each half
// starts with a colour that suits its use.
long long PaletteColour(int index);
bool PaletteSetsBackground(int index);

// Stores the field's colour as "Farbe"/"Hinter" or "Farbe"/"Vorder".
[[nodiscard]] bool StorePaletteChoice(int index);

// The colour dialog, "Farbeinstellung..." in the launcher's menu. Every click on a field is
// stored at once and announced, so the launcher shows it while the dialog is still open.
class Farbe : public QDialog {
  Q_OBJECT
 public:
  explicit Farbe(QWidget* parent = nullptr);

 signals:
  void backgroundChosen(const QColor& colour);
  void textColourChosen(const QColor& colour);

 private:
  void Choose(int index);
};

}  // namespace werkbank::launcher
