// hidden_segment.cpp - the segments of the drawing-improve pass: their shape on the grid, the
// rings of segments around shared ends, cutting and trimming, and the collinear tests.
#include "draw/hidden_segment.h"
#include <algorithm>
#include <cmath>
#include "draw/hidden_line_state.h"
#include "draw/improve_pass.h"
#include "edge.h"
#include "consts.h"
#include "vertex.h"

namespace Facetrix {

namespace {

const Point3d kPieceMarker(666, 666, 666);
const Point3d kCutMarker(555, 555, 555);

int coord(const IntPoint3d& p, int axis) {
    return axis == 0 ? p.x : p.y;
}

// The link that follows s in the ring around v.
HiddenSegment*& ringLink(HiddenSegment* s, const Vertex* v) {
    // The links are stored per end, so a segment sits in two rings, one around each end vertex.
    // The slot is returned by reference so that callers can relink through it, and it is found by
    // looking v up among the ends, so v must still be an end of s.
    return s->mRings[s->endIndex(v)];
}

// The segment before s in the ring around v.
HiddenSegment* ringPrev(HiddenSegment* s, const Vertex* v) {
    // The rings are linked one way only, so the predecessor is found by going all the way round. A
    // segment alone in its ring is its own predecessor.
    HiddenSegment* p = s;
    while (p->ringNext(v) != s)
        p = p->ringNext(v);
    return p;
}

} // namespace

HiddenSegment::HiddenSegment()
    : mpEdge(nullptr), mVisible(0), mEnds{nullptr, nullptr}, mRings{this, this}, mDx(0), mDy(0) {}

// Every end has a vertex afterwards, as gridEnd reads through it: a given vertex is listed with
// the pass, and a missing one is replaced by a temporary vertex at the grid point. Both rings
// start with this segment alone; joinRings links them.
HiddenSegment::HiddenSegment(const IntPoint3d& a, const IntPoint3d& b, Vertex* va, Vertex* vb,
                             int visible, Edge* edge)
    : mpEdge(edge), mVisible(visible), mEnds{va, vb}, mRings{this, this}, mDx(0), mDy(0) {
    const IntPoint3d* at[2] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
        if (mEnds[i])
            listImproveVertex(mEnds[i]);
        else
            mEnds[i] = makeTemporaryVertex(*at[i], kPieceMarker, true);
    }
    computeShape();
}

// Read from the vertex each time, while the box and direction are copies that stay as they were
// until computeShape runs again.
const IntPoint3d& HiddenSegment::gridEnd(int i) const {
    return mEnds[i]->mGridPoint;
}

void HiddenSegment::computeShape() {
    const IntPoint3d& p = gridEnd(0);
    const IntPoint3d& q = gridEnd(1);
    mXmin = std::min(p.x, q.x);
    mXmax = std::max(p.x, q.x);
    mYmin = std::min(p.y, q.y);
    mYmax = std::max(p.y, q.y);
    const double dx = double(q.x) - p.x, dy = double(q.y) - p.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // A segment that shrinks to one x-y point gets a zero direction, which fails the direction
    // test in overlaps.
    if (length < 1e-12) {
        mDx = mDy = 0;
    } else {
        mDx = dx / length;
        mDy = dy / length;
    }
}

// Interpolates along the longer side of the box and holds the result between the two end depths.
// With ends (0,0,100) and (10,4,200), x = 5 gives 150, while x = 20 would give 300 and is held to
// 200.
double HiddenSegment::depthAt(const IntPoint2d& p) const {
    const IntPoint3d& e0 = gridEnd(0);
    const IntPoint3d& e1 = gridEnd(1);
    const int axis = (double(mYmax) - mYmin) > (double(mXmax) - mXmin) ? 1 : 0;
    const int a0 = coord(e0, axis), a1 = coord(e1, axis);
    if (a0 == a1)
        return e0.z;
    const int pa = axis == 0 ? p.x : p.y;
    const double z = e0.z + (double(pa) - a0) / (double(a1) - a0) * (double(e1.z) - e0.z);
    return std::max<double>(std::min(e0.z, e1.z), std::min<double>(std::max(e0.z, e1.z), z));
}

// x and y are clamped to the box separately, so the result lies in the box but not necessarily on
// the line.
IntPoint3d HiddenSegment::pointAt(const IntPoint3d& p) const {
    return IntPoint3d(std::max(mXmin, std::min(mXmax, p.x)), std::max(mYmin, std::min(mYmax, p.y)),
                      roundHalfAway(depthAt(IntPoint2d(p.x, p.y))));
}

HiddenSegment* HiddenSegment::ringNext(const Vertex* v) const {
    return mRings[endIndex(v)];
}

void HiddenSegment::leaveRing(const Vertex* v) {
    HiddenSegment*& own = ringLink(this, v);
    if (own == this)
        return;
    // The predecessor takes over the successor that own still holds, so own may be reset only
    // after this.
    ringLink(ringPrev(this, v), v) = own;
    own = this;
}

