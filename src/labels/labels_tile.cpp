/*
 * Registers opening the label designer as the action of launcher tile 4, whichever tile part is
 * passed.
 */
#include "labels/labels_tile.h"

#include "labels/eti_form_window.h"
#include "launcher/tile_table.h"

namespace werkbank::labels {

void RegisterLabelsTile() {
  launcher::RegisterTile(4, {[](QWidget* launcher, launcher::TilePart) { OpenDesigner(launcher); }, {}});
}

}  // namespace werkbank::labels
