// pick_state.h - which vertices the last hidden-line display put on its grid, so that picking
// reads only grid points that display set (a vertex made since has none).
#ifndef FACETRIX_DRAW_PICK_STATE_H
#define FACETRIX_DRAW_PICK_STATE_H

namespace Facetrix {

class Body;
class Vertex;

// Records the vertices of the list as the ones on the grid, replacing the last record.
void notePickableVertices(const Body* list);
// Whether the last display put v on its grid.
bool isPickable(const Vertex* v);

} // namespace Facetrix
#endif
