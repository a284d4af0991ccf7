// sweep_support.h - small steps shared by the extrusions, pyramids and revolutions: handing the
// prepared surfaces to the new body once each, and turning a finished solid outside in.
#ifndef FACETRIX_SWEEP_SUPPORT_H
#define FACETRIX_SWEEP_SUPPORT_H

namespace Facetrix {
class Body;
class Edge;
class Surface;
class Vertex;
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

// The ring of side faces over a profile's pieces, one face per piece in profile order. Each
// face's first edge runs back along its piece and its second edge up from the piece's start,
// partnering the previous face's last edge, which comes down at the piece's start; close joins
// the last face's last edge with the first face's second edge. Side faces carry their piece's
// surface and kConvexFaceFlag.
class SideFaceRing {
  public:
    explicit SideFaceRing(Body& body) : mBody(body) {}
    // The face on n corners (3 or 4); basePartner joins its first edge, topPartner (optional)
    // its third edge of a four-sided face.
    void add(Vertex* const* corners, int n, Edge* basePartner, Edge* topPartner, Surface* s);
    void close();

  private:
    Body& mBody;
    Edge* mFirstRise = nullptr;
    Edge* mPreviousFall = nullptr;
};

} // namespace internal
} // namespace Facetrix
#endif
