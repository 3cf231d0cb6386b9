#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

#include "platform/win1252_bytes.h"

namespace werkbank::platform {

// Stored files (INI, card file, label documents) hold 8-bit Windows-1252 text.
QString DecodeWin1252(QByteArrayView bytes);

// The byte of a character in Windows-1252; nothing for a character it cannot hold.
std::optional<unsigned char> Win1252Byte(QChar ch);

// Characters that Windows-1252 cannot hold become "?".
QByteArray EncodeWin1252(QStringView text);

}  // namespace werkbank::platform
