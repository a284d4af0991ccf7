// bool_face_pair.cpp - the intersection of one face of each operand: crossings of both loops
// with the planes' intersection line, then three passes that split edges, cut the faces and
// join the two operands' edges along each common segment.
#include <cmath>
#include <cstring>
#include "bool_state.h"
#include "consts.h"

namespace Facetrix {
namespace internal {

namespace {

// What the crossing walk of one face pair needs besides the global state.
struct LineFrame {
    int axis;
    int sign;
    // The two vertices that joinToRecord kept apart (set where it returns 0).
    Vertex* apart[2];
};

// In tolerances: two crossings of one loop at one key nearer than this may be the two sides of
// a wedge thinner than the tolerance (isOtherSideOfAWedge).
const double kApart = 2.0;

// In tolerances: the farthest apart two vertices of the crossing list are joined. The snap pass
// has made coincident the vertices within its reach that it could move; those it left (a move
// would have bent a face) lie up to that reach apart, and at the reach's edge rounding puts
// some corners of a face within it and some beyond. Joined up to the reach, those within would
// be glued and the others not; halfway between gEpsAbs and the reach, every corner of such a
// face lies on one side.
const double kJoinReach = 0.5 * (1.0 + kSnapReach);

// Makes every use in the ring of e that starts at from start at to instead.
void repointRing(Edge* e, Vertex* from, Vertex* to) {
    forEachRingUse(e, [from, to](Edge* u) {
        if (u->mpVertex == from) {
            u->mpVertex = to;
            if (u->isFlagOn(kBoolNewEdgeMark))
                reindexNewEdge(u, from);
        }
    });
}

// 1 when the crossing of face k's loop at point (at vertex, or inside edge where vertex is
// null) takes a record of its own beside r, the record found at its key. Two crossings of one
// loop at one key, in two of its edges or at two of its vertices, with no crossing of the other
// face there, are the two sides of a wedge of the loop thinner than the tolerance, not one
// point. Taken for one record they would cancel (or their vertices be joined into a pinch), the
// face would stay uncut between them and its loop would join the wedge's tip to the rest of the
// face across the other operand's boundary. Apart, each edge is split at its own crossing by
// the pairs of the faces beyond the wedge's edges, and the result's edge between the two is
// joined away (joinShortEdges; near_degenerate_test.cpp:
// UnionsOfThreeSlightlyTurnedCubesAreValid). A bridge to a hole, whose two uses of one ring
// cross once each way, is one point and stays one record.
int isOtherSideOfAWedge(const CrossingRecord* r, const Edge* edge, const Vertex* vertex,
                        const Point3d& point, int k) {
    if (r->crosses[1 - k] || r->crossedEdgeCount[k] + r->vertexEdgeCount[k] != 1)
        return 0;
    if (vertex ? vertex == r->vertex
               : r->crossedEdgeCount[k] != 0 && r->crossedEdges[k][0]->hasPartner(edge))
        return 0;
    return point.distSqrd(r->point) <= kApart * kApart * gEpsAbsSqrd;
}

// Joins the crossing vertex to the point of record r found at its key, or keeps the two apart.
// The list orders by one coordinate, so two vertices at one key need not be one point: where
// the faces meet at a small angle, points far apart lie within the tolerance of both planes
// and so "on" their line. Only vertices within kJoinReach of each other are one point (the
// snap pass left those farther apart as two, and every face pair must see them so); joined
// farther apart, they would leave an edge of no length and a segment joined twice, while the
// pairs of their neighbours make the cuts at both (near_degenerate_test.cpp:
// FacesMeetingAtATenthOfAMicroradianJoinNoSegmentTwice, BoxesStackedNearTheSnapReachKeepBothBoxes).
// A record without a vertex takes this one.
// Returns 0, changing nothing, where the two stay apart (frame.apart gets them).
int joinToRecord(CrossingRecord* r, Edge* edge, Vertex* vertex, const Point3d& point, double key,
                 LineFrame& frame) {
    if (!r->vertex) {
        r->vertex = vertex;
        r->point = point;
        r->key = key;
        return 1;
    }
    if (r->vertex == vertex)
        return 1;
    if (vertex->mPoint.distSqrd(r->vertex->mPoint) > kJoinReach * kJoinReach * gEpsAbsSqrd) {
        frame.apart[0] = vertex;
        frame.apart[1] = r->vertex;
        return 0;
    }
    repointRing(edge, vertex, r->vertex);
    return 1;
}

// Enters edge, which crosses the line at r (at its start vertex where that is on the line), in
// r's lists for face k: the crossed edges or the edges at the vertex, the edges of the loop
// that run along the line to greater keys, and the winding of the loop about the line.
void enterCrossingEdge(CrossingRecord* r, Edge* edge, int atVertex, double key, int inSide,
                       int outSide, int k, const LineFrame& frame) {
    r->crosses[k] = 1;
    r->bothCross = r->crosses[0] && r->crosses[1];
    if (!atVertex) {
        // A loop crosses the line inside its edges at one point at most twice (the two uses of
        // a bridge to a hole, or the sides of a wedge thinner than the tolerance where the
        // other face crosses too): a third edge there is a loop that passes one point three
        // times, which the engine does not sort out.
        if (r->crossedEdgeCount[k] == 2)
            throw boolError(eBoolTooManyCrossedEdges);
        r->crossedEdges[k][r->crossedEdgeCount[k]++] = edge;
    } else {
        r->addVertexEdge(k, edge, eBoolTooManyVertexEdges);
    }
    const int isB = k == 1;
    if (inSide != 0) {
        r->winding[k] += ((isB == frame.sign) == (inSide > 0)) ? 1 : -1;
    } else {
        Edge* p = edge->mpPrev;
        // A segment of the line from one point is run by a loop at most twice (the two uses
        // of a bridge to a hole): a third use is a loop that overlaps itself, which no face
        // whose triangulation covers it once has.
        if (p->mpVertex->mPoint[frame.axis] > key) {
            if (r->alongEdgeCount[k] == 2)
                throw boolError(eBoolTooManyEdgesAlongBefore);
            r->alongEdges[k][r->alongEdgeCount[k]++] = p;
        }
    }
    if (outSide != 0) {
        r->winding[k] += (((1 - isB) == frame.sign) == (outSide > 0)) ? 1 : -1;
    } else if (endPoint(edge)[frame.axis] > key) {
        // As for eBoolTooManyEdgesAlongBefore.
        if (r->alongEdgeCount[k] == 2)
            throw boolError(eBoolTooManyEdgesAlongAfter);
        r->alongEdges[k][r->alongEdgeCount[k]++] = edge;
    }
    // A pass of the loop through the point turns its winding by two where it crosses the line
    // and by none where it touches it, and the crossings of a loop without self-crossings
    // alternate in direction: a winding beyond two is a loop that crosses the line twice the
    // same way at one point.
    if (std::abs(r->winding[k]) > 2)
        throw boolError(eBoolWindingOutOfRange);
    // A loop that both crosses the line inside an edge and passes a vertex at one point has a
    // vertex within gEpsAbs of one of its own edges, the tip of a wedge thinner than the
    // tolerance: where the other face does not cross there, the wedge rule
    // (isOtherSideOfAWedge) gives each side a record of its own; where it does, which side its
    // crossing belongs to is not known, and the operation fails.
    if (r->crossedEdgeCount[k] > 0 && r->vertexEdgeCount[k] > 0)
        throw boolError(eBoolCrossingInEdgeAndVertex);
}

// Enters the crossing of edge with the line in the crossing list. Returns 0 without entering it
// where its vertex would be joined to a vertex of the list more than kJoinReach tolerances
// away (frame.apart gets the two); the pair is then left uncut or walked again
// (intersectFacePair).
int recordCrossing(Edge* edge, double param, int inSide, int outSide, int k, LineFrame& frame) {
    Vertex* vertex = nullptr;
    Point3d point;
    if (param != 0.0) {
        const Point3d& s = edge->mpVertex->mPoint;
        point = s + (endPoint(edge) - s) * param;
    } else {
        vertex = edge->mpVertex;
        point = vertex->mPoint;
    }
    const double key = point[frame.axis];
    if (key < gBool.crossingMin[k])
        gBool.crossingMin[k] = key;
    if (key > gBool.crossingMax[k])
        gBool.crossingMax[k] = key;

    int isNew = 0;
    CrossingRecord* r = findOrInsertCrossing(key, point, isNew);
    if (!isNew && isOtherSideOfAWedge(r, edge, vertex, point, k)) {
        r = insertCrossing(key, point);
        isNew = 1;
    }
    if (isNew)
        r->vertex = vertex;
    else if (vertex && !joinToRecord(r, edge, vertex, point, key, frame))
        return 0;
    enterCrossingEdge(r, edge, vertex != nullptr, key, inSide, outSide, k, frame);
    return 1;
}

Vertex* recordVertex(CrossingRecord* r) {
    if (!r->vertex)
        r->vertex = new Vertex(r->point, gBool.first);
    return r->vertex;
}

// 1 when a record lies, by its key, inside an edge of one face that runs along the line but is
// more than gEpsAbs from that edge in space: passOne would split the edge at a point off it.
int isRecordOffItsAlongEdge() {
    CrossingRecord* sentinel = &gBool.crossingList;
    for (int k = 0; k < 2; ++k) {
        const Edge* along = nullptr;
        for (CrossingRecord* r = sentinel->next; r != sentinel; r = r->next) {
            if (r->crosses[k])
                along = r->alongEdgeCount[k] > 0 ? r->alongEdges[k][0] : nullptr;
            else if (along && distSqrdToSegment(r->point, along->mpVertex->mPoint,
                                                endPoint(along)) > gEpsAbsSqrd)
                return 1;
        }
    }
    return 0;
}

void passOne(int k) {
    CrossingRecord* sentinel = &gBool.crossingList;
    int acc = 0;
    CrossingRecord* prev = sentinel;
    for (CrossingRecord* r = sentinel->next; r != sentinel; prev = r, r = r->next) {
        if (r->winding[k] == 0) {
            r->state[k] = prev->state[k];
        } else {
            acc += r->winding[k];
            // Along the line the loop's cover is 0 outside the face and 2 inside it: the
            // crossings of a closed loop without self-crossings alternate between entering and
            // leaving, so only a loop that crosses itself, or one wound against its face's
            // normal, leaves that range.
            if (acc < 0 || acc > 2)
                throw boolError(eBoolCoverOutOfRange);
            r->state[k] = acc;
        }
        if (r->alongEdgeCount[k] > 0)
            r->state[k] = 1;
        r->bothCover = r->state[0] != 0 && r->state[1] != 0;
        if (r->state[k] == 1 && !r->crosses[k] && prev->alongEdgeCount[k] > 0) {
            // The record lies inside an edge of face k that runs along the line from prev.
            Vertex* v = recordVertex(r);
            splitEdgeRing(prev->alongEdges[k][0], v);
            for (int i = 0; i < prev->alongEdgeCount[k]; ++i) {
                Edge* along = prev->alongEdges[k][i];
                if (along->mpVertex == prev->vertex) {
                    r->alongEdges[k][i] = along->mpNext;
                } else {
                    r->alongEdges[k][i] = along;
                    prev->alongEdges[k][i] = along->mpNext;
                }
            }
            r->alongEdgeCount[k] = prev->alongEdgeCount[k];
            r->crosses[k] = 1;
            r->bothCross = 1;
        }
    }
    // A closed loop enters and leaves the line's cover as often: only a loop that is not
    // closed reaches this, and the operands' loops always are.
    if (acc != 0)
        throw boolError(eBoolCoverNotClosed);
}

void passTwo(int k) {
    CrossingRecord* sentinel = &gBool.crossingList;
    for (CrossingRecord* r = sentinel->next; r != sentinel; r = r->next) {
        if (r->crossedEdgeCount[k] == 0 || !(r->bothCross || r->state[1 - k] != 0))
            continue;
        Vertex* v = recordVertex(r);
        splitEdgeRing(r->crossedEdges[k][0], v);
        for (int i = 0; i < r->crossedEdgeCount[k]; ++i) {
            r->addVertexEdge(k, r->crossedEdges[k][i]->mpNext, eBoolTooManySplitVertexEdges);
        }
    }
}

void passThree(int k, Face* pair[2]) {
    CrossingRecord* sentinel = &gBool.crossingList;
    Face* face = pair[k];
    const int other = 1 - k;
    for (CrossingRecord* r = sentinel->next; r != sentinel && r->next != sentinel; r = r->next) {
        if (!r->bothCover)
            continue;
        Edge* otherAlong = r->alongEdges[other][0];
        if (r->alongEdgeCount[k] == 0 && otherAlong && otherAlong->isFlagOn(kBoolIntersectionMark))
            continue;
        if (r->alongEdgeCount[k] == 0) {
            CrossingRecord* rn = r->next;
            Edge* e1 = gBool.newEdge(recordVertex(r), face);
            Edge* e2 = gBool.newEdge(recordVertex(rn), face);
            e2->addPartner(e1);
            e1->mFlags = kBoolNewEdgeMark;
            e2->mFlags = kBoolNewEdgeMark;
            linkCutEdge(e1, e2, r, k, pair);
            linkCutEdge(e2, e1, rn, k, pair);
            if (e1->mpNext == e2 && e2->mpNext == e1)
                face->setFlagOff(kBoolSingleLoopMark);
            pushNewEdge(face, e2);
            pushNewEdge(face, e1);
            r->alongEdges[k][0] = e1;
            r->alongEdges[k][1] = e2;
        }
        if (k == 1) {
            Edge* ea = r->alongEdges[0][0];
            Edge* eb = r->alongEdges[1][0];
            if (!ea || !eb || eb->isFlagOn(kBoolIntersectionMark))
                continue;
            ea->addPartner(eb);
            forEachRingUse(ea, [](Edge* u) {
                if (u->isFlagOn(kBoolIntersectionMark))
                    throw boolError(eBoolRingAlreadyCut);
                u->setFlagOn(kBoolIntersectionMark);
                u->mpFace->setFlagOn(kBoolCutFaceMark);
            });
        }
    }
}

// Where along an edge whose ends lie on opposite sides of the other plane it crosses that plane,
// from the ends' distances d0 and d1. A side can differ from its distance's sign where a vertex
// within gEpsAbs of the plane was taken off the line (takeFarTwinsOffTheLine, putOffPlane): then
// both ends lie within the tolerance of the plane, so does every point of the edge, and the
// crossing is taken at its middle.
double crossingParameter(double d0, double d1) {
    const double t = d0 / (d0 - d1);
    return t > 0.0 && t < 1.0 ? t : 0.5;
}

// Walks both loops along the line and enters their crossings in the list. Returns 1 when the
// list is complete, 0 when the faces' crossings do not overlap (the pair is not cut), and -1
// when two vertices would be joined more than kJoinReach tolerances apart (frame.apart holds
// them).
int walkCrossings(Face* pair[2], LineFrame& frame, int baseB) {
    const double* dist = gBool.distanceScratch.data();
    const int* side = gBool.sideScratch.data();
    const Interval3d& boxB = pair[1]->interval();
    gBool.crossingMin[1] = boxB.lower[frame.axis];
    gBool.crossingMax[1] = boxB.upper[frame.axis];
    for (int k = 0; k < 2; ++k) {
        gBool.crossingMin[k] = kMaxReal;
        gBool.crossingMax[k] = kMinReal;
        const int base = k == 0 ? 1 : baseB;
        int j = base + 1;
        Edge* head = pair[k]->mpEdgeLoop;
        Edge* e = head;
        do {
            const int h = side[j], o = side[j + 1];
            if (h == 0) {
                if (!recordCrossing(e, 0.0, side[j - 1], o, k, frame))
                    return -1;
            } else if (o != 0 && o != h) {
                recordCrossing(e, crossingParameter(dist[j], dist[j + 1]), h, o, k, frame);
            }
            ++j;
            e = e->mpNext;
        } while (e != head);
        if (gBool.crossingMax[1] + gEpsAbs < gBool.crossingMin[0] ||
            gBool.crossingMax[0] + gEpsAbs < gBool.crossingMin[1])
            return 0;
    }
    return 1;
}

// Puts vertex v on its side of the other face's plane wherever a loop of the pair has it on that
// plane. With keepExact, a use exactly in the plane (a vertex made there) stays on it. Returns 0,
// changing nothing, where a use lies farther than reach from the plane, or exactly in it without
// keepExact, or no use is moved.
int putOffPlane(Face* pair[2], const Vertex* v, int baseB, double reach, int keepExact) {
    const double* dist = gBool.distanceScratch.data();
    int* side = gBool.sideScratch.data();
    int found = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < 2; ++k) {
            const int base = k == 0 ? 1 : baseB;
            int j = base + 1;
            Edge* head = pair[k]->mpEdgeLoop;
            Edge* e = head;
            do {
                if (e->mpVertex == v && side[j] == 0 && !(keepExact && dist[j] == 0.0)) {
                    if (dist[j] == 0.0 || std::fabs(dist[j]) > reach)
                        return 0;
                    found = 1;
                    if (pass == 1)
                        side[j] = dist[j] > 0.0 ? 1 : -1;
                }
                ++j;
                e = e->mpNext;
            } while (e != head);
            // The copies of the loop's last vertex before it and of its first after it.
            side[base] = side[j - 1];
            side[j] = side[base + 1];
        }
        if (!found)
            return 0;
    }
    return 1;
}

// Two neighbouring corners of the loop of f (scratch from base, count corners) that are both
// in the other face's plane at one key of the line but lie more than kJoinReach tolerances
// apart are not both points of the line: their edge runs across it, within the tolerance of
// both planes only because the planes meet at a tiny angle. The list would take them for one
// point and refuse to join them, leaving the pair uncut, though its cut may be the only one
// that bounds a piece of the faces (near_degenerate_test.cpp:
// CubesWithCornersAFractionOfTheToleranceApartKeepTheirWedges). So the corner farther from the
// plane leaves the line and takes the side of its other neighbour, and the loop crosses the line
// once, at the nearer corner.
void takeFarTwinsOffTheLine(Face* f, int base, int count, int axis) {
    const double* dist = gBool.distanceScratch.data();
    int* side = gBool.sideScratch.data();
    const double apart2 = kJoinReach * kJoinReach * gEpsAbsSqrd;
    Edge* e = f->mpEdgeLoop;
    for (int i = 1; i <= count; ++i, e = e->mpNext) {
        const int j = base + i, jn = i == count ? base + 1 : j + 1;
        if (side[j] != 0 || side[jn] != 0)
            continue;
        const Point3d& p = e->mpVertex->mPoint;
        const Point3d& q = endPoint(e);
        if (std::fabs(p[axis] - q[axis]) > gEpsAbs || p.distSqrd(q) <= apart2)
            continue;
        const int far = std::fabs(dist[j]) > std::fabs(dist[jn]) ? j : jn;
        const int other =
            far == j ? (i == 1 ? base + count : j - 1) : (jn == base + count ? base + 1 : jn + 1);
        if (side[other] == 0)
            continue;
        side[far] = side[other];
        // The copies of the last corner before the first and of the first after the last.
        if (far == base + 1)
            side[base + count + 1] = side[far];
        if (far == base + count)
            side[base] = side[far];
    }
}

// A crossing of one face's loop alone that lies within gEpsAbs of an edge of the other face
// leaving the line from one of that face's vertices on it, and rising from the other plane at
// less than kSineFloor, so little that its far end is off the line only by a few tolerances:
// the edge runs within the tolerance of the line up to the crossing but does not cross it
// there, so the pair's cut would join the crossing to that vertex beside the edge. A later pair
// splits the edge at the crossing's vertex, and the cut and the edge's piece would bound a face
// of no area whose loop gets both classes; split at the crossing first, the edge carries the
// cut (near_degenerate_test.cpp:
// CubesTurnedByTenthsOfAMicroradianAboutACornerCutTheirNearlyCoplanarFaces). An edge that rises
// faster leaves the tolerance band of the line within a few tolerances of its vertex: the
// neighbouring pairs place its crossings. Returns 1 with such an edge and its record, else 0.
int findCrossingBesideAnEdge(Face* pair[2], Edge*& edge, CrossingRecord*& record) {
    CrossingRecord* sentinel = &gBool.crossingList;
    const double join2 = kJoinReach * kJoinReach * gEpsAbsSqrd;
    for (CrossingRecord *prev = sentinel, *r = sentinel->next; r != sentinel;
         prev = r, r = r->next) {
        for (int k = 0; k < 2; ++k) {
            if (r->crosses[k] || r->crossedEdgeCount[1 - k] == 0)
                continue;
            const Plane& other = pair[1 - k]->plane();
            for (CrossingRecord* q : {prev, r->next}) {
                if (q == sentinel || !q->crosses[k] || !q->vertex)
                    continue;
                for (int i = 0; i < q->vertexEdgeCount[k]; ++i) {
                    Edge* out = q->vertexEdges[k][i];
                    for (Edge* e : {out, out->mpPrev}) {
                        const Point3d& s = e->mpVertex->mPoint;
                        const Point3d& t = endPoint(e);
                        const Point3d& far = e == out ? t : s;
                        const double rise = std::fabs(other.dist(far));
                        if (rise <= gEpsAbs || rise >= kSineFloor * s.dist(t) ||
                            r->point.distSqrd(s) <= join2 || r->point.distSqrd(t) <= join2 ||
                            distSqrdToSegment(r->point, s, t) > gEpsAbsSqrd)
                            continue;
                        edge = e;
                        record = r;
                        return 1;
                    }
                }
            }
        }
    }
    return 0;
}

} // namespace

