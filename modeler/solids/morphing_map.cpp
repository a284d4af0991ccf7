// The morphing map's entry list, the edge table built from a map and the split of a map through
// an intermediate profile.
#include <cstdint>
#include <cstdio>
#include <vector>
#include "body.h"
#include "edge.h"
#include "errors.h"
#include "face.h"
#include "flags.h"
#include "morphing.h"
#include "profile.h"
#include "solids/profile_tessellation.h"
#include "vertex.h"

namespace Facetrix {

namespace {
struct Entry {
    int from;
    int to;
    // Bits: 1 makes the side edge at this joint smooth, 2 the edges along the from profile up to
    // the next entry.
    int flags;
};

Entry* entryAt(Darray const& entries, int index) {
    return static_cast<Entry*>(entries[index]);
}

// Entry k of a map and the next one (cyclically): the segment they bound.
struct Segment {
    // In a map of one entry the next entry is the entry itself, so from equals fromNext and to
    // equals toNext.
    int from, to, flags, fromNext, toNext;
};

// The segment at entry k, its from indices below nFrom and its to indices below nTo.
// @throw eBadMorphingMap for an index out of range, which would write past a table or never
// meet its stop.
Segment segmentAt(MorphingMap const& map, int k, int nFrom, int nTo) {
    Segment s;
    int flagsNext;
    map.get(k, s.from, s.to, s.flags);
    map.get((k + 1) % map.length(), s.fromNext, s.toNext, flagsNext);
    for (int from : {s.from, s.fromNext})
        if (from < 0 || from >= nFrom)
            throw eBadMorphingMap;
    for (int to : {s.to, s.toNext})
        if (to < 0 || to >= nTo)
            throw eBadMorphingMap;
    return s;
}
} // namespace

// Having no entries, it pairs edge k with edge k, which checkMorphingMap accepts only for loops of
// equal edge counts.
const MorphingMap MorphingMap::kNull;

MorphingMap::MorphingMap(MorphingMap const& other) {
    *this = other;
}

MorphingMap& MorphingMap::operator=(MorphingMap const& other) {
    // Without this test init() would delete the very entries about to be copied.
    if (this == &other)
        return *this;
    init();
    const int n = other.length();
    for (int k = 0; k < n; ++k)
        mEntries.add(new Entry(*entryAt(other.mEntries, k)));
    return *this;
}

MorphingMap::~MorphingMap() {
    init();
}

void MorphingMap::init() {
    const int n = length();
    for (int k = 0; k < n; ++k)
        delete entryAt(mEntries, k);
    mEntries.init();
}

// Only negative indices are refused here, since a map knows no loop sizes; segmentAt and
// checkMorphingMap test the upper bounds once the edge counts are known.
void MorphingMap::add(int from, int to, int flags) {
    if (from < 0 || to < 0)
        throw eNegativeIndexInMorphingMap;
    mEntries.add(new Entry{from, to, flags});
}

void MorphingMap::addAt(int index, int from, int to, int flags) {
    if (from < 0 || to < 0)
        throw eNegativeIndexInMorphingMap;
    mEntries.add(index, new Entry{from, to, flags});
}

void MorphingMap::del(int index) {
    if (index < 0 || index >= length())
        return;
    delete entryAt(mEntries, index);
    mEntries.del(index);
}

// An index out of range yields 0, 0, 0, which looks just like a real entry 0 --> 0, so callers
// must keep to length().
void MorphingMap::get(int index, int& from, int& to, int& flags) const {
    if (index < 0 || index >= length()) {
        from = to = flags = 0;
        return;
    }
    const Entry* e = entryAt(mEntries, index);
    from = e->from;
    to = e->to;
    flags = e->flags;
}

// Flags are ignored and an empty map counts as an identity. The length is not compared with any
// loop: 0-0, 1-1, 2-2 passes even if the profiles have four edges.
int MorphingMap::isIdentity() const {
    const int n = length();
    for (int k = 0; k < n; ++k) {
        const Entry* e = entryAt(mEntries, k);
        if (e->from != k || e->to != k)
            return 0;
    }
    return 1;
}

void MorphingMap::print() const {
    std::printf("MorphingMap:\n");
    const int n = length();
    for (int k = 0; k < n; ++k) {
        const Entry* e = entryAt(mEntries, k);
        std::printf(" %2d --> %2d,   %d\n", e->from, e->to, e->flags);
    }
}

// Fills out so that out[i] is the edge of body that index i of a loop of n maps to. With n = 4,
// three edges and the map 0-0, 1-1, 2-2, 3-2, slots 2 and 3 both hold edge 2. For n <= 0 or a body
// without edges, out stays empty and nothing is thrown.
void makeIndexToEdgeMap(int n, Body const& body, MorphingMap const& map, Darray& out) {
    out.init();
    const std::vector<Edge*> edges = internal::profileLoop(body);
    const int c = int(edges.size());
    if (n <= 0 || c == 0)
        return;
    out.init(n);
    const int m = map.length();
    if (m == 0) {
        if (n != c)
            throw eBadInput;
        for (int i = 0; i < n; ++i)
            out[i] = edges[i];
        return;
    }
    for (int k = 0; k < m; ++k) {
        const Segment g = segmentAt(map, k, n, c);
        int i = g.from, j = g.to;
        do {
            if (!out[i])
                out[i] = edges[j];
            i = (i + 1) % n;
            // The to side waits at its stop while the from side catches up. A single entry starts
            // at its own stop, so there j must keep moving: 0-1 on two loops of three edges gives
            // edges 1, 2, 0.
            if (j != g.toNext || m == 1)
                j = (j + 1) % c;
        } while (i != g.fromNext);
    }
    for (int i = 0; i < n; ++i)
        if (!static_cast<Darray const&>(out)[i])
            throw eBadMorphingMap;
}

// Builds mid with one edge per step of the map, placed on start's vertices, and three maps: m2
// from start to mid, m1 from mid to itself index by index, m3 from mid to end. The outputs are
// emptied first, so map must not be one of m1, m2 or m3. The mpAux links of start's and end's
// edges are overwritten.
void splitMorphingMap(Body const& start, Body const& end, MorphingMap const& map, Body& mid,
                      MorphingMap& m1, MorphingMap& m2, MorphingMap& m3) {
    mid.init(1);
    m1.init();
    m2.init();
    m3.init();
    const std::vector<Edge*> startEdges = internal::profileLoop(start),
                             endEdges = internal::profileLoop(end);
    const int ns = int(startEdges.size()), ne = int(endEdges.size());
    for (int k = 0; k < ns; ++k)
        startEdges[k]->mpAux = reinterpret_cast<void*>(std::intptr_t(k));
    for (int k = 0; k < ne; ++k)
        endEdges[k]->mpAux = reinterpret_cast<void*>(std::intptr_t(k));
    Face* face = new Face(&mid);

    // One mid edge: the start and end edge indices it stands between and its smoothness.
    struct MidEdge {
        int s, e, smooth, flag2;
    };
    std::vector<MidEdge> made;
    Edge* first = nullptr;
    Edge* previous = nullptr;
    const int m = map.length();
    for (int k = 0; k < m; ++k) {
        const Segment g = segmentAt(map, k, ns, ne);
        int s = g.from, e = g.to;
        do {
            Vertex* v = new Vertex(startEdges[s]->point(), &mid);
            // The vertex remembers its end edge and the edge below its start edge, so both
            // counterparts can be reached from mid.
            v->mpAux = endEdges[e];
            Edge* edge = new Edge(v, face, previous, nullptr, nullptr);
            edge->mpAux = startEdges[s];
            // Joints passed on the start side inside a segment are no corners of the map, so they
            // are smooth whatever the flags say.
            const int smooth = (g.flags & 1) || s != g.from ? 1 : 0;
            if (smooth)
                edge->mFlags |= kApproxEdgeFlag;
            made.push_back({s, e, smooth, g.flags & 2 ? 1 : 0});
            if (!first)
                first = edge;
            previous = edge;
            // Each side advances until it meets its stop, and the shorter one waits. From 0-0 to
            // 1-3 the pairs are 0-0, 1-1, 1-2, and the next segment opens with 1-3.
            if (s != g.fromNext)
                s = (s + 1) % ns;
            if (e != g.toNext)
                e = (e + 1) % ne;
        } while (s != g.fromNext || e != g.toNext);
    }
    face->setEdgeLoop(first);
    const int nm = int(made.size());
    for (int k = 0; k < nm; ++k) {
        const MidEdge& me = made[k];
        // A start or end index may repeat, but k differs in each entry, so no two entries are
        // equal. Flag 2 goes into m1 alone: flags 3 give 3 there and 1 in m2 and m3.
        m2.add(me.s, k, me.smooth);
        m1.add(k, k, me.smooth + 2 * me.flag2);
        m3.add(k, me.e, me.smooth);
    }
    // These checks also reject a mid profile of fewer than three edges; when one throws, mid and
    // the maps are already filled.
    checkMorphingMap(m2, ns, nm);
    checkMorphingMap(m1, nm, nm);
    checkMorphingMap(m3, nm, ne);
}

} // namespace Facetrix