int HiddenSegment::joinRings(HiddenSegment* o) {
    const Vertex* shared = nullptr;
    for (int i = 0; i < 2 && !shared; ++i)
        for (int j = 0; j < 2 && !shared; ++j)
            if (mEnds[i] == o->mEnds[j])
                shared = mEnds[i];
    if (!shared)
        return 0;
    // Swapping the links of two members of one ring would split it, so segments already together
    // are left alone.
    for (HiddenSegment* s = ringNext(shared); s != this; s = s->ringNext(shared))
        if (s == o)
            return 1;
    // Swapping one link from each of two separate rings merges them: A-B-A and C-D-C become
    // A-D-C-B-A.
    std::swap(ringLink(this, shared), ringLink(o, shared));
    return 1;
}

// The old ring is left first, while mEnds[i] still leads to its link. The new end starts alone in
// its ring even when v has other segments, and the box grid is not told, so both are up to the
// caller. p counts only when v is null.
Vertex* HiddenSegment::replaceEnd(int i, const IntPoint3d& p, Vertex* v) {
    if (mEnds[i])
        leaveRing(mEnds[i]);
    if (!v)
        v = makeTemporaryVertex(p, kCutMarker, false);
    mEnds[i] = v;
    mRings[i] = this;
    computeShape();
    return v;
}

// Takes the stretch between a and b out: this segment keeps end 0 up to the nearer cut, and the
// returned one runs from the farther cut to the old end 1, with the same edge and visibility.
HiddenSegment* HiddenSegment::cutOut(BoxGrid& grid, IntPoint3d a, IntPoint3d b) {
    HiddenSegment* r = new HiddenSegment();
    r->mpEdge = mpEdge;
    r->mVisible = mVisible;
    Vertex* end = mEnds[1];
    r->mEnds[1] = end;
    if (mRings[1] != this) {
        // The new segment takes this one's place in the ring around the old end, so the neighbours
        // there stay linked.
        ringLink(ringPrev(this, end), end) = r;
        r->mRings[1] = mRings[1];
        mRings[1] = this;
    }
    const int axis = (double(mYmax) - mYmin) > (double(mXmax) - mXmin) ? 1 : 0;
    const double along = double(coord(gridEnd(1), axis)) - coord(gridEnd(0), axis);
    // Puts the cuts in the segment's own direction. With ends at 0 and 100, a = 60 and b = 40 give
    // (40 - 60) * 100 < 0 and are swapped. This needs both ends, so it comes before end 1 is
    // cleared.
    if ((double(coord(b, axis)) - coord(a, axis)) * along < 0)
        std::swap(a, b);
    // The end at a is a new vertex of this segment; r's end 0 a new one at b.
    mEnds[1] = nullptr;
    replaceEnd(1, a, nullptr);
    r->replaceEnd(0, b, nullptr);
    grid.update(this);
    grid.insert(r);
    return r;
}

void HiddenSegment::removeFrom(BoxGrid& grid) {
    grid.remove(this);
    leaveRing(mEnds[0]);
    leaveRing(mEnds[1]);
    // Freed with the store, so that a walk or a resolution still holding it finds it marked.
    setFlagOn(kRemovedSegmentMark);
    grid.keepRemoved(this);
}

int HiddenSegment::overlaps(const HiddenSegment* o) const {
    const double x0 = std::max(mXmin, o->mXmin), x1 = std::min(mXmax, o->mXmax);
    const double y0 = std::max(mYmin, o->mYmin), y1 = std::min(mYmax, o->mYmax);
    if (x1 - x0 < 2 && y1 - y0 < 2)
        return 0;
    const int axis = y1 - y0 >= x1 - x0 ? 1 : 0;
    const double minorExtent = axis == 1 ? x1 - x0 : y1 - y0;
    const bool flat = axis == 1 ? mXmin == mXmax : mYmin == mYmax;
    const bool otherFlat = axis == 1 ? o->mXmin == o->mXmax : o->mYmin == o->mYmax;
    // Flat means constant on the minor axis. Two flat segments may lie one unit apart: rows y = 10
    // and y = 11 give an extent of 10 - 11 = -1 and pass, rows 10 and 12 give -2 and fail.
    const double least = flat && otherFlat ? -1 : (flat || otherFlat ? 0 : 1);
    if (minorExtent < least)
        return 0;
    // The absolute value accepts opposite directions; the limit allows an angle of about 0.8
    // degrees.
    if (std::fabs(mDx * o->mDx + mDy * o->mDy) < 0.9999)
        return 0;
    const double lo = axis == 1 ? y0 : x0, hi = axis == 1 ? y1 : x1;
    const HiddenSegment* pair[2] = {this, o};
    for (int k = 0; k < 2; ++k) {
        const HiddenSegment* s = pair[k];
        const HiddenSegment* line = pair[1 - k];
        const IntPoint3d& p0 = line->gridEnd(0);
        for (int i = 0; i < 2; ++i) {
            const IntPoint3d& v = s->gridEnd(i);
            const int c = coord(v, axis);
            // Only ends within the shared stretch are measured against the other line, and an end
            // vertex common to both is on it anyway.
            if (c < lo || c > hi || s->mEnds[i] == line->mEnds[0] || s->mEnds[i] == line->mEnds[1])
                continue;
            // The direction has unit length, so this cross product is the perpendicular distance
            // in grid units.
            const double off =
                std::fabs((double(v.y) - p0.y) * line->mDx - (double(v.x) - p0.x) * line->mDy);
            if (off > 1.5)
                return 0;
        }
    }
    return 1;
}

