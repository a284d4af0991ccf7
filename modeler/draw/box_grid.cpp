// box_grid.cpp - the segment box grid: filing segments in rows by their boxes, and the walk that
// hands every overlapping pair to a callback while the callback changes the segments.
#include "draw/box_grid.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "draw/hidden_line_state.h"
#include "draw/hidden_segment.h"

namespace Facetrix {

namespace {

// No box may begin at this value: as the sentinel's xmin it ends the scans in fileInRow and
// processCurrent without a null test.
const int kEmptyMin = 2147483647;
// Written as a difference because 2147483648 does not fit an int.
const int kEmptyMax = -2147483647 - 1;

// Ends every row; its empty box stops every walk.
GridItem& rowEnd() {
    // Shared by all rows of all grids, so its links must not be written; it is in no segment list
    // and clear does not delete it.
    static GridItem sentinel;
    return sentinel;
}

} // namespace

GridItem::GridItem()
    : mXmin(kEmptyMin), mYmin(kEmptyMin), mXmax(kEmptyMax), mYmax(kEmptyMax), mpNext(nullptr),
      mpPrev(nullptr), mpRowNext(nullptr), mRow(-1) {}

BoxGrid::BoxGrid() {
    for (int r = 0; r < kMaxRows; ++r) {
        mRowHeads[r] = &rowEnd();
        for (int c = 0; c < kMaxRows; ++c)
            mColMax[r][c] = 0;
    }
}

BoxGrid::~BoxGrid() {
    clear();
}

HiddenSegment* BoxGrid::first() const {
    return static_cast<HiddenSegment*>(mpAll);
}

HiddenSegment* BoxGrid::next(const HiddenSegment* s) {
    return static_cast<HiddenSegment*>(s->mpNext);
}

HiddenSegment* BoxGrid::current() const {
    return static_cast<HiddenSegment*>(mpCurrent);
}

int BoxGrid::rowOf(int y) const {
    // Shifts the range to start at 0; the sum is made in double so that it cannot overflow an int.
    // It needs the mCell set by build.
    const int r = int((double(y) + kGridHalfRange) / mCell);
    // Coordinates outside the range fall into the first or last row.
    return std::max(0, std::min(mRows - 1, r));
}

int BoxGrid::colOf(int x) const {
    // The grid has as many columns as rows and square cells, so one mapping serves both.
    return rowOf(x);
}

void BoxGrid::fileInRow(GridItem* s) {
    // A segment is filed once, under the row of its ymin, however tall it is; mColMax records how
    // far up it reaches.
    const int r = rowOf(s->mYmin);
    GridItem** link = &mRowHeads[r];
    // Keeps the row ascending in xmin, which lets the walk stop at the first segment beginning
    // beyond the current box.
    while ((*link)->mXmin < s->mXmin)
        link = &(*link)->mpRowNext;
    s->mpRowNext = *link;
    *link = s;
    s->mRow = r;
    for (int c = colOf(s->mXmin), last = colOf(s->mXmax); c <= last; ++c)
        mColMax[r][c] = std::max(mColMax[r][c], s->mYmax);
}

void BoxGrid::takeOutOfRow(GridItem* s) {
    if (s->mRow < 0)
        return;
    GridItem* prev = nullptr;
    // Searches the row remembered in mRow, as the box may have changed since filing.
    GridItem** link = &mRowHeads[s->mRow];
    while (*link != s && *link != &rowEnd()) {
        prev = *link;
        link = &(*link)->mpRowNext;
    }
    if (*link == s)
        *link = s->mpRowNext;
    // A null candidate tells processCurrent that it was taken out during the callback.
    if (s == mpCandidate)
        mpCandidate = nullptr;
    // Steps the walk's anchor back to a segment still in the row, or to null for the row head.
    // mColMax is not lowered, so it stays an upper bound and costs at most a needless walk.
    if (s == mpCandidatePrev)
        mpCandidatePrev = prev;
    s->mpRowNext = nullptr;
    s->mRow = -1;
}

void BoxGrid::insert(HiddenSegment* s) {
    s->mpPrev = nullptr;
    s->mpNext = mpAll;
    if (mpAll)
        mpAll->mpPrev = s;
    mpAll = s;
    ++mCount;
    s->mRow = -1;
    // Before build the list alone is kept; build files its members later.
    if (mRows > 0)
        fileInRow(s);
}

void BoxGrid::remove(HiddenSegment* s) {
    if (s->mpPrev)
        s->mpPrev->mpNext = s->mpNext;
    else
        mpAll = s->mpNext;
    if (s->mpNext)
        s->mpNext->mpPrev = s->mpPrev;
    s->mpNext = s->mpPrev = nullptr;
    --mCount;
    takeOutOfRow(s);
    // processCurrent sees the null after the callback and ends the walk.
    if (s == mpCurrent)
        mpCurrent = nullptr;
}

void BoxGrid::update(HiddenSegment* s) {
    // The current segment has no row; its new box is read when the callback returns 1 and the walk
    // restarts.
    if (s == mpCurrent)
        return;
    remove(s);
    insert(s);
}

void BoxGrid::keepRemoved(HiddenSegment* s) {
    // Reuses the list link, so s must have been removed first, or the main list would be cut.
    s->mpNext = mpRemoved;
    mpRemoved = s;
}

void BoxGrid::clear() {
    for (GridItem** list : {&mpAll, &mpRemoved})
        while (*list) {
            // The link is read before the delete, as it lies in the deleted object.
            GridItem* s = *list;
            *list = s->mpNext;
            delete s;
        }
    mCount = 0;
    mRows = 0;
    mpCurrent = mpCandidate = mpCandidatePrev = nullptr;
    mWalkRow = -1;
    for (int r = 0; r < kMaxRows; ++r)
        mRowHeads[r] = &rowEnd();
}

void BoxGrid::build() {
    // Grows with the root of the count: 100 segments give 3 + 1 = 4 rows, 10000 reach the limit of
    // 32.
    mRows = std::min(kMaxRows, int(std::sqrt(double(mCount)) * 0.32) + 1);
    // The added 1 makes the rows together cover more than the whole range despite the integer
    // division.
    mCell = (2 * kGridHalfRange) / mRows + 1;
    std::vector<GridItem*> rows[kMaxRows];
    for (int r = 0; r < mRows; ++r)
        for (int c = 0; c < mRows; ++c)
            mColMax[r][c] = 0;
    for (GridItem* s = mpAll; s; s = s->mpNext) {
        const int r = rowOf(s->mYmin);
        rows[r].push_back(s);
        s->mRow = r;
        for (int c = colOf(s->mXmin), last = colOf(s->mXmax); c <= last; ++c)
            mColMax[r][c] = std::max(mColMax[r][c], s->mYmax);
    }
    for (int r = 0; r < mRows; ++r) {
        std::sort(rows[r].begin(), rows[r].end(),
                  [](const GridItem* a, const GridItem* b) { return a->mXmin < b->mXmin; });
        GridItem* head = &rowEnd();
        // Linked from the back, so the last segment points to the sentinel and the first becomes
        // the head.
        for (size_t k = rows[r].size(); k-- > 0;) {
            rows[r][k]->mpRowNext = head;
            head = rows[r][k];
        }
        mRowHeads[r] = head;
    }
}

HiddenSegment* BoxGrid::popSmallest() {
    int best = -1;
    // Rows are sorted, so the smallest xmin of all is at one of the heads.
    for (int r = 0; r < mRows; ++r)
        if (mRowHeads[r]->mXmin < kEmptyMin &&
            (best < 0 || mRowHeads[r]->mXmin < mRowHeads[best]->mXmin))
            best = r;
    if (best < 0)
        return nullptr;
    GridItem* s = mRowHeads[best];
    // Once out of its row a segment is no longer met as a candidate, so a pair does not come up
    // again with the roles swapped.
    mRowHeads[best] = s->mpRowNext;
    s->mpRowNext = nullptr;
    s->mRow = -1;
    mpCurrent = s;
    return static_cast<HiddenSegment*>(s);
}

void BoxGrid::processCurrent(BoxGridCallback& callback) {
    HiddenSegment* current = static_cast<HiddenSegment*>(mpCurrent);
// The box is read afresh because the callback has changed the current segment; candidates already
// handled may be handed over again.
restart:
    int x0 = current->mXmin, y0 = current->mYmin, x1 = current->mXmax, y1 = current->mYmax;
    // A box without width is widened by one on both sides, within the grid limits, so that close
    // neighbours are met too.
    if (x0 == x1) {
        if (x0 > -kGridHalfRange)
            --x0;
        if (x1 < kGridHalfRange)
            ++x1;
    }
    if (y0 == y1) {
        if (y0 > -kGridHalfRange)
            --y0;
        if (y1 < kGridHalfRange)
            ++y1;
    }
    const int rowLo = rowOf(y0), rowHi = rowOf(y1);
    const int colLo = colOf(x0), colHi = colOf(x1);
    // Starts at row 0, because a segment filed lower down may reach up into this box. Rows above
    // rowHi hold segments whose ymin is beyond it.
    for (int r = 0; r <= rowHi; ++r) {
        if (r < rowLo) {
            // A lower row is walked only if some column under the box holds a ymax of at least y0.
            bool reaches = false;
            for (int c = colLo; c <= colHi && !reaches; ++c)
                reaches = mColMax[r][c] >= y0;
            if (!reaches)
                continue;
        }
        mWalkRow = r;
        mpCandidatePrev = nullptr;
        GridItem* candidate = mRowHeads[r];
        while (candidate->mXmin <= x1) {
            int result = 0;
            // Set before the callback so that takeOutOfRow can clear it.
            mpCandidate = candidate;
            if (candidate->mYmin <= y1 && candidate->mYmax >= y0) {
                result =
                    callback.handlePair(*this, current, static_cast<HiddenSegment*>(candidate));
                // The callback removed the current segment, so its remaining pairs are dropped.
                if (!mpCurrent) {
                    mpCandidate = mpCandidatePrev = nullptr;
                    mWalkRow = -1;
                    return;
                }
                if (result == 1)
                    goto restart;
            }
            if (mpCandidate) {
                // The candidate may have been filed again in another row: go on from where
                // it stood only while it still is in the row walked.
                if (mpCandidate->mRow == r) {
                    mpCandidatePrev = mpCandidate;
                    candidate = mpCandidate->mpRowNext;
                    continue;
                }
            }
            // The candidate left its place: go on behind its predecessor. If B is removed from A,
            // B, C, the walk continues with C.
            candidate = mpCandidatePrev ? mpCandidatePrev->mpRowNext : mRowHeads[r];
        }
    }
    mpCandidate = mpCandidatePrev = nullptr;
    mWalkRow = -1;
}

void BoxGrid::run(BoxGridCallback& callback) {
    if (!mpAll)
        return;
    build();
    // Segments inserted by a callback are filed in rows and popped here in their turn.
    while (popSmallest())
        processCurrent(callback);
    mpCurrent = nullptr;
}

} // namespace Facetrix
