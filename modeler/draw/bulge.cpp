// Bulges of DXF polyline arcs: from an arc's ends and centre, and back to its circle.
#include <cmath>
#include "dxf.h"

namespace Facetrix {

double arcToBulge(const Point2d& p1, const Point2d& p2, const Point2d& c) {
    const double chord = (p1 - p2).length();
    if (chord == 0.0)
        return 0.0; // no chord, no arc to speak of
    double k = ((c - p1).length() + (c - p2).length()) / chord;
    if (k < 1.0)
        k = 1.0;
    const double bulge = k - std::sqrt(k * k - 1.0);
    const Vector2d a = p1 - c, b = p2 - c;
    return a.x * b.y - a.y * b.x < 0.0 ? -bulge : bulge;
}

void bulgeToCircle(const Point2d& p1, const Point2d& p2, double bulge, Point2d& center,
                   double& radius) {
    if (bulge == 0.0) {
        center = Point2d::kNull;
        radius = 0.0;
        return;
    }
    const Point2d m = (p1 + p2) * 0.5;
    const double f = (1.0 / bulge - bulge) / 4.0;
    center = Point2d(m.x + f * (p1.y - p2.y), m.y + f * (p2.x - p1.x));
    radius = (p1 - p2).length() * (bulge + 1.0 / bulge) / 4.0;
}

} // namespace Facetrix
