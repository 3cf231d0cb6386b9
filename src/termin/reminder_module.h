#pragma once

#include <QStringList>

// The entry of termin's window module: runs the reminder window for the due lines and
// returns when the user has confirmed it.
extern "C" {
using ShowReminderWindowFunction = int (*)(int* argc, char** argv, const QStringList* lines);
}
inline constexpr char kReminderModuleName[] = "termin_window";
inline constexpr char kReminderModuleEntry[] = "ShowReminderWindow";
