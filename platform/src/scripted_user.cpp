// The scripted user: its script, its transcript and its delivery of steps to the forms.
#include "platform/scripted_user.h"

#include "platform/controls.h"
#include "platform/text.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Forms {

namespace {

// The verbs parseScript accepts, matched with their case. A verb added here also needs its place
// in doEvents and deliver, where one not named falls to the branch for the lists or to enter().
const char* const kVerbs[] = {"click", "type", "check", "pick", "answer", "snap"};

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The answer a step names, for the buttons of a box; 0 when the box has no such button.
int answerOf(const std::string& word, int buttons) {
    if (buttons == vbYesNo)
        return Platform::Text::equalNoCase(word, "Yes")  ? vbYes
               : Platform::Text::equalNoCase(word, "No") ? vbNo
                                                         : 0;
    return Platform::Text::equalNoCase(word, "OK") ? vbOK : 0;
}

// Anything but Yes and No is written as OK; messageBox calls it only with an answer that answerOf
// has accepted.
std::string answerName(int answer) {
    return answer == vbYes ? "Yes" : answer == vbNo ? "No" : "OK";
}

// The word for a control in the transcript, or nullptr for kinds that get no line of their own,
// such as a picture box.
const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Frame:
        return "frame";
    case Kind::Label:
        return "label";
    case Kind::CommandButton:
        return "button";
    case Kind::OptionButton:
        return "option";
    case Kind::CheckBox:
        return "check";
    case Kind::TextBox:
        return "text";
    case Kind::DriveList:
        return "drives";
    case Kind::FolderList:
        return "folders";
    default:
        return nullptr;
    }
}

} // namespace

std::string Step::describe() const {
    std::string d = "step " + std::to_string(line) + " (" + verb + " " + target;
    if (!text.empty())
        d += " " + text;
    return d + ")";
}

std::vector<Step> parseScript(const std::string& text) {
    std::vector<Step> steps;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines and # lines are skipped, so the number is the one an editor
        // shows.
        ++number;
        // readScript opens the file in binary mode, so the carriage return of a Windows line
        // ending may still be there; left in, it would become part of the target or text.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        std::istringstream words(line.substr(start));
        Step step;
        step.line = number;
        words >> step.verb >> step.target;
        // The text is the whole rest of the line, inner and trailing blanks included, so "type
        // Main.Name John Smith" enters "John Smith". Only the blanks before it are dropped.
        std::getline(words >> std::ws, step.text);
        bool known = std::any_of(std::begin(kVerbs), std::end(kVerbs),
                                 [&](const char* v) { return step.verb == v; });
        if (!known)
            throw ScriptError("script line " + std::to_string(number) + ": unknown step \"" +
                              step.verb + "\"");
        bool needsText = step.verb == "type" || step.verb == "pick" || step.verb == "check";
        if (step.target.empty() || (needsText && step.text.empty()))
            throw ScriptError("script line " + std::to_string(number) + ": \"" + step.verb +
                              "\" without what it needs");
        if (step.verb == "check" && step.text != "on" && step.text != "off")
            throw ScriptError("script line " + std::to_string(number) + ": check takes on or off");
        steps.push_back(step);
    }
    return steps;
}

// Empties the transcript file at the start, which lets note() append from then on, and reports an
// unwritable one before any step runs. An empty file name keeps the transcript in memory only.
ScriptedUser::ScriptedUser(std::vector<Step> steps, std::string transcriptFile)
    : steps_(std::move(steps)), transcriptFile_(std::move(transcriptFile)) {
    if (!transcriptFile_.empty() && !std::ofstream(transcriptFile_, std::ios::trunc))
        throw ScriptError("the transcript " + transcriptFile_ + " cannot be written");
}

