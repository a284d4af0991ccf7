// Real windows: the window toolkit's face that draws the forms with FLTK on the X display.
// Each form becomes a fixed window at its own place and size (twips / 15 = pixels), each
// control a widget at its form position: pages and frames are groups, labels boxes with
// wrapped text, buttons, option buttons, check boxes and text boxes FLTK's own, the drive
// list a choice of the machine's drives, the folder list a browser of the folder's
// subfolders, a picture box that is no page draws the shapes put into it. What the person
// does reaches the model as the control's events when the program yields; the model's
// changes are shown at once. With a script, the scripted user plays it through the widgets
// (a step waits until its widget is shown and active) and "snap" saves the window in front
// as a PNG with ImageMagick's import.
// FLTK was chosen because its widgets take absolute positions, so the form layout in twips
// maps onto them one to one, and it needs nothing beyond X11.
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/scripted_user.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Round_Button.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <memory>

// Mirrors the form model in toolkit widgets and carries input back to it. When a form is shown,
// build makes a window and fills widgets_, the map from control to widget that later steps look
// things up in. Changes in the model arrive through the changed and refreshed methods and end in
// update; input arrives through widget callbacks, which call click or enter on the control.
// Scripted steps go the same way, through canDeliver and deliver. The exported function at the end
// must open the display before a face is used.
extern char** environ;

namespace {

using Forms::Control;
using Forms::Form;
using Forms::Kind;
using Forms::kTwipsPerPixel;

// Integer division drops the remainder: 100 twips are 6 pixels.
int px(int twips) {
    return twips / kTwipsPerPixel;
}

// The colour sits in the upper three bytes. A low byte of zero is how FLTK tells an RGB colour
// from an index into its palette.
constexpr Fl_Color kPictureColour = 0x1F3A6000; // deep blue
constexpr int kTextSize = 11;

// A page's picture: the product's name on a blue ground.
class PictureWidget : public Fl_Box {
  public:
    PictureWidget(int x, int y, int w, int h) : Fl_Box(x, y, w, h) {}
    void draw() override {
        fl_rectf(x(), y(), w(), h(), kPictureColour);
        // Lays a lighter stripe two pixels high on each sixth row, mixed from nine parts of the
        // ground colour and one part white.
        for (int i = 0; i < h(); i += 6)
            fl_rectf(x(), y() + i, w(), 2, fl_color_average(kPictureColour, FL_WHITE, 0.9f));
        fl_color(FL_WHITE);
        fl_font(FL_HELVETICA_BOLD, 20);
        fl_draw("Korvane Zeb", x(), y() + 20, w(), 30, FL_ALIGN_CENTER);
        fl_font(FL_HELVETICA, 14);
        fl_draw("5.1", x(), y() + 48, w(), 24, FL_ALIGN_CENTER);
    }
};

// A picture box that is no page: the lines and boxes drawn into it, scaled from twips.
class ShapesWidget : public Fl_Widget {
  public:
    // Keeps a reference to the picture and reads its shapes at each drawing, so a redraw is enough
    // to show new ones. The picture must outlive the widget.
    ShapesWidget(int x, int y, int w, int h, const Forms::PictureBox& picture)
        : Fl_Widget(x, y, w, h), picture_(picture) {}
    void draw() override {
        fl_rectf(x(), y(), w(), h(), FL_WHITE);
        fl_color(FL_DARK3);
        fl_rect(x(), y(), w(), h());
        // Pixels per twip: a picture 3000 twips wide on a widget of 200 pixels puts x = 1500 at
        // pixel 100. A picture without width or height is not scaled, which avoids dividing by
        // zero.
        double sx = picture_.width() > 0 ? double(w()) / picture_.width() : 1;
        double sy = picture_.height() > 0 ? double(h()) / picture_.height() : 1;
        for (const auto& s : picture_.shapes()) {
            int x1 = x() + int(s.x1 * sx), y1 = y() + int(s.y1 * sy);
            int x2 = x() + int(s.x2 * sx), y2 = y() + int(s.y2 * sy);
            fl_color(fl_rgb_color(0, 0, 160));
            // "BF" is a filled box, "B" an outline and anything else a line. The corners may come
            // in any order, and both end pixels count: from 10 to 20 a box is 11 pixels wide.
            if (s.flags == "BF")
                fl_rectf(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1,
                         std::abs(y2 - y1) + 1);
            else if (s.flags == "B")
                fl_rect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1,
                        std::abs(y2 - y1) + 1);
            else
                fl_line(x1, y1, x2, y2);
        }
    }

