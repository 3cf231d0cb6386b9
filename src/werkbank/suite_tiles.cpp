#include "werkbank/suite_tiles.h"

#include "addressbook/address_tile.h"
#include "calendar/calendar_tile.h"
#include "labels/labels_tile.h"
#include "launcher/haupt_window.h"
#include "media/media_tiles.h"
#include "utilities/utilities_menu.h"
#include "wordproc/wordproc_tile.h"

namespace werkbank {

void RegisterSuiteTiles() {
  launcher::RegisterLauncherTiles();
  addressbook::RegisterAddressTile();
  calendar::RegisterCalendarTile();
  labels::RegisterLabelsTile();
  utilities::RegisterUtilitiesMenu();
  media::RegisterMediaTiles();
  wordproc::RegisterWordprocTile();
}

}  // namespace werkbank
