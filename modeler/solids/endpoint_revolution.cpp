// The revolution of a profile polygon about the line through its first and last points: rings
// of vertices turned step by step about that axis, the two axis vertices shared by every ring,
// and two caps when the revolution is not full.
#include <cmath>
#include <memory>
#include <vector>
#include "body.h"
#include "core/finite.h"
#include "edge.h"
#include "errors.h"
#include "face.h"
#include "profile_tessellation.h"
#include "surface.h"
#include "sweep_support.h"
#include "vertex.h"

namespace Facetrix {

namespace {

// The edges of one swept face by their place: along the previous ring (from i to i + 1), up at
// i + 1, back along the new ring (from i + 1 to i) and down at i. A face at the axis lacks one.
struct RingFace {
    Edge* along = nullptr;
    Edge* up = nullptr;
    Edge* back = nullptr;
    Edge* down = nullptr;
};

// The face of piece i between two rings; corners that coincide on the axis are given once.
RingFace sweptFace(Vertex* p0, Vertex* p1, Vertex* n1, Vertex* n0, Edge* alongPartner,
                   Edge* downPartner, Surface* surface, Body& body) {
    Vertex* corners[4] = {p0, p1, n1, n0};
    Edge* partners[4] = {alongPartner, nullptr, nullptr, downPartner};
    int role[4] = {0, 1, 2, 3};
    Vertex* v[4];
    Edge* pv[4];
    int r[4];
    int count = 0;
    for (int j = 0; j < 4; ++j) {
        if (corners[j] == corners[(j + 1) % 4])
            continue; // an edge along the axis: the face is a triangle
        v[count] = corners[j], pv[count] = partners[j], r[count] = role[j];
        ++count;
    }
    Edge* e[4];
    Face* f = new Face(v, nullptr, pv, count, 0, 0, &body, e);
    f->mpSurface = surface;
    f->mFlags |= kConvexFaceFlag;
    RingFace out;
    Edge** slot[4] = {&out.along, &out.up, &out.back, &out.down};
    for (int j = 0; j < count; ++j)
        *slot[r[j]] = e[j];
    return out;
}

} // namespace

Body Body::endpointRevolution(Point3d const* const points, PolygonVertexData** const data, int n,
                              Vector3d const& normal, double angle, int approx) {
    Transf3d::isError = 0;
    internal::requireFinite(angle, eAngleMustNotBeZero);
    if (angle >= kTwoPi - gEpsNor)
        angle = kTwoPi;
    if (approx < 4)
        throw eApproximationMustBeAtLeastFour;
    if (angle <= gEpsNor)
        throw eAngleMustNotBeZero;
    int steps = int(std::floor(approx * angle / kTwoPi + 0.5));
    if (steps < 1)
        steps = 1;
    const double stepAngle = angle / steps;
    const bool full = angle == kTwoPi;

    Point3d* localPoints = nullptr;
    Surface** surfaces = nullptr;
    int c = 0;
    Transf3d toModel;
    // The axis is read from the points: a missing polygon is refused before they are read.
    if (!points)
        throw eProfilePolygonPointerIsNull;
    if (n < 1)
        throw eProfilePolygomNustContainAtLeastOnePoint;
    internal::checkFinitePolygon(points, data, n, normal);
    const Line3d axis(points[0], points[n - 1] - points[0]);
    internal::prepareEndpointRevolution(points, data, n, axis, approx, normal, localPoints,
                                        surfaces, c, toModel);
    std::unique_ptr<Point3d[]> p(localPoints);
    std::unique_ptr<Surface*[]> s(surfaces);
    if (c < 3)
        throw eBadPolygon;

    Body body;
    internal::addSurfacesOnce(s.get(), c, body);
    // A step that moves even the point farthest from the axis by no more than gEpsAbs makes
    // side faces of no width.
    double farthest = 0.0;
    for (int i = 0; i < c; ++i)
        farthest = std::fmax(farthest, std::fabs(p[i].y));
    if (farthest * stepAngle <= gEpsAbs)
        throw eAngleMustNotBeZero;
    std::vector<Vertex*> first(c);
    for (int i = 0; i < c; ++i)
        first[i] = new Vertex(p[i], &body);
    const double cs = std::cos(stepAngle), sn = std::sin(stepAngle);

    std::vector<Vertex*> prev = first, next(c);
    std::vector<Point3d> ringPoints(p.get(), p.get() + c);
    std::vector<RingFace> firstStep(c - 1), lastStep(c - 1);
    for (int step = 0; step < steps; ++step) {
        const bool closing = full && step == steps - 1;
        next.front() = first.front();
        next.back() = first.back();
        for (int i = 1; i < c - 1; ++i) {
            if (closing) {
                next[i] = first[i];
                continue;
            }
            Point3d& q = ringPoints[i];
            q = Point3d(q.x, q.y * cs - q.z * sn, q.y * sn + q.z * cs);
            next[i] = new Vertex(q, &body);
        }
        Edge* previousUp = nullptr;
        for (int i = 0; i < c - 1; ++i) {
            Edge* alongPartner = step > 0 ? lastStep[i].back : nullptr;
            RingFace f = sweptFace(prev[i], prev[i + 1], next[i + 1], next[i], alongPartner,
                                   previousUp, s[i], body);
            previousUp = f.up;
            if (step == 0)
                firstStep[i] = f;
            lastStep[i] = f;
        }
        prev.swap(next);
    }

    if (full) {
        for (int i = 0; i < c - 1; ++i)
            lastStep[i].back->addPartner(firstStep[i].along);
    } else {
        // Start cap: back along the first ring from the last point, closed along the axis.
        std::vector<Vertex*> cap(c);
        std::vector<Edge*> partners(c, nullptr);
        for (int j = 0; j < c; ++j)
            cap[j] = first[c - 1 - j];
        for (int j = 0; j + 1 < c; ++j)
            partners[j] = firstStep[c - 2 - j].along;
        std::vector<Edge*> startEdges(c);
        new Face(cap.data(), nullptr, partners.data(), c, 0, 0, &body, startEdges.data());
        // End cap: along the last ring from the first point, closed along the axis.
        for (int j = 0; j + 1 < c; ++j)
            partners[j] = lastStep[j].back;
        partners[c - 1] = startEdges[c - 1];
        new Face(prev.data(), nullptr, partners.data(), c, 0, 0, &body, nullptr);
    }

    body.transform(toModel);
    if (body.volume() < 0.0)
        internal::turnOutsideIn(body);
    body.setAEFAndBEFFlags();
    return body;
}

} // namespace Facetrix
