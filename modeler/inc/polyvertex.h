// polyvertex.h - what follows a vertex of a profile polygon: an arc or a fillet.
#ifndef FACETRIX_POLYVERTEX_H
#define FACETRIX_POLYVERTEX_H

#include "circle.h"

namespace Facetrix {

class Curve;
class Surface;

// The datum attached to one vertex of a profile polygon: the side to the next vertex is
// an arc (of a given circle, of a radius, or of a bulge), or the corner at this vertex is
// rounded. It owns nothing; the profile builders fill in the circle, curve and surface.
class PolygonVertexData {
  public:
    enum Type : int { eArc3d = 0, eArcByRadius = 1, eArcByBulge = 2, eFilletByRadius = 3 };

    Type mType;
    // The arc's circle; its radius also holds the radius of eArcByRadius and
    // eFilletByRadius.
    Circle3d mCircle;
    // Segments of a full circle used to tessellate the arc (at least 4).
    int mApprox;
    // Centre selector of an eArcByRadius arc (1 for the other kinds).
    int mSide;
    // Bulge of an eArcByBulge arc (0 for the other kinds).
    double mBulge;
    // The circle curve made for the arc by the profile face builder; not owned.
    Curve* mpCurve;
    // The surface made for the faces swept from the arc; not owned.
    Surface* mpSurface;

    // A fillet of radius value or an arc of bulge value (any bulge, zero included).
    // @throw eApproximationMustBeAtLeastFour when approx <= 3 (tested first).
    // @throw eFilletRadiusMustBePositive for a fillet with value <= gEpsAbs (or not finite).
    // @throw eBadInput for a bulge that is NaN or infinite.
    // @throw eFilletByRadiusOrArcByBulgeTypeExpected for any other type.
    PolygonVertexData(Type type, double value, int approx);
    // An arc of the given radius (sign kept) to the next vertex, side choosing the centre.
    // @throw eArcByRadiusTypeExpected for another type (tested first).
    // @throw eRadiusMustNotBeZero when |radius| <= gEpsAbs (or radius is not finite).
    // @throw eApproximationMustBeAtLeastFour when approx <= 3.
    PolygonVertexData(Type type, double radius, int side, int approx);
    // An arc of the given circle to the next vertex.
    // @throw eArc3dTypeExpected for another type (tested first).
    // @throw eRadiusMustNotBeZero when |circle's radius| <= gEpsAbs (or it is not finite).
    // @throw eCircleIsNotValid for a NaN or infinite centre or normal.
    // @throw eApproximationMustBeAtLeastFour when approx <= 3.
    PolygonVertexData(Type type, Circle3d const& circle, int approx);
    // Copies every field, the curve and surface pointers included.
    PolygonVertexData& operator=(PolygonVertexData const& o) = default;
    PolygonVertexData(PolygonVertexData const& o) = default;
};

} // namespace Facetrix

#endif