  private:
    const Forms::PictureBox& picture_;
};

// A message box: its text and its buttons, shown in front of the forms.
class MessageWindow : public Fl_Double_Window {
  public:
    MessageWindow(const std::string& prompt, int buttons, const std::string& title)
        : Fl_Double_Window(420, 150, title.empty() ? "Korvane Zeb" : title.c_str()) {
        // The base constructor keeps just a pointer to the title; this gives the window its own
        // copy.
        copy_label(title.empty() ? "Korvane Zeb" : title.c_str());
        // The window's constructor made it FLTK's current group, so widgets created from here to
        // end() become its children and are deleted with it.
        auto* text = new Fl_Box(20, 15, 380, 85);
        text->copy_label(prompt.c_str());
        text->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
        text->labelsize(kTextSize);
        if (buttons == Forms::vbYesNo) {
            add(130, "Yes", Forms::vbYes);
            add(230, "No", Forms::vbNo);
        } else {
            add(180, "OK", Forms::vbOK);
        }
        end();
        set_modal();
        callback([](Fl_Widget*, void*) {}); // no control box: closing is answering
        position((Fl::w() - w()) / 2, (Fl::h() - h()) / 2);
    }
    // Zero means not answered yet, and the wait in messageBox relies on it. The button callbacks
    // set it.
    int answer = 0;
    // Gives null for a code that has no button in this box, because the map then makes an empty
    // entry.
    Fl_Button* button(int answerCode) { return buttons_[answerCode]; }

  private:
    // The caption is not copied, so it must outlast the button, as the literals passed above do.
    void add(int x, const char* caption, int code) {
        auto* b = new Fl_Button(x, 110, 80, 26, caption);
        b->labelsize(kTextSize);
        // The answer code travels inside the callback's data pointer. The callback just records it
        // in the enclosing window; closing the box is left to messageBox.
        b->callback(
            [](Fl_Widget* w, void* data) {
                static_cast<MessageWindow*>(w->window())->answer =
                    static_cast<int>(reinterpret_cast<std::intptr_t>(data));
            },
            reinterpret_cast<void*>(static_cast<std::intptr_t>(code)));
        buttons_[code] = b;
    }
    std::map<int, Fl_Button*> buttons_;
};

// A face that shows forms in real windows and is driven by a person or by a script. Most overrides
// call the base class too, which has to hear of the same events to play the script.
class RealWindows : public Forms::ScriptedUser {
  public:
    RealWindows(std::vector<Forms::Step> steps, bool scripted, std::string transcript,
                std::string snapshots)
        : ScriptedUser(std::move(steps), std::move(transcript)), scripted_(scripted),
          snapshots_(std::move(snapshots)) {
        Fl::scheme("gtk+");
    }

    // The widgets are built before the base class hears of the form, so that a step played from
    // there can already find them.
    void formShown(Form& form) override {
        build(form);
        ScriptedUser::formShown(form);
        settle();
    }

    void formUnloaded(Form& form) override {
        ScriptedUser::formUnloaded(form);
        auto it = windows_.find(&form);
        if (it != windows_.end()) {
            // These pointers go first, because destroying the window deletes the widgets they
            // point to.
            for (auto& c : form.controls())
                widgets_.erase(c.get());
            it->second->hide();
            windows_.erase(it);
            // Gives FLTK a turn at once, so the window leaves the screen without waiting for the
            // program to yield.
            Fl::check();
        }
    }

    void formChanged(Form& form) override {
        ScriptedUser::formChanged(form);
        auto it = windows_.find(&form);
        // A form that has not been shown has no window yet; build reads its position when it is
        // shown.
        if (it == windows_.end())
            return;
        it->second->position(px(form.left()), px(form.top()));
        it->second->show(); // also brings it to the front
        it->second->redraw();
        // Draws at once without handling input, so no widget callback runs in the middle of the
        // model's change.
        Fl::flush();
    }

