// body.h - the container of one solid: its faces, surfaces, curves and vertices.
#ifndef FACETRIX_BODY_H
#define FACETRIX_BODY_H
#include <cstdio>
#include "entity.h"
#include "flags.h"
#include "consts.h"
#include "vector.h"
#include "point.h"
#include "interval.h"
#include "transf.h"
#include "line.h"
#include "plane.h"
#include "boolean.h"
#include "interference.h"
#include "triangulate.h"

namespace Facetrix {

class Face;
class Edge;
class Vertex;
class Surface;
class Curve;
class BodyCache;
class SaveRestoreCallback;
class OutputTriangleCallback;
class OutputPolylineCallback;
class PolygonVertexData;
class Circle3d;
class MorphingMap;

// Argument of the bulk flag setters: eOn sets the mask bits, any other value clears them.
enum OnOff : int { eOff = 0, eOn = 1 };

// How hidden-line display treats a body.
enum HiddenLinesDisplay : int { eRemoveHiddenLines = 0, eShowHiddenLines = 1, eWireframe = 2 };

// What hidden-line display does with its pieces: hand each one out as a two-point polyline, or
// pass them through the drawing-improve pass that joins them into polylines (and arcs).
enum HiddenLineDrawingImprove : int {
    eNoImprove = 0,
    eImprovePolylines = 1,
    eImprovePolylinesAndArcs = 2
};

// One solid. It owns every face, surface, curve and vertex on its lists, every edge in the
// loops of its faces, every vertex's normals and its triangle cache.
//
// Copy construction and assignment take the source by constant reference and MOVE its content,
// leaving the source empty; `copy` is the deep copy.
//
// Threads and re-entry: the modeler is not thread-safe; use it from one thread at a time. The
// Boolean forms, section and interference (one shared working state), triangulation, the convex
// hull and the validity test keep their working state in module-level variables, and even the
// const queries write the bodies' marks and scratch words. None of these may start while one of
// them runs, also not from a callback it calls (an OutputTriangleCallback must not triangulate);
// they call one another only as documented here (the validity test triangulates and builds
// hulls; a validity test called during one answers 1).
//
// NaN and infinity: every operation that takes coordinates, vectors, sizes, radii, angles,
// scales, planes, lines or transforms refuses a NaN or an infinite number in them, before
// anything changes, with the code its @throw names for a bad value of that argument (a bad
// axis, plane, radius, size, polygon, ...) and eBadInput for a plain position or number that
// has no code of its own (corners, centres, apexes, fixed points, twists, translations).
class Body : public Entity {
  public:
    // The empty body.
    Body();
    // Frees everything the body owns.
    ~Body();
    // Takes over other's content (flags, lists, box, triangle cache) and empties other.
    Body(const Body& other);
    // Frees this body's content, then takes over other's and empties other; nothing on self.
    Body& operator=(const Body& other);

    // Empties the body; with freeContent non-zero frees what it owns first.
    void init(int freeContent);
    // The deep copy: same list orders, loop orders, loop heads and partner rings; face flags
    // are not carried over; no triangle cache. Leaves links to the copy in the source's
    // scratch words.
    Body copy() const;
    // Appends other's lists behind this body's, empties both and returns the union by value.
    Body combine(Body& other);
    // Cleans the body after a Boolean operation: merges neighbouring faces of one surface and
    // orientation across bridge edges, removes spur edges and vertices between two collinear
    // edges of equal colour and curve, deletes curves that no edge uses, and marks the body
    // modified. Leaves each vertex's corner count in its index word.
    void mergeCoplanarEntities();

    // Section, interference and the operator forms. Every Boolean form leaves its operands
    // empty, also a constant one and also when it throws; && leaves both sides unchanged. None
    // is thread-safe or re-entrant (see the class comment).
    // Keeps the part where plane.dist(p) <= 0. @throw eBadPlane for a normal not of unit
    // length (or a NaN or infinite plane), eInputBodiesMustNotBeNegated for a negated body (both
    // before anything changes), and the codes of the Boolean engine (the body is then empty).
    void section(const Plane& plane);
    // Shared volume, contact only, or apart; both bodies keep their topology (their faces'
    // marks and scratch words change). @throw eInputBodiesMustNotBeNegated when either body is
    // negated; 1034 to 1040 from the contact walk (listed beside boolOper).
    BodyInterferenceType interfere(const Body& other) const;
    Body operator+(const Body& other);
    Body operator-(const Body& other);
    Body operator*(const Body& other);
    Body& operator+=(const Body& other);
    Body& operator-=(const Body& other);
    Body& operator*=(const Body& other);
    Body& operator-=(const Plane& plane);
    // The cut body; this one ends empty.
    Body operator-(const Plane& plane);
    PointInBodyLocation operator&&(const Point3d& p) const;
    BodyInterferenceType operator&&(const Body& other) const;
    // The complement; this one ends empty.
    Body operator-();
    Body& operator*=(const Transf3d& t);
    // The transformed body; this one ends empty.
    Body operator*(const Transf3d& t);
    // Not implemented: print a line saying so. @throw eNotYetImplemented always.
    void fillet(Edge** const edges, int count, double radius, int approx);
    void chamfer(Edge** const edges, int count, double distance1, double distance2);

