#include "werkbank/suite_tiles.h"

#include "addressbook/address_tile.h"
#include "calendar/calendar_tile.h"
#include "labels/labels_tile.h"
#include "launcher/haupt_window.h"
#include "wordproc/wordproc_tile.h"

namespace werkbank {

void RegisterSuiteTiles() {
  launcher::RegisterLauncherTiles();
  addressbook::RegisterAddressTile();
  calendar::RegisterCalendarTile();
  labels::RegisterLabelsTile();
  wordproc::RegisterWordprocTile();
}

}  // namespace werkbank
