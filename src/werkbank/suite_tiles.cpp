/*
 * Fills the launcher from one place: each subsystem registers its own tile or menu item, in the
 * order of the calls. The address window then receives two functions, one for letters and one for
 * labels, so the wiring between these subsystems stays here.
 */
#include "werkbank/suite_tiles.h"

#include "addressbook/address_tile.h"
#include "addressbook/adress_window.h"
#include "calendar/calendar_tile.h"
#include "labels/etiketten_dialog.h"
#include "labels/labels_tile.h"
#include "launcher/haupt_window.h"
#include "media/media_tiles.h"
#include "utilities/utilities_menu.h"
#include "wordproc/letter_printing.h"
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
  // What the card window opens of other subsystems.
  addressbook::Adress::SetLetterCommand(wordproc::PrintLetterToCard);
  addressbook::Adress::SetLabelsCommand(labels::PrintLabelsForCard);
}

}  // namespace werkbank
