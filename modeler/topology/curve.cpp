// Curve, UnspecifiedCurve and CircleCurve: construction, transforms, dumps and records.
#include "curve.h"
#include <cmath>
#include "body.h"
#include "topology/stream_codec.h"

namespace Facetrix {

Curve::Curve() : mpAux(nullptr), mIndex(0), mpNext(nullptr) {}

// The delegated constructor clears the links before addCurve puts the curve into a list. With a
// null body the curve stays outside any list.
Curve::Curve(Body* body) : Curve() {
    if (body)
        body->addCurve(this);
}

void Curve::save(SaveRestoreCallback* cb) const {
    internal::RecordWriter w;
    w.i32(type());
    w.flush(cb);
}

// Nothing is read here, and CircleCurve::restore begins at the matrix, so the type number that
// save writes first must already have been consumed.
void Curve::restore(SaveRestoreCallback*) {}

Curve* UnspecifiedCurve::copy() const {
    return new UnspecifiedCurve(*this);
}

// There is no geometry to adapt, so this always succeeds and never causes a replacement.
int UnspecifiedCurve::transform(const Transf3d&, Transf3d::Type, const Vector3d&) {
    return 1;
}

void UnspecifiedCurve::print(FILE* file) const {
    fprintf(file, "UnspecifiedCurve[%2d]:\n", mIndex);
}

CircleCurve::CircleCurve() : mTransf(), mRadius(0.0), mApprox(0) {}

// The radius is stored without its sign, so -3 becomes 3.
CircleCurve::CircleCurve(const Circle3d& c, int approx, Body* body)
    : Curve(body), mTransf(c.mAxis), mRadius(std::fabs(c.mRadius)), mApprox(approx) {}

Point3d CircleCurve::origin() const {
    return mTransf.origin();
}

Line3d CircleCurve::axis() const {
    Point3d o;
    Vector3d x, y, z;
    mTransf.getCoordSystem(o, x, y, z);
    return Line3d(o, z);
}

Circle3d CircleCurve::circle() const {
    return Circle3d(axis(), mRadius);
}

Curve* CircleCurve::copy() const {
    return new CircleCurve(*this);
}

// A result of 0 means the curve is no longer a circle. The frame has been changed by then, so the
// object must be replaced, as Body::transform does.
int CircleCurve::transform(const Transf3d& t, Transf3d::Type kind, const Vector3d& stretch) {
    mTransf = t * mTransf;
    if (kind > 1) {
        const Vector3d normal = axis().mVector;
        // A stretch keeps a circle round only when it acts along the circle's axis; any other
        // direction would make an ellipse.
        if (!stretch.isParallel(normal))
            return 0;
        mRadius *= (t * normal.normalize().perpend()).length();
        return 1;
    }
    // Up to kind 1 a circle stays a circle at any orientation, so only the radius has to follow.
    mRadius *= t;
    return 1;
}

void CircleCurve::print(FILE* file) const {
    const Line3d a = axis();
    fprintf(file, "CircleCurve[%2d]:\n", mIndex);
    fprintf(file, "                    Origin= %8.3f %8.3f %8.3f\n", a.mPoint.x, a.mPoint.y,
            a.mPoint.z);
    fprintf(file, "                    Normal= %8.3f %8.3f %8.3f\n", a.mVector.x, a.mVector.y,
            a.mVector.z);
    fprintf(file, "                    Radius= %8.3f\n", mRadius);
    fprintf(file, "                    Approx= %d\n", mApprox);
}

void CircleCurve::save(SaveRestoreCallback* cb) const {
    const Transf3d local; // clears Transf3d::isError, as every record of a frame does
    (void)local;
    Curve::save(cb);
    internal::RecordWriter w;
    // The record holds 16 matrix values, the radius, one integer and 4 bytes of padding: 128 + 8 +
    // 4 + 4 = 144 bytes, the size restore asks for. Both must keep the same order and total.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            w.f64(mTransf(r, c));
    w.f64(mRadius);
    w.i32(mApprox);
    w.zeros(4);
    w.flush(cb);
}

void CircleCurve::restore(SaveRestoreCallback* cb) {
    const Transf3d local;
    (void)local;
    internal::RecordReader r(cb, 144);
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c)
            mTransf(row, c) = r.f64();
    mRadius = r.f64();
    mApprox = r.i32();
}

} // namespace Facetrix
