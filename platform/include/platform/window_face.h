// The window toolkit's face: what shows the forms and stands for the person in front of them.
// The forms (controls.h) tell the face in use of every change; the face delivers the user's
// actions as events when the program yields to the message loop, and answers message boxes.
// Three faces exist:
//   - no user (the default): nothing is shown and nothing is delivered; a message box is
//     written to the standard error stream and answered with its first button; a window
//     that waits for input which cannot come (kPatience yields with a window shown and
//     nothing changed) ends the wait with NoUserError;
//   - a scripted user (scripted_user.h): headless, plays a plain-text script of steps and
//     records a transcript;
//   - real windows: the forms drawn by FLTK on the X display, for a person or a script
//     (library RealWindows, loaded by name only when asked for).
// The face is chosen by the program that runs the installer (useFace, useScriptedUser,
// useRealWindows) or, at the first use, from the user's settings in the environment:
//   KZ_WINDOWS=1          real windows on $DISPLAY
//   KZ_USER_SCRIPT=FILE   a scripted user playing FILE (in real windows with KZ_WINDOWS)
//   KZ_TRANSCRIPT=FILE    where the scripted user writes its transcript
//   KZ_SNAPSHOTS=FOLDER   where real windows put the script's screenshots
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace Forms {

class Control;
class Form;

// Message-box buttons and answers, numbered as the language numbers them.
constexpr int vbOKOnly = 0;
constexpr int vbYesNo = 4;
constexpr int vbOK = 1;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

// A scripted user that cannot go on (a bad step, a step that can never be delivered, a
// script that ends before the window closes): a test's set-up fault, never a program result.
class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A window waits for a user that the face in use cannot give: nobody can ever answer it.
class NoUserError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The yields without a change after which a window shown to no user counts as waiting for
// ever.
constexpr int kNoUserPatience = 5000;

class Face {
  public:
    virtual ~Face() = default;
    virtual void formShown(Form&) {}
    virtual void formUnloaded(Form&) {}
    // The form's place changed, it was brought to the front or repainted.
    virtual void formChanged(Form&) {}
    virtual void controlChanged(Control&) {}
    // A label's Refresh or a control's repaint.
    virtual void controlRefreshed(Control&) {}
    // Yield: deliver what the user did since the last yield.
    virtual void doEvents() {}
    // Shows a box with `buttons` (vbOKOnly, vbYesNo) and gives the answer (vbOK, ...).
    virtual int messageBox(const std::string& prompt, int buttons, const std::string& title);
    // The screen's size in twips.
    virtual int screenWidth() const;
    virtual int screenHeight() const;
};

// The face in use (chosen from the environment at the first call when none was set).
Face& face();
void useFace(std::shared_ptr<Face> face);
// Real windows (FLTK); with a script, the scripted user plays it in them.
// @throw std::runtime_error when the RealWindows library or the display cannot be opened.
void useRealWindows(const std::string& scriptFile = "", const std::string& transcriptFile = "",
                    const std::string& snapshotFolder = "");

} // namespace Forms
