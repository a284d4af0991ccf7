// The hand-over of the surfaces that a profile preparation made without a body.
#include "sweep_support.h"
#include "body.h"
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

} // namespace internal
} // namespace Facetrix
