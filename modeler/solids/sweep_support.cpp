// The hand-over of the surfaces that a profile preparation made without a body, and the ring of
// side faces of the extrusion and the pyramid.
#include "sweep_support.h"
#include "body.h"
#include "edge.h"
#include "face.h"
#include "flags.h"
#include "surface.h"

namespace Facetrix {
namespace internal {

void addSurfacesOnce(Surface* const* surfaces, int count, Body& body) {
    for (int k = 0; k < count; ++k)
        if (surfaces[k])
            surfaces[k]->mFlags &= ~kSurfaceAddedMark;
    for (int k = 0; k < count; ++k) {
        Surface* s = surfaces[k];
        if (s && !(s->mFlags & kSurfaceAddedMark)) {
            body.addSurface(s);
            s->mFlags |= kSurfaceAddedMark;
        }
    }
}

void turnOutsideIn(Body& body) {
    // negate toggles the flag back off while it reverses the faces.
    body.mFlags |= kNegatedFlag;
    body.negate();
}

void SideFaceRing::add(Vertex* const* corners, int n, Edge* basePartner, Edge* topPartner,
                       Surface* s) {
    Vertex* v[4] = {corners[0], corners[1], corners[2], n > 3 ? corners[3] : nullptr};
    Edge* partners[4] = {basePartner, mPreviousFall, n > 3 ? topPartner : nullptr, nullptr};
    Edge* e[4];
    Face* side = new Face(v, nullptr, partners, n, 0, 0, &mBody, e);
    side->mpSurface = s;
    side->mFlags |= kConvexFaceFlag;
    if (!mFirstRise)
        mFirstRise = e[1];
    mPreviousFall = e[n - 1];
}

void SideFaceRing::close() {
    mFirstRise->addPartner(mPreviousFall);
}

} // namespace internal
} // namespace Facetrix
