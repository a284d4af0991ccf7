// picking.cpp - the vertex, edge, face or body under a point of the last hidden-line display's
// drawing, found on the grid that display left behind; what lies nearest the viewer wins.
#include <cmath>
#include <cstdint>
#include <vector>
#include "body.h"
#include "draw/hidden_line_state.h"
#include "draw/pick_state.h"
#include "edge.h"
#include "errors.h"
#include "face.h"
#include "topology/loop_walks.h"
#include "vertex.h"

namespace Facetrix {

namespace {

// The vertices of the last display in an open-addressed table of at least twice their number
// (empty slots NULL): one array filled per display instead of a node allocated per vertex.
class VertexSet {
  public:
    void assign(const Body* list) {
        size_t count = 0;
        for (const Body* b = list; b; b = b->next())
            count += size_t(b->vertexCount());
        mBits = 4;
        while ((size_t(1) << mBits) < 2 * count)
            ++mBits;
        mSlots.assign(size_t(1) << mBits, nullptr);
        for (const Body* b = list; b; b = b->next())
            for (const Vertex* v = b->vertexList(); v; v = v->next())
                mSlots[find(v)] = v;
    }
    bool holds(const Vertex* v) const { return !mSlots.empty() && mSlots[find(v)] == v; }

  private:
    // The slot of v, or the empty slot where it would go.
    size_t find(const Vertex* v) const {
        const size_t mask = mSlots.size() - 1;
        size_t k = size_t((uint64_t(reinterpret_cast<uintptr_t>(v)) * 0x9E3779B97F4A7C15ull) >>
                          (64 - mBits));
        while (mSlots[k] && mSlots[k] != v)
            k = (k + 1) & mask;
        return k;
    }

