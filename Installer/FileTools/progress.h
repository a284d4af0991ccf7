// The progress bar that the folder and file passes draw into the picture object a setup
// program passes in: cleared at the start, then a filled box from the left edge growing by
// one step (the picture's width over the number of items) after each item.
#pragma once

#include "platform/object.h"

#include <cstddef>

namespace VeskInstallerFileTools {

class ProgressBar {
  public:
    // Clears the picture and works out the step; with no items nothing is ever drawn.
    // Error 424 when `picture` is Nothing.
    ProgressBar(Automation::ObjectRef picture, std::size_t items);
    // Draws the bar for `done` items, then yields to the message loop.
    void advance(std::size_t done);
    // Clears the picture again.
    void clear();

  private:
    Automation::ObjectRef picture_;
    double step_ = 0;
    double height_ = 0;
};

// Shows `caption` on a text object (sets Caption, then calls Refresh); Error 424 for Nothing.
void showCaption(const Automation::ObjectRef& text, const std::string& caption);

} // namespace VeskInstallerFileTools
