// The convex hull of a point set: the points within gEpsAbs of one kept count once, the hull's
// faces come from the incremental hull of hull_polygons.h (coplanar triangles merged into
// polygons), and the faces' edges are partnered through a table of the edges by their ends.
// Where the incremental hull cannot close, gift wrapping (hull_gift_wrap.cpp) builds it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>
#include "body.h"
#include "core/finite.h"
#include "edge.h"
#include "errors.h"
#include "face.h"
#include "vertex.h"
#include "solids/hull_polygons.h"
#include "solids/hull_support.h"
#include "topology/topology_internal.h"

namespace Facetrix {

namespace {

using internal::kHullMark;

// The cell of a coordinate on a grid of gEpsAbs, clamped so that any double has one.
int64_t hullCell(double v) {
    const double c = std::floor(v / gEpsAbs);
    const double limit = 4.0e18;
    if (c >= limit)
        return int64_t(limit);
    if (c <= -limit)
        return -int64_t(limit);
    return c == c ? int64_t(c) : 0;
}

uint64_t hullCellKey(int64_t cy, int64_t cz) {
    return uint64_t(cy) * 0x9E3779B97F4A7C15ull ^ uint64_t(cz);
}

// Partners every edge with the edge running back along it. The edges are filed with their
// end's index by their start's (indices held in Vertex::mIndex) and, within one start, sorted
// by the end's, so that the way back from b to a is a binary search among b's edges.
void hullLinkEdges(const Body& body, int vertices) {
    using Filed = std::pair<int, Edge*>; // the end's index, the edge
    std::vector<int> start(size_t(vertices) + 1, 0);
    internal::forEachBodyEdge(body, [&](Edge* e) { ++start[size_t(e->mpVertex->mIndex) + 1]; });
    for (size_t v = 0; v < size_t(vertices); ++v)
        start[v + 1] += start[v];
    std::vector<Filed> from(size_t(start.back()));
    std::vector<int> filled(start.begin(), start.end() - 1);
    internal::forEachBodyEdge(body, [&](Edge* e) {
        from[size_t(filled[size_t(e->mpVertex->mIndex)]++)] = {e->mpNext->mpVertex->mIndex, e};
    });
    auto byEnd = [](const Filed& l, const Filed& r) { return l.first < r.first; };
    for (size_t v = 0; v < size_t(vertices); ++v)
        std::sort(from.begin() + start[v], from.begin() + start[v + 1], byEnd);
    internal::forEachBodyEdge(body, [&](Edge* e) {
        if (e->mpPartner != e)
            return;
        const int a = e->mpVertex->mIndex, b = e->mpNext->mpVertex->mIndex;
        const auto first = from.begin() + start[size_t(b)];
        const auto last = from.begin() + start[size_t(b) + 1];
        const auto back = std::lower_bound(first, last, Filed(a, nullptr), byEnd);
        if (back != last && back->first == a && back->second->mpPartner == back->second)
            e->addPartner(back->second);
    });
}

// Deletes the points that no face uses; the used ones keep the mark.
void hullRemoveUnusedVertices(Body& body) {
    body.setVertexFlags(eOn, kHullMark);
    internal::forEachBodyEdge(body, [](Edge* e) { e->mpVertex->setFlagOff(kHullMark); });
    body.deleteMarkedVertices(kHullMark);
    body.setVertexFlags(eOn, kHullMark);
}

} // namespace

namespace internal {

// The kept points are chained by
// their (y, z) cell on a grid of gEpsAbs, newest (largest x) first, so that a point meets only
// the kept points of the nine cells around it whose x lies within gEpsAbs below its own.
void hullLoadPoints(Body& body, const Point3d* points, int count) {
    if (!points || count < 4)
        throw eAtLeast4NonCoplanarPointsRequired;
    std::vector<int> order(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
        order[static_cast<size_t>(k)] = k;
    std::stable_sort(order.begin(), order.end(),
                     [&](int l, int r) { return points[l].x < points[r].x; });
    std::unordered_map<uint64_t, int> newest; // cell key -> last kept point in it
    newest.reserve(static_cast<size_t>(count));
    std::vector<int> older; // kept point -> the kept point before it in its cell, or -1
    std::vector<const Point3d*> kept;
    for (int k : order) {
        const Point3d& p = points[k];
        const int64_t cy = hullCell(p.y), cz = hullCell(p.z);
        bool duplicate = false;
        for (int64_t dy = -1; dy <= 1 && !duplicate; ++dy)
            for (int64_t dz = -1; dz <= 1 && !duplicate; ++dz) {
                const auto cell = newest.find(hullCellKey(cy + dy, cz + dz));
                if (cell == newest.end())
                    continue;
                for (int w = cell->second; w >= 0 && kept[size_t(w)]->x >= p.x - gEpsAbs;
                     w = older[size_t(w)])
                    if (kept[size_t(w)]->distRect(p) <= gEpsAbs) {
                        duplicate = true;
                        break;
                    }
            }
        if (duplicate)
            continue;
        int& head = newest.emplace(hullCellKey(cy, cz), -1).first->second;
        older.push_back(head);
        head = int(kept.size());
        kept.push_back(&p);
        Vertex* v = new Vertex(p, &body);
        v->mpAux = nullptr;
    }
    if (kept.size() < 4)
        throw eAtLeast4NonCoplanarPointsRequired;
}

void hullCheckClosed(const Body& body) {
    internal::forEachBodyEdge(body, [](Edge* e) {
        const Edge* p = e->mpPartner;
        if (p == e || p->mpPartner != e || p->mpVertex != e->mpNext->mpVertex ||
            p->mpNext->mpVertex != e->mpVertex)
            throw eAtLeast4NonCoplanarPointsRequired;
    });
}

} // namespace internal

namespace {

// The hull made of the incremental hull's polygons on the kept points.
Body incrementalHull(const Point3d* points, int count) {
    Body body;
    internal::hullLoadPoints(body, points, count);
    std::vector<Vertex*> vertices;
    std::vector<Point3d> kept;
    for (Vertex* v = body.mpVertexList; v; v = v->mpNext) {
        v->mIndex = int(vertices.size());
        vertices.push_back(v);
        kept.push_back(v->mPoint);
    }
    std::vector<Vertex*> corners;
    for (const std::vector<int>& polygon : internal::hullPolygons(kept)) {
        corners.clear();
        for (int i : polygon)
            corners.push_back(vertices[static_cast<size_t>(i)]);
        Face* face = new Face(&body);
        makeEdgeLoop(corners.data(), nullptr, nullptr, static_cast<int>(corners.size()), 0, face,
                     nullptr);
        face->plane();
    }
    hullLinkEdges(body, int(vertices.size()));
    internal::hullCheckClosed(body);
    return body;
}

} // namespace

Body Body::convexHull(Point3d const* const points, int count) {
    internal::requireFinite(points, count, eBadInput);
    Body body;
    try {
        body = incrementalHull(points, count);
    } catch (ErrorCode code) {
        // Points that lie within gEpsAbs of coplanar can leave a point just beyond a face
        // seeing faces with no single horizon; wrapping decides each face anew from the plane
        // turned about an edge, so a point set that spans a solid still has a hull.
        if (code != eAtLeast4NonCoplanarPointsRequired || !points || count < 4)
            throw;
        body = internal::giftWrapHull(points, count);
    }
    hullRemoveUnusedVertices(body);
    body.setFaceFlags(eOn, kConvexFaceFlag);
    return body;
}

Body Body::convexHull() const {
    std::vector<Point3d> points;
    for (const Vertex* v = mpVertexList; v; v = v->mpNext)
        points.push_back(v->mPoint);
    return convexHull(points.data(), static_cast<int>(points.size()));
}

} // namespace Facetrix
