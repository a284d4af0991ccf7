// The DXF writer: the file frame, the entities of triangles, strips and drawings, and its
// errors.
#include <gtest/gtest.h>
#include <unistd.h>
#include "dxf_test_files.h"
#include "thrown_code.h"
#include "facetrix.h"
#include "thrown_code.h"

using namespace Facetrix;
using dxftest::Group;
using testcodes::thrownBy;

namespace {

// Collects the face's edges in loop order, starting at edgeLoop(). The do-while is needed because
// the start is also the end condition; a plain while would return nothing. For a box face the
// result has four entries.
std::vector<Edge*> loop(const Face* f) {
    std::vector<Edge*> out;
    Edge* e = f->edgeLoop();
    do {
        out.push_back(e);
        e = e->next();
    } while (e != f->edgeLoop());
    return out;
}

class DxfWriter : public ::testing::Test {
  protected:
    // Must stay ahead of mName, whose initializer calls it: members are initialized in the order
    // of declaration.
    dxftest::ScratchFolder mFolder;
    std::string mName = mFolder.file("out.dxf");
    // Three different side lengths, so that coordinates written in the wrong order do not match by
    // chance.
    Body mBox = Body::box(Point3d(0, 0, 0), Vector3d(1, 2, 3));
};

} // namespace

TEST_F(DxfWriter, FrameIsTheCommentAndOneEntitiesSection) {
    { OutputToDxfFileCallback w(mName.c_str()); }
    // The writer's scope has ended without a call to close(), so the ENDSEC and EOF groups show
    // that its destructor finishes the file. The three groups before and the two after the
    // entities are the ones entityGroups strips.
    EXPECT_EQ(dxftest::readText(mName),
              "999\nThis file was produced by Facetrix facetted solid "
              "modeler\n  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n");
}

TEST_F(DxfWriter, QuadOfFaceSidesHasNoInvisibleEdges) {
    Face* f = mBox.faceList();
    // Set before writing, since the colour 5 is expected back in the 62 group.
    f->setColor(5, 0, 0);
    auto e = loop(f);
    {
        OutputToDxfFileCallback w(mName.c_str());
        w.outputTriangle(e.data(), 4);
    }
    const auto g = dxftest::entityGroups(mName);
    // Three leading groups, twelve coordinates and the flags.
    ASSERT_EQ(g.size(), 16u);
    EXPECT_EQ(g[0], (Group{0, "3DFACE"}));
    EXPECT_EQ(g[1], (Group{8, "0"}));
    EXPECT_EQ(g[2], (Group{62, "5"}));
    const int codes[12] = {10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33};
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(g[3 + k].first, codes[k]);
        // k / 3 picks the corner and k % 3 the axis: k = 7 is code 22, the y of the third corner.
        EXPECT_EQ(std::stod(g[3 + k].second), e[k / 3]->point()[k % 3]);
    }
    EXPECT_EQ(g[15], (Group{70, "0"}));
}

TEST_F(DxfWriter, TriangleSidesThatAreDiagonalsOrHiddenGetTheirBits) {
    auto e = loop(mBox.faceList());
    // Both triangles share the diagonal between e[0] and e[2], and each lists its corners so that
    // the diagonal is its last side.
    Edge* half[3] = {e[0], e[1], e[2]};  // the side from e[2] back to e[0] is a diagonal
    Edge* other[3] = {e[2], e[3], e[0]}; // its side e[0] -> e[2] ... also the diagonal
    e[3]->setColor(eInvisibleColor, 0);
    {
        OutputToDxfFileCallback w(mName.c_str());
        w.outputTriangle(half, 3);
        w.outputTriangle(other, 3);
    }
    const auto g = dxftest::entityGroups(mName);
    std::vector<std::string> bits;
    for (const auto& x : g)
        if (x.first == 70)
            bits.push_back(x.second);
    ASSERT_EQ(bits.size(), 2u);
    // The written face has four corners, the last one repeated, so the triangle's third side
    // covers both the step from corner 3 to 4 and the closing one. Hence 4 + 8 = 12, and 2 + 4 + 8
    // = 14 when side 1 is hidden too.
    EXPECT_EQ(bits[0], "12"); // side 2 invisible: 4 and 8
    EXPECT_EQ(bits[1], "14"); // side 1 (the hidden edge) and side 2
    // The fourth corner of a triangle repeats the third.
    EXPECT_EQ(dxftest::valueOf(g, 13), dxftest::valueOf(g, 12));
}

