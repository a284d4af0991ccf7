// hidden_line_output.cpp - one piece of a hidden-line drawing handed to the caller: its two ends
// in view or model coordinates, then the displayed flags on its edge and end vertices.
#include "draw/hidden_line_display.h"
#include "draw/improve_pass.h"

namespace Facetrix {

namespace {

// A piece end in the coordinates the caller asked for. A vertex end in model coordinates is
// the vertex's own point; any other end is taken back from the grid through the view's full
// inverse, with the homogeneous divide of a perspective view, so that it lies on the edge.
Point3d endPoint(const DisplayRun& run, const IntPoint3d& g, const Vertex* v) {
    if (run.viewCoords)
        return gridToView(g);
    if (v)
        return v->point();
    return run.inverse.project(gridToView(g));
}

} // namespace

void outputPiece(const DisplayRun& run, Edge* use, const IntPoint3d& a, const IntPoint3d& b,
                 Vertex* va, Vertex* vb, int visible) {
    if (run.improve == eNoImprove) {
        Edge* edges[2] = {use, nullptr};
        Point3d points[2] = {endPoint(run, a, va), endPoint(run, b, vb)};
        double bulges[2] = {0, 0};
        run.callback->outputPolyline(edges, points, bulges, 2, 0, visible);
    } else {
        collectHiddenPiece(a, b, va, vb, visible, use);
    }
    internal::forEachRingUse(use, [](Edge* e) { e->setFlagOn(kDisplayedEdgeFlag); });
    if (va)
        va->setFlagOn(kDisplayedVertexFlag);
    if (vb)
        vb->setFlagOn(kDisplayedVertexFlag);
}

} // namespace Facetrix
