// Forms and their controls.
#include "platform/controls.h"

#include "platform/text.h"
#include "platform/window_face.h"

#include <cstdlib>
#include <stdexcept>

namespace Forms {

using Automation::Arguments;
using Automation::byVal;
using Automation::optionalByVal;
using Automation::Variant;
using Automation::VarType;

namespace {

// Holds the state of forms and their controls and tells the window face when it changes. Setters
// store the new value first and then call changed(), which reaches the face only while the
// control's form is shown, so a form can be built up silently before show(). A form shares
// ownership of its controls, while each control points back to its form and container with plain
// pointers that adopt() sets. Visibility, position and option groups are worked out by following
// those pointers. Members registered in the constructors lead to the same C++ methods that direct
// callers use.
const char* progIdOf(Kind kind) {
    switch (kind) {
    case Kind::PictureBox:
        return "VB.PictureBox";
    case Kind::Frame:
        return "VB.Frame";
    case Kind::Image:
        return "VB.Image";
    case Kind::Label:
        return "VB.Label";
    case Kind::CommandButton:
        return "VB.CommandButton";
    case Kind::OptionButton:
        return "VB.OptionButton";
    case Kind::CheckBox:
        return "VB.CheckBox";
    case Kind::TextBox:
        return "VB.TextBox";
    case Kind::DriveList:
        return "VB.DriveListBox";
    case Kind::FolderList:
        return "VB.DirListBox";
    case Kind::Line:
        return "VB.Line";
    }
    return "VB.Control";
}

// A control's name as scripts write it: "Name", or "Name(index)" for one of an array.
std::string indexedName(const std::string& name, int index) {
    // A negative index marks a control outside an array: ("Opt", 2) gives "Opt(2)" and ("Opt", -1)
    // gives "Opt".
    return index < 0 ? name : name + "(" + std::to_string(index) + ")";
}

} // namespace

Control::Control(Kind kind, std::string name, int index)
    : Object(progIdOf(kind)), kind_(kind), name_(std::move(name)), index_(index) {
    property(
        "Caption", [this] { return Variant(caption_); },
        [this](const Variant& v) { setCaption(v.toString()); }, VarType::String);
    property(
        "Visible", [this] { return Variant(visible_); },
        [this](const Variant& v) { setVisible(v.toBool()); }, VarType::Boolean);
    property(
        "Enabled", [this] { return Variant(enabled_); },
        [this](const Variant& v) { setEnabled(v.toBool()); }, VarType::Boolean);
    // Sizes are kept as whole numbers though they read as Double. Each of Width and Height passes
    // the other's present value to resize(), so assigning one keeps the other.
    property(
        "Width", [this] { return Variant(static_cast<double>(width_)); },
        [this](const Variant& v) { resize(static_cast<int>(v.toLong()), height_); },
        VarType::Double);
    property(
        "Height", [this] { return Variant(static_cast<double>(height_)); },
        [this](const Variant& v) { resize(width_, static_cast<int>(v.toLong())); },
        VarType::Double);
    method("Refresh", {}, [this](Arguments&) {
        refresh();
        return Variant();
    });
}

std::string Control::fullName() const {
    return indexedName(name_, index_);
}

// Unlike the setters below, move() and resize() report to the face even when the numbers stay the
// same.
void Control::move(int left, int top) {
    left_ = left;
    top_ = top;
    changed();
}

void Control::resize(int width, int height) {
    width_ = width;
    height_ = height;
    changed();
}

// Adds up the offsets of all enclosing containers: a control at 10 in a frame at 100 gives 110 on
// the form.
int Control::formLeft() const {
    return left_ + (container_ ? container_->formLeft() : 0);
}

int Control::formTop() const {
    return top_ + (container_ ? container_->formTop() : 0);
}

void Control::setCaption(const std::string& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    changed();
}

void Control::setVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    changed();
}

void Control::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    changed();
}

