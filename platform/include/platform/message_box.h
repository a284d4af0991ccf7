// The message box. This machine has no window toolkit: a box is written to the standard
// error stream, kept in the process's list of shown boxes (for tests), and answered at once
// with its first button.
#pragma once

#include <string>
#include <vector>

namespace Platform {

constexpr int vbOKOnly = 0;
constexpr int vbOK = 1;

// Shows `prompt` with the buttons `buttons` (vbOKOnly, ...) and gives the button pressed.
int MsgBox(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = "");

// The prompts of every box shown so far in this process, oldest first.
std::vector<std::string> shownMessages();
void clearShownMessages();

} // namespace Platform
