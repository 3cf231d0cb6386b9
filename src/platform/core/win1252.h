#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

#include "platform/base/win1252_bytes.h"

namespace werkbank::platform {

// Stored files (INI, card file, label documents) hold 8-bit Windows-1252 text.
QString DecodeWin1252(QByteArrayView bytes);

// The byte of a character in Windows-1252; nothing for a character it cannot hold.
std::optional<unsigned char> Win1252Byte(QChar ch);

// Characters that Windows-1252 cannot hold become "?".
QByteArray EncodeWin1252(QStringView text);

// What Windows-1252 can hold of a text: each character it cannot hold becomes its plain
// letter where there is one ("ş" becomes "s", "ł" becomes "l", "ﬁ" becomes "fi");
// nothing when a character has none (an emoji, a Chinese character).
std::optional<QString> Win1252Text(QStringView text);

// The same for text that must be taken whatever it holds: a character without a plain
// letter becomes "?". `replaced` counts the characters that were not kept as they were.
QString NearestWin1252Text(QStringView text, int& replaced);

}  // namespace werkbank::platform
