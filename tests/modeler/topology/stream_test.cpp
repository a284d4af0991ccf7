// The saved-body stream: golden bytes, round trips, and the refusal of malformed streams.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include "body_fixtures.h"
#include "solid_checks.h"
#include "thrown_code.h"

using namespace Facetrix;
using namespace fixtures;
using namespace solidchecks;
using testcodes::thrownBy;

namespace {
// Saves small bodies to memory or temporary files and checks the bytes, the bodies restored from
// them and the error codes. Expected bytes are spelled out through hex; malformed streams are made
// by saving a good body and overwriting single fields with putInt and putDouble at computed
// offsets. Those offsets depend on the record order: header, vertices, edges, faces, surfaces,
// curves. A change of any record size therefore has to be followed in the golden bytes and in the
// offset sums alike.
typedef std::vector<unsigned char> Bytes;

// Takes upper-case digits only, since anything above '9' is reckoned from 'A'. Blanks and newlines
// may stand anywhere; two digits make a byte, so E8 becomes 14 * 16 + 8 = 232.
Bytes hex(const std::string& text) {
    Bytes r;
    unsigned value = 0;
    int digits = 0;
    for (char c : text) {
        if (c == ' ' || c == '\n')
            continue;
        value = value * 16 + unsigned(c <= '9' ? c - '0' : c - 'A' + 10);
        if (++digits == 2) {
            r.push_back(static_cast<unsigned char>(value));
            value = 0;
            digits = 0;
        }
    }
    return r;
}

Body restored(const Bytes& bytes) {
    MemoryStream s(bytes);
    return Body::restore(&s);
}

// Gives eOk when the stream restores; the body itself is dropped.
ErrorCode restoreError(const Bytes& bytes) {
    return thrownBy([&] { restored(bytes); });
}

// Writes the low byte first: 1001 becomes E9 03 00 00. The value is made unsigned before shifting
// so that a negative one such as -1 gives four bytes FF. The four bytes must already exist, as
// nothing is appended.
void putInt(Bytes& bytes, size_t at, int value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<unsigned char>(static_cast<unsigned>(value) >> (8 * i));
}

// The stream's doubles are the little-endian bytes of the value, as on the machines it runs on.
void putDouble(Bytes& bytes, size_t at, double value) {
    // Copied as bytes because the offset need not be aligned: the z of the cube's last vertex
    // starts at 236 - 25 + 16 = 227.
    std::memcpy(&bytes[at], &value, sizeof value);
}

// The reverse of putInt. A record whose bit 31 is set reads back negative, which the round trip of
// the cube uses to find the end of a loop.
int getInt(const Bytes& bytes, size_t at) {
    unsigned v = 0;
    for (int i = 0; i < 4; ++i)
        v |= unsigned(bytes[at + i]) << (8 * i);
    return int(v);
}

// One triangle (0,0,0) (1,0,0) (0,1,0): the smallest body that restores.
Body makeTriangle() {
    Body b = makePolyhedron({Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(0, 1, 0)}, {{0, 1, 2}});
    // Of these two flags only the wireframe one outlives a restore; both are in the saved bytes,
    // as the 09 of the header.
    b.setFlags(kWireframeFlag | kIntervalValidFlag);
    Face* f = b.faceList();
    f->mColor = 5;
    f->setAttrib(reinterpret_cast<void*>(uintptr_t(0x12345678)));
    // The second edge is marked, not the first, so that a test can tell where the loop starts
    // after a restore.
    f->edgeLoop()->next()->setFlagOn(kApproxEdgeFlag);
    return b;
}

// Where the cube's edge records begin: 36 header bytes and eight vertices of 25, each three
// doubles and a closing byte, make 236.
const size_t kCubeEdges = 36 + 8 * 25;
} // namespace

