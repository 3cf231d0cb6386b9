/*
 * Routes libcdio calls through three lazily opened libraries while the calling code keeps the
 * plain function names. The real headers come first for their types and prototypes; the macros
 * must follow them, since a macro defined earlier would rewrite the declarations themselves. A
 * caller checks that the libraries open before its first call: reading a disc asks CdioLoaded,
 * while ejecting the default drive needs only Cdio.
 */
#pragma once

// libcdio with its audio reading parts, opened when the CD player first looks for a disc.
// Include this instead of libcdio's headers (see lazy_ffmpeg.h).

#include <cdio/cdio.h>
#include <cdio/logging.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

#include "platform/core/lazy_library.h"

namespace werkbank::platform::lazy {

// CdioLoaded stops at the first of these three that fails to open, so true means that the disc,
// cdda and paranoia calls can be used together.
WERKBANK_LAZY_LIBRARY(Cdio, WERKBANK_SONAME_CDIO)
WERKBANK_LAZY_LIBRARY(CdioCdda, WERKBANK_SONAME_CDIO_CDDA)
WERKBANK_LAZY_LIBRARY(CdioParanoia, WERKBANK_SONAME_CDIO_PARANOIA)
inline bool CdioLoaded() { return Cdio().Open() && CdioCdda().Open() && CdioParanoia().Open(); }

}  // namespace werkbank::platform::lazy

// A macro's name is not expanded again inside its own expansion, so the second argument still
// names the function libcdio declares.
#define cdio_destroy WERKBANK_LAZY(::werkbank::platform::lazy::Cdio(), cdio_destroy)
#define cdio_eject_media WERKBANK_LAZY(::werkbank::platform::lazy::Cdio(), cdio_eject_media)
#define cdio_eject_media_drive WERKBANK_LAZY(::werkbank::platform::lazy::Cdio(), cdio_eject_media_drive)
// Frees the device name that cdio_get_default_device hands out.
#define cdio_free WERKBANK_LAZY(::werkbank::platform::lazy::Cdio(), cdio_free)
#define cdio_get_default_device WERKBANK_LAZY(::werkbank::platform::lazy::Cdio(), cdio_get_default_device)
#define cdio_get_first_track_num WERKBANK_LAZY(::werkbank::platform::lazy::Cdio(), cdio_get_first_track_num)
#define cdio_get_num_tracks WERKBANK_LAZY(::werkbank::platform::lazy::Cdio(), cdio_get_num_tracks)
#define cdio_get_track_format WERKBANK_LAZY(::werkbank::platform::lazy::Cdio(), cdio_get_track_format)
#define cdio_get_track_lsn WERKBANK_LAZY(::werkbank::platform::lazy::Cdio(), cdio_get_track_lsn)
#define cdio_log_set_handler WERKBANK_LAZY(::werkbank::platform::lazy::Cdio(), cdio_log_set_handler)
#define cdio_open WERKBANK_LAZY(::werkbank::platform::lazy::Cdio(), cdio_open)
#define cdio_read_audio_sectors WERKBANK_LAZY(::werkbank::platform::lazy::Cdio(), cdio_read_audio_sectors)

// Closes the reader but leaves the CdIo_t under it open; CdDisc's handle destroys that itself
// afterwards.
#define cdio_cddap_close_no_free_cdio \
  WERKBANK_LAZY(::werkbank::platform::lazy::CdioCdda(), cdio_cddap_close_no_free_cdio)
#define cdio_cddap_identify_cdio WERKBANK_LAZY(::werkbank::platform::lazy::CdioCdda(), cdio_cddap_identify_cdio)
#define cdio_cddap_open WERKBANK_LAZY(::werkbank::platform::lazy::CdioCdda(), cdio_cddap_open)

#define cdio_paranoia_free WERKBANK_LAZY(::werkbank::platform::lazy::CdioParanoia(), cdio_paranoia_free)
#define cdio_paranoia_init WERKBANK_LAZY(::werkbank::platform::lazy::CdioParanoia(), cdio_paranoia_init)
#define cdio_paranoia_modeset WERKBANK_LAZY(::werkbank::platform::lazy::CdioParanoia(), cdio_paranoia_modeset)
#define cdio_paranoia_read_limited WERKBANK_LAZY(::werkbank::platform::lazy::CdioParanoia(), cdio_paranoia_read_limited)
#define cdio_paranoia_seek WERKBANK_LAZY(::werkbank::platform::lazy::CdioParanoia(), cdio_paranoia_seek)
