#pragma once

class QCoreApplication;

namespace werkbank::platform {

// Every program of the suite speaks German whatever the desktop's language, Qt's own dialogs
// and views included. Two steps, as Qt takes the locale of its views (a file dialog's dates
// and sizes, the desktop's own dialogs) from the environment once, when it starts:
// `SpeakGermanFromTheStart` before the application object is made, `SpeakGerman` right after.
void SpeakGermanFromTheStart();
// The program's own locale German, Qt's German texts installed, and the C library's numbers
// with a point, as the files of the suite write them, whatever the locale says.
void SpeakGerman(QCoreApplication& app);

}  // namespace werkbank::platform
