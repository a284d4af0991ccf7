// boolean.h - the enumerations of the Boolean operations and of the ray and point queries.
#ifndef FACETRIX_BOOLEAN_H
#define FACETRIX_BOOLEAN_H

namespace Facetrix {

// The operation of Body::boolOper; any other value combines two distinct bodies by union.
enum BoolOperType { eUnion = 0, eDifference = 1, eIntersection = 2 };

// Where a point lies with respect to a body (Body::contains).
enum PointInBodyLocation { eOutside = 0, eOnVertex = 1, eOnEdge = 2, eOnFace = 3, eInside = 4 };

// What a ray meets first (Body::rayIntersection).
enum RayBodyIntersection {
    eRayMisses = 0,
    eRayStartsOnVertex = 1,
    eRayStartsOnEdge = 2,
    eRayStartsOnFace = 3,
    eRayHitsVertex = 4,
    eRayHitsEdge = 5,
    eRayHitsFace = 6
};

} // namespace Facetrix
#endif
