// picking.cpp - the vertex, edge, face or body under a point of the last hidden-line display's
// drawing, found on the grid that display left behind; what lies nearest the viewer wins.
#include <cmath>
#include <cstdint>
#include <vector>
#include "body.h"
#include "core/finite.h"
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

// The pick square on the grid: centre (gx, gy), half sizes (ax, ay) of at least one unit, all
// whole numbers held as doubles, so that a square far beyond the grid keeps its place.
struct PickSquare {
    double gx, gy, ax, ay;
    bool holds(const IntPoint3d& p) const {
        return std::fabs(p.x - gx) <= ax && std::fabs(p.y - gy) <= ay;
    }
    // Whether the square meets the grid, which holds every grid point of the display.
    bool meetsGrid() const {
        return gx - ax <= kGridHalfRange && gx + ax >= -kGridHalfRange &&
               gy - ay <= kGridHalfRange && gy + ay >= -kGridHalfRange;
    }
    // Whether the centre lies on the grid, where a face can cover it.
    bool centreOnGrid() const {
        return std::fabs(gx) <= kGridHalfRange && std::fabs(gy) <= kGridHalfRange;
    }
};

// The pick square of a view point and aperture, wherever it lies.
// @throw ePickingNotPossible without a grid, eBadInput for a negative, NaN or infinite aperture
// or a NaN or infinite point.
PickSquare gridPick(const Point3d& point, double aperture) {
    if (gGridScale.x == 0 || gGridScale.y == 0)
        throw ePickingNotPossible;
    if (!(aperture >= 0) || !internal::isFinite(aperture) || !internal::isFinite(point.x) ||
        !internal::isFinite(point.y))
        throw eBadInput;
    // Halves round away from zero, as roundHalfAway does on the grid.
    PickSquare s{std::round((point.x - gGridOrigin.x) / gGridScale.x),
                 std::round((point.y - gGridOrigin.y) / gGridScale.y),
                 std::round(std::fabs(aperture / gGridScale.x)),
                 std::round(std::fabs(aperture / gGridScale.y))};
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
    if (!sq.meetsGrid())
        return nullptr;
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
    if (!sq.meetsGrid())
        return nullptr;
    for (const Body* b = this; b; b = b->next())
        for (Face* f = b->faceList(); f; f = f->next())
            internal::forEachLoopEdge(f->edgeLoop(), [&](Edge* use) {
                const Vertex* vq = use->vertex();
                const Vertex* vr = use->next()->vertex();
                if (use->isFlagOff(kDisplayedEdgeFlag) || !isPickable(vq) || !isPickable(vr))
                    return;
                const IntPoint3d& q = vq->mGridPoint;
                const IntPoint3d& r = vr->mGridPoint;
                if (r.y < q.y || r.y < sq.gy - sq.ay || q.y > sq.gy + sq.ay)
                    return;
                const double right = sq.gx + sq.ax, left = sq.gx - sq.ax;
                if ((q.x > right && r.x > right) || (q.x < left && r.x < left))
                    return;
                const double dx = double(r.x) - q.x, dy = double(r.y) - q.y, dz = double(r.z) - q.z;
                const double ty = dy == 0 ? 1e30 : (sq.gy - q.y) / dy;
                const double tx = dx == 0 ? 1e30 : (sq.gx - q.x) / dx;
                const double hx = std::fabs((sq.gx - q.x) - dx * ty);
                const double hy = std::fabs((sq.gy - q.y) - dy * tx);
                if (!(hx <= sq.ax || hy <= sq.ay))
                    return;
                const double t = hx / sq.ax <= hy / sq.ay ? ty : tx;
                const double depth = std::round(q.z + dz * t);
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
    // Every face lies on the grid, so none covers a point beyond it.
    if (!sq.centreOnGrid())
        return nullptr;
    const int gx = int(sq.gx), gy = int(sq.gy);
    for (const Body* b = this; b; b = b->next())
        for (Face* f = b->faceList(); f; f = f->next()) {
            if (f->isFlagOff(kFrontFaceFlag) || !f->edgeLoop() || !loopIsGridded(f))
                continue;
            const IntInterval3d& box = f->projInterval();
            if (box.lower.x > sq.gx + sq.ax || box.upper.x < sq.gx - sq.ax ||
                box.lower.y > sq.gy + sq.ay || box.upper.y < sq.gy - sq.ay)
                continue;
            int depth = 0;
            if (testGridPointAgainstFace(gx, gy, bestDepth, f, &depth) > 0) {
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
