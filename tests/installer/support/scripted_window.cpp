// The scripted stand-in of the setup wizard's window.
#include "scripted_window.h"

#include "platform/files.h"

#include <sstream>

namespace installer_test {

using Automation::Arguments;
using Automation::byRef;
using Automation::byVal;
using Automation::optionalByVal;
using Automation::Variant;
using Automation::VarType;

namespace {

// The progress label: Caption and Refresh, each Refresh reported to the window.
class StepLabel : public Automation::Object {
  public:
    // The callback runs on Refresh, not when Caption is set. A caption replaced before the next
    // Refresh is therefore never reported, and two Refresh calls in a row report the same text
    // twice.
    explicit StepLabel(std::function<void(const std::string&)> shown)
        : Object("VB.Label"), shown_(std::move(shown)) {
        property(
            "Caption", [this] { return Variant(caption_); },
            [this](const Variant& v) { caption_ = v.toString(); }, VarType::String);
        method("Refresh", {}, [this](Arguments&) {
            shown_(caption_);
            return Variant();
        });
    }

  private:
    std::function<void(const std::string&)> shown_;
    std::string caption_;
};

// The progress bar: Width, Height, Cls and Line, each Line reported to the window.
class StepPicture : public Automation::Object {
  public:
    explicit StepPicture(std::function<void()> drawn)
        : Object("VB.PictureBox"), drawn_(std::move(drawn)) {
        // The sizes are fixed, so a caller that scales its boxes to them gets the same numbers in
        // each run. Line ignores its coordinates and only reports that it was called; Cls reports
        // nothing.
        property("Width", [] { return Variant(3000.0); });
        property("Height", [] { return Variant(300.0); });
        method("Cls", {}, [](Arguments&) { return Variant(); });
        method("Line",
               {byVal("X1"), byVal("Y1"), byVal("X2"), byVal("Y2"), optionalByVal("Color"),
                optionalByVal("Flags")},
               [this](Arguments&) {
                   drawn_();
                   return Variant();
               });
    }

  private:
    std::function<void()> drawn_;
};

// A page of the wizard: its Visible property.
class Page : public Automation::Object {
  public:
    explicit Page(std::function<void(bool)> set) : Object("VB.Frame") {
        // Each assignment is reported, even one that leaves the value unchanged.
        property(
            "Visible", [this] { return Variant(visible_); },
            [this, set](const Variant& v) {
                visible_ = v.toBool();
                set(visible_);
            },
            VarType::Boolean);
    }

  private:
    bool visible_ = false;
};

// An empty field between two bars is kept, but nothing is added after a trailing bar: a||b gives
// three fields and a| gives one. An empty line gives no fields, which is why parse skips such
// lines before it reads f[0].
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '|'))
        out.push_back(field);
    return out;
}

} // namespace

std::vector<ScriptedWindow::Request> ScriptedWindow::parse(const std::string& text) {
    std::vector<Request> script;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        std::vector<std::string> f = fields(line);
        Request r;
        r.word = f[0];
        // A group of fields is read only when it is complete. Remove|C:\Zeb|Zeb|0 has four fields,
        // so it sets the folder, group and level and leaves the flags at their default of true; a
        // bare word keeps all the defaults. A level that does not start with a number makes
        // std::stoi throw.
        if (f.size() >= 4) {
            r.directory = f[1];
            r.group = f[2];
            r.level = std::stoi(f[3]);
        }
        if (f.size() >= 8) {
            // A flag is on only for exactly 1; other text turns it off.
            r.files = f[4] == "1";
            r.profile = f[5] == "1";
            r.icons = f[6] == "1";
            r.autoLoader = f[7] == "1";
        }
        script.push_back(r);
    }
    return script;
}

ScriptedWindow::ScriptedWindow(std::vector<Request> script)
    : Object("VeskInstaller.InstallationWindows"), script_(std::move(script)) {
    label_ = std::make_shared<StepLabel>([this](const std::string& caption) {
        captions_.push_back(caption);
        step();
    });
    bar_ = std::make_shared<StepPicture>([this] { step(); });
    method("Show", {optionalByVal("Modal")}, [this](Arguments&) {
        events_.push_back("Show");
        return Variant();
    });
    property(
        "Tag",
        [this] {
            if (tag_.empty())
                postNext();
            return Variant(tag_);
        },
        [this](const Variant& v) { tag_ = v.toString(); }, VarType::String);
    property("mInstallDirectory", [this] { return Variant(current_.directory); });
    property("mIconGroupName", [this] { return Variant(current_.group); });
    property("mInstallationLevel", [this] { return Variant(current_.level); });
    property("mInstallFiles", [this] { return Variant(current_.files); });
    property("mInstallProfile", [this] { return Variant(current_.profile); });
    property("mInstallIcons", [this] { return Variant(current_.icons); });
    property("mInstallAutoLoader", [this] { return Variant(current_.autoLoader); });
    property("mCreatedInstallDirectory", [this] { return Variant(createdDirectory_); });
    property("ProgressText", [this] { return Variant(Automation::ObjectRef(label_)); });
    property("ProgressBar", [this] { return Variant(Automation::ObjectRef(bar_)); });
    method("InstallWindow", {byVal("Index", VarType::Integer)}, [this](Arguments& a) {
        auto page = static_cast<std::int16_t>(a[0].toInteger());
        return Variant(Automation::ObjectRef(
            std::make_shared<Page>([this, page](bool visible) { setPage(page, visible); })));
    });
    method("ZOrder", {}, [this](Arguments&) {
        events_.push_back("ZOrder");
        return Variant();
    });
    method("Unload", {}, [this](Arguments&) {
        events_.push_back("Unload");
        return Variant();
    });
}

void ScriptedWindow::step() {
    // Label refreshes and bar boxes share this count, which rises before the handler runs, so the
    // first step is number 1. The handler is tested because calling an empty std::function throws.
    ++steps_;
    if (onStep)
        onStep(steps_);
}

void ScriptedWindow::postNext() {
    if (next_ < script_.size())
        current_ = script_[next_++];
    else
        current_ = Request{"Close"};
    // The wizard makes the install folder before it asks for an installation.
    createdDirectory_ =
        current_.word == "Install" &&
        Platform::Files::createDirectory(current_.directory) == Platform::ERROR_SUCCESS;
    tag_ = current_.word;
    events_.push_back("Post " + tag_);
}

void ScriptedWindow::setPage(std::int16_t page, bool visible) {
    events_.push_back("Page " + std::to_string(page) + (visible ? " shown" : " hidden"));
}

} // namespace installer_test
