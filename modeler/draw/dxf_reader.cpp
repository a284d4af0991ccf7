// The DXF polyline reader: finds the first POLYLINE of the ENTITIES section and turns it into a
// profile polygon with its bulge arcs and normal.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "dxf.h"
#include "errors.h"
#include "line.h"
#include "transf.h"

namespace Facetrix {

namespace {

// POLYLINE flags (group 70).
const int kClosedPolyline = 1;
const int k3dPolyline = 8;
const int k3dPolygonMesh = 16;
const int kPolyfaceMesh = 64;
// VERTEX flag (group 70) of a spline frame control point.
const int kSplineFrameVertex = 16;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Reads the groups of one file: a code line and a value line each. Lines end in "\n" or
// "\r\n" (the last one may end at the end of the file) and are read whole whatever their
// length; each is upper-cased.
class DxfGroupReader {
  public:
    explicit DxfGroupReader(FILE* file) : mpFile(file) {}

    // The next line into mLine; false at the end of the file.
    bool readDxfLine() {
        mLine.clear();
        int c = std::getc(mpFile);
        if (c == EOF)
            return false;
        for (; c != EOF && c != '\n'; c = std::getc(mpFile))
            mLine.push_back(char(std::toupper(c)));
        if (c == '\n' && !mLine.empty() && mLine.back() == '\r')
            mLine.pop_back();
        return true;
    }

    // The next line as a group code. @throw atEnd at the end of the file, eBadDxfFile for a
    // line that is not an integer within blanks.
    int readDxfInt(ErrorCode atEnd) {
        if (!readDxfLine())
            throw atEnd;
        return lineAsInt();
    }

    // The next line as a value; the number forms are the line read as an integer or as a
    // finite double within blanks. @throw eBadDxfFile at the end of the file or for a line
    // that is not such a number.
    void readDxfValue() {
        if (!readDxfLine())
            throw eBadDxfFile;
    }
    int valueAsInt() const { return lineAsInt(); }
    double readDxfDouble() const {
        const char* begin = mLine.c_str();
        char* end = nullptr;
        errno = 0;
        const double value = std::strtod(begin, &end);
        if (end == begin || !onlyBlanksFrom(end) || !std::isfinite(value))
            throw eBadDxfFile;
        return value;
    }
    const std::string& line() const { return mLine; }

    // Reads groups up to and including the first whose code is code and whose value line is
    // text exactly. @throw atEnd when the file ends first, eBadDxfFile for a code line that is
    // not an integer.
    void findDxfGroup(int code, const char* text, ErrorCode atEnd) {
        for (;;) {
            const int c = readDxfInt(atEnd);
            if (!readDxfLine())
                throw atEnd;
            if (c == code && mLine == text)
                return;
        }
    }

  private:
    int lineAsInt() const {
        const char* begin = mLine.c_str();
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(begin, &end, 10);
        if (end == begin || !onlyBlanksFrom(end) || errno == ERANGE || value < -2147483647L - 1 ||
            value > 2147483647L)
            throw eBadDxfFile;
        return int(value);
    }
    bool onlyBlanksFrom(const char* p) const {
        for (; *p; ++p)
            if (!isBlank(*p))
                return false;
        return true;
    }

    FILE* mpFile;
    std::string mLine;
};

struct DxfVertex {
    double x = 0.0;
    double y = 0.0;
    double bulge = 0.0;
};

// Reads the polyline from its header groups to SEQEND; the file stands after "0 POLYLINE".
std::vector<DxfVertex> readPolyline(DxfGroupReader& in, double& elevation, Vector3d& extrusion) {
    bool haveFlags = false;
    int code;
    while ((code = in.readDxfInt(eBadDxfFile)) != 0) {
        in.readDxfValue();
        if (code == 70) {
            const int flags = in.valueAsInt();
            if (!(flags & kClosedPolyline))
                throw ePolylineMustBeClosed;
            if (flags & (k3dPolyline | k3dPolygonMesh | kPolyfaceMesh))
                throw e3dPolylineOrMeshNotAllowed;
            haveFlags = true;
        } else if (code == 30) {
            elevation = in.readDxfDouble();
        } else if (code == 210) {
            extrusion.x = in.readDxfDouble();
        } else if (code == 220) {
            extrusion.y = in.readDxfDouble();
        } else if (code == 230) {
            extrusion.z = in.readDxfDouble();
        }
    }
    if (!haveFlags)
        throw ePolylineMustBeClosed;

    std::vector<DxfVertex> vertices;
    in.readDxfValue();
    while (in.line() != "SEQEND") {
        const bool isVertex = in.line() == "VERTEX";
        DxfVertex v;
        int flags = 0;
        while ((code = in.readDxfInt(eBadDxfFile)) != 0) {
            in.readDxfValue();
            if (!isVertex)
                continue;
            if (code == 10)
                v.x = in.readDxfDouble();
            else if (code == 20)
                v.y = in.readDxfDouble();
            else if (code == 42)
                v.bulge = in.readDxfDouble();
            else if (code == 70)
                flags = in.valueAsInt();
        }
        if (isVertex && !(flags & kSplineFrameVertex))
            vertices.push_back(v);
        in.readDxfValue();
    }
    return vertices;
}

} // namespace

void dxfPolylineToAugmentedPolygon(FILE* file, int approx, Point3d*& points,
                                   PolygonVertexData**& data, int& count, Vector3d& normal) {
    points = nullptr;
    data = nullptr;
    count = 0;
    normal = Vector3d::kNull;
    if (!file)
        throw eFilePointerIsNull;

    DxfGroupReader in(file);
    in.findDxfGroup(0, "SECTION", eEntitiesSectionNotFoundInDxfFile);
    in.findDxfGroup(2, "ENTITIES", eEntitiesSectionNotFoundInDxfFile);
    in.findDxfGroup(0, "POLYLINE", ePolylineEntityNotFoundInDxfFile);
    double elevation = 0.0;
    Vector3d extrusion(0.0, 0.0, 0.0);
    const std::vector<DxfVertex> vertices = readPolyline(in, elevation, extrusion);
    if (vertices.size() < 2)
        throw ePolylineMustBeClosed;

    Vector3d n = extrusion.normalize();
    if (std::fabs(n.length() - 1.0) >= 1e-10)
        n = Vector3d::kZDir;
    // The polyline's object coordinates: the plane N.p = elevation, x by the arbitrary axis.
    const Transf3d frame(Line3d(Point3d(n.x, n.y, n.z) * elevation, n));

    const std::size_t size = vertices.size();
    std::unique_ptr<Point3d[]> p(new Point3d[size]);
    std::unique_ptr<PolygonVertexData*[]> d(new PolygonVertexData*[size]());
    std::vector<std::unique_ptr<PolygonVertexData>> owned;
    for (std::size_t i = 0; i < size; ++i) {
        p[i] = frame * Point3d(vertices[i].x, vertices[i].y, 0.0);
        if (vertices[i].bulge != 0.0) {
            owned.emplace_back(
                new PolygonVertexData(PolygonVertexData::eArcByBulge, vertices[i].bulge, approx));
            d[i] = owned.back().get();
        }
    }
    for (auto& o : owned)
        o.release();
    points = p.release();
    data = d.release();
    count = int(size);
    normal = n;
}

} // namespace Facetrix