    Face* faceList() const { return mpFaceList; }
    Surface* surfaceList() const { return mpSurfaceList; }
    Curve* curveList() const { return mpCurveList; }
    Vertex* vertexList() const { return mpVertexList; }
    void setFaceList(Face* f) { mpFaceList = f; }
    void setSurfaceList(Surface* s) { mpSurfaceList = s; }
    void setCurveList(Curve* c) { mpCurveList = c; }
    void setVertexList(Vertex* v) { mpVertexList = v; }
    // Push the entity at the front of its list (its next link is overwritten); NULL does nothing.
    void addFace(Face* f);
    void addSurface(Surface* s);
    void addCurve(Curve* c);
    void addVertex(Vertex* v);
    // The link of a caller's body list (not owned).
    Body* next() const { return mpNext; }
    void setNext(Body* b) { mpNext = b; }

    // 1 when the body has no faces.
    int isNull() const;
    int isNegated() const;
    int vertexCount() const;
    int faceCount() const;
    int surfaceCount() const;
    int curveCount() const;
    // Edge uses in all face loops (a manifold edge counts twice).
    int edgeCount() const;
    // Sum over faces of (loop edges - 2).
    int triangleCount() const;

    // The bounding box of the vertices enlarged by 10 gEpsAbs, cached until the body changes.
    const Interval3d& interval() const;
    // The body changed: drops the triangle cache and the cached box.
    void modified();
    void deleteFaceIntervals() const;
    void deleteFaceIntervalsAndPlanes() const;
    // Creates the missing normals of every vertex on a curved face.
    void evaluateVertexSurfaceData() const;
    void deleteVertexSurfaceData() const;
    void setHiddenLineParams(HiddenLinesDisplay mode, int showApprox, int showBridge);

    // Set (eOn) or clear the mask bits on every entity of a list; setEdgeFlags on every use.
    void setFaceFlags(OnOff onOff, unsigned mask) const;
    void setVertexFlags(OnOff onOff, unsigned mask) const;
    void setSurfaceFlags(OnOff onOff, unsigned mask) const;
    void setCurveFlags(OnOff onOff, unsigned mask) const;
    void setEdgeFlags(OnOff onOff, unsigned mask) const;
    // Delete every entity sharing a bit with mask; the survivors keep their order. Faces are
    // deleted without their edges (the caller has re-homed or deleted them); references to
    // deleted surfaces and curves are the caller's business. Each drops the triangle cache.
    void deleteMarkedFaces(unsigned mask);
    void deleteMarkedSurfaces(unsigned mask);
    void deleteMarkedCurves(unsigned mask);
    void deleteMarkedVertices(unsigned mask);

    // Sets kApproxEdgeFlag on manifold edges between faces of one surface and kBridgeEdgeFlag on
    // manifold edges between parallel planar faces; never clears either.
    void setAEFAndBEFFlags();
    // Copies vertex positions (through t unless identity) from a body of the same topology and
    // vertex order, stopping at the shorter vertex list; drops the box, triangle cache and
    // face caches. Nothing happens for a source without vertices. @throw eBadTransform for a
    // NaN or infinite t, eBadBodyGeometry for such a source vertex (nothing changes).
    void copyGeomFrom(const Body& source, const Transf3d& t);

