// The loft of a solid through a sequence of one-face profiles.
//
// During the loft every profile vertex links to its copy in the new body (Vertex::mpAux) and
// every profile edge holds the side edge last made along it (Edge::mpAux), so that the next
// band, or a cap, finds the edge it must partner.
#include <cmath>
#include <memory>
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

Vertex* copyOf(const Edge* e) {
    return static_cast<Vertex*>(e->vertex()->mpAux);
}

Edge*& sideEdge(Edge* e) {
    return reinterpret_cast<Edge*&>(e->mpAux);
}

void makeSmooth(Edge* e) {
    e->mFlags |= kApproxEdgeFlag;
    if (e->partner() != e)
        e->partner()->mFlags |= kApproxEdgeFlag;
}

// Builds the side faces of one band between the profiles P and Q.
class Band {
  public:
    Band(Body& result, int split, bool firstOfOpenLoft)
        : mResult(result), mSplit(split), mFirstOfOpenLoft(firstOfOpenLoft) {}

    void build(const Body* p, const Body* q, MorphingMap const& map) {
        const std::vector<Edge*> sp = internal::profileLoop(*p), sq = internal::profileLoop(*q);
        const int cp = int(sp.size()), cq = int(sq.size());
        checkMorphingMap(map, cp, cq);
        struct Entry {
            int from, to, flags;
        };
        std::vector<Entry> entries;
        if (map.isNull()) {
            for (int k = 0; k < cp; ++k)
                entries.push_back({k, k, 0});
        } else {
            for (int k = 0; k < map.length(); ++k) {
                Entry e;
                map.get(k, e.from, e.to, e.flags);
                entries.push_back(e);
            }
        }
        const int m = int(entries.size());
        for (int k = 0; k < m; ++k) {
            const Entry& e = entries[k];
            const Entry& next = entries[(k + 1) % m];
            Edge* r = sp[e.from];
            Edge* q0 = sq[e.to];
            Edge* rStop = sp[next.from];
            Edge* qStop = sq[next.to];
            if (e.from == next.from && m > 1) {
                if (e.to == next.to)
                    throw eBadMorphingMap;
                fanOverQ(r, q0, qStop, e.flags);
            } else if (e.to == next.to && m > 1) {
                fanOverP(r, q0, rStop, e.flags);
            } else {
                quads(r, q0, rStop, qStop, e.flags);
            }
        }
        // The band closes: its last face meets its first.
        mLast->addPartner(mFirstRung);
        if (mFirstRung->isApprox())
            mLast->mFlags |= kApproxEdgeFlag;
    }

  private:
    // Makes the face on the corners (copies of the start vertices of the given profile edges)
    // with the given partners and returns its edges in corner order.
    void face(std::initializer_list<Vertex*> corners, std::initializer_list<Edge*> partners,
              int split, Edge** out) {
        std::vector<Vertex*> v(corners);
        std::vector<Edge*> p(partners);
        new Face(v.data(), nullptr, p.data(), int(v.size()), 0, split, &mResult, out);
    }

    // The rung that partners the previous face's last edge: smooth by flag 1 or inside a
    // segment; the first rung of the band waits for the band's last face.
    void rung(Edge* e, int flags, int faceInSegment) {
        if (!mFirstRung)
            mFirstRung = e;
        if ((flags & 1) || faceInSegment > 0)
            makeSmooth(e);
    }

    void alongP(Edge* e, int flags) {
        if (!(flags & 2))
            return;
        if (mFirstOfOpenLoft)
            throw eEdgesOfFirstProfileCannotBeMarkedApproximating;
        makeSmooth(e);
    }

    void fanOverQ(Edge* r, Edge* q, Edge* qStop, int flags) {
        for (int k = 0; q != qStop; ++k, q = q->next()) {
            Edge* out[3];
            face({copyOf(q->next()), copyOf(q), copyOf(r)}, {sideEdge(q), mLast, nullptr}, 0, out);
            sideEdge(q) = out[0];
            rung(out[1], flags, k);
            mLast = out[2];
        }
    }

