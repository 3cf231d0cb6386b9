#pragma once

class QDialog;
class QLineEdit;
class QString;
class QWidget;

// Small pieces the designer's dialogs share.
namespace werkbank::labels {

// The designer's dialogs stand 210 twips above the middle of the screen.
void PlaceDialog(QDialog& dialog);

// A right-aligned entry field of the given width, named `name`.
QLineEdit* NamedEdit(const QString& name, QWidget* parent, int width = 70);

}  // namespace werkbank::labels
