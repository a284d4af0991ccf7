// hidden_line_grid.cpp - the integer grid of a hidden-line display: every vertex of the list is
// projected, the projected box is stretched over the whole grid range and the vertices get
// their grid points. All later decisions of the display are made on these integers.
#include <cmath>
#include <vector>
#include "draw/hidden_line_display.h"
#include "errors.h"

namespace Facetrix {

Vector3d gGridScale(0, 0, 0);
Point3d gGridOrigin(0, 0, 0);

void forgetDisplayGrid() {
    gGridScale = Vector3d(0, 0, 0);
    gGridOrigin = Point3d(0, 0, 0);
}

namespace {

// Homogeneous weights at or below this put a vertex in the eye's plane or behind the eye.
const double kEyePlaneTolerance = 1e-10;
const double kGridRange = 2.0 * kGridHalfRange;

// The projected point of p (perspective: whether the view is one); a vertex that a perspective
// view cannot show in front of the eye throws. A point behind the eye would be divided by a
// negative weight and drawn mirrored.
Point3d projectVertex(const Transf3d& view, bool perspective, const Point3d& p) {
    if (!perspective)
        return view * p;
    const double(&m)[4][4] = view.mMatrix;
    const double w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
    if (!(w > kEyePlaneTolerance))
        throw eViewPointLiesInsideScene;
    const Point3d q = view.project(p);
    if (Transf3d::isError)
        throw eViewPointLiesInsideScene;
    return q;
}

} // namespace

bool projectListOntoGrid(Body* list, const Transf3d& view) {
    int count = 0;
    for (Body* b = list; b; b = b->next())
        count += b->vertexCount();
    if (count == 0)
        return false;

    std::vector<Point3d> projected;
    projected.reserve(count);
    double lo[3] = {1e30, 1e30, 1e30}, hi[3] = {-1e30, -1e30, -1e30};
    const bool perspective = view.isPerspective() != 0;
    Transf3d::isError = 0;
    for (Body* b = list; b; b = b->next())
        for (Vertex* v = b->vertexList(); v; v = v->next()) {
            const Point3d q = projectVertex(view, perspective, v->point());
            projected.push_back(q);
            const double c[3] = {q.x, q.y, q.z};
            for (int i = 0; i < 3; ++i) {
                if (c[i] < lo[i])
                    lo[i] = c[i];
                if (c[i] > hi[i])
                    hi[i] = c[i];
            }
        }
    for (int i = 0; i < 3; ++i)
        if (!(lo[i] <= hi[i]))
            throw eBadBodyGeometry;

    // An axis on which every vertex has the same coordinate (a face seen face-on has one
    // depth) takes the finest scale of the other axes, or 1, and maps its value to 0.
    double scale[3], offset[3];
    double finest = 0;
    bool flat[3];
    for (int i = 0; i < 3; ++i) {
        scale[i] = kGridRange / (hi[i] - lo[i]);
        flat[i] = !(hi[i] > lo[i]) || !std::isfinite(scale[i]);
        if (!flat[i] && (finest == 0 || scale[i] < finest))
            finest = scale[i];
    }
    for (int i = 0; i < 3; ++i) {
        if (flat[i]) {
            scale[i] = finest > 0 ? finest : 1.0;
            offset[i] = -lo[i] * scale[i];
        } else {
            offset[i] = -kGridHalfRange - lo[i] * scale[i];
        }
    }
    gGridScale = Vector3d(1 / scale[0], 1 / scale[1], 1 / scale[2]);
    gGridOrigin = Point3d(-offset[0] / scale[0], -offset[1] / scale[1], -offset[2] / scale[2]);

    size_t k = 0;
    for (Body* b = list; b; b = b->next())
        for (Vertex* v = b->vertexList(); v; v = v->next(), ++k) {
            const Point3d& q = projected[k];
            v->mGridPoint = IntPoint3d(roundHalfAway(q.x * scale[0] + offset[0]),
                                       roundHalfAway(q.y * scale[1] + offset[1]),
                                       roundHalfAway(q.z * scale[2] + offset[2]));
        }
    return true;
}

} // namespace Facetrix
