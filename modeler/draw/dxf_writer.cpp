// The DXF writer: groups of a code line and a value line, the file frame, and the entities of
// triangles, strips and drawings.
#include <cstdio>
#include "body.h"
#include "consts.h"
#include "draw/hidden_line_display.h"
#include "dxf.h"
#include "edge.h"
#include "errors.h"
#include "face.h"
#include "vertex.h"

namespace Facetrix {

namespace {

// Triangles and strips go on this layer; polylines and arcs choose one of the two below by their
// visible argument.
const char* const kTriangleLayer = "0";
const char* const kVisibleLayer = "FACETRIX_VISIBLE";
const char* const kHiddenLayer = "FACETRIX_HIDDEN";

} // namespace

// An open that fails isn't tested here: mpFile stays null and the first g() throws
// eFilePointerIsNull. The destructor doesn't run for a constructor that throws, so a failed write
// relies on check() to close and remove the file.
OutputToDxfFileCallback::OutputToDxfFileCallback(const char* fileName) : mpFile(nullptr) {
    if (!fileName)
        throw eFileNameIsNull;
    mName = appendDxfExtension(std::string(fileName));
    mpFile = std::fopen(mName.c_str(), "w");
    // Group 999 is a DXF comment, which readers skip.
    g(999, "This file was produced by Facetrix facetted solid modeler");
    g(0, "SECTION");
    g(2, "ENTITIES");
}

// A null mpFile means close() or discard() has already run, so the ending is not written twice. An
// ErrorCode stops here because a destructor must not throw.
OutputToDxfFileCallback::~OutputToDxfFileCallback() {
    if (!mpFile)
        return;
    try {
        close();
    } catch (ErrorCode) {
        // close() has removed the file whose writing failed.
    }
}

void OutputToDxfFileCallback::close() {
    if (!mpFile)
        throw eFilePointerIsNull;
    g(0, "ENDSEC");
    g(0, "EOF");
    // Output is buffered, so a full disk may show only at the flush or at fclose; both results are
    // kept and the file is closed either way.
    const bool failed = std::fflush(mpFile) != 0 || std::ferror(mpFile);
    const bool closeFailed = std::fclose(mpFile) != 0;
    // Cleared before the throw, so that the destructor does not close the file again.
    mpFile = nullptr;
    if (failed || closeFailed) {
        std::remove(mName.c_str());
        throw eFileWriteError;
    }
}

void OutputToDxfFileCallback::discard() {
    if (mpFile) {
        std::fclose(mpFile);
        mpFile = nullptr;
    }
    std::remove(mName.c_str());
}

void OutputToDxfFileCallback::check(int written) {
    // ferror stays set after a failure, so an earlier one is caught here too. The file is removed
    // before the throw, leaving no truncated drawing.
    if (written < 0 || std::ferror(mpFile)) {
        discard();
        throw eFileWriteError;
    }
}

void OutputToDxfFileCallback::writeCode(int code) {
    if (!mpFile)
        throw eFilePointerIsNull;
    check(std::fprintf(mpFile, "%3d\n", code));
}

void OutputToDxfFileCallback::g(int code, const char* value) {
    writeCode(code);
    check(std::fprintf(mpFile, "%s\n", value));
}

void OutputToDxfFileCallback::g(int code, int value) {
    writeCode(code);
    check(std::fprintf(mpFile, "%d\n", value));
}

void OutputToDxfFileCallback::g(int code, double value) {
    writeCode(code);
    // Seventeen significant digits bring back the same double when read.
    check(std::fprintf(mpFile, "%.17g\n", value));
}

// The y code is the x code plus 10: code 11 writes groups 11 and 21.
void OutputToDxfFileCallback::g(int code, const Point2d& p) {
    g(code, p.x);
    g(code + 10, p.y);
}

void OutputToDxfFileCallback::g(int code, const Point3d& p) {
    g(code, p.x);
    g(code + 10, p.y);
    g(code + 20, p.z);
}

// Takes 3 or 4 corners, each the start vertex of its use; corner[] has no room for more.
void OutputToDxfFileCallback::outputTriangle(Edge** edges, int count) {
    if (!mpFile)
        throw eFilePointerIsNull;
    Point3d corner[4];
    for (int k = 0; k < count; ++k)
        corner[k] = edges[k]->mpVertex->mPoint;
    if (count == 3)
        corner[3] = corner[2];
    int invisible = 0;
    for (int k = 0; k < count; ++k) {
        const Edge* e = edges[k];
        // A side is drawn only if the loop really runs from this use to the next listed one;
        // otherwise it is a cut made by the triangulation.
        if (e->mpNext != edges[(k + 1) % count] || e->isBridge() || e->mColor == eInvisibleColor) {
            // Bit k hides the side from corner k to the next. In a triangle corners 2 and 3
            // coincide, so the closing side is the fourth and needs bit 8 too: hiding it alone
            // gives 4 + 8 = 12.
            invisible |= 1 << k;
            if (count == 3 && k == 2)
                invisible |= 8;
        }
    }
    g(0, "3DFACE");
    g(8, kTriangleLayer);
    g(62, int(edges[0]->mpFace->mColor));
    for (int k = 0; k < 4; ++k)
        g(10 + k, corner[k]);
    g(70, invisible);
}

void OutputToDxfFileCallback::outputTriStrip(Edge** edges, int count, int parity) {
    if (!mpFile)
        throw eFilePointerIsNull;
    g(0, "POLYLINE");
    g(8, kTriangleLayer);
    g(66, "1");
    // Flag 64 makes this a polyface mesh: all the positions come first (flags 192), then one
    // record per triangle (flags 128) that refers to them by number. Five corners give three
    // triangles.
    g(70, "64");
    g(71, count);
    g(72, count - 2);
    for (int k = 0; k < count; ++k) {
        g(0, "VERTEX");
        g(8, kTriangleLayer);
        g(10, edges[k]->mpVertex->mPoint);
        g(70, "192");
    }
    int p = parity;
    for (int i = 0; i + 2 < count; ++i) {
        // Swapping a and b on every other triangle keeps the turning sense. With parity 1 the
        // corners are 1, 2, 3, then 3, 2, 4.
        const int a = p ? i : i + 1, b = p ? i + 1 : i, c = i + 2;
        const Edge* ea = edges[a];
        const Edge* eb = edges[b];
        const Edge* ec = edges[c];
        bool visible[3];
        if (i == 0) {
            const Edge* cyc[3] = {ea, eb, ec};
            for (int k = 0; k < 3; ++k)
                visible[k] =
                    cyc[k]->mpNext->mpVertex == cyc[(k + 1) % 3]->mpVertex && !cyc[k]->isBridge();
        } else {
            // Side a-b is shared with the previous triangle, so the use tested runs from b to a,
            // as that triangle had it. The other two sides are looked up around c, the only new
            // corner.
            visible[0] = p ? eb->mpNext->mpVertex == ea->mpVertex && !eb->isBridge()
                           : ea->mpPrev->mpVertex == eb->mpVertex && !ea->mpPrev->isBridge();
            visible[1] = ec->mpPrev->mpVertex == eb->mpVertex && !ec->mpPrev->isBridge();
            visible[2] = ec->mpNext->mpVertex == ea->mpVertex && !ec->isBridge();
        }
        g(0, "VERTEX");
        g(8, kTriangleLayer);
        g(10, Point3d(0.0, 0.0, 0.0));
        g(70, "128");
        // Mesh vertices are numbered from 1, which leaves the sign free: a negative index hides
        // the side starting at that corner.
        const int index[3] = {a + 1, b + 1, c + 1};
        for (int k = 0; k < 3; ++k)
            g(71 + k, visible[k] ? index[k] : -index[k]);
        p = !p;
    }
    g(0, "SEQEND");
    g(8, kTriangleLayer);
}

// Only edges[0] is read, for the colour, so the remaining entries may be null, as outputPiece
// passes them.
void OutputToDxfFileCallback::outputPolyline(Edge** edges, Point3d* points, double* bulges,
                                             int count, int closed, int visible) {
    if (!mpFile)
        throw eFilePointerIsNull;
    if (!edges[0])
        throw eEdgePointerIsNull;
    const Color color = edges[0]->mColor;
    if (color == eInvisibleColor)
        return;
    const char* layer = visible ? kVisibleLayer : kHiddenLayer;
    auto head = [&](const char* type) {
        g(0, type);
        g(8, layer);
        g(62, int(color));
    };
    // Both bulges must be zero; a curved two-point piece needs the polyline form, since LINE
    // cannot carry a bulge.
    if (count == 2 && bulges[0] == 0.0 && bulges[1] == 0.0) {
        head("LINE");
        g(10, points[0].toPoint2d());
        g(11, points[1].toPoint2d());
        return;
    }
    head("POLYLINE");
    g(66, "1");
    g(10, Point3d(0.0, 0.0, 0.0));
    if (closed)
        g(70, "1");
    for (int k = 0; k < count; ++k) {
        head("VERTEX");
        g(10, points[k].toPoint2d());
        // A bulge is the tangent of a quarter of the arc's angle, 1 for a half circle; a missing
        // group means a straight side.
        if (bulges[k] != 0.0)
            g(42, bulges[k]);
    }
    head("SEQEND");
}

void OutputToDxfFileCallback::outputArc(Edge* edge, const Point3d& center, double radius,
                                        double startAngle, double endAngle, int visible) {
    if (!mpFile)
        throw eFilePointerIsNull;
    if (!edge)
        throw eEdgePointerIsNull;
    if (edge->mColor == eInvisibleColor)
        return;
    // Equal angles stand for the full circle, which takes no angle groups.
    g(0, endAngle != startAngle ? "ARC" : "CIRCLE");
    g(8, visible ? kVisibleLayer : kHiddenLayer);
    g(62, int(edge->mColor));
    g(10, center.toPoint2d());
    g(40, radius);
    if (endAngle != startAngle) {
        // DXF angles are in degrees.
        g(50, startAngle / kDeg2Rad);
        g(51, endAngle / kDeg2Rad);
    }
}

void Body::triangulateDxf(const char* fileName, TriangulationType type, int cache) const {
    OutputToDxfFileCallback writer(fileName);
    triangulate(&writer, type, cache);
    // Closed explicitly so that a write failure reaches the caller; the destructor would swallow
    // it.
    writer.close();
}

void Body::hideDisplayDxf(const Transf3d& view, const char* fileName, int viewCoords,
                          HiddenLineDrawingImprove improve) {
    // Must precede the writer, whose opening empties an existing file of that name: a refused view
    // or vertex then leaves it untouched.
    checkFiniteDisplay(this, view);
    OutputToDxfFileCallback writer(fileName);
    hideDisplay(view, &writer, viewCoords, improve);
    writer.close();
}

} // namespace Facetrix