TEST(StreamGolden, TheEmptyBodyIs36Bytes) {
    Body empty;
    // Eight magic bytes, the version 1000 (E8030000), the counts of vertices, edges, faces,
    // surfaces and curves, and the body's flags: 8 + 7 * 4 = 36.
    EXPECT_EQ(
        saved(empty),
        hex("46616365747269 78 E8030000 00000000 00000000 00000000 00000000 00000000 00000000"));
    Body back = restored(saved(empty));
    EXPECT_TRUE(back.isNull());
    EXPECT_EQ(back.vertexCount(), 0);
}

TEST(StreamGolden, ATriangleWritesItsRecordsByteForByte) {
    Body t = makeTriangle();
    MemoryStream s;
    t.save(&s);
    // An edge record holds flags, vertex number, curve number and colour, and a face record flags,
    // surface number, colour and attribute; -1 stands for no curve or surface. The third edge
    // closes the loop and so carries bit 31, the 80 in its flags.
    EXPECT_EQ(s.mData,
              hex("46616365747269 78 E8030000 03000000 03000000 01000000 00000000 00000000 09000000"
                  "0000000000000000 0000000000000000 0000000000000000 00"
                  "000000000000F03F 0000000000000000 0000000000000000 00"
                  "0000000000000000 000000000000F03F 0000000000000000 00"
                  "00000000 00000000 FFFFFFFF 01000000"
                  "01000000 01000000 FFFFFFFF 01000000"
                  "00000080 02000000 FFFFFFFF 01000000"
                  "00000000 FFFFFFFF 05000000 78563412"));
    // One entry per write, so the way the fields are grouped into writes is fixed too, not just
    // the bytes.
    EXPECT_EQ(s.mWriteSizes,
              (std::vector<int>{8, 4, 4, 4, 4, 4, 4, 4, 24, 1, 24, 1, 24, 1, 16, 16, 16, 16}));
}

TEST(StreamGolden, NormalsSurfacesAndCurvesUseTheirRecordSizes) {
    Body prism = makeCylinderPrism(4);
    prism.evaluateVertexSurfaceData();
    MemoryStream s;
    prism.save(&s);
    // The header takes the first eight writes, so entry 8 is the position of the first vertex.
    const std::vector<int>& w = s.mWriteSizes;
    // The first vertex lies on the cylinder: position, one entry, closing byte.
    EXPECT_EQ(std::vector<int>(w.begin() + 8, w.begin() + 12), (std::vector<int>{24, 1, 32, 1}));
    // The stream ends with the cylinder (tag, revolution part, kind part) and the circle.
    EXPECT_EQ(std::vector<int>(w.end() - 5, w.end()), (std::vector<int>{4, 72, 16, 4, 144}));
}

TEST(StreamRoundTrip, ACubeIs716BytesAndRestoresWithTwelveManifoldRings) {
    Body cube = makeCube();
    const Bytes first = saved(cube);
    // 36 + 8 * 25 + 24 * 16 + 6 * 16 = 716.
    EXPECT_EQ(first.size(), 716u);
    Body back = restored(first);
    EXPECT_EQ(back.vertexCount(), 8);
    EXPECT_EQ(back.edgeCount(), 24);
    EXPECT_EQ(back.faceCount(), 6);
    EXPECT_TRUE(isConsistent(back));
    // Of the 24 edge uses one in each pair of partners is to be counted, which leaves 12.
    int rings = 0;
    for (Face* f : faces(back))
        for (Edge* e : loop(f))
            rings += e->isEulerEdge();
    EXPECT_EQ(rings, 12);

    // Saved again, every loop starts one edge earlier; all else is the same.
    const Bytes second = saved(back);
    // The offsets below reach into both streams, so unequal sizes have to end the test here.
    ASSERT_EQ(second.size(), first.size());
    EXPECT_TRUE(std::equal(first.begin(), first.begin() + kCubeEdges, second.begin()));
    for (int face = 0; face < 6; ++face)
        for (int k = 0; k < 4; ++k) {
            const size_t now = kCubeEdges + (face * 4 + k) * 16;
            // Position k now holds what stood at k + 3 modulo 4: position 0 has the vertex of the
            // old 3, position 1 that of the old 0.
            const size_t was = kCubeEdges + (face * 4 + (k + 3) % 4) * 16;
            EXPECT_EQ(getInt(second, now + 4), getInt(first, was + 4)) << face << " " << k;
            // The end mark belongs to the last position and does not travel with its edge, which
            // is why whole records cannot be compared.
            EXPECT_EQ(getInt(second, now) < 0, k == 3);
        }
    EXPECT_TRUE(std::equal(first.begin() + kCubeEdges + 24 * 16, first.end(),
                           second.begin() + kCubeEdges + 24 * 16));
}

