// The band-by-band facet builder of the sphere and the torus.
#include "solids/primitive_faces.h"
#include "body.h"
#include "edge.h"
#include "face.h"

namespace Facetrix {
namespace internal {

// The null far edges tell quads() that no band has been made yet.
FacetBands::FacetBands(Body& body, Surface* surface, int count)
    : mBody(body), mpSurface(surface), mCount(count), mFarEdges(count, nullptr) {}

// Edge out[i] starts at corners[i], and partners[i] belongs to that same edge; a null entry leaves
// it to be partnered by a later facet or at the end of the band.
void FacetBands::facet(Vertex** corners, Edge** partners, int n, Edge** out) {
    Face* f = new Face(corners, nullptr, partners, n, 0, 0, &mBody, out);
    f->mpSurface = mpSurface;
    for (int i = 0; i < n; ++i)
        out[i]->mFlags |= kApproxEdgeFlag;
}

void FacetBands::northCap(Vertex* pole, const std::vector<Vertex*>& ring) {
    Edge* first = nullptr;
    Edge* closing = nullptr;
    for (int j = 0; j < mCount; ++j) {
        Vertex* corners[3] = {pole, ring[j], ring[(j + 1) % mCount]};
        Edge* partners[3] = {closing, nullptr, nullptr};
        Edge* e[3];
        facet(corners, partners, 3, e);
        if (!first)
            first = e[0];
        closing = e[2];
        // e[1] runs ring[j] -> ring[j+1]; the next band's facet j runs the same edge backwards and
        // takes this one as its partner.
        mFarEdges[j] = e[1];
    }
    first->addPartner(closing);
}

void FacetBands::quads(const std::vector<Vertex*>& nearRing, const std::vector<Vertex*>& farRing,
                       bool closing) {
    // Must be read before the loop, which fills both members. After northCap() the far edges are
    // set, so near edges are kept only when quads() starts the solid, as for the torus.
    const bool firstBand = mFirstBack.empty() && mFarEdges[0] == nullptr;
    Edge* firstMeridian = nullptr;
    Edge* previousClosing = nullptr;
    for (int j = 0; j < mCount; ++j) {
        const int k = (j + 1) % mCount;
        Vertex* corners[4] = {nearRing[k], nearRing[j], farRing[j], farRing[k]};
        // The closing band's far edge j runs near-to-far order j -> j+1, against the j+1 -> j edge
        // kept in mFirstBack[j].
        Edge* partners[4] = {mFarEdges[j], previousClosing, closing ? mFirstBack[j] : nullptr,
                             nullptr};
        Edge* e[4];
        facet(corners, partners, 4, e);
        if (!firstMeridian)
            firstMeridian = e[1];
        previousClosing = e[3];
        if (firstBand)
            mFirstBack.push_back(e[0]);
        mFarEdges[j] = e[2];
    }
    firstMeridian->addPartner(previousClosing);
}

// Reads mFarEdges[j] for each j, so a band ending on this same ring has to come first.
void FacetBands::southCap(const std::vector<Vertex*>& ring, Vertex* pole) {
    Edge* first = nullptr;
    Edge* closing = nullptr;
    for (int j = 0; j < mCount; ++j) {
        Vertex* corners[3] = {ring[(j + 1) % mCount], ring[j], pole};
        Edge* partners[3] = {mFarEdges[j], closing, nullptr};
        Edge* e[3];
        facet(corners, partners, 3, e);
        if (!first)
            first = e[1];
        closing = e[2];
    }
    first->addPartner(closing);
}

} // namespace internal
} // namespace Facetrix
