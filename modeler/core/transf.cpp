// 4 x 4 transforms: frames, motions, projections, views, products and inverses.
#include "transf.h"

#include "callback.h"
#include "consts.h"
#include "errors.h"
#include "line.h"
#include "plane.h"

#include <cmath>

namespace Facetrix {

// One flag shared by all transforms. Constructing a default transform clears it, even a local one
// inside another method, so it must be read straight after the call it reports on.
int Transf3d::isError = 0;

// save and restore copy mMatrix as raw bytes, 16 doubles of 8, so another element type or size
// would no longer match data already saved.
static_assert(sizeof(Transf3d::mMatrix) == 128, "a saved transform is 128 bytes");

namespace {
// The unit-vector tolerances of the frame and view rules.
const double kUnitTol = 1e-10;
// The square of kUnitTol, to be compared with lengthSqrd without taking a root.
const double kUnitTolSqrd = 1e-20;

// The affine frame with the given columns and origin, nothing normalised.
Transf3d frameOf(Point3d const& o, Vector3d const& x, Vector3d const& y, Vector3d const& z) {
    // Starting from the identity leaves the bottom row at 0 0 0 1, which keeps the frame affine.
    Transf3d t;
    for (int r = 0; r < 3; ++r) {
        t.mMatrix[r][0] = x[r];
        t.mMatrix[r][1] = y[r];
        t.mMatrix[r][2] = z[r];
        t.mMatrix[r][3] = o[r];
    }
    return t;
}

// The view from eye onto the origin with a null up vector, as the class's views are made.
Transf3d viewFrom(double x, double y, double z) {
    // These views are built during static initialisation, when constants defined in other source
    // files may not exist yet, so the points and the vector are written out here.
    return Transf3d(Transf3d::eParallel, Point3d(x, y, z), Point3d(0, 0, 0), Vector3d(0, 0, 0));
}

Vector3d column(Transf3d const& t, int c) {
    return Vector3d(t.mMatrix[0][c], t.mMatrix[1][c], t.mMatrix[2][c]);
}

// The 2 x 2 minors of rows (0, 1) and rows (2, 3) by column pair, for the 4 x 4 adjugate.
struct Minors {
    // Both arrays list the column pairs as 01, 02, 03, 12, 13, 23, so s[i] and c[5 - i] cover
    // complementary columns.
    double s[6], c[6];
    explicit Minors(double const (&m)[4][4]) {
        s[0] = m[0][0] * m[1][1] - m[1][0] * m[0][1];
        s[1] = m[0][0] * m[1][2] - m[1][0] * m[0][2];
        s[2] = m[0][0] * m[1][3] - m[1][0] * m[0][3];
        s[3] = m[0][1] * m[1][2] - m[1][1] * m[0][2];
        s[4] = m[0][1] * m[1][3] - m[1][1] * m[0][3];
        s[5] = m[0][2] * m[1][3] - m[1][2] * m[0][3];
        c[5] = m[2][2] * m[3][3] - m[3][2] * m[2][3];
        c[4] = m[2][1] * m[3][3] - m[3][1] * m[2][3];
        c[3] = m[2][1] * m[3][2] - m[3][1] * m[2][2];
        c[2] = m[2][0] * m[3][3] - m[3][0] * m[2][3];
        c[1] = m[2][0] * m[3][2] - m[3][0] * m[2][2];
        c[0] = m[2][0] * m[3][1] - m[3][0] * m[2][1];
    }
    double det() const {
        // Laplace expansion along the upper two rows: each upper minor times the lower minor of
        // the other two columns. For the identity s[0] and c[5] are 1 and the rest 0, giving 1.
        return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
    }
};
} // namespace

const Transf3d Transf3d::kIdentity;
const Transf3d Transf3d::kFrontView = viewFrom(1, 0, 0);
const Transf3d Transf3d::kBackView = viewFrom(-1, 0, 0);
const Transf3d Transf3d::kTopView = viewFrom(0, 0, 1);
const Transf3d Transf3d::kBottomView = viewFrom(0, 0, -1);
const Transf3d Transf3d::kLeftView = viewFrom(0, -1, 0);
const Transf3d Transf3d::kRightView = viewFrom(0, 1, 0);
const Transf3d Transf3d::kIsometricView = viewFrom(1, 1, 1);
// The squares add up to 7/9 + 1/9 + 1/9 = 1; a parallel view depends on the direction of the eye,
// not on its distance.
const Transf3d Transf3d::kDimetricView = viewFrom(0.881917103688197, 1.0 / 3, 1.0 / 3);

Transf3d::Transf3d() {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            mMatrix[r][c] = r == c ? 1.0 : 0.0;
    isError = 0;
}

// Each axis is scaled to unit length, but the angles between them are left as given. Skewed axes
// give a skewed frame, for which invert(1) is not the inverse.
Transf3d::Transf3d(Point3d const& o, Vector3d const& x, Vector3d const& y, Vector3d const& z) {
    *this = frameOf(o, x.normalize(), y.normalize(), z.normalize());
    isError = 0;
}

Transf3d::Transf3d(Point3d const& o, Vector3d const& xDir, Vector3d const& xyVec) {
    Vector3d x = xDir.normalize();
    // Here * is the cross product: z stands on the plane of both vectors, and y = z * x then falls
    // on the side of xyVec. With xDir (2,0,0) and xyVec (1,1,0) the axes are (1,0,0), (0,1,0),
    // (0,0,1).
    Vector3d z = (x * xyVec).normalize();
    // After normalize z has length 1 or 0, so this catches a null argument as well as two parallel
    // ones.
    if (z.lengthSqrd() <= kUnitTolSqrd) {
        *this = Transf3d();
        // Must follow the assignment above, because constructing the identity clears the flag.
        isError = 1;
        return;
    }
    Vector3d y = (z * x).normalize();
    *this = Transf3d(o, x, y, z);
}

Transf3d::Transf3d(Line3d const& axis) {
    Vector3d z = axis.mVector.normalize();
    // Without a direction the frame falls back to the world axes at the line's point, and the flag
    // is raised after that constructor has cleared it.
    if (z.lengthSqrd() <= kUnitTolSqrd) {
        *this = Transf3d(axis.mPoint, Vector3d::kXDir, Vector3d::kYDir, Vector3d::kZDir);
        isError = 1;
        return;
    }
    // perpend gives a unit vector at right angles to z, so z * x is a unit vector too and the
    // frame is right-handed and fit for invert(1).
    Vector3d x = z.perpend();
    *this = Transf3d(axis.mPoint, x, z * x, z);
}

Transf3d::Transf3d(Point3d const& p) : Transf3d() {
    for (int r = 0; r < 3; ++r)
        mMatrix[r][3] = p[r];
}

Transf3d::Transf3d(ProjectionType type, Point3d const& eye, Point3d const& target,
                   Vector3d const& up) {
    isError = 0;
    Vector3d d = eye - target;
    // Compared as squares: eye and target at most 1e-10 apart leave no viewing direction.
    if (d.lengthSqrd() <= kUnitTolSqrd)
        throw eViewPointCoincidesWithTargetPoint;
    Vector3d u = up.lengthSqrd() <= kUnitTolSqrd ? Vector3d(0, 0, 1) : up;
    // Looking straight along the up direction: take an up vector at right angles to d.
    if (u.isParallel(d))
        u = d * d.perpend();
    // The view's z axis runs from target to eye, x to the right and y upwards. For the eye at
    // (1,0,0) and up (0,0,1), x is (0,1,0) and y is (0,0,1).
    Vector3d x = u * d;
    Vector3d y = d * x;
    // The frame leads from view to world coordinates, so its inverse is the view, with the target
    // at the origin. The short inverse holds because the axes are at right angles and the
    // constructor normalises them.
    Transf3d view = Transf3d(target, x, y, d).invert(1);
    if (type == ePerspective) {
        Transf3d p;
        // Makes w = 1 - z / distance. With the eye 10 away, a point at z = 5 gets w = 0.5 and
        // appears twice as large; at the eye itself w is 0. The product below applies this after
        // the view, since z is a view coordinate.
        p.mMatrix[3][2] = -1.0 / d.length();
        view = p * view;
    }
    *this = view;
}

// Takes over all 16 entries, bottom row included, and leaves isError as it was.
Transf3d::Transf3d(KvGeMatrix3d const& m) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            mMatrix[r][c] = m.entry[r][c];
}

