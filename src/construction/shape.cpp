#include "construction/shape.h"

#include <cmath>

#include "conversions/text.h"
#include "exchange/drawability.h"

namespace construction {

double ToRadians(double degrees) { return degrees / 180.0 * std::numbers::pi; }

double ReduceDegrees(double degrees) {
  double reduced = std::fmod(degrees, 360.0);
  if (reduced < 0.0) reduced += 360.0;
  // A tiny negative remainder plus 360 rounds to 360.
  if (reduced >= 360.0) reduced = 0.0;
  return reduced;
}

void SetExtent(Shape& shape, double a1, double a2) {
  shape.sa = a1;
  shape.da = a2 - a1;
  if (shape.da < 0.0) shape.da += kFullTurn;
}

void ApplyClosedTest(Shape& shape) {
  shape.closed = std::fabs(shape.da) < kTolerance || std::fabs(shape.da - kFullTurn) < kTolerance;
  if (shape.closed) shape.da = kFullTurn;
}

namespace {

// Every value reaches the host's line and the settings file as text, which
// must read back as the finite number it stands for.
bool AllFinite(const Shape& s, ShapeType type) {
  return exchange::AllWritable({s.x, s.y, s.r, s.h, s.ka, s.sa, s.da}) &&
         (!type.ring || FitsFloatText(s.ri));
}

bool RadiiPass(const Shape& s, ShapeType type) {
  if (type.ring) return s.r > s.ri && s.ri > kTolerance;
  return s.r > kTolerance;
}

}  // namespace

std::optional<Shape> Accept(const Shape& shape, ShapeType type) {
  if (!RadiiPass(shape, type) || !AllFinite(shape, type)) return std::nullopt;
  return shape;
}

}  // namespace construction
