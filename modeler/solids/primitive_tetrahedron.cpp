// The tetrahedron on four points, built face by face with the make-edge operator.
#include "body.h"
#include "coplanar.h"
#include "edge.h"
#include "errors.h"
#include "core/finite.h"
#include "face.h"
#include "vertex.h"

namespace Facetrix {

Body Body::tetrahedron(const Point3d& p1, const Point3d& p2, const Point3d& p3, const Point3d& p4) {
    const Point3d corners[4] = {p1, p2, p3, p4};
    internal::requireFinite(corners, 4, eBadInput);
    if (areCoplanar(p1, p2, p3, p4))
        throw ePointsAreCoplanar;
    Body body;
    Vertex* v1 = new Vertex(p1, &body);
    Vertex* v2 = new Vertex(p2, &body);
    Vertex* v3 = new Vertex(p3, &body);
    Vertex* v4 = new Vertex(p4, &body);
    // Swapping the first two corners of a left-handed set keeps every face facing outward.
    const double s = ((p3 - p1) * (p4 - p1)) % (p2 - p1);
    Vertex* a = s >= 0.0 ? v1 : v2;
    Vertex* b = s >= 0.0 ? v2 : v1;
    Face* f0 = new Face(&body);
    Face* f1 = new Face(&body);
    Face* f2 = new Face(&body);
    Face* f3 = new Face(&body);
    me(f0, f1, b, a);
    me(f0, f2, v3, b);
    me(f0, f3, a, v3);
    me(f1, f2, b, v4);
    me(f2, f3, v3, v4);
    me(f3, f1, a, v4);
    return body;
}

} // namespace Facetrix