Transf3d Transf3d::translation(Vector3d const& v) {
    return Transf3d(Point3d(v.x, v.y, v.z));
}

Transf3d Transf3d::rotation(Line3d const& axis, double angle) {
    Vector3d n = axis.mVector.normalize();
    // normalize returns an exact null for a vector too short to give an axis. The identity is
    // built first because its constructor clears the flag.
    if (n.isExactNull()) {
        Transf3d identity;
        isError = 1;
        return identity;
    }
    double c = std::cos(angle), s = std::sin(angle), k = 1 - c;
    double nx = n.x, ny = n.y, nz = n.z;
    Transf3d t;
    double(&m)[4][4] = t.mMatrix;
    // The part along n stays, the part across it is turned by c and s. For the z axis and a
    // quarter turn, m[0][1] is -1 and m[1][0] is 1, so (1,0,0) goes to (0,1,0).
    m[0][0] = nx * nx + c * (1 - nx * nx);
    m[0][1] = k * nx * ny - s * nz;
    m[0][2] = k * nx * nz + s * ny;
    m[1][0] = k * nx * ny + s * nz;
    m[1][1] = ny * ny + c * (1 - ny * ny);
    m[1][2] = k * ny * nz - s * nx;
    m[2][0] = k * nx * nz - s * ny;
    m[2][1] = k * ny * nz + s * nx;
    m[2][2] = nz * nz + c * (1 - nz * nz);
    // The axis point stays where it is: translation p - R p.
    Point3d const& p = axis.mPoint;
    for (int r = 0; r < 3; ++r)
        m[r][3] = p[r] - (m[r][0] * p.x + m[r][1] * p.y + m[r][2] * p.z);
    return t;
}

