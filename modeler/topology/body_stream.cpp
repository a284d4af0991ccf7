// Body::save and Body::restore: the saved-body stream through a callback or an open file.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>
#include "body.h"
#include "curve.h"
#include "edge.h"
#include "core/finite.h"
#include "errors.h"
#include "face.h"
#include "surface.h"
#include "vertex.h"
#include "topology/page_allocator.h"
#include "topology/stream_codec.h"
#include "topology/stream_records.h"
#include "topology/topology_internal.h"

namespace Facetrix {

using internal::RecordReader;
using internal::RecordWriter;

namespace {
// Writes a body as a sequence of records and rebuilds it from them. The order is fixed: magic,
// version, five counts, flags, then vertices, edges, faces, surfaces and curves. In the stream
// entities refer to each other by their list position from 0; save() assigns those numbers, and
// restore() turns them back into pointers once the targets exist. The file variants only wrap the
// file in a callback.
const char kMagic[8] = {'F', 'a', 'c', 'e', 't', 'r', 'i', 'x'};
const int kVersion = 1000;
// Each count must stay below this; save() also uses it to stop walking a loop that never closes.
const int kCountLimit = 10000000;

struct Counts {
    int vertices, edges, faces, surfaces, curves;
};

// The header counts that the reader accepts.
bool countsAcceptable(const Counts& n) {
    for (int c : {n.vertices, n.edges, n.faces, n.surfaces, n.curves})
        if (c < 0 || c >= kCountLimit)
            return false;
    // Vertices, edges and faces must be all present or all absent.
    const bool none = n.vertices == 0 && n.edges == 0 && n.faces == 0;
    const bool all = n.vertices != 0 && n.edges != 0 && n.faces != 0;
    if (!none && !all)
        return false;
    // Each face needs at least 3 edge uses: a tetrahedron has 4 faces and 12 uses, and 12 >= 3 * 4
    // passes. A body without faces can have no surfaces or curves either.
    return n.faces >= n.surfaces && n.edges >= n.curves &&
           n.edges >= 3 * static_cast<long long>(n.faces);
}

// 1 when the entity stands in the table at its index word.
template <class T> bool onList(const T* entity, const std::vector<const T*>& table) {
    if (!entity)
        return false;
    // The index may be left over from another body, so it is range checked first and then proved
    // by comparing the pointers.
    const int i = entity->mIndex;
    return i >= 0 && i < int(table.size()) && table[i] == entity;
}

int readInt(SaveRestoreCallback* cb) {
    return RecordReader(cb, 4).i32();
}

void writeInt(SaveRestoreCallback* cb, uint32_t value) {
    RecordWriter w;
    w.u32(value);
    w.flush(cb);
}

// Appends to a singly linked list through a tail link.
template <class T> void append(T**& tail, T* e) {
    e->mpNext = nullptr;
    *tail = e;
    tail = &e->mpNext;
}

// Pairs every edge of the just-read loop that has no partner with an earlier use of the same
// two vertices, found on the chain of uses leaving its start vertex (newest first, linked
// through the scratch pointers).
void pairLoop(Edge* head, const internal::PagedTable<Edge*>& chainHeads) {
    Edge* e = head->mpNext;
    do {
        // An edge that is its own partner is still unpaired.
        if (e->mpPartner == e) {
            const Vertex* end = e->mpNext->mpVertex;
            for (Edge* c = chainHeads[e->mpVertex->mIndex]; c; c = static_cast<Edge*>(c->mpAux)) {
                // The edge is itself on the chain of its start vertex.
                if (c == e)
                    continue;
                // Say e runs from vertex 3 to 7. Edge c leaves 3, so if its predecessor starts at
                // 7, that predecessor runs from 7 to 3: the same edge in the opposite direction.
                if (c->mpPrev->mpVertex == end) {
                    e->addPartner(c->mpPrev);
                    break;
                }
                // Otherwise c itself may run from 3 to 7, the same direction as e.
                if (c->mpNext->mpVertex == end) {
                    e->addPartner(c);
                    break;
                }
            }
        }
        e = e->mpNext;
    } while (e != head->mpNext);
}
} // namespace

void Body::save(SaveRestoreCallback* cb) const {
    if (!cb)
        throw eCallbackObjectPointerIsNull;
    // Everything is numbered and checked before the first byte goes out, so that a body that
    // could not be read back is refused with nothing written: a loop on every face, acceptable
    // counts, and every vertex, surface and curve that a record names standing on this body's
    // lists. The faces and loops are gathered into tables first, so that edges and vertices
    // can be fetched ahead of use rather than one pointer chase at a time.
    Counts n{0, 0, 0, 0, 0};
    std::vector<const Vertex*> vertices;
    std::vector<const Surface*> surfaces;
    std::vector<const Curve*> curves;
    for (Surface* s = mpSurfaceList; s; s = s->mpNext) {
        s->mIndex = n.surfaces++;
        surfaces.push_back(s);
    }
    for (Curve* c = mpCurveList; c; c = c->mpNext) {
        c->mIndex = n.curves++;
        curves.push_back(c);
    }
    for (Vertex* v = mpVertexList; v; v = v->mpNext) {
        if (!internal::isFinite(v->mPoint))
            throw eSaveError;
        v->mIndex = n.vertices++;
        vertices.push_back(v);
        for (const VertexSurfaceData* d = v->mpVertexSurfaceDataList; d; d = d->mpNext)
            if (!onList<Surface>(d->mpSurface, surfaces))
                throw eSaveError;
    }

    const size_t ahead = 16;
    std::vector<const Face*> faceTable;
    for (const Face* f = mpFaceList; f; f = f->mpNext) {
        if (f->mpSurface && !onList<Surface>(f->mpSurface, surfaces))
            throw eSaveError;
        faceTable.push_back(f);
    }
    std::vector<const Edge*> uses;
    std::vector<char> lastOfLoop;
    for (size_t i = 0; i < faceTable.size(); ++i) {
        if (i + 2 * ahead < faceTable.size())
            __builtin_prefetch(faceTable[i + 2 * ahead]);
        if (i + ahead < faceTable.size()) {
            // Edges made together lie together: fetch the lines after the head as well.
            const char* head = reinterpret_cast<const char*>(faceTable[i + ahead]->mpEdgeLoop);
            for (int line = 0; line < 5; ++line)
                __builtin_prefetch(head + 64 * line);
        }
        const Edge* head = faceTable[i]->mpEdgeLoop;
        if (!head)
            throw eSaveError;
        const Edge* e = head;
        do {
            uses.push_back(e);
            lastOfLoop.push_back(0);
            e = e->mpNext;
        } while (e != head && uses.size() < size_t(kCountLimit));
        if (uses.size() >= size_t(kCountLimit))
            throw eSaveError;
        lastOfLoop.back() = 1;
    }
    n.faces = int(faceTable.size());
    n.edges = int(uses.size());
    if (!countsAcceptable(n))
        throw eSaveError;
    std::vector<int> startNumbers(uses.size());
    for (size_t i = 0; i < uses.size(); ++i) {
        if (i + 2 * ahead < uses.size())
            __builtin_prefetch(uses[i + 2 * ahead]);
        if (i + ahead < uses.size())
            __builtin_prefetch(uses[i + ahead]->mpVertex);
        const Edge* e = uses[i];
        if (!onList<Vertex>(e->mpVertex, vertices) ||
            (e->mpCurve && !onList<Curve>(e->mpCurve, curves)))
            throw eSaveError;
        startNumbers[i] = e->mpVertex->mIndex;
    }

    {
        RecordWriter w;
        w.bytes(kMagic, 8);
        w.flush(cb);
    }
    writeInt(cb, kVersion);
    for (int c : {n.vertices, n.edges, n.faces, n.surfaces, n.curves})
        writeInt(cb, c);
    writeInt(cb, mFlags);
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (i + ahead < vertices.size())
            __builtin_prefetch(vertices[i + ahead]);
        vertices[i]->save(cb);
    }
    for (size_t i = 0; i < uses.size(); ++i) {
        if (i + ahead < uses.size())
            __builtin_prefetch(uses[i + ahead]);
        internal::writeEdgeRecord(cb, uses[i], startNumbers[i], lastOfLoop[i]);
    }
    for (size_t i = 0; i < faceTable.size(); ++i) {
        if (i + ahead < faceTable.size())
            __builtin_prefetch(faceTable[i + ahead]);
        faceTable[i]->save(cb);
    }
    for (const Surface* s : surfaces)
        s->save(cb);
    for (const Curve* c : curves)
        c->save(cb);
}

