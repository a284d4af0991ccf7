// face_pair_search.cpp - the box hierarchy over the second operand's faces and the order in
// which an x-sorted sweep leaves the second operand's list.
#include "face_pair_search.h"

namespace Facetrix {
namespace internal {

namespace {

const int kLeafSize = 4;

Interval3d boxOfFaces(const std::vector<Interval3d>& boxes, const int* order, int count) {
    Interval3d box = boxes[size_t(order[0])];
    for (int i = 1; i < count; ++i)
        box += boxes[size_t(order[i])];
    return box;
}

double centre(const Interval3d& b, int axis) {
    return axis == 0   ? b.lower.x + b.upper.x
           : axis == 1 ? b.lower.y + b.upper.y
                       : b.lower.z + b.upper.z;
}

// The sweep's own test: closed in x, open in y and z.
bool overlaps(const Interval3d& b, const Interval3d& q) {
    return b.lower.x <= q.upper.x && b.upper.x >= q.lower.x && b.lower.y < q.upper.y &&
           b.upper.y > q.lower.y && b.lower.z < q.upper.z && b.upper.z > q.lower.z;
}

} // namespace

FacePairSearch::FacePairSearch(const std::vector<Face*>& a, const std::vector<Face*>& b)
    : mA(a), mB(b) {
    mBoxA.reserve(a.size());
    for (Face* f : a)
        mBoxA.push_back(f->interval());
    mBoxB.reserve(b.size());
    for (Face* f : b)
        mBoxB.push_back(f->interval());
    if (b.empty())
        return;
    mOrder.resize(b.size());
    for (size_t i = 0; i < b.size(); ++i)
        mOrder[i] = int(i);
    mNodes.reserve(2 * b.size() / kLeafSize + 2);
    build(0, int(b.size()));
}

int FacePairSearch::build(int first, int count) {
    const int index = int(mNodes.size());
    mNodes.push_back(Node{boxOfFaces(mBoxB, &mOrder[size_t(first)], count), first, count, 0});
    if (count <= kLeafSize)
        return index;
    // Split at the median of the box centres along the axis where they spread most.
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (int i = first; i < first + count; ++i)
        for (int axis = 0; axis < 3; ++axis) {
            const double c = centre(mBoxB[size_t(mOrder[size_t(i)])], axis);
            lo[axis] = std::min(lo[axis], c);
            hi[axis] = std::max(hi[axis], c);
        }
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (hi[k] - lo[k] > hi[axis] - lo[axis])
            axis = k;
    const int half = count / 2;
    std::nth_element(mOrder.begin() + first, mOrder.begin() + first + half,
                     mOrder.begin() + first + count, [&](int p, int q) {
                         return centre(mBoxB[size_t(p)], axis) < centre(mBoxB[size_t(q)], axis);
                     });
    const int left = build(first, half);
    const int right = build(first + half, count - half);
    mNodes[size_t(index)].first = left;
    mNodes[size_t(index)].count = 0;
    mNodes[size_t(index)].right = right;
    return index;
}

void FacePairSearch::query(const Interval3d& q) {
    if (mNodes.empty())
        return;
    mStack.clear();
    mStack.push_back(0);
    while (!mStack.empty()) {
        const Node& n = mNodes[size_t(mStack.back())];
        mStack.pop_back();
        // Closed on every axis: a conservative test for the faces below the node.
        if (!(n.box && q))
            continue;
        if (n.count > 0) {
            for (int i = n.first; i < n.first + n.count; ++i) {
                const int j = mOrder[size_t(i)];
                if (overlaps(mBoxB[size_t(j)], q))
                    mHits.push_back(j);
            }
        } else {
            mStack.push_back(n.right);
            mStack.push_back(n.first);
        }
    }
}

namespace {

int sameBoxes(const std::vector<Face*>& faces, const std::vector<Interval3d>& boxes) {
    for (size_t i = 0; i < faces.size(); ++i) {
        const Interval3d& box = faces[i]->interval();
        const Interval3d& kept = boxes[i];
        if (!(box.lower.x == kept.lower.x && box.lower.y == kept.lower.y &&
              box.lower.z == kept.lower.z && box.upper.x == kept.upper.x &&
              box.upper.y == kept.upper.y && box.upper.z == kept.upper.z))
            return 0;
    }
    return 1;
}

} // namespace

int FacePairSearch::covers(const std::vector<Face*>& a, const std::vector<Face*>& b) const {
    return a == mA && b == mB && sameBoxes(a, mBoxA) && sameBoxes(b, mBoxB) ? 1 : 0;
}

std::vector<Face*> FacePairSearch::sweptOrderOfSecond() const {
    // The sweep retires a face of b at the first face of a that starts to its right. A face
    // retired while a face before it is still active is unlinked and pushed on the front of
    // the list; one retired with nothing active before it stays where it is.
    const size_t na = mA.size(), nb = mB.size();
    std::vector<size_t> retiredAt(nb);
    for (size_t j = 0; j < nb; ++j) {
        const double right = mBoxB[j].upper.x;
        size_t lo = 0, hi = na;
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (mBoxA[mid].lower.x > right)
                hi = mid;
            else
                lo = mid + 1;
        }
        retiredAt[j] = lo;
    }
    std::vector<size_t> pushed;
    std::vector<char> isPushed(nb, 0);
    size_t latestBefore = 0; // the latest retirement among the faces before j
    for (size_t j = 0; j < nb; ++j) {
        if (retiredAt[j] < na && j > 0 && latestBefore > retiredAt[j]) {
            pushed.push_back(j);
            isPushed[j] = 1;
        }
        latestBefore = std::max(latestBefore, retiredAt[j]);
    }
    std::stable_sort(pushed.begin(), pushed.end(),
                     [&](size_t p, size_t q) { return retiredAt[p] < retiredAt[q]; });
    std::vector<Face*> order;
    order.reserve(nb);
    for (size_t i = pushed.size(); i-- > 0;)
        order.push_back(mB[pushed[i]]);
    for (size_t j = 0; j < nb; ++j)
        if (!isPushed[j])
            order.push_back(mB[j]);
    return order;
}

} // namespace internal
} // namespace Facetrix