Transf3d Transf3d::scaling(Point3d const& c, double s) {
    return scaling(c, Vector3d(s, s, s));
}

// The factors act along the world axes and c stays in place: with f = 2 and c = 10 the offset is
// -10, and 10 maps to 20 - 10 = 10.
Transf3d Transf3d::scaling(Point3d const& c, Vector3d const& f) {
    Transf3d t;
    for (int i = 0; i < 3; ++i) {
        t.mMatrix[i][i] = f[i];
        t.mMatrix[i][3] = (1 - f[i]) * c[i];
    }
    return t;
}

// Scales along the line by the length of its vector and leaves the directions across it alone.
// Read the product from the right: into the line's frame, scale z, back again. A vector of length
// 3 triples distances from mPoint along the line.
Transf3d Transf3d::stretching(Line3d const& l) {
    Transf3d f(l);
    Transf3d g = f.invert(1);
    Point3d q = g * l.mPoint;
    Transf3d s = scaling(q, Vector3d(1, 1, l.mVector.length()));
    return f * s * g;
}

Transf3d Transf3d::mirroring(Plane const& pl) {
    // Projecting the origin yields a point on the plane; in the frame standing there with z along
    // the normal, mirroring just negates z.
    Point3d p = pl.project(Point3d::kNull);
    Transf3d f(Line3d(p, pl.mNormal));
    Transf3d g = f.invert(1);
    Transf3d m;
    m.mMatrix[2][2] = -1;
    return f * m * g;
}

Transf3d Transf3d::align(Point3d const& o1, Vector3d const& x1, Vector3d const& xy1,
                         Point3d const& o2, Vector3d const& x2, Vector3d const& xy2) {
    Transf3d a(o1, x1, xy1);
    // Has to be tested before b is built, since that constructor overwrites the flag.
    if (isError)
        throw eSourceArgumentsAreColinearOrCoincident;
    Transf3d b(o2, x2, xy2);
    if (isError)
        throw eDestinationArgumentsAreColinearOrCoincident;
    // The inverse of a takes the source into frame coordinates and b sets it down at the
    // destination. Both frames have unit axes, so nothing is scaled.
    return b * a.invert(1);
}

