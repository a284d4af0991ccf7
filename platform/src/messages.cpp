// Yielding to the message loop: the window face delivers what the user did.
#include "platform/messages.h"

#include "platform/window_face.h"

namespace Platform {

void yieldToMessageLoop() {
    Forms::face().doEvents();
}

} // namespace Platform
