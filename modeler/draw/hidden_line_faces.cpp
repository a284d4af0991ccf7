// hidden_line_faces.cpp - the marks a hidden-line display puts on faces before it draws: the
// body's display settings copied onto each face, the not-yet-visited mark on every use, and the
// front faces, found by the turning sense and size of their projected loops (one pass over the
// loops for all of it).
#include <algorithm>
#include "draw/hidden_line_display.h"

namespace Facetrix {

void markFaces(Body* list) {
    const unsigned settings = kFaceShowsHiddenMark | kFaceShowsBridgeMark | kFaceShowsApproxMark;
    for (Body* b = list; b; b = b->next()) {
        unsigned marks = 0;
        if (b->isFlagOn(kShowHiddenLinesFlag))
            marks |= kFaceShowsHiddenMark;
        if (b->isFlagOn(kShowBridgeEdgesFlag))
            marks |= kFaceShowsBridgeMark;
        if (b->isFlagOn(kShowApproxEdgesFlag))
            marks |= kFaceShowsApproxMark;
        for (Face* f = b->faceList(); f; f = f->next()) {
            f->setFlags((f->flags() & ~settings) | marks);
            Edge* head = f->edgeLoop();
            if (!head) {
                f->deleteProjInterval();
                continue;
            }
            // Each use's start is read once: it ends the side of the use before.
            const IntPoint3d* p = &head->vertex()->mGridPoint;
            IntPoint3d lo = *p, hi = *p;
            double twiceArea = 0;
            Edge* e = head;
            do {
                e->setFlagOn(kEdgeNotVisitedMark);
                e->setFlagOff(kDisplayedEdgeFlag);
                Edge* next = e->next();
                const IntPoint3d* q = &next->vertex()->mGridPoint;
                lo.x = std::min(lo.x, p->x), hi.x = std::max(hi.x, p->x);
                lo.y = std::min(lo.y, p->y), hi.y = std::max(hi.y, p->y);
                lo.z = std::min(lo.z, p->z), hi.z = std::max(hi.z, p->z);
                twiceArea += double(p->x) * double(q->y) - double(q->x) * double(p->y);
                p = q;
                e = next;
            } while (e != head);
            const IntInterval3d box(lo, hi, 0);
            // Faces seen edge-on and tiny faces stay back faces.
            const double threshold =
                (double(box.upper.y) - box.lower.y + (double(box.upper.x) - box.lower.x)) * 3 + 10;
            if (twiceArea > threshold) {
                f->setFlagOn(kFrontFaceFlag);
                f->setProjInterval(box);
            } else {
                f->deleteProjInterval();
            }
        }
        b->setVertexFlags(eOff, kDisplayedVertexFlag);
    }
}

} // namespace Facetrix
