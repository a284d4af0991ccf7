// The message box (the language's MsgBox): shown and answered by the window face in use
// (window_face.h). Every prompt is also kept in the process's list of shown boxes.
#pragma once

#include "platform/window_face.h"

#include <string>
#include <vector>

namespace Platform {

using Forms::vbNo;
using Forms::vbOK;
using Forms::vbOKOnly;
using Forms::vbYes;
using Forms::vbYesNo;

// Shows `prompt` with the buttons `buttons` (vbOKOnly, vbYesNo) and gives the button pressed.
int MsgBox(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = "");

// The prompts of every box shown so far in this process, oldest first.
std::vector<std::string> shownMessages();
void clearShownMessages();

} // namespace Platform