Transf3d Transf3d::align(Point3d const& p1, Point3d const& p2, Point3d const& p3, Point3d const& q1,
                         Point3d const& q2, Point3d const& q3) {
    // p1 lands on q1, but p2 lands only on the ray from q1 through q2, as differing distances are
    // not evened out.
    return align(p1, p2 - p1, p3 - p1, q1, q2 - q1, q3 - q1);
}

Transf3d Transf3d::align(Point3d const& p, Vector3d const& u, Point3d const& q, Vector3d const& w) {
    Vector3d n = u * w;
    if (n.lengthSqrd() <= gEpsNorSqrd) {
        // No common normal. Opposite directions still need turning: a half-turn about an
        // axis through p at right angles to u brings u onto w.
        if (u % w < 0)
            return translation(q - p) * rotation(Line3d(p, u.perpend()), kPi);
        // Reached for equal directions and also when u or w is null, where the dot product is 0.
        return translation(q - p);
    }
    // The common normal serves as second direction in both frames, so it maps onto itself and u
    // turns onto w about it.
    return align(p, u, n, q, w, n);
}

Transf3d Transf3d::projectOn(Plane const& pl, Vector3d const& dir) {
    isError = 0;
    Vector3d const& normal = pl.mNormal;
    Vector3d v = dir.lengthSqrd() > kUnitTolSqrd ? dir : normal;
    int alongNormal = 0;
    // A direction lying in the plane would never reach it and would make local.z zero below, so
    // the normal is used and the fallback remembered.
    if (v.isPerpend(normal)) {
        v = normal;
        alongNormal = 1;
    }
    Transf3d f(Line3d(pl.project(Point3d::kNull), normal));
    Transf3d g = f.invert(1);
    Vector3d local = g * v;
    // In the plane's frame, slide every point along the local direction onto z = 0.
    Transf3d s;
    // A shear that cancels z: with local direction (1,0,2), the point (0,0,4) moves to x = 0 - 4 *
    // 1 / 2 = -2 and ends at (-2,0,0).
    s.mMatrix[0][2] = -local.x / local.z;
    s.mMatrix[1][2] = -local.y / local.z;
    s.mMatrix[2][2] = 0;
    Transf3d result = g.invert(1) * s * g;
    // Set last, because the inverses and products above clear the flag.
    isError = alongNormal;
    return result;
}

// The right operand acts first: (a * b) applied to a point is a applied to b * p. The result is
// built apart, so a matrix may be multiplied by itself.
Transf3d Transf3d::operator*(Transf3d const& b) const {
    Transf3d t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += mMatrix[r][k] * b.mMatrix[k][c];
            t.mMatrix[r][c] = sum;
        }
    isError = 0;
    return t;
}

