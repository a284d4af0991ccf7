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
#include "vertex.h"

namespace Facetrix {

namespace {
struct Entry {
    int from;
    int to;
    int flags;
};

Entry* entryAt(Darray const& entries, int index) {
    return static_cast<Entry*>(entries[index]);
}

// The edges of body's first face in loop order from the loop head (none without a face).
std::vector<Edge*> loopEdges(Body const& body) {
    std::vector<Edge*> edges;
    const Face* face = body.faceList();
    Edge* head = face ? face->edgeLoop() : nullptr;
    if (!head)
        return edges;
    Edge* e = head;
    do {
        edges.push_back(e);
        e = e->next();
    } while (e != head);
    return edges;
}

bool inRange(int index, int count) {
    return index >= 0 && index < count;
}
} // namespace

const MorphingMap MorphingMap::kNull;

MorphingMap::MorphingMap(MorphingMap const& other) {
    *this = other;
}

MorphingMap& MorphingMap::operator=(MorphingMap const& other) {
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

void makeIndexToEdgeMap(int n, Body const& body, MorphingMap const& map, Darray& out) {
    out.init();
    const std::vector<Edge*> edges = loopEdges(body);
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
        int from, to, flags, fromN, toN;
        map.get(k, from, to, flags);
        map.get((k + 1) % m, fromN, toN, flags);
        // An index out of range would write past the table or never meet its stop.
        if (!inRange(from, n) || !inRange(fromN, n) || !inRange(to, c) || !inRange(toN, c))
            throw eBadMorphingMap;
        int i = from, j = to;
        do {
            if (!out[i])
                out[i] = edges[j];
            i = (i + 1) % n;
            if (j != toN || m == 1)
                j = (j + 1) % c;
        } while (i != fromN);
    }
    for (int i = 0; i < n; ++i)
        if (!static_cast<Darray const&>(out)[i])
            throw eBadMorphingMap;
}

void splitMorphingMap(Body const& start, Body const& end, MorphingMap const& map, Body& mid,
                      MorphingMap& m1, MorphingMap& m2, MorphingMap& m3) {
    mid.init(1);
    m1.init();
    m2.init();
    m3.init();
    const std::vector<Edge*> startEdges = loopEdges(start), endEdges = loopEdges(end);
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
        int from, to, flags, fromN, toN, flagsN;
        map.get(k, from, to, flags);
        map.get((k + 1) % m, fromN, toN, flagsN);
        if (!inRange(from, ns) || !inRange(fromN, ns) || !inRange(to, ne) || !inRange(toN, ne))
            throw eBadMorphingMap;
        int s = from, e = to;
        do {
            Vertex* v = new Vertex(startEdges[s]->point(), &mid);
            v->mpAux = endEdges[e];
            Edge* edge = new Edge(v, face, previous, nullptr, nullptr);
            edge->mpAux = startEdges[s];
            const int smooth = (flags & 1) || s != from ? 1 : 0;
            if (smooth)
                edge->mFlags |= kApproxEdgeFlag;
            made.push_back({s, e, smooth, flags & 2 ? 1 : 0});
            if (!first)
                first = edge;
            previous = edge;
            if (s != fromN)
                s = (s + 1) % ns;
            if (e != toN)
                e = (e + 1) % ne;
        } while (s != fromN || e != toN);
    }
    face->setEdgeLoop(first);
    const int nm = int(made.size());
    for (int k = 0; k < nm; ++k) {
        const MidEdge& me = made[k];
        m2.add(me.s, k, me.smooth);
        m1.add(k, k, me.smooth + 2 * me.flag2);
        m3.add(k, me.e, me.smooth);
    }
    checkMorphingMap(m2, ns, nm);
    checkMorphingMap(m1, nm, nm);
    checkMorphingMap(m3, nm, ne);
}

} // namespace Facetrix
