#pragma once

// libqrencode, opened when a label first draws a QR code. Include this instead of
// <qrencode.h> (see core/lazy_library.h).

#include <qrencode.h>

#include "platform/core/lazy_library.h"

namespace werkbank::platform::lazy {

WERKBANK_LAZY_LIBRARY(Qrencode, WERKBANK_SONAME_QRENCODE)

}  // namespace werkbank::platform::lazy

#define QRcode_encodeData WERKBANK_LAZY(::werkbank::platform::lazy::Qrencode(), QRcode_encodeData)
#define QRcode_free WERKBANK_LAZY(::werkbank::platform::lazy::Qrencode(), QRcode_free)
