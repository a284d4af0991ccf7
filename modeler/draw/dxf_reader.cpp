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

// The message of the last failed read (dxfReaderMessage).
std::string& lastMessage() {
    static std::string message;
    return message;
}

// Reads the groups of one file: a code line and a value line each. Lines end in "\n" or
// "\r\n" (the last one may end at the end of the file) and are read whole whatever their
// length; each is upper-cased, and a UTF-8 byte-order mark opening the file is skipped. The
// reader counts the lines and, on a failure of its own, keeps why.
class DxfGroupReader {
  public:
    explicit DxfGroupReader(FILE* file) : mpFile(file) {}

    // What the end of the file means from here on: its code and why.
    void atEnd(ErrorCode code, const char* reason) {
        mAtEnd = code;
        mEndReason = reason;
    }

    // The next line into mLine. @throw the code set by atEnd at the end of the file.
    void readDxfLine() {
        mLine.clear();
        int c = std::getc(mpFile);
        if (c == EOF) {
            mEnded = true;
            fail(mAtEnd, mEndReason);
        }
        for (; c != EOF && c != '\n'; c = std::getc(mpFile))
            mLine.push_back(char(std::toupper(c)));
        if (c == '\n' && !mLine.empty() && mLine.back() == '\r')
            mLine.pop_back();
        if (++mLineNumber == 1 && mLine.compare(0, 3, "\xEF\xBB\xBF") == 0)
            mLine.erase(0, 3);
    }

