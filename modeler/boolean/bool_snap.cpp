// bool_snap.cpp - the pass that settles the operands' near coincidences once per operation.
//
// Every later test of the engine compares distances with gEpsAbs on its own: a vertex 0.9
// tolerances from a plane is in it, its edge's crossing with a nearby line may not be, and the
// crossing records of one face pair then contradict each other. Before any face pair is
// intersected, this pass decides every vertex-vertex, vertex-edge and vertex-face coincidence
// between the operands and makes it exact by moving the vertex onto what it coincides with, so
// that every later test finds a distance of no more than rounding. Two edges that cross within
// the tolerance away from every vertex are first split there, which turns the crossing into two
// vertices that every face pair sees alike.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>
#include "bool_state.h"
#include "consts.h"
#include "face_pair_search.h"

namespace Facetrix {
namespace internal {

namespace {

// A vertex is not moved where that leaves one of its edges shorter than this many reaches:
// the pass must not fold a small feature of its own operand.
const double kShortestEdge = 4.0;

// How much farther from their plane than before the moves a face's corners may end, in
// tolerances, besides the rounding of their coordinates: where two faces meet at an angle
// below kSineFloor the engine places their common line to within gEpsAbs * kSineFloor, and a
// face bent by more meets the other along another line than its neighbours do, so the face
// pairs about one corner would disagree on where the cuts run.
const double kBendAllowed = kSineFloor;

// Below this sine of their angle a face of the moving operand and one of the other count as
// nearly parallel: a move may then shift the face but not turn it.
const double kNearlyParallel = 1e-3;

// In tolerances: how far a move onto a vertex of the other operand may bend a face about the
// moving vertex that lies nearly parallel to no face of the other operand (bendsOntoAVertex).
const double kVertexBendAllowed = 0.5;

// The largest share of the angle between such faces that a move may turn one of them by.
const double kTurnShare = 0.01;

// The rounding of a coordinate, relative to its size.
const double kCoordinateRounding = 8.0 * DBL_EPSILON;

// What a vertex coincides with, strongest first: a vertex, an edge, the inside of a face.
enum SnapRank { eSnapNone = 0, eSnapFace = 1, eSnapEdge = 2, eSnapVertex = 3 };

// The decision for one vertex of the moving operand: its strongest coincidence (the nearest of
// that rank) and the planes of the fixed operand's faces that its faces lie in.
struct VertexSnap {
    int rank = eSnapNone;
    double distance = 0.0;
    Point3d target;
    Plane targetPlane; // the face's plane for eSnapFace
    Plane planes[3];
    int planeCount = 0;
    Point3d place; // where the vertex goes
    int moves = 0;
    int keeps = 0; // the vertex stays: a move would leave one of its edges too short
};

// 1 when the projection of p into the face's plane lies inside its loop (even-odd rule; a loop
// with bridges to holes runs each bridge twice, so the bridges cancel).
int projectsIntoLoop(const Point3d& p, const Face* f, const Plane& plane) {
    int i = 0, j = 0;
    plane.orthoPlane(i, j);
    const double px = p[i], py = p[j];
    int inside = 0;
    const Edge* e = f->mpEdgeLoop;
    do {
        const Point3d& a = e->mpVertex->mPoint;
        const Point3d& b = endPoint(e);
        if ((a[j] > py) != (b[j] > py)) {
            const double x = a[i] + (py - a[j]) / (b[j] - a[j]) * (b[i] - a[i]);
            if (x > px)
                inside ^= 1;
        }
        e = e->mpNext;
    } while (e != f->mpEdgeLoop);
    return inside;
}

void offer(VertexSnap& s, int rank, double distance, const Point3d& target,
           const Plane& plane = Plane()) {
    if (rank < s.rank || (s.rank != eSnapNone && rank == s.rank && distance >= s.distance))
        return;
    s.rank = rank;
    s.distance = distance;
    s.target = target;
    s.targetPlane = plane;
}

void addPlane(VertexSnap& s, const Plane& plane) {
    for (int i = 0; i < s.planeCount; ++i)
        if ((s.planes[i].mNormal * plane.mNormal).lengthSqrd() < 1e-20)
            return;
    if (s.planeCount < 3)
        s.planes[s.planeCount++] = plane;
}

// Records the coincidences of the vertex at p with the vertices, edges and inside of face g.
void testVertexAgainstFace(VertexSnap& s, const Point3d& p, const Face* g, const Plane& plane,
                           double reach) {
    const Edge* u = g->mpEdgeLoop;
    do {
        const Point3d& a = u->mpVertex->mPoint;
        const double da = a.dist(p);
        if (da <= reach)
            offer(s, eSnapVertex, da, a);
        const Vector3d ab = endPoint(u) - a;
        const double len2 = ab.lengthSqrd();
        if (len2 > 0.0) {
            const double t = ((p - a) % ab) / len2;
            if (t > 0.0 && t < 1.0) {
                const Point3d foot = a + ab * t;
                const double df = foot.dist(p);
                if (df <= reach)
                    offer(s, eSnapEdge, df, foot);
            }
        }
        u = u->mpNext;
    } while (u != g->mpEdgeLoop);
    const double d = std::fabs(plane.dist(p));
    if (d <= reach && projectsIntoLoop(p, g, plane))
        offer(s, eSnapFace, d, plane.project(p), plane);
}

// 1 when the segment pq, projected into the plane of face g, meets its loop: an end inside
// the loop or a crossing with one of its edges.
int segmentMeetsLoop(const Point3d& p, const Point3d& q, const Face* g, const Plane& plane) {
    if (projectsIntoLoop(p, g, plane) || projectsIntoLoop(q, g, plane))
        return 1;
    int i = 0, j = 0;
    plane.orthoPlane(i, j);
    auto cross = [i, j](const Point3d& o, const Point3d& a, const Point3d& b) {
        return (a[i] - o[i]) * (b[j] - o[j]) - (a[j] - o[j]) * (b[i] - o[i]);
    };
    const Edge* e = g->mpEdgeLoop;
    do {
        const Point3d& a = e->mpVertex->mPoint;
        const Point3d& b = endPoint(e);
        const double s1 = cross(p, q, a), s2 = cross(p, q, b);
        const double s3 = cross(a, b, p), s4 = cross(a, b, q);
        if (((s1 > 0.0) != (s2 > 0.0)) && ((s3 > 0.0) != (s4 > 0.0)))
            return 1;
        e = e->mpNext;
    } while (e != g->mpEdgeLoop);
    return 0;
}

// The point nearest p on every plane of the decision (up to three, independent ones only).
Point3d ontoPlanes(const Point3d& p, const VertexSnap& s) {
    // Least displacement: sum of l_i n_i with G l = r, G the Gram matrix of the normals.
    Vector3d n[3];
    double r[3];
    int m = 0;
    for (int i = 0; i < s.planeCount; ++i) {
        n[m] = s.planes[i].mNormal;
        r[m] = -s.planes[i].dist(p);
        ++m;
    }
    if (m == 1)
        return p + n[0] * r[0];
    if (m == 2) {
        const double g01 = n[0] % n[1];
        const double det = 1.0 - g01 * g01;
        if (det < 1e-6)
            return p + n[0] * r[0];
        const double l0 = (r[0] - g01 * r[1]) / det;
        const double l1 = (r[1] - g01 * r[0]) / det;
        return p + n[0] * l0 + n[1] * l1;
    }
    // Three planes: their common point.
    const Vector3d c12 = n[1] * n[2], c20 = n[2] * n[0], c01 = n[0] * n[1];
    const double det = n[0] % c12;
    if (std::fabs(det) < 1e-3) {
        VertexSnap two = s;
        two.planeCount = 2;
        return ontoPlanes(p, two);
    }
    const Point3d q = p + (c12 * r[0] + c20 * r[1] + c01 * r[2]) / det;
    return q;
}

// Where the vertex goes: onto its vertex or its edge, else into its planes.
Point3d snapTarget(const Point3d& p, VertexSnap s) {
    if (s.rank == eSnapVertex || s.rank == eSnapEdge)
        return s.target;
    if (s.rank == eSnapFace)
        addPlane(s, s.targetPlane);
    return ontoPlanes(p, s);
}

// The largest distance of the points from the plane fitted to them (as a face fits its own).
double flatness(const std::vector<Point3d>& points) {
    const Plane plane(points.data(), int(points.size()));
    double worst = 0.0;
    for (const Point3d& p : points)
        worst = std::max(worst, std::fabs(plane.dist(p)));
    return worst;
}

// The largest coordinate of the points, by size.
double largestCoordinate(const std::vector<Point3d>& points) {
    double largest = 0.0;
    for (const Point3d& p : points)
        largest = std::max({largest, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    return largest;
}

// The face's cached plane, else one fitted to its loop without caching it: the engine fixes
// a face's plane when it first needs it, and fixing it here, before the engine's own steps,
// would change its last digits.
Plane loopPlane(const Face* f, std::vector<Point3d>& corners) {
    if (f->mpPlane)
        return *f->mpPlane;
    corners.clear();
    const Edge* e = f->mpEdgeLoop;
    do {
        corners.push_back(e->mpVertex->mPoint);
        e = e->mpNext;
    } while (e != f->mpEdgeLoop);
    return Plane(corners.data(), int(corners.size()));
}

// The faces of the body whose boxes reach into the common box, in order of their lower x.
// The sort compares keys held beside the faces, so that it reads no face's box.
std::vector<Face*> sortedFaces(const Body& body) {
    struct Keyed {
        double lowerX;
        Face* face;
    };
    std::vector<Keyed> keyed;
    for (Face* f = body.mpFaceList; f; f = f->mpNext) {
        const Interval3d& box = f->interval();
        if (!isOutsideBox(box, gBool.commonBox))
            keyed.push_back(Keyed{box.lower.x, f});
    }
    // Sorted as the operation's setup sorts its lists, so that where nothing moves the
    // operation's sweep can walk this search again (the same faces in the same order).
    std::sort(keyed.begin(), keyed.end(),
              [](const Keyed& x, const Keyed& y) { return x.lowerX < y.lowerX; });
    std::vector<Face*> faces;
    faces.reserve(keyed.size());
    for (const Keyed& k : keyed)
        faces.push_back(k.face);
    return faces;
}

// The decision of a vertex of the moving operand, through its scratch word.
VertexSnap& snapOf(const Vertex* v) {
    return *static_cast<VertexSnap*>(v->mpAux);
}

Point3d placeOf(const Vertex* v) {
    const VertexSnap& s = snapOf(v);
    return s.moves ? s.place : v->mPoint;
}

// The plane of a face of either operand for the pass, through the face's scratch word: fitted
// once per pass (loopPlane), as the face pairs come grouped by one operand's face only.
struct FacePlane {
    Plane plane;
    int known = 0;
    // The least sine of the angle between this face of the moving operand and a face of the
    // other operand whose box meets its own, besides the faces it lies along; and the plane
    // of one of those (coplanar set).
    double leastSine = 1.0;
    Plane intoPlane;
    int coplanar = 0;
};

FacePlane* slotOf(const Face* f) {
    return static_cast<FacePlane*>(f->mpAux);
}

const Plane& planeOf(const Face* f, std::vector<Point3d>& corners) {
    FacePlane& slot = *static_cast<FacePlane*>(f->mpAux);
    if (!slot.known) {
        slot.plane = loopPlane(f, corners);
        slot.known = 1;
    }
    return slot.plane;
}

// 1 when a corner of f lies within twice the reach of g's plane: only then can f's corners
// coincide with a feature of g.
int comesNear(const Face* f, const Face* g, double reach, std::vector<Point3d>& corners) {
    const Plane& plane = planeOf(g, corners);
    if (plane.mNormal.isExactNull())
        return 0;
    const Edge* e = f->mpEdgeLoop;
    do {
        if (std::fabs(plane.dist(e->mpVertex->mPoint)) <= 2.0 * reach)
            return 1;
        e = e->mpNext;
    } while (e != f->mpEdgeLoop);
    return 0;
}

// Finds the coincidences of mover's vertices with the features of the other operand over the
// face pairs of search (moverIsSecond: the mover's faces are the second of each pair); the
// decisions are left in the vertices' records.
void findCoincidences(FacePairSearch& search, int moverIsSecond, double reach) {
    std::vector<Point3d> corners;
    search.forEachPair([&](Face* fa, Face* fb) {
        Face* g = moverIsSecond ? fa : fb;
        Face* f = moverIsSecond ? fb : fa;
        const Plane& plane = planeOf(g, corners);
        if (plane.mNormal.isExactNull())
            return true;
        // A vertex farther than twice the reach from the plane is near nothing of g.
        int near = 0, coplanar = 1;
        Edge* e = f->mpEdgeLoop;
        do {
            const double d = std::fabs(plane.dist(e->mpVertex->mPoint));
            near |= d <= 2.0 * reach;
            coplanar &= d <= reach;
            e = e->mpNext;
        } while (e != f->mpEdgeLoop);
        FacePlane& slot = *slotOf(f);
        if (!coplanar) {
            slot.leastSine =
                std::min(slot.leastSine, (planeOf(f, corners).mNormal * plane.mNormal).length());
        } else if (!slot.coplanar) {
            slot.intoPlane = plane;
            slot.coplanar = 1;
        }
        if (!near)
            return true;
        do {
            const Point3d& p = e->mpVertex->mPoint;
            const Point3d& q = endPoint(e);
            const double dp = std::fabs(plane.dist(p));
            VertexSnap& s = snapOf(e->mpVertex);
            if (dp <= 2.0 * reach)
                testVertexAgainstFace(s, p, g, plane, reach);
            if (coplanar) {
                addPlane(s, plane);
            } else if (dp <= reach && std::fabs(plane.dist(q)) <= reach &&
                       segmentMeetsLoop(p, q, g, plane)) {
                // An edge along the face: both its ends go into the plane.
                addPlane(s, plane);
                addPlane(snapOf(e->mpNext->mpVertex), plane);
            }
            e = e->mpNext;
        } while (e != f->mpEdgeLoop);
        return true;
    });
}

// 1 when the moves turn face f (before and after: its corners) while it lies nearly parallel
// to a face of the other operand that it is not moved into: turned by the fraction of a
// tolerance over its size, it would meet that face at an angle of that order, along a line
// the engine cannot place (near_coincidence_test.cpp:
// SidesMovedIntoTheOtherPrismsSidesTurnNoParallelSide).
int turnsNearAParallelFace(const Face* f, const std::vector<Point3d>& before,
                           const std::vector<Point3d>& after, double allowed) {
    const FacePlane* slot = slotOf(f);
    if (!slot || (slot->leastSine >= kNearlyParallel && !slot->coplanar))
        return 0;
    const Plane plane(before.data(), int(before.size()));
    double lowest = kMaxReal, highest = kMinReal;
    for (size_t i = 0; i < before.size(); ++i) {
        const double lift = (after[i] - before[i]) % plane.mNormal;
        lowest = std::min(lowest, lift);
        highest = std::max(highest, lift);
    }
    if (highest - lowest <= allowed)
        return 0;
    double size = 0.0;
    for (const Point3d& p : before)
        size = std::max(size, p.dist(before[0]));
    if (slot->leastSine < kNearlyParallel && highest - lowest > kTurnShare * slot->leastSine * size)
        return 1;
    // Turned into the plane of the face it lies along: only wholly.
    for (const Point3d& p : after)
        if (std::fabs(slot->intoPlane.dist(p)) > allowed)
            return 1;
    return 0;
}

// 1 when a move of one of f's corners (before the moves: before) onto a vertex of the other
// operand may bend f by up to kVertexBendAllowed tolerances: f lies nearly parallel to no face
// of the other operand that it is not moved into, and a bend that large turns it by no more
// than kTurnShare of its angle to any of them. Two vertices that near are one point for every
// face pair, which joins them; left apart because the move bends a face, each pair would join
// them on its own and the pairs about them would disagree. Moved, the vertex is shared, every
// line where f meets a face of the other operand runs through it, and none of those lines is
// left to rounding.
int bendsOntoAVertex(const Face* f, const std::vector<Point3d>& before) {
    const FacePlane* slot = slotOf(f);
    if (!slot || slot->leastSine < kNearlyParallel)
        return 0;
    double size = 0.0;
    for (const Point3d& p : before)
        size = std::max(size, p.dist(before[0]));
    if (kVertexBendAllowed * gEpsAbs > kTurnShare * slot->leastSine * size)
        return 0;
    const Edge* e = f->mpEdgeLoop;
    do {
        const VertexSnap& s = snapOf(e->mpVertex);
        if (s.moves && s.rank == eSnapVertex)
            return 1;
        e = e->mpNext;
    } while (e != f->mpEdgeLoop);
    return 0;
}

// Drops the moves that would fold or bend the moving operand: a vertex whose move would leave
// one of its edges shorter than kShortestEdge reaches stays where it is, and so do all the
// vertices of a face that the moves would bend (which may bend its neighbours in turn, so
// until nothing changes).
void keepOperandShape(const Body& mover, double reach) {
    const double shortest2 = (kShortestEdge * reach) * (kShortestEdge * reach);
    for (const Face* f = mover.mpFaceList; f; f = f->mpNext) {
        const Edge* e = f->mpEdgeLoop;
        do {
            VertexSnap& sv = snapOf(e->mpVertex);
            VertexSnap& sw = snapOf(e->mpNext->mpVertex);
            if (&sv != &sw && (sv.moves || sw.moves) &&
                placeOf(e->mpVertex).distSqrd(placeOf(e->mpNext->mpVertex)) < shortest2)
                sv.keeps = sw.keeps = 1;
            e = e->mpNext;
        } while (e != f->mpEdgeLoop);
    }
    for (const Vertex* v = mover.mpVertexList; v; v = v->mpNext)
        if (snapOf(v).keeps)
            snapOf(v).moves = 0;
    std::vector<Point3d> before, after;
    for (int changed = 1; changed;) {
        changed = 0;
        for (const Face* f = mover.mpFaceList; f; f = f->mpNext) {
            int moved = 0;
            const Edge* e = f->mpEdgeLoop;
            do {
                moved |= snapOf(e->mpVertex).moves;
                e = e->mpNext;
            } while (!moved && e != f->mpEdgeLoop);
            if (!moved)
                continue;
            before.clear();
            after.clear();
            e = f->mpEdgeLoop;
            do {
                before.push_back(e->mpVertex->mPoint);
                after.push_back(placeOf(e->mpVertex));
                e = e->mpNext;
            } while (e != f->mpEdgeLoop);
            const double allowed =
                kBendAllowed * gEpsAbs + kCoordinateRounding * largestCoordinate(after);
            const double bend =
                bendsOntoAVertex(f, before) ? kVertexBendAllowed * gEpsAbs : allowed;
            if (flatness(after) <= flatness(before) + bend &&
                !turnsNearAParallelFace(f, before, after, allowed))
                continue;
            do {
                snapOf(e->mpVertex).moves = 0;
                e = e->mpNext;
            } while (e != f->mpEdgeLoop);
            changed = 1;
        }
    }
}

// Moves the vertices of mover that coincide with a feature of the other operand onto that
// feature (the face pairs of search, mover's faces the second of each where moverIsSecond).
void snapOnto(Body& mover, FacePairSearch& search, int moverIsSecond) {
    const double reach = kSnapReach * gEpsAbs;
    size_t n = 0;
    for (const Vertex* v = mover.mpVertexList; v; v = v->mpNext)
        ++n;
    std::vector<VertexSnap> snaps(n);
    n = 0;
    for (Vertex* v = mover.mpVertexList; v; v = v->mpNext)
        v->mpAux = &snaps[n++];
    findCoincidences(search, moverIsSecond, reach);
    int anyMove = 0;
    for (Vertex* v = mover.mpVertexList; v; v = v->mpNext) {
        VertexSnap& s = snapOf(v);
        if (s.rank == eSnapNone && s.planeCount == 0)
            continue;
        s.place = snapTarget(v->mPoint, s);
        s.moves = s.place.distSqrd(v->mPoint) > 0.0;
        anyMove |= s.moves;
    }
    if (anyMove) {
        keepOperandShape(mover, reach);
        for (Face* f = mover.mpFaceList; f; f = f->mpNext) {
            Edge* e = f->mpEdgeLoop;
            do {
                if (snapOf(e->mpVertex).moves) {
                    f->modified();
                    mover.modified();
                    break;
                }
                e = e->mpNext;
            } while (e != f->mpEdgeLoop);
        }
    }
    for (Vertex* v = mover.mpVertexList; v; v = v->mpNext) {
        if (snapOf(v).moves)
            v->mPoint = snapOf(v).place;
        v->mpAux = nullptr;
    }
}

// The parameters s and t of the nearest points of the lines through the segments p0 p1 and
// q0 q1; 0 for parallel segments.
int nearestParameters(const Point3d& p0, const Point3d& p1, const Point3d& q0, const Point3d& q1,
                      double& s, double& t) {
    const Vector3d d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const double a = d1 % d1, e = d2 % d2, b = d1 % d2, c = d1 % r, f = d2 % r;
    const double denom = a * e - b * b;
    if (denom <= 0.0)
        return 0;
    s = (b * f - c * e) / denom;
    t = (a * f - b * c) / denom;
    return 1;
}

// 1 when e lies along a face of u's ring: both its ends within reach of the face's plane, or
// its direction in that plane to within kSineFloor. The pair of the faces decides where e
// meets that face, not a point of u.
int liesAlongAFaceOf(const Edge* e, const Edge* u, double reach, std::vector<Point3d>& corners) {
    const Edge* w = u;
    do {
        const Plane plane = loopPlane(w->mpFace, corners);
        if (std::fabs(plane.dist(e->mpVertex->mPoint)) <= reach &&
            std::fabs(plane.dist(endPoint(e))) <= reach)
            return 1;
        if (std::fabs(plane.mNormal % e->unitVector()) < kSineFloor)
            return 1;
        w = w->partner();
    } while (w && w != u);
    return 0;
}

// An edge of each operand that pass within the tolerance of each other, and their nearest points.
struct NearCrossing {
    Edge* e;
    Point3d p;
    Edge* u;
    Point3d q;
};

// 1 when e (of one operand) and u (of the other) pass within gEpsAbs of each other, not nearly
// parallel (sine kNearlyParallel at least: such edges run together rather than pass at a point)
// and with no vertex near the crossing: its nearest points lie farther from every end of both
// edges than the stretch within reach plus kShortestEdge reaches. The crossing is left in x.
// Edges farther apart than gEpsAbs are apart for every face pair, which compare distances with
// it; only nearer may one pair find them crossing and the next not.
int findNearCrossing(Edge* e, Edge* u, double reach, std::vector<Point3d>& corners,
                     NearCrossing& x) {
    const Point3d& p0 = e->mpVertex->mPoint;
    const Point3d& p1 = endPoint(e);
    const Point3d& q0 = u->mpVertex->mPoint;
    const Point3d& q1 = endPoint(u);
    double s = 0.0, t = 0.0;
    if (!nearestParameters(p0, p1, q0, q1, s, t) || s <= 0.0 || s >= 1.0 || t <= 0.0 || t >= 1.0)
        return 0;
    const Point3d p = p0 + (p1 - p0) * s, q = q0 + (q1 - q0) * t;
    if (p.dist(q) > gEpsAbs)
        return 0;
    const double sine = (e->unitVector() * u->unitVector()).length();
    if (sine < kNearlyParallel)
        return 0;
    const double clear = kShortestEdge * reach + reach / sine;
    if (p.dist(p0) <= clear || p.dist(p1) <= clear || q.dist(q0) <= clear || q.dist(q1) <= clear)
        return 0;
    if (liesAlongAFaceOf(e, u, reach, corners) || liesAlongAFaceOf(u, e, reach, corners))
        return 0;
    x = {e, p, u, q};
    return 1;
}

// Splits every two edges of a and b that cross within the tolerance of each other with no vertex
// near (findNearCrossing) at their nearest points. Left to the face pairs about such a
// crossing, each would compute its own points of it, within the tolerance of each other, and one
// pair may judge them apart where the next joins them; as vertices of both operands, the points
// are the same for every pair, and the vertex rules decide them once. One split per edge and pass,
// until none is left (a piece of a split edge meets the other edge only at its new end, which no
// crossing is).
void splitNearCrossings(Body& a, Body& b, FacePairSearch& search, double reach) {
    std::vector<Point3d> corners;
    std::vector<NearCrossing> splits;
    for (;;) {
        splits.clear();
        auto isTaken = [&](const Edge* e) {
            for (const NearCrossing& x : splits)
                if (x.e->hasPartner(e) || x.u->hasPartner(e))
                    return true;
            return false;
        };
        search.forEachPair([&](Face* fa, Face* fb) {
            Edge* e = fa->mpEdgeLoop;
            do {
                Edge* u = fb->mpEdgeLoop;
                do {
                    NearCrossing x;
                    if (!isTaken(e) && !isTaken(u) && findNearCrossing(e, u, reach, corners, x))
                        splits.push_back(x);
                    u = u->mpNext;
                } while (u != fb->mpEdgeLoop);
                e = e->mpNext;
            } while (e != fa->mpEdgeLoop);
            return true;
        });
        if (splits.empty())
            return;
        for (const NearCrossing& x : splits) {
            x.e->split(new Vertex(x.p, &a));
            x.u->split(new Vertex(x.q, &b));
        }
    }
}

} // namespace

void snapNearCoincidences(Body& a, Body& b) {
    setCommonBox(a, b);
    const std::vector<Face*> facesA = sortedFaces(a), facesB = sortedFaces(b);
    if (facesA.empty() || facesB.empty())
        return;
    // One search serves both passes: a move stays well inside the faces' boxes, which are
    // enlarged by ten tolerances.
    auto kept = std::make_unique<FacePairSearch>(facesA, facesB);
    FacePairSearch& search = *kept;
    // Faces outside the common box have no plane slot.
    for (Body* body : {&a, &b})
        for (Face* f = body->mpFaceList; f; f = f->mpNext)
            f->mpAux = nullptr;
    std::vector<FacePlane> planes(facesA.size() + facesB.size());
    size_t n = 0;
    for (Face* f : facesA)
        f->mpAux = &planes[n++];
    for (Face* f : facesB)
        f->mpAux = &planes[n++];
    // Most operations have no near coincidence at all: one walk over the pairs tells.
    const double reach = kSnapReach * gEpsAbs;
    std::vector<Point3d> corners;
    int near = 0;
    search.forEachPair([&](Face* fa, Face* fb) {
        near = comesNear(fb, fa, reach, corners) || comesNear(fa, fb, reach, corners);
        return !near;
    });
    if (near) {
        splitNearCrossings(a, b, search, reach);
        snapOnto(b, search, 1);
        // The second operand's planes as its vertices now lie.
        for (FacePlane& p : planes)
            p = FacePlane();
        snapOnto(a, search, 0);
    }
    for (Face* f : facesA)
        f->mpAux = nullptr;
    for (Face* f : facesB)
        f->mpAux = nullptr;
    // Where nothing moved, the operation's sweep may walk the same pairs (sweepFacePairs).
    if (!near)
        gBool.snapSearch = std::move(kept);
}

} // namespace internal
} // namespace Facetrix