void intersectFacePair(Face* pair[2]) {
    Face* a = pair[0];
    Face* b = pair[1];
    const Plane& pa = a->plane();
    const Plane& pb = b->plane();
    if (pa.mNormal.isParallel(pb.mNormal))
        return;
    int countA = 0, countB = 0;
    if (!fillScratch(a, b, 1, countA))
        return;
    const int baseB = countA + 3;
    if (!fillScratch(b, a, baseB, countB))
        return;
    LineFrame frame;
    lineAxis(frame.axis, frame.sign, pair);
    takeFarTwinsOffTheLine(pair[0], 1, countA, frame.axis);
    takeFarTwinsOffTheLine(pair[1], baseB, countB, frame.axis);
    CrossingListScope scope;
    const double sine = (pa.mNormal * pb.mNormal).length();
    for (;;) {
        resetCrossingList();
        const int walked = walkCrossings(pair, frame, baseB);
        if (walked > 0)
            break;
        if (walked == 0)
            return;
        // Where the planes meet at less than kSineFloor, a vertex within gEpsAbs * kSineFloor of
        // the other plane is on it by rounding alone, and the band of such points reaches
        // gEpsAbs * kSineFloor / sine from the line, many tolerances: two of them far apart can
        // fall at one key. Left uncut, the pair would drop a cut that no other pair makes, and
        // the loops on each side of it would get two classes. So such a vertex (the one being
        // joined, else the one it would be joined to) is put on its side of the plane and the
        // loops are walked again: any side is as good within rounding, and the vertex left on
        // the line carries the crossing. Where neither is on the plane by rounding alone (each
        // is on it only because a nearly upright edge of it meets that plane within gEpsAbs of
        // it), both are put on their sides, and their edges give the crossings where they meet
        // the plane (near_degenerate_test.cpp:
        // CubesTurnedByTenthsOfAMicroradianAboutACornerCutTheirNearlyCoplanarFaces).
        if (sine >= kSineFloor)
            return;
        const double rounding = gEpsAbs * kSineFloor;
        if (!(putOffPlane(pair, frame.apart[0], baseB, rounding, 0) ||
              putOffPlane(pair, frame.apart[1], baseB, rounding, 0))) {
            const int first = putOffPlane(pair, frame.apart[0], baseB, gEpsAbs, 1);
            const int second = putOffPlane(pair, frame.apart[1], baseB, gEpsAbs, 1);
            if (!first && !second)
                return;
        }
    }
    // Where the planes meet at less than kSineFloor, the line's place is set by rounding and the
    // faces stay within the tolerance of each other over a wide band: an edge of one and a far
    // vertex of the other can both be "on" the line at one key. Splitting the edge there would
    // run its faces' loops out to that vertex; the pairs of the neighbouring faces make the
    // cuts, and this one is left uncut.
    if (sine < kSineFloor && isRecordOffItsAlongEdge())
        return;
    // The edge is split at the crossing, which then lies on the line in both loops, and the pair
    // is intersected again: the edge's piece up to it runs along the line and carries the cut.
    Edge* beside = nullptr;
    CrossingRecord* crossing = nullptr;
    if (findCrossingBesideAnEdge(pair, beside, crossing)) {
        splitEdgeRing(beside, recordVertex(crossing));
        intersectFacePair(pair);
        return;
    }
    passOne(0);
    passOne(1);
    passTwo(0);
    passTwo(1);
    passThree(0, pair);
    passThree(1, pair);
}

} // namespace internal
} // namespace Facetrix