    // Moves the body by t: vertices and normals follow, face caches are dropped, surfaces and
    // curves follow or are replaced by unspecified ones; a mirror reverses every face.
    // @throw eBadTransform for a NaN or infinite element (the forms below that build t from
    // their arguments refuse those first, with their own codes).
    Body& transform(const Transf3d& t);
    // @throw eBadInput for a NaN or infinite component.
    Body& translate(const Vector3d& v);
    // @throw eBadAxis for a null (or not finite) axis, eBadInput for a NaN or infinite angle.
    Body& rotate(const Line3d& axis, double angle);
    // @throw eScaleFactorMustBePositive for a factor at or below gEpsNor (or not finite),
    // eBadInput for a NaN or infinite fixed point.
    Body& scale(const Point3d& p, double factor);
    Body& scale(const Point3d& p, const Vector3d& factors);
    // Scales by the length of the axis vector along it. @throw eBadAxis for a null direction.
    Body& stretch(const Line3d& axis);
    // @throw eBadPlane when the normal is not of unit length.
    Body& mirror(const Plane& plane);
    // The motion of the first frame onto the second. @throw
    // eSourceArgumentsAreColinearOrCoincident, eDestinationArgumentsAreColinearOrCoincident for
    // a degenerate (or not finite) frame.
    Body& align(const Point3d& p1, const Point3d& p2, const Point3d& p3, const Point3d& q1,
                const Point3d& q2, const Point3d& q3);
    Body& align(const Point3d& o1, const Vector3d& x1, const Vector3d& xy1, const Point3d& o2,
                const Vector3d& x2, const Vector3d& xy2);
    Body& align(const Point3d& p, const Vector3d& u, const Point3d& q, const Vector3d& w);
    // Complements the body: toggles kNegatedFlag and reverses every face.
    Body& negate();
    // Every face and every edge use gets colour c.
    void setColor(Color c);

    // --- Primitive solids, mass properties and triangulated output ---
    // The primitives are closed manifold solids with outward loops, built about the given
    // place; curved ones are facetted and carry the exact surface. Each check throws before
    // anything is made.
    // The box spanning corner and corner + size (negative sizes allowed).
    // @throw eBoxSizesMustNotBeZero when a size component is not above gEpsAbs (or not finite).
    static Body box(const Point3d& corner, const Vector3d& size);
    // approx facets around; (approx + 1) / 2 bands from pole to pole.
    // @throw eRadiusMustBePositive, eApproximationMustBeAtLeastFour.
    static Body sphere(const Point3d& center, double radius, int approx);
    // The same as the cone with both radii equal.
    static Body cylinder(const Line3d& axis, double radius, int approx);
    static Body cylinder(const Line3d& axis, const Vector3d& baseNormal, double radius, int approx);
    // The same as the general cone with a base normal along the axis.
    static Body cone(const Line3d& axis, double radius1, double radius2, int approx);
    // radius1 at the axis point, radius2 at the axis point plus its vector; a radius of 0 (or
    // within gEpsAbs of it) makes an apex; caps lie in planes normal to baseNormal (the axis
    // vector when baseNormal is null) and carry a CircleCurve; an oblique base gives no surface.
    // @throw eRadiusMustBeNonNegative (also both radii 0), eBadAxis (also an axis vector no
    // longer than gEpsAbs), eBaseNormalPerpendicularToAxisVector (also caps no more than gEpsAbs
    // apart, and a NaN or infinite base normal),
    // eApproximationMustBeAtLeastFour.
    static Body cone(const Line3d& axis, const Vector3d& baseNormal, double radius1, double radius2,
                     int approx);
    // majorApprox x minorApprox quads about the axis through its point.
    // @throw eRadiusMustBePositive, eMajorRadiusMustBeGreaterThanMinorRadius,
    // eApproximationMustBeAtLeastFour, eBadAxis.
    static Body torus(const Line3d& axis, double majorRadius, double minorRadius, int majorApprox,
                      int minorApprox);
    // Four outward triangles whatever the order of the points. @throw eBadInput for a NaN or
    // infinite coordinate, ePointsAreCoplanar.
    static Body tetrahedron(const Point3d& p1, const Point3d& p2, const Point3d& p3,
                            const Point3d& p4);

    // --- Lofting and stitching ---
    // The solid through n one-face profiles (each checked by checkProfile): a band of side
    // faces between each profile and the next, shaped by maps[i] (profile i to profile i + 1,
    // the last to the first when closed; a NULL array or entry is the identity), and two end
    // caps unless closed. The profiles' faces should point along the loft, from the first to
    // the last; the result then faces outward. Quadrilaterals not planar within gEpsAbs are cut
    // into triangles with smooth diagonals when split is set. The profiles keep links to the new
    // vertices and side edges in their scratch words.
    // @throw eAtLeastTwoProfilesExpected, eBodyCannotBeClosed (two profiles), the codes of
    // checkProfile, eBadRelativePolygonPosition (every profile corner within gEpsAbs of the
    // first profile's plane; or two neighbour profiles in one plane of which neither lies more
    // than gEpsAbs inside the other, or, at an end of an open loft, the end profile not inside
    // its neighbour: such bands bound no solid; or one profile wholly in front of the face of
    // the one before it and another wholly behind: the loft folds back), the codes of
    // checkMorphingMap,
    // eBadMorphingMap (a band that does not close), eEdgesOfFirstProfileCannotBeMarkedApproximating
    // (flag 2 in the first band of an open loft); nothing is left allocated.
    static Body skin(Body** const profiles, int n, int closed, int split, MorphingMap** maps);
    // Repairs a body of loose faces: vertices within gEpsAbs (summed over the axes) become one,
    // and edges running between the same two vertices join one partner ring. Faces, planes,
    // surfaces and flags stay as they were.
    void stitchFaces();