TEST(StreamRoundTrip, RestoreKeepsFlagsColoursAttributesAndDropsTheBoxFlag) {
    Body back = restored(saved(makeTriangle()));
    EXPECT_EQ(back.flags(), kWireframeFlag);
    Face* f = back.faceList();
    EXPECT_EQ(f->color(), 5);
    EXPECT_EQ(f->attrib(), reinterpret_cast<void*>(uintptr_t(0x12345678)));
    // The head is the edge saved last.
    EXPECT_TRUE(f->edgeLoop()->point().isEqual(Point3d(0, 1, 0), 1e-30));
    EXPECT_TRUE(f->edgeLoop()->isFlagOn(0x80000000u));
    // The head was saved third, its next first, and the one after that second, which is the edge
    // makeTriangle marked.
    EXPECT_TRUE(f->edgeLoop()->next()->next()->isApprox());
}

TEST(StreamRoundTrip, SurfacesCurvesAndNormalsSurviveBitForBit) {
    Body prism = makeCylinderPrism(8);
    Surface* sphere = new SphereSurface(Point3d(0.25, -1, 3), 2.5, 12, &prism);
    new ConeSurface(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 2)), 1, 3, 8, &prism);
    new TorusSurface(Line3d(Point3d(0, 0, 1), Vector3d(0, 1, 0)), 5, 1, 16, 8, &prism);
    new UnspecifiedCurve(&prism);
    prism.faceList()->setSurface(sphere);
    prism.evaluateVertexSurfaceData();
    const Bytes first = saved(prism);
    Body back = restored(first);
    // Only the sizes are compared, since the restored loops start at another edge.
    EXPECT_EQ(saved(back).size(), first.size());
    EXPECT_TRUE(isConsistent(back));
    ASSERT_EQ(back.surfaceCount(), 4);
    // Surfaces added later stand earlier in the list: torus, cone, sphere, cylinder. The curve
    // list follows the same order, which puts the circle behind the unspecified curve.
    const SphereSurface* s = static_cast<const SphereSurface*>(back.surfaceList()->next()->next());
    ASSERT_EQ(s->type(), Surface::eSphere);
    EXPECT_EQ(s->radius(), 2.5);
    EXPECT_EQ(s->approx(), 12);
    EXPECT_TRUE(s->center().isEqual(Point3d(0.25, -1, 3), 0));
    EXPECT_EQ(back.faceList()->surface(), s);
    const CircleCurve* c = static_cast<const CircleCurve*>(back.curveList()->next());
    const CircleCurve* original = static_cast<const CircleCurve*>(prism.curveList()->next());
    ASSERT_EQ(c->type(), Curve::eCircle);
    // A byte comparison, so even a difference in the last bit of the transformation fails.
    EXPECT_EQ(std::memcmp(&c->transf(), &original->transf(), sizeof(Transf3d)), 0);
    EXPECT_EQ(c->radius(), original->radius());
    EXPECT_EQ(c->approx(), original->approx());
    int entries = 0;
    for (Vertex* v : vertices(back))
        for (VertexSurfaceData* d = v->vertexSurfaceDataList(); d; d = d->next(), ++entries)
            EXPECT_NE(d->surface(), nullptr);
    EXPECT_EQ(entries, 16 + 8); // the cylinder at every vertex, the sphere on the top ring
}

