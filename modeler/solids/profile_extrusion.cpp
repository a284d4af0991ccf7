// The straight extrusion of a profile polygon: a bottom cap in profile order, a top cap against
// it, and one side face per piece of the tessellated profile.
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

Body Body::extrusion(Point3d const* const points, PolygonVertexData** const data, int n,
                     Vector3d const& normal, Vector3d const& vector) {
    Transf3d::isError = 0;
    Vector3d v = vector;
    Point3d apex;
    Point3d* localPoints = nullptr;
    Surface** surfaces = nullptr;
    int c = 0;
    Transf3d toModel;
    internal::prepareExtrusionOrPyramid(points, data, n, normal, 1, v, apex, localPoints, surfaces,
                                        c, toModel);
    std::unique_ptr<Point3d[]> p(localPoints);
    std::unique_ptr<Surface*[]> s(surfaces);

    Body body;
    internal::addSurfacesOnce(s.get(), c, body);
    std::vector<Vertex*> bottom(c), top(c);
    for (int k = 0; k < c; ++k) {
        bottom[k] = new Vertex(p[k], &body);
        top[k] = new Vertex(p[k] + v, &body);
    }
    // The top loop runs against the profile: top edge k goes from top vertex k to k - 1.
    std::vector<Vertex*> topLoop(c);
    for (int k = 0; k < c; ++k)
        topLoop[k] = top[(c - k) % c];
    std::vector<Edge*> bottomEdges(c), topLoopEdges(c);
    new Face(bottom.data(), nullptr, nullptr, c, 0, 0, &body, bottomEdges.data());
    new Face(topLoop.data(), nullptr, nullptr, c, 0, 0, &body, topLoopEdges.data());

    internal::SideFaceRing sides(body);
    for (int k = 0; k < c; ++k) {
        const int k1 = (k + 1) % c;
        // bottom k+1 -> bottom k -> top k -> top k+1
        Vertex* corners[4] = {bottom[k1], bottom[k], top[k], top[k1]};
        sides.add(corners, 4, bottomEdges[k], topLoopEdges[(c - k1) % c], s[k]);
    }
    sides.close();

    // The bottom cap follows the profile; when that faces along the vector it faces inward.
    if (Plane(p.get(), c).mNormal % v > 0.0)
        internal::turnOutsideIn(body);
    body.setAEFAndBEFFlags();
    body.transform(toModel);
    return body;
}

} // namespace Facetrix
