// Breaking a body's edges at given points.
#include <algorithm>
#include "body.h"
#include "consts.h"
#include "core/finite.h"
#include "edge.h"
#include "face.h"
#include "utilities.h"
#include "vertex.h"

namespace Facetrix {

namespace {
// The use that starts at p on the geometric edge of e, splitting it there when p lies inside;
// NULL when p lies off the edge.
Edge* breakAt(Body& body, Edge* e, Point3d const& p) {
    const Point3d s = e->point();
    const Point3d t = e->next()->point();
    if (Line3d(s, t).dist(p) >= gEpsAbs)
        return nullptr;
    if (p.distSqrd(s) <= gEpsAbsSqrd)
        return e;
    if (p.distSqrd(t) <= gEpsAbsSqrd)
        return e->next();
    int i, j, k;
    (t - s).orthoPlane(i, j, k);
    if (p[k] < std::min(s[k], t[k]) || p[k] > std::max(s[k], t[k]))
        return nullptr;
    e->split(new Vertex(p, &body));
    body.modified();
    return e->next();
}
} // namespace

Edge* breakEdge(Body& body, Point3d const& p) {
    internal::requireFinite(p, eBadInput);
    for (Face* f = body.faceList(); f; f = f->next()) {
        Edge* head = f->edgeLoop();
        if (!head)
            continue;
        Edge* e = head;
        do {
            if (e->isEulerEdge())
                if (Edge* found = breakAt(body, e, p))
                    return found;
            e = e->next();
        } while (e != head);
    }
    return nullptr;
}

Edge* breakEdge(Body& body, Point3d const& p1, Point3d const& p2) {
    internal::requireFinite(p2, eBadInput);
    Edge* e1 = breakEdge(body, p1);
    if (!e1)
        return nullptr;
    Edge* e2 = breakEdge(body, p2);
    if (!e2)
        return nullptr;
    Darray around;
    getAllConnectedEdgesSharingVertex(e1, around);
    for (int k = 0; k < around.length(); ++k) {
        Edge* e = static_cast<Edge*>(around[k]);
        if (e->next()->vertex() == e2->vertex())
            return e;
    }
    return nullptr;
}

} // namespace Facetrix
