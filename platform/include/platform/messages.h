// Yielding to the message loop. The installer yields after each item of its long steps so
// that its windows stay responsive. This machine has no message queue of its own: a window
// that needs its events handled while the installer works registers a message source, and
// every yield runs each registered source once, in the order they were added.
#pragma once

#include <functional>

namespace Platform {

void yieldToMessageLoop();

// Adds a source of window events that every yield runs; gives its number for removal.
int addMessageSource(std::function<void()> source);
// Removes a source added before; an unknown number is ignored.
void removeMessageSource(int number);

} // namespace Platform
