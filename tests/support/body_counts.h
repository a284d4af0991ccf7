// body_counts.h - counts of a body's faces and edge uses by flag and by loop length, shared by
// the tests of built solids.
#ifndef FACETRIX_TESTS_BODY_COUNTS_H
#define FACETRIX_TESTS_BODY_COUNTS_H
#include "facetrix.h"

namespace bodycounts {

// Edge uses (both uses of a manifold edge count) with any bit of flag.
inline int edgeUsesWithFlag(const Facetrix::Body& b, unsigned flag) {
    int n = 0;
    for (Facetrix::Face* f = b.faceList(); f; f = f->next()) {
        Facetrix::Edge* e = f->edgeLoop();
        do {
            n += (e->flags() & flag) ? 1 : 0;
            e = e->next();
        } while (e != f->edgeLoop());
    }
    return n;
}

inline int facesWithFlag(const Facetrix::Body& b, unsigned flag) {
    int n = 0;
    for (Facetrix::Face* f = b.faceList(); f; f = f->next())
        n += (f->flags() & flag) ? 1 : 0;
    return n;
}

// Faces whose loop has the given number of edge uses.
inline int facesWithEdges(const Facetrix::Body& b, int edges) {
    int n = 0;
    for (Facetrix::Face* f = b.faceList(); f; f = f->next())
        n += f->edgeCount() == edges ? 1 : 0;
    return n;
}

} // namespace bodycounts
#endif