TEST_F(DxfWriter, StripIsAPolyfaceMeshWithSignedFaceIndices) {
    auto e = loop(mBox.faceList());
    // Strip order: the triangles are corners 1, 2, 3 and then 3, 2, 4, the second turned round to
    // keep the orientation. They share the diagonal from e[2] to e[0].
    Edge* strip[4] = {e[1], e[2], e[0], e[3]};
    {
        OutputToDxfFileCallback w(mName.c_str());
        w.outputTriStrip(strip, 4, 1);
    }
    const auto g = dxftest::entityGroups(mName);
    EXPECT_EQ(g[0], (Group{0, "POLYLINE"}));
    EXPECT_EQ(dxftest::valueOf(g, 66), "1");
    EXPECT_EQ(dxftest::valueOf(g, 70), "64");
    EXPECT_EQ(dxftest::valueOf(g, 71), "4");
    EXPECT_EQ(dxftest::valueOf(g, 72), "2");
    std::vector<std::string> indices;
    // The header uses codes 71 and 72 for its counts of 4 vertices and 2 faces; k > 6 leaves these
    // out, so only face indices are collected.
    for (size_t k = 0; k < g.size(); ++k)
        if (g[k].first >= 71 && g[k].first <= 73 && k > 6)
            indices.push_back(g[k].second);
    // A minus sign marks the side starting at that corner as invisible. The diagonal runs from 2
    // to 3 in the first face and from 3 to 2 in the second, hence -2 and -3.
    EXPECT_EQ(indices, (std::vector<std::string>{"1", "-2", "3", "-3", "2", "4"}));
    EXPECT_EQ(g[g.size() - 2], (Group{0, "SEQEND"}));
    EXPECT_EQ(g.back(), (Group{8, "0"}));
}

TEST_F(DxfWriter, DrawingPiecesBecomeLinesPolylinesArcsAndCircles) {
    auto e = loop(mBox.faceList());
    e[0]->setColor(3, 0);
    Point3d two[2] = {Point3d(0, 0, 9), Point3d(1, 1, 9)};
    // Negative zero must count as no bulge too, or this piece would become a POLYLINE instead of a
    // LINE.
    double straight[2] = {0.0, -0.0};
    double arc[2] = {0.5, 0.0};
    Edge* edges[3] = {e[0], e[1], e[2]};
    Point3d three[3] = {Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(1, 1, 0)};
    double none[3] = {0, 0, 0};
    {
        OutputToDxfFileCallback w(mName.c_str());
        w.outputPolyline(edges, two, straight, 2, 0, 1);
        w.outputPolyline(edges, two, arc, 2, 0, 0);
        w.outputPolyline(edges, three, none, 3, 1, 1);
        w.outputArc(e[0], Point3d(1, 2, 3), 4.0, 0.0, kHalfPi, 1);
        // Equal start and end angles stand for a full circle, not for an empty arc.
        w.outputArc(e[0], Point3d(1, 2, 3), 4.0, 1.0, 1.0, 0);
    }
    const auto g = dxftest::entityGroups(mName);
    std::vector<std::string> types;
    for (const auto& x : g)
        if (x.first == 0)
            types.push_back(x.second);
    EXPECT_EQ(types, (std::vector<std::string>{"LINE", "POLYLINE", "VERTEX", "VERTEX", "SEQEND",
                                               "POLYLINE", "VERTEX", "VERTEX", "VERTEX", "SEQEND",
                                               "ARC", "CIRCLE"}));
    EXPECT_EQ(g[1], (Group{8, "FACETRIX_VISIBLE"}));
    EXPECT_EQ(g[2], (Group{62, "3"}));
    // The line is two-dimensional: 10/20 and 11/21 only.
    EXPECT_EQ(g[3], (Group{10, "0"}));
    EXPECT_EQ(g[4], (Group{20, "0"}));
    EXPECT_EQ(g[5], (Group{11, "1"}));
    EXPECT_EQ(g[6], (Group{21, "1"}));
    // The open polyline: its elevation point and no 70 group.
    const size_t open = 7;
    EXPECT_EQ(g[open], (Group{0, "POLYLINE"}));
    EXPECT_EQ(g[open + 1], (Group{8, "FACETRIX_HIDDEN"}));
    EXPECT_EQ(g[open + 7].first, 0); // 66, 10, 20, 30 and then the first VERTEX
    EXPECT_EQ(dxftest::valueOf(g, 42), "0.5");
    size_t closed = 0;
    // Finds the second POLYLINE; the counter only moves on when the group matches, because &&
    // skips the increment otherwise.
    for (size_t k = 0, polylines = 0; k < g.size(); ++k)
        if (g[k] == Group{0, "POLYLINE"} && ++polylines == 2)
            closed = k;
    EXPECT_EQ(g[closed + 7], (Group{70, "1"}));
    // The end angle was given as kHalfPi in radians and is written in degrees.
    EXPECT_EQ(dxftest::valueOf(g, 51), "90");
    EXPECT_EQ(dxftest::valueOf(g, 40), "4");
}

