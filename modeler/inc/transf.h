// transf.h - 4 x 4 transforms of points, vectors and lines.
//
// A transform is applied to column vectors: the upper-left 3 x 3 block holds the linear
// part (its columns are the images of the axes), column 3 the translation and row 3 the
// projective part. Products compose right to left (A * B applies B first).
//
// Degenerate input is reported through the shared flag Transf3d::isError rather than
// thrown: an operation documented with "isError" below sets it to 0 for usable input and
// to 1 when it returned a fallback; the others leave it unchanged.
#ifndef FACETRIX_TRANSF_H
#define FACETRIX_TRANSF_H

#include "point.h"

namespace Facetrix {

class Line3d;
class Plane;
class SaveRestoreCallback;

// A 4 x 4 transform of doubles; shares its layout with the host's KvGeMatrix3d.
class Transf3d {
  public:
    // The kind of a transform as passed to the surfaces and curves of a transformed body.
    enum Type { eEqualScalingOrthogonal = 1, eStretching = 2, eGeneral = 4 };
    enum ProjectionType { eParallel = 0, ePerspective = 1 };

    // Row-major: mMatrix[r][c] is row r, column c.
    double mMatrix[4][4];

    // What the last transform operation met: 0 usable input, 1 degenerate input.
    static int isError;

    static const Transf3d kIdentity;
    // Parallel views onto the origin from the eye points (1,0,0), (-1,0,0), (0,0,1),
    // (0,0,-1), (0,-1,0), (0,1,0), (1,1,1) and (0.881917103688197, 1/3, 1/3).
    static const Transf3d kFrontView;
    static const Transf3d kBackView;
    static const Transf3d kTopView;
    static const Transf3d kBottomView;
    static const Transf3d kLeftView;
    static const Transf3d kRightView;
    static const Transf3d kIsometricView;
    static const Transf3d kDimetricView;

    // The identity; isError 0.
    Transf3d();
    // The frame with origin o and axis columns x, y, z each normalised (a null vector
    // gives a null column; the axes are not made orthogonal); isError 0.
    Transf3d(Point3d const& o, Vector3d const& x, Vector3d const& y, Vector3d const& z);
    // The right-handed orthonormal frame at o with x along xDir and xyVec in its xy plane;
    // the identity with isError 1 when xDir is null or parallel to xyVec, else isError 0.
    Transf3d(Point3d const& o, Vector3d const& xDir, Vector3d const& xyVec);
    // The orthonormal frame at the line's point with z along its vector and x along
    // z.perpend(); a null vector gives the translation to its point with isError 1.
    explicit Transf3d(Line3d const& axis);
    // Translation by p; isError 0.
    explicit Transf3d(Point3d const& p);
    // The view transform: target to the origin, the eye onto +z, up towards +y (a null up
    // is (0, 0, 1); an up parallel to the view direction is replaced); a perspective view
    // also divides by the distance along the view direction; isError 0.
    // @throw eViewPointCoincidesWithTargetPoint when eye and target are closer than 1e-10.
    Transf3d(ProjectionType type, Point3d const& eye, Point3d const& target, Vector3d const& up);
    // A copy of the host matrix; isError unchanged.
    Transf3d(KvGeMatrix3d const& m);

    // Translation by v; isError 0.
    static Transf3d translation(Vector3d const& v);
    // Right-handed rotation by angle (radians) about the axis line; isError 0, or the
    // identity with isError 1 when the axis vector is null.
    static Transf3d rotation(Line3d const& axis, double angle);
    // Uniform scaling by s with c fixed; isError 0.
    static Transf3d scaling(Point3d const& c, double s);
    // Scaling by f.x, f.y, f.z along the coordinate axes with c fixed; isError 0.
    static Transf3d scaling(Point3d const& c, Vector3d const& f);
    // Scaling by the length of l's vector along l, the plane through l's point
    // perpendicular to l fixed; isError 0 on return.
    static Transf3d stretching(Line3d const& l);
    // Reflection in the plane; isError 0 on return.
    static Transf3d mirroring(Plane const& pl);
    // The rigid motion taking the frame (o1, x1, xy1) onto the frame (o2, x2, xy2);
    // isError 0 on return.
    // @throw eSourceArgumentsAreColinearOrCoincident when the first frame is degenerate.
    // @throw eDestinationArgumentsAreColinearOrCoincident when the second one is.
    static Transf3d align(Point3d const& o1, Vector3d const& x1, Vector3d const& xy1,
                          Point3d const& o2, Vector3d const& x2, Vector3d const& xy2);
    // align(p1, p2 - p1, p3 - p1, q1, q2 - q1, q3 - q1); throws as that does.
    static Transf3d align(Point3d const& p1, Point3d const& p2, Point3d const& p3,
                          Point3d const& q1, Point3d const& q2, Point3d const& q3);
    // The motion taking p to q and the direction u onto w by a rotation about their common
    // normal (opposite directions: a half-turn about an axis at right angles to u; equal
    // directions or a null one: the translation q - p); isError 0 on return.
    static Transf3d align(Point3d const& p, Vector3d const& u, Point3d const& q, Vector3d const& w);
    // Parallel projection onto the plane along dir (a null dir means the normal); a dir in
    // the plane projects along the normal and leaves isError 1, else isError 0.
    static Transf3d projectOn(Plane const& pl, Vector3d const& dir);