    // --- Fittings ---
    // A cone with a coaxial conical hole: the outer radius and the inner radius at the axis
    // point (outer1, inner1) and at its far end (outer2, inner2), caps as in cone, each cap
    // holding the inner circle as a hole joined by a pair of kBridgeEdgeFlag edges between the
    // circles' vertices 0; the inner side faces face the axis. Every face has kConvexFaceFlag.
    // @throw eRadiusMustBePositive (a radius at or below gEpsAbs, inner radii first),
    // eInnerRadiusMustBeSmallerThanOuterRadius (an inner radius not below its outer radius
    // - gEpsAbs), then the cone's eBadAxis, eBaseNormalPerpendicularToAxisVector,
    // eApproximationMustBeAtLeastFour.
    static Body pipeConic(const Line3d& axis, const Vector3d& baseNormal, double outer1,
                          double inner1, double outer2, double inner2, int approx);
    // The same with caps normal to the axis.
    static Body pipeConic(const Line3d& axis, double outer1, double inner1, double outer2,
                          double inner2, int approx);
    // A pipeConic of constant radii.
    static Body pipe(const Line3d& axis, double outerRadius, double innerRadius, int approx);
    static Body pipe(const Line3d& axis, const Vector3d& baseNormal, double outerRadius,
                     double innerRadius, int approx);
    // A solid bend about bendCentre from the circle of radius1 centred at end1 to the circle
    // of radius2 centred at end2, both normal to the bend; the radius changes linearly along
    // the bend. A full turn would take bendApprox steps (the bend takes the nearest whole
    // number of them, at least 1), each circle has approx edges. Side quads that are not
    // planar are cut into two triangles; side faces share one UnspecifiedSurface; each cap's
    // edges carry the CircleCurve of its own circle.
    // @throw eRadiusMustBePositive, eApproximationMustBeAtLeastFour (either count below 4),
    // eEndCentersMustHaveEqualDistance (the end centres' distances from bendCentre differ from
    // their mean by more than gEpsAbs), eMajorRadiusMustBeGreaterThanMinorRadius (that mean
    // not above either radius + gEpsAbs), eDestinationArgumentsAreColinearOrCoincident (the
    // three points on one line, the ends within gEpsAbs of each other included).
    static Body reducingElbow(const Point3d& bendCentre, const Point3d& end1, const Point3d& end2,
                              double radius1, double radius2, int bendApprox, int approx);
    // The loft from the rectangle spanning corner and corner + (size.x, size.y, 0) to the
    // circle laid horizontal about its centre, with approx rounded up to a multiple of 4 edges:
    // each rectangle corner is joined by a fan of triangles to the quarter of the circle that
    // faces it, each side to the circle point that faces it. The side triangles share one
    // UnspecifiedSurface; the rectangle and the circle faces carry none.
    // @throw eBaseSizesMustBePositive, eRadiusMustBePositive, eApproximationMustBeAtLeastFour,
    // eTopCircleMustLieAboveBaseRectangle (the centre not above corner.z + gEpsAbs), and the
    // loft's codes; eCircleIsNotValid for a NaN or infinite circle centre or normal.
    static Body rectangleToCircleReducer(const Point3d& corner, const Vector2d& size,
                                         const Circle3d& circle, int approx);

    // Unit-density integrals of the enclosed volume: total face area, volume (negative for a
    // negated body), centroid (the null point when |volume| <= gEpsAbsSqrd * gEpsAbs), moments
    // (y2+z2, z2+x2, x2+y2) and products (yz, zx, xy) about the origin. All outputs are
    // overwritten.
    void massProperties(double& area, double& volume, Point3d& centroid, Point3d& moments,
                        Point3d& products) const;
    // The volume alone, from the plane offsets and areas of the faces.
    double volume() const;

    // --- Extrusions, pyramids, revolutions and path sweeps ---
    // The solids swept from a planar profile polygon: points, a parallel array of data (the
    // array or an entry NULL: a straight side to the next point; the builders write the
    // completed circles, curves and surfaces into the data) and the profile normal (null: the
    // plane is fitted). Every result is a closed solid facing outward; side faces carry
    // kConvexFaceFlag and the surface their piece of the profile sweeps, caps carry neither.
    // Besides the codes named below, the codes of the profile tessellation pass through.

    // A NaN or infinite number in the points or data gives eBadPolygon, in the normal
    // eBadNormal.

