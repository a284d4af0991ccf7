// The DXF file-name rule and the bulge helpers.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include "facetrix.h"
#include "thrown_code.h"

using namespace Facetrix;
using testcodes::thrownBy;

// The match needs the dot as well as the letters, so "dxf" becomes "dxf.dxf" while ".dxf" stays.
// An existing extension keeps its case.
TEST(AppendDxfExtension, AppendsUnlessTheNameEndsInDxfOfAnyCase) {
    struct {
        const char* name;
        const char* result;
    } cases[] = {{"part", "part.dxf"},
                 {"part.DXF", "part.DXF"},
                 {"part.Dxf", "part.Dxf"},
                 {"part.dx", "part.dx.dxf"},
                 {".dxf", ".dxf"},
                 {"dxf", "dxf.dxf"},
                 {"", ".dxf"}};
    for (auto& c : cases) {
        char buffer[64];
        appendDxfExtension(c.name, buffer);
        EXPECT_STREQ(buffer, c.result) << c.name;
        // The string overload must agree with the buffer version for the same name.
        EXPECT_EQ(appendDxfExtension(std::string(c.name)), c.result);
    }
}

TEST(AppendDxfExtension, LongNamesNeedNoFixedBuffer) {
    const std::string name(600, 'n');
    EXPECT_EQ(appendDxfExtension(name), name + ".dxf");
    char small[8];
    // "longname.dxf" takes 12 characters plus the terminator, so 13 bytes just fit and 8 do not.
    // The failing call must also leave an empty string in the buffer, not a cut-off name.
    EXPECT_EQ(thrownBy([&] { appendDxfExtension("longname", small, sizeof small); }), eBadInput);
    EXPECT_STREQ(small, "");
    char fits[13];
    appendDxfExtension("longname", fits, sizeof fits);
    EXPECT_STREQ(fits, "longname.dxf");
}

// From a to b is a quarter turn about c, so the bulge is tan(90°/4), about 0.414, and the reverse
// direction flips its sign. For a half turn both arcs are equally long, so the sign is left open.
TEST(ArcToBulge, IsTheTangentOfAQuarterOfTheShorterArcsAngle) {
    const Point2d c(1, 1), a(2, 1), b(1, 2), opposite(0, 1);
    EXPECT_NEAR(arcToBulge(a, b, c), std::tan(kPi / 8), 1e-12);
    EXPECT_NEAR(arcToBulge(b, a, c), -std::tan(kPi / 8), 1e-12);
    EXPECT_NEAR(std::fabs(arcToBulge(a, opposite, c)), 1.0, 1e-6);
    EXPECT_EQ(arcToBulge(a, a, c), 0.0);
}

TEST(BulgeToCircle, GivesTheArcsCircleBack) {
    Point2d centre;
    double radius;
    bulgeToCircle(Point2d(0, 0), Point2d(2, 0), 1.0, centre, radius);
    EXPECT_NEAR(centre.x, 1.0, 1e-12);
    EXPECT_NEAR(centre.y, 0.0, 1e-12);
    EXPECT_NEAR(radius, 1.0, 1e-12);
    const Point2d c(1, 1), a(2, 1), b(1, 2);
    bulgeToCircle(a, b, arcToBulge(a, b, c), centre, radius);
    EXPECT_NEAR(centre.x, 1.0, 1e-12);
    EXPECT_NEAR(centre.y, 1.0, 1e-12);
    EXPECT_NEAR(radius, 1.0, 1e-12);
    // A clockwise arc is reported by a negative radius.
    bulgeToCircle(b, a, arcToBulge(b, a, c), centre, radius);
    EXPECT_NEAR(radius, -1.0, 1e-12);
    // A zero bulge, even a negative zero, has no circle and yields zeros. The radius was -1
    // before, so the call has to write its outputs.
    bulgeToCircle(a, b, -0.0, centre, radius);
    EXPECT_EQ(centre.x, 0.0);
    EXPECT_EQ(radius, 0.0);
}