// Turning an option button on turns off the others with the same container; turning it off leaves
// the group with none selected. Controls directly on the form share the null container and so make
// one group.
void Control::setValue(int value) {
    if (value == value_)
        return;
    value_ = value;
    if (kind_ == Kind::OptionButton && value && form_)
        for (Control* sibling : form_->childrenOf(container_))
            if (sibling != this && sibling->kind_ == Kind::OptionButton && sibling->value_) {
                // The field is written directly, so a sibling that goes off is redrawn but its
                // onClick does not run.
                sibling->value_ = 0;
                sibling->changed();
            }
    changed();
}

void Control::setText(const std::string& text) {
    std::string value = text;
    // The text is normalised before it is compared: for a drive list "C:\DATA" becomes "c:", and
    // for a folder list "c:" becomes "c:\". Choosing the same drive in another case therefore
    // fires no onChange.
    if (kind_ == Kind::DriveList && !value.empty())
        value = std::string(1, static_cast<char>(std::tolower(value[0]))) + ":";
    else if (kind_ == Kind::FolderList && value.size() == 2 && value[1] == ':')
        value += "\\";
    if (value == text_)
        return;
    // The new text is stored before onChange runs, so the handler reads the new value, and setting
    // that same text again from within it stops at the comparison above.
    text_ = value;
    changed();
    if (onChange)
        onChange();
}

// A control shows only if it and every container around it are visible and its form is shown. One
// that belongs to no form does not show.
bool Control::showing() const {
    for (const Control* c = this; c; c = c->container_)
        if (!c->visible_)
            return false;
    return form_ && form_->shown();
}

// Enabled is inherited in the same way as visibility: a disabled frame makes each control inside
// it unusable.
bool Control::usable() const {
    if (!showing())
        return false;
    for (const Control* c = this; c; c = c->container_)
        if (!c->enabled_)
            return false;
    return true;
}

// The value changes before onClick runs, so the handler sees the new state. Clicking an option
// button that is already on changes nothing but still runs the handler. Whether the control is
// usable() is left to the caller.
void Control::click() {
    if (kind_ == Kind::OptionButton)
        setValue(1);
    else if (kind_ == Kind::CheckBox)
        setValue(value_ ? 0 : 1);
    if (onClick)
        onClick();
}

void Control::enter(const std::string& text) {
    setText(text);
}

void Control::refresh() {
    if (form_ && form_->shown())
        face().controlRefreshed(*this);
}

void Control::changed() {
    if (form_ && form_->shown())
        face().controlChanged(*this);
}

Label::Label(std::string name, int index) : Control(Kind::Label, std::move(name), index) {}

// Each call records the caption of that moment, even while the form is hidden; only the base call
// depends on the form being shown.
void Label::refresh() {
    shown_.push_back(caption());
    Control::refresh();
}

PictureBox::PictureBox(std::string name, int index)
    : Control(Kind::PictureBox, std::move(name), index) {
    method("Cls", {}, [this](Arguments&) {
        shapes_.clear();
        ++clears_;
        changed();
        return Variant();
    });
    // Color is accepted but not kept with the shape. Flags is the sixth argument, hence index 5,
    // and is stored as an empty string when omitted.
    method("Line",
           {byVal("X1", VarType::Double), byVal("Y1", VarType::Double),
            byVal("X2", VarType::Double), byVal("Y2", VarType::Double), optionalByVal("Color"),
            optionalByVal("Flags", VarType::String)},
           [this](Arguments& a) {
               shapes_.push_back({a[0].toDouble(), a[1].toDouble(), a[2].toDouble(),
                                  a[3].toDouble(), a.given(5) ? a[5].toString() : ""});
               changed();
               return Variant();
           });
}

// The casts drop the fraction, so a width of 120.7 becomes 120.
PictureBox::PictureBox(double width, double height) : PictureBox() {
    resize(static_cast<int>(width), static_cast<int>(height));
}

