/*
 * Pairs window names with functions that build the windows, so that a test can walk the list or
 * look up one name and decide itself when a window exists. Functions that capture the object read
 * its data when they are called, so changes made through Day() or DueEntries() count for windows
 * made afterwards. Those windows may go on using the object's players, lists and setup data, so
 * the object has to outlive them.
 */
#pragma once

// Every window of the suite, each made on demand with the doubles it needs: the one list
// that the desktop checks walk, so that a new window is checked by all of them.
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

#include "addressbook/adress_window.h"
#include "addressbook/card_browser.h"
#include "addressbook/tel_liste_window.h"
#include "calendar/eingabe_dialog.h"
#include "calendar/feiertage_dialog.h"
#include "calendar/kalender_window.h"
#include "calendar/termin_window.h"
#include "labels/drucken_dialog.h"
#include "labels/eti_form_window.h"
#include "labels/eti_lay_dialog.h"
#include "launcher/einstell_dialog.h"
#include "launcher/farbe_dialog.h"
#include "launcher/haupt_window.h"
#include "launcher/info_dialog.h"
#include "launcher/musikform_dialog.h"
#include "launcher/start_dialog.h"
#include "media/avi_player_window.h"
#include "media/bmp_window.h"
#include "media/cd_player_window.h"
#include "media/iconview_window.h"
#include "media/musikbox_window.h"
#include "platform/core/drive_table.h"
#include "setup/form1_window.h"
#include "setup/frm_main_dialog.h"
#include "support/media_doubles.h"
#include "utilities/calculator_window.h"
#include "utilities/sichern_window.h"
#include "wordproc/druck_auswahl_dialog.h"
#include "wordproc/serienbrief_dialog.h"
#include "wordproc/textv_window.h"

namespace werkbank::testing {

// Must stay where it was constructed: several functions in the list capture this, and in a copy
// they would still use the members of the original.
class SuiteWindows {
 public:
  struct Window {
    // The key that tests search by, not the title on the screen: "Farbe" has the title
    // "Farbeinstellung".
    const char* name;
    // Each call builds a new window, and the caller owns it.
    std::function<std::unique_ptr<QWidget>()> make;
  };

  SuiteWindows() {
    day_.month = 12;  // the entry dialog's day: 24 December, no entry yet
    day_.day = QStringLiteral("24");
    day_.leadDays = QStringLiteral("8");
    // Only the address is stored, so setupSystem_ must live as long as the context is used.
    setupContext_.system = &setupSystem_;
    setupContext_.initialTarget = QStringLiteral("/home/anna/Werkbank");
    // Captures nothing and is copied into the functions below, so they can call it after the
    // constructor has ended. The table is built from empty lists, which keeps the machine's own
    // drives out.
    const auto drives = [] { return platform::DriveTable::FromMounts({}, {}); };
    windows_ = {
        {"haupt", [this] { return std::make_unique<launcher::Haupt>(player_); }},
        {"info", [] { return std::make_unique<launcher::Info>(); }},
        {"Einstell", [] { return std::make_unique<launcher::Einstell>(); }},
        {"Farbe", [] { return std::make_unique<launcher::Farbe>(); }},
        {"Musikform", [] { return std::make_unique<launcher::Musikform>(); }},
        {"Start_", [] { return std::make_unique<launcher::Start_>(); }},
        {"Termin", [this] { return std::make_unique<calendar::Termin>(due_); }},
        {"Kalender", [] { return std::make_unique<calendar::Kalender>(); }},
        {"Eingabe", [this] { return std::make_unique<calendar::Eingabe>(day_); }},
        {"Feiertage", [] { return std::make_unique<calendar::Feiertage>(2026); }},
        {"Adress", [] { return std::make_unique<addressbook::Adress>(); }},
        {"Tel_Liste", [this] { return std::make_unique<addressbook::Tel_Liste>(cards_); }},
        {"Eti_form", [] { return std::make_unique<labels::Eti_form>(); }},
        {"Eti_lay",
         [] {
           return std::make_unique<labels::Eti_lay>(labels::StockHeader{}, labels::LengthUnit::Centimetre, nullptr);
         }},
        {"Drucken", [this] { return std::make_unique<labels::Drucken>(labelDocument_); }},
        {"Sichern", [] { return std::make_unique<utilities::Sichern>(); }},
        {"Calculator", [] { return std::make_unique<utilities::Calculator>(); }},
        {"CDPlayer", [this] { return std::make_unique<media::CDPlayer>(cd_, QString()); }},
        {"MusikBox", [drives] { return std::make_unique<media::MusikBox>(drives()); }},
        {"aviPlayer",
         [drives] {
           // The player takes ownership of its device, so each window gets a new one; CDPlayer is
           // handed the shared cd_ instead.
           return std::make_unique<media::AviPlayer>(std::make_unique<platform::FakeMediaDevice>(), drives());
         }},
        {"bmp", [drives] { return std::make_unique<media::Bmp>(drives()); }},
        {"iconview", [drives] { return std::make_unique<media::Iconview>(drives()); }},
        {"Textv", [] { return std::make_unique<wordproc::Textv>(); }},
        {"Druck_Auswahl", [] { return std::make_unique<wordproc::Druck_Auswahl>(); }},
        {"Serienbrief", [this] { return std::make_unique<wordproc::Serienbrief>(cards_); }},
        {"Form1", [] { return std::make_unique<setup::Form1>(); }},
        {"frm_main", [this] { return std::make_unique<setup::FrmMain>(setupContext_, &setupBackdrop_); }},
    };
  }

  const QList<Window>& All() const { return windows_; }
  // Open to change, but only before make is called for "Eingabe", which passes the day on at that
  // moment.
  calendar::DayState& Day() { return day_; }
  QStringList& DueEntries() { return due_; }

 private:
  platform::RecordingSoundOutput sounds_;  // a wave device, whatever the machine has
  platform::FakeMusicPlayer player_;
  calendar::DayState day_;
  QStringList due_ = {QStringLiteral("24.12.2026     Heiligabend")};
  // Left empty, so Tel_Liste and Serienbrief are made without any address cards.
  QList<addressbook::AddressCard> cards_;
  labels::LabelDocument labelDocument_;
  platform::FakeMediaDevice cd_;
  setup::DiskSystem setupSystem_;
  setup::SetupContext setupContext_;
  // A real widget, so a QApplication must exist before a SuiteWindows is constructed. It is
  // separate from the window that the "Form1" entry makes, and the installation dialog gets a
  // pointer to it.
  setup::Form1 setupBackdrop_;
  QList<Window> windows_;
};

}  // namespace werkbank::testing
