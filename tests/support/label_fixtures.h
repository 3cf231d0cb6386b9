#pragma once

#include <QString>

#include "labels/label_store.h"

namespace werkbank::testing {

// A document of columns × rows labels of 4000 × 2000 twips that prints the name line
// ("Vorname Name") alone: the smallest document that shows which card a label is for.
// True when it was saved.
inline bool SaveNameLabels(const QString& directory, const QString& fileName, int columns = 2, int rows = 2) {
  labels::LabelDocument document;
  document.directory = directory;
  document.fileName = fileName;
  document.stock.columns = static_cast<qint16>(columns);
  document.stock.rows = static_cast<qint16>(rows);
  document.stock.labelWidth = 4000;
  document.stock.labelHeight = 2000;
  labels::LabelElement name;
  name.kind = labels::ElementKind::VariableField;
  name.fieldNumber = 2;
  name.width = 3000;
  name.height = 240;
  document.elements = {name};
  return labels::SaveLabelDocument(document).outcome == labels::SaveOutcome::Saved;
}

}  // namespace werkbank::testing
