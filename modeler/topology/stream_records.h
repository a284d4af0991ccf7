// stream_records.h - the vertex, edge and face records of the saved-body stream, decoded into
// plain numbers so that the reader resolves them from side tables.
#ifndef FACETRIX_STREAM_RECORDS_H
#define FACETRIX_STREAM_RECORDS_H
#include <cstdint>
#include <vector>
#include "callback.h"
#include "topology/page_allocator.h"

namespace Facetrix {
class Edge;
class Vertex;
namespace internal {

struct EdgeRecord {
    uint32_t flags;
    int vertex;
    int curve;
    int color;
};

struct FaceRecord {
    uint32_t flags;
    int surface;
    int color;
    uint32_t attrib;
};

EdgeRecord readEdgeRecord(SaveRestoreCallback* cb);
// Writes e's record (the one encoding of it, for Edge::save and Body::save): its start vertex
// as vertexNumber, bit 31 of its flag word set when last is true and clear otherwise.
void writeEdgeRecord(SaveRestoreCallback* cb, const Edge* e, int vertexNumber, bool last);
FaceRecord readFaceRecord(SaveRestoreCallback* cb);
// Reads a vertex record into v: its position and its normals (appended in stream order with no
// surface), pushing each normal's stored surface number onto surfaceNumbers.
void readVertexRecord(SaveRestoreCallback* cb, Vertex* v, PagedTable<int>& surfaceNumbers);

} // namespace internal
} // namespace Facetrix
#endif
