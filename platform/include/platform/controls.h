// The two window controls through which a long installer step shows its progress: a label
// (its caption text) and a picture box (a bar drawn into it). The setup program places them
// on its progress page and hands them to the file tools as automation objects. This machine
// has no window toolkit, so each control keeps what was shown on it, for the demo and the
// tests to look at.
#pragma once

#include "platform/object.h"

#include <string>
#include <vector>

namespace Platform {

// A label: property Caption (read and write) and method Refresh, which shows the caption.
class Label : public Automation::Object {
  public:
    Label();
    const std::string& caption() const { return caption_; }
    // Every caption shown by Refresh, oldest first.
    const std::vector<std::string>& shown() const { return shown_; }
    void clearShown() { shown_.clear(); }

  private:
    std::string caption_;
    std::vector<std::string> shown_;
};

// A picture box: properties Width and Height (read and write, in the picture's own units),
// method Cls (clears the picture) and method Line(X1, Y1, X2, Y2, [Color], [Flags]), which
// draws a line or, with Flags "B" or "BF", a box or filled box with those corners.
class PictureBox : public Automation::Object {
  public:
    struct Shape {
        double x1, y1, x2, y2;
        std::string flags;
    };
    PictureBox(double width = 3000, double height = 300);
    // What the picture holds since the last Cls.
    const std::vector<Shape>& shapes() const { return shapes_; }
    int clears() const { return clears_; }

  private:
    double width_, height_;
    std::vector<Shape> shapes_;
    int clears_ = 0;
};

} // namespace Platform
