#include "exchange/drawability.h"

#include <cmath>

#include "conversions/text.h"

namespace exchange {

namespace {

// Dimension lengths are written as multiples of this step.
constexpr double kLengthStep = 1e-10;

// Rounds to the nearest step. The step count of a long line fits no integer
// type, so it is rounded as a double, which is defined for every value. A
// length too long to count in steps has no digits at the step's place left.
double RoundedLength(double d) {
  const double steps = d / kLengthStep;
  if (!std::isfinite(steps)) return d;
  return std::floor(steps + 0.5) * kLengthStep;
}

}  // namespace

SolidCorners ReduceSolid4(Corner p1, Corner p2, Corner p3, Corner p4) {
  const auto same = [](Corner a, Corner b) { return PointsCoincide(a.x, a.y, b.x, b.y); };
  if (same(p2, p1)) return {3, {p1, p3, p4}};
  if (same(p3, p1)) return {};
  if (same(p4, p1)) return {3, {p1, p2, p3}};
  if (same(p3, p2)) return {3, {p1, p2, p4}};
  if (same(p4, p2)) return {};
  if (same(p4, p3)) return {3, {p1, p2, p3}};
  return {4, {p1, p2, p3, p4}};
}

std::u16string NumberFields(std::initializer_list<double> values) {
  std::u16string fields;
  for (double v : values) {
    if (!fields.empty()) fields += u' ';
    fields += FloatToText(v);
  }
  return fields;
}

bool TextIsDrawable(double x2, double y2, const std::u16string& m) {
  if (NearZero(x2) && NearZero(y2)) return false;
  return !RemoveSpaces(m).empty();
}

bool DimIsDrawable(double lx1, double ly1, double lx2, double ly2, double tx2, double ty2) {
  return !PointsCoincide(lx1, ly1, lx2, ly2) && !(NearZero(tx2) && NearZero(ty2));
}

std::optional<std::u16string> DimText(double lx1, double ly1, double lx2, double ly2,
                                      const std::u16string& m) {
  if (!RemoveSpaces(m).empty()) return m;
  // The length by PointDist; hypot only where the squares of the
  // differences (beyond about 1e154) overflow.
  double length = PointDist(lx1, ly1, lx2, ly2);
  if (std::isinf(length)) length = std::hypot(lx2 - lx1, ly2 - ly1);
  length = RoundedLength(length);
  if (!FitsFloatText(length)) return std::nullopt;
  return FloatToText(length);
}

}  // namespace exchange
