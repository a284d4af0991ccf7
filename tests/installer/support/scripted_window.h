// A stand-in for the setup wizard's window, for driving the setup driver until the wizard
// exists: it plays a script of requests, posting the next one in its tag whenever the tag is
// read while empty (making the install folder first for "Install", as the wizard does), and
// "Close" when the script is done. It keeps what the driver and the
// file tools did to it (captions, bar boxes, pages, events) for tests to read.
#pragma once

#include "platform/object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace installer_test {

class ScriptedWindow : public Automation::Object {
  public:
    // One request: the word posted in the tag and the choices set before it.
    struct Request {
        std::string word;
        std::string directory = "C:\\Korvane Zeb";
        std::string group = "Korvane Zeb";
        std::int32_t level = 0;
        bool files = true, profile = true, icons = true, autoLoader = true;
    };
    // Requests one a line: "Install|<folder>|<group>|<level>|<files>|<profile>|<icons>|
    // <auto-load>" (the flags 0 or 1), "Remove|<folder>|<group>|<level>", or a bare word.
    static std::vector<Request> parse(const std::string& text);

    explicit ScriptedWindow(std::vector<Request> script);

    // Runs on every step (a caption shown or a box drawn on the progress bar) with the step's
    // number, from 1.
    std::function<void(int)> onStep;

    // "Show", "Post <word>", "Page <n> shown", "Page <n> hidden", "ZOrder", "Unload", in order.
    const std::vector<std::string>& events() const { return events_; }
    // Every caption shown on the progress label.
    const std::vector<std::string>& captions() const { return captions_; }
    int steps() const { return steps_; }

  private:
    void step();
    void postNext();
    void setPage(std::int16_t page, bool visible);

    std::vector<Request> script_;
    std::size_t next_ = 0;
    Request current_;
    bool createdDirectory_ = false;
    std::string tag_;
    int steps_ = 0;
    std::vector<std::string> events_;
    std::vector<std::string> captions_;
    std::shared_ptr<Automation::Object> label_;
    std::shared_ptr<Automation::Object> bar_;
};

} // namespace installer_test
