// solid_checks.h - checks of the boundary model shared by the tests of built and triangulated
// solids.
#ifndef FACETRIX_TESTS_SOLID_CHECKS_H
#define FACETRIX_TESTS_SOLID_CHECKS_H
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "facetrix.h"

namespace solidchecks {

// Every use has exactly one partner, running the opposite way, and belongs to the face whose
// loop holds it.
inline ::testing::AssertionResult isClosedManifold(const Facetrix::Body& body) {
    using namespace Facetrix;
    int uses = 0;
    for (Face* f = body.faceList(); f; f = f->next()) {
        Edge* e = f->edgeLoop();
        if (!e)
            return ::testing::AssertionFailure() << "a face without a loop";
        do {
            ++uses;
            Edge* p = e->partner();
            if (p == e || p->partner() != e)
                return ::testing::AssertionFailure() << "an edge without exactly one partner";
            if (p->vertex() != e->next()->vertex() || p->next()->vertex() != e->vertex())
                return ::testing::AssertionFailure() << "partners running the same way";
            if (e->face() != f || e->next()->prev() != e)
                return ::testing::AssertionFailure() << "a broken loop";
            e = e->next();
        } while (e != f->edgeLoop());
    }
    if (uses != body.edgeCount())
        return ::testing::AssertionFailure() << "edge count " << body.edgeCount();
    return ::testing::AssertionSuccess();
}

// For a convex solid: every face normal points away from the centroid of the vertices.
inline ::testing::AssertionResult facesPointOutward(const Facetrix::Body& body) {
    using namespace Facetrix;
    Point3d c(0.0, 0.0, 0.0);
    int n = 0;
    for (Vertex* v = body.vertexList(); v; v = v->next(), ++n)
        c += v->point();
    c /= n;
    for (Face* f = body.faceList(); f; f = f->next()) {
        const Point3d p = f->edgeLoop()->point();
        if (f->plane().mNormal % (p - c) <= 0.0)
            return ::testing::AssertionFailure() << "a face pointing inward";
    }
    return ::testing::AssertionSuccess();
}

// Euler's formula of a closed solid of genus g: V - E + F = 2 - 2g.
inline int eulerCharacteristic(const Facetrix::Body& body) {
    return body.vertexCount() - body.edgeCount() / 2 + body.faceCount();
}

// A closed, consistently oriented solid that the validity test accepts and whose faces point
// outward (consistent orientation with a positive volume), of the given volume within tol.
inline ::testing::AssertionResult isSoundSolid(const Facetrix::Body& body, double volume,
                                               double tol) {
    ::testing::AssertionResult closed = isClosedManifold(body);
    if (!closed)
        return closed;
    if (!body.isValid())
        return ::testing::AssertionFailure() << "rejected by isValid";
    const double v = body.volume();
    if (!(v > 0.0))
        return ::testing::AssertionFailure() << "faces pointing inward (volume " << v << ")";
    if (std::fabs(v - volume) > tol)
        return ::testing::AssertionFailure() << "volume " << v << " instead of " << volume;
    return ::testing::AssertionSuccess();
}

} // namespace solidchecks
#endif
