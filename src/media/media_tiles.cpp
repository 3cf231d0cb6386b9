/*
 * Ties the media windows to their launcher tiles. Each opener sets the hourglass, builds its
 * window with the launcher as parent and, except for the video player opened from its picture,
 * runs it modally on the stack, so the window is gone when the opener returns. The drive table is
 * loaded anew at each opening.
 */
#include "media/media_tiles.h"

#include <QPointer>

#include "launcher/tile_table.h"
#include "media/avi_player_window.h"
#include "media/bmp_window.h"
#include "media/cd_player_window.h"
#include "media/iconview_window.h"
#include "media/musikbox_window.h"
#include "platform/media/media_device.h"
#include "platform/ui/mouse_pointer.h"
#include "settings/drive_settings.h"
#include "settings/settings_store.h"

namespace werkbank::media {
namespace {

// For tiles whose window is always modal: none can be left open, so the second entry, which tile 8
// uses to close its window, stays empty.
template <typename Open>
void Register(int tile, Open open) {
  launcher::RegisterTile(tile, {[open](QWidget* launcher, launcher::TilePart part) {
                                  platform::SetMousePointer(platform::MousePointer::Hourglass);
                                  open(launcher, part);
                                },
                                {}});
}

}  // namespace

void RegisterMediaTiles() {
  Register(5, [](QWidget* launcher, launcher::TilePart) {
    Bmp window(LoadDriveTable(), launcher);
    window.exec();
  });
  Register(6, [](QWidget* launcher, launcher::TilePart) {
    Iconview window(LoadDriveTable(), launcher);
    window.exec();
  });
  Register(7, [](QWidget* launcher, launcher::TilePart) {
    // Without a drive, a disc image named in the settings stands in for the disc.
    const QString image = ReadSetting(kWerkbankSettings, QStringLiteral("Audio-CD"), QStringLiteral("Abbild"));
    // Declared before the window, which is given a reference to it, and so destroyed after it.
    const auto device = platform::CreateCdDevice();
    CDPlayer window(*device, image, launcher);
    window.exec();
  });
  // From its picture the video player stays open beside the launcher.
  static QPointer<AviPlayer> besideLauncher;
  // Registered directly because it needs a closing step. Both lambdas reach besideLauncher without
  // a capture, as it is static.
  launcher::RegisterTile(8, {[](QWidget* launcher, launcher::TilePart part) {
                               platform::SetMousePointer(platform::MousePointer::Hourglass);
                               if (part != launcher::TilePart::Picture) {
                                 AviPlayer window(platform::CreateVideoDevice(), LoadDriveTable(), launcher);
                                 window.exec();
                               } else if (besideLauncher) {
                                 besideLauncher->raise();
                                 besideLauncher->activateWindow();
                                 // The hourglass was set before it was known that the window is
                                 // already open, so it is taken back here.
                                 platform::SetMousePointer(platform::MousePointer::Normal);
                               } else {
                                 besideLauncher =
                                     new AviPlayer(platform::CreateVideoDevice(), LoadDriveTable(), launcher);
                                 // Deletion on closing sets the QPointer to null, and the next
                                 // click on the picture builds a new player.
                                 besideLauncher->setAttribute(Qt::WA_DeleteOnClose);
                                 besideLauncher->show();
                               }
                             },
                             [] { return !besideLauncher || besideLauncher->close(); }});
  Register(10, [](QWidget* launcher, launcher::TilePart) {
    MusikBox window(LoadDriveTable(), launcher);
    window.exec();
  });
}

}  // namespace werkbank::media
