// primitive_faces.h - the band-by-band facet builder shared by the sphere and the torus.
#ifndef FACETRIX_PRIMITIVE_FACES_H
#define FACETRIX_PRIMITIVE_FACES_H
#include <vector>

namespace Facetrix {
class Body;
class Edge;
class Surface;
class Vertex;
namespace internal {

// Builds the facets of a surface of revolution one band at a time, each band running once
// around the axis. Every facet carries the surface, every edge kApproxEdgeFlag, and every edge
// is partnered when it is made: the edge back along the previous ring with that ring's edge,
// the meridian edge with the previous facet's closing edge, and at the end of a band the first
// facet's meridian edge with the last facet's closing edge.
class FacetBands {
  public:
    FacetBands(Body& body, Surface* surface, int count);
    // Triangles pole, ring[j], ring[j+1].
    void northCap(Vertex* pole, const std::vector<Vertex*>& ring);
    // Quads near[j+1], near[j], far[j], far[j+1]; closing: far is the first band's near ring,
    // whose edges are partnered too.
    void quads(const std::vector<Vertex*>& nearRing, const std::vector<Vertex*>& farRing,
               bool closing);
    // Triangles ring[j+1], ring[j], pole.
    void southCap(const std::vector<Vertex*>& ring, Vertex* pole);

  private:
    // Makes one facet on the corners with the given partners and returns its edges in out.
    void facet(Vertex** corners, Edge** partners, int n, Edge** out);

    Body& mBody;
    Surface* mpSurface;
    int mCount;
    std::vector<Edge*> mFarEdges;  // the far-ring edges of the last band, ring[j] -> ring[j+1]
    std::vector<Edge*> mFirstBack; // the near-ring edges of the first band of quads
};

} // namespace internal
} // namespace Facetrix
#endif
