// topology_fixtures.h - small bodies built by hand and a thorough body check, shared by the
// boundary-model tests.
#ifndef FACETRIX_TEST_TOPOLOGY_FIXTURES_H
#define FACETRIX_TEST_TOPOLOGY_FIXTURES_H
#include <cstddef>
#include <functional>
#include <vector>
#include <gtest/gtest.h>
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

// Loops, links, vertices, surfaces and curves on the body's lists, and partner rings whose
// members join one pair of vertices; closed adds that every edge is manifold.
::testing::AssertionResult isConsistent(const Facetrix::Body& body, bool closed = true);

// The ErrorCode that op throws, eOk when it throws none.
Facetrix::ErrorCode thrownCode(const std::function<void()>& op);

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
