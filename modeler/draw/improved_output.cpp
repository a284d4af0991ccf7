// improved_output.cpp - the last step of the drawing-improve pass: segments joined into chains of
// one visibility and colour, stretches on true circles seen face-on made arcs, and each chain
// delivered as one polyline, one arc or one circle.
#include <cmath>
#include "draw/hidden_line_state.h"
#include "draw/improve_pass.h"
#include "consts.h"
#include "dxf.h"
#include "edge.h"
#include "vertex.h"

namespace Facetrix {

namespace {

Point2d flat(const Point3d& p) {
    return Point2d(p.x, p.y);
}

// The signed angle about c from a to b, in (-pi, pi].
double turn(const Point3d& a, const Point3d& b, const Point3d& c) {
    const double ax = a.x - c.x, ay = a.y - c.y, bx = b.x - c.x, by = b.y - c.y;
    return std::atan2(ax * by - ay * bx, ax * bx + ay * by);
}

// The bulge of the arc drawn through the given points about c: the shorter arc's bulge while
// the drawn arc turns through at most half a circle, else the bulge of its own included angle,
// so that a long arc is never written as its complement.
double runBulge(const std::vector<Point3d>& path, const Point3d& c) {
    double angle = 0;
    for (size_t k = 0; k + 1 < path.size(); ++k)
        angle += turn(path[k], path[k + 1], c);
    if (std::fabs(angle) <= kPi)
        return arcToBulge(flat(path.front()), flat(path.back()), flat(c));
    return std::tan(angle / 4);
}

// Whether circle record b continues record a: both on one circle within gEpsAbs.
bool sameCircle(const Circle3d& a, const Circle3d& b) {
    return a.mRadius != 0 && b.mRadius != 0 && std::fabs(a.mRadius - b.mRadius) < gEpsAbs &&
           (a.mAxis.mPoint - b.mAxis.mPoint).length() < gEpsAbs;
}

double angleOf(const Point3d& p, const Point3d& c) {
    return Vector2d::kXDir.angle(Vector2d(p.x - c.x, p.y - c.y));
}

Vertex* otherEnd(const HiddenSegment* s, const Vertex* v) {
    return s->mEnds[1 - s->endIndex(v)];
}

// Follows the chain from segment c's end v while segments continue it, marking them.
void follow(HiddenSegment* c, Vertex* v, std::vector<Vertex*>& vertices,
            std::vector<HiddenSegment*>& segments) {
    vertices.push_back(v);
    HiddenSegment* last = c;
    for (;;) {
        HiddenSegment* next = last->chainNext(v);
        if (!next || next->isFlagOn(kChainedSegmentMark))
            return;
        next->setFlagOn(kChainedSegmentMark);
        v = otherEnd(next, v);
        vertices.push_back(v);
        segments.push_back(next);
        last = next;
    }
}

} // namespace

Point3d improveViewPoint(const Vertex* v) {
    if (v->isFlagOn(kTemporaryVertexMark))
        return gridToView(v->mGridPoint);
    return improveView().project(v->point());
}

FittedArc fitArcs(HiddenLineDrawingImprove improve, std::vector<Point3d>& points,
                  std::vector<HiddenSegment*>& segments, std::vector<double>& bulges, int closed) {
    FittedArc arc{0, Point3d(0, 0, 0), 0, 0, 0};
    const int n = int(points.size());
    bulges.assign(n, 0.0);
    if (improve != eImprovePolylinesAndArcs || n < 2)
        return arc;
    std::vector<Circle3d> circles(n);
    bool anyCircle = false;
    for (int j = 0; j < n; ++j) {
        if (segments[j])
            circles[j] = segments[j]->viewCircle();
        anyCircle = anyCircle || circles[j].mRadius != 0;
    }
    if (!anyCircle)
        return arc;
    std::vector<char> continues(n);
    bool all = true;
    for (int j = 0; j < n; ++j) {
        continues[j] = sameCircle(circles[(j + n - 1) % n], circles[j]);
        all = all && continues[j];
    }
    if (all) {
        arc.isArc = 1;
        Vector3d sum(0, 0, 0);
        for (const Circle3d& c : circles) {
            sum += c.mAxis.mPoint - Point3d(0, 0, 0);
            arc.radius += std::fabs(c.mRadius);
        }
        arc.centre = Point3d(0, 0, 0) + sum / n;
        arc.radius /= n;
        return arc;
    }
    int start = 0;
    while (continues[start])
        ++start;
    std::vector<Point3d> runPoints;
    std::vector<HiddenSegment*> runSegments;
    std::vector<double> runBulges;
    std::vector<Point3d> runCentres;
    for (int k = 0; k < n;) {
        const int first = (start + k) % n;
        int length = 1;
        while (k + length < n && continues[(first + length) % n])
            ++length;
        runPoints.push_back(points[first]);
        runSegments.push_back(segments[first]);
        double bulge = 0;
        Point3d centre(0, 0, 0);
        if (circles[first].mRadius != 0) {
            Vector3d sum(0, 0, 0);
            std::vector<Point3d> path;
            for (int r = 0; r < length; ++r) {
                sum += circles[(first + r) % n].mAxis.mPoint - Point3d(0, 0, 0);
                path.push_back(points[(first + r) % n]);
            }
            path.push_back(points[(first + length) % n]);
            centre = Point3d(0, 0, 0) + sum / length;
            bulge = runBulge(path, centre);
        }
        runBulges.push_back(bulge);
        runCentres.push_back(centre);
        k += length;
    }
    if (runPoints.size() == 2 && runBulges[0] != 0 && !closed) {
        arc.isArc = 1;
        arc.centre = runCentres[0];
        Point3d from = points.front(), to = points.back();
        arc.radius = ((from - arc.centre).length() + (to - arc.centre).length()) / 2;
        if (runBulges[0] <= 0)
            std::swap(from, to);
        arc.startAngle = angleOf(from, arc.centre);
        arc.endAngle = angleOf(to, arc.centre);
        return arc;
    }
    points.swap(runPoints);
    segments.swap(runSegments);
    bulges.swap(runBulges);
    return arc;
}

void outputImprovedDrawing(HiddenLineDrawingImprove improve, OutputPolylineCallback* callback,
                           const Transf3d& view, int viewCoords) {
    const int savedError = Transf3d::isError;
    const Transf3d inverse = view.invert(0);
    Transf3d::isError = savedError;
    BoxGrid& store = improveStore();
    std::vector<Vertex*> sideA, sideB, vertices;
    std::vector<HiddenSegment*> segsA, segsB, segments;
    std::vector<Point3d> points;
    std::vector<double> bulges;
    std::vector<Edge*> edges;
    for (HiddenSegment* c = store.first(); c; c = BoxGrid::next(c)) {
        if (c->isFlagOn(kChainedSegmentMark))
            continue;
        c->setFlagOn(kChainedSegmentMark);
        sideA.clear();
        sideB.clear();
        segsA.assign(1, c);
        segsB.clear();
        follow(c, c->mEnds[0], sideA, segsA);
        follow(c, c->mEnds[1], sideB, segsB);
        const int closed = sideB.back() == sideA.back() ? 1 : 0;
        if (closed)
            sideB.pop_back();
        // Points a_k .. a_0, b_0, b_1, ...; the segment leaving a_j is l_j (c for a_0), the one
        // leaving b_j is m_(j+1), none after the last point of an open chain.
        vertices.assign(sideA.rbegin(), sideA.rend());
        segments.assign(segsA.rbegin(), segsA.rend());
        for (size_t j = 0; j < sideB.size(); ++j) {
            vertices.push_back(sideB[j]);
            segments.push_back(j < segsB.size() ? segsB[j] : nullptr);
        }
        points.clear();
        for (const Vertex* v : vertices)
            points.push_back(improveViewPoint(v));
        const int visible = c->mVisible;
        const FittedArc arc = fitArcs(improve, points, segments, bulges, closed);
        if (arc.isArc) {
            callback->outputArc(segments.front()->mpEdge, arc.centre, arc.radius, arc.startAngle,
                                arc.endAngle, visible);
            continue;
        }
        if (!viewCoords)
            for (Point3d& p : points)
                p = inverse.project(p);
        edges.clear();
        for (const HiddenSegment* s : segments)
            edges.push_back(s ? s->mpEdge : nullptr);
        callback->outputPolyline(edges.data(), points.data(), bulges.data(), int(points.size()),
                                 closed, visible);
    }
}

} // namespace Facetrix