Body Body::restore(SaveRestoreCallback* cb) {
    if (!cb)
        throw eCallbackObjectPointerIsNull;
    // Everything read is linked into this body at once, so its destructor frees it all should
    // any read or check throw. Numbers waiting to be resolved live in side tables, never in
    // the entities' pointers.
    Body body;
    {
        RecordReader magic(cb, 8);
        if (std::memcmp(magic.data(), kMagic, 8) != 0)
            throw eIncorrectFile;
    }
    const int version = readInt(cb);
    if (version < 1 || version > kVersion)
        throw eFileIsNewerThanCurrentVersionOfModeler;
    Counts n;
    n.vertices = readInt(cb);
    n.edges = readInt(cb);
    n.faces = readInt(cb);
    n.surfaces = readInt(cb);
    n.curves = readInt(cb);
    if (!countsAcceptable(n))
        throw eBadDataRestored;
    body.mFlags = RecordReader(cb, 4).u32() & ~kIntervalValidFlag;

    internal::PagedTable<Vertex*> vertices;
    internal::PagedTable<int> normalSurfaces;
    Vertex** vertexTail = &body.mpVertexList;
    for (int i = 0; i < n.vertices; ++i) {
        Vertex* v = new Vertex();
        append(vertexTail, v);
        v->mIndex = i;
        vertices.push_back(v);
        internal::readVertexRecord(cb, v, normalSurfaces);
        if (!internal::isFinite(v->mPoint))
            throw eBadDataRestored;
    }

    internal::PagedTable<Edge*> chainHeads(vertices.size(), nullptr);
    internal::PagedTable<Edge*> edges;
    internal::PagedTable<int> edgeCurves;
    Face** faceTail = &body.mpFaceList;
    for (int i = 0; i < n.faces; ++i) {
        Face* f = new Face();
        append(faceTail, f);
        bool last = false;
        while (!last) {
            if (int(edges.size()) == n.edges)
                throw eBadDataRestored;
            const internal::EdgeRecord rec = internal::readEdgeRecord(cb);
            Edge* e = new Edge();
            f->addEdge(e, nullptr);
            e->mFlags = rec.flags;
            e->mColor = rec.color;
            if (rec.vertex < 0 || rec.vertex >= n.vertices)
                throw eBadDataRestored;
            e->mpVertex = vertices[rec.vertex];
            e->mpAux = chainHeads[rec.vertex];
            chainHeads[rec.vertex] = e;
            edges.push_back(e);
            edgeCurves.push_back(rec.curve);
            last = (rec.flags & internal::kMarkBit31) != 0;
        }
        pairLoop(f->mpEdgeLoop, chainHeads);
    }
    if (int(edges.size()) != n.edges)
        throw eBadDataRestored;

    internal::PagedTable<int> faceSurfaces;
    for (Face* f = body.mpFaceList; f; f = f->mpNext) {
        const internal::FaceRecord rec = internal::readFaceRecord(cb);
        f->mFlags = rec.flags;
        f->mColor = rec.color;
        f->mpAttrib = reinterpret_cast<void*>(static_cast<uintptr_t>(rec.attrib));
        if (rec.surface < -1 || rec.surface >= n.surfaces)
            throw eBadDataRestored;
        faceSurfaces.push_back(rec.surface);
    }

    std::vector<Surface*> surfaces;
    Surface** surfaceTail = &body.mpSurfaceList;
    for (int i = 0; i < n.surfaces; ++i) {
        Surface* s = nullptr;
        switch (readInt(cb)) {
        case Surface::eUnspecified:
            s = new UnspecifiedSurface();
            break;
        case Surface::eCylinder:
            s = new CylinderSurface();
            break;
        case Surface::eCone:
            s = new ConeSurface();
            break;
        case Surface::eSphere:
            s = new SphereSurface();
            break;
        case Surface::eTorus:
            s = new TorusSurface();
            break;
        default:
            throw eBadDataRestored;
        }
        append(surfaceTail, s);
        s->restore(cb);
        surfaces.push_back(s);
    }
    {
        size_t i = 0;
        for (Face* f = body.mpFaceList; f; f = f->mpNext, ++i)
            f->mpSurface = faceSurfaces[i] < 0 ? nullptr : surfaces[faceSurfaces[i]];
    }
    {
        size_t i = 0;
        for (Vertex* v : vertices)
            for (VertexSurfaceData* d = v->mpVertexSurfaceDataList; d; d = d->mpNext, ++i) {
                if (normalSurfaces[i] < 0 || normalSurfaces[i] >= n.surfaces)
                    throw eBadDataRestored;
                d->mpSurface = surfaces[normalSurfaces[i]];
            }
    }

    std::vector<Curve*> curves;
    Curve** curveTail = &body.mpCurveList;
    for (int i = 0; i < n.curves; ++i) {
        Curve* c = nullptr;
        switch (readInt(cb)) {
        case Curve::eUnspecified:
            c = new UnspecifiedCurve();
            break;
        case Curve::eCircle:
            c = new CircleCurve();
            break;
        default:
            throw eBadDataRestored;
        }
        append(curveTail, c);
        c->restore(cb);
        curves.push_back(c);
    }
    for (size_t i = 0; i < edges.size(); ++i) {
        if (edgeCurves[i] < -1 || edgeCurves[i] >= n.curves)
            throw eBadDataRestored;
        edges[i]->mpCurve = edgeCurves[i] < 0 ? nullptr : curves[edgeCurves[i]];
    }
    return body;
}

void Body::save(FILE* file) const {
    if (!file)
        throw eFilePointerIsNull;
    FileSaveRestoreCallback cb(file);
    save(&cb);
}

Body Body::restore(FILE* file) {
    if (!file)
        throw eFilePointerIsNull;
    FileSaveRestoreCallback cb(file);
    return restore(&cb);
}

int FileSaveRestoreCallback::writeBytes(const void* data, int count) {
    // The data is written as a single item of count bytes, so a result of 1 means all of it went
    // out and a partial write throws. A count of 0 is skipped, because fwrite would return 0 and
    // look like a failure.
    if (count > 0 && std::fwrite(data, static_cast<size_t>(count), 1, mpFile) != 1)
        throw eFileWriteError;
    return 1;
}

int FileSaveRestoreCallback::readBytes(void* data, int count) {
    // Works like writeBytes: reaching the end of the file before count bytes are read throws.
    if (count > 0 && std::fread(data, static_cast<size_t>(count), 1, mpFile) != 1)
        throw eFileReadError;
    return 1;
}

} // namespace Facetrix
