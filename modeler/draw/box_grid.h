// box_grid.h - the store of the drawing-improve pass and its broad phase: every segment of the
// pass in one list and, while the pairs are resolved, in the rows of a coarse grid over the
// hidden-line grid, so that each segment meets only the segments whose boxes overlap its own.
// The pair callback may cut, trim, add and remove segments while the grid walks.
#ifndef FACETRIX_DRAW_BOX_GRID_H
#define FACETRIX_DRAW_BOX_GRID_H
#include "entity.h"

namespace Facetrix {

class HiddenSegment;

// An element of the grid: its box on the hidden-line grid, its links in the list of all
// elements and in its row. Deleted through its virtual destructor.
class GridItem : public Entity {
  public:
    // The empty box, no links.
    GridItem();
    virtual ~GridItem() {}
    GridItem(const GridItem&) = delete;
    GridItem& operator=(const GridItem&) = delete;

    int mXmin, mYmin, mXmax, mYmax;
    GridItem* mpNext;
    GridItem* mpPrev;
    GridItem* mpRowNext;
    // The row the item is filed in, -1 when it is in no row (also while it is the walk's
    // current segment), so that an item whose box changed since it was filed is still found.
    int mRow;
};

class BoxGrid;

// The pair operation of BoxGrid::run.
class BoxGridCallback {
  public:
    // Called for the current segment and another whose box overlaps its widened box; returns 1
    // when the current segment changed and its pairs must be handed again from the start.
    virtual int handlePair(BoxGrid& grid, HiddenSegment* current, HiddenSegment* other) = 0;

  protected:
    ~BoxGridCallback() {}
};

// The list of all segments and, from build to clear, its rows of at most 32 x 32 cells.
class BoxGrid {
  public:
    static constexpr int kMaxRows = 32;

    BoxGrid();
    // Deletes every segment still held.
    ~BoxGrid();
    BoxGrid(const BoxGrid&) = delete;
    BoxGrid& operator=(const BoxGrid&) = delete;

    // Adds s at the front of the list; while the rows exist, also into its row in xmin order.
    void insert(HiddenSegment* s);
    // Takes s out of the list and its row (s is not deleted). A removed walk candidate lets
    // the walk go on with its successor; a removed current segment ends its walk.
    void remove(HiddenSegment* s);
    // Files s again after its box changed (the current segment is in no row and stays so).
    void update(HiddenSegment* s);
    // Keeps a segment already removed until clear, so that pointers to it held by a running
    // walk or resolution stay valid.
    void keepRemoved(HiddenSegment* s);
    // Deletes every segment (also the removed ones kept) and drops the rows.
    void clear();
    // Hands every pair of segments with overlapping boxes to the callback once, each pair when
    // the one with the smaller xmin is current; segments made on the way take part.
    void run(BoxGridCallback& callback);

    // The list of all segments, the latest inserted first, and its length.
    HiddenSegment* first() const;
    static HiddenSegment* next(const HiddenSegment* s);
    int count() const { return mCount; }
    // The number of rows (and columns); 0 while the rows are not built.
    int rows() const { return mRows; }
    // The walk's current segment, NULL between walks.
    HiddenSegment* current() const;

  private:
    void build();
    HiddenSegment* popSmallest();
    void processCurrent(BoxGridCallback& callback);
    int rowOf(int y) const;
    int colOf(int x) const;
    void fileInRow(GridItem* s);
    void takeOutOfRow(GridItem* s);

    int mRows = 0;
    int mCell = 0;
    GridItem* mRowHeads[kMaxRows];
    int mColMax[kMaxRows][kMaxRows];
    GridItem* mpAll = nullptr;
    int mCount = 0;
    GridItem* mpRemoved = nullptr;
    // The walk: the current segment, the candidate handed with it, the candidate's
    // predecessor in its row, and the row walked.
    GridItem* mpCurrent = nullptr;
    GridItem* mpCandidate = nullptr;
    GridItem* mpCandidatePrev = nullptr;
    int mWalkRow = -1;
};

} // namespace Facetrix
#endif
