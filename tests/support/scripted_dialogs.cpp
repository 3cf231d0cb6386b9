#include "support/scripted_dialogs.h"

#include <algorithm>

namespace werkbank::platform {

ScriptedDialogs::ScriptedDialogs() { SetDialogs(this); }

ScriptedDialogs::~ScriptedDialogs() { SetDialogs(nullptr); }

MsgResult ScriptedDialogs::ShowMessage(const MessageRequest& request) {
  shown_.push_back(request);
  if (!answers_.empty()) {
    const MsgResult answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  const QList<MsgResult> buttons = ButtonsOf(request.buttons);
  return buttons[std::clamp(request.defaultButton, 1, static_cast<int>(buttons.size())) - 1];
}

FileDialogResult ScriptedDialogs::ChooseFile(const FileDialogRequest& request) {
  fileDialogs_.push_back(request);
  if (fileAnswers_.empty()) return {};
  FileDialogResult answer = fileAnswers_.front();
  fileAnswers_.pop_front();
  return answer;
}

}  // namespace werkbank::platform
