// The Program Manager link.
#include "progman_link.h"

#include "progman_commands.h"
#include "progman_window.h"

#include "platform/error.h"
#include "platform/messages.h"
#include "platform/progman.h"
#include "platform/text.h"

#include <functional>

namespace VeskInstallerProgMan {

using Automation::Arguments;
using Automation::byRef;
using Automation::byVal;
using Automation::Variant;

namespace {

// Drives Program Manager through the shared hidden window: opening a group starts a conversation,
// creating icons sends commands over it, and closing unloads the window. Link operations go
// through step, which drops automation errors, so a failed connection shows only as commands
// without effect. The conversation and the refusal flag live in the window and not in the link
// object, so two links in one process affect each other.
constexpr int kSendingTimeout = 100; // tenths of a second
constexpr int kClosingTimeout = 50;

// Runs one step of a member; its automation error is ignored, as every step's is.
void step(const std::function<void()>& f) {
    // Only automation errors are dropped; an exception of another type still reaches the caller.
    try {
        f();
    } catch (const Automation::Error&) {
    }
}

// Loads the window and opens the conversation (the first five steps of OpenGroup).
void openConversation() {
    ProgManWindow& window = ProgManWindow::load();
    // The topic must be stored before the mode is set, because setting the manual mode connects at
    // once to whatever topic the label holds.
    step([&] {
        window.Link.setLinkTopic(std::string(Platform::ProgMan::kService) + "|" +
                                 Platform::ProgMan::kTopic);
    });
    step([&] { window.Link.setLinkMode(LinkLabel::kManual); });
    // Both bounds count, so the message loop gets eleven turns.
    for (int i = 0; i <= 10; ++i)
        Platform::yieldToMessageLoop();
    step([&] { window.Link.setLinkTimeout(kSendingTimeout); });
}

void send(const std::string& command) {
    // If the window is not loaded, this makes one without a conversation; the execute then raises
    // error 282, which is dropped, and nothing is sent.
    step([&] { ProgManWindow::load().Link.LinkExecute(command); });
}

} // namespace

ProgManLink::ProgManLink() : Object("VeskInstallerProgMan.ProgManLink") {
    method("CloseGroup", {}, [this](Arguments&) {
        CloseGroup();
        return Variant();
    });
    method("DeleteGroup", {byRef("GroupName")}, [this](Arguments& a) {
        DeleteGroup(a[0].toString());
        return Variant();
    });
    method("OpenGroup", {byRef("GroupName")}, [this](Arguments& a) {
        OpenGroup(a[0].toString());
        return Variant();
    });
    method("CreateIcon", {byVal("CommandLine"), byVal("Name"), byVal("IconPath"), byVal("WorkDir")},
           [this](Arguments& a) {
               CreateIcon(a[0].toString(), a[1].toString(), a[2].toString(), a[3].toString());
               return Variant();
           });
}

void ProgManLink::OpenGroup(const std::string& groupName) {
    openConversation();
    ProgManWindow& window = ProgManWindow::load();
    window.groupRefused = !canCarry(groupName);
    if (!window.groupRefused)
        send(createGroupCommand(groupName));
}

void ProgManLink::CreateIcon(std::string commandLine, const std::string& name, std::string iconPath,
                             const std::string& workDir) {
    if (Platform::Text::findNoCase(commandLine, ".hlp") != std::string::npos) {
        commandLine = "winhlp32.exe " + commandLine;
        iconPath.clear();
    }
    // Every text is tested before the first command, so that a refused item does not
    // remove the item it was to replace.
    if (ProgManWindow::load().groupRefused || !canCarry(commandLine) || !canCarry(name) ||
        !canCarry(iconPath) || !canCarry(workDir))
        return;
    send(replaceItemCommand(name));
    send(addItemCommand(commandLine, name, iconPath, workDir));
}

void ProgManLink::CloseGroup() {
    ProgManWindow& window = ProgManWindow::load();
    step([&] { window.Link.setLinkTimeout(kClosingTimeout); });
    step([&] { window.Link.setLinkMode(LinkLabel::kNone); });
    // The refusal flag goes with the window, so the next OpenGroup starts from a new one.
    ProgManWindow::unload();
}

void ProgManLink::DeleteGroup(const std::string& groupName) {
    openConversation();
    if (canCarry(groupName))
        send(deleteGroupCommand(groupName));
    CloseGroup();
}

} // namespace VeskInstallerProgMan
