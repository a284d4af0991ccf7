// The modeler's road, run inside korv: the host's own code calling the
// modeler's exported classes once the module is loaded and started.
#include "facetrix.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

using namespace Facetrix;

namespace {

// The host's own triangle consumer: counts the triangles and sums their area.
class AreaCounter : public OutputTriangleCallback {
  public:
    void outputTriangle(Edge** edges, int count) override {
        for (int k = 1; k + 1 < count; ++k) {
            const Point3d& a = edges[0]->point();
            const Vector3d cross = (edges[k]->point() - a) * (edges[k + 1]->point() - a);
            area += 0.5 * cross.length();
            ++triangles;
        }
    }
    void outputTriStrip(Edge**, int, int) override {}

    int triangles = 0;
    double area = 0.0;
};

// Makes the folder and its parents; true when it exists afterwards.
bool makeFolder(const std::string& path) {
    for (size_t k = 1; k <= path.size(); ++k) {
        if (k < path.size() && path[k] != '/')
            continue;
        const std::string part = path.substr(0, k);
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A DXF file the modeler could not open for writing, by its name.
struct CannotWrite {
    std::string file;
};

// Runs `write`, which writes the DXF file `dxf`; the modeler's eFilePointerIsNull (the file
// cannot be opened) becomes CannotWrite with the file's name.
template <class Write> void writeDxf(const std::string& dxf, Write write) {
    try {
        write();
    } catch (ErrorCode e) {
        if (e == eFilePointerIsNull)
            throw CannotWrite{appendDxfExtension(dxf)};
        throw;
    }
}

void report(const char* name, const Body& body, const std::string& dxf) {
    AreaCounter counter;
    body.triangulate(&counter, eTriangles, 0);
    double area, volume;
    Point3d centroid, moments, products;
    body.massProperties(area, volume, centroid, moments, products);
    std::printf("demo: %s: %d faces, %d triangles, triangle area %.6f (face area %.6f), "
                "volume %.6f\n",
                name, body.faceCount(), counter.triangles, counter.area, area, volume);
    writeDxf(dxf, [&] { body.triangulateDxf(dxf.c_str(), eTriangles, 1); });
    std::printf("demo: %s written to %s\n", name, appendDxfExtension(dxf).c_str());
}

// Writes the hidden-line drawing of a body list in view coordinates, hidden lines shown; the
// improve modes join the pieces into polylines (and arcs) and drop the overlaps. Its title
// (what is drawn and the view) goes on one line into a file beside it, dxf + ".title", for the
// picture rendered from it.
void drawing(const char* name, const char* viewName, Body& list, const Transf3d& view,
             const std::string& dxf, HiddenLineDrawingImprove improve = eNoImprove) {
    for (Body* b = &list; b; b = b->next())
        b->setHiddenLineParams(eShowHiddenLines, 0, 0);
    writeDxf(dxf, [&] { list.hideDisplayDxf(view, dxf.c_str(), 1, improve); });
    const std::string title = std::string(name) + " (" + viewName + ")";
    if (FILE* f = std::fopen((dxf + ".title").c_str(), "w")) {
        std::fprintf(f, "%s\n", title.c_str());
        std::fclose(f);
    }
    std::printf("demo: hidden-line drawing of %s written to %s\n", title.c_str(),
                appendDxfExtension(dxf).c_str());
}

} // namespace

extern "C" int korvExtensionRun(int argc, char** argv) {
    std::string outDir = argc > 1 ? argv[1] : ".";
    std::printf("demo: output folder %s\n", outDir.c_str());
    std::printf("demo: the modeler started %s\n",
                Transf3d::isError ? "with its transform error flag set" : "cleanly");
    if (!makeFolder(outDir)) {
        std::printf("demo: cannot make the output folder %s\n", outDir.c_str());
        return 1;
    }
    try {
        Body box = Body::box(Point3d(0, 0, 0), Vector3d(4, 3, 2));
        Body cylinder = Body::cylinder(Line3d(Point3d(2, 1.5, -1), Vector3d(0, 0, 4)), 1.0, 32);
        report("box", box, outDir + "/box");
        report("cylinder", cylinder, outDir + "/cylinder");
        // The whole request: the cylinder drilled out of the box, handed out as triangles.
        Body part = box - cylinder;
        report("box minus cylinder", part, outDir + "/box_minus_cylinder");
        drawing("box minus cylinder", "isometric view", part, Transf3d::kIsometricView,
                outDir + "/box_minus_cylinder_hidden");
        // The same drawing improved: chained polylines, no piece drawn over another; from
        // above, the hole's rims are seen face-on and come out as true circles and arcs.
        drawing("box minus cylinder, improved", "isometric view", part, Transf3d::kIsometricView,
                outDir + "/box_minus_cylinder_improved_hidden", eImprovePolylinesAndArcs);
        drawing("box minus cylinder", "top view", part, Transf3d::kTopView,
                outDir + "/box_minus_cylinder_top_hidden");
        drawing("box minus cylinder, improved", "top view", part, Transf3d::kTopView,
                outDir + "/box_minus_cylinder_top_improved_hidden", eImprovePolylinesAndArcs);
        // A plate over part of the hole: what is left of its rim is an arc of more than half
        // a circle, drawn on its own side.
        Body plate = Body::box(Point3d(-0.5, 1.8, 2.5), Vector3d(5, 2, 0.3));
        plate.setNext(&part);
        drawing("box minus cylinder under a plate", "top view", plate, Transf3d::kTopView,
                outDir + "/box_minus_cylinder_under_plate_hidden");
        drawing("box minus cylinder under a plate, improved", "top view", plate, Transf3d::kTopView,
                outDir + "/box_minus_cylinder_under_plate_improved_hidden",
                eImprovePolylinesAndArcs);
        plate.setNext(nullptr);
        // A few primitives side by side, hiding one another in the isometric view.
        Body cube = Body::box(Point3d(0, 0, 0), Vector3d(2, 2, 2));
        Body ball = Body::sphere(Point3d(4, 1, 1), 1.2, 16);
        Body cone = Body::cone(Line3d(Point3d(1, 4.5, 0), Vector3d(0, 0, 2.5)), 1.2, 0.0, 20);
        Body ring =
            Body::torus(Line3d(Point3d(4.5, 4.5, 0.5), Vector3d(0, 0, 1)), 1.2, 0.4, 20, 10);
        cube.setNext(&ball);
        ball.setNext(&cone);
        cone.setNext(&ring);
        drawing("four primitives", "isometric view", cube, Transf3d::kIsometricView,
                outDir + "/primitives_isometric");
        ring.setNext(nullptr);
        const Transf3d eye(Transf3d::ePerspective, Point3d(14, -9, 8), Point3d(2.5, 2.5, 1),
                           Vector3d(0, 0, 1));
        drawing("four primitives", "perspective view", cube, eye,
                outDir + "/primitives_perspective");

        // A flanged ring: an L-shaped profile turned once round the z axis.
        const Point3d flange[6] = {Point3d(2, 0, 0),     Point3d(4, 0, 0),   Point3d(4, 0, 0.5),
                                   Point3d(2.5, 0, 0.5), Point3d(2.5, 0, 2), Point3d(2, 0, 2)};
        Body flangeRing =
            Body::axisRevolution(flange, nullptr, 6, Vector3d::kNull,
                                 Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), kTwoPi, 32);
        report("revolved flange", flangeRing, outDir + "/revolved_flange");
        drawing("revolved flange", "isometric view", flangeRing, Transf3d::kIsometricView,
                outDir + "/revolved_flange_hidden");

        // A pipe: a circle of four arcs swept up, round a quarter bend and along x.
        const Line3d pipeAxis(Point3d(0, 0, 0), Vector3d(0, 0, 1));
        PolygonVertexData quarter[4] = {
            PolygonVertexData(PolygonVertexData::eArc3d, Circle3d(pipeAxis, 0.5), 16),
            PolygonVertexData(PolygonVertexData::eArc3d, Circle3d(pipeAxis, 0.5), 16),
            PolygonVertexData(PolygonVertexData::eArc3d, Circle3d(pipeAxis, 0.5), 16),
            PolygonVertexData(PolygonVertexData::eArc3d, Circle3d(pipeAxis, 0.5), 16)};
        PolygonVertexData* circleData[4] = {&quarter[0], &quarter[1], &quarter[2], &quarter[3]};
        const Point3d circle[4] = {Point3d(0.5, 0, 0), Point3d(0, 0.5, 0), Point3d(-0.5, 0, 0),
                                   Point3d(0, -0.5, 0)};
        Body section;
        new Face(circle, circleData, 4, Vector3d::kNull, 0, 0, &section);
        PolygonVertexData bend(PolygonVertexData::eArc3d,
                               Circle3d(Line3d(Point3d(2, 0, 3), Vector3d(0, 1, 0)), 2.0), 32);
        const Point3d path[4] = {Point3d(0, 0, 0), Point3d(0, 0, 3), Point3d(2, 0, 5),
                                 Point3d(6, 0, 5)};
        PolygonVertexData* pathData[4] = {nullptr, &bend, nullptr, nullptr};
        Body pipe = Body::extrusionAlongPath(section, Body(), path, pathData, 4, 0, 1,
                                             Point3d(0, 0, 0), 1.0, 0.0, MorphingMap::kNull);
        report("swept pipe", pipe, outDir + "/swept_pipe");
        drawing("swept pipe", "isometric view", pipe, Transf3d::kIsometricView,
                outDir + "/swept_pipe_hidden");
        std::printf("demo: swept pipe: %d surfaces (cylinders along the legs, tori round the "
                    "bend)\n",
                    pipe.surfaceCount());
    } catch (const CannotWrite& e) {
        std::printf("demo: modeler error eFilePointerIsNull: cannot write %s\n", e.file.c_str());
        return 1;
    } catch (ErrorCode e) {
        std::printf("demo: modeler error %s\n", errorString(e));
        return 1;
    }
    return 0;
}