// Finds where two collinear segments change places in depth: out[0] is the point on this segment,
// out[1] the one on o. They are worked out separately and may differ. out is written only when 1
// is returned.
int HiddenSegment::depthCrossing(const HiddenSegment* o, int collinear, IntPoint3d out[2]) const {
    if (!collinear)
        return 0;
    const IntPoint3d &p0 = gridEnd(0), &p1 = gridEnd(1);
    const IntPoint3d &q0 = o->gridEnd(0), &q1 = o->gridEnd(1);
    const int zLo = std::min(p0.z, p1.z), zHi = std::max(p0.z, p1.z);
    const int oLo = std::min(q0.z, q1.z), oHi = std::max(q0.z, q1.z);
    if (double(zHi) + 1 < oLo || double(oHi) + 1 < zLo)
        return 0;
    auto small = [](double v) { return std::fabs(v) < 1.5 ? 0.0 : v; };
    // Positive where the other segment is nearer, as larger z is nearer. Gaps under 1.5 units
    // count as zero, so segments that merely touch at an end are not taken to lie on one side.
    const double d0 = small(o->depthAt(IntPoint2d(p0.x, p0.y)) - p0.z);
    const double d1 = small(o->depthAt(IntPoint2d(p1.x, p1.y)) - p1.z);
    const double e0 = small(depthAt(IntPoint2d(q0.x, q0.y)) - q0.z);
    const double e1 = small(depthAt(IntPoint2d(q1.x, q1.y)) - q1.z);
    auto oneSide = [](double a, double b) { return (a < 0 && b < 0) || (a > 0 && b > 0); };
    if (oneSide(d0, d1) || oneSide(e0, e1))
        return 0;
    // Equal differences mean a constant gap or none at all, so there is no single crossing, and
    // the divisions below would be by zero.
    if (std::fabs(d0 - d1) < 1e-10 || std::fabs(e0 - e1) < 1e-10)
        return 0;
    // The gap is taken as linear between the ends: d0 = 30 and d1 = -10 give 30 / 40 = 0.75 of the
    // way.
    const double ts = d0 / (d0 - d1), to = e0 / (e0 - e1);
    const double x = p0.x + ts * (double(p1.x) - p0.x);
    const double y = p0.y + ts * (double(p1.y) - p0.y);
    const double z = p0.z + ts * (double(p1.z) - p0.z);
    const double zo = q0.z + to * (double(q1.z) - q0.z);
    auto clamp = [](double v, double lo, double hi) { return std::max(lo, std::min(hi, v)); };
    out[0] = IntPoint3d(roundHalfAway(clamp(x, mXmin, mXmax)),
                        roundHalfAway(clamp(y, mYmin, mYmax)), roundHalfAway(clamp(z, zLo, zHi)));
    out[1] =
        IntPoint3d(roundHalfAway(clamp(x, o->mXmin, o->mXmax)),
                   roundHalfAway(clamp(y, o->mYmin, o->mYmax)), roundHalfAway(clamp(zo, oLo, oHi)));
    return 1;
}

// Gives the one other segment at v with the same visibility and edge colour. None, or two or more,
// gives null, so a chain stops at a branch.
HiddenSegment* HiddenSegment::chainNext(const Vertex* v) const {
    auto alike = [this](const HiddenSegment* s) {
        return s->mVisible == mVisible && s->mpEdge->color() == mpEdge->color();
    };
    const HiddenSegment* self = this;
    HiddenSegment* found = nullptr;
    for (HiddenSegment* s = ringNext(v); s != self; s = s->ringNext(v))
        if (alike(s)) {
            found = s;
            break;
        }
    if (!found)
        return nullptr;
    for (HiddenSegment* s = found->ringNext(v); s != self; s = s->ringNext(v))
        if (alike(s))
            return nullptr;
    return found;
}

Circle3d HiddenSegment::viewCircle() const {
    const Circle3d c = edgeViewCircle(mpEdge, improveView());
    if (c.mRadius == 0)
        return Circle3d();
    for (int i = 0; i < 2; ++i) {
        // Both ends must lie on the circle within gEpsAbs, measured from its centre in view
        // coordinates, or the null circle is returned.
        const double off = (improveViewPoint(mEnds[i]) - c.mAxis.mPoint).length();
        if (std::fabs(off - std::fabs(c.mRadius)) > gEpsAbs)
            return Circle3d();
    }
    return c;
}

} // namespace Facetrix