    // The product this * b (b applied first); isError 0.
    Transf3d operator*(Transf3d const& b) const;
    // rigid != 0: the inverse of a rotation with translation (transpose of the 3 x 3
    // block); rigid == 0: the general inverse, the identity with isError 1 for a singular
    // matrix (|determinant| <= kEpsZero); isError 0 otherwise.
    Transf3d invert(int rigid) const;
    // The affine image of p (row 3 ignored).
    Point3d operator*(Point3d const& p) const;
    // The 3 x 3 block applied to v (no translation).
    Vector3d operator*(Vector3d const& v) const;
    // The line with its point mapped as a point and its vector as a vector.
    Line3d operator*(Line3d const& l) const;
    // The projective image of p; a point on the eye plane (|w| <= 1e-10) is divided by 1
    // instead and leaves isError 1, else isError 0.
    Point3d project(Point3d const& p) const;

    // Element (r, c); no range check.
    double& operator()(int r, int c) { return mMatrix[r][c]; }
    double operator()(int r, int c) const { return mMatrix[r][c]; }
    // The raw columns: x, y, z = columns 0 to 2, o = column 3; nothing normalised.
    void getCoordSystem(Point3d& o, Vector3d& x, Vector3d& y, Vector3d& z) const;
    // Column 3 as a point.
    Point3d origin() const;

    // The same storage viewed as the host type.
    operator KvGeMatrix3d&() { return reinterpret_cast<KvGeMatrix3d&>(*this); }
    operator KvGeMatrix3d const&() const { return reinterpret_cast<KvGeMatrix3d const&>(*this); }
    static Transf3d& cast(KvGeMatrix3d& m) { return reinterpret_cast<Transf3d&>(m); }

    // Writes the 16 doubles (128 bytes, memory order) to cb; a null cb does nothing.
    void save(SaveRestoreCallback* cb) const;
    // Reads 128 bytes from cb into the matrix; a null cb does nothing.
    void restore(SaveRestoreCallback* cb);

    // 1 when all 16 elements equal the identity's exactly.
    int isIdentity() const;
    // 1 when the three axis columns are pairwise perpendicular (a null column is not).
    int isOrthogonal() const;
    // 1 when orthogonal and the three axis columns have equal lengths (within 1e-10).
    int isEqualScalingOrthogonal() const;
    // 1 when the determinant of the 3 x 3 block is below -1e-10.
    int isMirror() const;
    // 1 when row 3 is not exactly (0, 0, 0, 1).
    int isPerspective() const;
    // 1 when the normalised axis columns span a volume (|det| above 1e-10).
    int isValid() const;
    // For an orthogonal transform, the one axis column whose length differs from the
    // other two (its length is the stretch factor); the z column when all three agree;
    // otherwise the null vector.
    Vector3d stretchVector() const;
};

// Multiplies value by t's scale factor, the length of its first axis column (used to
// scale radii).
void operator*=(double& value, Transf3d const& t);

static_assert(sizeof(Transf3d) == sizeof(KvGeMatrix3d), "Transf3d shares KvGeMatrix3d's layout");
static_assert(offsetof(Transf3d, mMatrix) == offsetof(KvGeMatrix3d, entry), "Transf3d layout");

} // namespace Facetrix

#endif
