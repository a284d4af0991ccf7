// The layout the setup programs' wizard windows share: a fixed window of pages, each page a
// picture box covering the window with a picture on its left, its texts beside it, a
// separator line and a row of three buttons at the bottom (all in twips).
#pragma once

#include "platform/controls.h"

#include <string>

namespace SetupWindows {

constexpr int kWindowWidth = 7590;
constexpr int kWindowHeight = 5070;
constexpr int kPageWidth = 7575;
constexpr int kPageHeight = 5055;
constexpr int kPictureLeft = 120, kPictureTop = 120, kPictureWidth = 3135, kPictureHeight = 3975;
constexpr int kTextLeft = 3480;
constexpr int kTextWidth = kPageWidth - kTextLeft - 180;
constexpr int kSeparatorTop = 4200;
constexpr int kButtonTop = 4440, kButtonWidth = 1215, kButtonHeight = 375;
constexpr int kBackLeft = 3240, kForwardLeft = 4560, kCloseLeft = 6120;

// Builds the pages of one window in order, stacking each page's texts from the top.
class PageBuilder {
  public:
    explicit PageBuilder(Forms::Form& form) : form_(form) {}

    // A new page InstallWindow(index) with its picture (a wide one when `wide`) and, unless
    // `wide`, its separator line; the following texts go on it.
    Forms::PictureBox& page(int index, bool wide = false);
    // A text (label) of the page below the previous one, as high as its length needs; a
    // text that the program never refers to has no name.
    Forms::Label& text(const std::string& caption, const std::string& name = "", int index = -1);
    // A frame below the previous text, `height` high; controls go into it with inFrame.
    Forms::Control& frame(const std::string& caption, int height);
    // A control inside the last frame, at (left, top) within it.
    template <class T = Forms::Control, class... Args>
    T& inFrame(int left, int top, int width, int height, const std::string& caption,
               Args&&... args) {
        return form_.add<T>(frame_, left, top, width, height, caption, std::forward<Args>(args)...);
    }
    // A control of the page below the previous text, from x = kTextLeft.
    Forms::Control& control(Forms::Kind kind, const std::string& name, int index, int height,
                            const std::string& caption);
    // A button of the bottom row; `left` is kBackLeft, kForwardLeft or kCloseLeft.
    Forms::Control& button(int left, const std::string& name, const std::string& caption,
                           bool enabled = true);
    // Leaves `twips` free below the last text.
    void skip(int twips) { next_ += twips; }
    Forms::PictureBox& current() { return *page_; }

  private:
    Forms::Form& form_;
    Forms::PictureBox* page_ = nullptr;
    Forms::Control* frame_ = nullptr;
    int next_ = 0;
};

} // namespace SetupWindows
