// loop_walks.h - walks of a face loop (next links) and of an edge's partner ring.
//
// Each walk visits the uses in link order from the one given, that one first, and reads the
// next link after the visit: a visit must leave the links it walks in place. E is Edge or
// const Edge.
#ifndef FACETRIX_LOOP_WALKS_H
#define FACETRIX_LOOP_WALKS_H
#include "edge.h"

namespace Facetrix {
namespace internal {

// Calls each(e) for every use of the loop from head on (nothing for NULL).
template <class E, class Each> void forEachLoopEdge(E* head, Each each) {
    if (!head)
        return;
    E* e = head;
    do {
        each(e);
        e = e->mpNext;
    } while (e != head);
}

// The first use of the loop from head on for which test(e) holds; NULL when none does (or head
// is NULL). The walk stops there.
template <class E, class Test> E* findLoopEdge(E* head, Test test) {
    if (!head)
        return nullptr;
    E* e = head;
    do {
        if (test(e))
            return e;
        e = e->mpNext;
    } while (e != head);
    return nullptr;
}

// Calls each(u) for every use of the partner ring of use, use first.
template <class E, class Each> void forEachRingUse(E* use, Each each) {
    E* u = use;
    do {
        each(u);
        u = u->mpPartner;
    } while (u != use);
}

// The first use of the partner ring of use (use first) for which test(u) holds; NULL when none
// does. The walk stops there.
template <class E, class Test> E* findRingUse(E* use, Test test) {
    E* u = use;
    do {
        if (test(u))
            return u;
        u = u->mpPartner;
    } while (u != use);
    return nullptr;
}

} // namespace internal
} // namespace Facetrix
#endif