TEST_F(DxfWriter, InvisibleEdgesDrawNothing) {
    auto e = loop(mBox.faceList());
    // Two points make one side, which belongs to edges[0]. Hiding that edge is enough, although
    // e[1] stays visible.
    e[0]->setColor(eInvisibleColor, 0);
    Edge* edges[2] = {e[0], e[1]};
    Point3d two[2] = {Point3d(0, 0, 0), Point3d(1, 1, 0)};
    double bulges[2] = {0, 0};
    {
        OutputToDxfFileCallback w(mName.c_str());
        w.outputPolyline(edges, two, bulges, 2, 0, 1);
        w.outputArc(e[0], Point3d(0, 0, 0), 1.0, 0.0, 1.0, 1);
    }
    EXPECT_TRUE(dxftest::entityGroups(mName).empty());
}

TEST_F(DxfWriter, RejectsMissingNamesFilesAndEdges) {
    EXPECT_EQ(thrownBy([] { OutputToDxfFileCallback w(nullptr); }), eFileNameIsNull);
    const std::string nowhere = mFolder.file("missing/folder/out");
    // The folder does not exist, so opening fails and the constructor throws.
    EXPECT_EQ(thrownBy([&] { OutputToDxfFileCallback w(nowhere.c_str()); }), eFilePointerIsNull);
    OutputToDxfFileCallback w(mName.c_str());
    Edge* none[2] = {nullptr, nullptr};
    Point3d p[2] = {Point3d(0, 0, 0), Point3d(1, 0, 0)};
    double b[2] = {0, 0};
    EXPECT_EQ(thrownBy([&] { w.outputPolyline(none, p, b, 2, 0, 1); }), eEdgePointerIsNull);
    EXPECT_EQ(thrownBy([&] { w.outputArc(nullptr, p[0], 1, 0, 1, 1); }), eEdgePointerIsNull);
    w.close();
    // The edges are null here as well, yet the closed file is what gets reported: the writer
    // checks its file before the edges.
    EXPECT_EQ(thrownBy([&] { w.outputTriangle(none, 3); }), eFilePointerIsNull);
}

TEST_F(DxfWriter, AFullDiskThrowsAndLeavesNoHalfWrittenFile) {
    const std::string full = mFolder.file("full.dxf");
    // Opening /dev/full works but writing to it fails for lack of space, which gives a full disk
    // without filling one.
    ASSERT_EQ(symlink("/dev/full", full.c_str()), 0);
    Body big = Body::sphere(Point3d(0, 0, 0), 1.0, 64);
    EXPECT_EQ(thrownBy([&] { big.triangulateDxf(full.c_str(), eTriangles, 0); }), eFileWriteError);
    // The check follows the link, and /dev/full can be opened, so a link left in place would count
    // as existing. The writer must have removed it.
    EXPECT_FALSE(dxftest::exists(full));
}

TEST_F(DxfWriter, TriangulateDxfClosesTheFileAlsoWhenTheTriangulationThrows) {
    // 7 is used as a triangulation type that is refused with eBadInput.
    EXPECT_EQ(thrownBy([&] { mBox.triangulateDxf(mName.c_str(), TriangulationType(7), 1); }),
              eBadInput);
    const auto g = dxftest::readGroups(mName);
    // Just the frame: three opening and two closing groups, with no entity between them.
    ASSERT_EQ(g.size(), 5u);
    EXPECT_EQ(g.back(), (Group{0, "EOF"}));
}

TEST_F(DxfWriter, TriangulateDxfWritesOneFacePerTriangleOrQuad) {
    const std::string base = mFolder.file("box");
    // The name has no extension, and the file is then read as box.dxf, so the call appends it.
    mBox.triangulateDxf(base.c_str(), eTrianglesAndQuads, 0);
    int faces = 0;
    for (const auto& x : dxftest::readGroups(base + ".dxf"))
        faces += x == Group{0, "3DFACE"} ? 1 : 0;
    // Each of the box's six sides stays one quad; cut into triangles they would give 12.
    EXPECT_EQ(faces, 6);
}
