// The scripted user: a face of the window toolkit (window_face.h) that plays a plain-text
// script of steps and writes a transcript of what the windows showed.
//
// A script has one step a line; blank lines and lines starting with "#" are skipped:
//   click NAME            presses a button, selects an option button, turns a check box over
//   type NAME TEXT        replaces a text box's text (TEXT is the rest of the line)
//   check NAME on|off     sets a check box
//   pick NAME TEXT        picks a drive ("d:") in a drive list or a folder in a folder list
//   answer OK|Yes|No      answers the message box being shown
//   snap NAME [CONTROL]   takes a screenshot NAME.png of the window in front (real windows
//                         only), once CONTROL (a page, say) is shown when one is named
// NAME is a control's name, with its index for an array: InstallationLevelOption(1).
//
// Each step is delivered at a yield once its control is shown and enabled, one step a
// yield. An answer must be the next step when a box is shown. The script fails with
// ScriptError, naming the step and what the windows show, when a box meets another step,
// when a step waits through kPatience yields in which nothing on the screen changed (it can
// never be delivered), or when the script has ended and the windows stay unchanged that long.
//
// The transcript, one line each: a window shown or closed, a page shown (a picture box
// placed directly on its form) with its visible texts and controls, a visible label's new
// caption, a message box with its answer, and each step delivered.
#pragma once

#include "platform/window_face.h"

#include <string>
#include <vector>

namespace Forms {

struct Step {
    int line = 0;
    std::string verb;   // click, type, check, pick, answer, snap
    std::string target; // the control's full name, or the answer, or the snapshot's name
    std::string text;   // what type and pick enter; "on" or "off" for check
    std::string describe() const;
};

// The steps of a script. @throw ScriptError for an unknown verb or a step without its target.
std::vector<Step> parseScript(const std::string& text);

class ScriptedUser : public Face {
  public:
    static constexpr int kPatience = 5000;

    // `transcriptFile` (may be empty) receives every transcript line as it is made.
    ScriptedUser(std::vector<Step> steps, std::string transcriptFile = "");
    // @throw ScriptError when the script file cannot be read or does not parse.
    static std::vector<Step> readScript(const std::string& file);

    void formShown(Form& form) override;
    void formUnloaded(Form& form) override;
    void controlChanged(Control& control) override;
    void controlRefreshed(Control& control) override;
    void doEvents() override;
    int messageBox(const std::string& prompt, int buttons, const std::string& title) override;

    const std::vector<std::string>& transcript() const { return transcript_; }
    // The steps not delivered yet.
    std::vector<Step> remaining() const;
    bool finished() const { return next_ == steps_.size(); }

  protected:
    // Whether the user can take the step now (its control is shown and enabled).
    virtual bool canDeliver(const Step& step) const;
    // Delivers a step that canDeliver allowed.
    virtual void deliver(const Step& step);
    // Takes a screenshot (real windows); the headless user has nothing to take.
    virtual void snap(const std::string& name);
    // Whether a snap step's control (if it names one) is shown.
    bool snapReady(const Step& step) const;
    // Takes the snap steps that come next (before a message box is answered).
    void takeSnaps();
    // Finds a control of a shown form by its full name.
    Control* findControl(const std::string& fullName) const;
    void note(const std::string& line);
    // Something on the screen changed: patience starts afresh.
    void changed() { quiet_ = 0; }

  private:
    void describePage(const Control& page);
    [[noreturn]] void fail(const std::string& why) const;

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int quiet_ = 0;
    std::string transcriptFile_;
    std::vector<std::string> transcript_;
    std::vector<Form*> forms_;
};

} // namespace Forms
