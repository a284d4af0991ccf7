// profile.h - the checks of profile bodies, morphing maps, revolution axes and point polygons
// that the profile-based constructions run before they build anything.
#ifndef FACETRIX_PROFILE_H
#define FACETRIX_PROFILE_H
#include "errors.h"
#include "line.h"
#include "plane.h"
#include "point.h"
#include "vector.h"

namespace Facetrix {

class Body;
class Face;
class MorphingMap;

// Accepts a body of exactly one planar face of at least three edges.
// @throw eBodyPointerIsNull, eBodyProfileMustContainExactlyOneFace, eFaceHasNoEdges,
// eFaceMustHaveAtLeastThreeEdges, eNonPlanarProfileFace (also for a vertex with a NaN or
// infinite coordinate; the first failing test, in this order).
void checkProfile(Body const& profile);

// Accepts a map between a loop of na edges and one of nb edges: the empty map when na equals
// nb; otherwise every entry in range, the first entry's indices not passed over by any step,
// repeats of the first from index only in one run at the start (of the first to index also in
// one run at the end), no two equal consecutive entries, and a step that changes both indices
// advancing both by the same number of edges.
// @throw eFaceMustHaveAtLeastThreeEdges when na or nb is below 3,
// eProfileFacesMustHaveTheSameNumberOfEdges for an empty map and na != nb, eBadMorphingMap.
void checkMorphingMap(MorphingMap const& map, int na, int nb);

// Accepts a face whose loop vertices all lie strictly (by more than gEpsAbs) on one side of an
// axis in the face's plane; evaluates and caches the face's plane when it has none.
// @throw eFacePointerIsNull, eBadAxis (null axis direction), eAxisOfRevolutionIntersectsPolygon.
void checkFaceAgainstAxis(Face* face, Line3d const& axis);

// 1 when two non-adjacent sides of the closed polygon intersect or touch within gEpsAbs, seen
// in the coordinates i and j (0 = x, 1 = y, 2 = z), or when one of those coordinates is NaN or
// infinite; 0 otherwise, and always 0 for n <= 3.
// Sides are paired through a sweep over their boxes, so simple polygons cost about n log n.
int isPolygonSelfIntersecting(Point3d const* const points, int n, int i, int j);

// The finding on a polygon; never throws. eBadPolygon for a NaN or infinite coordinate of a
// point, of the normal or (with a normal) of the plane. With a null normal (a path): eBadPolygon
// for fewer than two points, ePolygonPointsCoincide for two points within gEpsAbs. With a normal:
// ePolygonIsSelfIntersectingOrTouching, eBadPolygon (plane normal not of unit length),
// ePolygonNormalNotPerpendicularToPolygonPlane (plane normal not parallel to normal),
// eNonPlanarPolygon (a point more than gEpsAbs above the plane; points below it pass).
// eOk for a good polygon.
ErrorCode checkPolygon(Point3d const* const points, int n, Plane const& plane,
                       Vector3d const& normal);

} // namespace Facetrix
#endif
