#include "geometry/geometry.h"

#include <cmath>

namespace {

// Below this in both components a vector has no direction.
constexpr double kZeroVector = 1e-14;
// These two shortened constants are part of the results that the host and the
// stored settings have always seen; the construction converts with full pi.
constexpr double kShortPi = 3.14159265358979;
constexpr double kShortFullTurn = 6.28318530717958;

}  // namespace

void RotatePoint(double x, double y, double cx, double cy, double ang, double& rx, double& ry) {
  const double g = ang * kShortPi / 180.0;
  const double c = std::cos(g);
  const double s = std::sin(g);
  rx = cx + c * (x - cx) - s * (y - cy);
  ry = cy + s * (x - cx) + c * (y - cy);
}

double RotatedY(double x, double y, double cx, double cy, double a) {
  return cy + std::sin(a) * (x - cx) + std::cos(a) * (y - cy);
}

double VectorAngle(double dx, double dy) {
  if (std::fabs(dx) < kZeroVector && std::fabs(dy) < kZeroVector) return 0.0;
  double t = std::atan2(dy, dx);
  // A direction a hair below the x axis counts as 0, not as almost a full turn.
  if (NearlyEqual(t, 0.0)) return 0.0;
  if (t < 0.0) t += kShortFullTurn;
  return t;
}

double PointDist(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

bool NearlyEqual(double a, double b) { return std::fabs(a - b) <= kTolerance; }

double PointLineDist(double x1, double y1, double x2, double y2, double x, double y) {
  // Turn the line onto the x axis about point 1; the height is the distance.
  const double t = VectorAngle(x2 - x1, y2 - y1);
  return std::fabs(RotatedY(x, y, x1, y1, -t) - y1);
}

bool CircleBy3Points(double x1, double y1, double x2, double y2, double x3, double y3, double& cx,
                     double& cy, double& r, double& sa, double& ea, bool& ccw) {
  cx = cy = r = sa = ea = 0.0;
  ccw = false;
  if (PointLineDist(x1, y1, x2, y2, x3, y3) < kTolerance) return false;

  const double s1 = x1 * x1 + y1 * y1;
  const double s2 = x2 * x2 + y2 * y2;
  const double s3 = x3 * x3 + y3 * y3;
  const double d = (x3 - x2) * (y1 - y2) - (y3 - y2) * (x1 - x2);
  if (std::fabs(d) < kTolerance) return false;
  cy = ((x3 - x2) * (s1 - s2) - (x1 - x2) * (s3 - s2)) / (2.0 * d);
  cx = ((y1 - y2) * (s3 - s2) - (y3 - y2) * (s1 - s2)) / (2.0 * d);
  r = PointDist(cx, cy, x1, y1);
  if (r < kTolerance) return false;

  const double a1 = VectorAngle(x1 - cx, y1 - cy);
  const double a2 = VectorAngle(x2 - cx, y2 - cy);
  const double a3 = VectorAngle(x3 - cx, y3 - cy);
  double lo = a1;
  double hi = a3;
  bool inOrder = true;
  if (a1 > a3) {
    lo = a3;
    hi = a1;
    inOrder = false;
  }
  // The counter-clockwise arc from lo to hi either holds point 2, or the arc
  // through point 2 runs from hi over the zero direction to lo.
  if (lo <= a2 && a2 <= hi) {
    sa = lo;
    ea = hi;
    ccw = inOrder;
  } else {
    sa = hi;
    ea = lo;
    ccw = !inOrder;
  }
  return true;
}
