// face_pair_search.h - the search for the face pairs of two operands whose boxes overlap,
// shared by the Boolean operations and the interference test.
//
// Both operands' faces come sorted by the lower x of their boxes. The pairs are handed out in
// the order of an x-sorted sweep (the first operand's faces in order, for each the second
// operand's overlapping faces in order), but they are found through a box hierarchy over the
// second operand, so the work follows the pairs that truly overlap instead of every face whose
// x-interval is open.
#ifndef FACETRIX_FACE_PAIR_SEARCH_H
#define FACETRIX_FACE_PAIR_SEARCH_H
#include <algorithm>
#include <vector>
#include "face.h"
#include "interval.h"

namespace Facetrix {
namespace internal {

class FacePairSearch {
  public:
    // a and b: the faces of the two operands in order of their boxes' lower x. The boxes are
    // read once, here: the visits must not move a face's vertices out of its box.
    FacePairSearch(const std::vector<Face*>& a, const std::vector<Face*>& b);

    // Calls visit(fa, fb) for every pair whose boxes overlap (touching in x counts, in y and z
    // the overlap must be open), in sweep order; stops at the first visit that returns false.
    template <class Visit> void forEachPair(Visit&& visit);

    // The second operand's faces in the order the sweep leaves its list in: the faces the
    // sweep retired behind a face it kept, most recent first, then the rest in sorted order.
    // The Boolean classification walks the faces in this order.
    std::vector<Face*> sweptOrderOfSecond() const;
    // 1 when the search was built over exactly the faces a and b, in this order, and their
    // boxes are still the ones it read: it then serves another walk over the same pairs.
    int covers(const std::vector<Face*>& a, const std::vector<Face*>& b) const;

  private:
    struct Node {
        Interval3d box;
        int first; // leaf: first index into mOrder; inner: index of the left child
        int count; // leaf: number of faces; inner: 0
        int right; // inner: index of the right child
    };
    int build(int first, int count);
    // Appends to mHits the indices into b of the faces whose boxes overlap q, unsorted.
    void query(const Interval3d& q);

    std::vector<Face*> mA, mB;
    std::vector<Interval3d> mBoxA, mBoxB;
    std::vector<int> mOrder; // indices into b, grouped by leaf
    std::vector<Node> mNodes;
    std::vector<int> mHits;
    std::vector<int> mStack;
};

template <class Visit> void FacePairSearch::forEachPair(Visit&& visit) {
    for (size_t i = 0; i < mA.size(); ++i) {
        mHits.clear();
        query(mBoxA[i]);
        std::sort(mHits.begin(), mHits.end());
        for (int j : mHits)
            if (!visit(mA[i], mB[size_t(j)]))
                return;
    }
}

// The faces of a list linked through next(f) up to (not including) end, in list order.
template <class Next> std::vector<Face*> collectFaces(Face* head, Face* end, Next next) {
    std::vector<Face*> faces;
    for (Face* f = head; f && f != end; f = next(f))
        faces.push_back(f);
    return faces;
}

// Links faces into a list in their order through setNext(f, next), the last one to end;
// returns the head (end for no faces).
template <class SetNext>
Face* linkFaces(const std::vector<Face*>& faces, Face* end, SetNext setNext) {
    Face* head = end;
    for (size_t i = faces.size(); i-- > 0;) {
        setNext(faces[i], head);
        head = faces[i];
    }
    return head;
}

} // namespace internal
} // namespace Facetrix
#endif
