// DDE client conversations with the servers of this machine.
#include "platform/dde.h"

#include "platform/progman.h"
#include "platform/text.h"

namespace Platform::Dde {

namespace {

// A conversation with the Program Manager emulator. A Program Manager that stopped since
// the conversation opened acknowledges nothing.
class ProgManConversation : public Conversation {
  public:
    bool execute(const std::string& command, int /*timeoutTenths*/) override {
        return ProgMan::running() && ProgMan::execute(command);
    }
};

} // namespace

std::unique_ptr<Conversation> connect(std::string_view service, std::string_view topic) {
    if (Text::equalNoCase(service, ProgMan::kService) &&
        Text::equalNoCase(topic, ProgMan::kTopic) && ProgMan::running())
        return std::make_unique<ProgManConversation>();
    return nullptr;
}

} // namespace Platform::Dde
