// Face operators: the face from vertex arrays with its fan split, splitting a face by a new edge
// and lifting a face into an extrusion.
#include <vector>
#include "body.h"
#include "edge.h"
#include "errors.h"
#include "core/finite.h"
#include "face.h"
#include "vertex.h"
#include "topology/topology_internal.h"

namespace Facetrix {

void Face::buildFaceFromArrays(Vertex** vertices, Curve** curves, Edge** partners, int count,
                               int type, int splitNonPlanar, Body* body, Edge** out) {
    // A face with no loop must never stand in a body: refuse before anything is added.
    if (count <= 0)
        throw eBadInput;
    Face* twin = internal::makeTwinFace(type, body);
    if (body)
        body->addFace(this);
    makeEdgeLoop(vertices, curves, partners, count, type, this, twin);
    internal::dropTriangleCache(body);

    std::vector<Edge*> edges(count);
    Edge* e = mpEdgeLoop;
    for (int i = 0; i < count; ++i) {
        edges[i] = e;
        e = type == 1 ? e->mpPrev : e->mpNext;
    }
    if (out)
        for (int i = 0; i < count; ++i)
            out[i] = edges[i];

    if (!splitNonPlanar || count < 4 || isPlanar(gEpsAbs))
        return;
    deletePlane();
    if (type == 1) {
        // The loop runs against the input order: the rest stays in this face and every cut
        // hands one triangle to a new face.
        for (int k = 1; k <= count - 3; ++k)
            split(edges[0], edges[k + 1], body);
        return;
    }
    Face* rest = split(edges[0], edges[2], body);
    for (int k = 2; k <= count - 3; ++k)
        rest = rest->split(rest->mpEdgeLoop, edges[k + 1], body);
}

Face* Face::split(Edge* e, Edge* f, Body* body) {
    Face* other = new Face(body);
    other->mColor = mColor;
    Edge* x = new Edge(f->mpVertex, nullptr, nullptr, nullptr, nullptr);
    Edge* y = new Edge(e->mpVertex, nullptr, nullptr, x, nullptr);
    for (Edge* cut : {x, y}) {
        cut->mColor = mColor;
        cut->mFlags = kApproxEdgeFlag;
    }
    Edge* fPrev = f->mpPrev;
    Edge* ePrev = e->mpPrev;
    internal::linkBetween(x, fPrev, e);
    internal::linkBetween(y, ePrev, f);
    x->mpFace = this;
    mpEdgeLoop = x;
    other->mpEdgeLoop = y;
    internal::forEachLoopEdge(y, [&](Edge* m) { m->mpFace = other; });
    internal::dropTriangleCache(body);
    internal::noteTopologyChange();
    return other;
}

void Face::lift(const Transf3d& t, int splitNonPlanar, Body* body) {
    if (!internal::isFinite(t) || !t.isValid())
        throw eBadTransform;
    std::vector<Edge*> loop;
    std::vector<Vertex*> oldStart;
    internal::forEachLoopEdge(mpEdgeLoop, [&](Edge* e) {
        loop.push_back(e);
        oldStart.push_back(e->mpVertex);
    });
    const int n = int(loop.size());
    for (int i = 0; i < n; ++i)
        loop[i]->mpVertex = new Vertex(t * oldStart[i]->mPoint, body);

    Edge* firstQ1 = nullptr;
    Edge* previousQ3 = nullptr;
    for (int i = 0; i < n; ++i) {
        Edge* u = loop[i];
        Edge* w = u->mpPartner != u ? u->mpPartner : nullptr;
        u->removePartner();
        Vertex* corners[4] = {u->mpNext->mpVertex, u->mpVertex, oldStart[i], oldStart[(i + 1) % n]};
        if (w) {
            corners[2] = w->mpNext->mpVertex;
            corners[3] = w->mpVertex;
        }
        Edge* partners[4] = {u, previousQ3, w, nullptr};
        Edge* q[4];
        new Face(corners, nullptr, partners, 4, 0, splitNonPlanar, body, q);
        if (!firstQ1)
            firstQ1 = q[1];
        previousQ3 = q[3];
    }
    if (firstQ1 && previousQ3)
        firstQ1->addPartner(previousQ3);
    internal::dropTriangleCache(body);
}

} // namespace Facetrix
