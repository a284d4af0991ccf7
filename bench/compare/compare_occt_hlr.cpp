// The hidden-line display side by side with OpenCASCADE's polyhedral hidden-line removal
// (HLRBRep_PolyAlgo), on the same faceted bodies in the isometric view, in one run:
//   compare_occt_hlr [repeats]
// For every scene of hlr_scenes.h the body is made with the modeler; its planar faces become
// polygon faces of one sewn OpenCASCADE shell (a face with holes goes over as its triangles),
// meshed once. Then each side runs repeatedly and the best time counts: ours is
// Body::hideDisplay with hidden lines removed, smooth edges shown as the peer shows them, into
// a callback that counts the pieces; the
// peer's is Load, Update and the visible sharp, smooth and outline compounds of
// HLRBRep_PolyHLRToShape. Making and converting the bodies is not timed.
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_PolyAlgo.hxx>
#include <HLRBRep_PolyHLRToShape.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax2.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "hlr_scenes.h"

using namespace Facetrix;

namespace {

// Collects a face's triangles as point triples.
class TriangleCollector : public OutputTriangleCallback {
  public:
    void outputTriangle(Edge** edges, int count) override {
        for (int k = 1; k + 1 < count; ++k)
            triangles.push_back({edges[0]->point(), edges[k]->point(), edges[k + 1]->point()});
    }
    void outputTriStrip(Edge**, int, int) override {}
    std::vector<std::vector<Point3d>> triangles;
};

gp_Pnt toOcc(const Point3d& p) {
    return gp_Pnt(p.x, p.y, p.z);
}

void addPolygon(BRepBuilderAPI_Sewing& sewing, const std::vector<Point3d>& points) {
    BRepBuilderAPI_MakePolygon polygon;
    for (const Point3d& p : points)
        polygon.Add(toOcc(p));
    polygon.Close();
    if (!polygon.IsDone())
        return;
    BRepBuilderAPI_MakeFace face(polygon.Wire(), Standard_True);
    if (face.IsDone())
        sewing.Add(face.Face());
}

bool hasBridge(const Face* f) {
    const Edge* e = f->edgeLoop();
    do {
        if (e->isBridge())
            return true;
        e = e->next();
    } while (e != f->edgeLoop());
    return false;
}

TopoDS_Shape toShape(const Body& body) {
    BRepBuilderAPI_Sewing sewing(1e-7);
    for (Face* f = body.faceList(); f; f = f->next()) {
        if (hasBridge(f)) {
            TriangleCollector c;
            f->triangulate(&c, eTriangles);
            for (const auto& t : c.triangles)
                addPolygon(sewing, t);
            continue;
        }
        std::vector<Point3d> points;
        const Edge* e = f->edgeLoop();
        do {
            points.push_back(e->point());
            e = e->next();
        } while (e != f->edgeLoop());
        addPolygon(sewing, points);
    }
    sewing.Perform();
    TopoDS_Shape shape = sewing.SewedShape();
    BRepMesh_IncrementalMesh mesh(shape, 0.01);
    return shape;
}

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

int countEdges(const TopoDS_Shape& s) {
    int n = 0;
    for (TopExp_Explorer x(s, TopAbs_EDGE); x.More(); x.Next())
        ++n;
    return n;
}

} // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::printf("| scene | edges | pieces | facetrix ms | us per piece | occt ms | occt visible "
                "edges | ratio |\n|---|---|---|---|---|---|---|---|\n");
    for (const compare::HlrScene& scene : compare::hiddenLineScenes()) {
        Body body = scene.make(scene.size);
        const TopoDS_Shape shape = toShape(body);
        // The peer draws every visible facet edge; so do we, smooth ones included.
        body.setHiddenLineParams(eRemoveHiddenLines, 1, 0);

        double ours = 1e30;
        long pieces = 0;
        for (int r = 0; r < repeats; ++r) {
            compare::PieceCounter counter;
            const auto t0 = std::chrono::steady_clock::now();
            body.hideDisplay(Transf3d::kIsometricView, &counter, 1, eNoImprove);
            ours = std::min(ours, msSince(t0));
            pieces = counter.mPieces;
        }

        double peer = 1e30;
        int visible = 0;
        for (int r = 0; r < repeats; ++r) {
            const auto t0 = std::chrono::steady_clock::now();
            Handle(HLRBRep_PolyAlgo) algo = new HLRBRep_PolyAlgo();
            algo->Load(shape);
            algo->Projector(HLRAlgo_Projector(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(1, 1, 1))));
            algo->Update();
            HLRBRep_PolyHLRToShape out;
            out.Update(algo);
            const TopoDS_Shape drawn[] = {out.VCompound(), out.Rg1LineVCompound(),
                                          out.OutLineVCompound()};
            peer = std::min(peer, msSince(t0));
            visible = 0;
            for (const TopoDS_Shape& s : drawn)
                visible += s.IsNull() ? 0 : countEdges(s);
        }
        std::printf("| %s | %d | %ld | %.3f | %.3f | %.3f | %d | %.3f |\n", scene.name.c_str(),
                    body.edgeCount() / 2, pieces, ours, 1000.0 * ours / double(pieces), peer,
                    visible, ours / peer);
        std::fflush(stdout);
    }
    return 0;
}
