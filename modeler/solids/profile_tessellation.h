// profile_tessellation.h - turning a profile polygon with arcs and fillets into a plain point
// polygon, and preparing the profiles of the extrusions, pyramids and revolutions: the profile
// in a local frame, the surfaces of the swept faces and the frame back to model space.
//
// A polygon is an array of n points with a parallel array of PolygonVertexData* (the array or
// an entry may be NULL: a straight side to the next point). Datum i describes the piece from
// point i to point (i + 1) mod n, or for a fillet the corner at point i. The functions write
// the completed circles (and the surfaces) into the data, so one data array serves one build at
// a time. Output arrays are allocated with new[]; the caller frees them with delete[].
#ifndef FACETRIX_PROFILE_TESSELLATION_H
#define FACETRIX_PROFILE_TESSELLATION_H
#include <cmath>
#include "circle.h"
#include "consts.h"
#include "plane.h"
#include "point.h"
#include "polyvertex.h"
#include "transf.h"
#include "vector.h"
#include <vector>

namespace Facetrix {
class Body;
class Edge;
class Surface;
namespace internal {

// checkProfile on a body that may be missing. @throw eBodyPointerIsNull for NULL, then the
// codes of checkProfile.
void checkProfile(Body const* profile);

// Whether the datum makes its piece curved: a datum, and not a zero-bulge arc (a straight
// side).
inline bool carriesArc(const PolygonVertexData* d) {
    return d && !(d->mType == PolygonVertexData::eArcByBulge && d->mBulge == 0.0);
}

// The edges of the body's first face in loop order from the loop head; none without a face or
// loop.
std::vector<Edge*> profileLoop(Body const& body);

// Refuses a polygon that holds a NaN or an infinite number: in a point or in a datum's bulge,
// radius or (eArc3d) circle, then in the normal. @throw eBadPolygon, then eBadNormal.
void checkFinitePolygon(Point3d const* points, PolygonVertexData* const* data, int n,
                        Vector3d const& normal);

// Whether the extrusion of a profile with the unit normal along vector rises no more than
// gEpsAbs above the profile plane (its caps would coincide) or runs along the plane.
inline bool isFlatExtrusion(Vector3d const& normal, Vector3d const& vector) {
    return vector.isPerpend(normal) || std::fabs(normal % vector) <= gEpsAbs;
}

// The length of the polyline, with the closing side when closed is non-zero.
double polylineLength(Point3d const* points, int n, int closed);

// Fills the circle of every datum: an eArc3d circle is brought to the level of its vertex, an
// eArcByRadius or a non-zero eArcByBulge gets the circle through its two points in the plane of
// the normal, a fillet the circle tangent to its two sides. Nothing for NULL data.
// @throw eArcByRadiusNotAllowedForPathPolygons_UseArc3d,
// eArcByBulgeNotAllowedForPathPolygons_UseArc3d (a null normal), eBadInput (unknown type), and
// the codes of the circle constructors (the data keep what was written so far).
void completeVertexData(Point3d const* points, PolygonVertexData* const* data, int n,
                        Vector3d const& normal);

// The points where the fillet circle touches the side last-cur (s) and the side cur-next (e).
// @throw eFilletRadiusTooLarge when either point falls off its side.
void filletTangentPoints(Circle3d const& circle, Point3d const& last, Point3d const& cur,
                         Point3d const& next, Point3d& s, Point3d& e);

// The tessellated polygon: every arc and fillet replaced by its points, repeated points dropped
// (in polygons of three or more points). Datum k of the output belongs to the piece from point
// k to point k + 1 (NULL for a straight one). With a non-null normal the plane is the best plane
// of the output, else the null plane. The outputs are cleared first.
// @throw ePolygonPointerIsNull, the codes of checkFinitePolygon, eApproximationMustBeAtLeastFour,
// eFilletRadiusTooLarge, the codes of completeVertexData, and any finding of checkPolygon other
// than eOk (the outputs are then freed and cleared).
void tessellatePolygon(Point3d const* points, PolygonVertexData* const* data, int n,
                       Vector3d const& normal, Point3d*& outPoints, PolygonVertexData**& outData,
                       int& outCount, Plane& outPlane);

// The profile of a revolution about the line from its first to its last point: the tessellated
// points in the frame whose x axis runs along the axis and whose z axis is the profile normal
// (all points at y of one sign), one surface per point for the swept faces of the piece that
// starts there (torus or sphere for an arc, cone or cylinder for a straight piece, NULL for a
// piece across the axis and for the closing piece), the count and the frame back to model
// space. The arc surfaces are also stored in their data; no surface is added to a body.
// @throw eBadAxis, eProfilePolygonPointerIsNull, eProfilePolygomNustContainAtLeastOnePoint,
// eFirstAndLastVertexInEndpointRevolutionMustNotBeFilleted,
// eArcBetweenLastAndFirstVertexNotAllowedForEndpointRevolution, eBadNormal,
// eAxisOfRevolutionMustLieInPolygonPlane, eAxisOfRevolutionIntersectsPolygon and the codes of
// tessellatePolygon.
void prepareEndpointRevolution(Point3d const* points, PolygonVertexData* const* data, int n,
                               Line3d const& axis, int approx, Vector3d const& normal,
                               Point3d*& localPoints, Surface**& surfaces, int& count,
                               Transf3d& toModel);

// The profile of an extrusion along vector (isExtrusion non-zero) or of a pyramid to apex, in
// the frame whose z axis is the profile normal at the first point: the tessellated points, the
// vector or apex mapped into that frame (handed back through the same argument), one surface per
// point (cylinder for an arc of a right extrusion, cone for an arc under the apex, else an
// unspecified surface; NULL for a straight piece), the count and the frame back to model space.
// @throw eProfilePolygonPointerIsNull, eProfilePolygomNustContainAtLeastOnePoint, eNullVector,
// eBadNormal, eApexMustNotLieInPolygon, eExtrusionVectorMustNotBeParallelToPolygon and the codes
// of tessellatePolygon.
void prepareExtrusionOrPyramid(Point3d const* points, PolygonVertexData* const* data, int n,
                               Vector3d const& normal, int isExtrusion, Vector3d& vector,
                               Point3d& apex, Point3d*& localPoints, Surface**& surfaces,
                               int& count, Transf3d& toModel);

} // namespace internal
} // namespace Facetrix
#endif