TEST(StreamFile, TwoBodiesInOneFileReadBackInOrder) {
    FILE* f = tmpfile();
    ASSERT_NE(f, nullptr);
    makeCube().save(f);
    makeTriangle().save(f);
    // C requires a repositioning between writing to a stream and reading from it.
    rewind(f);
    Body a = Body::restore(f);
    // Goes on where the first restore stopped, so it works only if that one read exactly the
    // cube's 716 bytes.
    Body b = Body::restore(f);
    EXPECT_EQ(a.faceCount(), 6);
    EXPECT_EQ(b.faceCount(), 1);
    EXPECT_EQ(thrownBy([&] { Body::restore(f); }), eFileReadError); // past the end
    fclose(f);
}

TEST(StreamFile, AFileThatEndsInsideTheStreamIsAReadError) {
    const Bytes cube = saved(makeCube());
    FILE* f = tmpfile();
    // 500 of 716 bytes: the cut falls in the edge records, (500 - 236) / 16 = 16.5, halfway
    // through the seventeenth.
    fwrite(cube.data(), 1, 500, f);
    rewind(f);
    EXPECT_EQ(thrownBy([&] { Body::restore(f); }), eFileReadError);
    fclose(f);
}

TEST(StreamFile, AFileOpenForReadingOnlyCannotBeWritten) {
    FILE* f = fopen("/dev/null", "r");
    EXPECT_EQ(thrownBy([&] { makeCube().save(f); }), eFileWriteError);
    fclose(f);
}

TEST(StreamErrors, NullCallbacksAndFilesAreRefused) {
    Body cube = makeCube();
    // The casts choose between the callback and the FILE overload, as a bare nullptr would fit
    // both.
    struct Case {
        ErrorCode expected;
        std::function<void()> op;
    } cases[] = {
        {eCallbackObjectPointerIsNull,
         [&] { cube.save(static_cast<SaveRestoreCallback*>(nullptr)); }},
        {eCallbackObjectPointerIsNull,
         [] { Body::restore(static_cast<SaveRestoreCallback*>(nullptr)); }},
        {eFilePointerIsNull, [&] { cube.save(static_cast<FILE*>(nullptr)); }},
        {eFilePointerIsNull, [] { Body::restore(static_cast<FILE*>(nullptr)); }},
    };
    for (const Case& c : cases)
        EXPECT_EQ(thrownBy(c.op), c.expected);
}

