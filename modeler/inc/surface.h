// surface.h - the curved surfaces that faces approximate: sphere, cylinder, cone, torus and
// surfaces without analytic form.
#ifndef FACETRIX_SURFACE_H
#define FACETRIX_SURFACE_H
#include <cstdio>
#include "entity.h"
#include "vector.h"
#include "point.h"
#include "transf.h"
#include "line.h"
#include "plane.h"
#include "circle.h"

namespace Facetrix {

class Body;
class SaveRestoreCallback;

// A surface shared by the faces that approximate it; owned by the body on whose list it stands.
class Surface : public Entity {
  public:
    // The kind, also the type tag of a saved surface.
    enum Type { eUnspecified = 0, eCylinder = 1, eCone = 2, eSphere = 3, eTorus = 4 };

    Surface();
    // Pushed at the front of body's surface list when body is given.
    explicit Surface(Body* body);
    // Copies flag word, scratch pointer, index and next link.
    Surface(const Surface& other) = default;
    Surface& operator=(const Surface& other) = default;
    virtual ~Surface() {}

    virtual Type type() const = 0;
    // A new surface of the same kind with all members copied (not in any body's list).
    virtual Surface* copy() const = 0;
    // Follows t (kind eEqualScalingOrthogonal with a null stretch, or eStretching with t's
    // stretch vector); returns 1 when the surface stays of its kind, 0 when it must be replaced
    // (its members may have changed already).
    virtual int transform(const Transf3d& t, Transf3d::Type kind, const Vector3d& stretch) = 0;
    // The circle in which the plane cuts the surface near the line; the null circle for none.
    virtual Circle3d circle(const Plane& plane, const Line3d& nearLine) const = 0;
    // The unit surface normal at a point on the surface.
    virtual Vector3d normal(const Point3d& p) const = 0;
    virtual void print(FILE* file) const = 0;
    // Writes the int type tag; the kinds write their members after it.
    virtual void save(SaveRestoreCallback* cb) const;
    // Reads the members after the tag (the tag is read by Body::restore).
    virtual void restore(SaveRestoreCallback* cb);

    Surface* next() const { return mpNext; }
    void setNext(Surface* s) { mpNext = s; }

    Surface* mpAux;
    int mIndex;
    Surface* mpNext;
};

// A smooth surface of no analytic form: it survives every transform unchanged.
class UnspecifiedSurface : public Surface {
  public:
    explicit UnspecifiedSurface(Body* body = nullptr) : Surface(body) {}
    Type type() const override { return eUnspecified; }
    Surface* copy() const override;
    int transform(const Transf3d& t, Transf3d::Type kind, const Vector3d& stretch) override;
    // The null circle.
    Circle3d circle(const Plane& plane, const Line3d& nearLine) const override;
    // The null vector.
    Vector3d normal(const Point3d& p) const override;
    void print(FILE* file) const override;
};

// A surface of revolution about a unit axis, with a unit start direction at right angles to it.
class RevolutionSurface : public Surface {
  public:
    // Axis Line3d::kNull, start direction null, in no body.
    RevolutionSurface();
    // The axis direction normalised; the start direction made unit and at right angles to it.
    RevolutionSurface(const Line3d& axis, const Vector3d& start, Body* body);

    Line3d axis() const { return mAxis; }
    Vector3d startDir() const { return mStartDir; }
    // Transforms axis and start direction; for kind above 0 makes them unit and orthogonal.
    int transform(const Transf3d& t, Transf3d::Type kind, const Vector3d& stretch) override;
    // The tag, then 72 bytes: axis point, axis direction, start direction.
    void save(SaveRestoreCallback* cb) const override;
    void restore(SaveRestoreCallback* cb) override;

    Line3d mAxis;
    Vector3d mStartDir;
};

// A sphere about the axis point.
class SphereSurface : public RevolutionSurface {
  public:
    // Radius and approx unset (for restore).
    SphereSurface() {}
    SphereSurface(const Point3d& center, double radius, int approx, Body* body);

