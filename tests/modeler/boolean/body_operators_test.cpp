// The operator forms: which operands they consume, what they forward to, and the two members
// that are declared but not implemented.
#include <cmath>
#include <string>
#include <ostream>
#include <gtest/gtest.h>
#include "facetrix.h"
#include "body_fixtures.h"
#include "solid_checks.h"
#include "thrown_code.h"
#include "case_names.h"

using namespace Facetrix;
using solidchecks::checkBody;
using testcodes::thrownBy;

namespace {

// Boxes [0,2]^3 and [1,3]^3: union 15, difference 7, intersection 1.
Body boxA() {
    return Body::box(Point3d(0, 0, 0), Vector3d(2, 2, 2));
}
// Overlaps boxA in the cube [1,2]^3, so with two volumes of 8 the union is 8 + 8 - 1 = 15 and the
// difference 8 - 1 = 7.
Body boxB() {
    return Body::box(Point3d(1, 1, 1), Vector3d(2, 2, 2));
}

// One operator form per row. Wrapping each form in a function of the same signature lets a single
// test body cover both the binary and the compound operators.
struct BinaryCase {
    const char* name;
    Body (*apply)(Body& a, const Body& b); // returns the result, leaving a as the form leaves it
    bool resultInA;                        // the compound forms leave the result in a
    double volume;
};

// Test lists show the case by its name.
using casenames::operator<<;

class BodyBinaryOperators : public ::testing::TestWithParam<BinaryCase> {};

TEST_P(BodyBinaryOperators, ForwardToTheEngineAndConsumeTheOperand) {
    const BinaryCase& c = GetParam();
    Body a = boxA();
    // Declared const on purpose: the operators take their right operand by const reference and
    // still empty it, which the two checks after the call pin down.
    const Body b = boxB();
    Body r = c.apply(a, b);
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(b.vertexList(), nullptr);
    // A binary form hands its result back in r and must leave a empty. A compound form keeps the
    // result in a, and r is then the empty Body its lambda returns.
    const Body& result = c.resultInA ? a : r;
    if (c.resultInA)
        EXPECT_TRUE(r.isNull());
    else
        EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(checkBody(result, 2));
    EXPECT_NEAR(result.volume(), c.volume, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, BodyBinaryOperators,
    ::testing::Values(BinaryCase{"Plus", [](Body& a, const Body& b) { return a + b; }, false, 15.0},
                      BinaryCase{"Minus", [](Body& a, const Body& b) { return a - b; }, false, 7.0},
                      BinaryCase{"Times", [](Body& a, const Body& b) { return a * b; }, false, 1.0},
                      BinaryCase{"PlusAssign",
                                 [](Body& a, const Body& b) {
                                     a += b;
                                     return Body();
                                 },
                                 true, 15.0},
                      BinaryCase{"MinusAssign",
                                 [](Body& a, const Body& b) {
                                     a -= b;
                                     return Body();
                                 },
                                 true, 7.0},
                      BinaryCase{"TimesAssign",
                                 [](Body& a, const Body& b) {
                                     a *= b;
                                     return Body();
                                 },
                                 true, 1.0}),
    casenames::ByName());

TEST(BodyOperators, BodyMinusItselfIsEmptyAndFreesIt) {
    Body a = boxA();
    // Both operands are the same object here, so consuming the right operand also consumes the
    // left one. The body must be released once and the result be empty.
    Body r = a - a;
    EXPECT_TRUE(r.isNull());
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(a.vertexList(), nullptr);
}

TEST(BodyOperators, BodyPlusItselfGivesItsContent) {
    Body a = boxA();
    // The union of a body with itself counts its content once: the volume stays 2 * 2 * 2 = 8, not
    // 16, and the six faces are those of the one box.
    Body r = a + a;
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(r.faceCount(), 6);
    EXPECT_NEAR(r.volume(), 8.0, 1e-12);
}

TEST(BodyOperators, UnaryMinusTwiceGivesThePlainBodyBack) {
    Body a = boxA();
    Body complement = -a;
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(complement.isNegated());
    // The complement has the same boundary turned inside out, so the box's volume of 8 comes back
    // with its sign reversed.
    EXPECT_NEAR(complement.volume(), -8.0, 1e-12);
    // Unary minus consumes its operand like the binary forms do, so each negation moves the
    // content on and leaves the source null.
    Body plain = -complement;
    EXPECT_TRUE(complement.isNull());
    EXPECT_FALSE(plain.isNegated());
    EXPECT_TRUE(checkBody(plain, 2));
}

TEST(BodyOperators, PointAndBodyTestsLeaveBothUnchanged) {
    const Body a = boxA();
    const Body b = boxB();
    // These are overloaded operators, not logical ands: a body with a point gives the point's
    // location and a body with a body gives their relation. Both sides are evaluated, without
    // short circuit.
    EXPECT_EQ(a && Point3d(0.5, 0.5, 0.5), eInside);
    EXPECT_EQ(a && Point3d(5, 5, 5), eOutside);
    EXPECT_EQ(a && b, eInterfering);
    // Unlike the arithmetic forms, the tests must not consume anything, so both boxes still need
    // their 6 faces and 8 vertices.
    for (const Body* x : {&a, &b}) {
        EXPECT_EQ(x->faceCount(), 6);
        EXPECT_EQ(x->vertexCount(), 8);
        EXPECT_TRUE(checkBody(*x, 2));
    }
}

TEST(BodyOperators, PlaneOperatorsCutTheBody) {
    const Plane half(Vector3d(0, 0, 1), -1.0); // keeps z <= 1
    Body a = boxA();
    a -= half;
    // Half of the box's height of 2 remains: 2 * 2 * 1 = 4.
    EXPECT_NEAR(a.volume(), 4.0, 1e-9);
    Body b = boxA();
    // The binary form moves the cut body into its result and empties b, while the compound form
    // above leaves the result in a.
    Body cut = b - half;
    EXPECT_TRUE(b.isNull());
    EXPECT_NEAR(cut.volume(), 4.0, 1e-9);
    EXPECT_TRUE(checkBody(cut, 2));
}

TEST(BodyOperators, TransformOperatorsMoveTheBody) {
    const Transf3d t = Transf3d::translation(Vector3d(10, 0, 0));
    Body a = boxA();
    a *= t;
    EXPECT_NEAR(a.interval().lower.x, 10.0, 1e-6);
    // Starts from the body already moved by 10, so the lower x goes from 10 to 20. The compound
    // form kept the body in a; this one empties it.
    Body moved = a * t;
    EXPECT_TRUE(a.isNull());
    EXPECT_NEAR(moved.interval().lower.x, 20.0, 1e-6);
    EXPECT_NEAR(moved.volume(), 8.0, 1e-9);
}

TEST(BodyOperators, FilletAndChamferPrintTheirLineAndThrow) {
    Body a = boxA();
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(a.fillet(nullptr, 0, 1.0, 4), ErrorCode);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "\nThe Body::fillet() method is not yet implemented\n");
    Edge* edges[1] = {a.faceList()->edgeLoop()};
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(thrownBy([&] { a.chamfer(edges, 1, 0.1, 0.2); }), eNotYetImplemented);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "\nThe Body::chamfer() method is not yet implemented\n");
    EXPECT_EQ(a.faceCount(), 6);
}

} // namespace
