// The chain of path stations: each station's profile is the previous one carried along the path
// piece between them and projected onto the station's mitre plane.
#include "path_station.h"
#include "body.h"
#include "errors.h"
#include "plane.h"
#include "polyvertex.h"

namespace Facetrix {
namespace internal {

PathStation::PathStation()
    : mPoint(0.0, 0.0, 0.0), mFixedPoint(0.0, 0.0, 0.0), mpData(nullptr), mLength(0.0),
      mMitreNormal(0.0, 0.0, 0.0), mOutDirection(0.0, 0.0, 0.0), mpProfile(nullptr),
      mpMap(nullptr) {
    Transf3d::isError = 0;
}

PathStation::~PathStation() {
    delete mpProfile;
}

PathStation::PathStation(PathStation&& o) noexcept
    : mPoint(o.mPoint), mFixedPoint(o.mFixedPoint), mpData(o.mpData), mLength(o.mLength),
      mMitreNormal(o.mMitreNormal), mOutDirection(o.mOutDirection), mToStation(o.mToStation),
      mBackToPrevious(o.mBackToPrevious), mToRightSection(o.mToRightSection),
      mpProfile(o.mpProfile), mpMap(o.mpMap) {
    o.mpProfile = nullptr;
}

PathStation& PathStation::operator=(PathStation&& o) noexcept {
    if (this != &o) {
        delete mpProfile;
        mPoint = o.mPoint, mFixedPoint = o.mFixedPoint, mpData = o.mpData;
        mLength = o.mLength, mMitreNormal = o.mMitreNormal, mOutDirection = o.mOutDirection;
        mToStation = o.mToStation, mBackToPrevious = o.mBackToPrevious;
        mToRightSection = o.mToRightSection, mpProfile = o.mpProfile, mpMap = o.mpMap;
        o.mpProfile = nullptr;
    }
    return *this;
}

namespace {

// The tangent of an arc piece at p (turned to agree with the chord d), or d for a straight one.
Vector3d tangent(PolygonVertexData const* arc, Point3d const& p, Vector3d const& d) {
    if (!arc)
        return d.normalize();
    const Line3d& axis = arc->mCircle.mAxis;
    Vector3d t = axis.mVector * (p - axis.mPoint);
    if (t % d < 0.0)
        t = -t;
    return t.normalize();
}

// The projection onto the plane through p with normal n, along dir (null: orthogonally).
Transf3d projection(Point3d const& p, Vector3d const& n, Vector3d const& dir) {
    return Transf3d::projectOn(Plane(p, n.normalize()), dir);
}

// A direction too short to turn a station by.
bool isNull(Vector3d const& v) {
    return v.isNull(gEpsNorSqrd) != 0;
}

} // namespace

void carryProfileAlongPath(std::vector<PathStation>& stations, int closed, Body const* mid) {
    const int c = int(stations.size());
    for (int i = 1; i < c; ++i) {
        PathStation& prev = stations[i - 1];
        PathStation& st = stations[i];
        const int next = i + 1 < c ? i + 1 : 0;
        const Body& from = (i == 1 && mid) ? *mid : *prev.mpProfile;
        st.mpProfile = new Body(from.copy());

        const Vector3d dIn = st.mPoint - prev.mPoint;
        const Vector3d dOut = stations[next].mPoint - st.mPoint;
        const Vector3d tIn = tangent(prev.mpData, st.mPoint, dIn);
        const Vector3d tOut = tangent(st.mpData, st.mPoint, dOut);
        Vector3d a, b;
        if (i == c - 1 && !closed) {
            a = b = tIn;
        } else {
            const Vector3d half = (tIn + tOut) / 2.0;
            a = half;
            b = (st.mpData && st.mpData == prev.mpData) ? half : tOut;
        }
        if (isNull(dIn) || isNull(dOut) || isNull(prev.mMitreNormal) ||
            isNull(prev.mOutDirection) || prev.mMitreNormal.isPerpend(prev.mOutDirection) ||
            isNull(a) || isNull(b) || a.isPerpend(b))
            throw eBadPath;

        // Back onto the previous right section (Ta), along the piece (Tb), onto this mitre
        // plane (Tc); a station whose mitre plane is its right section needs no projection, so
        // the products skip those identities.
        const bool prevAlong = prev.mMitreNormal.isParallel(prev.mOutDirection) != 0;
        const bool along = a.isParallel(b) != 0;
        const Transf3d tb = Transf3d::align(prev.mPoint, prev.mOutDirection, st.mPoint, b);
        Transf3d t = tb;
        Transf3d back = tb.invert(1);
        if (!prevAlong) {
            t = t * projection(prev.mPoint, prev.mOutDirection, Vector3d::kNull);
            back = projection(prev.mPoint, prev.mMitreNormal, prev.mOutDirection) * back;
        }
        if (!along) {
            t = projection(st.mPoint, a, b) * t;
            st.mToRightSection = projection(st.mPoint, b, Vector3d::kNull);
            back = back * st.mToRightSection;
        }
        st.mpProfile->transform(t);

        st.mLength = prev.mLength + dIn.length();
        st.mToStation = t;
        st.mBackToPrevious = back;
        st.mMitreNormal = a;
        st.mOutDirection = b;
        st.mFixedPoint = t * prev.mFixedPoint;
    }
    Transf3d::isError = 0;
}

} // namespace internal
} // namespace Facetrix
