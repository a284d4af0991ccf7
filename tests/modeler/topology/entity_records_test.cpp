// The entity records of the saved-body stream written and read one entity at a time: restore
// reads back what save wrote, the entities referred to held as their stored numbers until the
// body's reader resolves them, in the record sizes of the stream.
#include <gtest/gtest.h>
#include <vector>
#include "facetrix.h"
#include "memory_stream.h"
#include "thrown_code.h"
#include "topology/topology_internal.h"

using namespace Facetrix;
using fixtures::MemoryStream;
using internal::numberToPointer;
using testcodes::thrownBy;

namespace {

// A cylinder whose vertices carry normals of its side surface, numbered 4.
Body numberedCylinder() {
    Body b = Body::cylinder(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 2)), 1.0, 8);
    b.evaluateVertexSurfaceData();
    b.surfaceList()->mIndex = 4;
    return b;
}

std::vector<const VertexSurfaceData*> normals(const Vertex& v) {
    std::vector<const VertexSurfaceData*> out;
    for (const VertexSurfaceData* d = v.vertexSurfaceDataList(); d; d = d->next())
        out.push_back(d);
    return out;
}

} // namespace

TEST(EntityRecords, ANormalEntryRoundTripsWithItsSurfaceNumber) {
    const Body b = numberedCylinder();
    const VertexSurfaceData* saved = b.vertexList()->vertexSurfaceDataList();
    ASSERT_NE(saved, nullptr);
    VertexSurfaceData unnumbered;
    unnumbered.mNormal = Vector3d(0, 0, -1);
    MemoryStream s;
    saved->save(&s);
    unnumbered.save(&s);
    EXPECT_EQ(s.mData.size(), 2 * 32u);
    VertexSurfaceData first, second;
    first.restore(&s);
    second.restore(&s);
    EXPECT_TRUE(first.normal().isEqual(saved->normal(), 0.0));
    EXPECT_EQ(first.surface(), numberToPointer(4));
    EXPECT_TRUE(second.normal().isEqual(Vector3d(0, 0, -1), 0.0));
    EXPECT_EQ(second.surface(), numberToPointer(-1));
    EXPECT_EQ(thrownBy([&] { first.restore(&s); }), eFileReadError);
}

TEST(EntityRecords, AVertexRoundTripsAppendingItsNormalsInStreamOrder) {
    const Body b = numberedCylinder();
    const Vertex& saved = *b.vertexList();
    const std::vector<const VertexSurfaceData*> savedNormals = normals(saved);
    ASSERT_FALSE(savedNormals.empty());
    MemoryStream s;
    saved.save(&s);
    // The position, a marker byte and an entry per normal, a closing byte.
    EXPECT_EQ(s.mData.size(), 24 + 33 * savedNormals.size() + 1);

    Vertex v;
    // A normal the vertex already holds stays first and keeps its surface.
    VertexSurfaceData* kept = new VertexSurfaceData();
    kept->setSurface(b.surfaceList());
    v.setVertexSurfaceDataList(kept);
    v.restore(&s);
    EXPECT_TRUE(v.point().isEqual(saved.point(), 0.0));
    const std::vector<const VertexSurfaceData*> read = normals(v);
    ASSERT_EQ(read.size(), savedNormals.size() + 1);
    EXPECT_EQ(read[0], kept);
    EXPECT_EQ(kept->surface(), b.surfaceList());
    for (size_t i = 0; i < savedNormals.size(); ++i) {
        EXPECT_TRUE(read[i + 1]->normal().isEqual(savedNormals[i]->normal(), 0.0)) << i;
        EXPECT_EQ(read[i + 1]->surface(), numberToPointer(4)) << i;
    }
}

TEST(EntityRecords, AVertexCutShortThrowsAndKeepsWhatItLinked) {
    const Body b = numberedCylinder();
    MemoryStream whole;
    b.vertexList()->save(&whole);
    // The position, the first marker and half of the first normal entry.
    MemoryStream cut(
        std::vector<unsigned char>(whole.mData.begin(), whole.mData.begin() + 24 + 17));
    Vertex v;
    EXPECT_EQ(thrownBy([&] { v.restore(&cut); }), eFileReadError);
    // The entry being read is already on the vertex, which frees it.
    EXPECT_EQ(normals(v).size(), 1u);
}

TEST(EntityRecords, AnEdgeRoundTripsMarkingTheLastUseOfItsLoop) {
    Body b = numberedCylinder();
    // A cap, its edges on the cap's circle.
    Face* f = b.faceList();
    while (f && !f->edgeLoop()->curve())
        f = f->next();
    ASSERT_NE(f, nullptr);
    Edge* last = f->edgeLoop()->prev();
    Edge* first = f->edgeLoop();
    first->curve()->mIndex = 2;
    first->vertex()->mIndex = 7;
    last->vertex()->mIndex = 9;
    first->mColor = 5;
    first->setFlags(kApproxEdgeFlag);
    MemoryStream s;
    first->save(&s);
    last->save(&s);
    EXPECT_EQ(s.mData.size(), 2 * 16u);
    Edge e, end;
    e.restore(&s);
    end.restore(&s);
    EXPECT_EQ(e.flags(), kApproxEdgeFlag);
    EXPECT_EQ(e.color(), 5);
    EXPECT_EQ(e.vertex(), numberToPointer(7));
    EXPECT_EQ(e.curve(), numberToPointer(2));
    EXPECT_EQ(end.flags(), last->flags() | internal::kMarkBit31);
    EXPECT_EQ(end.vertex(), numberToPointer(9));
    EXPECT_EQ(end.curve(), numberToPointer(2));
    EXPECT_EQ(thrownBy([&] { e.restore(&s); }), eFileReadError);
}

TEST(EntityRecords, AFaceRoundTripsItsFlagsColourAttributeAndSurfaceNumber) {
    Body b = numberedCylinder();
    Face* side = nullptr;
    Face* cap = nullptr;
    for (Face* f = b.faceList(); f; f = f->next())
        (f->surface() ? side : cap) = f;
    ASSERT_TRUE(side && cap);
    side->mColor = 3;
    side->setAttrib(numberToPointer(0x12345678));
    MemoryStream s;
    side->save(&s);
    cap->save(&s);
    EXPECT_EQ(s.mData.size(), 2 * 16u);
    Face f, g;
    f.restore(&s);
    g.restore(&s);
    EXPECT_EQ(f.flags(), side->flags());
    EXPECT_EQ(f.color(), 3);
    EXPECT_EQ(f.attrib(), numberToPointer(0x12345678));
    EXPECT_EQ(f.surface(), numberToPointer(4));
    EXPECT_EQ(g.surface(), numberToPointer(-1));
    EXPECT_EQ(thrownBy([&] { f.restore(&s); }), eFileReadError);
}
