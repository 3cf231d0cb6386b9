#pragma once

#include <QDialog>
#include <QImage>
#include <optional>

#include "labels/designer_rules.h"

namespace werkbank::labels {

// The field choice `El_felder`: the position (0 … 7) of the chosen field, -1 for none.
int ChooseAddressField(QWidget* parent);

// The box dialog `El_bmp_col`: frame thickness, fill colour or picture; nothing when cancelled.
std::optional<BoxProperties> EditBoxProperties(const LabelElement& box, QWidget* parent);

// The line dialog `El_strichdicke`: the thickness in points; nothing when cancelled.
std::optional<double> EditLineThickness(const LabelElement& line, QWidget* parent);

// The dialog `S_unter2`: a name for the document; nothing when cancelled.
std::optional<QString> AskDocumentName(const QString& current, QWidget* parent);

}  // namespace werkbank::labels
