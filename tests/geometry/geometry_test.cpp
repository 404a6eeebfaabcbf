/*
 * Pins the numeric behaviour of the geometry functions: directions, turned points, distances, the
 * near-equality bound and the circle through three points. The table-driven tests share one
 * pattern: a struct holds a case's inputs and expected results, an empty fixture passes it as the
 * parameter, and the test body checks one case at a time. Tolerances differ on purpose, as some
 * expected values depend on constants shortened to 14 decimals and a looser check would not notice
 * a change to them.
 */
#include "geometry/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

namespace {

// Pi to full double precision, unlike the shortened constants whose effect some cases expect.
constexpr double kPi = std::numbers::pi;

struct AngleCase {
  double dx, dy, expected;
};
// GoogleTest finds this through the namespace of the struct and shows it in place of the raw bytes
// when a case fails.
void PrintTo(const AngleCase& c, std::ostream* os) { *os << "(" << c.dx << ", " << c.dy << ")"; }

class VectorAngleTest : public testing::TestWithParam<AngleCase> {};

TEST_P(VectorAngleTest, GivesTheDirectionInRadians) {
  const AngleCase& c = GetParam();
  // Allows four units in the last place, which near zero means practically exactly 0. For (0, -1)
  // that is tight enough to tell the shortened full turn from 2 * kPi, which would be about seven
  // units off.
  EXPECT_DOUBLE_EQ(VectorAngle(c.dx, c.dy), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, VectorAngleTest,
    testing::Values(AngleCase{0, 0, 0},                      // zero vector
                    AngleCase{1e-15, -5e-15, 0},             // below the zero-vector bound
                    AngleCase{1, -1e-11, 0},                 // just below the axis counts as 0
                    AngleCase{1, -2e-10, 6.28318530697958},  // shortened full turn added
                    AngleCase{-1, 0, kPi}, AngleCase{0, 1, kPi / 2}, AngleCase{1, 1, kPi / 4},
                    AngleCase{0, -1, 4.7123889803846835}));  // 6.28318530717958 - pi/2

// These angles are negative by more than the amount that counts as 0, so a full turn is added:
// -1e-9 must give about 6.283185306, still under 2 * kPi.
TEST(VectorAngle, StaysBelowAFullTurn) {
  for (double dy : {-1e-9, -1e-6, -1e-3}) {
    const double a = VectorAngle(1, dy);
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, 2 * kPi);
  }
}

TEST(RotatePoint, UsesTheShortenedPi) {
  double rx = 0, ry = 0;
  RotatePoint(1, 0, 0, 0, 90, rx, ry);
  // 90 degrees falls about 1.6e-15 short of pi/2 with pi written to 14 decimals.
  EXPECT_NEAR(rx, 1.6155445744325867e-15, 1e-20);
  EXPECT_DOUBLE_EQ(ry, 1.0);
}

TEST(RotatePoint, TurnsAboutTheCentre) {
  double rx = 0, ry = 0;
  // The offset from the centre, (1, 0), turns into (-1, 0), and adding the centre (1, 1) back
  // gives (0, 1). A centre away from the origin shows whether it is both subtracted and added.
  RotatePoint(2, 1, 1, 1, 180, rx, ry);
  EXPECT_NEAR(rx, 0.0, 1e-14);
  EXPECT_NEAR(ry, 1.0, 1e-14);
}

TEST(RotatePoint, TurningBackRestoresThePointAndKeepsTheDistance) {
  double rx = 0, ry = 0, bx = 0, by = 0;
  RotatePoint(7, -3, 2, 5, 37.5, rx, ry);
  EXPECT_NEAR(PointDist(rx, ry, 2, 5), PointDist(7, -3, 2, 5), 1e-12);
  RotatePoint(rx, ry, 2, 5, -37.5, bx, by);
  EXPECT_NEAR(bx, 7, 1e-12);
  EXPECT_NEAR(by, -3, 1e-12);
}

// The angle is in radians here, while RotatePoint takes degrees. In the second check the offset
// (2, 1) turns by half a turn into (-2, -1), so y becomes 1 - 1 = 0.
TEST(RotatedY, IsTheYOfTheTurnedPoint) {
  EXPECT_DOUBLE_EQ(RotatedY(1, 0, 0, 0, kPi / 2), 1.0);
  EXPECT_NEAR(RotatedY(3, 2, 1, 1, kPi), 0.0, 1e-14);
}

TEST(PointDist, IsEuclidean) {
  EXPECT_DOUBLE_EQ(PointDist(0, 0, 3, 4), 5.0);
  EXPECT_DOUBLE_EQ(PointDist(-1, -1, -1, -1), 0.0);
}

TEST(NearlyEqual, CountsTheBoundAsEqual) {
  EXPECT_TRUE(NearlyEqual(0, 1e-10));
  EXPECT_TRUE(NearlyEqual(1e-10, 0));
  EXPECT_TRUE(NearlyEqual(5, 5));
  EXPECT_FALSE(NearlyEqual(0, 2e-10));
  // 1 + 1e-10 rounds to 1 + 1.0000000827e-10, just past the bound.
  EXPECT_FALSE(NearlyEqual(1, 1 + 1e-10));
  EXPECT_TRUE(NearlyEqual(1, 1 + 0.9e-10));
}

// Two points that give the line, the point to measure from, and the expected distance.
struct LineCase {
  double x1, y1, x2, y2, x, y, expected;
};
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << "line (" << c.x1 << ", " << c.y1 << ")-(" << c.x2 << ", " << c.y2 << ") point (" << c.x
      << ", " << c.y << ")";
}

class PointLineDistTest : public testing::TestWithParam<LineCase> {};

