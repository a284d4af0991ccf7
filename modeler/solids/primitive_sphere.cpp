// The facetted sphere: polar triangle fans and bands of quads between rings of latitude.
#include <cmath>
#include <vector>
#include "body.h"
#include "edge.h"
#include "errors.h"
#include "core/finite.h"
#include "face.h"
#include "surface.h"
#include "vertex.h"
#include "solids/primitive_faces.h"

namespace Facetrix {

// Builds the sphere about the origin and moves it to the center at the end. A meridian point is
// turned step by step from the north pole, each position is spun about Z into a ring of vertices,
// and the facet builder joins each ring to the one before, so bands must be made from north to
// south.
Body Body::sphere(const Point3d& center, double radius, int approx) {
    if (!internal::isFinite(radius) || radius <= gEpsAbs)
        throw eRadiusMustBePositive;
    if (approx < 4)
        throw eApproximationMustBeAtLeastFour;
    internal::requireFinite(center, eBadInput);
    Body body;
    Surface* surface = new SphereSurface(Point3d::kNull, radius, approx, &body);
    Vertex* north = new Vertex(Point3d(0.0, 0.0, radius), &body);
    Vertex* south = new Vertex(Point3d(0.0, 0.0, -radius), &body);

    const double step = kTwoPi / approx;
    const double c = std::cos(step), s = std::sin(step);
    // Rounded up, so an odd approx gets a narrower last band: 5 gives 3 bands with rings at 72 and
    // 144 degrees, leaving 36 to the pole. As approx is at least 4, the first band is never also
    // the last.
    const int bands = (approx + 1) / 2;
    internal::FacetBands facets(body, surface, approx);
    std::vector<Vertex*> previous(approx, north), current(approx);
    double my = 0.0, mz = radius; // the meridian point in the YZ plane
    for (int b = 0; b < bands; ++b) {
        const bool last = b == bands - 1;
        if (last) {
            current.assign(approx, south);
        } else {
            const double ny = my * c + mz * s;
            mz = mz * c - my * s;
            my = ny;
            double x = 0.0, y = my;
            for (int j = 0; j < approx; ++j) {
                current[j] = new Vertex(Point3d(x, y, mz), &body);
                const double nx = x * c - y * s;
                y = y * c + x * s;
                x = nx;
            }
        }
        if (b == 0)
            facets.northCap(north, current);
        else if (last)
            facets.southCap(previous, south);
        else
            facets.quads(previous, current, false);
        previous = current;
    }
    body.translate(center - Point3d::kNull);
    body.setFaceFlags(eOn, kConvexFaceFlag);
    return body;
}

} // namespace Facetrix
