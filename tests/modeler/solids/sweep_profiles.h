// sweep_profiles.h - the profile polygons that the sweep tests start from and counts of the
// surfaces the sweeps leave on a body.
#ifndef FACETRIX_TESTS_SWEEP_PROFILES_H
#define FACETRIX_TESTS_SWEEP_PROFILES_H
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>
#include "faceted_volumes.h"
#include "facetrix.h"
#include "thrown_code.h"

namespace sweepprofiles {

using namespace Facetrix;
using facetedvolumes::polygonArea;

// The corners of the axis-parallel rectangle from (x0, y0) to (x1, y1) in the plane z, counter-
// clockwise seen from +z (clockwise when cw is set).
inline std::vector<Point3d> rectangle(double x0, double y0, double x1, double y1, double z = 0.0,
                                      bool cw = false) {
    std::vector<Point3d> p = {Point3d(x0, y0, z), Point3d(x1, y0, z), Point3d(x1, y1, z),
                              Point3d(x0, y1, z)};
    if (cw)
        std::swap(p[1], p[3]);
    return p;
}

// A circle of radius r about c in the plane normal to axis, as four quarter arcs (eArc3d data of
// approx segments each) between four points: the points and the data that own them.
struct ArcCircle {
    std::vector<Point3d> points;
    std::vector<std::unique_ptr<PolygonVertexData>> owned;
    std::vector<PolygonVertexData*> data;
};

inline ArcCircle arcCircle(Point3d c, double r, int approx, Vector3d axis = Vector3d(0, 0, 1)) {
    ArcCircle a;
    const Transf3d frame(Line3d(c, axis));
    for (int k = 0; k < 4; ++k) {
        const double t = kTwoPi * k / 4;
        a.points.push_back(frame * Point3d(r * std::cos(t), r * std::sin(t), 0.0));
        a.owned.emplace_back(
            new PolygonVertexData(PolygonVertexData::eArc3d, Circle3d(Line3d(c, axis), r), approx));
        a.data.push_back(a.owned.back().get());
    }
    return a;
}

// A one-face profile body on the polygon.
inline Body profileBody(std::vector<Point3d> const& p, PolygonVertexData** data = nullptr) {
    Body b;
    new Face(p.data(), data, int(p.size()), Vector3d::kNull, 0, 0, &b);
    return b;
}

inline int countSurfaces(Body const& b, Surface::Type type) {
    int n = 0;
    for (Surface* s = b.surfaceList(); s; s = s->next())
        n += s->type() == type ? 1 : 0;
    return n;
}

inline int countFacesWithSurface(Body const& b, Surface::Type type) {
    int n = 0;
    for (Face* f = b.faceList(); f; f = f->next())
        n += f->surface() && f->surface()->type() == type ? 1 : 0;
    return n;
}

inline int countFacesWithoutSurface(Body const& b) {
    int n = 0;
    for (Face* f = b.faceList(); f; f = f->next())
        n += f->surface() ? 0 : 1;
    return n;
}

using testcodes::thrownBy;

} // namespace sweepprofiles
#endif
