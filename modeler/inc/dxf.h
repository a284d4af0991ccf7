// dxf.h - DXF text output of triangulations and drawings, the reader of a closed polyline
// profile, and the DXF helpers for file names and polyline arcs.
#ifndef FACETRIX_DXF_H
#define FACETRIX_DXF_H
#include <cstddef>
#include <cstdio>
#include <string>
#include "callback.h"
#include "point.h"
#include "polyvertex.h"
#include "vector.h"

namespace Facetrix {

class Edge;

// Writes DXF entities into a file of its own: 3DFACE entities and polyface-mesh POLYLINEs for
// triangles and strips on layer "0", and LINE, 2D POLYLINE, ARC and CIRCLE entities of drawings
// on the layers "FACETRIX_VISIBLE" and "FACETRIX_HIDDEN". The file holds one ENTITIES section.
// A write that fails throws eFileWriteError and removes the unfinished file.
class OutputToDxfFileCallback : public OutputPolylineCallback, public OutputTriangleCallback {
  public:
    // Opens fileName (".dxf" appended unless it ends so in any case) for writing and writes
    // the opening groups. @throw eFileNameIsNull, eFilePointerIsNull when the file cannot be
    // opened, eFileWriteError.
    explicit OutputToDxfFileCallback(const char* fileName);
    // Closes the file when still open, with its closing groups; a file whose writing failed is
    // removed instead. Never throws.
    ~OutputToDxfFileCallback();
    // Writes the closing groups and closes the file, reporting what the C library could not
    // write. @throw eFilePointerIsNull when no file is open, eFileWriteError (the file is
    // removed).
    void close();

    // A piece or chain of a drawing in x and y: a LINE for two points without bulges, else a
    // POLYLINE; nothing for an edge coloured eInvisibleColor.
    // @throw eFilePointerIsNull, eEdgePointerIsNull for a NULL first edge, eFileWriteError.
    void outputPolyline(Edge** edges, Point3d* points, double* bulges, int count, int closed,
                        int visible) override;
    // An ARC, or a CIRCLE for equal angles (radians, written in degrees).
    // @throw eFilePointerIsNull, eEdgePointerIsNull, eFileWriteError.
    void outputArc(Edge* edge, const Point3d& center, double radius, double startAngle,
                   double endAngle, int visible) override;
    // One 3DFACE; sides that are diagonals, bridge edges or invisible edges get their
    // invisible bit. @throw eFilePointerIsNull, eFileWriteError.
    void outputTriangle(Edge** edges, int count) override;
    // One polyface-mesh POLYLINE of count corners and count - 2 faces.
    // @throw eFilePointerIsNull, eFileWriteError.
    void outputTriStrip(Edge** edges, int count, int parity) override;

    FILE* mpFile;

  private:
    void g(int code, const char* value);
    void g(int code, int value);
    void g(int code, double value);
    void g(int code, const Point2d& p);
    void g(int code, const Point3d& p);
    void writeCode(int code);
    // Checks that a write succeeded. @throw eFileWriteError after closing and removing the file.
    void check(int written);
    void discard();

    std::string mName;

    OutputToDxfFileCallback(const OutputToDxfFileCallback&) = delete;
    OutputToDxfFileCallback& operator=(const OutputToDxfFileCallback&) = delete;
};

// name with ".dxf" appended unless its last four characters are ".dxf" in any case.
std::string appendDxfExtension(const std::string& name);
// The same into result, which holds size characters with the terminating NUL.
// @throw eBadInput when the name with its extension does not fit (result is then "").
void appendDxfExtension(const char* name, char* result, std::size_t size);
// The same into a buffer the caller sized for the name plus five characters.
void appendDxfExtension(const char* const name, char* const result);

// The bulge of the shorter arc from p1 to p2 about c: the tangent of a quarter of its angle,
// negative when the arc runs clockwise; 0 for coinciding ends.
double arcToBulge(const Point2d& p1, const Point2d& p2, const Point2d& c);
// The circle of the arc from p1 to p2 with the bulge (radius negative for a negative bulge);
// a zero bulge gives centre (0, 0) and radius 0.
void bulgeToCircle(const Point2d& p1, const Point2d& p2, double bulge, Point2d& center,
                   double& radius);

// Reads the first POLYLINE of the ENTITIES section of a DXF text file (the section whose
// header is the group (0, SECTION) directly followed by (2, ENTITIES)) as a closed
// profile polygon in model coordinates: the vertices in the plane of the polyline's extrusion
// direction (normalised; (0, 0, 1) when absent or null) at its elevation, their x axis by the
// arbitrary-axis rule; spline frame points are dropped. points (new[]), data (new[], one
// eArcByBulge datum with the given approx per vertex with a non-zero bulge, else NULL, each
// datum new'd) and count pass to the caller, with normal the plane's normal. Lines may end in
// "\n" or "\r\n" and be of any length; a UTF-8 byte-order mark opening the file is skipped;
// names are compared upper-cased. A group code is scanned as "%d" scans it (blanks, sign and
// digits, the rest of the line ignored; 0 without digits). On entry and on every failure the
// outputs are NULL, NULL, 0 and the null vector, and nothing stays allocated; a failure leaves
// its message for dxfReaderMessage.
// @throw eFilePointerIsNull, eEntitiesSectionNotFoundInDxfFile,
// ePolylineEntityNotFoundInDxfFile (also for an ENTITIES section that ends without one),
// eBadDxfFile (the file ends inside the polyline, a group code beyond the range of int, a
// used value that is not a finite number or, for flags, an integer),
// ePolylineMustBeClosed (no closed flag, no flags, fewer than 2 vertices),
// e3dPolylineOrMeshNotAllowed, eApproximationMustBeAtLeastFour (a bulge with approx < 4).
void dxfPolylineToAugmentedPolygon(FILE* file, int approx, Point3d*& points,
                                   PolygonVertexData**& data, int& count, Vector3d& normal);
// Why the last dxfPolylineToAugmentedPolygon call failed and where reading stopped:
// "<code name> at line <n>: <reason>", n counting the file's lines from 1 (one past the last
// line where the file ended; 0 without a file), e.g. "eBadDxfFile at line 41: the file ends
// inside the polyline". "" before any failure and after a call that succeeded. The text is the
// module's until the next call.
const char* dxfReaderMessage();

} // namespace Facetrix
#endif