TEST_P(PointLineDistTest, MeasuresAcrossTheLine) {
  const LineCase& c = GetParam();
  EXPECT_NEAR(PointLineDist(c.x1, c.y1, c.x2, c.y2, c.x, c.y), c.expected, 1e-12);
}

// The distance is to the endless line, not the segment: (-2, 9) lies beyond the end (1, 5), which
// is 5 away, yet 3 is expected. Without a direction the line counts as horizontal, so (5, 3) gives
// 3 and not the distance to the point, about 5.83.
INSTANTIATE_TEST_SUITE_P(Lines, PointLineDistTest,
                         testing::Values(LineCase{0, 0, 10, 0, 5, 3, 3},
                                         LineCase{0, 0, 0, 0, 5, 3, 3},  // no direction
                                         LineCase{0, 0, 10, 10, 10, 0, std::sqrt(50.0)},
                                         LineCase{1, 1, 1, 5, -2, 9, 3}));

struct CircleCase {
  double x1, y1, x2, y2, x3, y3;
  // The arc runs counterclockwise from sa to ea, whichever way the points were given; ea may be
  // smaller than sa when it crosses the zero direction.
  double cx, cy, r, sa, ea;
  // True when points 1, 2, 3 follow each other counterclockwise. For (-1, 0), (0, 1), (1, 0) it is
  // false, and the arc starts at point 3: sa is 0 and ea is pi.
  bool ccw;
};
void PrintTo(const CircleCase& c, std::ostream* os) {
  *os << "(" << c.x1 << ", " << c.y1 << ") (" << c.x2 << ", " << c.y2 << ") (" << c.x3 << ", "
      << c.y3 << ")";
}

class CircleBy3PointsTest : public testing::TestWithParam<CircleCase> {};

TEST_P(CircleBy3PointsTest, FindsTheCircleAndTheArcThroughPoint2) {
  const CircleCase& c = GetParam();
  // The outputs start at values that no case expects, and ccw at the opposite of the expected one,
  // so an output left unwritten fails the test.
  double cx = 9, cy = 9, r = 9, sa = 9, ea = 9;
  bool ccw = !c.ccw;
  ASSERT_TRUE(CircleBy3Points(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, cx, cy, r, sa, ea, ccw));
  EXPECT_NEAR(cx, c.cx, 1e-12);
  EXPECT_NEAR(cy, c.cy, 1e-12);
  EXPECT_NEAR(r, c.r, 1e-12);
  EXPECT_NEAR(sa, c.sa, 1e-12);
  EXPECT_NEAR(ea, c.ea, 1e-12);
  EXPECT_EQ(ccw, c.ccw);
}

INSTANTIATE_TEST_SUITE_P(Circles, CircleBy3PointsTest,
                         testing::Values(CircleCase{1, 0, 0, 1, -1, 0, 0, 0, 1, 0, kPi, true},
                                         CircleCase{-1, 0, 0, 1, 1, 0, 0, 0, 1, 0, kPi, false},
                                         // The arc passes through 3pi/2, over the zero direction.
                                         CircleCase{1, 0, 0, -1, -1, 0, 0, 0, 1, kPi, 0, false},
                                         CircleCase{2, 1, 1, 2, 0, 1, 1, 1, 1, 0, kPi, true}));

TEST(CircleBy3Points, EveryPointLiesOnTheCircleAndPoint2OnTheArc) {
  const double p[3][2] = {{4, 1}, {-2, 3.5}, {-1, -6}};
  double cx, cy, r, sa, ea;
  bool ccw;
  ASSERT_TRUE(CircleBy3Points(p[0][0], p[0][1], p[1][0], p[1][1], p[2][0], p[2][1], cx, cy, r, sa,
                              ea, ccw));
  for (const auto& q : p) EXPECT_NEAR(PointDist(cx, cy, q[0], q[1]), r, 1e-12);
  // An arc over the zero direction gives a negative difference: from pi to 0 it is -pi, and a full
  // turn makes it pi. Point 2 is measured from the same start, so the two can be compared
  // directly.
  double extent = ea - sa;
  if (extent < 0) extent += 2 * kPi;
  double through = VectorAngle(p[1][0] - cx, p[1][1] - cy) - sa;
  if (through < 0) through += 2 * kPi;
  EXPECT_LE(through, extent);
  // ccw tells whether the arc starts at point 1.
  EXPECT_NEAR(ccw ? sa : ea, VectorAngle(p[0][0] - cx, p[0][1] - cy), 1e-12);
}

struct DegenerateCase {
  const char* name;
  double x1, y1, x2, y2, x3, y3;
};
void PrintTo(const DegenerateCase& c, std::ostream* os) { *os << c.name; }

class CircleBy3PointsFails : public testing::TestWithParam<DegenerateCase> {};

TEST_P(CircleBy3PointsFails, LeavesZerosInEveryOutput) {
  const DegenerateCase& c = GetParam();
  // Nonzero starting values prove that a failed call writes the zeros itself.
  double cx = 9, cy = 9, r = 9, sa = 9, ea = 9;
  bool ccw = true;
  EXPECT_FALSE(CircleBy3Points(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, cx, cy, r, sa, ea, ccw));
  EXPECT_EQ(cx, 0.0);
  EXPECT_EQ(cy, 0.0);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(sa, 0.0);
  EXPECT_EQ(ea, 0.0);
  EXPECT_FALSE(ccw);
}

// The last argument names each test after its case; GoogleTest wants such names unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Degenerate, CircleBy3PointsFails,
                         testing::Values(DegenerateCase{"collinear", 0, 0, 1, 1, 2, 2},
                                         DegenerateCase{"point3_is_point1", 1, 2, 5, -1, 1, 2},
                                         DegenerateCase{"point2_is_point1", 1, 2, 1, 2, 4, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
