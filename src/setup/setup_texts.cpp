/*
 * Builds the installer's texts and message boxes for both languages. The German set is written out
 * in full, and the English set starts as a copy of it and replaces what differs, so icons, buttons
 * and beeps carry over unless a message is set anew. Messages that name a file or a disk are put
 * together on request from the language stored in the set. TextsFor() hands out the two shared
 * sets.
 */
#include "setup/setup_texts.h"

namespace werkbank::setup {
namespace {

// The defaults fit a plain notice: one Ok button and a beep. Questions pass their buttons, and
// silent messages must name the buttons too in order to reach the last argument.
Message Say(const QString& text, Icon icon, Buttons buttons = Buttons::Ok, bool beep = true) {
  return {text, icon, buttons, beep};
}

SetupTexts German() {
  SetupTexts t;
  t.language = Language::German;
  t.title = QStringLiteral("Installation");
  t.targetLabel = QStringLiteral("Zielverzeichnis:");
  t.initialTarget = QStringLiteral("C:\\Werkbank");
  t.start = QStringLiteral("&Start");
  t.cancel = QStringLiteral("A&bbrechen");
  t.end = QStringLiteral("&Ende");
  t.copyIdle = QStringLiteral("Copy");
  t.copying = QStringLiteral("Kopiere: ");
  t.missingName = Say(QStringLiteral("Fehlender Verzeichnisname"), Icon::Exclamation);
  t.exists = Say(QStringLiteral("Verzeichnis existiert bereits!\n            Überschreiben?"), Icon::Exclamation,
                 Buttons::YesNo);
  t.driveInvalid = Say(QStringLiteral("Laufwerk ungültig!"), Icon::Stop);
  t.invalidTarget = Say(QStringLiteral("Zielpfad ungültig"), Icon::Stop);
  t.cancelQuestion =
      Say(QStringLiteral("Das Programm wurde noch nicht vollständig installiert!\nWollen Sie Abbrechen?"),
          Icon::Question, Buttons::YesNo, false);
  t.outOfMemory = Say(QStringLiteral("Nicht genügend Speicher um Setup auszuführen."), Icon::Stop);
  // The buttons of a message have to match what InstallRun::Answer() expects: here Ok tries again
  // and Cancel aborts.
  t.diskNotReady = Say(QStringLiteral("Diskette nicht bereit"), Icon::Stop, Buttons::OkCancel);
  // The same message in German but a field of its own, because the English wordings differ.
  t.diskNotReadyWhileLooking = t.diskNotReady;
  t.diskFull = Say(QStringLiteral("Mediumspeicher voll"), Icon::Stop);
  // The one message with three choices; the run treats Abort, Retry and Ignore each differently.
  t.otherError =
      Say(QStringLiteral("Fehler -*- Fehler -*- Fehler -*- Fehler -*-"), Icon::Stop, Buttons::AbortRetryIgnore, false);
  t.aborted =
      Say(QStringLiteral(
              "Fehler beim Kopiervorgang!\nDas Programm wurde nicht richtig installiert.\nSetup wird abgebrochen"),
          Icon::Information);
  t.menuFailed = Say(QStringLiteral("Fehler beim Erzeugen der Programm-Gruppe!"), Icon::Exclamation);
  t.menuEntryFailed = Say(QStringLiteral("Fehler beim Erzeugen des Programm-Icon!"), Icon::Exclamation);
  t.success = Say(QStringLiteral("Installation erfolgreich beendet!"), Icon::Information, Buttons::Ok, false);
  t.incomplete = Say(QStringLiteral("Installation fertig,\nwurde aber nicht korrekt durchgeführt!"), Icon::Stop,
                     Buttons::Ok, false);
  return t;
}

SetupTexts English() {
  // A field not assigned below keeps its German value, as title, start and copyIdle do; a new
  // German text therefore shows up in the English set until it is replaced here.
  SetupTexts t = German();
  t.language = Language::English;
  t.targetLabel = QStringLiteral("Destination-Path:");
  t.cancel = QStringLiteral("Cancel");
  t.end = QStringLiteral("&End");
  t.copying = QStringLiteral("Copy: ");
  t.missingName.text = QStringLiteral("Destination-Path not correct!");
  // Set as a whole and not just by its text, because the icon is a question mark here and an
  // exclamation mark in German.
  t.exists = Say(QStringLiteral("Directory exist´s.\nOverwrite?"), Icon::Question, Buttons::YesNo);
  t.driveInvalid.text = QStringLiteral("Drive not current!");
  t.invalidTarget.text = QStringLiteral("Destination-Path not current");
  t.cancelQuestion.text = QStringLiteral("The programm isn´t correct installed.\nWould you like to abort?");
  t.outOfMemory.text = QStringLiteral("Not enough Memory to run the Setup!");
  t.diskNotReady.text = QStringLiteral("Disk not ready!");
  // Needs its own assignment: the copy made in German() holds the German text, and changing
  // diskNotReady does not reach it.
  t.diskNotReadyWhileLooking.text = QStringLiteral("Disk not ready");
  t.diskFull.text = QStringLiteral("Disk full!");
  t.otherError.text = QStringLiteral("Fail -*- Fail -*- Fail -*- Fail -*-");
  t.aborted.text = QStringLiteral("Failed in Copy!\nThe programm isn´t correct installed!\nSetup abort!");
  t.menuFailed.text = QStringLiteral("Failed in creating Progman-Group");
  t.menuEntryFailed.text = QStringLiteral("Failed in creating Progman-Icon");
  t.success.text = QStringLiteral("Installation successful!");
  t.incomplete.text = QStringLiteral("Installation are failed!");
  return t;
}

}  // namespace

// Yes copies the file again, No leaves it out and makes the installation incomplete.
Message SetupTexts::notFound(const QString& path) const {
  const QString text =
      language == Language::German
          ? QStringLiteral("Die Datei ") + path +
                QStringLiteral(" wurde nicht gefunden! \nNochmal versuchen zu kopieren?")
          : QStringLiteral("The  File ") + path + QStringLiteral(" not exist´s \nCopy the file again?");
  return Say(text, Icon::Exclamation, Buttons::YesNo);
}

// The marker is shown exactly as it stands in the install list, in both languages: "Diskette 2"
// gives "Bitte Diskette 2 einlegen!" or "Please insert Diskette 2".
Message SetupTexts::insertDisk(const QString& marker) const {
  const QString text = language == Language::German ? QStringLiteral("Bitte ") + marker + QStringLiteral(" einlegen!")
                                                    : QStringLiteral("Please insert ") + marker;
  return Say(text, Icon::Exclamation, Buttons::OkCancel);
}

// Both sets are built at the first call and live until the program ends, so callers such as
// InstallRun may keep the reference.
const SetupTexts& TextsFor(Language language) {
  static const SetupTexts german = German();
  static const SetupTexts english = English();
  return language == Language::English ? english : german;
}

}  // namespace werkbank::setup
