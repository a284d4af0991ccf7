// triangle_checks.h - a collecting triangle callback and the coverage, orientation and
// pairing checks of triangulated faces and bodies, shared by the triangulation tests.
#ifndef FACETRIX_TESTS_TRIANGLE_CHECKS_H
#define FACETRIX_TESTS_TRIANGLE_CHECKS_H
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>
#include "facetrix.h"

namespace trianglechecks {

using Facetrix::Edge;
using Triangle = std::array<Edge*, 3>;

// Keeps every element and strip as delivered.
class Collector : public Facetrix::OutputTriangleCallback {
  public:
    void outputTriangle(Edge** edges, int count) override {
        mElements.emplace_back(edges, edges + count);
    }
    void outputTriStrip(Edge** edges, int count, int parity) override {
        mStrips.emplace_back(std::vector<Edge*>(edges, edges + count), parity);
    }
    // Every element and strip as triangles in delivered orientation (quads as two).
    std::vector<Triangle> triangles() const {
        std::vector<Triangle> out;
        for (const auto& e : mElements) {
            out.push_back({e[0], e[1], e[2]});
            if (e.size() == 4)
                out.push_back({e[0], e[2], e[3]});
        }
        for (const auto& s : mStrips) {
            int parity = s.second;
            for (size_t i = 0; i + 2 < s.first.size(); ++i) {
                // A strip may run across faces: each triangle is taken in the face of its
                // newest corner.
                const Facetrix::Face* f = s.first[i + 2]->face();
                Edge* a = inFace(s.first[i], f);
                Edge* b = inFace(s.first[i + 1], f);
                if (parity)
                    out.push_back({a, b, s.first[i + 2]});
                else
                    out.push_back({b, a, s.first[i + 2]});
                parity = !parity;
            }
        }
        return out;
    }
    // The use of face f starting at e's vertex (e itself when f has none).
    static Edge* inFace(Edge* e, const Facetrix::Face* f) {
        Edge* x = f->edgeLoop();
        do {
            if (x->vertex() == e->vertex())
                return x;
            x = x->next();
        } while (x != f->edgeLoop());
        return e;
    }
    int count(size_t corners) const {
        int n = 0;
        for (const auto& e : mElements)
            n += e.size() == corners ? 1 : 0;
        return n;
    }

    std::vector<std::vector<Edge*>> mElements;
    std::vector<std::pair<std::vector<Edge*>, int>> mStrips;
};

// The area of a triangle of corners seen along the normal n (positive: counter-clockwise).
inline double signedArea(const Triangle& t, const Facetrix::Vector3d& n) {
    const Facetrix::Point3d& a = t[0]->point();
    return 0.5 * (((t[1]->point() - a) * (t[2]->point() - a)) % n);
}

// Every triangle names edges of one face, turns the face's way, and all of one face's
// triangles add up to its area.
inline ::testing::AssertionResult
coversFacesWithTheirOrientation(const std::vector<Triangle>& triangles, double tolerance) {
    using namespace Facetrix;
    std::map<const Face*, double> sums;
    for (const Triangle& t : triangles) {
        const Face* f = t[0]->face();
        if (t[1]->face() != f || t[2]->face() != f)
            return ::testing::AssertionFailure() << "a triangle across faces";
        const double a = signedArea(t, f->plane().mNormal);
        if (a < -tolerance)
            return ::testing::AssertionFailure() << "an inverted triangle of area " << a;
        sums[f] += a;
    }
    for (const auto& s : sums) {
        const double area = s.first->area();
        if (std::fabs(s.second - area) > tolerance * (1.0 + area))
            return ::testing::AssertionFailure()
                   << "triangles cover " << s.second << " of a face of area " << area;
    }
    return ::testing::AssertionSuccess();
}

// Every side of a closed body's triangles is met by exactly one side running the other way,
// compared by vertex.
inline ::testing::AssertionResult sidesPairUp(const std::vector<Triangle>& triangles) {
    std::map<std::pair<const void*, const void*>, int> sides;
    for (const Triangle& t : triangles)
        for (int k = 0; k < 3; ++k)
            ++sides[{t[k]->vertex(), t[(k + 1) % 3]->vertex()}];
    for (const auto& s : sides) {
        if (s.second != 1)
            return ::testing::AssertionFailure() << "a side used " << s.second << " times";
        auto back = sides.find({s.first.second, s.first.first});
        if (back == sides.end() || back->second != 1)
            return ::testing::AssertionFailure() << "a side without its opposite";
    }
    return ::testing::AssertionSuccess();
}

// Within one face: every loop edge is a triangle side exactly once, and every diagonal
// (edges[k]->next() != edges[k + 1]) is met by the same corners the other way.
inline ::testing::AssertionResult isATriangulationOfTheLoop(const Facetrix::Face* face,
                                                            const std::vector<Triangle>& tris) {
    std::map<const Edge*, int> faceSides;
    std::map<std::pair<const Edge*, const Edge*>, int> diagonals;
    for (const Triangle& t : tris)
        for (int k = 0; k < 3; ++k) {
            if (t[k]->next() == t[(k + 1) % 3])
                ++faceSides[t[k]];
            else
                ++diagonals[{t[k], t[(k + 1) % 3]}];
        }
    const Edge* e = face->edgeLoop();
    int n = 0;
    do {
        if (faceSides[e] != 1)
            return ::testing::AssertionFailure() << "a loop edge used " << faceSides[e] << " times";
        e = e->next();
        ++n;
    } while (e != face->edgeLoop());
    if (int(tris.size()) != n - 2)
        return ::testing::AssertionFailure() << tris.size() << " triangles for " << n << " edges";
    for (const auto& d : diagonals) {
        auto back = diagonals.find({d.first.second, d.first.first});
        if (d.second != 1 || back == diagonals.end() || back->second != 1)
            return ::testing::AssertionFailure() << "an unmatched diagonal";
    }
    return ::testing::AssertionSuccess();
}

} // namespace trianglechecks
#endif