Form::Form(std::string progId, std::string caption, int width, int height)
    : Object(std::move(progId)), caption_(std::move(caption)), width_(width), height_(height) {
    property(
        "Tag", [this] { return Variant(tag_); }, [this](const Variant& v) { tag_ = v.toString(); },
        VarType::String);
    // Registered with a getter alone, unlike the caption of a control.
    property("Caption", [this] { return Variant(caption_); });
    // The Modal argument is accepted and ignored: show() returns without waiting for the form to
    // close.
    method("Show", {optionalByVal("Modal")}, [this](Arguments&) {
        show();
        return Variant();
    });
    method("ZOrder", {optionalByVal("Position")}, [this](Arguments&) {
        zOrder();
        return Variant();
    });
    method("Refresh", {}, [this](Arguments&) {
        refresh();
        return Variant();
    });
    method("Unload", {}, [this](Arguments&) {
        unload();
        return Variant();
    });
}

// Others may still hold shared references to the controls. Clearing form_ makes their later
// changed() and refresh() calls skip the face instead of following a dangling pointer. The face is
// told first, while the controls are still attached.
Form::~Form() {
    if (shown_)
        face().formUnloaded(*this);
    for (auto& c : controls_)
        c->form_ = nullptr;
}

// Fills the fields directly rather than through the setters, so the face gets no notice of a
// control that is still being placed. left and top are relative to the container, or to the form
// when it is null.
void Form::adopt(std::shared_ptr<Control> c, Control* container, int left, int top, int width,
                 int height, std::string caption) {
    c->form_ = this;
    c->container_ = container;
    c->left_ = left;
    c->top_ = top;
    c->width_ = width;
    c->height_ = height;
    c->caption_ = std::move(caption);
    controls_.push_back(std::move(c));
}

// Compares name and index apart and throws when nothing matches; find() takes the joined form,
// such as "Opt(2)", and returns null instead.
Control& Form::control(const std::string& name, int index) const {
    for (auto& c : controls_)
        if (c->index_ == index && Platform::Text::equalNoCase(c->name_, name))
            return *c;
    throw std::out_of_range("the form " + progId() + " has no control " + indexedName(name, index));
}

Control* Form::find(const std::string& fullName) const {
    for (auto& c : controls_)
        if (Platform::Text::equalNoCase(c->fullName(), fullName))
            return c.get();
    return nullptr;
}

// Finds the shared owner of a control known only by reference, so that the result keeps it alive.
Automation::ObjectRef Form::object(const Control& control) const {
    for (auto& c : controls_)
        if (c.get() == &control)
            return c;
    throw std::out_of_range("the control " + control.fullName() + " is not on " + progId());
}

// Lists direct children only, in the order they were adopted. A null container selects the
// controls placed straight on the form.
std::vector<Control*> Form::childrenOf(const Control* container) const {
    std::vector<Control*> children;
    for (auto& c : controls_)
        if (c->container_ == container)
            children.push_back(c.get());
    return children;
}

void Form::move(int left, int top) {
    left_ = left;
    top_ = top;
    if (shown_)
        face().formChanged(*this);
}

void Form::show() {
    // loaded_ is set before onLoad runs, so a handler that calls show() itself does not start
    // onLoad again. That inner call shows the form, and the outer one then returns at the shown_
    // test, so the face hears formShown once.
    if (!loaded_) {
        loaded_ = true;
        if (onLoad)
            onLoad();
    }
    if (shown_)
        return;
    shown_ = true;
    face().formShown(*this);
}

void Form::zOrder() {
    if (shown_)
        face().formChanged(*this);
}

void Form::refresh() {
    if (shown_)
        face().formChanged(*this);
}

// Clearing loaded_ makes the next show() run onLoad again, also for a form that was loaded but is
// not shown. The controls and their values stay as they are.
void Form::unload() {
    loaded_ = false;
    if (!shown_)
        return;
    shown_ = false;
    face().formUnloaded(*this);
}

} // namespace Forms
