// The vertex, normal, edge and face records of the saved-body stream.
#include <cstdint>
#include "curve.h"
#include "edge.h"
#include "face.h"
#include "surface.h"
#include "vertex.h"
#include "topology/stream_codec.h"
#include "topology/stream_records.h"
#include "topology/topology_internal.h"

namespace Facetrix {

using internal::RecordReader;
using internal::RecordWriter;

namespace internal {

// The four fields are taken in the order writeEdgeRecord puts them, 4 bytes each. The vertex and
// the curve stay plain numbers here, with -1 for no curve, and bit 31 of the flags is left in
// place for the caller.
EdgeRecord readEdgeRecord(SaveRestoreCallback* cb) {
    RecordReader r(cb, 16);
    EdgeRecord rec;
    rec.flags = r.u32();
    rec.vertex = r.i32();
    rec.curve = r.i32();
    rec.color = r.i32();
    return rec;
}

FaceRecord readFaceRecord(SaveRestoreCallback* cb) {
    RecordReader r(cb, 16);
    FaceRecord rec;
    rec.flags = r.u32();
    rec.surface = r.i32();
    rec.color = r.i32();
    rec.attrib = r.u32();
    return rec;
}

namespace {
// Reads one 32-byte normal entry: the normal and the stored surface number.
int readNormalEntry(SaveRestoreCallback* cb, VertexSurfaceData* d) {
    // The fields take 28 of the 32 bytes; the other 4 are the zeros that VertexSurfaceData::save
    // adds as padding.
    RecordReader r(cb, 32);
    d->mNormal.x = r.f64();
    d->mNormal.y = r.f64();
    d->mNormal.z = r.f64();
    return r.i32();
}
} // namespace

// The point takes 24 bytes, then each normal is a byte 1 followed by its 32-byte entry, and a byte
// 0 ends the list. A vertex with two normals takes 24 + 33 + 33 + 1 = 91 bytes.
void readVertexRecord(SaveRestoreCallback* cb, Vertex* v, PagedTable<int>& surfaceNumbers) {
    {
        RecordReader r(cb, 24);
        v->mPoint.x = r.f64();
        v->mPoint.y = r.f64();
        v->mPoint.z = r.f64();
    }
    // New entries go behind those the vertex already has, and surfaceNumbers gains one number per
    // new entry in the same order, so Vertex::restore can pair them by position.
    VertexSurfaceData** tail = &v->mpVertexSurfaceDataList;
    while (*tail)
        tail = &(*tail)->mpNext;
    for (;;) {
        RecordReader marker(cb, 1);
        if (marker.byte() == 0)
            return;
        // Linked before it is read, so the vertex frees it should the read fail.
        VertexSurfaceData* d = new VertexSurfaceData();
        *tail = d;
        tail = &d->mpNext;
        surfaceNumbers.push_back(readNormalEntry(cb, d));
    }
}

} // namespace internal

void VertexSurfaceData::save(SaveRestoreCallback* cb) const {
    RecordWriter w;
    w.f64(mNormal.x);
    w.f64(mNormal.y);
    w.f64(mNormal.z);
    w.i32(mpSurface ? mpSurface->mIndex : -1);
    w.zeros(4);
    w.flush(cb);
}

void VertexSurfaceData::restore(SaveRestoreCallback* cb) {
    mpSurface =
        static_cast<Surface*>(internal::numberToPointer(internal::readNormalEntry(cb, this)));
}

void Vertex::save(SaveRestoreCallback* cb) const {
    RecordWriter w;
    w.f64(mPoint.x);
    w.f64(mPoint.y);
    w.f64(mPoint.z);
    w.flush(cb);
    for (const VertexSurfaceData* d = mpVertexSurfaceDataList; d; d = d->mpNext) {
        w.byte(1);
        // The marker must leave this writer before d->save sends the entry through a writer of its
        // own, or the stream would hold the two in the wrong order.
        w.flush(cb);
        d->save(cb);
    }
    w.byte(0);
    w.flush(cb);
}

void Vertex::restore(SaveRestoreCallback* cb) {
    // This ends as the last entry from before the read, or null if the list was empty. The entry
    // behind it is the one numbers[0] belongs to.
    VertexSurfaceData* known = mpVertexSurfaceDataList;
    while (known && known->mpNext)
        known = known->mpNext;
    internal::PagedTable<int> numbers;
    internal::readVertexRecord(cb, this, numbers);
    // The surfaces hold the stored numbers until the body's reader resolves them.
    VertexSurfaceData* d = known ? known->mpNext : mpVertexSurfaceDataList;
    for (size_t i = 0; d; d = d->mpNext, ++i)
        d->mpSurface = static_cast<Surface*>(internal::numberToPointer(numbers[i]));
}

void internal::writeEdgeRecord(SaveRestoreCallback* cb, const Edge* e, int vertexNumber,
                               bool last) {
    RecordWriter w;
    // Bit 31 in the stream marks the end of a loop, so whatever the edge holds there in memory is
    // cleared first.
    w.u32((e->mFlags & ~kMarkBit31) | (last ? kMarkBit31 : 0u));
    w.i32(vertexNumber);
    w.i32(e->mpCurve ? e->mpCurve->mIndex : -1);
    w.i32(e->mColor);
    w.flush(cb);
}

void Edge::save(SaveRestoreCallback* cb) const {
    // In a loop a, b, c headed by a, edge c is followed by the head and gets the end mark. An edge
    // without a face is written unmarked.
    internal::writeEdgeRecord(cb, this, mpVertex->mIndex, mpFace && mpNext == mpFace->mpEdgeLoop);
}

void Edge::restore(SaveRestoreCallback* cb) {
    const internal::EdgeRecord rec = internal::readEdgeRecord(cb);
    mFlags = rec.flags;
    mColor = rec.color;
    mpVertex = static_cast<Vertex*>(internal::numberToPointer(rec.vertex));
    mpCurve = static_cast<Curve*>(internal::numberToPointer(rec.curve));
}

void Face::save(SaveRestoreCallback* cb) const {
    RecordWriter w;
    w.u32(mFlags);
    w.i32(mpSurface ? mpSurface->mIndex : -1);
    w.i32(mColor);
    // The stream holds 32 bits of the attribute.
    w.u32(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(mpAttrib)));
    w.flush(cb);
}

void Face::restore(SaveRestoreCallback* cb) {
    const internal::FaceRecord rec = internal::readFaceRecord(cb);
    mFlags = rec.flags;
    mColor = rec.color;
    mpAttrib = reinterpret_cast<void*>(static_cast<uintptr_t>(rec.attrib));
    mpSurface = static_cast<Surface*>(internal::numberToPointer(rec.surface));
}

} // namespace Facetrix
