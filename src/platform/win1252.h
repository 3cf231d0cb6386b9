#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace werkbank::platform {

// Stored files (INI, card file, label documents) hold 8-bit Windows-1252 text.
QString DecodeWin1252(QByteArrayView bytes);

// The byte of a character in Windows-1252; nothing for a character it cannot hold.
std::optional<unsigned char> Win1252Byte(QChar ch);

// Characters that Windows-1252 cannot hold become "?".
QByteArray EncodeWin1252(QStringView text);

// The lower-case byte of a Windows-1252 byte, so that "MÄRZ" and "märz" compare equal
// byte by byte without decoding.
unsigned char FoldWin1252(unsigned char byte);

}  // namespace werkbank::platform
