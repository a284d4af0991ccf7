// Circles: arc and fillet construction, comparison, transformation and tessellation.
#include "circle.h"

#include "consts.h"
#include "errors.h"
#include "line2d.h"
#include "transf.h"

#include <cmath>

namespace Facetrix {

namespace {
const double kUnitTolSqrd = 1e-20;
} // namespace

Circle3d::Circle3d(Point3d const& a, Point3d const& b, Vector3d const& normal, double r, int side)
    : mAxis(), mRadius(r) {
    if (std::fabs(r) <= gEpsAbs)
        throw eRadiusMustNotBeZero;
    if (normal.lengthSqrd() <= kUnitTolSqrd)
        throw eNullNormalVector;
    mAxis.mVector = normal.normalize();
    double chord = a.dist(b);
    Point3d m = (a + b) / 2;
    if (2 * std::fabs(r) + gEpsAbs < chord)
        throw eRadiusTooSmall;
    if (2 * std::fabs(r) - gEpsAbs > chord) {
        double h = std::sqrt(r * r - chord * chord / 4);
        if (side == 0)
            h = -h;
        Vector3d u = (mAxis.mVector * (b - a)).normalize();
        mAxis.mPoint = m + u * h;
    } else {
        // The chord is a diameter.
        mAxis.mPoint = m;
    }
}

Circle3d::Circle3d(Point3d const& p1, Point3d const& p2, Point3d const& p3, double r)
    : mAxis(), mRadius(r) {
    if (r <= gEpsAbs)
        throw eRadiusMustBePositive;
    Vector3d u = p2 - p1, w = p3 - p2;
    Vector3d normal = (u * w).normalize();
    if (normal.lengthSqrd() <= kUnitTolSqrd)
        throw ePointsAreColinearOrCoincident;
    mAxis.mVector = normal;
    // Both sides moved by r towards the inside of the corner; the centre is where they meet.
    Point3d a = p1 + (normal * u).normalize() * r;
    Point3d b = p2 + (normal * w).normalize() * r;
    int i, j, k;
    normal.orthoPlane(i, j, k);
    int ok = 0;
    Point2d c =
        intersect(a.toPoint2d(i, j), u.toVector2d(i, j), b.toPoint2d(i, j), w.toVector2d(i, j), ok);
    if (!ok)
        throw eCannotCreateTouchingCircle;
    Point3d& centre = mAxis.mPoint;
    centre[i] = c.x;
    centre[j] = c.y;
    centre[k] = -(normal[i] * c.x + normal[j] * c.y - normal % p2.toVector3d()) / normal[k];
}

int Circle3d::isValid() const {
    if (mRadius == 0)
        return 0;
    return mAxis.mVector.lengthSqrd() > kUnitTolSqrd ? 1 : 0;
}

int Circle3d::isEqual(Circle3d const& o) const {
    return mAxis.mPoint.distSqrd(o.mAxis.mPoint) <= gEpsAbsSqrd &&
                   (mAxis.mVector - o.mAxis.mVector).lengthSqrd() <= kUnitTolSqrd &&
                   std::fabs(mRadius - o.mRadius) <= gEpsAbs
               ? 1
               : 0;
}

void Circle3d::operator*=(Transf3d const& t) {
    mAxis *= t;
    mRadius *= t;
}

int Circle3d::tessellate(int approx, int ccw, Point3d start, Point3d end, Point3d* out) const {
    if (std::fabs(mRadius) <= gEpsAbs)
        throw eRadiusMustNotBeZero;
    if (approx < 4)
        throw eApproximationMustBeAtLeastFour;
    if (mRadius < 0)
        ccw = ccw ? 0 : 1;
    out[0] = start;
    int count = 1;
    double step = ccw ? kTwoPi / approx : -(kTwoPi / approx);
    double cs = std::cos(step), sn = std::sin(step);
    // Angles are measured in the circle's own frame, which its axis alone fixes, so that
    // arcs of one circle share their grid points.
    Transf3d frame(mAxis);
    Transf3d toLocal = frame.invert(1);
    Point2d s = (toLocal * start).toPoint2d();
    Point2d e = (toLocal * end).toPoint2d();
    double a0 = Vector2d::kXDir.angle(s.toVector2d());
    double a1 = Vector2d::kXDir.angle(e.toVector2d());
    int k = static_cast<int>(a0 / step);
    double t;
    if (ccw) {
        t = k * step + step;
        if (a1 <= a0)
            a1 += kTwoPi;
    } else {
        t = k * step;
        if (a1 >= a0)
            a1 -= kTwoPi;
    }
    double r = std::fabs(mRadius);
    Point2d q(r * std::cos(t), r * std::sin(t));
    Point2d last = s;
    bool firstCandidate = true;
    // At most approx grid points fit between start and end, leaving room for the end.
    while ((ccw ? t < a1 : t > a1) && count <= approx) {
        if (!(firstCandidate && q.distSqrd(s) <= gEpsAbsSqrd)) {
            out[count++] = Point3d(q.x, q.y, 0);
            last = q;
        }
        firstCandidate = false;
        q = Point2d(cs * q.x - sn * q.y, cs * q.y + sn * q.x);
        t += step;
    }
    if (e.distSqrd(last) <= gEpsAbsSqrd)
        out[count - 1] = end;
    else
        out[count++] = end;
    for (int i = 1; i < count - 1; ++i)
        out[i] = frame * out[i];
    return count;
}

Point2d intersect(Point2d const& p, Vector2d u, Point2d const& q, Vector2d w, int& ok) {
    double c = u.x * w.y - u.y * w.x;
    if (std::fabs(c) > gEpsAbsSqrd) {
        ok = 1;
        double lp = u.x * p.y - u.y * p.x;
        double lq = w.x * q.y - w.y * q.x;
        return Point2d((w.x * lp - u.x * lq) / c, (w.y * lp - u.y * lq) / c);
    }
    ok = 0;
    return p;
}

namespace {
// The squared distance from p to the segment ab.
double distSqrdToSegment(Point2d const& p, Point2d const& a, Point2d const& b) {
    Vector2d ab = b - a;
    double l2 = ab % ab;
    if (l2 <= 0)
        return p.distSqrd(a);
    double t = ((p - a) % ab) / l2;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return p.distSqrd(a + ab * t);
}

// The line through a and b in normal form n % p + c = 0, n of unit length; a zero form
// (and length 0) when the segment is not longer than eps.
struct NormalLine {
    Vector2d n;
    double c, length;
    NormalLine(Point2d const& a, Point2d const& b, double eps)
        : n(a.y - b.y, b.x - a.x), c(0), length(n.length()) {
        if (length <= eps) {
            n = Vector2d(0, 0);
            length = 0;
        } else {
            n /= length;
            c = -(a % n);
        }
    }
    double side(Point2d const& p) const { return n % p.toVector2d() + c; }
};

// Both ends on one side within eps, or straddling the line.
bool straddles(double s1, double s2, double eps) {
    return (s1 > -eps && s2 < eps) || (s1 < eps && s2 > -eps);
}
} // namespace

int doIntersect(Point2d const& a, Point2d const& b, Point2d const& c, Point2d const& d) {
    double eps = gEpsAbs;
    NormalLine ab(a, b, eps), cd(c, d, eps);
    if (ab.length > 0 && cd.length > 0) {
        double m = ((a + b) * 0.5).dist((c + d) * 0.5);
        return straddles(cd.side(a), cd.side(b), eps) && straddles(ab.side(c), ab.side(d), eps) &&
                       2 * m < ab.length + cd.length + eps
                   ? 1
                   : 0;
    }
    // A segment no longer than eps is a point: it meets the other one when it lies within
    // eps of it.
    double dSqrd = ab.length > 0 ? distSqrdToSegment(c, a, b) : distSqrdToSegment(a, c, d);
    return dSqrd <= gEpsAbsSqrd ? 1 : 0;
}

Point2d projectPointOnLine2d(Point2d p, Point2d q, Vector2d v) {
    double vv = v % v;
    if (vv <= gEpsAbsSqrd)
        throw eBadInput;
    return q + v * ((v % (p - q)) / vv);
}

} // namespace Facetrix
