// solid_checks.h - the one thorough check of a body that every modeler test uses, and the
// smaller questions it is made of.
#ifndef FACETRIX_TESTS_SOLID_CHECKS_H
#define FACETRIX_TESTS_SOLID_CHECKS_H
#include <gtest/gtest.h>
#include "facetrix.h"

namespace solidchecks {

// No Euler check: the body is not a 2-manifold, or its genus is not known.
const int kAnyEuler = 1000;

// What checkBody found out about a body.
struct BodyFacts {
    int vertices = 0;
    int edges = 0; // geometric edges (edge uses / 2)
    int faces = 0;
    int euler = 0; // V - E + F
    double volume = 0.0;
};

// What checkBody asks of a body beyond a sound structure.
struct BodyCheck {
    // The most uses one partner ring may hold: 2, every use has exactly one partner running
    // the opposite way (a 2-manifold); 4, rings of 2 or 4 uses (solids touching along an edge),
    // as many running one way as the other; 0, any ring (open sheets).
    int ringUses = 2;
    // Planar loops and positive volume for a plain non-empty body (negative for a negated one).
    bool geometry = true;
    // No two vertices within gEpsAbs of each other (solids touching at a point may keep one
    // vertex each there).
    bool distinctVertices = true;
    // V - E + F, unless kAnyEuler.
    int euler = kAnyEuler;
};

// The one thorough check. Always: every face has a closed loop, consistently linked, whose uses
// belong to the face and start at vertices on the body's list; surfaces, curves and vertex
// normals refer to entities on the body's lists; every partner ring joins one pair of vertices,
// each use running one way or the other. Then what `what` asks for.
::testing::AssertionResult checkBody(const Facetrix::Body& body, const BodyCheck& what,
                                     BodyFacts* facts = nullptr);
// A closed 2-manifold solid with V - E + F = euler and sound geometry.
::testing::AssertionResult checkBody(const Facetrix::Body& body, int euler,
                                     BodyFacts* facts = nullptr);

// The structure alone (no geometry, any Euler characteristic); closed adds that every edge is
// manifold.
::testing::AssertionResult isConsistent(const Facetrix::Body& body, bool closed = true);
// The structure of a closed 2-manifold, with the body's edge count equal to its uses.
::testing::AssertionResult isClosedManifold(const Facetrix::Body& body);
// For a convex solid: every face normal points away from the centroid of the vertices.
::testing::AssertionResult facesPointOutward(const Facetrix::Body& body);
// Euler's formula of a closed solid of genus g: V - E + F = 2 - 2g.
int eulerCharacteristic(const Facetrix::Body& body);
// The full check of a made solid: checkBody of a closed 2-manifold with V - E + F = euler, sound
// geometry and distinct vertices, the body's edge count equal to its uses, accepted by the
// validity test, of positive volume equal to `volume` within tol (NaN: a solid whose volume
// has no closed form, positive only).
::testing::AssertionResult isSoundSolid(const Facetrix::Body& body, int euler, double volume,
                                        double tol);
// The signed volume enclosed by the face loops (negative for a complemented body), computed
// from the loops alone.
double signedVolume(const Facetrix::Body& body);

} // namespace solidchecks
#endif
