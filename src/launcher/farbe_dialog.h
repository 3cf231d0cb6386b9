#pragma once

#include <QColor>
#include <QDialog>
#include <QString>
#include <array>

namespace werkbank::launcher {

inline constexpr int kPaletteFields = 40;

// The colour number of palette field 0..39. Fields 0..19 are background colours, 20..39
// the same colours for the text, except that the first two are swapped, so that each half
// starts with a colour that suits its use.
long long PaletteColour(int index);
bool PaletteSetsBackground(int index);

// The German name of a colour number ("Weiß"); a colour without a name is told by its parts
// ("Rot 255, Grün 128, Blau 0").
QString ColourName(long long colour);
// What a screen reader says of palette field 0..39: what it colours and its colour in words
// ("Hintergrund, Weiß", "Schrift, Schwarz").
QString PaletteFieldName(int index);
// The field an arrow key leads to from the given field in the grid of four rows of ten; at
// the edge of the grid the field itself.
int PaletteNeighbour(int index, Qt::Key key);

// Stores the field's colour as "Farbe"/"Hinter" or "Farbe"/"Vorder".
[[nodiscard]] bool StorePaletteChoice(int index);

// The colour dialog, "Farbeinstellung..." in the launcher's menu. Every click on a field, or
// Space or Enter on the field with the focus, is stored at once and announced, so the launcher
// shows it while the dialog is still open.
class Farbe : public QDialog {
  Q_OBJECT
 public:
  explicit Farbe(QWidget* parent = nullptr);

 signals:
  void backgroundChosen(const QColor& colour);
  void textColourChosen(const QColor& colour);

 private:
  void Choose(int index);

  std::array<QWidget*, kPaletteFields> fields_{};
};

}  // namespace werkbank::launcher
