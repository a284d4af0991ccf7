// The rules that a morphing map between two loops must follow.
#include "errors.h"
#include "morphing.h"
#include "profile.h"

namespace Facetrix {

namespace {
// 1 when x lies strictly inside the forward cyclic run from a to b.
bool strictlyInsideRun(int x, int a, int b) {
    return a > b ? (x > a || x < b) : (a < x && x < b);
}

// The forward cyclic advance from a to b on a loop of n edges, in 0 to n - 1.
int advance(int a, int b, int n) {
    return ((b - a) % n + n) % n;
}
} // namespace

void checkMorphingMap(MorphingMap const& map, int na, int nb) {
    if (na < 3 || nb < 3)
        throw eFaceMustHaveAtLeastThreeEdges;
    const int c = map.length();
    if (c == 0) {
        if (na != nb)
            throw eProfileFacesMustHaveTheSameNumberOfEdges;
        return;
    }
    int f0, t0, flags;
    map.get(0, f0, t0, flags);
    bool fromLeftFirst = false, toLeftFirst = false;
    for (int k = 0; k < c; ++k) {
        int fk, tk, fn, tn;
        map.get(k, fk, tk, flags);
        map.get((k + 1) % c, fn, tn, flags);
        if (fk < 0 || fk >= na || tk < 0 || tk >= nb)
            throw eBadMorphingMap;
        // No step may pass over the first entry's joint.
        if (strictlyInsideRun(f0, fk, fn) || strictlyInsideRun(t0, tk, tn))
            throw eBadMorphingMap;
        // Repeats of the first from index form one run at the start; repeats of the first to
        // index may also form one run that continues to the end.
        if (fk == f0 && fromLeftFirst)
            throw eBadMorphingMap;
        if (tk == t0 && toLeftFirst && tn != tk)
            throw eBadMorphingMap;
        if (c > 1) {
            if (fn == fk && tn == tk)
                throw eBadMorphingMap;
            if (fn != fk && tn != tk && advance(fk, fn, na) != advance(tk, tn, nb))
                throw eBadMorphingMap;
        }
        fromLeftFirst = fromLeftFirst || fk != f0;
        toLeftFirst = toLeftFirst || tk != t0;
    }
}

} // namespace Facetrix
