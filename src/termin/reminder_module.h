#pragma once

// termin's program beyond its first look at the calendar, as a module of its own: termin
// loads it, and with it Qt and the window system, only when there is work. Every log-on
// pays for termin, and on most of them there is none.
extern "C" {
// Ages the calendar, scans it and shows what is due until the user confirms it; returns
// the program's exit code.
using RunTerminFunction = int (*)(int* argc, char** argv);
}
inline constexpr char kTerminModuleFile[] = "libtermin_window.so";
inline constexpr char kTerminModuleEntry[] = "RunTermin";
