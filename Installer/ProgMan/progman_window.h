// ProgManWindow: the server's one hidden window (caption "Form1", never shown) and its label
// `Link`, which carries the DDE conversation with Program Manager. Every ProgManLink of the
// process shares it. The window toolkit does not exist here, so the window is a plain object
// and its label's link properties open and end a platform DDE conversation.
#pragma once

#include "platform/dde.h"

#include <memory>
#include <string>

namespace VeskInstallerProgMan {

// The label's DDE client link.
class LinkLabel {
  public:
    static constexpr int kNone = 0;
    static constexpr int kManual = 2;

    // "Service|Topic".
    void setLinkTopic(const std::string& topic) { topic_ = topic; }
    // Manual (2) opens the conversation with the topic's server, none (0) ends it. Error 282
    // (no foreign application responded) when no server answers.
    void setLinkMode(int mode);
    // Tenths of a second that LinkExecute waits for an acknowledgement.
    void setLinkTimeout(int tenths) { timeout_ = tenths; }
    // Sends one command. Error 285 when the server refuses it, 282 without a conversation.
    void LinkExecute(const std::string& command);

  private:
    std::string topic_;
    int timeout_ = 50;
    std::unique_ptr<Platform::Dde::Conversation> conversation_;
};

class ProgManWindow {
  public:
    // The process's window, loaded (made) on first use.
    static ProgManWindow& load();
    // Unloads the window, ending its conversation; nothing when it is not loaded.
    static void unload();

    const std::string caption = "Form1";
    LinkLabel Link;
    // Set when OpenGroup refused its group name: the items that follow are not sent
    // either, so that none lands in whatever group Program Manager has open.
    bool groupRefused = false;
};

} // namespace VeskInstallerProgMan