Transf3d Transf3d::invert(int rigid) const {
    Transf3d t;
    // For unit axes at right angles the transpose is the inverse. A scale is not undone this way:
    // a factor of 2 stays 2 instead of becoming 0.5. The bottom row is taken as 0 0 0 1 and not
    // read.
    if (rigid) {
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                t.mMatrix[r][c] = mMatrix[c][r];
            // The new origin is the old one measured along each axis, negated.
            t.mMatrix[r][3] = -(mMatrix[0][r] * mMatrix[0][3] + mMatrix[1][r] * mMatrix[1][3] +
                                mMatrix[2][r] * mMatrix[2][3]);
        }
        return t;
    }
    Minors mn(mMatrix);
    double det = mn.det();
    // The limit applies to the bare determinant, which shrinks with the cube of a uniform scale:
    // 0.01 gives 1e-6.
    if (std::fabs(det) <= kEpsZero) {
        // A singular matrix has no inverse: report it and fall back to the identity.
        isError = 1;
        return t;
    }
    double const(&m)[4][4] = mMatrix;
    double const* s = mn.s;
    double const* c = mn.c;
    double inv = 1.0 / det;
    double(&a)[4][4] = t.mMatrix;
    // Adjugate over determinant: columns 0 and 1 of the result use the lower minors c, columns 2
    // and 3 the upper minors s. For a matrix scaling x by 2, det is 2 and this entry 1 / 2.
    a[0][0] = (m[1][1] * c[5] - m[1][2] * c[4] + m[1][3] * c[3]) * inv;
    a[0][1] = (-m[0][1] * c[5] + m[0][2] * c[4] - m[0][3] * c[3]) * inv;
    a[0][2] = (m[3][1] * s[5] - m[3][2] * s[4] + m[3][3] * s[3]) * inv;
    a[0][3] = (-m[2][1] * s[5] + m[2][2] * s[4] - m[2][3] * s[3]) * inv;
    a[1][0] = (-m[1][0] * c[5] + m[1][2] * c[2] - m[1][3] * c[1]) * inv;
    a[1][1] = (m[0][0] * c[5] - m[0][2] * c[2] + m[0][3] * c[1]) * inv;
    a[1][2] = (-m[3][0] * s[5] + m[3][2] * s[2] - m[3][3] * s[1]) * inv;
    a[1][3] = (m[2][0] * s[5] - m[2][2] * s[2] + m[2][3] * s[1]) * inv;
    a[2][0] = (m[1][0] * c[4] - m[1][1] * c[2] + m[1][3] * c[0]) * inv;
    a[2][1] = (-m[0][0] * c[4] + m[0][1] * c[2] - m[0][3] * c[0]) * inv;
    a[2][2] = (m[3][0] * s[4] - m[3][1] * s[2] + m[3][3] * s[0]) * inv;
    a[2][3] = (-m[2][0] * s[4] + m[2][1] * s[2] - m[2][3] * s[0]) * inv;
    a[3][0] = (-m[1][0] * c[3] + m[1][1] * c[1] - m[1][2] * c[0]) * inv;
    a[3][1] = (m[0][0] * c[3] - m[0][1] * c[1] + m[0][2] * c[0]) * inv;
    a[3][2] = (-m[3][0] * s[3] + m[3][1] * s[1] - m[3][2] * s[0]) * inv;
    a[3][3] = (m[2][0] * s[3] - m[2][1] * s[1] + m[2][2] * s[0]) * inv;
    return t;
}

// The bottom row is ignored; for a perspective transform project does the division by w.
Point3d Transf3d::operator*(Point3d const& p) const {
    Point3d q;
    for (int r = 0; r < 3; ++r)
        q[r] = mMatrix[r][0] * p.x + mMatrix[r][1] * p.y + mMatrix[r][2] * p.z + mMatrix[r][3];
    return q;
}

// Directions take no translation, and their length follows the scaling.
Vector3d Transf3d::operator*(Vector3d const& v) const {
    Vector3d w;
    for (int r = 0; r < 3; ++r)
        w[r] = mMatrix[r][0] * v.x + mMatrix[r][1] * v.y + mMatrix[r][2] * v.z;
    return w;
}

Line3d Transf3d::operator*(Line3d const& l) const {
    return Line3d(*this * l.mPoint, *this * l.mVector);
}

Point3d Transf3d::project(Point3d const& p) const {
    isError = 0;
    if (!isPerspective())
        return *this * p;
    double w = mMatrix[3][0] * p.x + mMatrix[3][1] * p.y + mMatrix[3][2] * p.z + mMatrix[3][3];
    // A point level with the eye has w near 0 and no image; it is flagged and returned undivided.
    if (std::fabs(w) <= kUnitTol) {
        isError = 1;
        w = 1;
    }
    return (*this * p) / w;
}

void Transf3d::getCoordSystem(Point3d& o, Vector3d& x, Vector3d& y, Vector3d& z) const {
    x = column(*this, 0);
    y = column(*this, 1);
    z = column(*this, 2);
    o = origin();
}

