// The shared wizard layout.
#include "wizard_layout.h"

#include <algorithm>

namespace SetupWindows {

namespace {

// What a line of text of the windows' size takes, in twips.
constexpr int kLineHeight = 195;
constexpr int kCharWidth = 90;
constexpr int kGap = 90;

int heightOf(const std::string& text, int width) {
    int perLine = std::max(1, width / kCharWidth);
    int lines = static_cast<int>((text.size() + perLine - 1) / perLine);
    return std::max(1, lines) * kLineHeight;
}

} // namespace

Forms::PictureBox& PageBuilder::page(int index, bool wide) {
    page_ = &form_.add<Forms::PictureBox>(nullptr, 0, 0, kPageWidth, kPageHeight, "",
                                          "InstallWindow", index);
    form_.add(page_, kPictureLeft, kPictureTop,
              wide ? kPageWidth - 2 * kPictureLeft : kPictureWidth, kPictureHeight, "",
              Forms::Kind::Image, "PagePicture", index);
    if (!wide)
        form_.add(page_, kPictureLeft, kSeparatorTop, kPageWidth - 2 * kPictureLeft, 0, "",
                  Forms::Kind::Line, "Separator", index);
    frame_ = nullptr;
    next_ = 240;
    return *page_;
}

Forms::Label& PageBuilder::text(const std::string& caption, const std::string& name, int index) {
    int h = heightOf(caption, kTextWidth);
    auto& label =
        form_.add<Forms::Label>(page_, kTextLeft, next_, kTextWidth, h, caption, name, index);
    next_ += h + kGap;
    return label;
}

Forms::Control& PageBuilder::frame(const std::string& caption, int height) {
    frame_ =
        &form_.add(page_, kTextLeft, next_, kTextWidth, height, caption, Forms::Kind::Frame, "");
    next_ += height + kGap;
    return *frame_;
}

Forms::Control& PageBuilder::control(Forms::Kind kind, const std::string& name, int index,
                                     int height, const std::string& caption) {
    auto& c = form_.add(page_, kTextLeft, next_, kTextWidth, height, caption, kind, name, index);
    next_ += height + kGap / 2;
    return c;
}

Forms::Control& PageBuilder::button(int left, const std::string& name, const std::string& caption,
                                    bool enabled) {
    auto& b = form_.add(page_, left, kButtonTop, kButtonWidth, kButtonHeight, caption,
                        Forms::Kind::CommandButton, name);
    b.setEnabled(enabled);
    return b;
}

} // namespace SetupWindows
