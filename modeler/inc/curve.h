// curve.h - the curves that runs of edges approximate: circles and curves without analytic form.
#ifndef FACETRIX_CURVE_H
#define FACETRIX_CURVE_H
#include <cstdio>
#include "entity.h"
#include "vector.h"
#include "point.h"
#include "transf.h"
#include "line.h"
#include "circle.h"

namespace Facetrix {

class Body;
class SaveRestoreCallback;

// A curve shared by the edges that approximate it; owned by the body on whose list it stands.
class Curve : public Entity {
  public:
    // The kind, also the type tag of a saved curve.
    enum Type { eUnspecified = 0, eCircle = 1 };

    Curve();
    // Pushed at the front of body's curve list when body is given.
    explicit Curve(Body* body);
    // Copies flag word, scratch pointer, index and next link.
    Curve(const Curve& other) = default;
    Curve& operator=(const Curve& other) = default;
    virtual ~Curve() {}

    virtual Type type() const = 0;
    // A new curve of the same kind with all members copied (not in any body's list).
    virtual Curve* copy() const = 0;
    // Follows t; returns 1 when the curve stays of its kind, 0 when it must be replaced.
    virtual int transform(const Transf3d& t, Transf3d::Type kind, const Vector3d& stretch) = 0;
    virtual void print(FILE* file) const = 0;
    // Writes the int type tag; the kinds write their members after it.
    virtual void save(SaveRestoreCallback* cb) const;
    // Reads the members after the tag (the tag is read by Body::restore).
    virtual void restore(SaveRestoreCallback* cb);

    Curve* next() const { return mpNext; }
    void setNext(Curve* c) { mpNext = c; }

    Curve* mpAux;
    int mIndex;
    Curve* mpNext;
};

// A curve of no analytic form: it survives every transform unchanged.
class UnspecifiedCurve : public Curve {
  public:
    explicit UnspecifiedCurve(Body* body = nullptr) : Curve(body) {}
    Type type() const override { return eUnspecified; }
    Curve* copy() const override;
    int transform(const Transf3d& t, Transf3d::Type kind, const Vector3d& stretch) override;
    void print(FILE* file) const override;
};

// A circle held as a local frame (origin the centre, z axis the normal) and a radius.
class CircleCurve : public Curve {
  public:
    // Identity frame; radius and approx unset (for restore).
    CircleCurve();
    // Frame of c's axis, radius |c's radius|.
    CircleCurve(const Circle3d& c, int approx, Body* body);

    const Transf3d& transf() const { return mTransf; }
    Point3d origin() const;
    double radius() const { return mRadius; }
    int approx() const { return mApprox; }
    // The frame's origin and z axis (not renormalised after a scaling).
    Line3d axis() const;
    Circle3d circle() const;
    Type type() const override { return eCircle; }
    Curve* copy() const override;
    // Returns 0 under a stretching that is not along the normal.
    int transform(const Transf3d& t, Transf3d::Type kind, const Vector3d& stretch) override;
    void print(FILE* file) const override;
    // The tag, then 144 bytes: the frame's 16 doubles, radius, approx, 4 reserved bytes.
    void save(SaveRestoreCallback* cb) const override;
    void restore(SaveRestoreCallback* cb) override;

    Transf3d mTransf;
    double mRadius;
    int mApprox;
};

} // namespace Facetrix
#endif
