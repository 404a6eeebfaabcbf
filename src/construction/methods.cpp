#include "construction/methods.h"

#include <cmath>
#include <cstddef>

#include "geometry/geometry.h"
#include "conversions/text.h"

namespace construction {

namespace {

struct Point {
  double x = 0.0;
  double y = 0.0;
};

// An entry that the host did not send holds (0, 0); its flag is not looked at.
Point Indicated(const TJGdata& jg, int n) {
  if (n < 0 || static_cast<size_t>(n) >= jg.IPoints.size()) return {};
  return {jg.IPoints[n].x, jg.IPoints[n].y};
}

double Distance(Point a, Point b) { return PointDist(a.x, a.y, b.x, b.y); }

double Direction(Point from, Point to) { return VectorAngle(to.x - from.x, to.y - from.y); }

double DirectionFromDegrees(double degrees) { return ToRadians(ReduceDegrees(degrees)); }

// The points that a method reads beyond its outline's own: a ring's inner
// point comes first, an arc's start and end directions follow.
struct ExtraPoints {
  int inner;
  int start;
  int end;
};

ExtraPoints After(int outlinePoints, ShapeType type) {
  const int inner = outlinePoints + 1;
  const int start = type.ring ? inner + 1 : inner;
  return {inner, start, start + 1};
}

// Arc shapes run from a1 to a2; closed ones keep the whole turn.
void SetArc(Shape& s, ShapeType type, double a1, double a2) {
  if (!type.arc) return;
  SetExtent(s, a1, a2);
  ApplyClosedTest(s);
}

Shape AtPoint(Point p) {
  Shape s;
  s.x = p.x;
  s.y = p.y;
  return s;
}

}  // namespace

std::optional<Shape> CentreAndPoint(const TJGdata& jg, ShapeType type) {
  const Point centre = Indicated(jg, 1);
  const ExtraPoints more = After(2, type);
  Shape s = AtPoint(centre);
  s.r = Distance(centre, Indicated(jg, 2));
  if (type.ring) s.ri = Distance(centre, Indicated(jg, more.inner));
  SetArc(s, type, Direction(centre, Indicated(jg, more.start)),
         Direction(centre, Indicated(jg, more.end)));
  return Accept(s, type);
}

std::optional<Shape> AsBefore(const TJGdata& jg, const Shape& remembered, ShapeType type) {
  const Point centre = Indicated(jg, 1);
  Shape s = remembered;
  s.x = centre.x;
  s.y = centre.y;
  if (type.arc) {
    ApplyClosedTest(s);
  } else {
    s.sa = 0.0;
    s.da = kFullTurn;
    s.closed = true;
  }
  return Accept(s, type);
}

std::optional<Shape> FromGivenValues(const TJGdata& jg, const GivenValues& values, ShapeType type) {
  Shape s = AtPoint(Indicated(jg, 1));
  s.r = values.radius;
  s.ri = values.inner;
  if (type.arc) s.ka = DirectionFromDegrees(jg.Jikukaku);
  SetArc(s, type, DirectionFromDegrees(values.start), DirectionFromDegrees(values.end));
  return Accept(s, type);
}

std::optional<Shape> ThreePoints(const TJGdata& jg, ShapeType type) {
  const Point p1 = Indicated(jg, 1);
  const Point p2 = Indicated(jg, 2);
  const Point p3 = Indicated(jg, 3);
  double cx = 0.0, cy = 0.0, r = 0.0, sa = 0.0, ea = 0.0;
  bool ccw = false;
  // Points 1 and 2 end the arc, point 3 lies on it; the counter-clockwise arc
  // from sa to ea holds point 3 whichever end point 1 is, so ccw is not needed.
  if (!CircleBy3Points(p1.x, p1.y, p3.x, p3.y, p2.x, p2.y, cx, cy, r, sa, ea, ccw)) {
    return std::nullopt;
  }
  const Point centre{cx, cy};
  Shape s = AtPoint(centre);
  s.r = r;
  if (type.ring) s.ri = Distance(centre, Indicated(jg, After(3, type).inner));
  SetArc(s, type, sa, ea);
  return Accept(s, type);
}

std::optional<Shape> EnclosingRectangle(const TJGdata& jg, ShapeType type) {
  const double axis = jg.Jikukaku;
  const bool turned = std::fabs(axis) >= kTolerance;
  // Turning by minus the axis angle lays the rectangle's sides along x and y.
  const auto inFrame = [&](int n) {
    Point p = Indicated(jg, n);
    if (turned) RotatePoint(p.x, p.y, 0.0, 0.0, -axis, p.x, p.y);
    return p;
  };
  const Point c1 = inFrame(1);
  const Point c2 = inFrame(2);
  const Point m{(c1.x + c2.x) / 2.0, (c1.y + c2.y) / 2.0};
  const double a = std::fabs(c1.x - c2.x) / 2.0;
  const double b = std::fabs(c1.y - c2.y) / 2.0;
  if (a <= kTolerance || b <= kTolerance) return std::nullopt;

  Shape s;
  s.r = a;
  s.h = b / a;
  // Shrinking across by h makes the ellipse a circle of radius a, where the
  // direction towards a point is its parameter angle.
  const auto ownFrame = [&](int n) {
    const Point p = inFrame(n);
    return Point{p.x - m.x, (p.y - m.y) / s.h};
  };
  const ExtraPoints more = After(2, type);
  if (type.ring) s.ri = Distance({}, ownFrame(more.inner));
  SetArc(s, type, Direction({}, ownFrame(more.start)), Direction({}, ownFrame(more.end)));
  if (turned) {
    s.ka = ToRadians(axis);
    RotatePoint(m.x, m.y, 0.0, 0.0, axis, s.x, s.y);
  } else {
    s.x = m.x;
    s.y = m.y;
  }
  return Accept(s, type);
}

std::optional<Shape> FromDialogPage(const TJGdata& jg, const SolidPage& page, ShapeType type) {
  Shape s = AtPoint(Indicated(jg, 1));
  if (page.FlatnessMode) {
    s.r = std::fabs(TextToFloat(page.Radius));
    s.h = std::fabs(TextToFloat(page.Flatness)) / 100.0;
  } else {
    s.r = std::fabs(TextToFloat(page.XRadius));
    s.h = s.r > kTolerance ? std::fabs(TextToFloat(page.YRadius)) / s.r : 1.0;
  }
  double tilt = TextToFloat(page.Tilt);
  if (page.FromAxisAngle) tilt += jg.Jikukaku;
  s.ka = ToRadians(tilt);
  // A negative inner radius is kept, so that the ring guard refuses it.
  if (type.ring) s.ri = TextToFloat(page.Inner);
  SetArc(s, type, DirectionFromDegrees(TextToFloat(page.Start)),
         DirectionFromDegrees(TextToFloat(page.End)));
  return Accept(s, type);
}

}  // namespace construction
