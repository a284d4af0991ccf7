// Splitting faces into triangle faces of their body: the collecting callback and the rebuild of
// the loops around the collected triangles.
#include <unordered_set>
#include <vector>
#include "body.h"
#include "edge.h"
#include "face.h"
#include "topology/loop_walks.h"
#include "triangulate.h"
#include "vertex.h"

namespace Facetrix {

Callback::Callback(int n) : mEdges(3 * n) {}

Callback::Callback(const Callback& other) : OutputTriangleCallback(), mEdges(other.mEdges) {}

Callback& Callback::operator=(const Callback& other) {
    mEdges = other.mEdges;
    return *this;
}

Callback::~Callback() {}

void Callback::outputTriangle(Edge** edges, int) {
    for (int k = 0; k < 3; ++k) {
        Edge* e = edges[k];
        // Identity, not vertices: at a vertex that occurs twice in the loop (a bridge end) the
        // edge to the next corner's vertex may belong to the other occurrence.
        if (e->mpNext == edges[(k + 1) % 3]) {
            mEdges.add(e);
            continue;
        }
        Edge* d = new Edge(e->mpVertex, nullptr, nullptr, nullptr, nullptr);
        mEdges.add(d);
        d->mpAux = e->mpVertex->mpAux;
        e->mpVertex->mpAux = d;
    }
}

void Callback::outputTriStrip(Edge**, int, int) {}

void Body::triangulateFace(Face* face) {
    if (!face || !face->mpEdgeLoop)
        return;
    const int n = face->edgeCount();
    if (n == 3)
        return;
    std::vector<Edge*> oldLoop;
    internal::forEachLoopEdge(face->mpEdgeLoop, [&oldLoop](Edge* e) {
        oldLoop.push_back(e);
        e->mpVertex->mpAux = nullptr;
    });

    Callback collected(n - 2);
    face->triangulate(&collected, eTriangles);

    Surface* surface = face->mpSurface;
    const Color color = face->mColor;
    face->modified();
    face->mpEdgeLoop = nullptr;

    const int count = collected.mEdges.length() / 3 * 3;
    std::unordered_set<const Edge*> taken;
    for (int t = 0; t < count; t += 3) {
        Face* f = face;
        if (t > 0) {
            f = new Face(this);
            f->mpSurface = surface;
        }
        f->setColor(color, 0, 0);
        for (int c = 0; c < 3; ++c) {
            Edge* x = static_cast<Edge*>(collected.mEdges[t + c]);
            if (!x->mpFace) {
                x->setColor(color, 0);
                x->mFlags |= kApproxEdgeFlag;
            } else {
                if (x->mFlags & kBridgeEdgeFlag) {
                    Edge* p = x;
                    do {
                        p->mFlags = (p->mFlags & ~kBridgeEdgeFlag) | kApproxEdgeFlag;
                        p = p->mpPartner;
                    } while (p != x);
                }
                if (x->mpNext && x->mpNext != x) {
                    x->mpPrev->mpNext = x->mpNext;
                    x->mpNext->mpPrev = x->mpPrev;
                }
                taken.insert(x);
            }
            f->addEdge(x, nullptr);
        }
    }

    // A degenerate loop may leave edges no triangle took: they leave their partner rings and
    // are freed rather than dropped out of every loop.
    for (Edge* old : oldLoop)
        if (!taken.count(old)) {
            old->removePartner();
            delete old;
        }

    for (int k = 0; k < count; ++k) {
        Edge* x = static_cast<Edge*>(collected.mEdges[k]);
        if (x->mpPartner != x)
            continue;
        const Vertex* start = x->mpVertex;
        for (Edge* y = static_cast<Edge*>(x->mpNext->mpVertex->mpAux); y;
             y = static_cast<Edge*>(y->mpAux)) {
            if (y != x && y->mpPartner == y && y->mpNext->mpVertex == start) {
                x->addPartner(y);
                break;
            }
        }
    }
    modified();
}

void Body::triangulateAllFaces() {
    // Faces made by a split are pushed at the front, so walking on from each face never meets
    // them.
    for (Face* f = mpFaceList; f; f = f->mpNext)
        triangulateFace(f);
}

} // namespace Facetrix
