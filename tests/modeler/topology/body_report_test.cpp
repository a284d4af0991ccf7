// The body report: the order of its sections and the numbers it gives the entities.
#include <gtest/gtest.h>
#include <string>
#include "facetrix.h"
#include "dump_capture.h"
#include "body_fixtures.h"
#include "solid_checks.h"
#include "thrown_code.h"

using namespace Facetrix;

TEST(BodyReport, SurfacesComeBetweenTheVerticesAndTheFaces) {
    Body prism = fixtures::makeCylinderPrism(4);
    // The lambda prints into the FILE handed to it, and the text comes back as a string that can
    // be searched by position.
    const std::string s = fixtures::captured([&](FILE* f) { prism.print(f); });
    EXPECT_NE(s.find("Surface count =   1\n"), std::string::npos);
    const size_t lastVertex = s.find("Vertex[ 8]");
    const size_t surface = s.find("\n\nCylinderSurface[ 1]:");
    const size_t firstFace = s.find("Face[1]: ");
    // npos is the largest size_t, so without these checks a missing section could still satisfy
    // the order comparisons below.
    ASSERT_NE(lastVertex, std::string::npos);
    ASSERT_NE(surface, std::string::npos);
    ASSERT_NE(firstFace, std::string::npos);
    EXPECT_LT(lastVertex, surface);
    EXPECT_LT(surface, firstFace);
    EXPECT_EQ(s.substr(firstFace - 2, 2), "\n\n");
    EXPECT_NE(s.find("Face[2]: "), std::string::npos);
    EXPECT_NE(s.find("  surface=1"), std::string::npos);
}

TEST(BodyReport, NumbersEveryEntityFromOneInListOrder) {
    Body cube = fixtures::makeCube();
    // The text is dropped on purpose: printing leaves its numbers behind in the entities, and
    // those are what the loops read.
    fixtures::captured([&](FILE* f) { cube.print(f); });
    int number = 0;
    for (Face* f = cube.faceList(); f; f = f->next())
        EXPECT_EQ(f->mpAux, reinterpret_cast<void*>(static_cast<intptr_t>(++number)));
    // Edge numbers run on from one face to the next instead of restarting, so the last of six
    // loops of four ends at 24.
    number = 0;
    for (Face* f = cube.faceList(); f; f = f->next())
        for (Edge* e : fixtures::loop(f))
            EXPECT_EQ(e->mpAux, reinterpret_cast<void*>(static_cast<intptr_t>(++number)));
    EXPECT_EQ(number, 24);
    number = 0;
    // Vertices carry their number in mIndex, whereas faces and edges hold it as an integer cast
    // into the mpAux pointer.
    for (Vertex* v = cube.vertexList(); v; v = v->next())
        EXPECT_EQ(v->mIndex, ++number);
}

TEST(BodyReport, AnEmptyBodySaysSoAndStops) {
    Body empty;
    const std::string s = fixtures::captured([&](FILE* f) { empty.print(f); });
    const std::string head = "\nBody ", tail = ":    <The body is null>\n\n";
    // This guards the unsigned subtractions below against wrapping and leaves at least one
    // character for the address.
    ASSERT_GT(s.size(), head.size() + tail.size());
    EXPECT_EQ(s.substr(0, head.size()), head);
    EXPECT_EQ(s.substr(s.size() - tail.size()), tail);
    const std::string address = s.substr(head.size(), s.size() - head.size() - tail.size());
    // The address is expected in lower-case hexadecimal without a 0x prefix, since an x would be
    // found here.
    EXPECT_EQ(address.find_first_not_of("0123456789abcdef"), std::string::npos) << address;
}