    void fanOverP(Edge* r, Edge* q, Edge* rStop, int flags) {
        for (int k = 0; r != rStop; ++k, r = r->next()) {
            Edge* out[3];
            face({copyOf(q), copyOf(r), copyOf(r->next())}, {mLast, sideEdge(r), nullptr}, 0, out);
            sideEdge(r) = out[1];
            rung(out[0], flags, k);
            alongP(out[1], flags);
            mLast = out[2];
        }
    }

    void quads(Edge* r, Edge* q, Edge* rStop, Edge* qStop, int flags) {
        int k = 0;
        do {
            Edge* out[4];
            face({copyOf(q->next()), copyOf(q), copyOf(r), copyOf(r->next())},
                 {sideEdge(q), mLast, sideEdge(r), nullptr}, mSplit, out);
            sideEdge(q) = out[0];
            sideEdge(r) = out[2];
            rung(out[1], flags, k++);
            alongP(out[2], flags);
            mLast = out[3];
            q = q->next();
            r = r->next();
        } while (r != rStop);
        if (q != qStop)
            throw eBadMorphingMap;
    }

    Body& mResult;
    int mSplit;
    bool mFirstOfOpenLoft;
    Edge* mFirstRung = nullptr;
    Edge* mLast = nullptr;
};

const Plane& planeOf(const Body* profile) {
    return profile->faceList()->plane();
}

// Whether each(corner) holds for every corner of the profile's loop, in loop order.
template <class Each> bool everyCorner(const Body* profile, Each each) {
    const Edge* head = profile->faceList()->edgeLoop();
    const Edge* e = head;
    do {
        if (!each(e->point()))
            return false;
        e = e->next();
    } while (e != head);
    return true;
}

// Whether every corner of the profile lies within gEpsAbs of the plane.
bool liesOnPlane(const Body* profile, const Plane& plane) {
    return everyCorner(profile,
                       [&](const Point3d& p) { return std::fabs(plane.dist(p)) <= gEpsAbs; });
}

// Whether every corner of inner lies inside the loop of outer (a profile in the same plane) and
// more than gEpsAbs from its sides.
bool liesWithin(const Body* inner, const Body* outer) {
    int i, j;
    planeOf(outer).orthoPlane(i, j);
    const std::vector<Edge*> loop = internal::profileLoop(*outer);
    for (const Edge* c : internal::profileLoop(*inner)) {
        const Point3d p = c->point();
        bool inside = false;
        for (const Edge* e : loop) {
            const Point3d a = e->point(), b = e->next()->point();
            const Vector3d ab = b - a;
            const double t = std::fmin(1.0, std::fmax(0.0, ((p - a) % ab) / (ab % ab)));
            if ((a + ab * t).dist(p) <= gEpsAbs)
                return false;
            // The crossing-number rule along +i.
            if ((a[j] > p[j]) != (b[j] > p[j]) &&
                p[i] < a[i] + (b[i] - a[i]) * (p[j] - a[j]) / (b[j] - a[j]))
                inside = !inside;
        }
        if (!inside)
            return false;
    }
    return true;
}

// +1 when every corner of the profile lies more than gEpsAbs in front of the plane, -1 when
// every one lies that far behind it, 0 otherwise.
int sideOf(const Body* profile, const Plane& plane) {
    if (everyCorner(profile, [&](const Point3d& p) { return plane.dist(p) > gEpsAbs; }))
        return 1;
    if (everyCorner(profile, [&](const Point3d& p) { return plane.dist(p) < -gEpsAbs; }))
        return -1;
    return 0;
}

// A loft runs along its profiles' faces or against them throughout; one band that goes ahead of
// its first profile and another that goes back behind its own folds the solid onto itself.
void checkDirection(Body* const* profiles, int n, int closed) {
    bool ahead = false, back = false;
    const int bands = closed ? n : n - 1;
    for (int k = 0; k < bands; ++k) {
        const int side = sideOf(profiles[(k + 1) % n], planeOf(profiles[k]));
        ahead = ahead || side > 0;
        back = back || side < 0;
    }
    if (ahead && back)
        throw eBadRelativePolygonPosition;
}