    // The profile extruded along vector: two caps and one side face per profile piece.
    // @throw eProfilePolygonPointerIsNull, eProfilePolygomNustContainAtLeastOnePoint,
    // eNullVector, eBadNormal, ePolygonPointsCoincide (a vector no longer than gEpsAbs),
    // eExtrusionVectorMustNotBeParallelToPolygon (also a vector that rises no more than gEpsAbs
    // above the profile plane: the caps would coincide).
    static Body extrusion(Point3d const* const points, PolygonVertexData** const data, int n,
                          Vector3d const& normal, Vector3d const& vector);
    // The profile swept along vector from its first loop vertex, scaled about the fixed point
    // (carried along) up to scale at the end and twisted about the path by twist radians in
    // proportion to the length swept.
    // @throw the codes of the plain extrusion, eBadInput (a NaN or infinite fixed point or
    // twist), eScaleFactorMustBePositive (also a NaN or infinite scale),
    // eFixedPointMustLieInPolygonPlane (the fixed point above the profile plane, whatever scale
    // and twist), and those of extrusionAlongPath (a fixed point below the plane when scale or
    // twist is given; a twist above an eighth of a turn, since the path has one band).
    static Body extrusion(Point3d const* const points, PolygonVertexData** const data, int n,
                          Vector3d const& normal, Vector3d const& vector, Point3d const& fixedPoint,
                          double scale, double twist);
    // The pyramid over the profile with its apex; an apex on either side is fine.
    // @throw eProfilePolygonPointerIsNull, eProfilePolygomNustContainAtLeastOnePoint,
    // eBadInput (a NaN or infinite apex), eBadNormal, eApexMustNotLieInPolygon.
    static Body pyramid(Point3d const* const points, PolygonVertexData** const data, int n,
                        Vector3d const& normal, Point3d const& apex);
    // The profile turned by angle (radians, 2 pi and within gEpsNor of it: full, without
    // caps) about the line through its first and last points, in about approx * angle / 2 pi
    // steps; the closing side along the axis makes no face.
    // @throw eApproximationMustBeAtLeastFour, eAngleMustNotBeZero (angle <= gEpsNor, negative
    // angles too, NaN and infinity, and a step that moves the profile point farthest from the
    // axis by no more than gEpsAbs), eProfilePolygonPointerIsNull,
    // eProfilePolygomNustContainAtLeastOnePoint, eBadAxis,
    // eFirstAndLastVertexInEndpointRevolutionMustNotBeFilleted,
    // eArcBetweenLastAndFirstVertexNotAllowedForEndpointRevolution,
    // eAxisOfRevolutionMustLieInPolygonPlane, eAxisOfRevolutionIntersectsPolygon.
    static Body endpointRevolution(Point3d const* const points, PolygonVertexData** const data,
                                   int n, Vector3d const& normal, double angle, int approx);
    // The profile turned about the axis (projected onto the profile plane) by angle radians,
    // counter-clockwise about the axis direction, or by |angle| the other way round for a
    // negative angle; |angle| within gEpsNor of 2 pi is a full ring without caps.
    // @throw eProfilePolygonPointerIsNull, eProfilePolygomNustContainAtLeastOnePoint, eBadAxis,
    // eApproximationMustBeAtLeastFour, eAngleMustNotBeZero (also a turn that moves the profile
    // point farthest from the axis by no more than gEpsAbs),
    // eAxisOfRevolutionMustLieInPolygonPlane, eAxisOfRevolutionIntersectsPolygon.
    static Body axisRevolution(Point3d const* const points, PolygonVertexData** const data, int n,
                               Vector3d const& normal, Line3d const& axis, double angle,
                               int approx);
    // The same, scaled and twisted as the extrusion with a fixed point is.
    // @throw the codes above, eBadInput (a NaN or infinite fixed point or twist),
    // eScaleFactorMustBePositive (a NaN or infinite scale), eFixedPointMustLieInPolygonPlane (scale
    // or twist given and the fixed point above the plane) and those of extrusionAlongPath.
    static Body axisRevolution(Point3d const* const points, PolygonVertexData** const data, int n,
                               Vector3d const& normal, Line3d const& axis, double angle, int approx,
                               Point3d const& fixedPoint, double scale, double twist);
    // The one-face start profile swept along the path polygon (pieces may be eArc3d arcs or
    // fillets), mitred at the corners, morphed into the end profile by map when end has a face
    // (end may be empty), scaled about the fixed point to scale and twisted by twist radians
    // in proportion to the length swept (each band between two stations, the closing band of a
    // closed path included, carrying at most an eighth of a turn); closed joins the last
    // profile back to the first.
    // Crossing neighbour profiles at interior arc points are dropped; elsewhere strict refuses
    // them and clear keeps them. start and end are unchanged apart from scratch words.
    // @throw eBadPolygon (no path point), ePathPolygonPointerIsNull,
    // eFirstPathPointMustLieInStartProfilePlane, eMorphingMapRequiresEndProfile,
    // eLastPathPointMustLieInEndProfilePlane, eEndProfileNotAllowedWhenPathIsClosed,
    // eScaleFactorNotAllowedWhenPathIsClosed, eTwistAngleNotAllowedWhenPathIsClosed,
    // eFixedPointMustLieInStartProfilePlane, eScaleFactorMustBePositive,
    // eStartProfileIsParallelWithFirstPathSegment,
    // eStartProfileNormalHasOppositeDirectionThanFirstPathSegment (only with an end profile or
    // a map; otherwise the start profile is turned round),
    // eEndProfileIsParallelWithLastPathSegment,
    // eEndProfileNormalHasOppositeDirectionThanLastPathSegment, eBadPath,
    // eExtrusionBodyLooksSelfIntersecting (also a band that would carry more than an eighth of a
    // turn of twist), eBadPolygon (a NaN or infinite path point or datum), eBadInput (a NaN or
    // infinite fixed point or twist), eScaleFactorMustBePositive (also a NaN or infinite
    // scale), and the codes of the profile and map checks, the path tessellation and the loft.
    static Body extrusionAlongPath(Body const& start, Body const& end, Point3d const* const path,
                                   PolygonVertexData** const pathData, int n, int closed,
                                   int strict, Point3d const& fixedPoint, double scale,
                                   double twist, MorphingMap const& map);

