// DDE client conversations: a client opens a conversation with a server by service and
// topic names, sends it execute strings, each acknowledged or refused within a time-out, and
// ends it. It stands in for the platform's DDE messages between windows. The only server on
// this machine is the Program Manager emulator (service "ProgMan", topic "Progman",
// `progman.h`), which answers at once, so a time-out never runs out here; the time-out is
// accepted as the original takes it, in tenths of a second.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Platform::Dde {

// One open conversation; ended when destroyed.
class Conversation {
  public:
    virtual ~Conversation() = default;
    // Sends one execute string and waits for its acknowledgement up to `timeoutTenths`;
    // true when the server acknowledged it, false when it refused it.
    virtual bool execute(const std::string& command, int timeoutTenths) = 0;
};

// Opens a conversation with the server that answers `service` and `topic` (names compared
// without regard to letter case); nullptr when no server answers.
std::unique_ptr<Conversation> connect(std::string_view service, std::string_view topic);

} // namespace Platform::Dde
