// Progress display.
#include "progress.h"

#include "platform/error.h"
#include "platform/messages.h"

namespace VeskInstallerFileTools {

using Automation::Variant;

namespace {
constexpr std::int32_t kBarColour = 0x800000; // dark blue, as blue-green-red
}

namespace {

// The sink itself; Error 424 (Object required) for Nothing.
const Automation::ObjectRef& required(const Automation::ObjectRef& sink) {
    if (!sink)
        throw Automation::Error(Automation::ErrorNumber::kObjectRequired);
    return sink;
}

} // namespace

// The check runs while picture_ is being initialised, so Nothing raises the error before the first
// call on it.
ProgressBar::ProgressBar(Automation::ObjectRef picture, std::size_t items)
    : picture_(required(picture)) {
    picture_->call("Cls");
    // Keeps the division away from zero items; step_ and height_ then stay 0.
    if (items > 0) {
        step_ = picture_->get("Width").toDouble() / static_cast<double>(items);
        height_ = picture_->get("Height").toDouble();
    }
}

void ProgressBar::advance(std::size_t done) {
    // The whole box is drawn anew from the left edge. With a width of 3000 and 4 items the step is
    // 750, so advance(3) fills up to 2250; multiplying keeps rounding from adding up.
    picture_->call("Line", {Variant(0.0), Variant(0.0), Variant(step_ * static_cast<double>(done)),
                            Variant(height_), Variant(kBarColour), Variant("BF")});
    Platform::yieldToMessageLoop();
}

void ProgressBar::clear() {
    picture_->call("Cls");
}

void showCaption(const Automation::ObjectRef& text, const std::string& caption) {
    required(text)->put("Caption", Variant(caption));
    text->call("Refresh");
}

} // namespace VeskInstallerFileTools
