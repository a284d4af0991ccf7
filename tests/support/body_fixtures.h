// body_fixtures.h - the test bodies built by hand that the modeler tests share, and small
// helpers that list or save a body's entities.
#ifndef FACETRIX_TESTS_BODY_FIXTURES_H
#define FACETRIX_TESTS_BODY_FIXTURES_H
#include <cstddef>
#include <functional>
#include <vector>
#include "facetrix.h"
#include "memory_stream.h"
#include "topology/body_cache.h"

namespace fixtures {

// A body from corner points and faces given as corner numbers, each running counter-clockwise
// seen from outside. The vertex and face lists follow the given orders, each face's head is the
// use leaving its first corner, and uses of one corner pair are partners.
Facetrix::Body makePolyhedron(const std::vector<Facetrix::Point3d>& corners,
                              const std::vector<std::vector<int>>& faces);

// The unit cube [0,1]^3 (corners 0-3 at z = 0 counter-clockwise from the origin, 4-7 above
// them; faces bottom, top, front, right, back, left).
Facetrix::Body makeCube();

// A closed prism of approx sides around the z axis, radius 1, z from 0 to 1: top face first,
// then the sides (all on one CylinderSurface), then the bottom.
Facetrix::Body makeCylinderPrism(int approx);

// The axis-parallel box between two corners, made by makePolyhedron.
Facetrix::Body makeBox(const Facetrix::Point3d& lo, const Facetrix::Point3d& hi);
// A prism on a regular n-gon of circumradius r around the axis line through c along the
// given coordinate axis (0, 1, 2), from c + lo to c + hi along that axis.
Facetrix::Body makePrism(const Facetrix::Point3d& c, double r, int n, double lo, double hi,
                         int axis = 2);
// The box [-1,1]^3 with one more face inside it: a seven-pointed star wound three times around
// the z axis (radius 0.5 at z = 0.5), which no face pair can intersect (its cover count along
// a line reaches 3): every Boolean operation or section whose plane runs through it fails.
Facetrix::Body makeBoxWithWoundFace();
// The prism on the L-shaped polygon (0,0) (2,0) (2,1) (1,1) (1,2) (0,2), from z0 to z1.
Facetrix::Body makeLPrism(double z0, double z1);
// A 2 x 1 x 1 box whose top is split into two unit squares at x = 1 (faces bottom, the two top
// halves, front, right, back, left); the front and back faces carry the split's end points as
// corners between collinear edges, and the second face's second use runs along the split.
Facetrix::Body makeSplitTopBox();
// A faceted sphere: nLon segments around z, nLat bands from pole to pole.
Facetrix::Body makeSphere(const Facetrix::Point3d& c, double r, int nLon, int nLat);

// A rigid motion drawn from a seeded generator (rotation about a random axis, translation).
Facetrix::Transf3d randomRigidMotion(unsigned& seed);

// Asks a surface or curve to follow t as Body::transform does: with its stretch vector unless t
// keeps shapes; returns whether it kept its kind.
template <class Geometry> int follow(Geometry& g, const Facetrix::Transf3d& t) {
    if (t.isEqualScalingOrthogonal())
        return g.transform(t, Facetrix::Transf3d::eEqualScalingOrthogonal,
                           Facetrix::Vector3d::kNull);
    return g.transform(t, Facetrix::Transf3d::eStretching, t.stretchVector());
}

// The faces, vertices and loop edges of a body in list order.
std::vector<Facetrix::Face*> faces(const Facetrix::Body& body);
std::vector<Facetrix::Vertex*> vertices(const Facetrix::Body& body);
std::vector<Facetrix::Edge*> loop(const Facetrix::Face* face);

// The stream of a body.
std::vector<unsigned char> saved(const Facetrix::Body& body);

// A body cache of no content, standing in for the mesh's triangle cache (the sanitizers see
// one that is not freed).
struct StandInCache : Facetrix::BodyCache {};

} // namespace fixtures
#endif