    // --- Convex hull --- (not thread-safe or re-entrant, see the class comment)
    // The convex polyhedron of the points, built incrementally in time n log n on typical
    // input: one vertex per point that a face uses (points within gEpsAbs of a kept one, summed
    // over the axes, count once; points within gEpsAbs of a face's plane or of the line of a
    // side are no corners), points coplanar within gEpsAbs joined into one convex face, faces
    // facing outward with kConvexFaceFlag, every edge partnered. The points are not changed.
    // @throw eBadInput for a NaN or infinite coordinate, eAtLeast4NonCoplanarPointsRequired for
    // a null array, fewer than 4 distinct points or points that span no volume (nothing is left
    // allocated).
    static Body convexHull(Point3d const* const points, int count);
    // The hull of this body's vertex points, taken in vertex-list order; the body is unchanged.
    Body convexHull() const;

    // Numbers the vertices (Vertex::mIndex = list position from 0), then delivers every face's
    // triangulation to callback: face by face without cache, else from the body's triangle
    // cache, built on first use (and rebuilt for the other kind). Strips come only from the
    // cache; replayed triangles name edges of their own face. Not thread-safe or re-entrant:
    // callback must not triangulate (see the class comment).
    // @throw eTriStripsMayBeGeneratedOnlyWhenCachingTriangles (strips without cache),
    // eCallbackObjectPointerIsNull, eBadInput (caching with an unknown type).
    void triangulate(OutputTriangleCallback* callback, TriangulationType type, int cache) const;
    // Replaces a face of more than three edges by triangle faces of this body: the first
    // triangle stays in the face, the others become new faces with its surface and colour; the
    // face's edges are reused and each diagonal becomes a pair of partnered kApproxEdgeFlag
    // edges; former bridge edges become kApproxEdgeFlag edges. Drops the triangle cache.
    void triangulateFace(Face* face);
    // triangulateFace on every face of the list as it stands.
    void triangulateAllFaces();
    // Moves the vertex numbered indices[i] (list position from 0) to points[i], for ascending
    // indices: matching stops at the first index not above its predecessor. Vertex::mIndex is
    // left holding each vertex's position in the lists (-1 when it did not move); moved
    // vertices lose their normals; faces at a moved vertex lose their caches and
    // kConvexFaceFlag. With planar non-zero, a face with a corner more than gEpsAbs above the
    // plane fitted to its moved corners is first cut into triangles (triangulateFace).
    // @throw eBadInput for an index below 0 or not below the vertex count, a NaN or infinite
    // point, or NULL arrays with n > 0 (nothing changes).
    void changeVertexCoordinates(int* const indices, Point3d* const points, int n, int planar);
    // Writes the triangulation (as triangulate does) into a DXF file; the file is closed with
    // its closing groups also when the triangulation throws, and removed when writing fails.
    // @throw eFileNameIsNull, eFilePointerIsNull, eFileWriteError and triangulate's errors.
    void triangulateDxf(const char* fileName, TriangulationType type, int cache) const;