    // The widget is marked for redrawing here and drawn at the next turn of the toolkit;
    // controlRefreshed draws at once. Controls of forms not shown yet are skipped, as build
    // applies their state later.
    void controlChanged(Control& control) override {
        ScriptedUser::controlChanged(control);
        auto it = widgets_.find(&control);
        if (it != widgets_.end())
            update(control, it->second);
    }

    void controlRefreshed(Control& control) override {
        ScriptedUser::controlRefreshed(control);
        auto it = widgets_.find(&control);
        if (it != widgets_.end()) {
            update(control, it->second);
            Fl::flush();
        }
    }

    void doEvents() override {
        if (!scripted_) {
            // Waits up to a hundredth of a second for input, so a program that yields in a loop
            // does not keep the processor busy.
            Fl::wait(0.01);
            return;
        }
        // Pending window events are handled first, so the next step meets widgets in their current
        // state.
        Fl::check();
        ScriptedUser::doEvents();
    }

    int messageBox(const std::string& prompt, int buttons, const std::string& title) override {
        MessageWindow box(prompt, buttons, title);
        box.show();
        // Makes this box the target of snapshots for as long as it is open.
        message_ = &box;
        settle();
        int answer = 0;
        if (scripted_) {
            takeSnaps();
            // The base class supplies the scripted answer. Running the button's callback then
            // takes it the same way as a person's click.
            answer = ScriptedUser::messageBox(prompt, buttons, title);
            if (Fl_Button* b = box.button(answer))
                b->do_callback();
        } else {
            // Events for the other windows are handled during this wait too, though the box is
            // modal. It ends with an answer, or when the box is no longer shown, which counts as
            // OK.
            while (!box.answer && box.shown())
                Fl::wait();
            answer = box.answer ? box.answer : Forms::vbOK;
        }
        // The box lives on the stack, so the pointer must be cleared before this method returns.
        message_ = nullptr;
        box.hide();
        Fl::check();
        return answer;
    }

    // The reverse of px: a screen 1280 pixels wide is 19200 twips.
    int screenWidth() const override { return Fl::w() * kTwipsPerPixel; }
    int screenHeight() const override { return Fl::h() * kTwipsPerPixel; }

  protected:
    // A step may run when its control has a widget that is visible and active together with all
    // its parents, and the model calls the control usable. An unknown control leaves the iterator
    // at the end, so c is not used when it is null.
    bool canDeliver(const Forms::Step& step) const override {
        if (step.verb == "snap")
            return snapReady(step);
        Control* c = findControl(step.target);
        auto it = c ? widgets_.find(c) : widgets_.end();
        return it != widgets_.end() && it->second->visible_r() && it->second->active_r() &&
               c->usable();
    }

    void deliver(const Forms::Step& step) override {
        if (step.verb == "snap") {
            snap(step.target);
            return;
        }
        Control* c = findControl(step.target);
        // Relies on canDeliver having accepted the step; a control without a widget makes at()
        // throw.
        Fl_Widget* w = widgets_.at(c);
        if (step.verb == "click") {
            // Running a callback does not change a button's state as a real click does, so the
            // state is set first: a check box flips, and an option button goes on and turns its
            // neighbours off.
            if (c->kind() == Kind::CheckBox)
                static_cast<Fl_Button*>(w)->value(!static_cast<Fl_Button*>(w)->value());
            else if (c->kind() == Kind::OptionButton)
                static_cast<Fl_Button*>(w)->setonly();
            w->do_callback();
        } else if (step.verb == "check") {
            // Any text but "on" means off. A box already in the wanted state is left alone, so
            // "check on" given twice clicks once.
            bool on = step.text == "on";
            if (static_cast<Fl_Button*>(w)->value() != on) {
                static_cast<Fl_Button*>(w)->value(on);
                w->do_callback();
            }
        } else if (step.verb == "type") {
            // Replaces the whole text. Setting a value from code does not run the callback, so it
            // is called by hand to tell the model.
            static_cast<Fl_Input*>(w)->value(step.text.c_str());
            w->do_callback();
        } else {
            // Any other verb gives its text straight to the model, and the widget follows through
            // controlChanged.
            c->enter(step.text);
        }
        settle();
    }

