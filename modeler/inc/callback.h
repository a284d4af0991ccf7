// callback.h - the interfaces through which the modeler hands out triangles, drawings and byte
// streams.
#ifndef FACETRIX_CALLBACK_H
#define FACETRIX_CALLBACK_H
#include <cstdio>
#include "point.h"

namespace Facetrix {

class Edge;

// Receives triangulations. The arrays are the modeler's and valid during the call only; each
// edge use stands for its start vertex and may be read but not changed.
class OutputTriangleCallback {
  public:
    // One triangle (count 3) or convex quad (count 4) of one face, in loop order.
    virtual void outputTriangle(Edge** edges, int count) = 0;
    // One strip of count corners: triangle i is (i, i+1, i+2) while the running parity is
    // non-zero and (i+1, i, i+2) while it is 0; the parity starts at the argument and flips
    // after every triangle.
    virtual void outputTriStrip(Edge** edges, int count, int parity) = 0;

  protected:
    ~OutputTriangleCallback() {}
};

// Receives hidden-line drawings.
class OutputPolylineCallback {
  public:
    // count points; per point the use its following segment comes from (NULL for none) and that
    // segment's bulge (0 straight, negative clockwise); closed: the last point joins the first;
    // visible: 0 for hidden lines.
    virtual void outputPolyline(Edge** edges, Point3d* points, double* bulges, int count,
                                int closed, int visible) = 0;
    // A circular arc in the view plane, angles in radians; equal angles mean a full circle.
    virtual void outputArc(Edge* edge, const Point3d& center, double radius, double startAngle,
                           double endAngle, int visible) = 0;

  protected:
    ~OutputPolylineCallback() {}
};

// The byte stream of a saved body. Failures are reported by throwing an ErrorCode, which
// passes out of Body::save and Body::restore unchanged; the returned int is ignored.
class SaveRestoreCallback {
  public:
    // Appends count raw bytes to the stream.
    virtual int writeBytes(const void* data, int count) = 0;
    // Reads the next count raw bytes of the stream into data.
    virtual int readBytes(void* data, int count) = 0;

  protected:
    ~SaveRestoreCallback() {}
};

// A byte stream over an open C file, which the modeler never opens, positions or closes.
class FileSaveRestoreCallback : public SaveRestoreCallback {
  public:
    explicit FileSaveRestoreCallback(FILE* file) : mpFile(file) {}
    // Writes the bytes as one block; @throw eFileWriteError when the write does not complete.
    int writeBytes(const void* data, int count) override;
    // Reads the bytes as one block; @throw eFileReadError when they cannot all be read.
    int readBytes(void* data, int count) override;

    FILE* mpFile;
};

} // namespace Facetrix
#endif
