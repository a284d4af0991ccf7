// The pyramid over a profile polygon: the base in profile order and one triangle per piece of
// the tessellated profile up to the apex.
#include <memory>
#include <vector>
#include "body.h"
#include "edge.h"
#include "face.h"
#include "profile_tessellation.h"
#include "surface.h"
#include "sweep_support.h"
#include "vertex.h"

namespace Facetrix {

Body Body::pyramid(Point3d const* const points, PolygonVertexData** const data, int n,
                   Vector3d const& normal, Point3d const& apex) {
    Transf3d::isError = 0;
    Vector3d v;
    Point3d localApex = apex;
    Point3d* localPoints = nullptr;
    Surface** surfaces = nullptr;
    int c = 0;
    Transf3d toModel;
    internal::prepareExtrusionOrPyramid(points, data, n, normal, 0, v, localApex, localPoints,
                                        surfaces, c, toModel);
    std::unique_ptr<Point3d[]> p(localPoints);
    std::unique_ptr<Surface*[]> s(surfaces);

    Body body;
    internal::addSurfacesOnce(s.get(), c, body);
    Vertex* top = new Vertex(localApex, &body);
    std::vector<Vertex*> ring(c);
    for (int k = 0; k < c; ++k)
        ring[k] = new Vertex(p[k], &body);
    std::vector<Edge*> baseEdges(c);
    Face* base = new Face(ring.data(), nullptr, nullptr, c, 0, 0, &body, baseEdges.data());

    internal::SideFaceRing sides(body);
    for (int k = 0; k < c; ++k) {
        // vertex k+1 -> vertex k -> apex
        Vertex* corners[3] = {ring[(k + 1) % c], ring[k], top};
        sides.add(corners, 3, baseEdges[k], nullptr, s[k]);
    }
    sides.close();

    body.transform(toModel);
    // The base follows the profile; an apex on the side it faces puts it inside.
    if (base->plane().dist(apex) > 0.0)
        internal::turnOutsideIn(body);
    body.setAEFAndBEFFlags();
    return body;
}

} // namespace Facetrix
