// Yielding to the message loop (the language's DoEvents). The installer yields after each
// item of its long steps so that its windows stay painted and the user's clicks are seen:
// the window face in use (window_face.h) delivers them now as events.
#pragma once

namespace Platform {

void yieldToMessageLoop();

} // namespace Platform
