#pragma once

#include <QChar>
#include <QString>
#include <functional>
#include <optional>

#include "setup/install_system.h"

namespace werkbank::setup {

// The folder a drive letter stands for (the drive table's answer), nothing for an unknown one.
using RootOfDrive = std::function<std::optional<QString>(QChar letter)>;

// What the check of the typed target found.
struct TargetCheck {
  enum class Outcome {
    Ready,         // the folder is there (made, or existing and agreed to)
    MissingName,   // no folder below the drive
    DriveInvalid,  // the drive, or a level of the path, cannot be found
    Invalid,       // anything else: a file in the way, no right to write, ".." and the like
    Exists,        // the target exists already and the user has not yet agreed to use it
  };
  Outcome outcome = Outcome::Invalid;
  QString shown;      // the text as corrected, to be written back into the field
  QString directory;  // Ready, Exists: the local folder, without a trailing separator
  QString pathSoFar;  // DriveInvalid: the path as the user wrote it, up to the level not found
};

// The typed text corrected ("D:Daten" to "D:\Daten", a trailing separator removed) and
// turned into a local folder: "C:\Werkbank" through the drive table, "/home/anna/Werkbank"
// as it is. Touches no file.
TargetCheck CorrectTarget(const QString& text, const RootOfDrive& rootOf);

// The same, then the folder made level by level. Existing levels above the target are used
// as they are; an existing target is Exists until the user has agreed to install into it.
TargetCheck PrepareTarget(const QString& text, const RootOfDrive& rootOf, InstallSystem& system, bool overwriteAgreed);

}  // namespace werkbank::setup