TEST(StreamErrors, MalformedStreamsAreRefusedWithTheirCodes) {
    const Bytes cube = saved(makeCube());
    const Bytes triangle = saved(makeTriangle());
    // The cube plus two unused curves and three unspecified surfaces, the first face on the
    // first one and the first vertex with its normal entry.
    Body rich = makeCube();
    new UnspecifiedCurve(&rich);
    new UnspecifiedCurve(&rich);
    for (int i = 0; i < 3; ++i)
        new UnspecifiedSurface(&rich);
    rich.faceList()->setSurface(rich.surfaceList());
    rich.vertexList()->vertexSurfaceData(rich.faceList()->edgeLoop());
    const Bytes withExtras = saved(rich);
    // The first vertex takes 24 + 1 + 32 + 1 bytes for its position, marker, normal entry and
    // closing byte, the other seven 25 each: the edges start at 36 + 58 + 175 = 269.
    const size_t richEdges = 36 + 24 + 1 + 32 + 1 + 7 * 25;
    const size_t richFaces = richEdges + 24 * 16;
    const size_t richSurfaces = richFaces + 6 * 16;
    // An unspecified surface or curve is nothing but its 4-byte tag.
    const size_t richCurves = richSurfaces + 3 * 4;
    ASSERT_EQ(withExtras.size(), richCurves + 2 * 4);
    // The unpatched stream has to restore, or the refusals below could come from something other
    // than the patch.
    ASSERT_EQ(restoreError(withExtras), eOk);

    // Each row damages one aspect of a good stream. Numbers count from 0, so 8 is the first bad
    // vertex number of the cube. Offset + 3 within an edge record is the high byte of its flags:
    // clearing it removes the end mark, and 0x80 in the second record closes the first loop after
    // two uses. Version 1 is expected to restore, so older versions than 1000 are accepted.
    struct Case {
        const char* name;
        const Bytes* base;
        std::function<void(Bytes&)> patch;
        ErrorCode expected;
    } cases[] = {
        {"version 0", &cube, [](Bytes& b) { putInt(b, 8, 0); },
         eFileIsNewerThanCurrentVersionOfModeler},
        {"version 1001", &cube, [](Bytes& b) { putInt(b, 8, 1001); },
         eFileIsNewerThanCurrentVersionOfModeler},
        {"version 1", &triangle, [](Bytes& b) { putInt(b, 8, 1); }, eOk},
        {"magic first byte", &cube, [](Bytes& b) { b[0] = 'f'; }, eIncorrectFile},
        {"magic last byte", &cube, [](Bytes& b) { b[7] = 0; }, eIncorrectFile},
        {"vertices without faces", &cube, [](Bytes& b) { putInt(b, 16, 0), putInt(b, 20, 0); },
         eBadDataRestored},
        {"two faces of five edges", &cube, [](Bytes& b) { putInt(b, 16, 5), putInt(b, 20, 2); },
         eBadDataRestored},
        {"negative count", &cube, [](Bytes& b) { putInt(b, 28, -1); }, eBadDataRestored},
        {"ten million vertices", &cube, [](Bytes& b) { putInt(b, 12, 10000000); },
         eBadDataRestored},
        {"more surfaces than faces", &triangle, [](Bytes& b) { putInt(b, 24, 2); },
         eBadDataRestored},
        {"more curves than edges", &triangle, [](Bytes& b) { putInt(b, 28, 4); }, eBadDataRestored},
        {"vertex number -1", &cube, [](Bytes& b) { putInt(b, kCubeEdges + 4, -1); },
         eBadDataRestored},
        {"vertex number = count", &cube, [](Bytes& b) { putInt(b, kCubeEdges + 20, 8); },
         eBadDataRestored},
        {"curve number 7 of 2", &withExtras, [&](Bytes& b) { putInt(b, richEdges + 8, 7); },
         eBadDataRestored},
        {"curve number -2", &withExtras, [&](Bytes& b) { putInt(b, richEdges + 24, -2); },
         eBadDataRestored},
        {"entry surface 3 of 3", &withExtras, [](Bytes& b) { putInt(b, 36 + 24 + 1 + 24, 3); },
         eBadDataRestored},
        {"face surface 3 of 3", &withExtras, [&](Bytes& b) { putInt(b, richFaces + 4, 3); },
         eBadDataRestored},
        {"face surface -2", &withExtras, [&](Bytes& b) { putInt(b, richFaces + 4, -2); },
         eBadDataRestored},
        {"surface tag 5", &withExtras, [&](Bytes& b) { putInt(b, richSurfaces + 4, 5); },
         eBadDataRestored},
        {"curve tag 2", &withExtras, [&](Bytes& b) { putInt(b, richCurves + 4, 2); },
         eBadDataRestored},
        {"last loop without its end mark", &cube, [](Bytes& b) { b[kCubeEdges + 23 * 16 + 3] = 0; },
         eBadDataRestored},
        {"first loop without its end mark", &cube, [](Bytes& b) { b[kCubeEdges + 3 * 16 + 3] = 0; },
         eBadDataRestored},
        {"fewer edges than counted", &cube, [](Bytes& b) { b[kCubeEdges + 1 * 16 + 3] = 0x80; },
         eBadDataRestored},
        {"truncated", &cube, [](Bytes& b) { b.resize(b.size() - 1); }, eFileReadError},
        {"NaN vertex coordinate", &cube, [](Bytes& b) { putDouble(b, 36 + 8, NAN); },
         eBadDataRestored},
        {"infinite last vertex coordinate", &cube,
         [](Bytes& b) { putDouble(b, kCubeEdges - 25 + 16, -INFINITY); }, eBadDataRestored},
    };
    for (const Case& c : cases) {
        // A copy, since several rows share a base and each must start from the undamaged bytes.
        Bytes bytes = *c.base;
        c.patch(bytes);
        EXPECT_EQ(restoreError(bytes), c.expected) << c.name;
    }
}

