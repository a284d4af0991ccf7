// The facetted torus: bands of quads around the tube, built about the Z axis and then placed.
#include <cmath>
#include <vector>
#include "body.h"
#include "errors.h"
#include "core/finite.h"
#include "surface.h"
#include "vertex.h"
#include "solids/primitive_faces.h"

namespace Facetrix {

Body Body::torus(const Line3d& axis, double majorRadius, double minorRadius, int majorApprox,
                 int minorApprox) {
    if (!internal::isFinite(majorRadius) || !internal::isFinite(minorRadius) ||
        majorRadius <= gEpsAbs || minorRadius <= gEpsAbs)
        throw eRadiusMustBePositive;
    if (majorRadius - gEpsAbs <= minorRadius)
        throw eMajorRadiusMustBeGreaterThanMinorRadius;
    if (majorApprox < 4 || minorApprox < 4)
        throw eApproximationMustBeAtLeastFour;
    if (!internal::isFinite(axis) || axis.mVector.lengthSqrd() <= gEpsNorSqrd)
        throw eBadAxis;
    Body body;
    Surface* surface =
        new TorusSurface(Line3d::kZAxis, majorRadius, minorRadius, majorApprox, minorApprox, &body);

    // Ring positions: the tube point turned in the YZ plane once per ring, the ring point
    // turned about +Z once per vertex.
    const double tubeStep = kTwoPi / minorApprox, ringStep = kTwoPi / majorApprox;
    const double tc = std::cos(tubeStep), ts = std::sin(tubeStep);
    const double rc = std::cos(ringStep), rs = std::sin(ringStep);
    std::vector<std::vector<Point3d>> points(minorApprox, std::vector<Point3d>(majorApprox));
    double ty = 0.0, tz = minorRadius;
    for (int k = 0; k < minorApprox; ++k) {
        double x = 0.0, y = majorRadius + ty;
        for (int j = 0; j < majorApprox; ++j) {
            points[k][j] = Point3d(x, y, tz);
            const double nx = x * rc - y * rs;
            y = y * rc + x * rs;
            x = nx;
        }
        const double ny = ty * tc + tz * ts;
        tz = tz * tc - ty * ts;
        ty = ny;
    }

    // Vertex (0, 0) first; the first band makes ring 0 and ring 1 face by face, every later
    // band its far ring.
    std::vector<std::vector<Vertex*>> rings(minorApprox, std::vector<Vertex*>(majorApprox));
    rings[0][0] = new Vertex(points[0][0], &body);
    for (int j = 0; j + 1 < majorApprox; ++j) {
        rings[0][j + 1] = new Vertex(points[0][j + 1], &body);
        if (j == 0)
            rings[1][0] = new Vertex(points[1][0], &body);
        rings[1][j + 1] = new Vertex(points[1][j + 1], &body);
    }
    for (int k = 2; k < minorApprox; ++k)
        for (int j = 0; j < majorApprox; ++j)
            rings[k][j] = new Vertex(points[k][j], &body);

    internal::FacetBands facets(body, surface, majorApprox);
    for (int k = 0; k < minorApprox; ++k) {
        const bool closing = k == minorApprox - 1;
        facets.quads(rings[k], rings[closing ? 0 : k + 1], closing);
    }
    body.transform(Transf3d(axis));
    body.setFaceFlags(eOn, kConvexFaceFlag);
    return body;
}

} // namespace Facetrix
