// The DXF polyline reader: what it makes of written-out files in their variants, what it
// refuses with which code, files written by our own writer and by an outside DXF writer
// (Debian's python3-ezdxf).
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
#include "dxf_test_files.h"
#include "facetrix.h"
#include "thrown_code.h"
#include "case_names.h"

using namespace Facetrix;

namespace {

// What the reader handed over; frees it.
struct Polygon {
    // Starts as a marker that is neither null nor a real array, so a test can tell an output the
    // reader cleared from one it left alone. The count of -1 and the normal (9, 9, 9) serve the
    // same purpose.
    Point3d* points = reinterpret_cast<Point3d*>(1);
    PolygonVertexData** data = reinterpret_cast<PolygonVertexData**>(1);
    int count = -1;
    Vector3d normal = Vector3d(9, 9, 9);
    Polygon() = default;
    // A copy would hold the same arrays, and the second destructor would free them again.
    Polygon(const Polygon&) = delete;
    ~Polygon() {
        // Stops for the untouched -1 as well as for the 0 left by a refusal. Without this check, a
        // Polygon the reader did not fill would pass the marker address 1 to delete[].
        if (count <= 0)
            return;
        // Entries are null for vertices that start a straight side, which delete accepts. The data
        // objects are freed one by one, before the array that holds the pointers to them.
        for (int i = 0; i < count; ++i)
            delete data[i];
        delete[] data;
        delete[] points;
    }
};

using Groups = std::vector<std::pair<std::string, std::string>>;

std::string text(const Groups& groups, const char* lineEnd = "\n") {
    std::string s;
    for (const auto& g : groups)
        s += g.first + lineEnd + g.second + lineEnd;
    return s;
}

// Reads the open file. Returns 0 or the ErrorCode thrown.
int readOpen(FILE* f, Polygon& out, int approx) {
    // The thrown code is caught here and turned into a value, so the callers get to their fclose
    // on a refusal too. The stream stays the caller's: both helpers close it themselves after this
    // returns.
    return int(testcodes::thrownBy([&] {
        dxfPolylineToAugmentedPolygon(f, approx, out.points, out.data, out.count, out.normal);
    }));
}

// Reads the text through a temporary file.
int read(const std::string& content, Polygon& out, int approx = 8) {
    // The temporary file is opened in binary update mode and vanishes when closed, so "\r\n" and a
    // byte order mark reach the reader as written here.
    FILE* f = std::tmpfile();
    std::fwrite(content.data(), 1, content.size(), f);
    // Needed twice over: the reader must start at the first byte, and a stream in update mode has
    // to be repositioned between writing and reading.
    std::rewind(f);
    const int code = readOpen(f, out, approx);
    std::fclose(f);
    return code;
}

// Returns -1 when the file cannot be opened, which differs from the 0 of a good reading, so an
// absent file is not taken for a success.
int readFile(const std::string& path, Polygon& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return -1;
    const int code = readOpen(f, out, 8);
    std::fclose(f);
    return code;
}

const Groups kHead = {{"0", "SECTION"}, {"2", "ENTITIES"}, {"0", "POLYLINE"}};
const Groups kTail = {{"0", "SEQEND"}, {"0", "ENDSEC"}, {"0", "EOF"}};

// Concatenates the parts in the order given and drops nothing, so a case may repeat a code or a
// whole section on purpose.
Groups join(std::initializer_list<Groups> parts) {
    Groups all;
    for (const Groups& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A triangle (0, 0), (2, 0) with bulge 1 to (2, 1), (0, 1).
Groups vertices() {
    // The groups vary on purpose: the first vertex carries a layer, the third a 30 group of 7 that
    // must not show in the result, where z stays 0. The bulge stands at the second vertex and
    // belongs to the side that starts there. The 15 groups take 30 lines.
    return {{"0", "VERTEX"}, {"8", "0"},  {"10", "0"},     {"20", "0"},     {"0", "VERTEX"},
            {"10", "2"},     {"20", "0"}, {"42", "1.0"},   {"0", "VERTEX"}, {"10", "2"},
            {"20", "1"},     {"30", "7"}, {"0", "VERTEX"}, {"10", "0"},     {"20", "1"}};
}

// The 70 group comes last and its value 1 marks the polyline as closed. There is no 30 group here,
// so an elevation passed to withHeader is the only one in the header.
Groups closedHeader() {
    return {{"66", "1"}, {"10", "0"}, {"20", "0"}, {"70", "1"}};
}

// The polyline file with extra header groups before the closed flag.
std::string withHeader(const Groups& extra) {
    return text(join({kHead, extra, closedHeader(), vertices(), kTail}));
}

std::string plainFile() {
    return withHeader({});
}

// Expects the polygon of vertices() in the world plane z = 0. The caller passes the approximation
// it gave the reader, because the reader stores that number in the datum of the arc side.
void expectPlainPolygon(const Polygon& p, int approx) {
    // Guards the indexing below: with a smaller count the loop would read past the arrays. ASSERT
    // leaves only this helper, not the test that called it.
    ASSERT_EQ(p.count, 4);
    const Point3d expected[4] = {Point3d(0, 0, 0), Point3d(2, 0, 0), Point3d(2, 1, 0),
                                 Point3d(0, 1, 0)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR((p.points[i] - expected[i]).length(), 0.0, 1e-12) << "point " << i;
        // Only side 1 has a bulge; the straight sides must have a null entry, not a datum with
        // bulge 0.
        EXPECT_EQ(p.data[i] != nullptr, i == 1) << "datum " << i;
    }
    EXPECT_EQ(p.data[1]->mType, PolygonVertexData::eArcByBulge);
    EXPECT_EQ(p.data[1]->mBulge, 1.0);
    EXPECT_EQ(p.data[1]->mApprox, approx);
    EXPECT_NEAR((p.normal - Vector3d(0, 0, 1)).length(), 0.0, 1e-15);
}

std::string lowered(std::string s) {
    // The cast matters because tolower is undefined for negative values other than EOF, which a
    // plain char above 127 may be.
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct SameReadingCase {
    // Becomes part of the test's name through casenames::ByName, so names within one suite must be
    // unique and made of letters, digits and underscores.
    const char* name;
    std::string content;
};

using casenames::operator<<;

class DxfReaderVariants : public ::testing::TestWithParam<SameReadingCase> {};

struct RefusedCase {
    const char* name;
    std::string content;
    // The exact code is part of the contract; a case that is refused for another reason fails.
    ErrorCode code;
};

class DxfReaderRefuses : public ::testing::TestWithParam<RefusedCase> {};

std::string withoutFinalNewline() {
    std::string s = plainFile();
    // Drops the "\n" after EOF, so the last value line ends with the file instead of with a line
    // end.
    s.pop_back();
    return s;
}

} // namespace

TEST_P(DxfReaderVariants, ReadTheSamePolygon) {
    Polygon p;
    // Uses 6 rather than the helper's default of 8, so a reader that stored a fixed approximation
    // would be noticed.
    ASSERT_EQ(read(GetParam().content, p, 6), 0);
    expectPlainPolygon(p, 6);
}

// Each text must give the same four points. Decoys make a misreading visible: the polyline in
// BLOCKS and the vertex with flag 16 use coordinates of 9, and the ATTRIB has a 10 group of 8. In
// long_lines the value of 1500 characters ends in SEQEND, which would end the polyline if a long
// line were split and its rest taken for a line of its own. Codes without digits, such as "zero",
// "-" or an empty line, count as 0, and text after the digits is ignored.
INSTANTIATE_TEST_SUITE_P(
    Files, DxfReaderVariants,
    ::testing::Values(
        SameReadingCase{"plain", plainFile()},
        SameReadingCase{"crlf", text(join({kHead, closedHeader(), vertices(), kTail}), "\r\n")},
        SameReadingCase{"no_final_newline", withoutFinalNewline()},
        SameReadingCase{"no_eof_group",
                        text(join({kHead, closedHeader(), vertices(), {{"0", "SEQEND"}}}))},
        SameReadingCase{"lower_case_names", lowered(plainFile())},
        SameReadingCase{"right_aligned_codes",
                        text(join({{{"  0", "SECTION"}, {"  2", "ENTITIES"}, {"  0", "POLYLINE"}},
                                   {{" 70", "     1"}},
                                   vertices(),
                                   kTail}))},
        SameReadingCase{"byte_order_mark", "\xEF\xBB\xBF" + plainFile()},
        SameReadingCase{
            "codes_with_text_after_the_number",
            text(join({{{"0 ; section", "SECTION"}, {"+2", "ENTITIES"}, {"0", "POLYLINE"}},
                       {{"70\t", "1"}},
                       vertices(),
                       {{"0\tend", "SEQEND"}, {"0", "ENDSEC"}}}))},
        SameReadingCase{"codes_without_digits_are_0",
                        text(join({{{"", "SECTION"}, {"2", "ENTITIES"}, {"zero", "POLYLINE"}},
                                   closedHeader(),
                                   vertices(),
                                   {{"-", "SEQEND"}}}))},
        SameReadingCase{"entities_named_in_tables_and_blocks", text(join({{{"0", "SECTION"},
                                                                           {"2", "TABLES"},
                                                                           {"0", "LAYER"},
                                                                           {"2", "Entities"},
                                                                           {"0", "ENDSEC"},
                                                                           {"0", "SECTION"},
                                                                           {"2", "BLOCKS"},
                                                                           {"0", "BLOCK"},
                                                                           {"2", "ENTITIES"},
                                                                           {"0", "POLYLINE"},
                                                                           {"70", "1"},
                                                                           {"0", "VERTEX"},
                                                                           {"10", "9"},
                                                                           {"0", "VERTEX"},
                                                                           {"20", "9"},
                                                                           {"0", "SEQEND"},
                                                                           {"0", "ENDBLK"},
                                                                           {"0", "ENDSEC"}},
                                                                          kHead,
                                                                          closedHeader(),
                                                                          vertices(),
                                                                          kTail}))},
        SameReadingCase{"entities_after_a_name_group_that_is_no_header",
                        text(join({{{"0", "SECTION"}, {"2", "HEADER"}, {"2", "ENTITIES"}},
                                   {{"0", "ENDSEC"}},
                                   kHead,
                                   closedHeader(),
                                   vertices(),
                                   kTail}))},
        SameReadingCase{"header_section_first", text(join({{{"0", "SECTION"},
                                                            {"2", "HEADER"},
                                                            {"9", "$ACADVER"},
                                                            {"1", "AC1009"},
                                                            {"0", "ENDSEC"}},
                                                           kHead,
                                                           closedHeader(),
                                                           vertices(),
                                                           kTail}))},
        SameReadingCase{"long_lines", text(join({{{"999", std::string(5000, 'x')}},
                                                 kHead,
                                                 {{"1000", std::string(1500, 'y') + "SEQEND"}},
                                                 closedHeader(),
                                                 vertices(),
                                                 kTail}))},
        SameReadingCase{"other_entities_and_spline_frame_points_skipped",
                        text(join({{{"0", "SECTION"},
                                    {"2", "ENTITIES"},
                                    {"0", "LINE"},
                                    {"10", "5"},
                                    {"0", "POLYLINE"}},
                                   closedHeader(),
                                   {{"0", "VERTEX"}, {"10", "9"}, {"20", "9"}, {"70", "16"}},
                                   vertices(),
                                   {{"0", "ATTRIB"}, {"10", "8"}},
                                   kTail}))}),
    casenames::ByName());

// The extra groups go into the POLYLINE header, ahead of the 70 group, while the vertices stay the
// same. Differences in the result therefore come from the elevation or the extrusion alone.
TEST(DxfReader, ElevationAndExtrusionPlaceThePolygonInItsObjectCoordinates) {
    // Elevation 5 along +z: every point at z = 5.
    {
        Polygon p;
        ASSERT_EQ(read(withHeader({{"30", "5"}}), p), 0);
        for (int i = 0; i < p.count; ++i)
            EXPECT_DOUBLE_EQ(p.points[i].z, 5.0);
        EXPECT_DOUBLE_EQ(p.points[1].x, 2.0);
    }
    // Extrusion (0, 0, -2): the normal is (0, 0, -1) and the arbitrary-axis rule makes the
    // object x axis the world -x.
    {
        Polygon p;
        // The length 2 checks that the normal is made a unit vector. With N = (0, 0, -1) the
        // object x axis is (0, 1, 0) x N = (-1, 0, 0) and the y axis is N x (-1, 0, 0) = (0, 1,
        // 0), so the vertex (2, 1) lands at (-2, 1, 0).
        ASSERT_EQ(read(withHeader({{"210", "0"}, {"220", "0"}, {"230", "-2"}}), p), 0);
        EXPECT_NEAR((p.normal - Vector3d(0, 0, -1)).length(), 0.0, 1e-15);
        EXPECT_NEAR((p.points[2] - Point3d(-2, 1, 0)).length(), 0.0, 1e-12);
    }
    // A null extrusion counts as +z.
    {
        Polygon p;
        // A zero vector has no direction to normalize; dividing by its length would give values
        // that are not numbers and spoil all the points.
        ASSERT_EQ(read(withHeader({{"210", "0"}, {"220", "0"}, {"230", "0"}}), p), 0);
        expectPlainPolygon(p, 8);
    }
}

TEST(DxfReader, OutputsAreClearedOnEntryAndOnFailure) {
    Polygon p;
    // An empty file is refused before any vertex is read, so the nulls and zeros below can only
    // come from the reader clearing its outputs, not from the markers of Polygon.
    EXPECT_EQ(read("", p), eEntitiesSectionNotFoundInDxfFile);
    EXPECT_EQ(p.points, nullptr);
    EXPECT_EQ(p.data, nullptr);
    EXPECT_EQ(p.count, 0);
    EXPECT_EQ(p.normal.length(), 0.0);

    Polygon q;
    // Calls the reader directly with a null file. The outputs must be cleared before the file
    // pointer is checked, or q would keep its markers when the code is thrown.
    EXPECT_EQ(testcodes::thrownBy([&] {
                  dxfPolylineToAugmentedPolygon(nullptr, 8, q.points, q.data, q.count, q.normal);
              }),
              eFilePointerIsNull);
    EXPECT_EQ(q.points, nullptr);
    EXPECT_EQ(q.count, 0);
}

// Besides the code, each case checks that no partly built polygon is handed over, even when the
// failure comes after several vertices were read.
TEST_P(DxfReaderRefuses, WithItsCode) {
    Polygon p;
    EXPECT_EQ(read(GetParam().content, p), GetParam().code);
    EXPECT_EQ(p.points, nullptr);
    EXPECT_EQ(p.data, nullptr);
    EXPECT_EQ(p.count, 0);
}

namespace {

std::string withVertexGroup(const char* code, const char* value) {
    return text(join({kHead, closedHeader(), {{"0", "VERTEX"}, {code, value}}, vertices(), kTail}));
}

// Cuts the plain file after the given number of lines. An odd number leaves a code without its
// value: 25 lines are 12 whole groups plus the code line "10" of the second vertex.
std::string truncated(std::size_t keepLines) {
    std::istringstream in(plainFile());
    std::string line, out;
    for (std::size_t k = 0; k < keepLines && std::getline(in, line); ++k)
        out += line + "\n";
    return out;
}

} // namespace

// The code depends on where reading stops: a cut before the ENTITIES header counts as no such
// section, a cut within the polyline as a bad file. The flags 9, 17 and 65 are 8, 16 and 64 plus
// the closed bit 1, so these cases are refused for the other bit alone. In
// flags_checked_where_they_stand the first 70 group is 8, without bit 1: the polyline is refused
// there as not closed, and the later 70 group of 1 does not rescue it.
INSTANTIATE_TEST_SUITE_P(
    Files, DxfReaderRefuses,
    ::testing::Values(
        RefusedCase{"no_entities_section",
                    text({{"0", "SECTION"}, {"2", "HEADER"}, {"0", "ENDSEC"}, {"0", "EOF"}}),
                    eEntitiesSectionNotFoundInDxfFile},
        RefusedCase{"name_with_trailing_blank",
                    text(join({{{"0", "SECTION"}, {"2", "ENTITIES "}, {"0", "POLYLINE"}},
                               closedHeader(),
                               vertices(),
                               kTail})),
                    eEntitiesSectionNotFoundInDxfFile},
        RefusedCase{"no_polyline",
                    text({{"0", "SECTION"}, {"2", "ENTITIES"}, {"0", "LINE"}, {"0", "ENDSEC"}}),
                    ePolylineEntityNotFoundInDxfFile},
        RefusedCase{"open", text(join({kHead, {{"70", "0"}}, vertices(), kTail})),
                    ePolylineMustBeClosed},
        RefusedCase{"no_flags", text(join({kHead, {{"66", "1"}}, vertices(), kTail})),
                    ePolylineMustBeClosed},
        RefusedCase{"one_vertex",
                    text(join({kHead, closedHeader(), {{"0", "VERTEX"}, {"10", "1"}}, kTail})),
                    ePolylineMustBeClosed},
        RefusedCase{"polyline_3d", text(join({kHead, {{"70", "9"}}, vertices(), kTail})),
                    e3dPolylineOrMeshNotAllowed},
        RefusedCase{"polygon_mesh", text(join({kHead, {{"70", "17"}}, vertices(), kTail})),
                    e3dPolylineOrMeshNotAllowed},
        RefusedCase{"polyface_mesh", text(join({kHead, {{"70", "65"}}, vertices(), kTail})),
                    e3dPolylineOrMeshNotAllowed},
        RefusedCase{"flags_checked_where_they_stand",
                    text(join({kHead, {{"70", "8"}, {"70", "1"}}, vertices(), kTail})),
                    ePolylineMustBeClosed},
        RefusedCase{"no_seqend", text(join({kHead, closedHeader(), vertices()})), eBadDxfFile},
        RefusedCase{"ends_in_header", text(join({kHead, closedHeader()})), eBadDxfFile},
        RefusedCase{"ends_after_a_code_line", truncated(25), eBadDxfFile},
        RefusedCase{"text_for_a_coordinate", withVertexGroup("10", "one"), eBadDxfFile},
        RefusedCase{"number_with_trailing_text", withVertexGroup("20", "1.5mm"), eBadDxfFile},
        RefusedCase{"not_a_finite_number", withVertexGroup("42", "nan"), eBadDxfFile},
        RefusedCase{"text_for_flags", text(join({kHead, {{"70", "closed"}}, vertices(), kTail})),
                    eBadDxfFile},
        RefusedCase{"code_out_of_range", withVertexGroup("99999999999", "1"), eBadDxfFile},
        RefusedCase{"not_a_dxf_file", "hello\nworld\n", eEntitiesSectionNotFoundInDxfFile},
        RefusedCase{"cut_inside_a_code_line_before_entities",
                    text({{"0", "SECTION"}, {"2", "HEADER"}}) + "  ",
                    eEntitiesSectionNotFoundInDxfFile},
        RefusedCase{"cut_after_the_return_of_a_code_line_before_entities",
                    text({{"0", "SECTION"}, {"2", "HEADER"}}, "\r\n") + "  9\r",
                    eEntitiesSectionNotFoundInDxfFile},
        RefusedCase{"entities_named_only_where_no_section_starts",
                    text(join({{{"0", "SECTION"},
                                {"2", "BLOCKS"},
                                {"0", "BLOCK"},
                                {"2", "Entities"},
                                {"0", "POLYLINE"}},
                               closedHeader(),
                               vertices(),
                               kTail})),
                    eEntitiesSectionNotFoundInDxfFile},
        RefusedCase{"polyline_only_in_a_section_after_entities",
                    text(join({{{"0", "SECTION"},
                                {"2", "ENTITIES"},
                                {"0", "LINE"},
                                {"0", "ENDSEC"},
                                {"0", "SECTION"},
                                {"2", "BLOCKS"},
                                {"0", "POLYLINE"}},
                               closedHeader(),
                               vertices(),
                               kTail})),
                    ePolylineEntityNotFoundInDxfFile},
        RefusedCase{"cut_inside_the_polyline_header", text(kHead) + "7", eBadDxfFile}),
    casenames::ByName());

TEST(DxfReader, AFailureNamesItsCodeAndTheLineWhereReadingStopped) {
    const struct {
        const char* name;
        std::string content;
        // Matters in the last case only, where 3 meets the bulge of the plain file; the others use
        // 8 and fail for their content.
        int approx;
        const char* message;
    } cases[] = {
        {"empty", "", 8,
         "eEntitiesSectionNotFoundInDxfFile at line 1: the file ends before the ENTITIES "
         "section header"},
        {"no polyline", text({{"0", "SECTION"}, {"2", "ENTITIES"}, {"0", "LINE"}, {"0", "ENDSEC"}}),
         8,
         "ePolylineEntityNotFoundInDxfFile at line 8: the ENTITIES section ends without a "
         "POLYLINE"},
        {"cut in the polyline", truncated(25), 8,
         "eBadDxfFile at line 26: the file ends inside the polyline"},
        {"code out of range", withVertexGroup("99999999999", "1"), 8,
         "eBadDxfFile at line 17: a group code beyond the range of int"},
        {"coordinate", withVertexGroup("10", "one"), 8,
         "eBadDxfFile at line 18: a value that is not a finite number"},
        {"flags", text(join({kHead, {{"70", "closed"}}, vertices(), kTail})), 8,
         "eBadDxfFile at line 8: a value that is not an integer"},
        {"open", text(join({kHead, {{"70", "0"}}, vertices(), kTail})), 8,
         "ePolylineMustBeClosed at line 8: the polyline is not closed"},
        {"no flags", text(join({kHead, {{"66", "1"}}, vertices(), kTail})), 8,
         "ePolylineMustBeClosed at line 9: the polyline has no flags"},
        {"one vertex", text(join({kHead, closedHeader(), {{"0", "VERTEX"}, {"10", "1"}}, kTail})),
         8, "ePolylineMustBeClosed at line 20: the polyline has fewer than 2 vertices"},
        {"mesh", text(join({kHead, {{"70", "17"}}, vertices(), kTail})), 8,
         "e3dPolylineOrMeshNotAllowed at line 8: a 3D polyline or a mesh"},
        {"approximation", plainFile(), 3,
         "eApproximationMustBeAtLeastFour at line 46: a bulge needs an approximation of at "
         "least 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Polygon p;
        EXPECT_NE(read(c.content, p, c.approx), 0);
        // The message is fetched by a call without arguments, so it must be compared before the
        // next reading replaces it.
        EXPECT_STREQ(dxfReaderMessage(), c.message);
    }
    Polygon none;
    EXPECT_NE(readOpen(nullptr, none, 8), 0);
    EXPECT_STREQ(dxfReaderMessage(), "eFilePointerIsNull at line 0: no file");
    // A call that succeeds leaves no message behind.
    Polygon p;
    // Runs after the failures above on purpose, so there is an old message to be cleared.
    ASSERT_EQ(read(plainFile(), p), 0);
    EXPECT_STREQ(dxfReaderMessage(), "");
}

// The seed files of the reader's fuzz target that stand for the cases above, read as files.
TEST(DxfReader, ReadsItsSeedFilesAsTheCasesAbove) {
    // The folder comes from the environment; without the variable the seeds are looked for below
    // the working directory.
    const char* data = std::getenv("FACETRIX_TEST_DATA");
    const std::string seeds = std::string(data ? data : ".") + "/dxf_seeds/";
    const struct {
        const char* file;
        int code;
        // Stays empty for files that are refused, which then makes the test expect a count of 0.
        std::vector<Point3d> points;
    } cases[] = {
        {"entities_named_in_tables_and_blocks.dxf", 0, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
        {"byte_order_mark.dxf", 0, {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}}},
        {"codes_scanned_as_integers.dxf", 0, {{3, 4, 0}, {5, 0, 0}, {0, 6, 0}}},
        {"cut_inside_a_code_line.dxf", eEntitiesSectionNotFoundInDxfFile, {}},
        {"polyline_only_in_a_block_after_entities.dxf", ePolylineEntityNotFoundInDxfFile, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Polygon p;
        // A seed that cannot be opened gives -1, which matches none of the codes, and ends the
        // test here.
        ASSERT_EQ(readFile(seeds + c.file, p), c.code);
        ASSERT_EQ(p.count, int(c.points.size()));
        // Exact comparison is possible because the expected coordinates are small whole numbers,
        // which a double holds without rounding.
        for (int i = 0; i < p.count; ++i)
            EXPECT_EQ((p.points[i] - c.points[size_t(i)]).length(), 0.0) << "point " << i;
    }
}

TEST(DxfReader, ABulgeNeedsAnApproximationOfAtLeastFour) {
    Polygon p;
    // The same file is read elsewhere with 6 and 8, so it is the 3 that causes the refusal.
    EXPECT_EQ(read(plainFile(), p, 3), eApproximationMustBeAtLeastFour);
    EXPECT_EQ(p.points, nullptr);
    // Without a bulge the approximation is not used.
    Polygon q;
    // Two vertices are the fewest a polyline may have. Each gives only one coordinate, and that
    // too is accepted.
    EXPECT_EQ(read(text(join({kHead,
                              closedHeader(),
                              {{"0", "VERTEX"}, {"10", "1"}, {"0", "VERTEX"}, {"20", "1"}},
                              kTail})),
                   q, 3),
              0);
    EXPECT_EQ(q.count, 2);
}

TEST(DxfReader, ReadsBackAClosedPolylineOfOurWriter) {
    dxftest::ScratchFolder folder;
    const std::string file = folder.file("profile.dxf");
    Body b = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    Edge* e = b.faceList()->edgeLoop();
    // The four sides of one box face. The writer needs an edge for each side, but the coordinates
    // come from the points array, which does not match the box at all.
    Edge* edges[4] = {e, e->next(), e->next()->next(), e->prev()};
    Point3d points[4] = {Point3d(0, 0, 0), Point3d(3, 0, 0), Point3d(3, 2, 0),
                         Point3d(0.1, 2.5, 0)};
    double bulges[4] = {0.0, -0.75, 0.0, 0.3};
    {
        OutputToDxfFileCallback w(file.c_str());
        double straight[2] = {0.0, 0.0};
        // Makes the reader pass over an entity of another type inside ENTITIES before it reaches
        // the polyline.
        w.outputPolyline(edges, points, straight, 2, 0, 1); // a LINE before it
        w.outputPolyline(edges, points, bulges, 4, 1, 1);
        // The file has to be closed before it is read back, since buffered output and the closing
        // groups may not be on disk until then.
        w.close();
    }
    Polygon p;
    ASSERT_EQ(readFile(file, p), 0);
    ASSERT_EQ(p.count, 4);
    for (int i = 0; i < 4; ++i) {
        // Equality without tolerance: 0.1 has no exact binary form, so the writer must print
        // enough digits for the reader to recover the same double.
        EXPECT_EQ(p.points[i].x, points[i].x);
        EXPECT_EQ(p.points[i].y, points[i].y);
        EXPECT_EQ(p.points[i].z, 0.0);
        // A null datum stands for bulge 0, so the straight sides 0 and 2 and the arcs -0.75 and
        // 0.3 can be compared alike.
        EXPECT_EQ(p.data[i] ? p.data[i]->mBulge : 0.0, bulges[i]);
    }
}

// Files written by ezdxf in several DXF versions, with and without elevation and extrusion,
// with bulges; the points must match ezdxf's own object-to-world mapping.
TEST(DxfReader, ReadsClosedPolylinesOfAnOutsideWriter) {
    dxftest::ScratchFolder folder;
    const char* data = std::getenv("FACETRIX_TEST_DATA");
    const std::string script = std::string(data ? data : ".") + "/write_polylines.py";
    // Prefers the system's interpreter, where distribution packages are installed; another python3
    // earlier in the PATH might not find ezdxf.
    const std::string python = dxftest::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const std::string log = folder.file("log.txt");
    // The script gets the scratch folder as its argument, and its output and errors go to the log,
    // which is shown on failure. An ezdxf that cannot be imported therefore fails the test instead
    // of skipping it.
    ASSERT_EQ(
        std::system(
            (python + " '" + script + "' '" + folder.path() + "' > '" + log + "' 2>&1").c_str()),
        0)
        << dxftest::readText(log);
    std::ifstream manifest(folder.file("manifest.txt"));
    std::string kind, name;
    int files = 0;
    // Each record starts with a kind and a name. The body must consume the whole record before the
    // next round, or the following kind would be read from leftover numbers.
    while (manifest >> kind >> name) {
        ++files;
        Polygon p;
        const int code = readFile(folder.file(name + ".dxf"), p);
        if (kind == "error") {
            // An error record holds just the expected code, which is read before the continue.
            int expected = 0;
            manifest >> expected;
            EXPECT_EQ(code, expected) << name;
            continue;
        }
        int count = 0;
        Vector3d n;
        // Other records go on with the vertex count and the normal, followed by x, y, z and the
        // bulge for each vertex.
        manifest >> count >> n.x >> n.y >> n.z;
        ASSERT_EQ(code, 0) << name;
        // Must stop the test on a mismatch, because the loop below indexes the polygon's arrays by
        // the manifest's count.
        ASSERT_EQ(p.count, count) << name;
        EXPECT_NEAR((p.normal - n).length(), 0.0, 1e-12) << name;
        for (int i = 0; i < count; ++i) {
            Point3d q;
            double bulge = 0.0;
            manifest >> q.x >> q.y >> q.z >> bulge;
            // The points allow for rounding, as both sides compute the mapping to world
            // coordinates. The bulge is passed through unchanged and has to match exactly.
            EXPECT_NEAR((p.points[i] - q).length(), 0.0, 1e-9) << name << " point " << i;
            EXPECT_EQ(p.data[i] ? p.data[i]->mBulge : 0.0, bulge) << name << " point " << i;
        }
    }
    // Without this count an empty or cut manifest would end the loop early and the test would pass
    // with little or nothing compared.
    EXPECT_EQ(files, 39);
}
