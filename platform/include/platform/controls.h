// The window toolkit's forms and controls. It stands in for the language's forms: a form
// holds controls at places given in twips (15 to a pixel here), each with a caption, its
// state (Visible, Enabled, Value, Text, ...) and its events (Click, Change). The model is
// the same whatever shows it: the window face in use (window_face.h) is told of every change
// and delivers what the user does as the events below. A control can also live outside any
// form (the file tools' tests hand a bare label and picture box to a run).
// Differences from the original: no fonts, colours, mouse or key events, tab order or
// focus; a picture box keeps the shapes drawn into it instead of pixels.
#pragma once

#include "platform/object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Forms {

constexpr int kTwipsPerPixel = 15;

enum class Kind {
    PictureBox,
    Frame,
    Image,
    Label,
    CommandButton,
    OptionButton,
    CheckBox,
    TextBox,
    DriveList,
    FolderList,
    Line
};

class Form;

// One control: its place (twips, relative to its container), caption and state. Setting a
// property tells the window face; setting Text, Drive or Path to a new value fires Change.
class Control : public Automation::Object {
  public:
    Control(Kind kind, std::string name, int index = -1);

    Kind kind() const { return kind_; }
    // The name; "" for a text or frame that the program never refers to.
    const std::string& name() const { return name_; }
    // The index in its control array, -1 for a control of its own.
    int index() const { return index_; }
    // "Name" or "Name(index)".
    std::string fullName() const;
    Form* form() const { return form_; }
    Control* container() const { return container_; }

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void move(int left, int top);
    void resize(int width, int height);
    // The place within the form (the containers' places added).
    int formLeft() const;
    int formTop() const;

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Option buttons: 1 selected, 0 not; check boxes: 1 checked, 0 not.
    int value() const { return value_; }
    void setValue(int value);
    // A text box's text, a drive list's drive ("c:"), a folder list's path ("C:\Apps").
    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    // The default button (Return presses it).
    bool isDefault() const { return default_; }
    void setDefault(bool isDefault) { default_ = isDefault; }

    // Whether the user can see the control: it, its containers and its form are shown.
    bool showing() const;
    // Whether the user can act on it: showing, and it and its containers are enabled.
    bool usable() const;

    // What the user does. A click selects an option button (clearing the others of its
    // container) or turns a check box over before the Click event runs.
    void click();
    // Types into a text box or picks a drive or folder: Text becomes `text`.
    void enter(const std::string& text);
    // Repaints the control now (a label shows its caption).
    virtual void refresh();

    std::function<void()> onClick;
    std::function<void()> onChange;

  protected:
    // Tells the form's window face that the control changed.
    void changed();

  private:
    friend class Form;
    Kind kind_;
    std::string name_;
    int index_;
    Form* form_ = nullptr;
    Control* container_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::string caption_;
    bool visible_ = true;
    bool enabled_ = true;
    int value_ = 0;
    std::string text_;
    bool default_ = false;
};

// A label: property Caption and method Refresh, which shows the caption at once.
class Label : public Control {
  public:
    explicit Label(std::string name = "Label", int index = -1);
    void refresh() override;
    // Every caption shown by Refresh, oldest first.
    const std::vector<std::string>& shown() const { return shown_; }
    void clearShown() { shown_.clear(); }

  private:
    std::vector<std::string> shown_;
};

// A picture box: properties Width and Height (twips, the picture's own units), method Cls
// (clears the picture) and method Line(X1, Y1, X2, Y2, [Color], [Flags]), which draws a line
// or, with Flags "B" or "BF", a box or filled box with those corners.
class PictureBox : public Control {
  public:
    struct Shape {
        double x1, y1, x2, y2;
        std::string flags;
    };
    explicit PictureBox(std::string name = "Picture", int index = -1);
    PictureBox(double width, double height);
    // What the picture holds since the last Cls.
    const std::vector<Shape>& shapes() const { return shapes_; }
    int clears() const { return clears_; }

  private:
    std::vector<Shape> shapes_;
    int clears_ = 0;
};

// A form: a window with a caption, its controls and its tag. Show loads it first (its Load
// event runs then) and then shows it; Unload closes it. Its place is in twips on the screen.
// Automation members: Tag, Caption, Show([Modal]) (never waits), ZOrder, Refresh, Unload.
class Form : public Automation::Object {
  public:
    Form(std::string progId, std::string caption, int width, int height);
    ~Form() override;

    // Adds a control to the form, inside `container` (nullptr: the form itself).
    template <class T = Control, class... Args>
    T& add(Control* container, int left, int top, int width, int height, std::string caption,
           Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *c;
        adopt(c, container, left, top, width, height, std::move(caption));
        return ref;
    }
    // The control of that name and index; std::out_of_range when there is none.
    Control& control(const std::string& name, int index = -1) const;
    // The control of a full name ("Name" or "Name(3)"), nullptr when there is none.
    Control* find(const std::string& fullName) const;
    const std::vector<std::shared_ptr<Control>>& controls() const { return controls_; }
    // A control of this form as an automation object (to hand to another library).
    Automation::ObjectRef object(const Control& control) const;
    // The controls directly inside `container` (nullptr: the form), in the order added.
    std::vector<Control*> childrenOf(const Control* container) const;

    const std::string& caption() const { return caption_; }
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void move(int left, int top);
    bool shown() const { return shown_; }

    const std::string& tag() const { return tag_; }
    void setTag(const std::string& tag) { tag_ = tag; }

    // Loads the form when it is not loaded (its Load event runs) and shows it.
    void show();
    // Brings the window in front of the others.
    void zOrder();
    // Repaints the whole window now.
    void refresh();
    // Closes the window; a later show loads it afresh.
    void unload();

    std::function<void()> onLoad;

  private:
    friend class Control;
    void adopt(std::shared_ptr<Control> c, Control* container, int left, int top, int width,
               int height, std::string caption);

    std::string caption_;
    int left_ = 0, top_ = 0, width_, height_;
    std::string tag_;
    bool loaded_ = false;
    bool shown_ = false;
    std::vector<std::shared_ptr<Control>> controls_;
};

} // namespace Forms

namespace Platform {
// The progress controls by the names the file tools' callers know them by.
using Forms::Label;
using Forms::PictureBox;
} // namespace Platform
