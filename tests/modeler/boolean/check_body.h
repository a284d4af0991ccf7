// check_body.h - test bodies for the Boolean engine and the one thorough check of a result.
#ifndef FACETRIX_TESTS_CHECK_BODY_H
#define FACETRIX_TESTS_CHECK_BODY_H
#include <gtest/gtest.h>
#include <vector>
#include "facetrix.h"

namespace booltest {

using Facetrix::Body;
using Facetrix::Point3d;
using Facetrix::Vector3d;

// A closed body from points and faces given as counter-clockwise (seen from outside) index
// loops; uses of each geometric edge are paired.
Body makePolyhedron(const std::vector<Point3d>& points, const std::vector<std::vector<int>>& faces);
// The axis-parallel box between two corners.
Body makeBox(const Point3d& lo, const Point3d& hi);
// A prism on a regular n-gon of circumradius r around the axis line through c along the
// given coordinate axis (0, 1, 2), from c + lo to c + hi along that axis.
Body makePrism(const Point3d& c, double r, int n, double lo, double hi, int axis = 2);
// The prism on the L-shaped polygon (0,0) (2,0) (2,1) (1,1) (1,2) (0,2), from z0 to z1.
Body makeLPrism(double z0, double z1);
// A faceted sphere: nLon segments around z, nLat bands from pole to pole.
Body makeSphere(const Point3d& c, double r, int nLon, int nLat);

// The signed volume enclosed by the face loops (negative for a complemented body).
double signedVolume(const Body& body);

// What checkBody found out about a valid body.
struct BodyFacts {
    int vertices = 0;
    int edges = 0; // geometric edges (pairs of uses)
    int faces = 0;
    double volume = 0.0;
};

// Every edge use has exactly one partner running the opposite way, every loop is closed,
// consistently linked and planar, every edge's vertex belongs to the body, no two vertices
// share a point (within gEpsAbs), V - E + F equals euler, and a non-empty plain body has positive
// volume.
::testing::AssertionResult checkBody(const Body& body, int euler, BodyFacts* facts = nullptr);

// A rigid motion drawn from a seeded generator (rotation about a random axis, translation).
Facetrix::Transf3d randomRigidMotion(unsigned& seed);

} // namespace booltest
#endif