    int mBits = 4;
    std::vector<const Vertex*> mSlots;
};

VertexSet& gridded() {
    static VertexSet vertices;
    return vertices;
}

// The pick square on the grid: centre (gx, gy), half sizes (ax, ay) of at least one unit.
struct PickSquare {
    int gx, gy, ax, ay;
    bool holds(const IntPoint3d& p) const {
        return std::fabs(double(p.x) - gx) <= ax && std::fabs(double(p.y) - gy) <= ay;
    }
};

// The pick square of a view point and aperture. The square must lie inside the range of int,
// so that its centre, half sizes and sides are all ints.
// @throw ePickingNotPossible without a grid, eBadInput for a negative or undefined aperture or
// a square beyond that range.
PickSquare gridPick(const Point3d& point, double aperture) {
    if (gGridScale.x == 0 || gGridScale.y == 0)
        throw ePickingNotPossible;
    const double gx = (point.x - gGridOrigin.x) / gGridScale.x;
    const double gy = (point.y - gGridOrigin.y) / gGridScale.y;
    const double ax = std::fabs(aperture / gGridScale.x), ay = std::fabs(aperture / gGridScale.y);
    const double limit = 2147483646.0;
    if (!(aperture >= 0) || !(std::fabs(gx) + ax <= limit) || !(std::fabs(gy) + ay <= limit))
        throw eBadInput;
    PickSquare s{roundHalfAway(gx), roundHalfAway(gy), roundHalfAway(ax), roundHalfAway(ay)};
    // An aperture below one grid unit is taken as one unit, so that the ratios of the edge
    // pick stay defined.
    s.ax = s.ax < 1 ? 1 : s.ax;
    s.ay = s.ay < 1 ? 1 : s.ay;
    return s;
}

void clearOwner(Body** owner) {
    if (owner)
        *owner = nullptr;
}

// Whether every vertex of the face's loop is on the grid of the last display.
bool loopIsGridded(const Face* f) {
    return !internal::findLoopEdge(f->edgeLoop(),
                                   [](const Edge* e) { return !isPickable(e->vertex()); });
}

} // namespace

void notePickableVertices(const Body* list) {
    gridded().assign(list);
}

bool isPickable(const Vertex* v) {
    return gridded().holds(v);
}

Vertex* Body::pickVertex(const Point3d& point, double aperture, Body** owner) const {
    clearOwner(owner);
    const PickSquare sq = gridPick(point, aperture);
    Vertex* best = nullptr;
    for (const Body* b = this; b; b = b->next())
        for (Vertex* v = b->vertexList(); v; v = v->next())
            if (isPickable(v) && sq.holds(v->mGridPoint) &&
                (!best || v->mGridPoint.z > best->mGridPoint.z)) {
                best = v;
                if (owner)
                    *owner = const_cast<Body*>(b);
            }
    return best;
}

Edge* Body::pickEdge(const Point3d& point, double aperture, Body** owner) const {
    clearOwner(owner);
    const PickSquare sq = gridPick(point, aperture);
    Edge* best = nullptr;
    double bestDepth = 0;
    for (const Body* b = this; b; b = b->next())
        for (Face* f = b->faceList(); f; f = f->next())
            internal::forEachLoopEdge(f->edgeLoop(), [&](Edge* use) {
                const Vertex* vq = use->vertex();
                const Vertex* vr = use->next()->vertex();
                if (use->isFlagOff(kDisplayedEdgeFlag) || !isPickable(vq) || !isPickable(vr))
                    return;
                const IntPoint3d& q = vq->mGridPoint;
                const IntPoint3d& r = vr->mGridPoint;
                if (r.y < q.y || double(r.y) < double(sq.gy) - sq.ay ||
                    double(q.y) > double(sq.gy) + sq.ay)
                    return;
                const double right = double(sq.gx) + sq.ax, left = double(sq.gx) - sq.ax;
                if ((q.x > right && r.x > right) || (q.x < left && r.x < left))
                    return;
                const double dx = double(r.x) - q.x, dy = double(r.y) - q.y, dz = double(r.z) - q.z;
                const double ty = dy == 0 ? 1e30 : (double(sq.gy) - q.y) / dy;
                const double tx = dx == 0 ? 1e30 : (double(sq.gx) - q.x) / dx;
                const double hx = std::fabs((double(sq.gx) - q.x) - dx * ty);
                const double hy = std::fabs((double(sq.gy) - q.y) - dy * tx);
                if (!(hx <= sq.ax || hy <= sq.ay))
                    return;
                const double t = hx / sq.ax <= hy / sq.ay ? ty : tx;
                const double depth = roundHalfAway(q.z + dz * t);
                if (!best || depth > bestDepth) {
                    best = use;
                    bestDepth = depth;
                    if (owner)
                        *owner = const_cast<Body*>(b);
                }
            });
    return best;
}

Face* Body::pickFace(const Point3d& point, double aperture, Body** owner) const {
    clearOwner(owner);
    const PickSquare sq = gridPick(point, aperture);
    Face* best = nullptr;
    int bestDepth = -2147483647 - 1;
    for (const Body* b = this; b; b = b->next())
        for (Face* f = b->faceList(); f; f = f->next()) {
            if (f->isFlagOff(kFrontFaceFlag) || !f->edgeLoop() || !loopIsGridded(f))
                continue;
            const IntInterval3d& box = f->projInterval();
            if (double(box.lower.x) > double(sq.gx) + sq.ax ||
                double(box.upper.x) < double(sq.gx) - sq.ax ||
                double(box.lower.y) > double(sq.gy) + sq.ay ||
                double(box.upper.y) < double(sq.gy) - sq.ay)
                continue;
            int depth = 0;
            if (testGridPointAgainstFace(sq.gx, sq.gy, bestDepth, f, &depth) > 0) {
                best = f;
                bestDepth = depth;
                if (owner)
                    *owner = const_cast<Body*>(b);
            }
        }
    return best;
}

Body* Body::pickBody(const Point3d& point, double aperture) const {
    Body* owner = nullptr;
    pickFace(point, aperture, &owner);
    return owner;
}

} // namespace Facetrix