    Point3d center() const { return mAxis.mPoint; }
    double radius() const { return mRadius; }
    int approx() const { return mApprox; }
    Type type() const override { return eSphere; }
    Surface* copy() const override;
    // Returns 0 under a stretching.
    int transform(const Transf3d& t, Transf3d::Type kind, const Vector3d& stretch) override;
    Circle3d circle(const Plane& plane, const Line3d& nearLine) const override;
    Vector3d normal(const Point3d& p) const override;
    void print(FILE* file) const override;
    void save(SaveRestoreCallback* cb) const override;
    void restore(SaveRestoreCallback* cb) override;

    double mRadius;
    int mApprox;
};

// A cylinder starting at the axis point.
class CylinderSurface : public RevolutionSurface {
  public:
    CylinderSurface() {}
    CylinderSurface(const Line3d& axis, double radius, int approx, Body* body);

    double radius() const { return mRadius; }
    int approx() const { return mApprox; }
    Type type() const override { return eCylinder; }
    Surface* copy() const override;
    // Returns 0 under a stretching that is not along the axis.
    int transform(const Transf3d& t, Transf3d::Type kind, const Vector3d& stretch) override;
    // The circle of a plane across the axis; null otherwise.
    Circle3d circle(const Plane& plane, const Line3d& nearLine) const override;
    Vector3d normal(const Point3d& p) const override;
    void print(FILE* file) const override;
    void save(SaveRestoreCallback* cb) const override;
    void restore(SaveRestoreCallback* cb) override;

    double mRadius;
    int mApprox;
};

// A cone with radius mRadius at the axis point, changing by mTanAngle per unit length.
class ConeSurface : public RevolutionSurface {
  public:
    ConeSurface() {}
    // Radius r1 at the axis point and r2 at the axis point plus the axis vector as passed.
    ConeSurface(const Line3d& axis, double r1, double r2, int approx, Body* body);

    double radius() const { return mRadius; }
    double tanAngle() const { return mTanAngle; }
    int approx() const { return mApprox; }
    // Where the radius is 0 (the axis point for a cylinder-like cone).
    Point3d apex() const;
    Type type() const override { return eCone; }
    Surface* copy() const override;
    int transform(const Transf3d& t, Transf3d::Type kind, const Vector3d& stretch) override;
    Circle3d circle(const Plane& plane, const Line3d& nearLine) const override;
    Vector3d normal(const Point3d& p) const override;
    void print(FILE* file) const override;
    void save(SaveRestoreCallback* cb) const override;
    void restore(SaveRestoreCallback* cb) override;

    double mRadius;
    double mTanAngle;
    int mApprox;
};

// A torus whose tube centre circle lies about the axis point.
class TorusSurface : public RevolutionSurface {
  public:
    TorusSurface() {}
    TorusSurface(const Line3d& axis, double majorRadius, double minorRadius, int majorApprox,
                 int minorApprox, Body* body);

    Point3d center() const { return mAxis.mPoint; }
    double majorRadius() const { return mMajorRadius; }
    double minorRadius() const { return mMinorRadius; }
    int majorApprox() const { return mMajorApprox; }
    int minorApprox() const { return mMinorApprox; }
    Type type() const override { return eTorus; }
    Surface* copy() const override;
    // Returns 0 under a stretching.
    int transform(const Transf3d& t, Transf3d::Type kind, const Vector3d& stretch) override;
    // Across the axis: the outer or inner circle, whichever facet ring the line is nearer to;
    // through the axis: the nearer tube circle; null otherwise.
    Circle3d circle(const Plane& plane, const Line3d& nearLine) const override;
    Vector3d normal(const Point3d& p) const override;
    void print(FILE* file) const override;
    void save(SaveRestoreCallback* cb) const override;
    void restore(SaveRestoreCallback* cb) override;

    double mMajorRadius;
    double mMinorRadius;
    int mMajorApprox;
    int mMinorApprox;
};

} // namespace Facetrix
#endif
