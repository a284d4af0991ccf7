// bool_state.cpp - the engine's one working state and its clean-up after a failure.
#include "bool_state.h"
#include "consts.h"

namespace Facetrix {
namespace internal {

BoolState gBool;

void BoolState::renew() {
    result.reset(new Body());
    sentinelFace.reset(new Face());
}

Edge* BoolState::newEdge(Vertex* v, Face* f) {
    Edge* e = new Edge(v, nullptr, nullptr, nullptr, nullptr);
    e->mpFace = f;
    ownedEdges.push_back(e);
    return e;
}

void BoolState::clearWorkingLists() {
    ownedEdges.clear();
    classifiedEdges = 0;
    ownedFaces.clear();
    facePushes.clear();
    vertexEntries.clear();
    snapSearch.reset();
    assembling = 0;
}

void BoolState::reclaimAfterFailure() {
    if (assembling) {
        // Assembly failed only after it had moved every kept entity into the result and
        // deleted the rest.
        result->init(1);
    } else {
        for (Edge* e : ownedEdges)
            delete e;
        for (Face* f : ownedFaces)
            delete f;
        for (Body* b : {first, second}) {
            if (b) {
                b->mpFaceList = nullptr;
                b->init(1);
            }
        }
    }
    clearWorkingLists();
    queueHead = queueTail = nullptr;
    unclassifiedRing = nullptr;
    faceList[0] = faceList[1] = nullptr;
    first = second = nullptr;
}

} // namespace internal
} // namespace Facetrix
