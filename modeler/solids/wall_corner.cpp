// The wall corner: the prism between the ends of two walls, computed in a frame with the corner
// at the origin and the first wall along +x, and the end planes the walls are cut against.
#include <cmath>
#include <utility>
#include "core/finite.h"
#include "core/line2d.h"
#include "edge.h"
#include "errors.h"
#include "face.h"
#include "topology/loop_walks.h"
#include "wall_corner.h"

namespace Facetrix {

namespace {

// The face's plane is the reverse of p.
bool facesAgainst(const Plane& face, const Plane& p) {
    return (face.mNormal + p.mNormal).lengthSqrd() <= 1e-20 && std::fabs(face.mD + p.mD) <= gEpsAbs;
}

// Colours the faces against the end planes; the edge the first two share keeps the default.
void colourEndFaces(Body& body, const Plane& plane1, const Plane& plane2, Color colour) {
    Face* found[2] = {nullptr, nullptr};
    int count = 0;
    for (Face* f = body.mpFaceList; f && count < 2; f = f->mpNext) {
        if (facesAgainst(f->plane(), plane1) || facesAgainst(f->plane(), plane2)) {
            f->setColor(colour, 1, 1);
            found[count++] = f;
        }
    }
    if (count < 2)
        return;
    Face* other = found[1];
    if (Edge* shared = internal::findLoopEdge(
            found[0]->mpEdgeLoop, [other](const Edge* e) { return e->mpPartner->mpFace == other; }))
        shared->setColor(gDefaultColor, 1);
}

} // namespace

Body createWallCornerBody(const Point2d& a, const Point2d& b, const Point2d& c, int f, double w1,
                          double w2, double h, Color colour, Plane& plane1, Plane& plane2,
                          int& moved1, int& moved2) {
    if (!internal::isFinite(w1) || !internal::isFinite(w2))
        throw eWidthTooSmall;
    if (!internal::isFinite(h))
        throw eHeightTooSmall;
    if (!internal::isFinite(a) || !internal::isFinite(b) || !internal::isFinite(c))
        throw eBadInput;
    const Point2d& P = f ? c : a;
    const Point2d& Q = f ? a : c;
    // Until the end plane1 and moved1 belong to P's wall, plane2 and moved2 to Q's wall.
    plane1 = Plane(Point3d(b), Vector3d(b - P));
    plane2 = Plane(Point3d(b), Vector3d(b - Q));
    moved1 = moved2 = 0;
    auto finish = [&](Body body) {
        if (f) {
            std::swap(plane1, plane2);
            std::swap(moved1, moved2);
        }
        return body;
    };
    if (w1 <= gEpsAbs || w2 <= gEpsAbs)
        throw eWidthTooSmall;
    if (h <= gEpsAbs)
        throw eHeightTooSmall;

    const Transf3d M = Transf3d::align(Point3d(b), Vector3d(P - b), Vector3d::kZDir, Point3d::kNull,
                                       Vector3d::kXDir, Vector3d::kZDir);
    const Transf3d T = M.invert(1);
    const Vector3d q3 = (M * Vector3d(Q - b)).normalize();
    const Vector2d q(q3.x, q3.y);
    // Q at the corner, or the path going straight on or turning back: nothing to fill.
    if (q.x * q.x + q.y * q.y <= 1e-20 || q.isParallel(Vector2d::kXDir))
        return finish(Body());
    Vector2d m(-q.y, q.x);
    m = m.length() > 1e-12 ? m.normalize() : Vector2d::kNull;
    const Point2d farSide2(-w2 * m.x, -w2 * m.y);
    int ok = 0;
    const Point2d X = intersect(Point2d(0.0, w1), Vector2d::kXDir, farSide2, q, ok);
    if (!ok)
        return finish(Body());
    const Point2d F = projectPointOnLine2d(X, Point2d::kNull, q);

    Point3d corners[4];
    corners[0] = Point3d(b);
    if (X.x >= 0.0) {
        corners[1] = T * Point3d(X.x, 0.0, 0.0);
        moved1 = 1;
        plane1 = Plane(corners[1], Vector3d(b - P));
    } else {
        corners[1] = T * Point3d(0.0, w1, 0.0);
    }
    corners[2] = T * Point3d(X.x, X.y, 0.0);
    if (q.x * F.x + q.y * F.y >= 0.0) {
        corners[3] = T * Point3d(F.x, F.y, 0.0);
        moved2 = 1;
        plane2 = Plane(corners[3], Vector3d(b - Q));
    } else {
        corners[3] = T * Point3d(farSide2.x, farSide2.y, 0.0);
    }
    Body body = Body::extrusion(corners, nullptr, 4, Vector3d::kZDir, Vector3d(0.0, 0.0, h));
    colourEndFaces(body, plane1, plane2, colour);
    return finish(body);
}

} // namespace Facetrix
