/*
 * Takes the place of the dialog service while it lives, keeps the messages it is given and answers
 * them from a queue of prepared answers, first in, first out.
 */
#include "platform/scripted_dialogs.h"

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
  // With no answer left the default button counts, numbered from 1: for YesNo, 2 gives No, and 3
  // is clamped to 2.
  return buttons[std::clamp(request.defaultButton, 1, static_cast<int>(buttons.size())) - 1];
}

}  // namespace werkbank::platform