    // The next line as a group code, scanned as "%d" scans it: blanks, a sign and decimal
    // digits, anything after them ignored; 0 when no digit follows the blanks and sign.
    // @throw the end code, eBadDxfFile for digits beyond the range of int.
    int readDxfInt() {
        readDxfLine();
        const char* p = mLine.c_str();
        while (std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        const bool negative = *p == '-';
        if (*p == '-' || *p == '+')
            ++p;
        long long value = 0;
        for (; *p >= '0' && *p <= '9'; ++p) {
            value = value * 10 + (*p - '0');
            if (value > 2147483648LL)
                fail(eBadDxfFile, "a group code beyond the range of int");
        }
        if (negative)
            value = -value;
        if (value > 2147483647LL)
            fail(eBadDxfFile, "a group code beyond the range of int");
        return int(value);
    }

    // The next line as a value. @throw the end code.
    void readDxfValue() { readDxfLine(); }
    // The value line read as an integer within blanks. @throw eBadDxfFile for any other line.
    int valueAsInt() const {
        const char* begin = mLine.c_str();
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(begin, &end, 10);
        if (end == begin || !onlyBlanksFrom(end) || errno == ERANGE || value < -2147483647L - 1 ||
            value > 2147483647L)
            fail(eBadDxfFile, "a value that is not an integer");
        return int(value);
    }
    // The value line read as a finite double within blanks. @throw eBadDxfFile for any other
    // line.
    double readDxfDouble() const {
        const char* begin = mLine.c_str();
        char* end = nullptr;
        errno = 0;
        const double value = std::strtod(begin, &end);
        if (end == begin || !onlyBlanksFrom(end) || !std::isfinite(value))
            fail(eBadDxfFile, "a value that is not a finite number");
        return value;
    }
    const std::string& line() const { return mLine; }

    // Reads groups up to and including the header of the named section: a group (0, SECTION)
    // directly followed by (2, name). @throw the end code.
    void findDxfSection(const char* name) {
        bool afterSection = false;
        for (;;) {
            const int code = readDxfInt();
            readDxfValue();
            if (afterSection && code == 2 && mLine == name)
                return;
            afterSection = code == 0 && mLine == "SECTION";
        }
    }

    // Reads the groups of a section up to and including the first (0, name).
    // @throw the end code; missing for a section that ends (0, ENDSEC) first.
    void findDxfEntity(const char* name, ErrorCode missing, const char* reason) {
        for (;;) {
            const int code = readDxfInt();
            readDxfValue();
            if (code == 0 && mLine == name)
                return;
            if (code == 0 && mLine == "ENDSEC")
                fail(missing, reason);
        }
    }

    // Records why reading stops and throws code.
    [[noreturn]] void fail(ErrorCode code, const char* reason) const {
        mFailure = code;
        mReason = reason;
        throw code;
    }
    // Why reading stopped with code, when the reader stopped it ("" otherwise).
    const char* reason(ErrorCode code) const { return code == mFailure ? mReason : ""; }
    // The line where reading stopped: the last one read, or one past it at the end of the file.
    long stopLine() const { return mEnded ? mLineNumber + 1 : mLineNumber; }

  private:
    bool onlyBlanksFrom(const char* p) const {
        for (; *p; ++p)
            if (!isBlank(*p))
                return false;
        return true;
    }

    FILE* mpFile;
    std::string mLine;
    long mLineNumber = 0;
    bool mEnded = false;
    ErrorCode mAtEnd = eBadDxfFile;
    const char* mEndReason = "";
    mutable ErrorCode mFailure = eOk;
    mutable const char* mReason = "";
};

struct DxfVertex {
    double x = 0.0;
    double y = 0.0;
    double bulge = 0.0;
};

// Reads the polyline from its header groups to SEQEND; the file stands after "0 POLYLINE".
std::vector<DxfVertex> readPolyline(DxfGroupReader& in, double& elevation, Vector3d& extrusion) {
    in.atEnd(eBadDxfFile, "the file ends inside the polyline");
    bool haveFlags = false;
    int code;
    while ((code = in.readDxfInt()) != 0) {
        in.readDxfValue();
        if (code == 70) {
            const int flags = in.valueAsInt();
            if (!(flags & kClosedPolyline))
                in.fail(ePolylineMustBeClosed, "the polyline is not closed");
            if (flags & (k3dPolyline | k3dPolygonMesh | kPolyfaceMesh))
                in.fail(e3dPolylineOrMeshNotAllowed, "a 3D polyline or a mesh");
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
        in.fail(ePolylineMustBeClosed, "the polyline has no flags");

    std::vector<DxfVertex> vertices;
    in.readDxfValue();
    while (in.line() != "SEQEND") {
        const bool isVertex = in.line() == "VERTEX";
        DxfVertex v;
        int flags = 0;
        while ((code = in.readDxfInt()) != 0) {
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
    if (vertices.size() < 2)
        in.fail(ePolylineMustBeClosed, "the polyline has fewer than 2 vertices");
    return vertices;
}

// The polygon of the vertices in the plane of the extrusion direction at the elevation, into
// the outputs. @throw the errors of the arc data.
void makePolygon(const std::vector<DxfVertex>& vertices, double elevation,
                 const Vector3d& extrusion, int approx, Point3d*& points, PolygonVertexData**& data,
                 int& count, Vector3d& normal) {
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

} // namespace

const char* dxfReaderMessage() {
    return lastMessage().c_str();
}

void dxfPolylineToAugmentedPolygon(FILE* file, int approx, Point3d*& points,
                                   PolygonVertexData**& data, int& count, Vector3d& normal) {
    points = nullptr;
    data = nullptr;
    count = 0;
    normal = Vector3d::kNull;
    lastMessage().clear();
    if (!file) {
        lastMessage() = std::string(errorString(eFilePointerIsNull)) + " at line 0: no file";
        throw eFilePointerIsNull;
    }
    DxfGroupReader in(file);
    try {
        in.atEnd(eEntitiesSectionNotFoundInDxfFile,
                 "the file ends before the ENTITIES section header");
        in.findDxfSection("ENTITIES");
        in.atEnd(ePolylineEntityNotFoundInDxfFile, "the file ends before a POLYLINE");
        in.findDxfEntity("POLYLINE", ePolylineEntityNotFoundInDxfFile,
                         "the ENTITIES section ends without a POLYLINE");
        double elevation = 0.0;
        Vector3d extrusion(0.0, 0.0, 0.0);
        const std::vector<DxfVertex> vertices = readPolyline(in, elevation, extrusion);
        makePolygon(vertices, elevation, extrusion, approx, points, data, count, normal);
    } catch (ErrorCode code) {
        const char* reason = in.reason(code);
        if (code == eApproximationMustBeAtLeastFour)
            reason = "a bulge needs an approximation of at least 4";
        lastMessage() = std::string(errorString(code)) + " at line " +
                        std::to_string(in.stopLine()) + (*reason ? ": " : "") + reason;
        throw;
    }
}

} // namespace Facetrix