    // --- Hidden-line display ---
    // Draws this body and the bodies reached through next() as seen through view (parallel or
    // perspective), hiding what their faces cover: every visible piece of an edge, and the
    // hidden pieces of bodies with kShowHiddenLinesFlag, goes to callback's outputPolyline as
    // a two-point polyline (edges {use, NULL}, bulges 0, visible 1 or 0). viewCoords non-zero
    // gives view coordinates on the display's grid, 0 model points (a vertex end exactly).
    // Leaves the grid behind for picking: every vertex's mGridPoint, kFrontFaceFlag with a
    // projected box on the faces that face the viewer (the others lose both), and
    // kDisplayedEdgeFlag / kDisplayedVertexFlag on what was output. A list without vertices
    // outputs nothing and changes nothing.
    // @throw eCallbackObjectPointerIsNull, eBadTransform for a NaN or infinite view,
    // eBadBodyGeometry for a vertex with a NaN or infinite coordinate, eViewPointLiesInsideScene
    // for a vertex in the eye's plane or behind the eye, eBadBodyGeometry for undefined
    // projected coordinates (each before anything changes), and whatever the callback throws (what
    // was delivered stays delivered). The improve modes merge the pieces into chains of one
    // visibility and colour, drop what a nearer collinear piece covers, and deliver polylines (and,
    // in eImprovePolylinesAndArcs, bulged spans, arcs and circles where an edge of a face seen
    // face-on lies on a circle).
    void hideDisplay(const Transf3d& view, OutputPolylineCallback* callback, int viewCoords,
                     HiddenLineDrawingImprove improve);
    // Writes the display (as hideDisplay does) into a DXF file, visible pieces on the layer
    // "FACETRIX_VISIBLE", hidden ones on "FACETRIX_HIDDEN"; the file is closed with its closing
    // groups also when the display throws, and removed when writing fails.
    // @throw hideDisplay's eBadTransform and eBadBodyGeometry for NaN or infinite numbers
    // before the file is opened, eFileNameIsNull, eFilePointerIsNull, eFileWriteError and
    // hideDisplay's other errors.
    void hideDisplayDxf(const Transf3d& view, const char* fileName, int viewCoords,
                        HiddenLineDrawingImprove improve);

    // Picking on the drawing of the last hidden-line display: point and aperture in view
    // coordinates (z unused), the body list walked from this body as the display walked it.
    // Only vertices that the last display put on its grid take part. owner, when given, is
    // set to NULL first and then to the picked entity's body. Each returns NULL for nothing;
    // a pick square wholly or partly beyond the display's grid finds what lies on the grid
    // (nothing for a square beside it, and no face for a point beside it).
    // @throw ePickingNotPossible before any display (no grid); eBadInput for a negative, NaN or
    // infinite aperture or a NaN or infinite point.
    // The vertex in the pick square nearest the viewer (hidden or not).
    Vertex* pickVertex(const Point3d& point, double aperture, Body** owner) const;
    // The displayed edge nearest the viewer that passes through the pick square, as the use
    // through which it was found.
    Edge* pickEdge(const Point3d& point, double aperture, Body** owner) const;
    // The front face nearest the viewer that covers the pick point.
    Face* pickFace(const Point3d& point, double aperture, Body** owner) const;
    // The body of pickFace's face.
    Body* pickBody(const Point3d& point, double aperture) const;

    // Writes the saved-body stream. @throw eCallbackObjectPointerIsNull, eSaveError for a body
    // that restore would refuse (a vertex with a NaN or infinite coordinate among them); errors
    // of the callback pass through.
    void save(SaveRestoreCallback* cb) const;
    // @throw eFilePointerIsNull, eFileWriteError.
    void save(FILE* file) const;
    // Reads one body's stream; on any error frees what was read and passes the error on.
    // @throw eCallbackObjectPointerIsNull, eIncorrectFile,
    // eFileIsNewerThanCurrentVersionOfModeler, eBadDataRestored (also for a vertex with a NaN or
    // infinite coordinate).
    static Body restore(SaveRestoreCallback* cb);
    // @throw eFilePointerIsNull, eFileReadError and the errors above.
    static Body restore(FILE* file);

