// hide_display.cpp - Body::hideDisplay: the display of a body list through a view, in the order
// projection, face marks, drawing; and the wireframe drawing, in which nothing is hidden.
#include "draw/hidden_line_display.h"
#include "draw/improve_pass.h"
#include "draw/pick_state.h"
#include "core/finite.h"
#include "errors.h"

namespace Facetrix {

// The view is tested before the bodies, so when both are bad the caller gets eBadTransform, not
// eBadBodyGeometry.
void checkFiniteDisplay(const Body* list, const Transf3d& view) {
    internal::requireFinite(view, eBadTransform);
    for (const Body* b = list; b; b = b->next())
        if (!internal::isFinite(*b))
            throw eBadBodyGeometry;
}

void drawWireframe(const DisplayRun& run) {
    for (Body* b = run.list; b; b = b->next())
        for (Face* f = b->faceList(); f; f = f->next())
            internal::forEachLoopEdge(f->edgeLoop(), [&](Edge* e) {
                // An edge can be reached from more than one loop; marking it before the
                // smooth-edge test means it is judged and drawn at most once.
                if (isNotVisited(e) && passesBridgeRule(e)) {
                    markRingVisited(e);
                    if (isDrawnSmoothEdge(e, isSilhouette(e)))
                        outputPiece(run, e, e->vertex()->mGridPoint, endVertex(e)->mGridPoint,
                                    e->vertex(), endVertex(e), 1);
                }
            });
}

void Body::hideDisplay(const Transf3d& view, OutputPolylineCallback* callback, int viewCoords,
                       HiddenLineDrawingImprove improve) {
    if (!callback)
        throw eCallbackObjectPointerIsNull;
    checkFiniteDisplay(this, view);
    // The error flag is static and shared, so it is put back after the inversion and the caller's
    // value survives a view that cannot be inverted.
    const int savedError = Transf3d::isError;
    DisplayRun run{this, view, view.invert(0), callback, viewCoords, improve};
    Transf3d::isError = savedError;
    if (!projectListOntoGrid(this, view))
        return;
    markFaces(this);
    notePickableVertices(this);
    // The pass keeps module state, so leftover segments and marks must go before drawing collects
    // new pieces.
    if (improve != eNoImprove)
        resetImprovePass(this);
    // One body without the flag sends the whole list through hidden-line removal, even if two of
    // three have it.
    bool allWireframe = true;
    for (Body* b = this; b; b = b->next())
        allWireframe = allWireframe && b->isFlagOn(kWireframeFlag);
    if (allWireframe)
        drawWireframe(run);
    else
        drawWithHiddenLinesRemoved(run);
    // Collected pieces are merged and chained only once drawing has finished.
    if (improve != eNoImprove)
        runImprovePass(improve, this, view, callback, viewCoords);
}

} // namespace Facetrix
