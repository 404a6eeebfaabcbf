// The steps that every input method shares.
#include "construction/shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "turns.h"

namespace {

using construction::Accept;
using construction::ApplyClosedTest;
using construction::ShapeType;
using construction::ReduceDegrees;
using construction::SetExtent;
using construction::Shape;
using construction::ToRadians;


// Tests the shared steps one at a time on bare Shape values: degrees to radians, reduction to one
// turn, the extent between two angles, the test for a closed shape, and final acceptance. The
// order of two of them matters: SetExtent gives 0 for equal angles, and ApplyClosedTest then turns
// that 0 into a full turn. Accept returns an optional that is empty when the shape is refused.
TEST(ToRadians, UsesFullPrecisionPi) {
  EXPECT_EQ(ToRadians(180), kPi);
  EXPECT_EQ(ToRadians(90), kPi / 2);
  EXPECT_EQ(ToRadians(360), 6.283185307179586);
  EXPECT_EQ(ToRadians(-45), -kPi / 4);
}

struct ReduceCase {
  double degrees, reduced;
};

void PrintTo(const ReduceCase& c, std::ostream* os) { *os << c.degrees; }

class ReduceDegreesTest : public testing::TestWithParam<ReduceCase> {};

TEST_P(ReduceDegreesTest, LandsInZeroTo360) {
  EXPECT_EQ(ReduceDegrees(GetParam().degrees), GetParam().reduced);
}

// Whole turns are taken off and a negative rest gets 360 added: -720.25 leaves -0.25, which
// becomes 359.75. The value 3.6e6 + 30 is ten thousand turns and 30 degrees.
INSTANTIATE_TEST_SUITE_P(Degrees, ReduceDegreesTest,
                         testing::Values(ReduceCase{-90, 270}, ReduceCase{360, 0},
                                         ReduceCase{720, 0}, ReduceCase{370, 10}, ReduceCase{0, 0},
                                         ReduceCase{-360, 0}, ReduceCase{359.5, 359.5},
                                         ReduceCase{-720.25, 359.75}, ReduceCase{3.6e6 + 30, 30},
                                         // -1e-20 + 360 rounds to 360, which is never given.
                                         ReduceCase{-1e-20, 0}));

TEST(SetExtent, RunsCounterClockwiseFromStartToEnd) {
  Shape s;
  SetExtent(s, 0, kPi / 2);
  EXPECT_EQ(s.sa, 0);
  EXPECT_EQ(s.da, kPi / 2);
  // The end lies before the start, so a turn is added: 0 - pi / 2 + 2pi = 3pi / 2.
  SetExtent(s, kPi / 2, 0);
  EXPECT_EQ(s.sa, kPi / 2);
  EXPECT_DOUBLE_EQ(s.da, 3 * kPi / 2);
  // Equal angles give no extent here, not a full turn.
  SetExtent(s, 1, 1);
  EXPECT_EQ(s.da, 0);
}

struct ClosedCase {
  double da;
  bool closed;
};

void PrintTo(const ClosedCase& c, std::ostream* os) { *os << "da " << c.da; }

class ClosedTest : public testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedTest, NothingOrAFullTurnIsTheWholeShape) {
  Shape s;
  s.da = GetParam().da;
  ApplyClosedTest(s);
  EXPECT_EQ(s.closed, GetParam().closed);
  // A closed shape gets exactly a full turn, so 2pi - 5e-11 is replaced; an open one keeps its
  // extent untouched.
  EXPECT_EQ(s.da, GetParam().closed ? 6.283185307179586 : GetParam().da);
}

// The tolerance applies on both sides of 0 and of 2pi: 5e-11 away still counts as closed, 2e-10
// away does not.
INSTANTIATE_TEST_SUITE_P(Extents, ClosedTest,
                         testing::Values(ClosedCase{0, true}, ClosedCase{5e-11, true},
                                         ClosedCase{-5e-11, true}, ClosedCase{2e-10, false},
                                         ClosedCase{kPi, false}, ClosedCase{2 * kPi - 5e-11, true},
                                         ClosedCase{2 * kPi + 5e-11, true},
                                         ClosedCase{2 * kPi - 2e-10, false}));

struct RadiiCase {
  double r, ri;
  bool ring, accepted;
};

void PrintTo(const RadiiCase& c, std::ostream* os) {
  *os << (c.ring ? "ring r " : "r ") << c.r << " ri " << c.ri;
}

class AcceptRadii : public testing::TestWithParam<RadiiCase> {};

TEST_P(AcceptRadii, NeedsARealRadiusAndASmallerInnerOne) {
  Shape s;
  s.r = GetParam().r;
  s.ri = GetParam().ri;
  EXPECT_EQ(Accept(s, ShapeType{.ring = GetParam().ring}).has_value(), GetParam().accepted);
}

// The limit of 1e-10 is itself refused, for the radius and, in a ring, for the inner radius. Equal
// radii are refused too, as the ring would have no width.
INSTANTIATE_TEST_SUITE_P(
    Radii, AcceptRadii,
    testing::Values(RadiiCase{2e-10, 0, false, true}, RadiiCase{1e-10, 0, false, false},
                    RadiiCase{-5, 0, false, false}, RadiiCase{10, 4, true, true},
                    RadiiCase{10, 10, true, false}, RadiiCase{4, 10, true, false},
                    RadiiCase{10, 1e-10, true, false}, RadiiCase{10, 0, true, false},
                    RadiiCase{10, -4, true, false}));

// Any of the eight values, made infinite or NaN, refuses the shape.
class AcceptNonFinite : public testing::TestWithParam<double Shape::*> {};

TEST_P(AcceptNonFinite, RefusesTheShape) {
  for (double bad :
       {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()}) {
    Shape s;
    s.r = 10;
    s.ri = 4;
    s.*GetParam() = bad;
    EXPECT_FALSE(Accept(s, ShapeType{.arc = true, .ring = true})) << bad;
  }
}

INSTANTIATE_TEST_SUITE_P(Fields, AcceptNonFinite,
                         testing::Values(&Shape::x, &Shape::y, &Shape::r, &Shape::h, &Shape::ka,
                                         &Shape::sa, &Shape::da, &Shape::ri));

TEST(Accept, IgnoresTheInnerRadiusOfAPlainShape) {
  Shape s;
  s.r = 10;
  s.ri = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(Accept(s, ShapeType{}));
}

}  // namespace
