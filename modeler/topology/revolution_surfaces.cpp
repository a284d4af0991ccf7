// The sphere, cylinder, cone and torus surfaces: transforms, plane cuts, normals, dumps and
// records.
#include <algorithm>
#include <cmath>
#include "consts.h"
#include "surface.h"
#include "topology/stream_codec.h"

namespace Facetrix {

namespace {
const char* const kDumpIndent = "                    ";

// The radius-scaling rule shared by the cylinder and the cone under a stretching: the length of
// t's 3x3 part applied to a unit vector across the new axis.
double crossScale(const Transf3d& t, const Vector3d& axis) {
    return (t * axis.perpend()).length();
}

double clamp(double v, double lo, double hi) {
    return std::min(std::max(v, lo), hi);
}

// Where the axis meets a plane across it, as a parameter along the unit axis; the circle of a
// cylinder or cone lies there.
bool axisCut(const Line3d& axis, const Plane& plane, double& t) {
    // A parallel unit normal and unit axis have a dot product of 1 or -1, so multiplying by its
    // sign stands for the division in t = -(n.P + D) / (n.a). For an axis from the origin along +z
    // and the plane -z + 5 = 0, the bracket is 5 and the sign -1, which gives t = 5. When false is
    // returned, t is left unset.
    const Vector3d& n = plane.mNormal;
    if (!n.isParallel(axis.mVector))
        return false;
    const double dot = n % axis.mVector;
    const double sigma = dot > 0.0 ? 1.0 : (dot < 0.0 ? -1.0 : 0.0);
    t = -(n % axis.mPoint.toVector3d() + plane.mD) * sigma;
    return true;
}

void writeDoubles(internal::RecordWriter& w, double a, double b) {
    w.f64(a);
    w.f64(b);
}

// The 16-byte kind part of the sphere and the cylinder: radius, approx, 4 reserved bytes.
void saveRadiusAndApprox(SaveRestoreCallback* cb, double radius, int approx) {
    internal::RecordWriter w;
    w.f64(radius);
    w.i32(approx);
    w.zeros(4);
    w.flush(cb);
}

void restoreRadiusAndApprox(SaveRestoreCallback* cb, double& radius, int& approx) {
    internal::RecordReader r(cb, 16);
    radius = r.f64();
    approx = r.i32();
}
} // namespace

// Sphere.

SphereSurface::SphereSurface(const Point3d& center, double radius, int approx, Body* body)
    : RevolutionSurface(Line3d(center, Vector3d(0.0, 0.0, 1.0)), Vector3d::kXDir, body),
      mRadius(radius), mApprox(approx) {}

Surface* SphereSurface::copy() const {
    return new SphereSurface(*this);
}

int SphereSurface::transform(const Transf3d& t, Transf3d::Type kind, const Vector3d&) {
    // The base part is transformed before the kind is looked at. On a return of 0, which says that
    // t does not leave a sphere, that part has therefore already changed while the radius has not.
    RevolutionSurface::transform(t, Transf3d::eGeneral, Vector3d::kNull);
    if (kind > 1)
        return 0;
    mRadius *= t;
    return 1;
}

Circle3d SphereSurface::circle(const Plane& plane, const Line3d&) const {
    const Vector3d& n = plane.mNormal;
    const Point3d& c = mAxis.mPoint;
    // The signed distance of the centre from the plane, held within the radius so that the root
    // below never gets a negative argument. A radius of 5 cut at distance 3 gives a circle of
    // radius 4; a plane that misses the sphere gives a circle of radius 0 at the point nearest to
    // it.
    const double h = clamp(n % c.toVector3d() + plane.mD, -mRadius, mRadius);
    return Circle3d(Line3d(c - n * h, n), std::sqrt(mRadius * mRadius - h * h));
}

Vector3d SphereSurface::normal(const Point3d& p) const {
    return (p - mAxis.mPoint).normalize();
}

void SphereSurface::print(FILE* file) const {
    fprintf(file, "SphereSurface[%2d]:\n", mIndex);
    fprintf(file, "%sCenter= %8.3f %8.3f %8.3f\n", kDumpIndent, mAxis.mPoint.x, mAxis.mPoint.y,
            mAxis.mPoint.z);
    fprintf(file, "%sRadius= %8.3f\n", kDumpIndent, mRadius);
    fprintf(file, "%sApprox= %d\n", kDumpIndent, mApprox);
}

void SphereSurface::save(SaveRestoreCallback* cb) const {
    RevolutionSurface::save(cb);
    saveRadiusAndApprox(cb, mRadius, mApprox);
}

void SphereSurface::restore(SaveRestoreCallback* cb) {
    // The base record comes first in the stream, as in save; the kind part can only be read after
    // it.
    RevolutionSurface::restore(cb);
    restoreRadiusAndApprox(cb, mRadius, mApprox);
}

// Cylinder.

CylinderSurface::CylinderSurface(const Line3d& axis, double radius, int approx, Body* body)
    : RevolutionSurface(axis, axis.mVector.perpend(), body), mRadius(radius), mApprox(approx) {}

Surface* CylinderSurface::copy() const {
    return new CylinderSurface(*this);
}

int CylinderSurface::transform(const Transf3d& t, Transf3d::Type kind, const Vector3d& stretch) {
    RevolutionSurface::transform(t, Transf3d::eGeneral, Vector3d::kNull);
    if (kind > 1) {
        // Only a stretch along the axis keeps the cross-section round; any other would make it an
        // ellipse. The test and the scale both use the axis as the base call left it. Stretching
        // by 3 along the axis alone leaves vectors across it at length 1, so the radius stays.
        if (!stretch.isParallel(mAxis.mVector))
            return 0;
        mRadius *= crossScale(t, mAxis.mVector);
        return 1;
    }
    mRadius *= t;
    return 1;
}

Circle3d CylinderSurface::circle(const Plane& plane, const Line3d&) const {
    double t;
    // Only planes across the axis give a circle here; for the rest the caller gets a default
    // Circle3d. The axis counts as endless, so no limit is put on t.
    if (!axisCut(mAxis, plane, t))
        return Circle3d();
    return Circle3d(Line3d(mAxis.mPoint + mAxis.mVector * t, plane.mNormal), mRadius);
}

Vector3d CylinderSurface::normal(const Point3d& p) const {
    const Vector3d v = p - mAxis.mPoint;
    // Taking away the part of v along the axis leaves the radial direction. This needs a unit
    // axis, and a point on the axis itself has no such direction.
    return (v - mAxis.mVector * (v % mAxis.mVector)).normalize();
}

void CylinderSurface::print(FILE* file) const {
    fprintf(file, "CylinderSurface[%2d]:\n", mIndex);
    fprintf(file, "%sPoint  = %8.3f %8.3f %8.3f\n", kDumpIndent, mAxis.mPoint.x, mAxis.mPoint.y,
            mAxis.mPoint.z);
    fprintf(file, "%sVector = %8.3f %8.3f %8.3f\n", kDumpIndent, mAxis.mVector.x, mAxis.mVector.y,
            mAxis.mVector.z);
    fprintf(file, "%sRadius = %8.3f\n", kDumpIndent, mRadius);
    fprintf(file, "%sApprox = %d\n", kDumpIndent, mApprox);
}

void CylinderSurface::save(SaveRestoreCallback* cb) const {
    RevolutionSurface::save(cb);
    saveRadiusAndApprox(cb, mRadius, mApprox);
}

void CylinderSurface::restore(SaveRestoreCallback* cb) {
    RevolutionSurface::restore(cb);
    restoreRadiusAndApprox(cb, mRadius, mApprox);
}

// Cone.

ConeSurface::ConeSurface(const Line3d& axis, double r1, double r2, int approx, Body* body)
    : RevolutionSurface(axis, axis.mVector.perpend(), body), mRadius(r1),
      mTanAngle((r2 - r1) / axis.mVector.length()), mApprox(approx) {}

Surface* ConeSurface::copy() const {
    return new ConeSurface(*this);
}

Point3d ConeSurface::apex() const {
    // The radius at parameter t is mRadius + t * mTanAngle, which is zero at t = -mRadius /
    // mTanAngle. Radii 4 and 2 over a length of 4 give a tangent of -0.5, so the apex lies 8 along
    // the axis. A nearly cylindrical cone has no usable apex: the axis point stands in, and the
    // division by almost zero is avoided.
    if (std::fabs(mTanAngle) > gEpsNor)
        return mAxis.mPoint - mAxis.mVector.normalize() * (mRadius / mTanAngle);
    return mAxis.mPoint;
}

int ConeSurface::transform(const Transf3d& t, Transf3d::Type kind, const Vector3d& stretch) {
    RevolutionSurface::transform(t, Transf3d::eGeneral, Vector3d::kNull);
    if (kind > 1) {
        if (!stretch.isParallel(mAxis.mVector))
            return 0;
        const double e = crossScale(t, mAxis.mVector);
        mRadius *= e;
        // The tangent is radius change over axial length: the first grows by e, the second by the
        // length of the stretch. With e = 1 and a stretch of length 2, a tangent of 0.5 becomes
        // 0.25. In the uniform case below both grow alike, so the tangent stays.
        mTanAngle = mTanAngle * e / stretch.length();
        return 1;
    }
    mRadius *= t;
    return 1;
}

Circle3d ConeSurface::circle(const Plane& plane, const Line3d&) const {
    double t;
    if (!axisCut(mAxis, plane, t))
        return Circle3d();
    return Circle3d(Line3d(mAxis.mPoint + mAxis.mVector * t, plane.mNormal),
                    mRadius + t * mTanAngle);
}

Vector3d ConeSurface::normal(const Point3d& p) const {
    const Vector3d& a = mAxis.mVector;
    const Point3d top = apex();
    const Vector3d v = p - top;
    const Vector3d w = a * v;
    if (v.lengthSqrd() > gEpsNorSqrd && w.lengthSqrd() > gEpsNorSqrd) {
        // The radial direction u is turned about w, which is square to both the axis and u, by the
        // half angle of the cone. With a tangent of 1 it leans 45 degrees back against the axis;
        // with a negative tangent it leans forward along it. At the apex or on the axis w
        // vanishes, and the axis direction is returned instead.
        const Vector3d u = v - a * (v % a);
        const Transf3d r = Transf3d::rotation(Line3d(top, w), std::atan(mTanAngle));
        return (r * u).normalize();
    }
    return a;
}

void ConeSurface::print(FILE* file) const {
    fprintf(file, "ConeSurface[%2d]:\n", mIndex);
    fprintf(file, "%sOrigin = %8.3f %8.3f %8.3f\n", kDumpIndent, mAxis.mPoint.x, mAxis.mPoint.y,
            mAxis.mPoint.z);
    fprintf(file, "%sVector = %8.3f %8.3f %8.3f\n", kDumpIndent, mAxis.mVector.x, mAxis.mVector.y,
            mAxis.mVector.z);
    fprintf(file, "%sRadius = %8.3f\n", kDumpIndent, mRadius);
    // This is the tangent, not the angle: a half angle of 45 degrees prints as 1.000.
    fprintf(file, "%sTanAng = %8.3f\n", kDumpIndent, mTanAngle);
    fprintf(file, "%sApprox = %d\n", kDumpIndent, mApprox);
}

void ConeSurface::save(SaveRestoreCallback* cb) const {
    RevolutionSurface::save(cb);
    internal::RecordWriter w;
    writeDoubles(w, mRadius, mTanAngle);
    w.i32(mApprox);
    w.zeros(4);
    w.flush(cb);
}

void ConeSurface::restore(SaveRestoreCallback* cb) {
    RevolutionSurface::restore(cb);
    // The two doubles and the approx take 20 of the 24 bytes; the zeros written by save fill the
    // rest.
    internal::RecordReader r(cb, 24);
    mRadius = r.f64();
    mTanAngle = r.f64();
    mApprox = r.i32();
}

// Torus.

TorusSurface::TorusSurface(const Line3d& axis, double majorRadius, double minorRadius,
                           int majorApprox, int minorApprox, Body* body)
    : RevolutionSurface(axis, axis.mVector.perpend(), body), mMajorRadius(majorRadius),
      mMinorRadius(minorRadius), mMajorApprox(majorApprox), mMinorApprox(minorApprox) {}

Surface* TorusSurface::copy() const {
    return new TorusSurface(*this);
}

int TorusSurface::transform(const Transf3d& t, Transf3d::Type kind, const Vector3d&) {
    RevolutionSurface::transform(t, Transf3d::eGeneral, Vector3d::kNull);
    if (kind > 1)
        return 0;
    mMajorRadius *= t;
    mMinorRadius *= t;
    return 1;
}

Circle3d TorusSurface::circle(const Plane& plane, const Line3d& nearLine) const {
    const Vector3d& n = plane.mNormal;
    const Vector3d& a = mAxis.mVector;
    const Point3d& p = mAxis.mPoint;
    const double offset = n % p.toVector3d() + plane.mD;
    if (n.isParallel(a)) {
        // A plane across the axis cuts the tube in two circles, of radius major + s and major - s.
        // Major 10, minor 5 and height 3 give s = 4 and radii 14 and 6. A plane beyond the tube is
        // held at its top or bottom, where s is 0 and both radii equal the major one.
        const double h = clamp(-offset, -mMinorRadius, mMinorRadius);
        const double s = std::sqrt(mMinorRadius * mMinorRadius - h * h);
        const Point3d q = p + n * h;
        const double f = nearLine.dist(q);
        // The side of a regular polygon lies at radius * cos(pi / n) from the centre, not at the
        // radius. For 8 sides the radii 14 and 6 put the sides at about 12.9 and 5.5, and the
        // circle whose value is closer to the distance of nearLine is taken.
        const double c = std::cos(kPi / mMajorApprox);
        const double outer = mMajorRadius + s, inner = mMajorRadius - s;
        const double radius = std::fabs(f - outer * c) < std::fabs(f - inner * c) ? outer : inner;
        return Circle3d(Line3d(q, n), radius);
    }
    // A plane holding the axis, within gEpsAbs, cuts the tube in two circles of the minor radius
    // on opposite sides. The one with its centre closer to nearLine is taken.
    if (n.isPerpend(a) && std::fabs(offset) < gEpsAbs) {
        const Vector3d u = (n * a).normalize();
        const Point3d c1 = p + u * mMajorRadius;
        const Point3d c2 = p - u * mMajorRadius;
        const Point3d c = nearLine.dist(c1) < nearLine.dist(c2) ? c1 : c2;
        return Circle3d(Line3d(c, n), mMinorRadius);
    }
    return Circle3d();
}

Vector3d TorusSurface::normal(const Point3d& p) const {
    const Transf3d frame(mAxis.mPoint, mAxis.mVector, p - mAxis.mPoint);
    // In this frame y runs from the axis towards p, so subtracting the major radius leaves the
    // vector from the tube's centre to p. With major radius 10, a local point (0, 12, 1) gives (0,
    // 2, 1). A point on the axis fixes no such direction.
    const Point3d q = frame.invert(1) * p;
    return (frame * Vector3d(q.x, q.y - mMajorRadius, q.z)).normalize();
}

void TorusSurface::print(FILE* file) const {
    fprintf(file, "TorusSurface[%2d]:\n", mIndex);
    fprintf(file, "%sCenter = %8.3f %8.3f %8.3f\n", kDumpIndent, mAxis.mPoint.x, mAxis.mPoint.y,
            mAxis.mPoint.z);
    fprintf(file, "%sVector = %8.3f %8.3f %8.3f\n", kDumpIndent, mAxis.mVector.x, mAxis.mVector.y,
            mAxis.mVector.z);
    fprintf(file, "%sMajRad = %8.3f\n", kDumpIndent, mMajorRadius);
    fprintf(file, "%sMinRad = %8.3f\n", kDumpIndent, mMinorRadius);
    fprintf(file, "%sMajAppr= %d\n", kDumpIndent, mMajorApprox);
    fprintf(file, "%sMinAppr= %d\n", kDumpIndent, mMinorApprox);
}

void TorusSurface::save(SaveRestoreCallback* cb) const {
    RevolutionSurface::save(cb);
    internal::RecordWriter w;
    writeDoubles(w, mMajorRadius, mMinorRadius);
    w.i32(mMajorApprox);
    w.i32(mMinorApprox);
    w.flush(cb);
}

void TorusSurface::restore(SaveRestoreCallback* cb) {
    RevolutionSurface::restore(cb);
    internal::RecordReader r(cb, 24);
    mMajorRadius = r.f64();
    mMinorRadius = r.f64();
    mMajorApprox = r.i32();
    mMinorApprox = r.i32();
}

} // namespace Facetrix
