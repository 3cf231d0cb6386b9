/*
 * Hooks the word processor into the launcher, as the command of tile 2.
 */
#include "wordproc/wordproc_tile.h"

#include "launcher/tile_table.h"
#include "wordproc/textv_window.h"

namespace werkbank::wordproc {

void RegisterWordprocTile() {
  launcher::RegisterTile(2, {[](QWidget* launcher, launcher::TilePart) { OpenWordProcessor(launcher); }, {}});
}

}  // namespace werkbank::wordproc