    // Boolean operations and ray queries. boolOper is not thread-safe or re-entrant (see the
    // class comment).
    // The union, difference or intersection of this body and other (any other type value acts
    // as union of two distinct bodies). Both this body and other are left empty, also when it
    // throws. @throw eBadInput for a body with itself and a type other than 0, 1, 2; the
    // engine's own codes below and the codes of the geometry it uses. The engine's codes say
    // that the operands (or the memory left) do not allow the operation:
    //   1001  Cut linking: an arm of the inside-sweep test is shorter than the tolerance.
    //   1002  Face pair: the cover count along the line leaves 0 to 2.
    //   1003  Face pair: the cover count does not come back to 0 at the line's end.
    //   1004  Face pair: no memory left for the loop edges at a split vertex.
    //   1005  Face pair: an edge ring joined by the cut already lies on an intersection.
    //   1006  Face pair: more than two edges of one face cross the line at one point.
    //   1007  Face pair: no memory left for one face's loop edges at a crossing vertex.
    //   1008  Face pair: more than two edges of one face run along the line into a point.
    //   1009  Face pair: more than two edges of one face run along the line from a point.
    //   1010  Face pair: the winding of one face at a crossing exceeds 2.
    //   1011  Face pair: one face crosses the line at a point both in an edge and a vertex.
    //   1012  Cut linking: an earlier cut at the vertex has no successor.
    //   1013  Cut linking: the cuts at a vertex disagree with the wedges of its loop edges.
    //   1014  Classification: a loop that no ray, class or intersection edge can classify.
    //   1015  Section: every vertex of a face lies in the section plane.
    //   1016  Classification: the edges of one loop carry different classes.
    //   1017  Classification: the flood reaches a partner that lies on an intersection.
    //   1018  Classification: a partner already carries another class than its loop's.
    //   1019  Classification: a partner of an intersection edge is not on the intersection.
    //   1020  Classification: an intersection edge has no use in a face of the other operand.
    //   1021  Region building: no memory left to grow the component list.
    //   1022  Region building: no memory left to grow the edge list while collecting a loop.
    //   1023  Region building: no memory left to grow the edge list for a partner in the face.
    //   1024  Region building: no memory left to grow the edge list for a next edge.
    //   1025  Region building: no memory left to grow the edge list for a previous edge.
    //   1026  Region building: kept for its number; not thrown (the edge list grows).
    //   1027  Region building: no memory left for the edges leaving an extreme vertex.
    //   1028  Region building: no memory left for the edges leaving the vertex the ray hits.
    //   1029  Region building: no earlier boundary lies to the right of a component.
    //   1030  Region building: no memory left to grow the edge list for the bridge edges.
    //   1031  Region building: no memory left to grow the edge list for the ray's split edge.
    //   1032  Region building: no memory left to grow the edge list for the split partner uses.
    //   1033  Assembly: the result has faces but no vertices, or vertices but no faces.
    //   1034  Interference: an edge ring in a shared segment has no use to compare with.
    //   1035  Interference: more than two edges of one face run along the line into a point.
    //   1036  Interference: more than two edges of one face run along the line from a point.
    //   1037  Interference: the winding of one face at a crossing exceeds 2.
    //   1038  Face pair (Boolean, section, interference): no memory left to grow its scratch.
    //   1039  Interference: the cover count along the line leaves 0 to 2.
    //   1040  Interference: the cover count does not come back to 0 at the line's end.
    Body boolOper(Body& other, BoolOperType type);
    // The first entity that the ray (point = start, vector = direction of any length) meets
    // within tol: a Face, an Edge (the use whose side was hit) or, for a vertex, an Edge that
    // starts there; distance along the unit direction (kMaxReal for a miss).
    // @throw eBadLine for a null direction, eToleranceMustBePositive for tol <= 0 (both also
    // for NaN or infinite numbers).
    RayBodyIntersection rayIntersection(const Line3d& ray, double tol, Entity*& entity,
                                        double& distance) const;
    RayBodyIntersection rayIntersection(const Line3d& ray, double tol, Entity*& entity) const;
    // Inside, outside or on the boundary (with the entity touched) by random rays; a point
    // outside the box, or 20 undecided rays, give outside (inside for a negated body).
    // @throw eBadInput for a NaN or infinite coordinate.
    PointInBodyLocation contains(const Point3d& p, Entity*& entity) const;
    PointInBodyLocation contains(const Point3d& p) const;

    // The readable report of the body (counts, box, mass properties, vertices, surfaces,
    // faces with their edges); NULL writes to standard output. Numbers faces, edge uses,
    // vertices and surfaces from 1 in their scratch and index words.
    void print(FILE* file) const;
    // 1 when the boundary model is consistent (the empty body included), 0 otherwise; never
    // throws. A failed check of its own prints the body to standard output first; an error of
    // an operation it calls (triangulation, mass properties, hull) gives 0 without a report.
    // Called while another validity test runs, it answers 1 at once; not thread-safe (see the
    // class comment). Leaves bit 15 on the used vertices and surfaces, the box cache recomputed
    // and the faces' planes cached.
    int isValid() const;

    Face* mpFaceList;
    Surface* mpSurfaceList;
    Curve* mpCurveList;
    Vertex* mpVertexList;
    Body* mpNext;
    Interval3d mInterval;
    // The triangulation the body keeps between calls of triangulate (NULL when none); freed
    // with the body and on every change of its topology.
    BodyCache* mpTriangleCache;
};

} // namespace Facetrix
#endif
