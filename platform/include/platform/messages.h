// Yielding to the message loop. The installer yields after each item of its long steps so
// that its windows stay responsive; this machine has no window toolkit yet, so a yield
// returns at once.
#pragma once

namespace Platform {

void yieldToMessageLoop();

} // namespace Platform
