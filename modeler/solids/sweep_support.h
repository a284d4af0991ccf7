// sweep_support.h - small steps shared by the extrusions, pyramids and revolutions: handing the
// prepared surfaces to the new body once each, and turning a finished solid outside in.
#ifndef FACETRIX_SWEEP_SUPPORT_H
#define FACETRIX_SWEEP_SUPPORT_H

namespace Facetrix {
class Body;
class Surface;
namespace internal {

// The mark that addSurfacesOnce leaves on the surfaces it has added.
const unsigned kSurfaceAddedMark = 0x80000000u;

// Adds every distinct non-null surface of the array to body (a surface standing in several
// entries is added once) and leaves kSurfaceAddedMark set on each. Surfaces that no entry
// names are not added.
void addSurfacesOnce(Surface* const* surfaces, int count, Body& body);

// Turns a solid whose faces point inward into an ordinary outward one: every loop reversed,
// kNegatedFlag left clear.
void turnOutsideIn(Body& body);

} // namespace internal
} // namespace Facetrix
#endif
