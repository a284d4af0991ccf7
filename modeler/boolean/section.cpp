// Body::section: the body is cut by a plane by subtracting a box-shaped slab that covers the
// plane's positive side, with the engine in section mode (faces are sorted by the sides of
// their vertices instead of by boxes and rays).
#include <cmath>
#include "bool_state.h"
#include "core/finite.h"
#include "consts.h"

namespace Facetrix {

namespace {

// Section mode for the duration of one subtraction, cleared on every way out.
struct SectionModeScope {
    SectionModeScope(Face* sectionFace) {
        internal::gBool.sectionFace = sectionFace;
        internal::gBool.sectionMode = 1;
    }
    ~SectionModeScope() {
        internal::gBool.sectionMode = 0;
        internal::gBool.sectionFace = nullptr;
    }
};

// The dominant axis of n, ties going to x, then y.
int dominantAxis(const Vector3d& n) {
    const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    if (ax >= ay && az <= ax)
        return 0;
    if (ay >= ax && az <= ay)
        return 1;
    return 2;
}

// The slab face perpendicular to axis c at its upper (upper non-zero) or lower end.
Face* endFace(const Body& slab, int c, int upper) {
    for (Face* f = slab.faceList(); f; f = f->next()) {
        const double nc = f->plane().mNormal[c];
        if (upper ? nc > 0.5 : nc < -0.5)
            return f;
    }
    return nullptr;
}

} // namespace

void Body::section(const Plane& plane) {
    const Vector3d& n = plane.mNormal;
    if (!internal::isFinite(plane) || std::fabs(n.length() - 1.0) >= gEpsNor)
        throw eBadPlane;
    if (isNegated())
        throw eInputBodiesMustNotBeNegated;
    if (isNull())
        return;

    Interval3d box = interval();
    box.enlarge(1e4 * gEpsAbs);
    Body slab = Body::box(box.lower, box.upper - box.lower);
    slab.setColor(gDefaultColor);

    const int c = dominantAxis(n);
    const int c1 = (c + 1) % 3, c2 = (c1 + 1) % 3;
    const int positive = n[c] > 0.0;
    Face* nearFace = endFace(slab, c, !positive);
    Face* farFace = endFace(slab, c, positive);
    double extreme = positive ? box.upper[c] : box.lower[c];
    internal::forEachLoopEdge(nearFace->edgeLoop(), [&](Edge* e) {
        Point3d p = e->vertex()->point();
        p[c] = -(n[c1] * p[c1] + n[c2] * p[c2] + plane.mD) / n[c];
        e->vertex()->setPoint(p);
        extreme = positive ? std::fmax(extreme, p[c]) : std::fmin(extreme, p[c]);
    });
    const double margin = 0.01 * (box.upper[c] - box.lower[c]);
    internal::forEachLoopEdge(farFace->edgeLoop(), [&](Edge* e) {
        Point3d p = e->vertex()->point();
        p[c] = positive ? extreme + margin : extreme - margin;
        e->vertex()->setPoint(p);
    });
    slab.deleteFaceIntervalsAndPlanes();
    slab.modified();

    SectionModeScope scope(nearFace);
    Body result = boolOper(slab, eDifference);
    *this = result;
}

} // namespace Facetrix
