// view_circles.cpp - the circles of the model that a drawing shows as true circles: the planar
// faces seen face-on, and the circle an edge of such a face lies on, in view coordinates.
#include "draw/hidden_line_state.h"
#include "edge.h"
#include "face.h"

namespace Facetrix {

void markFacesSeenFaceOn(Body* list, const Transf3d& view) {
    const Vector3d w = view.invert(1) * Vector3d(0, 0, 1);
    for (Body* b = list; b; b = b->next())
        for (Face* f = b->faceList(); f; f = f->next()) {
            if (!f->surface() && f->edgeLoop() && f->plane().mNormal.isParallel(w))
                f->setFlagOn(kFaceSeenFaceOnMark);
            else
                f->setFlagOff(kFaceSeenFaceOnMark);
        }
}

Circle3d edgeViewCircle(Edge* edge, const Transf3d& view) {
    const Edge* use = edge->face()->surface() ? edge->partner() : edge;
    if (use->face()->isFlagOff(kFaceSeenFaceOnMark))
        return Circle3d();
    Circle3d c = use->circle();
    if (c.mRadius != 0)
        c.mAxis.mPoint *= view;
    return c;
}

} // namespace Facetrix
