#include "platform/media/cd_drive.h"

#include "platform/media/lazy_cdio.h"

namespace werkbank::platform {
namespace {

void IgnoreCdioMessage(cdio_log_level_t, const char*) {}

}  // namespace

bool EjectDefaultCdDrive() {
  if (!lazy::Cdio().Open()) return false;
  // libcdio tells the terminal about missing drives and refused ejects; the user is told
  // nothing either way.
  const cdio_log_handler_t previous = cdio_log_set_handler(IgnoreCdioMessage);
  bool ejected = false;
  if (char* device = cdio_get_default_device(nullptr)) {
    ejected = cdio_eject_media_drive(device) == DRIVER_OP_SUCCESS;
    cdio_free(device);
  }
  cdio_log_set_handler(previous);
  return ejected;
}

}  // namespace werkbank::platform
