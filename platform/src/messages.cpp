// Yielding to the message loop (nothing to process on this machine).
#include "platform/messages.h"

namespace Platform {

void yieldToMessageLoop() {}

} // namespace Platform