    void snap(const std::string& name) override {
        // An open message box is taken in preference to a form.
        Fl_Window* front = message_;
        if (!front && !windows_.empty())
            front = windows_.rbegin()->second.get();
        // Without a snapshot folder, or with nothing on show, the step passes without doing
        // anything.
        if (!front || snapshots_.empty())
            return;
        // The picture is taken from the screen by another process, so the drawing must have
        // reached the X server first.
        settle();
        char id[32];
        std::snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(fl_xid(front)));
        std::string file = snapshots_ + "/" + name + ".png";
        const char* argv[] = {"import", "-window", id, file.c_str(), nullptr};
        pid_t pid = 0;
        // Starts the program directly and not through a shell, so blanks in the file name need no
        // quoting. The result is an error number, with zero for success.
        if (posix_spawnp(&pid, "import", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            throw Forms::ScriptError("snap: ImageMagick's import cannot be started");
        int status = 0;
        // Waiting keeps the next step from changing the window before the picture is saved, and
        // collects the finished process.
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw Forms::ScriptError("snap: import could not save " + file);
    }

  private:
    // Lets the windows draw everything that changed.
    void settle() {
        // XSync waits until the server has dealt with all requests, so the events they cause are
        // in the queue for Fl::check, and flush draws the result. That drawing can cause further
        // events, hence several rounds.
        for (int i = 0; i < 4; ++i) {
            XSync(fl_display, False);
            Fl::check();
            Fl::flush();
        }
        // Makes sure the last round of drawing has reached the server as well.
        XSync(fl_display, False);
    }

    void build(Form& form) {
        auto window = std::make_unique<Fl_Double_Window>(px(form.left()), px(form.top()),
                                                         px(form.width()), px(form.height()));
        window->copy_label(form.caption().c_str());
        window->callback([](Fl_Widget*, void*) {}); // no control box
        // Ends the automatic adding of new widgets, because each one is put into its proper parent
        // below.
        window->end();
        for (auto& c : form.controls()) {
            Fl_Widget* w = make(*c, form);
            Fl_Group* parent = window.get();
            // A container must come before its contents in the form's list, or at() throws. Its
            // widget must also be a group, which make provides for frames and for picture boxes
            // placed directly on the form.
            if (c->container())
                parent = static_cast<Fl_Group*>(widgets_.at(c->container()));
            parent->add(w);
            widgets_[c.get()] = w;
            // Brings in caption, state and contents; make sets just the place, look and callbacks.
            update(*c, w);
        }
        window->position(px(form.left()), px(form.top()));
        window->show();
        // The map now owns the window, and the window owns its widgets.
        windows_[&form] = std::move(window);
    }

    // Makes the widget for a control and ties its callback to the control's address, so the
    // control must live as long as the widget. The widget has no parent yet; build adds it.
    Fl_Widget* make(Control& c, Form&) {
        // FLTK places the children of a group relative to the window and not to the group, so
        // positions on the form are used even for controls inside a container.
        int x = px(c.formLeft()), y = px(c.formTop()), w = px(c.width()), h = px(c.height());
        Fl_Widget* widget = nullptr;
        switch (c.kind()) {
        case Kind::PictureBox:
            // A picture box directly on the form is a page that holds other controls; inside a
            // container it shows its shapes.
            if (!c.container()) {
                auto* g = new Fl_Group(x, y, w, h);
                g->end();
                g->box(FL_FLAT_BOX);
                widget = g;
            } else {
                widget = new ShapesWidget(x, y, w, h, static_cast<Forms::PictureBox&>(c));
            }
            break;
        case Kind::Frame: {
            auto* g = new Fl_Group(x, y, w, h);
            // A new group makes itself the current one. Without this call, widgets made later
            // would land in the frame by themselves.
            g->end();
            g->box(FL_ENGRAVED_FRAME);
            g->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
            g->labelsize(kTextSize);
            widget = g;
            break;
        }
        case Kind::Image:
            widget = new PictureWidget(x, y, w, h);
            break;
        case Kind::Label:
            widget = new Fl_Box(x, y, w, h);
            widget->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
            break;
        case Kind::CommandButton:
            // The return button also answers the Enter key.
            widget = c.isDefault() ? new Fl_Return_Button(x, y, w, h) : new Fl_Button(x, y, w, h);
            widget->callback([](Fl_Widget*, void* data) { static_cast<Control*>(data)->click(); },
                             &c);
            break;
        case Kind::OptionButton:
            widget = new Fl_Round_Button(x, y, w, h);
            // Radio buttons exclude each other within their parent group, so the options of each
            // frame form a set of their own.
            widget->type(FL_RADIO_BUTTON);
            widget->callback([](Fl_Widget*, void* data) { static_cast<Control*>(data)->click(); },
                             &c);
            break;
        case Kind::CheckBox:
            widget = new Fl_Check_Button(x, y, w, h);
            widget->callback([](Fl_Widget*, void* data) { static_cast<Control*>(data)->click(); },
                             &c);
            break;
        case Kind::TextBox:
            widget = new Fl_Input(x, y, w, h);
            // Reports each edit as it happens, so the model's text keeps up with the typing.
            widget->when(FL_WHEN_CHANGED);
            widget->callback(
                [](Fl_Widget* w, void* data) {
                    static_cast<Control*>(data)->enter(static_cast<Fl_Input*>(w)->value());
                },
                &c);
            static_cast<Fl_Input*>(widget)->textsize(kTextSize);
            break;
        case Kind::DriveList: {
            auto* choice = new Fl_Choice(x, y, w, h);
            for (char d : Platform::Machine::settings().drives) {
                // The items read "c:", "d:" and so on, in small letters. update looks the model's
                // text up among them.
                std::string item(1, static_cast<char>(std::tolower(d)));
                choice->add((item + ":").c_str());
            }
            choice->textsize(kTextSize);
            choice->callback(
                [](Fl_Widget* w, void* data) {
                    const Fl_Menu_Item* item = static_cast<Fl_Choice*>(w)->mvalue();
                    // No item is current until one has been chosen.
                    if (item && item->label())
                        static_cast<Control*>(data)->enter(item->label());
                },
                &c);
            widget = choice;
            break;
        }
        case Kind::FolderList: {
            auto* list = new Fl_Hold_Browser(x, y, w, h);
            list->textsize(kTextSize);
            list->callback(
                [](Fl_Widget* w, void* data) {
                    auto* list = static_cast<Fl_Hold_Browser*>(w);
                    int line = list->value();
                    // Lines count from 1, and 0 means none is selected. The heading carries no
                    // data, so clicking it does nothing; the other lines carry the full path to
                    // enter.
                    if (line > 0 && list->data(line))
                        static_cast<Control*>(data)->enter(
                            static_cast<const char*>(list->data(line)));
                },
                &c);
            widget = list;
            break;
        }
        case Kind::Line:
            // The height is fixed at two pixels, enough for an engraved line, whatever the control
            // says.
            widget = new Fl_Box(FL_ENGRAVED_BOX, x, y, w, 2, nullptr);
            break;
        }
        widget->labelsize(kTextSize);
        return widget;
    }

    // Fills a folder list with its folder, the way up and the subfolders.
    void fillFolders(Fl_Hold_Browser* list, const std::string& path) {
        // The lines point into the strings kept in paths_, so they are removed before those
        // strings are cleared.
        list->clear();
        paths_[list].clear();
        if (path.empty())
            return;
        auto& kept = paths_[list];
        // A root such as "C:\" already ends in a backslash; "C:\WINNT" gets one, so that names can
        // be appended.
        std::string base = path.back() == '\\' ? path : path + "\\";
        kept.push_back(path);
        // The search starts before the last character, so the backslash that ends "C:\" is not
        // taken for a parent's.
        std::size_t cut = path.find_last_of('\\', path.size() - 2);
        // Keeps the backslash when the parent is the root: "C:\WINNT" has its cut at 2 and gives
        // "C:\", while "C:\WINNT\Profiles" has it at 8 and gives "C:\WINNT". A root has no way up.
        if (path.size() > 3 && cut != std::string::npos)
            kept.push_back(cut == 2 ? path.substr(0, 3) : path.substr(0, cut));
        std::vector<Platform::Files::FoundEntry> found;
        Platform::Files::findFiles(base + "*.*", Platform::Files::FILE_ATTRIBUTE_DIRECTORY, found);
        std::vector<std::string> names;
        for (const auto& e : found)
            if ((e.attributes & Platform::Files::FILE_ATTRIBUTE_DIRECTORY) && e.name != "." &&
                e.name != "..") {
                names.push_back(e.name);
                // Holds the full paths in the order of the lines: the folder itself, its parent if
                // there is one, then the subfolders. All of them are in place before the first
                // line is added, because a growing vector would move the strings that the lines
                // point to.
                kept.push_back(base + e.name);
            }
        // FLTK reads "@b" at the start of a line as bold.
        list->add(("@b" + path).c_str(), nullptr);
        std::size_t i = 1;
        // With three subfolders, kept has five entries if there is a parent and four if not. The
        // index starts at 1 to step over the folder itself.
        if (kept.size() > names.size() + 1)
            list->add("  ..", const_cast<char*>(kept[i++].c_str()));
        for (const std::string& n : names)
            list->add(("    " + n).c_str(), const_cast<char*>(kept[i++].c_str()));
    }

    // Copies the control's state into its widget. It runs when the widget is built and after each
    // change in the model, so it must be harmless to repeat.
    void update(Control& c, Fl_Widget* w) {
        // The kinds listed here show no caption. The others get a copy, so the label does not
        // depend on the model's string.
        if (c.kind() != Kind::TextBox && c.kind() != Kind::DriveList &&
            c.kind() != Kind::FolderList && c.kind() != Kind::Image && c.kind() != Kind::Line &&
            !(c.kind() == Kind::PictureBox))
            w->copy_label(c.caption().c_str());
        if (c.visible())
            w->show();
        else
            w->hide();
        if (c.enabled())
            w->activate();
        else
            w->deactivate();
        switch (c.kind()) {
        case Kind::OptionButton:
        case Kind::CheckBox:
            static_cast<Fl_Button*>(w)->value(c.value() != 0);
            break;
        case Kind::TextBox:
            // The text is written only if it differs. While a person types, the model reports back
            // the text just entered, and setting it again would move the cursor.
            if (c.text() != static_cast<Fl_Input*>(w)->value())
                static_cast<Fl_Input*>(w)->value(c.text().c_str());
            break;
        case Kind::DriveList: {
            auto* choice = static_cast<Fl_Choice*>(w);
            int index = choice->find_index(c.text().c_str());
            // A drive that is not in the list leaves the choice as it was.
            if (index >= 0)
                choice->value(index);
            break;
        }
        case Kind::FolderList:
            // The list is read from the folder again each time, so entering a folder shows its
            // subfolders.
            fillFolders(static_cast<Fl_Hold_Browser*>(w), c.text());
            break;
        default:
            break;
        }
        // Needed even when nothing above has changed, because a picture's shapes are read while it
        // is drawn.
        w->redraw();
    }

    bool scripted_;
    std::string snapshots_;
    std::map<Form*, std::unique_ptr<Fl_Double_Window>> windows_;
    // Borrowed pointers: the widgets belong to the windows in windows_, and an entry must go
    // before its window does.
    std::map<const Control*, Fl_Widget*> widgets_;
    // The full paths behind the lines of each folder list. The browser holds bare pointers into
    // these strings, so they must not change while the lines exist.
    std::map<Fl_Hold_Browser*, std::vector<std::string>> paths_;
    // The message box that is open, or null; it is owned by the running messageBox call.
    Fl_Window* message_ = nullptr;
};

} // namespace

// The library's one export: a new face, or nullptr when the display cannot be opened.
extern "C" __attribute__((visibility("default"))) Forms::Face*
CreateRealWindowsFace(const char* scriptFile, const char* transcriptFile,
                      const char* snapshotFolder) {
    // A display that is already open is used again.
    if (!fl_display) {
        // FLTK ends the process when it cannot open the display itself.
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return nullptr;
        // Hands the connection over to FLTK, which then does not open one of its own.
        fl_open_display(display);
    }
    std::string script = scriptFile ? scriptFile : "";
    std::vector<Forms::Step> steps;
    // Without a script no steps are read, and the face waits for a person instead.
    if (!script.empty())
        steps = Forms::ScriptedUser::readScript(script);
    // The caller owns the new face and has to delete it.
    return new RealWindows(std::move(steps), !script.empty(), transcriptFile ? transcriptFile : "",
                           snapshotFolder ? snapshotFolder : "");
}
