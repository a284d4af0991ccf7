// DXF files read back by an outside DXF reader (Debian's python3-ezdxf): every file must load,
// audit without errors and hold the entities and corners written.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include "dxf_test_files.h"
#include "facetrix.h"
#include "polyline_recorder.h"
#include "triangle_checks.h"
#include "case_names.h"

using namespace Facetrix;

namespace {

// The Debian interpreter, which has the distribution's ezdxf.
std::string python() {
    return dxftest::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// Runs a Python script on the arguments; its report goes to the test log when it fails.
::testing::AssertionResult runs(const dxftest::ScratchFolder& folder, const std::string& script,
                                const std::string& args) {
    const std::string report = folder.file("report.txt");
    // The script and report paths are quoted here, while args must arrive already quoted.
    // Redirecting the error stream last sends it to the same report, so a Python traceback is kept
    // too.
    const std::string command = python() + " '" + script + "' " + args + " > '" + report + "' 2>&1";
    // Any non-zero status counts as a failure, including an interpreter that could not be started.
    if (std::system(command.c_str()) != 0)
        return ::testing::AssertionFailure() << dxftest::readText(report);
    return ::testing::AssertionSuccess();
}

// The folder comes from the environment variable FACETRIX_TEST_DATA, or is the current directory
// when that is unset.
std::string dataFolder() {
    const char* data = std::getenv("FACETRIX_TEST_DATA");
    return data ? data : ".";
}

// Runs the checking script on the file with the expectation lines.
::testing::AssertionResult readsBack(const dxftest::ScratchFolder& folder, const std::string& dxf,
                                     const std::string& expect) {
    const std::string expectFile = dxf + ".expect";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the script opens it.
    std::ofstream(expectFile) << expect;
    return runs(folder, dataFolder() + "/check_dxf.py", "'" + dxf + "' '" + expectFile + "'");
}

// Writes four corners because a 3DFACE has four; a triangle repeats its last one. With count 3 the
// indices are 0, 1, 2, 2. count must be at least 1.
std::string corners(Edge** e, int count) {
    std::ostringstream s;
    // 17 significant digits are enough to restore a double exactly from its text.
    s.precision(17);
    for (int k = 0; k < 4; ++k) {
        const Point3d& p = e[k < count ? k : count - 1]->point();
        s << ' ' << p.x << ' ' << p.y << ' ' << p.z;
    }
    return s.str();
}

// Holds a function instead of a finished Body, so each solid is built inside the test that uses
// it.
struct ReadBackCase {
    const char* name;
    std::function<Body()> make;
};

using casenames::operator<<;

class DxfReadBack : public ::testing::TestWithParam<ReadBackCase> {};

} // namespace

// Triangulates each solid twice with the same arguments, once into a DXF file and once into a
// collector in memory. The collected elements become the expectation lines for the file.
TEST_P(DxfReadBack, TrianglesQuadsAndStripsReadBackWithTheirCorners) {
    dxftest::ScratchFolder folder;
    Body b = GetParam().make();
    for (auto mode : {std::make_pair(eTriangles, 0), std::make_pair(eTrianglesAndQuads, 1),
                      std::make_pair(eTriStrips, 1)}) {
        // The mode number in the name keeps the three files and their expectation files apart.
        const std::string file = folder.file("solid" + std::to_string(mode.first) + ".dxf");
        b.triangulateDxf(file.c_str(), mode.first, mode.second);
        trianglechecks::Collector c;
        b.triangulate(&c, mode.first, mode.second);
        std::ostringstream expect;
        expect << "count 3DFACE " << c.mElements.size() << "\n";
        expect << "count POLYLINE " << c.mStrips.size() << "\n";
        expect << "layer 3DFACE 0\nlayer POLYLINE 0\n";
        // Faces are matched by index, so the file must hold them in the order the collector
        // received them.
        for (size_t k = 0; k < c.mElements.size(); ++k)
            expect << "3dface " << k << corners(c.mElements[k].data(), int(c.mElements[k].size()))
                   << "\n";
        // A strip of n points makes n - 2 triangles, so 4 points are expected as 2 faces. The line
        // gives both numbers.
        for (size_t k = 0; k < c.mStrips.size(); ++k)
            expect << "polyface " << k << ' ' << c.mStrips[k].first.size() << ' '
                   << c.mStrips[k].first.size() - 2 << "\n";
        EXPECT_TRUE(readsBack(folder, file, expect.str())) << "type " << mode.first;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Solids, DxfReadBack,
    ::testing::Values(
        ReadBackCase{"box", [] { return Body::box(Point3d(1, 2, 3), Vector3d(2, 2, 2)); }},
        ReadBackCase{
            "cylinder",
            [] { return Body::cylinder(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 3)), 1.0, 32); }},
        ReadBackCase{"sphere", [] { return Body::sphere(Point3d(0, 0, 0), 2.0, 12); }}),
    casenames::ByName());