// Runs from the empty stream to one byte short of the whole, so each record is cut at each of its
// bytes. The assertions cover the error code only; leaks show when the test runs under a leak
// checker.
TEST(StreamErrors, EveryPrefixOfAStreamIsRefusedWithoutLeaks) {
    Body prism = makeCylinderPrism(6);
    prism.evaluateVertexSurfaceData();
    const Bytes full = saved(prism);
    for (size_t n = 0; n < full.size(); ++n)
        EXPECT_EQ(restoreError(Bytes(full.begin(), full.begin() + n)), eFileReadError) << n;
}

TEST(StreamErrors, SaveRefusesABodyThatRestoreWouldRefuseAndWritesNothing) {
    // Each call gets a fresh stream, and its size is taken after the throw. Zero bytes means that
    // save checked the whole body before its first write.
    auto saveError = [](const Body& body, size_t& written) {
        MemoryStream s;
        const ErrorCode code = thrownBy([&] { body.save(&s); });
        written = s.mData.size();
        return code;
    };
    size_t written = 0;
    Body onlyVertices;
    new Vertex(Point3d(0, 0, 0), &onlyVertices);
    EXPECT_EQ(saveError(onlyVertices, written), eSaveError);
    EXPECT_EQ(written, 0u);

    Body loopless = makeCube();
    // A face without any edge loop, which has no records to write between its neighbours' loops.
    new Face(&loopless);
    EXPECT_EQ(saveError(loopless, written), eSaveError);
    EXPECT_EQ(written, 0u);

    Body foreignVertex = makeTriangle();
    Vertex stray(Point3d(5, 5, 5), nullptr);
    Vertex* kept = foreignVertex.faceList()->edgeLoop()->vertex();
    foreignVertex.faceList()->edgeLoop()->setVertex(&stray);
    EXPECT_EQ(saveError(foreignVertex, written), eSaveError);
    // stray is destroyed before foreignVertex, so the edge must not keep pointing at it.
    foreignVertex.faceList()->edgeLoop()->setVertex(kept);

    // One face with two edge uses, fewer than the three a face needs.
    Body twoEdges = makePolyhedron({Point3d(0, 0, 0), Point3d(1, 0, 0)}, {{0, 1}});
    EXPECT_EQ(saveError(twoEdges, written), eSaveError);
    Body nanVertex = makeCube();
    // The second vertex is spoiled, not the first, so a check made vertex by vertex while writing
    // would already have put out bytes.
    nanVertex.vertexList()->next()->setPoint(Point3d(0, NAN, 0));
    EXPECT_EQ(saveError(nanVertex, written), eSaveError);
    EXPECT_EQ(written, 0u);

    Body moreSurfacesThanFaces = makeTriangle();
    // Two surfaces for one face, the same limit that restore enforces for the patched triangle.
    new UnspecifiedSurface(&moreSurfacesThanFaces);
    new UnspecifiedSurface(&moreSurfacesThanFaces);
    EXPECT_EQ(saveError(moreSurfacesThanFaces, written), eSaveError);
}
