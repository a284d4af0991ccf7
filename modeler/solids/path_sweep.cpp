// The sweep of a profile along a path polygon: the profile is carried from path point to path
// point with mitred joints, optionally morphed into an end profile, scaled and twisted in
// proportion to the path length, and the chain of profiles is lofted.
#include <cmath>
#include <memory>
#include <vector>
#include "body.h"
#include "darray.h"
#include "edge.h"
#include "core/finite.h"
#include "errors.h"
#include "face.h"
#include "topology/loop_walks.h"
#include "morphing.h"
#include "path_station.h"
#include "polyvertex.h"
#include "profile.h"
#include "profile_tessellation.h"
#include "utilities.h"
#include "vertex.h"

namespace Facetrix {

using internal::PathStation;

namespace {

const Plane& profilePlane(Body const& profile) {
    return profile.faceList()->plane();
}

Vector3d profileNormal(Body const& profile) {
    return profilePlane(profile).mNormal;
}

// The largest twist one band of side faces carries. A band joins each profile corner to its
// turned copy on the next profile and cuts each side quad by a diagonal; for a convex profile
// about the path, every section of the band stays a simple polygon while the twist and the
// angle that one side subtends at the path add up to less than a half turn. A quarter of a half
// turn leaves room for sides of up to three quarters of one, as in a triangle about its centre.
const double kMaxBandTwist = kPi / 4;

bool isIdentityTransform(double scale, double twist) {
    return scale == 1.0 && twist == 0.0;
}

// The checks that need no path point beyond the first and the last.
void checkSweepInput(Body const& start, Body const& end, Point3d const* const path, int n,
                     int closed, Point3d const& fixedPoint, double scale, double twist,
                     MorphingMap const& map) {
    checkProfile(start);
    if (!path)
        throw ePathPolygonPointerIsNull;
    // The checks below read the first and the last point: an empty path is refused first.
    if (n < 1)
        throw eBadPolygon;
    internal::requireFinite(path, n, eBadPolygon);
    internal::requireFinite(fixedPoint, eBadInput);
    internal::requireFinite(scale, eScaleFactorMustBePositive);
    internal::requireFinite(twist, eBadInput);
    if (std::fabs(profilePlane(start).dist(path[0])) >= gEpsAbs)
        throw eFirstPathPointMustLieInStartProfilePlane;
    if (end.isNull()) {
        if (!map.isIdentity())
            throw eMorphingMapRequiresEndProfile;
    } else {
        checkProfile(end);
        if (std::fabs(profilePlane(end).dist(path[n - 1])) >= gEpsAbs)
            throw eLastPathPointMustLieInEndProfilePlane;
        checkMorphingMap(map, start.faceList()->edgeCount(), end.faceList()->edgeCount());
    }
    if (closed) {
        if (!end.isNull())
            throw eEndProfileNotAllowedWhenPathIsClosed;
        if (scale != 1.0)
            throw eScaleFactorNotAllowedWhenPathIsClosed;
        if (std::fabs(std::fmod(twist, kTwoPi)) > gEpsNor)
            throw eTwistAngleNotAllowedWhenPathIsClosed;
    }
    if (!isIdentityTransform(scale, twist) &&
        std::fabs(profilePlane(start).dist(fixedPoint)) >= gEpsAbs)
        throw eFixedPointMustLieInStartProfilePlane;
    if (scale <= gEpsNor)
        throw eScaleFactorMustBePositive;
}

// The profiles must face along the path where a map or an end profile fixes their loops.
void checkProfileDirections(Body const& start, Body const& end,
                            std::vector<PathStation> const& st) {
    const int c = int(st.size());
    const double s = profileNormal(start) % (st[1].mPoint - st[0].mPoint).normalize();
    if (std::fabs(s) <= gEpsNor)
        throw eStartProfileIsParallelWithFirstPathSegment;
    if (s <= 0.0)
        throw eStartProfileNormalHasOppositeDirectionThanFirstPathSegment;
    if (end.isNull())
        return;
    const double e = profileNormal(end) % (st[c - 1].mPoint - st[c - 2].mPoint).normalize();
    if (std::fabs(e) <= gEpsNor)
        throw eEndProfileIsParallelWithLastPathSegment;
    if (e <= 0.0)
        throw eEndProfileNormalHasOppositeDirectionThanLastPathSegment;
}

// Replaces the last profile by the end profile and morphs the stations between towards it, in
// shape and in direction, in proportion to their path length.
void morphTowardsEnd(std::vector<PathStation>& st, Body const& end, Body const& mid,
                     MorphingMap const& m3, double pathLength) {
    const int c = int(st.size());
    PathStation& last = st[c - 1];
    const Point3d pivot = last.mPoint;
    const Vector3d nLast = profileNormal(*last.mpProfile);
    const Vector3d nEnd = profileNormal(end);
    const double alpha = nLast.angle(nEnd);
    const Transf3d r = Transf3d::align(pivot, nEnd, pivot, nLast);
    delete last.mpProfile;
    last.mpProfile = nullptr; // not freed twice should the copy throw
    last.mpProfile = new Body(end.copy());
    last.mFixedPoint = r.invert(1) * last.mFixedPoint;

    Body e = end.copy();
    e.transform(r);
    Vector3d nE = nEnd;
    Darray slots;
    const bool split = m3.length() > 0;
    makeIndexToEdgeMap(split ? mid.faceList()->edgeCount() : e.faceList()->edgeCount(), e,
                       split ? m3 : MorphingMap::kNull, slots);
    for (int i = c - 2; i >= 1; --i) {
        PathStation& s = st[i];
        const double t = s.mLength / pathLength;
        const Vector3d nI = profileNormal(*s.mpProfile);
        e.transform(st[i + 1].mBackToPrevious);
        nE = st[i + 1].mBackToPrevious * nE;
        int j = 0;
        internal::forEachLoopEdge(s.mpProfile->faceList()->edgeLoop(), [&](Edge* edge) {
            Vertex* v = edge->vertex();
            const Point3d q = static_cast<Edge*>(slots[j])->point();
            v->setPoint(v->point() + (q - v->point()) * t);
            ++j;
        });
        s.mpProfile->modified();
        s.mpProfile->deleteFaceIntervalsAndPlanes();
        const Vector3d axis = (nI * nE).normalize();
        if (axis.lengthSqrd() > gEpsNorSqrd) {
            const Line3d line(s.mPoint, axis);
            s.mpProfile->rotate(line, t * alpha);
            s.mFixedPoint = Transf3d::rotation(line, t * alpha) * s.mFixedPoint;
        }
    }
}

// Refuses a twist that gives one band (station to station, the closing band of a closed path
// included) more than kMaxBandTwist, beyond the rounding of the path lengths.
void checkBandTwists(std::vector<PathStation> const& st, int closed, double twist,
                     double pathLength) {
    const int c = int(st.size());
    for (int i = 1; i <= c; ++i) {
        if (i == c && !closed)
            break;
        const double to = i == c ? pathLength : st[i].mLength;
        if (std::fabs(twist) * (to - st[i - 1].mLength) / pathLength > kMaxBandTwist + gEpsNor)
            throw eExtrusionBodyLooksSelfIntersecting;
    }
}

// An interior point of one arc of the path: the same datum arrives and leaves.
bool isInnerArcStation(std::vector<PathStation> const& st, int i) {
    return i != 0 && st[i].mpData && st[i].mpData == st[i - 1].mpData;
}

// Drops interior arc stations whose profile crosses its neighbour's; crossing profiles that
// cannot be dropped are refused (strict) or kept.
void dropUnorderedStations(std::vector<PathStation>& st, int closed, int strict) {
    int i = closed ? 0 : 1;
    while (i < int(st.size())) {
        const int c = int(st.size());
        const int prev = i == 0 ? c - 1 : i - 1;
        if (profilesOrdered(*st[prev].mpProfile, *st[i].mpProfile)) {
            ++i;
            continue;
        }
        const bool prevInner = isInnerArcStation(st, prev);
        const bool curInner = isInnerArcStation(st, i);
        if (prevInner == curInner) {
            if (strict)
                throw eExtrusionBodyLooksSelfIntersecting;
            ++i;
            continue;
        }
        if (c <= 3)
            throw eExtrusionBodyLooksSelfIntersecting;
        const int dropped = prevInner ? prev : i;
        st.erase(st.begin() + dropped);
        if (dropped < i)
            --i;
    }
}

} // namespace

Body Body::extrusionAlongPath(Body const& start, Body const& end, Point3d const* const path,
                              PolygonVertexData** const pathData, int n, int closed, int strict,
                              Point3d const& fixedPoint, double scale, double twist,
                              MorphingMap const& map) {
    checkSweepInput(start, end, path, n, closed, fixedPoint, scale, twist, map);
    const bool hasEnd = !end.isNull();

    Point3d* points = nullptr;
    PolygonVertexData** data = nullptr;
    int c = 0;
    Plane nullPlane;
    internal::tessellatePolygon(path, pathData, n, Vector3d::kNull, points, data, c, nullPlane);
    std::vector<PathStation> st(c);
    for (int i = 0; i < c; ++i) {
        st[i].mPoint = points[i];
        st[i].mpData = data[i];
    }
    const double pathLength = internal::polylineLength(points, c, closed);
    delete[] points;
    delete[] data;

    if (hasEnd || !map.isNull())
        checkProfileDirections(start, end, st);

    Body mid;
    MorphingMap m1, m2, m3;
    // An identity map without an end profile only carries smoothness flags: nothing to split.
    if (!map.isNull() && hasEnd && !closed && c > 2)
        splitMorphingMap(start, end, map, mid, m1, m2, m3);

    // Station 0: the start profile, turned to face along the first path segment.
    Body* s = new Body(start.copy());
    st[0].mpProfile = s;
    const double along = profileNormal(*s) % (st[1].mPoint - st[0].mPoint).normalize();
    if (std::fabs(along) <= gEpsNor)
        throw eStartProfileIsParallelWithFirstPathSegment;
    if (along < 0.0)
        s->negate();
    st[0].mMitreNormal = st[0].mOutDirection = profileNormal(*s);
    st[0].mFixedPoint = fixedPoint;
    internal::carryProfileAlongPath(st, closed, m1.isNull() ? nullptr : &mid);

    if (hasEnd)
        morphTowardsEnd(st, end, mid, m3, pathLength);

    if (!isIdentityTransform(scale, twist))
        for (int i = 1; i < c; ++i) {
            const double share = st[i].mLength / pathLength;
            if (scale != 1.0)
                st[i].mpProfile->scale(st[i].mFixedPoint, 1.0 + (scale - 1.0) * share);
            if (twist != 0.0)
                st[i].mpProfile->rotate(Line3d(st[i].mFixedPoint, st[i].mMitreNormal),
                                        twist * share);
        }

    if (!map.isNull()) {
        for (int i = 0; i < c; ++i)
            st[i].mpMap = &map;
        if (!m1.isNull()) {
            st[0].mpMap = &m2;
            for (int i = 1; i <= c - 3; ++i)
                st[i].mpMap = &m1;
            st[c - 2].mpMap = &m3;
            st[c - 1].mpMap = nullptr;
        }
    }

    dropUnorderedStations(st, closed, strict);
    if (twist != 0.0)
        checkBandTwists(st, closed, twist, pathLength);

    // The profile as it left station 0, taken before the loft writes its links into it.
    const bool identityMap = map.isIdentity() != 0;
    const bool rigid = identityMap && !hasEnd && isIdentityTransform(scale, twist);
    Body reference = st[0].mpProfile->copy();

    c = int(st.size());
    std::vector<Body*> profiles(c);
    std::vector<MorphingMap*> maps(c);
    for (int i = 0; i < c; ++i) {
        profiles[i] = st[i].mpProfile;
        maps[i] = const_cast<MorphingMap*>(st[i].mpMap);
    }
    Body result = Body::skin(profiles.data(), c, closed, 1, maps.data());
    internal::assignSweepSurfaces(result, st, reference, closed, rigid, identityMap);
    result.setAEFAndBEFFlags();
    return result;
}

} // namespace Facetrix
