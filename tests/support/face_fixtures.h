// face_fixtures.h - planar test faces: polygons, stars and polygons with holes joined to the
// outer boundary by bridge edges.
#ifndef FACETRIX_TESTS_FACE_FIXTURES_H
#define FACETRIX_TESTS_FACE_FIXTURES_H
#include <cmath>
#include <vector>
#include "facetrix.h"

namespace facefixtures {

using Facetrix::Point3d;

// n points on a circle of radius r about c in the z = 0 plane, counter-clockwise from angle
// start.
inline std::vector<Point3d> circle(int n, double r, Point3d c = Point3d(0, 0, 0),
                                   double start = 0.0) {
    std::vector<Point3d> p;
    for (int k = 0; k < n; ++k) {
        const double a = start + Facetrix::kTwoPi * k / n;
        p.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a), c.z);
    }
    return p;
}

// A star of n points alternating between radius 1 and inner (every other corner reflex).
inline std::vector<Point3d> star(int n, double inner) {
    std::vector<Point3d> p;
    for (int k = 0; k < n; ++k) {
        const double a = Facetrix::kTwoPi * k / n, r = k % 2 ? inner : 1.0;
        p.emplace_back(r * std::cos(a), r * std::sin(a), 0.0);
    }
    return p;
}

// The face on the points, in body.
inline Facetrix::Face* polygon(Facetrix::Body& body, const std::vector<Point3d>& points) {
    return new Facetrix::Face(points.data(), int(points.size()), 0, 0, &body, nullptr);
}

// A face of the outer points with holes (each listed clockwise); hole k is bridged from its
// first point to the face loop's use starting at anchor k (an index into the outer points
// for hole 0, else into the previous hole's points).
inline Facetrix::Face* withHoles(Facetrix::Body& body, const std::vector<Point3d>& outer,
                                 const std::vector<std::vector<Point3d>>& holes,
                                 const std::vector<int>& anchors) {
    using namespace Facetrix;
    std::vector<Edge*> outerEdges(outer.size());
    Face* f = new Face(outer.data(), int(outer.size()), 0, 0, &body, outerEdges.data());
    std::vector<Edge*> previous = outerEdges;
    for (size_t k = 0; k < holes.size(); ++k) {
        std::vector<Vertex*> vs;
        for (const Point3d& p : holes[k])
            vs.push_back(new Vertex(p, &body));
        std::vector<Edge*> edges(vs.size());
        Face* h =
            new Face(vs.data(), nullptr, nullptr, int(vs.size()), 0, 0, nullptr, edges.data());
        previous[anchors[k]]->mergeLoopsAddBridgeEdge(edges[0]);
        h->setEdgeLoop(nullptr);
        delete h;
        previous = edges;
    }
    f->modified();
    return f;
}

// A disc of outer corners with a row of `holes` round holes of holeCorners corners each
// along the x axis, chained by bridges along y = 0 (outer corners and holeCorners even).
inline Facetrix::Face* holedDisc(Facetrix::Body& body, int outerCorners, int holes,
                                 int holeCorners) {
    const std::vector<Point3d> outer = circle(outerCorners, 1.0);
    std::vector<std::vector<Point3d>> rings;
    std::vector<int> anchors;
    const double pitch = 1.6 / holes, r = pitch * 0.35;
    for (int k = 0; k < holes; ++k) {
        const Point3d c(-0.8 + pitch * (k + 0.5), 0.0, 0.0);
        // Clockwise from the leftmost point; its rightmost point is index holeCorners / 2.
        std::vector<Point3d> h = circle(holeCorners, r, c, Facetrix::kPi);
        std::vector<Point3d> cw(h.begin(), h.begin() + 1);
        cw.insert(cw.end(), h.rbegin(), h.rend() - 1);
        rings.push_back(cw);
        anchors.push_back(k == 0 ? outerCorners / 2 : holeCorners / 2);
    }
    return withHoles(body, outer, rings, anchors);
}

} // namespace facefixtures
#endif
