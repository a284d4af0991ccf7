// The tessellation of a profile polygon: arcs and fillets become runs of points on their
// circles, each point remembering the datum of the piece that ends at it.
#include <vector>
#include "consts.h"
#include "core/finite.h"
#include "errors.h"
#include "profile.h"
#include "solids/profile_tessellation.h"

namespace Facetrix {
namespace internal {

namespace {
// One emitted point and the datum of the piece that ends at it (NULL for a straight piece).
struct Node {
    Point3d point;
    PolygonVertexData* datum;
};
} // namespace

void checkFinitePolygon(Point3d const* points, PolygonVertexData* const* data, int n,
                        Vector3d const& normal) {
    requireFinite(points, n, eBadPolygon);
    for (int i = 0; data && i < n; ++i) {
        const PolygonVertexData* d = data[i];
        if (d && (!isFinite(d->mBulge) || !isFinite(d->mCircle.mRadius) ||
                  (d->mType == PolygonVertexData::eArc3d && !isFinite(d->mCircle))))
            throw eBadPolygon;
    }
    if (!isFinite(normal))
        throw eBadNormal;
}

void tessellatePolygon(Point3d const* points, PolygonVertexData* const* data, int n,
                       Vector3d const& normal, Point3d*& outPoints, PolygonVertexData**& outData,
                       int& outCount, Plane& outPlane) {
    outPoints = nullptr;
    outData = nullptr;
    outCount = 0;
    outPlane = Plane();
    if (!points)
        throw ePolygonPointerIsNull;
    checkFinitePolygon(points, data, n, normal);
    completeVertexData(points, data, n, normal);

    std::vector<Node> nodes;
    std::vector<Point3d> arc;
    int start = -1;          // the node the output begins at, once known
    bool startAtEnd = false; // the start is the node emitted last overall
    Point3d last = n > 0 ? points[n - 1] : Point3d(0.0, 0.0, 0.0);
    for (int i = 0; i < n; ++i) {
        Point3d cur = points[i];
        if (n >= 3 && last.distSqrd(cur) <= gEpsAbsSqrd)
            continue;
        // The datum of the piece that ends here; a fillet of the previous vertex was emitted
        // with that vertex, so its straight remainder ends here without datum.
        PolygonVertexData* d = nullptr;
        if (data) {
            if (data[i] && data[i]->mType == PolygonVertexData::eFilletByRadius) {
                d = data[i];
            } else {
                PolygonVertexData* before = data[(i - 1 + n) % n];
                if (before && before->mType != PolygonVertexData::eFilletByRadius)
                    d = before;
            }
        }
        const size_t emittedBefore = nodes.size();
        int filletStart = -1;
        bool filletStartDropped = false;
        if (!carriesArc(d)) {
            nodes.push_back({cur, nullptr});
        } else {
            if (d->mApprox < 4)
                throw eApproximationMustBeAtLeastFour;
            if (d->mType == PolygonVertexData::eFilletByRadius) {
                const Point3d next =
                    i < n - 1 ? points[i + 1] : (nodes.empty() ? points[0] : nodes[0].point);
                Point3d s, e;
                filletTangentPoints(d->mCircle, last, cur, next, s, e);
                if (s.dist(last) <= gEpsAbs) {
                    filletStartDropped = true;
                } else {
                    filletStart = int(nodes.size());
                    nodes.push_back({s, nullptr});
                    last = s;
                }
                cur = e;
            }
            arc.resize(d->mApprox + 2);
            const int count = d->mCircle.tessellate(d->mApprox, 1, last, cur, arc.data());
            for (int k = 1; k < count; ++k)
                nodes.push_back({arc[k], d});
        }
        if (start < 0 && !startAtEnd && nodes.size() > emittedBefore) {
            if (filletStartDropped)
                startAtEnd = true;
            else
                start = filletStart >= 0 ? filletStart : int(nodes.size()) - 1;
        }
        last = cur;
    }
    if (startAtEnd)
        start = int(nodes.size()) - 1;
    // A fillet of the last vertex that uses up the closing side ends on the point that the
    // first vertex emitted first: one point, and the arc's datum goes with it.
    if (n >= 3 && nodes.size() > 1 && nodes.back().point.distSqrd(nodes[0].point) <= gEpsAbsSqrd) {
        nodes[0].datum = nodes.back().datum;
        if (start == int(nodes.size()) - 1)
            start = 0;
        nodes.pop_back();
    }
    const int count = int(nodes.size());
    if (count > 0) {
        outPoints = new Point3d[count];
        outData = new PolygonVertexData*[count];
        for (int k = 0; k < count; ++k) {
            outPoints[k] = nodes[(start + k) % count].point;
            outData[k] = nodes[(start + k + 1) % count].datum;
        }
    }
    outCount = count;
    if (normal.lengthSqrd() > gEpsNorSqrd)
        outPlane = Plane(outPoints, outCount);
    const ErrorCode finding = checkPolygon(outPoints, outCount, outPlane, normal);
    if (finding != eOk) {
        delete[] outPoints;
        delete[] outData;
        outPoints = nullptr;
        outData = nullptr;
        outCount = 0;
        throw finding;
    }
}

} // namespace internal
} // namespace Facetrix
