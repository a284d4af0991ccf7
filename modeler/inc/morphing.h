// morphing.h - how the edge loop of one profile corresponds to the loop of the next one in a
// loft or a sweep, and the functions that work with such maps.
#ifndef FACETRIX_MORPHING_H
#define FACETRIX_MORPHING_H
#include "darray.h"

namespace Facetrix {

class Body;

// A list of entries (from, to, flags): the start vertex of edge `from` of the first profile's
// loop is joined to the start vertex of edge `to` of the second (edges counted from the loop
// head, from 0). Flag 1 makes the side edge at the joint smooth, flag 2 the first profile's
// edges of the segment up to the next entry. The empty map is the identity between loops of
// equal length. The map owns its entries.
class MorphingMap {
  public:
    // The shared empty map, used where no map is given.
    static const MorphingMap kNull;

    MorphingMap() {}
    // A deep copy.
    MorphingMap(MorphingMap const& other);
    // Frees its own entries and copies other's; assigning a map to itself changes nothing.
    MorphingMap& operator=(MorphingMap const& other);
    ~MorphingMap();

    // Frees every entry; the map becomes empty.
    void init();
    // Appends an entry. @throw eNegativeIndexInMorphingMap for a negative from or to (the map
    // is unchanged).
    void add(int from, int to, int flags);
    // Inserts an entry at index (appends past the end). @throw eNegativeIndexInMorphingMap.
    void addAt(int index, int from, int to, int flags);
    // Removes and frees the entry at index; an index past the end changes nothing.
    void del(int index);
    // The entry's values; 0, 0, 0 for an index outside 0 to length - 1.
    void get(int index, int& from, int& to, int& flags) const;
    int length() const { return mEntries.length(); }
    // 1 for the empty map.
    int isNull() const { return length() == 0 ? 1 : 0; }
    // 1 when every entry i has from = i and to = i (flags ignored), and for the empty map.
    int isIdentity() const;
    // "MorphingMap:" and one line " from --> to,   flags" per entry, on standard output.
    void print() const;

  private:
    Darray mEntries;
};

// The table out[0 .. n-1] of edges of body's first face for the n slots of another profile,
// an entry's from being a slot and its to an edge index of body: each segment between two
// entries hands the slots its edges in order, extra slots repeating the segment's last edge.
// out stays empty when n or the edge count is 0.
// @throw eBadInput for the empty map and n different from the edge count; eBadMorphingMap for
// an index out of range, or a slot left without an edge.
void makeIndexToEdgeMap(int n, Body const& body, MorphingMap const& map, Darray& out);

// Splits a map between two profiles of different shape: mid gets one face with the start
// profile's geometry and as many edges as each segment's longer side needs; m2 maps start to
// mid, m1 mid to itself (carrying the flags) and m3 mid to end. Leaves edge numbers in the
// profiles' edge scratch words.
// @throw eBadMorphingMap for an index out of range or a segment that does not close, and the
// codes of checkMorphingMap on the three maps.
void splitMorphingMap(Body const& start, Body const& end, MorphingMap const& map, Body& mid,
                      MorphingMap& m1, MorphingMap& m2, MorphingMap& m3);

} // namespace Facetrix
#endif
