// Searches of a body: faces in a plane, a vertex at a point, the extreme vertices along a
// direction, and whether one profile lies in front of another.
#include <cmath>
#include "body.h"
#include "consts.h"
#include "core/finite.h"
#include "edge.h"
#include "errors.h"
#include "face.h"
#include "topology/loop_walks.h"
#include "utilities.h"
#include "vertex.h"

namespace Facetrix {

// Answers geometric questions by a straight walk over a body's lists, comparing within the
// modeler's tolerances and changing no topology. The cost grows with the length of the list.
void findFace(Body const& body, Plane const& plane, Darray& out) {
    out.init();
    for (Face* f = body.faceList(); f; f = f->next()) {
        const Plane& own = f->plane();
        // Direction matters: normals (0,0,1) and (0,0,-1) differ by a squared length of 4, so a
        // face turned the other way does not match.
        if ((own.mNormal - plane.mNormal).lengthSqrd() <= gEpsNorSqrd &&
            std::fabs(own.mD - plane.mD) <= gEpsAbs)
            out.add(f);
    }
}

int profilesOrdered(Body const& first, Body const& second) {
    const Face* a = first.faceList();
    const Face* b = second.faceList();
    if (!a || !b || !b->edgeLoop())
        return 0;
    const Plane& plane = a->plane();
    return !internal::findLoopEdge(b->edgeLoop(),
                                   [&](const Edge* e) { return plane.dist(e->point()) < gEpsAbs; });
}

void extremeVertices(Body const& body, Vector3d const& direction, Vertex*& min, Vertex*& max) {
    min = nullptr;
    max = nullptr;
    if (!internal::isFinite(direction) || direction.lengthSqrd() <= gEpsNorSqrd)
        throw eNullVector;
    const Transf3d toAlong = Transf3d(Line3d(Point3d(0.0, 0.0, 0.0), direction)).invert(1);
    double lo = kMaxReal, hi = kMinReal;
    for (Vertex* v = body.vertexList(); v; v = v->next()) {
        const double z = (toAlong * v->point()).z;
        if (z < lo) {
            lo = z;
            min = v;
        }
        if (z > hi) {
            hi = z;
            max = v;
        }
    }
}

// Returns the first match in list order, not the nearest.
Vertex* findVertex(Body const& body, Point3d const& p) {
    for (Vertex* v = body.vertexList(); v; v = v->next())
        if (v->point().distSqrd(p) <= gEpsAbsSqrd)
            return v;
    return nullptr;
}

} // namespace Facetrix
