/*
 * Stands in for the user in tests: each dialog method here records what it was asked, then takes
 * the oldest answer from its own queue. Answers must therefore be queued before the code under
 * test opens the dialog, in the order the dialogs of that kind appear.
 */
#include "support/scripted_dialogs.h"

#include <algorithm>

namespace werkbank::platform {

ScriptedDialogs::ScriptedDialogs() { SetDialogs(this); }

// Leaves no service set rather than restoring an earlier one, so lifetimes of two instances should
// not overlap.
ScriptedDialogs::~ScriptedDialogs() { SetDialogs(nullptr); }

MsgResult ScriptedDialogs::ShowMessage(const MessageRequest& request) {
  shown_.push_back(request);
  if (!answers_.empty()) {
    const MsgResult answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  const QList<MsgResult> buttons = ButtonsOf(request.buttons);
  // defaultButton counts from 1 and is clamped: with two buttons, 0 gives the first and 5 the
  // second. The list must not be empty.
  return buttons[std::clamp(request.defaultButton, 1, static_cast<int>(buttons.size())) - 1];
}

FileDialogResult ScriptedDialogs::ChooseFile(const FileDialogRequest& request) {
  fileDialogs_.push_back(request);
  if (fileAnswers_.empty()) return {};
  FileDialogResult answer = fileAnswers_.front();
  fileAnswers_.pop_front();
  return answer;
}

std::optional<FontChoice> ScriptedDialogs::ChooseFont(const FontChoice& preset) {
  fontPresets_.push_back(preset);
  if (fontAnswers_.empty()) return std::nullopt;
  const FontChoice answer = fontAnswers_.front();
  fontAnswers_.pop_front();
  if (answer.name.isEmpty()) return std::nullopt;
  return answer;
}

std::optional<QColor> ScriptedDialogs::ChooseColour(const QColor& preset) {
  colourPresets_.push_back(preset);
  if (colourAnswers_.empty()) return std::nullopt;
  const QColor answer = colourAnswers_.front();
  colourAnswers_.pop_front();
  // AnswerColour stores nullopt as an invalid colour, so a scripted cancel still uses up one
  // entry.
  if (!answer.isValid()) return std::nullopt;
  return answer;
}

std::optional<PrinterSetupChoice> ScriptedDialogs::PrinterSetup(const PrinterSetupRequest& request) {
  setups_.push_back(request);
  // Only an empty queue cancels here; a queued setup is returned as it is.
  if (setupAnswers_.empty()) return std::nullopt;
  const PrinterSetupChoice answer = setupAnswers_.front();
  setupAnswers_.pop_front();
  return answer;
}

PrinterChoice ScriptedDialogs::ChoosePrinter(QPrinter&, const QString& proposedPdfFile) {
  printerDialogs_.push_back(proposedPdfFile);
  if (printerAnswers_.empty()) return {};
  PrinterChoice answer = printerAnswers_.front();
  printerAnswers_.pop_front();
  return answer;
}

}  // namespace werkbank::platform
