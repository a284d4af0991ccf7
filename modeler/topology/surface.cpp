// Surface, UnspecifiedSurface and RevolutionSurface: construction, transforms and records.
#include "surface.h"
#include "body.h"
#include "topology/stream_codec.h"

namespace Facetrix {

Surface::Surface() : mpAux(nullptr), mIndex(0), mpNext(nullptr) {}

// The body is handed this surface while the derived part is still unconstructed, so addSurface can
// rely only on the members the base has set. Without a body the surface stays in no list.
Surface::Surface(Body* body) : Surface() {
    if (body)
        body->addSurface(this);
}

void Surface::save(SaveRestoreCallback* cb) const {
    internal::RecordWriter w;
    w.i32(type());
    w.flush(cb);
}

// Reads nothing, so the type number that save wrote must be consumed from the stream before
// restore is called.
void Surface::restore(SaveRestoreCallback*) {}

Surface* UnspecifiedSurface::copy() const {
    return new UnspecifiedSurface(*this);
}

int UnspecifiedSurface::transform(const Transf3d&, Transf3d::Type, const Vector3d&) {
    return 1;
}

Circle3d UnspecifiedSurface::circle(const Plane&, const Line3d&) const {
    return Circle3d();
}

Vector3d UnspecifiedSurface::normal(const Point3d&) const {
    return Vector3d(0.0, 0.0, 0.0);
}

void UnspecifiedSurface::print(FILE* file) const {
    fprintf(file, "UnspecifiedSurface[%2d]:\n", mIndex);
}

namespace {
// The unit vector at right angles to the unit axis a nearest to s.
Vector3d orthogonalStart(const Vector3d& a, const Vector3d& s) {
    // For a = (0,0,1) and s = (1,0,1), a * s is (0,1,0) and the second cross product gives
    // (1,0,0), which is s without its part along a. An s parallel to a gives the zero vector,
    // which has no direction.
    return ((a * s) * a).normalize();
}
} // namespace

RevolutionSurface::RevolutionSurface() : mAxis(Line3d::kNull), mStartDir(Vector3d::kNull) {}

RevolutionSurface::RevolutionSurface(const Line3d& axis, const Vector3d& start, Body* body)
    : Surface(body), mAxis(axis.mPoint, axis.mVector.normalize()),
      mStartDir(orthogonalStart(axis.mVector.normalize(), start)) {}

int RevolutionSurface::transform(const Transf3d& t, Transf3d::Type kind, const Vector3d&) {
    mAxis *= t;
    mStartDir *= t;
    if (kind <= 0)
        return 1;
    // The axis must be unit length again before orthogonalStart uses it. Kinds of 0 or below keep
    // the transformed values as they are.
    mAxis.mVector = mAxis.mVector.normalize();
    mStartDir = orthogonalStart(mAxis.mVector, mStartDir);
    return 1;
}

void RevolutionSurface::save(SaveRestoreCallback* cb) const {
    Surface::save(cb);
    internal::RecordWriter w;
    w.f64(mAxis.mPoint.x);
    w.f64(mAxis.mPoint.y);
    w.f64(mAxis.mPoint.z);
    w.f64(mAxis.mVector.x);
    w.f64(mAxis.mVector.y);
    w.f64(mAxis.mVector.z);
    w.f64(mStartDir.x);
    w.f64(mStartDir.y);
    w.f64(mStartDir.z);
    w.flush(cb);
}

void RevolutionSurface::restore(SaveRestoreCallback* cb) {
    // 72 bytes are nine doubles, in the order save writes them.
    internal::RecordReader r(cb, 72);
    mAxis.mPoint.x = r.f64();
    mAxis.mPoint.y = r.f64();
    mAxis.mPoint.z = r.f64();
    mAxis.mVector.x = r.f64();
    mAxis.mVector.y = r.f64();
    mAxis.mVector.z = r.f64();
    mStartDir.x = r.f64();
    mStartDir.y = r.f64();
    mStartDir.z = r.f64();
}

} // namespace Facetrix