Point3d Transf3d::origin() const {
    return Point3d(mMatrix[0][3], mMatrix[1][3], mMatrix[2][3]);
}

// Compared exactly, so a product that should cancel but is off by rounding counts as no identity.
int Transf3d::isIdentity() const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (mMatrix[r][c] != (r == c ? 1.0 : 0.0))
                return 0;
    return 1;
}

// Column lengths do not matter, except that a null column is perpendicular to nothing and gives 0.
int Transf3d::isOrthogonal() const {
    Vector3d x = column(*this, 0), y = column(*this, 1), z = column(*this, 2);
    return x.isPerpend(y) && y.isPerpend(z) && z.isPerpend(x) ? 1 : 0;
}

int Transf3d::isEqualScalingOrthogonal() const {
    // Passing this test also rules out null columns, so the length ratios below have no zero
    // divisor.
    if (!isOrthogonal())
        return 0;
    double l0 = column(*this, 0).length(), l1 = column(*this, 1).length(),
           l2 = column(*this, 2).length();
    return std::fabs(l0 / l1 - 1) < kUnitTol && std::fabs(l1 / l2 - 1) < kUnitTol &&
                   std::fabs(l2 / l0 - 1) < kUnitTol
               ? 1
               : 0;
}

int Transf3d::isMirror() const {
    Vector3d x = column(*this, 0), y = column(*this, 1), z = column(*this, 2);
    // The triple product is the determinant of the axes: 1 for a right-handed unit frame, -1 after
    // one mirroring, and 1 again after two.
    return x % (y * z) < -kUnitTol ? 1 : 0;
}

int Transf3d::isPerspective() const {
    return mMatrix[3][0] != 0 || mMatrix[3][1] != 0 || mMatrix[3][2] != 0 || mMatrix[3][3] != 1 ? 1
                                                                                                : 0;
}

// The axes are normalised first, so a tiny uniform scale is still valid, while a transform
// flattening space into a plane is not.
int Transf3d::isValid() const {
    Vector3d x = column(*this, 0).normalize(), y = column(*this, 1).normalize(),
             z = column(*this, 2).normalize();
    return std::fabs(x % (y * z)) > kUnitTol ? 1 : 0;
}

// Finds the axis whose length differs from the other two: column lengths 1, 3, 1 return y. Equal
// lengths return z; three different lengths, or axes not at right angles, return the null vector.
Vector3d Transf3d::stretchVector() const {
    if (!isOrthogonal())
        return Vector3d::kNull;
    Vector3d x = column(*this, 0), y = column(*this, 1), z = column(*this, 2);
    auto matches = [](Vector3d const& a, Vector3d const& b) {
        return std::fabs(a.length() / b.length() - 1) <= kUnitTol;
    };
    if (matches(x, y))
        return z;
    if (!matches(y, z))
        return matches(z, x) ? y : Vector3d::kNull;
    return x;
}

void Transf3d::save(SaveRestoreCallback* cb) const {
    if (cb)
        cb->writeBytes(mMatrix, sizeof mMatrix);
}

// Expects the bytes that save wrote; without a callback the matrix keeps its values.
void Transf3d::restore(SaveRestoreCallback* cb) {
    if (cb)
        cb->readBytes(mMatrix, sizeof mMatrix);
}

void operator*=(double& value, Transf3d const& t) {
    // Scales by the length of the first column, so the result fits lengths in other directions
    // only when the scaling is uniform.
    value *= Vector3d(t.mMatrix[0][0], t.mMatrix[1][0], t.mMatrix[2][0]).length();
}

void Vector3d::operator*=(Transf3d const& t) {
    *this = t * *this;
}
void Point3d::operator*=(Transf3d const& t) {
    *this = t * *this;
}

Point3d Point3d::project(Transf3d const& t) const {
    double const(&m)[4][4] = t.mMatrix;
    // The division takes place for affine transforms too, where w is 1; isError is not touched.
    double w = m[3][0] * x + m[3][1] * y + m[3][2] * z + m[3][3];
    return (t * *this) / w;
}

} // namespace Facetrix
