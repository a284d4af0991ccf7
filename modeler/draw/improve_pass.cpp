// improve_pass.cpp - the drawing-improve pass: its store and vertex list, the collection of the
// sweep's pieces, junction merging, the pair resolution over the box grid and the unlinking of
// near-miss junctions, run in that order before the chained output.
#include "draw/improve_pass.h"
#include <algorithm>
#include <cstdlib>
#include "draw/hidden_line_state.h"
#include "vertex.h"

namespace Facetrix {

namespace {

// The store, the vertex list and the temporary vertices, which the pass owns. The temporaries
// are held apart from the list, so that emptying the list never reads a vertex of the model:
// after a callback threw, the list may name vertices of bodies deleted since.
struct ImproveState {
    BoxGrid store;
    std::vector<Vertex*> vertices;
    // Length of the leading part of vertices that mergeJunctions sorts and merges; uncounted
    // vertices must therefore come after the counted ones.
    int counted = 0;
    std::vector<Vertex*> temporaries;
    Transf3d view;

    ~ImproveState() {
        for (Vertex* v : temporaries)
            delete v;
    }
};

ImproveState& state() {
    static ImproveState s;
    return s;
}

// kNearMissVertexMark is left out because unlinkNearMissJunctions clears it on each vertex it
// gathers.
const unsigned kPassVertexMarks =
    kTemporaryVertexMark | kListedVertexMark | kGatheredVertexMark | kMergedVertexMark;

bool byGridX(const Vertex* a, const Vertex* b) {
    return a->mGridPoint.x < b->mGridPoint.x;
}

} // namespace

BoxGrid& improveStore() {
    return state().store;
}

std::vector<Vertex*>& improveVertices() {
    return state().vertices;
}

int improveVertexCount() {
    return state().counted;
}

const Transf3d& improveView() {
    return state().view;
}

Vertex* makeTemporaryVertex(const IntPoint3d& p, const Point3d& marker, bool counted) {
    Vertex* v = new Vertex(marker, nullptr);
    v->mGridPoint = p;
    v->mpAux = nullptr;
    // Carrying the listed mark from the start, the vertex is skipped by listImproveVertex and so
    // cannot enter the list twice.
    v->setFlags(kTemporaryVertexMark | kListedVertexMark);
    state().temporaries.push_back(v);
    state().vertices.push_back(v);
    if (counted)
        ++state().counted;
    return v;
}

void listImproveVertex(Vertex* v) {
    if (v->isFlagOn(kListedVertexMark))
        return;
    v->setFlagOn(kListedVertexMark);
    state().vertices.push_back(v);
    ++state().counted;
}

void clearImproveVertices() {
    for (Vertex* v : state().temporaries)
        delete v;
    state().temporaries.clear();
    state().vertices.clear();
    state().counted = 0;
}

void clearImproveMarks(Body* list) {
    for (Body* b = list; b; b = b->next())
        b->setVertexFlags(eOff, kPassVertexMarks);
}

void resetImprovePass(Body* list) {
    // Segments point at their end vertices, so the store is emptied before the temporary vertices
    // are deleted.
    state().store.clear();
    clearImproveVertices();
    // A listed mark left on a model vertex would make listImproveVertex skip it, so the body list
    // has to be passed here before a new collection starts.
    clearImproveMarks(list);
}

void collectHiddenPiece(const IntPoint3d& a, const IntPoint3d& b, Vertex* va, Vertex* vb,
                        int visible, Edge* edge) {
    // Depth does not count: a piece from (10, 20) to (11, 21) is dropped however deep it runs, one
    // from (10, 20) to (12, 20) is kept. The differences are taken in double so that distant int
    // coordinates cannot overflow.
    if (std::abs(double(a.x) - b.x) <= 1 && std::abs(double(a.y) - b.y) < 2)
        return;
    state().store.insert(new HiddenSegment(a, b, va, vb, visible, edge));
}

// Takes the counted vertices in order of x and merges each into an earlier representative close to
// it, or makes it a new one. Ends are swapped without touching the rings, so this has to run
// before the pair pass joins any.
void mergeJunctions(HiddenSegment* list) {
    std::vector<Vertex*>& all = state().vertices;
    std::vector<Vertex*> sorted(all.begin(), all.begin() + state().counted);
    std::sort(sorted.begin(), sorted.end(), byGridX);
    std::vector<Vertex*> representatives;
    for (Vertex* a : sorted) {
        const IntPoint3d& p = a->mGridPoint;
        Vertex* target = nullptr;
        // Representatives are in ascending x, so the backward search can stop at the first one
        // more than a unit to the left. Closeness does not chain: with x = 0, 1, 2 and equal y and
        // z, 1 merges into 0, but 2 becomes a representative of its own.
        for (size_t k = representatives.size(); k-- > 0;) {
            const IntPoint3d& r = representatives[k]->mGridPoint;
            if (double(r.x) < double(p.x) - 1)
                break;
            if (std::abs(double(p.y) - r.y) <= 1 && std::abs(double(p.z) - r.z) < 2) {
                target = representatives[k];
                break;
            }
        }
        if (target) {
            a->setFlagOn(kMergedVertexMark);
            // The target is a representative and is never merged itself, so following mpAux once
            // reaches the final vertex.
            a->mpAux = target;
        } else {
            representatives.push_back(a);
        }
    }
    BoxGrid& store = state().store;
    for (HiddenSegment* s = list; s;) {
        // Fetched first, because s may be deleted below.
        HiddenSegment* next = BoxGrid::next(s);
        for (Vertex*& end : s->mEnds)
            if (end->isFlagOn(kMergedVertexMark))
                end = static_cast<Vertex*>(end->mpAux);
        // Both ends on one junction: nothing is left to draw, and the rings need two ends.
        if (s->mEnds[0] == s->mEnds[1]) {
            store.remove(s);
            delete s;
        }
        s = next;
    }
    std::vector<Vertex*> kept = representatives;
    // Reads the marks of the merged temporaries, so it must come before the loop that deletes
    // them. Merged model vertices stay listed, but behind the representatives and outside the
    // count.
    for (Vertex* v : all)
        if (v->isFlagOn(kMergedVertexMark) && v->isFlagOff(kTemporaryVertexMark))
            kept.push_back(v);
    std::vector<Vertex*>& temporaries = state().temporaries;
    // Closes the gaps in place: left is the number of temporaries kept so far and the slot for the
    // next one.
    size_t left = 0;
    for (Vertex* v : temporaries)
        if (v->isFlagOn(kMergedVertexMark))
            delete v;
        else
            temporaries[left++] = v;
    temporaries.resize(left);
    // Vertices made after the collection (none before the pair pass) stay listed.
    for (size_t k = state().counted; k < all.size(); ++k)
        kept.push_back(all[k]);
    all.swap(kept);
    state().counted = int(representatives.size());
}

void unlinkNearMissJunctions(HiddenSegment* list) {
    std::vector<Vertex*> ends;
    ends.reserve(10000);
    for (HiddenSegment* s = list; s; s = BoxGrid::next(s))
        for (Vertex* v : s->mEnds)
            if (v->isFlagOff(kGatheredVertexMark)) {
                v->setFlagOn(kGatheredVertexMark);
                // The mark may remain from an earlier display, so it is cleared before the search
                // below sets it afresh.
                v->setFlagOff(kNearMissVertexMark);
                ends.push_back(v);
            }
    std::sort(ends.begin(), ends.end(), byGridX);
    for (size_t i = 0; i < ends.size(); ++i) {
        const IntPoint3d& p = ends[i]->mGridPoint;
        // Sorting by x lets the search stop once x is more than one unit away. Depth is not
        // compared, unlike in mergeJunctions, so two junctions at one place on the grid but at
        // different depths are near misses.
        for (size_t j = i + 1; j < ends.size() && double(ends[j]->mGridPoint.x) <= double(p.x) + 1;
             ++j)
            if (std::abs(double(p.y) - ends[j]->mGridPoint.y) < 2) {
                ends[i]->setFlagOn(kNearMissVertexMark);
                ends[j]->setFlagOn(kNearMissVertexMark);
                break;
            }
    }
    // Segments stay in the store and are still drawn; out of the ring, they have no neighbour
    // there for chainNext to continue with.
    for (HiddenSegment* s = list; s; s = BoxGrid::next(s))
        for (Vertex* v : s->mEnds)
            if (v->isFlagOn(kNearMissVertexMark))
                s->leaveRing(v);
}

// Joins the rings at a shared end, cuts where the front segment changes, then trims the farther of
// two collinear segments. The result is 1 only when collinear segments were cut at such a change.
int ImprovePairs::handlePair(BoxGrid& grid, HiddenSegment* s, HiddenSegment* o) {
    // A removed segment stays allocated until the grid frees it, so it can still turn up in a pair
    // and is recognised by its mark.
    if (s->isFlagOn(kRemovedSegmentMark) || o->isFlagOn(kRemovedSegmentMark) || s == o)
        return 0;
    const int joined = s->joinRings(o);
    const int collinear = s->overlaps(o);
    IntPoint3d out[2];
    if (!joined && s->depthCrossing(o, collinear, out)) {
        bool cut = false;
        HiddenSegment* segs[2] = {s, o};
        for (int k = 0; k < 2; ++k) {
            HiddenSegment* g = segs[k];
            const IntPoint3d& p = out[k];
            // Cuts only where p lies more than one unit inside the box in x or y, which avoids
            // slivers: in a box with x from 0 to 10, x = 5 qualifies and x = 1 does not. Passing p
            // twice splits the segment without a gap.
            if ((g->mXmin + 1.0 < p.x && p.x < g->mXmax - 1.0) ||
                (g->mYmin + 1.0 < p.y && p.y < g->mYmax - 1.0)) {
                g->cutOut(grid, p, p);
                cut = true;
            }
        }
        if (!collinear)
            return 0;
        // The cut changed the extents, so the overlap is not resolved with the old pair.
        if (cut)
            return 1;
    }
    if (!collinear)
        return 0;

    const int x0 = std::max(s->mXmin, o->mXmin), x1 = std::min(s->mXmax, o->mXmax);
    const int y0 = std::max(s->mYmin, o->mYmin), y1 = std::min(s->mYmax, o->mYmax);
    const IntPoint2d m(int((double(x0) + x1) / 2), int((double(y0) + y1) / 2));
    double dz = s->depthAt(m) - o->depthAt(m);
    // Depths less than 1.5 apart count as equal, which leaves the choice to visibility.
    if (std::abs(dz) < 1.5)
        dz = 0;
    HiddenSegment* t = s;
    HiddenSegment* k = o;
    // t is the segment to be trimmed and k the one kept; greater depth values are nearer the
    // viewer. With s at 40 and o at 35, o is trimmed. With s at 40 and o at 41 the depths tie, and
    // s is trimmed if o is visible, otherwise o.
    if (dz > 0 || (dz == 0 && !o->mVisible))
        std::swap(t, k);
    // Positions are compared along the longer side of the common box, y on a tie, so that steep
    // segments are not measured by their small x range.
    const int axis = double(y1) - y0 >= double(x1) - x0 ? 1 : 0;
    auto along = [axis](const IntPoint3d& p) { return axis == 1 ? p.y : p.x; };
    const double tMin = axis == 1 ? t->mYmin : t->mXmin, tMax = axis == 1 ? t->mYmax : t->mXmax;
    const double kMin = axis == 1 ? k->mYmin : k->mXmin, kMax = axis == 1 ? k->mYmax : k->mXmax;
    bool inside[2];
    for (int j = 0; j < 2; ++j) {
        const double c = along(k->gridEnd(j));
        inside[j] = tMin + 1 < c && c < tMax - 1;
    }
    if (inside[0] && inside[1]) {
        // Both points are taken before the cut, since cutOut shortens t and pointAt depends on its
        // extent. With t from 0 to 100 and k from 30 to 60, t keeps one side of the gap and i gets
        // the other.
        const IntPoint3d h = t->pointAt(k->gridEnd(0));
        const IntPoint3d g = t->pointAt(k->gridEnd(1));
        HiddenSegment* i = t->cutOut(grid, h, g);
        handlePair(grid, t, k);
        handlePair(grid, i, k);
        return 0;
    }
    // k reaches both ends of t to within one unit, so t goes as a whole: with t from 0 to 100, a k
    // from 1 to 99 is enough.
    if (!inside[0] && !inside[1]) {
        t->removeFrom(grid);
        return 0;
    }
    const int j = inside[0] ? 0 : 1;
    const IntPoint3d p = t->pointAt(k->gridEnd(j));
    int end = -1;
    // Looks for the end of t that k covers, with one unit of tolerance. With t from 0 to 100 and k
    // from 60 to 150, the end at 100 is found and moved to 60.
    for (int i = 0; i < 2; ++i) {
        const double c = along(t->gridEnd(i));
        if (kMin - 1 <= c && c <= kMax + 1)
            end = i;
    }
    if (end < 0)
        return 0;
    Vertex* keeperEnd = k->mEnds[j];
    // At nearly equal depth t takes over k's vertex and joins its ring, so a chain can run on from
    // one to the other. Otherwise t gets a temporary vertex at its own depth and stays unconnected
    // to k there.
    if (std::abs(double(p.z) - keeperEnd->mGridPoint.z) <= 1) {
        t->replaceEnd(end, p, keeperEnd);
        t->joinRings(k);
    } else {
        t->replaceEnd(end, p, nullptr);
    }
    // The trimmed segment is filed again by its new box, so that the walk neither misses its
    // pairs nor hands it twice from its old place.
    grid.update(t);
    return 0;
}

void runImprovePass(HiddenLineDrawingImprove improve, Body* list, const Transf3d& view,
                    OutputPolylineCallback* callback, int viewCoords) {
    // improveViewPoint reads the view from the state, so it is stored before the output starts.
    state().view = view;
    BoxGrid& store = state().store;
    // joinRings needs ends that are the same vertex, so merging precedes the pair pass; unlinking
    // follows it because it undoes rings built there. The first segment is fetched again, as the
    // pairs may have added or removed some.
    mergeJunctions(store.first());
    ImprovePairs pairs;
    store.run(pairs);
    unlinkNearMissJunctions(store.first());
    markFacesSeenFaceOn(list, view);
    outputImprovedDrawing(improve, callback, view, viewCoords);
    resetImprovePass(nullptr);
}

} // namespace Facetrix
