// Geometry of the input methods: the arc of three points passes through point
// 3, the ellipse of a rectangle touches its four sides, the ring of a
// rectangle has point 3 on its inner boundary.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>

#include "geometry/geometry.h"
#include "construction/methods.h"
#include "exchange/JwwGaibu.h"
#include "turns.h"

namespace {

using construction::ShapeType;
using construction::Shape;


struct Point {
  double x, y;
};

void Indicate(TJGdata& jg, int n, Point p) {
  jg.IPoints[n].x = p.x;
  jg.IPoints[n].y = p.y;
}

// Where angle `a` lies after `from`, counter-clockwise, in [0, 2pi).
double AngleAfter(double a, double from) {
  double d = std::fmod(a - from, kFull);
  if (d < 0) d += kFull;
  return d;
}

// The point at parameter t of the shape's outline of radius `radius`.
Point AtParameter(const Shape& s, double radius, double t) {
  const double u = radius * std::cos(t);
  const double v = radius * s.h * std::sin(t);
  return {s.x + u * std::cos(s.ka) - v * std::sin(s.ka),
          s.y + u * std::sin(s.ka) + v * std::cos(s.ka)};
}

// A point given in the frame of the axis angle, in drawing coordinates.
Point FromFrame(Point p, double axisDegrees) {
  Point q{};
  RotatePoint(p.x, p.y, 0, 0, axisDegrees, q.x, q.y);
  return q;
}

Point ToFrame(Point p, double axisDegrees) { return FromFrame(p, -axisDegrees); }

struct ThreePointCase {
  Point p1, p2, p3;  // arc ends 1 and 2, point 3 between them
};

void PrintTo(const ThreePointCase& c, std::ostream* os) {
  *os << "(" << c.p1.x << ", " << c.p1.y << ") (" << c.p2.x << ", " << c.p2.y << ") through ("
      << c.p3.x << ", " << c.p3.y << ")";
}

class ThreePointArc : public testing::TestWithParam<ThreePointCase> {};

TEST_P(ThreePointArc, PassesThroughPoint3AndEndsAtPoints1And2) {
  const ThreePointCase& c = GetParam();
  TJGdata jg;
  Indicate(jg, 1, c.p1);
  Indicate(jg, 2, c.p2);
  Indicate(jg, 3, c.p3);
  const std::optional<Shape> s = construction::ThreePoints(jg, ShapeType{.arc = true});
  ASSERT_TRUE(s);
  EXPECT_NEAR(PointDist(s->x, s->y, c.p3.x, c.p3.y), s->r, 1e-9);
  EXPECT_LE(AngleAfter(VectorAngle(c.p3.x - s->x, c.p3.y - s->y), s->sa), s->da);
  const double a1 = AngleAfter(VectorAngle(c.p1.x - s->x, c.p1.y - s->y), s->sa);
  const double a2 = AngleAfter(VectorAngle(c.p2.x - s->x, c.p2.y - s->y), s->sa);
  // One end is the start, the other the start plus the extent.
  EXPECT_NEAR(std::fmin(a1, a2), 0, 1e-9);
  EXPECT_NEAR(std::fmax(a1, a2), s->da, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Arcs, ThreePointArc,
                         testing::Values(ThreePointCase{{1, 0}, {-1, 0}, {0, 1}},
                                         ThreePointCase{{-1, 0}, {1, 0}, {0, 1}},
                                         ThreePointCase{{1, 0}, {-1, 0}, {0, -1}},
                                         ThreePointCase{{-1, 0}, {1, 0}, {0, -1}},
                                         // Arcs across the zero direction, either way round.
                                         ThreePointCase{{0, 5}, {0, -5}, {5, 0}},
                                         ThreePointCase{{0, -5}, {0, 5}, {5, 0}},
                                         ThreePointCase{{12, 3}, {4, -7}, {1.5, 2}},
                                         ThreePointCase{{3, 4}, {-4, 3}, {-5, 0}}));

// The rectangle from (1, 2) to (9, -3) in the frame of the axis angle.
class RectangleEllipse : public testing::TestWithParam<double> {
 protected:
  RectangleEllipse() {
    jg.Jikukaku = axis;
    Indicate(jg, 1, FromFrame({1, 2}, axis));
    Indicate(jg, 2, FromFrame({9, -3}, axis));
  }
  const double axis = GetParam();
  TJGdata jg;
};

TEST_P(RectangleEllipse, TouchesTheFourSidesOfItsRectangle) {
  const std::optional<Shape> s = construction::EnclosingRectangle(jg, ShapeType{});
  ASSERT_TRUE(s);
  const Point right = ToFrame(AtParameter(*s, s->r, 0), axis);
  const Point top = ToFrame(AtParameter(*s, s->r, kPi / 2), axis);
  const Point left = ToFrame(AtParameter(*s, s->r, kPi), axis);
  const Point bottom = ToFrame(AtParameter(*s, s->r, 3 * kPi / 2), axis);
  EXPECT_NEAR(right.x, 9, 1e-9);
  EXPECT_NEAR(right.y, -0.5, 1e-9);
  EXPECT_NEAR(top.y, 2, 1e-9);
  EXPECT_NEAR(top.x, 5, 1e-9);
  EXPECT_NEAR(left.x, 1, 1e-9);
  EXPECT_NEAR(bottom.y, -3, 1e-9);
  EXPECT_NEAR(s->ka, axis / 180 * kPi, 1e-15);
}

TEST_P(RectangleEllipse, StartsAndEndsTowardsPoints3And4) {
  const Point toward3 = FromFrame({8, 7}, axis);
  const Point toward4 = FromFrame({2, -6}, axis);
  Indicate(jg, 3, toward3);
  Indicate(jg, 4, toward4);
  const std::optional<Shape> s = construction::EnclosingRectangle(jg, ShapeType{.arc = true});
  ASSERT_TRUE(s);
  for (const auto& [target, t] : {std::pair{toward3, s->sa}, std::pair{toward4, s->sa + s->da}}) {
    const Point onOutline = AtParameter(*s, s->r, t);
    EXPECT_NEAR(VectorAngle(onOutline.x - s->x, onOutline.y - s->y),
                VectorAngle(target.x - s->x, target.y - s->y), 1e-9);
  }
}

TEST_P(RectangleEllipse, RingHasPoint3OnItsInnerBoundary) {
  const Point inner = FromFrame({6, 0.5}, axis);
  Indicate(jg, 3, inner);
  const std::optional<Shape> s = construction::EnclosingRectangle(jg, ShapeType{.ring = true});
  ASSERT_TRUE(s);
  ASSERT_GT(s->ri, 0);
  // In the shape's own frame the inner boundary is the ellipse of radii ri, ri h.
  const double dx = inner.x - s->x;
  const double dy = inner.y - s->y;
  const double u = dx * std::cos(s->ka) + dy * std::sin(s->ka);
  const double v = -dx * std::sin(s->ka) + dy * std::cos(s->ka);
  EXPECT_NEAR(std::hypot(u / s->ri, v / (s->ri * s->h)), 1.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(AxisAngles, RectangleEllipse,
                         testing::Values(0.0, 30.0, -75.0, 90.0, 200.0));

TEST(RectangleEllipse, AlongAxisAngle90TheLongSideIsTheFirstAxis) {
  TJGdata jg;
  jg.Jikukaku = 90;
  Indicate(jg, 1, {0, 0});
  Indicate(jg, 2, {4, 10});
  const std::optional<Shape> s = construction::EnclosingRectangle(jg, ShapeType{});
  ASSERT_TRUE(s);
  EXPECT_NEAR(s->r, 5, 1e-12);
  EXPECT_NEAR(s->h, 0.4, 1e-12);
  EXPECT_EQ(s->ka, kPi / 2);
  EXPECT_NEAR(s->x, 2, 1e-12);
  EXPECT_NEAR(s->y, 5, 1e-12);
}

}  // namespace