// A band between two profiles in one plane lies in that plane: it bounds a solid only as a ring
// between one profile and another that encloses it, and at an end of an open loft only as the
// ring that widens the end cap (the first profile inside the second, the last inside the one
// before it). Profiles all in one plane enclose nothing.
void checkPlanarBands(Body* const* profiles, int n, int closed) {
    bool allInOne = true;
    for (int k = 1; k < n && allInOne; ++k)
        allInOne = liesOnPlane(profiles[k], planeOf(profiles[0]));
    if (allInOne)
        throw eBadRelativePolygonPosition;
    const int bands = closed ? n : n - 1;
    for (int k = 0; k < bands; ++k) {
        const Body* p = profiles[k];
        const Body* q = profiles[(k + 1) % n];
        if (!liesOnPlane(q, planeOf(p)))
            continue;
        const bool first = !closed && k == 0, last = !closed && k == bands - 1;
        const bool pInQ = liesWithin(p, q), qInP = liesWithin(q, p);
        if ((first && !pInQ) || (last && !qInP) || (!pInQ && !qInP))
            throw eBadRelativePolygonPosition;
    }
}

} // namespace

Body Body::skin(Body** const profiles, int n, int closed, int split, MorphingMap** maps) {
    if (n < 2)
        throw eAtLeastTwoProfilesExpected;
    if (n == 2 && closed)
        throw eBodyCannotBeClosed;
    if (!profiles)
        throw eBodyPointerIsNull;
    for (int i = 0; i < n; ++i)
        internal::checkProfile(profiles[i]);
    checkPlanarBands(profiles, n, closed);
    checkDirection(profiles, n, closed);

    Body result;
    for (int i = 0; i < n; ++i)
        for (Edge* e : internal::profileLoop(*profiles[i])) {
            e->vertex()->mpAux = new Vertex(e->point(), &result);
            sideEdge(e) = nullptr;
        }
    // The first profile's edges along band 0, kept for the closing band of a closed loft.
    std::vector<Edge*> firstLoop = internal::profileLoop(*profiles[0]);
    std::vector<Edge*> firstBandSides(firstLoop.size());
    const int bands = closed ? n : n - 1;
    for (int i = 0; i < bands; ++i) {
        const MorphingMap* map = maps && maps[i] ? maps[i] : &MorphingMap::kNull;
        Band(result, split, i == 0 && !closed).build(profiles[i], profiles[(i + 1) % n], *map);
        if (i == 0)
            for (size_t k = 0; k < firstLoop.size(); ++k)
                firstBandSides[k] = sideEdge(firstLoop[k]);
    }
    if (closed) {
        for (size_t k = 0; k < firstLoop.size(); ++k) {
            Edge* last = sideEdge(firstLoop[k]);
            Edge* first = firstBandSides[k];
            if (!last || !first)
                continue;
            if (!last->hasPartner(first))
                last->addPartner(first);
            if (first->isApprox())
                last->mFlags |= kApproxEdgeFlag;
            if (last->isApprox())
                first->mFlags |= kApproxEdgeFlag;
        }
    } else {
        // The start cap runs along the first profile in reverse, the end cap along the last.
        const std::vector<Edge*> lastLoop = internal::profileLoop(*profiles[n - 1]);
        const int c0 = int(firstLoop.size()), c1 = int(lastLoop.size());
        std::vector<Vertex*> v(c0);
        std::vector<Edge*> p(c0);
        for (int k = 0; k < c0; ++k) {
            Edge* e = firstLoop[c0 - 1 - k];
            v[k] = copyOf(e->next());
            p[k] = sideEdge(e);
        }
        new Face(v.data(), nullptr, p.data(), c0, 0, 0, &result, nullptr);
        v.resize(c1);
        p.resize(c1);
        for (int k = 0; k < c1; ++k) {
            v[k] = copyOf(lastLoop[k]);
            p[k] = sideEdge(lastLoop[k]);
        }
        new Face(v.data(), nullptr, p.data(), c1, 0, 0, &result, nullptr);
    }
    return result;
}

} // namespace Facetrix