// Each call is expected as one kind of entity: two points with zero bulges as a LINE, three points
// with a bulge of 0.4 as a POLYLINE, angles 0 to 1 as an ARC, and equal start and end angles as a
// full CIRCLE. The last argument chooses the layer, 1 for visible and 0 for hidden.
TEST(DxfReadBack, DrawingEntitiesReadBackOnTheirLayers) {
    dxftest::ScratchFolder folder;
    const std::string file = folder.file("drawing.dxf");
    Body b = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    Edge* e = b.faceList()->edgeLoop();
    Edge* edges[3] = {e, e->next(), e->next()->next()};
    Point3d points[3] = {Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(1, 1, 0)};
    double straight[3] = {0, 0, 0};
    double bulged[3] = {0.4, 0, 0};
    {
        OutputToDxfFileCallback w(file.c_str());
        w.outputPolyline(edges, points, straight, 2, 0, 1);
        w.outputPolyline(edges, points, bulged, 3, 1, 0);
        w.outputArc(e, Point3d(0, 0, 0), 2.0, 0.0, 1.0, 1);
        w.outputArc(e, Point3d(0, 0, 0), 3.0, 0.5, 0.5, 0);
        // The file has to be complete before the script reads it, so the writer is closed and its
        // block ended first.
        w.close();
    }
    EXPECT_TRUE(readsBack(folder, file,
                          "count LINE 1\ncount POLYLINE 1\ncount ARC 1\ncount CIRCLE 1\n"
                          "layer LINE FACETRIX_VISIBLE\nlayer POLYLINE FACETRIX_HIDDEN\n"
                          "layer ARC FACETRIX_VISIBLE\nlayer CIRCLE FACETRIX_HIDDEN\n"));
}

// A hidden-line drawing in view coordinates: one LINE per piece, on the layer of its
// visibility, as the display handed them out.
TEST(DxfReadBack, HiddenLineDrawingReadsBackOnItsLayers) {
    dxftest::ScratchFolder folder;
    // The name has no extension on purpose: the drawing call adds ".dxf", and the read-back below
    // asks for that name.
    const std::string file = folder.file("drawing");
    Body part = Body::box(Point3d(0, 0, 0), Vector3d(4, 3, 2));
    // The cylinder runs from z = -1 to 3 and the box from 0 to 2, so the hole goes right through
    // and no end face coincides with a box face.
    part -= Body::cylinder(Line3d(Point3d(2, 1.5, -1), Vector3d(0, 0, 4)), 1.0, 24);
    part.setHiddenLineParams(eShowHiddenLines, 0, 0);
    part.hideDisplayDxf(Transf3d::kIsometricView, file.c_str(), 1, eNoImprove);
    testsupport::PolylineRecorder r;
    // Repeats the drawing with the same view and options, so the recorder receives the pieces that
    // the file should contain.
    part.hideDisplay(Transf3d::kIsometricView, &r, 1, eNoImprove);
    // Without hidden pieces the check of the hidden layer would pass with nothing on it, so the
    // test stops here.
    ASSERT_GT(r.count(0), 0);
    std::ostringstream expect;
    expect << "count LINE " << r.mPieces.size() << "\ncount POLYLINE 0\n"
           << "onlayer FACETRIX_VISIBLE " << r.count(1) << "\n"
           << "onlayer FACETRIX_HIDDEN " << r.count(0) << "\n";
    EXPECT_TRUE(readsBack(folder, file + ".dxf", expect.str()));
}

// The picture of a drawing, rendered by ezdxf's drawing add-on: a bar behind a cube seen from
// above shows its ends in black, its middle through the cube in red, and nothing between.
TEST(DxfReadBack, RenderedDrawingShowsVisibleAndHiddenLinesWhereTheViewPutsThem) {
    dxftest::ScratchFolder folder;
    Body cube = Body::box(Point3d(0, 0, 0), Vector3d(2, 2, 2));
    Body bar = Body::box(Point3d(-1, 0.5, -3), Vector3d(4, 1, 1));
    bar.setHiddenLineParams(eShowHiddenLines, 0, 0);
    // Chains the bar behind the cube in one list, so the single call on cube draws both and each
    // can hide the other.
    cube.setNext(&bar);
    const std::string dxf = folder.file("bar_behind_cube.dxf");
    const Transf3d& view = Transf3d::kTopView;
    cube.hideDisplayDxf(view, dxf.c_str(), 1, eNoImprove);
    // Builds one expectation line: the model point is projected into the view's coordinates, which
    // are those of the drawing.
    auto at = [&](const char* kind, double x, double y, double z) {
        const Point3d p = view.project(Point3d(x, y, z));
        std::ostringstream s;
        s.precision(17);
        s << kind << ' ' << p.x << ' ' << p.y << "\n";
        return s.str();
    };
    const std::string expect = folder.file("picture.expect");
    // The cube covers x and y from 0 to 2; the bar's top face lies at z = -2 with x from -1 to 3
    // and y from 0.5 to 1.5. So x = -0.5 and 2.5 on its long edges are in the open, while x = 1
    // and 1.4 are under the cube. The empty points lie inside the cube's top face and between the
    // bar's edges, where no line runs.
    std::ofstream(expect) << at("visible", -0.5, 0.5, -2) << at("visible", 2.5, 1.5, -2)
                          << at("visible", 1, 0, 2) << at("hidden", 1, 0.5, -2)
                          << at("hidden", 1.4, 1.5, -2) << at("empty", 1, 1, 2)
                          << at("empty", 2.5, 1, -2);
    // The script is found relative to the data folder, four levels up, so that folder must keep
    // its place in the source tree.
    const std::string script = dataFolder() + "/../../../../tools/render_dxf.py";
    const std::string png = folder.file("bar_behind_cube.png");
    EXPECT_TRUE(runs(folder, script, "'" + dxf + "' '" + png + "' '" + expect + "'"));
    EXPECT_TRUE(dxftest::exists(png));
}
