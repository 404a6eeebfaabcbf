// The shape that an input method builds and a kind writes, and the small steps
// that every input method shares.
#pragma once

#include <numbers>
#include <optional>

#include "geometry/geometry.h"

namespace construction {

// The extent of a closed shape: 6.283185307179586.
inline constexpr double kFullTurn = 2.0 * std::numbers::pi;

// What a kind asks of an input method: an arc between two angles or the whole
// turn, and a ring with an inner radius or a plain shape.
struct ShapeType {
  bool arc = false;
  bool ring = false;
};

// Centre, radius along the first axis, flatness (second-axis radius / r),
// tilt, start and extent as parameter angles (radians), inner radius of a
// ring, and whether the extent is the whole turn.
struct Shape {
  double x = 0.0, y = 0.0;
  double r = 0.0, h = 1.0, ka = 0.0;
  double sa = 0.0, da = kFullTurn;
  double ri = 0.0;
  bool closed = true;
};

// The numbers of input method c: radius, inner radius of a ring, start and
// end angle in degrees.
struct GivenValues {
  double radius = 0.0;
  double inner = 0.0;
  double start = 0.0;
  double end = 0.0;
};

double ToRadians(double degrees);
// The remainder of a division by 360, made non-negative; never 360.
double ReduceDegrees(double degrees);
// Start a1 and the counter-clockwise extent to a2, in [0, 2pi).
void SetExtent(Shape& shape, double a1, double a2);
// An extent within the tolerance of nothing or of a full turn is the whole
// turn: a start and end in one direction mean the whole shape.
void ApplyClosedTest(Shape& shape);
// The shape passes when its radius (a ring: both radii, the inner one smaller)
// is real and every value is a finite number: the host and the settings file
// never see an infinity or a NaN.
std::optional<Shape> Accept(const Shape& shape, ShapeType type);

}  // namespace construction
