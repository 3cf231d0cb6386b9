#pragma once

#include <QString>

namespace werkbank::setup {

// The installer speaks German; every text has an English twin.
enum class Language { German, English };

// A message of the installer as the windows show it: the text, the icon and the buttons of
// a message box titled "Installation", and whether a beep comes first.
enum class Icon { Information, Exclamation, Question, Stop };
enum class Buttons { Ok, OkCancel, YesNo, AbortRetryIgnore };
enum class Reply { Ok, Cancel, Yes, No, Abort, Retry, Ignore };

struct Message {
  QString text;
  Icon icon = Icon::Information;
  Buttons buttons = Buttons::Ok;
  bool beep = true;
};

// Every text of the installer in one language; the messages that name something take it.
struct SetupTexts {
  QString title;          // of every message box and of the dialog
  QString targetLabel;    // `Label1` of the dialog
  QString initialTarget;  // `zielvt` before the user types
  QString start;
  QString cancel;
  QString end;
  QString copyIdle;  // `Bezeichnung4` before the first file
  QString copying;   // followed by the file's name

  Message missingName;
  Message exists;
  Message driveInvalid;  // follows the path so far
  Message invalidTarget;
  Message cancelQuestion;
  Message notFound(const QString& path) const;
  Message outOfMemory;
  Message diskNotReady;
  Message diskNotReadyWhileLooking;
  Message diskFull;
  Message otherError;
  Message insertDisk(const QString& marker) const;
  Message aborted;
  Message menuFailed;
  Message menuEntryFailed;
  Message success;
  Message incomplete;

  Language language = Language::German;
};

const SetupTexts& TextsFor(Language language);

}  // namespace werkbank::setup