std::vector<Step> ScriptedUser::readScript(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ScriptError("the script " + file + " cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parseScript(text.str());
}

std::vector<Step> ScriptedUser::remaining() const {
    return {steps_.begin() + static_cast<std::ptrdiff_t>(next_), steps_.end()};
}

// Opens and closes the file for each line, so what was noted is already written when a later
// failure throws.
void ScriptedUser::note(const std::string& line) {
    transcript_.push_back(line);
    if (!transcriptFile_.empty())
        std::ofstream(transcriptFile_, std::ios::app) << line << "\n";
}

// Always throws, and callers rely on it not returning. The message lists the visible pages, a page
// being a picture box that lies directly on a form and in no other control.
void ScriptedUser::fail(const std::string& why) const {
    std::string showing;
    for (Form* form : forms_)
        for (const auto& c : form->controls())
            if (c->kind() == Kind::PictureBox && !c->container() && c->visible())
                showing += " " + c->fullName();
    throw ScriptError("scripted user: " + why +
                      (showing.empty() ? "; no page is shown" : "; shown:" + showing));
}

// Keeps a bare pointer to the form, so formUnloaded has to be called before the form is destroyed.
// The pages already visible are described here, after the window line; later ones come through
// controlChanged.
void ScriptedUser::formShown(Form& form) {
    forms_.push_back(&form);
    changed();
    note("window " + quoted(form.caption()) + " shown");
    for (const auto& c : form.controls())
        if (c->kind() == Kind::PictureBox && !c->container() && c->visible())
            describePage(*c);
}

void ScriptedUser::formUnloaded(Form& form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
    changed();
    note("window " + quoted(form.caption()) + " closed");
}

void ScriptedUser::controlChanged(Control& control) {
    changed();
    if (control.kind() == Kind::PictureBox && !control.container() && control.visible())
        describePage(control);
}

// Only labels that can be seen are noted.
void ScriptedUser::controlRefreshed(Control& control) {
    changed();
    if (control.kind() == Kind::Label && control.showing())
        note("caption " + control.fullName() + " " + quoted(control.caption()));
}

void ScriptedUser::describePage(const Control& page) {
    note("page " + page.fullName());
    Form& form = *page.form();
    // Depth first, in the order the controls were placed.
    std::vector<const Control*> pending{&page};
    while (!pending.empty()) {
        const Control* c = pending.back();
        pending.pop_back();
        auto children = form.childrenOf(c);
        // Pushed in reverse so that the first child is popped first. If a page holds A, with A1
        // inside it, and then B, the order is A, A1, B. A hidden control is not pushed, and with
        // it everything inside it is left out.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if ((*it)->visible())
                pending.push_back(*it);
        const char* kind = kindName(c->kind());
        // Comes after the children were pushed, so a container without a word of its own still has
        // its contents listed.
        if (!kind)
            continue;
        std::string line = std::string("  ") + kind;
        if (!c->name().empty())
            line += " " + c->fullName();
        if (!c->caption().empty())
            line += " " + quoted(c->caption());
        if (c->kind() == Kind::TextBox || c->kind() == Kind::DriveList ||
            c->kind() == Kind::FolderList)
            line += " " + quoted(c->text());
        if ((c->kind() == Kind::OptionButton || c->kind() == Kind::CheckBox) && c->value())
            line += c->kind() == Kind::OptionButton ? " [selected]" : " [checked]";
        if (!c->enabled())
            line += " [disabled]";
        note(line);
    }
}

// Searches the forms in the order they were shown; the first match wins, and nullptr means that no
// shown window has the control.
Control* ScriptedUser::findControl(const std::string& fullName) const {
    for (Form* form : forms_)
        if (Control* c = form->find(fullName))
            return c;
    return nullptr;
}

bool ScriptedUser::canDeliver(const Step& step) const {
    if (step.verb == "snap")
        return snapReady(step);
    Control* c = findControl(step.target);
    return c && c->usable();
}

// Carries out a step that canDeliver has accepted. The control is used without a null check, so
// calling this without that test is not allowed.
void ScriptedUser::deliver(const Step& step) {
    if (step.verb == "snap") {
        snap(step.target);
        return;
    }
    Control* c = findControl(step.target);
    if (step.verb == "click")
        c->click();
    else if (step.verb == "check") {
        // Clicks only when the box is not yet in the wanted state; "on" for a box already checked
        // raises no event.
        if ((c->value() != 0) != (step.text == "on"))
            c->click();
    } else
        c->enter(step.text);
}

void ScriptedUser::snap(const std::string&) {}

// A snap may name a control to wait for in its text; without one it is ready at once.
bool ScriptedUser::snapReady(const Step& step) const {
    if (step.text.empty())
        return true;
    Control* c = findControl(step.text);
    return c && c->showing();
}

// Takes the snaps that stand before an answer, without asking snapReady. messageBox needs this
// because it looks for an answer as the very next step.
void ScriptedUser::takeSnaps() {
    while (next_ < steps_.size() && steps_[next_].verb == "snap") {
        const Step step = steps_[next_++];
        note("user snap " + step.target);
        snap(step.target);
    }
}

// Delivers at most one step per call. A step that cannot be delivered yet stays in place and
// raises quiet_, and once that count passes kPatience the run fails instead of waiting forever.
void ScriptedUser::doEvents() {
    if (next_ < steps_.size()) {
        const Step step = steps_[next_];
        // Answers are used up by messageBox alone; here they can only wait.
        if (step.verb == "answer") {
            if (++quiet_ > kPatience)
                fail(step.describe() + " waits for a message box that is never shown");
            return;
        }
        Control* c = findControl(step.target);
        // Pairs the verb with the kind of control. The last branch is for pick, since answer has
        // already returned and every other verb is named before it.
        bool fits = step.verb == "snap" ||
                    (c && (step.verb == "click"  ? c->kind() != Kind::TextBox
                           : step.verb == "type" ? c->kind() == Kind::TextBox
                           : step.verb == "check"
                               ? c->kind() == Kind::CheckBox
                               : c->kind() == Kind::DriveList || c->kind() == Kind::FolderList));
        // A control of the wrong kind fails at once, because waiting cannot change its kind. One
        // that is not found may still come with a later window, so it is given time.
        if (c && !fits)
            fail(step.describe() + ": " + step.target + " does not take that step");
        if (fits && canDeliver(step)) {
            // The step is used up before its events run, which may yield in turn.
            ++next_;
            changed();
            note("user " + step.verb + " " + step.target +
                 (step.text.empty() ? "" : " " + step.text));
            deliver(step);
            return;
        }
        if (++quiet_ > kPatience)
            fail(step.describe() + " can never be delivered: " + step.target +
                 (c ? " is not shown and enabled" : " is on no window shown"));
        return;
    }
    // With the script used up, an open window may still close by itself within the same patience;
    // with no window left, the script has simply ended.
    if (!forms_.empty() && ++quiet_ > kPatience)
        fail("the script ended before the window closed");
}

// Must find its answer in the script at once, as there is nobody to wait for. The box is noted
// before a failure too, so the transcript ends with the box that caused it.
int ScriptedUser::messageBox(const std::string& prompt, int buttons, const std::string& title) {
    changed();
    takeSnaps();
    std::string box = "message " + quoted(title) + " " + quoted(prompt);
    if (next_ == steps_.size()) {
        note(box);
        // Throws, so steps_[next_] below is not reached with next_ at the end.
        fail("a message box was shown after the script ended: " + prompt);
    }
    const Step& step = steps_[next_];
    // Zero stands both for a step that is no answer and for an answer the box has no button for:
    // "answer OK" to a Yes/No box fails like a click would.
    int answer = step.verb == "answer" ? answerOf(step.target, buttons) : 0;
    if (!answer) {
        note(box);
        fail("a message box was shown but the next " + step.describe() +
             " does not answer it: " + prompt);
    }
    ++next_;
    note(box + " -> " + answerName(answer));
    return answer;
}

} // namespace Forms
