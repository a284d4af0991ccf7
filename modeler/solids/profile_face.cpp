// The planar face built from a profile polygon with arcs and fillets.
#include <cmath>
#include <memory>
#include <vector>
#include "body.h"
#include "curve.h"
#include "errors.h"
#include "core/finite.h"
#include "face.h"
#include "solids/profile_tessellation.h"
#include "vertex.h"

namespace Facetrix {

// Tessellates the profile, creates one vertex per resulting point and passes the loop to
// buildFaceFromArrays. The caller's data are written to on the way: each datum that is present
// gets a new circle curve in mpCurve.
Face::Face(Point3d const* const points, PolygonVertexData** const data, int n,
           Vector3d const& normal, int loopType, int split, Body* body)
    : Face() {
    if (!points || n < 1)
        throw eBadPolygon;
    internal::checkFinitePolygon(points, data, n, normal);
    const Plane plane =
        normal.lengthSqrd() > gEpsNorSqrd ? Plane(points, n, normal) : Plane(points, n);
    if (std::fabs(plane.mNormal.length() - 1.0) >= gEpsNor)
        throw eBadNormal;
    Point3d* tessPoints = nullptr;
    PolygonVertexData** tessData = nullptr;
    int count = 0;
    Plane tessPlane;
    // Takes the plane's unit normal instead of the caller's, because arcs by radius or bulge
    // cannot be completed with a null normal.
    internal::tessellatePolygon(points, data, n, plane.mNormal, tessPoints, tessData, count,
                                tessPlane);
    std::unique_ptr<Point3d[]> ownPoints(tessPoints);
    std::unique_ptr<PolygonVertexData*[]> ownData(tessData);
    // Must follow the tessellation, which completes mCircle, and precede the loop below, which
    // reads mpCurve through tessData. The edges of one arc thus share one curve.
    if (data)
        for (int i = 0; i < n; ++i)
            if (data[i])
                data[i]->mpCurve = new CircleCurve(data[i]->mCircle, data[i]->mApprox, body);
    std::vector<Vertex*> vertices(count);
    std::vector<Curve*> curves(count);
    for (int k = 0; k < count; ++k) {
        vertices[k] = new Vertex(tessPoints[k], body);
        curves[k] = tessData[k] ? tessData[k]->mpCurve : nullptr;
    }
    buildFaceFromArrays(vertices.data(), curves.data(), nullptr, count, loopType, split, body,
                        nullptr);
}

} // namespace Facetrix
