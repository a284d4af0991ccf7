// The label and picture-box controls.
#include "platform/controls.h"

namespace Platform {

using Automation::Arguments;
using Automation::byVal;
using Automation::optionalByVal;
using Automation::Variant;
using Automation::VarType;

Label::Label() : Object("VB.Label") {
    property(
        "Caption", [this] { return Variant(caption_); },
        [this](const Variant& v) { caption_ = v.toString(); }, VarType::String);
    method("Refresh", {}, [this](Arguments&) {
        shown_.push_back(caption_);
        return Variant();
    });
}

PictureBox::PictureBox(double width, double height)
    : Object("VB.PictureBox"), width_(width), height_(height) {
    property(
        "Width", [this] { return Variant(width_); },
        [this](const Variant& v) { width_ = v.toDouble(); }, VarType::Double);
    property(
        "Height", [this] { return Variant(height_); },
        [this](const Variant& v) { height_ = v.toDouble(); }, VarType::Double);
    method("Cls", {}, [this](Arguments&) {
        shapes_.clear();
        ++clears_;
        return Variant();
    });
    method("Line",
           {byVal("X1", VarType::Double), byVal("Y1", VarType::Double),
            byVal("X2", VarType::Double), byVal("Y2", VarType::Double), optionalByVal("Color"),
            optionalByVal("Flags", VarType::String)},
           [this](Arguments& a) {
               shapes_.push_back({a[0].toDouble(), a[1].toDouble(), a[2].toDouble(),
                                  a[3].toDouble(), a.given(5) ? a[5].toString() : ""});
               return Variant();
           });
}

} // namespace Platform
