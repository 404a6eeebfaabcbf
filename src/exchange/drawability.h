// The guards and value rules that the commands writing an entity and the
// builders storing one share, so that both always agree on what is drawable
// and on how an out-of-range value is replaced.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "conversions/text.h"
#include "geometry/geometry.h"

namespace exchange {

inline bool NearZero(double v) { return std::fabs(v) <= kTolerance; }

// Two points coincide when both differences stay strictly below the tolerance.
inline bool PointsCoincide(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) < kTolerance && std::fabs(y1 - y2) < kTolerance;
}

inline int32_t ZeroOutside(int32_t value, int32_t low, int32_t high) {
  return value < low || value > high ? 0 : value;
}

// No host line may carry a number that does not read back as a finite one
// (NaN, an infinity, or one of the largest Doubles, which 15 digits round up
// beyond the range): an entity with such a value writes nothing, just as a
// degenerate one.
inline bool AllWritable(std::initializer_list<double> values) {
  for (double v : values) {
    if (!FitsFloatText(v)) return false;
  }
  return true;
}

inline bool RadiusIsDrawable(double r) { return r > kTolerance; }

// A circle or ellipse solid needs a radius and a flatness.
inline bool ShapeIsDrawable(double r, double h) { return r > kTolerance && !NearZero(h); }

inline bool RingIsDrawable(double r, double h, double ri) {
  return r > kTolerance && ri > kTolerance && ri < r - kTolerance && !NearZero(h);
}

inline bool IsCircleSolidCode(int32_t cod) {
  return cod == 100 || cod == 5 || cod == 0 || cod == -1;
}

inline bool IsEllipseSolidCode(int32_t cod) { return cod == 100 || cod == 0; }

// A triangle needs three distinct corners (tested 2-1, 3-2, 1-3).
inline bool TriangleIsDrawable(double x1, double y1, double x2, double y2, double x3,
                               double y3) {
  return !PointsCoincide(x2, y2, x1, y1) && !PointsCoincide(x3, y3, x2, y2) &&
         !PointsCoincide(x1, y1, x3, y3);
}

// One corner of a two-, three- or four-point solid. Two tolerances meet
// corners, on purpose: the commands and builders take corners that coincide
// by kTolerance (PointsCoincide: both differences strictly below 1e-10) as one,
// as they do every other length; the reader folds only the corners that a
// file repeats, up to kCornerFoldTolerance, and stores the rest as read, so
// that the model holds the drawing's solids as the host sent them.
struct Corner {
  double x = 0.0, y = 0.0;
};

inline constexpr double kCornerFoldTolerance = 1e-12;

// The reader's test: both differences at most kCornerFoldTolerance.
inline bool CornersFold(Corner a, Corner b) {
  return std::fabs(a.x - b.x) <= kCornerFoldTolerance &&
         std::fabs(a.y - b.y) <= kCornerFoldTolerance;
}

// What is left of a four-point solid: all four corners, three when one
// corner repeats another, none when a diagonal collapses.
struct SolidCorners {
  int count = 0;
  std::array<Corner, 4> corners{};
};

SolidCorners ReduceSolid4(Corner p1, Corner p2, Corner p3, Corner p4);

// A text needs a direction (x2, y2) and something besides blanks.
bool TextIsDrawable(double x2, double y2, const std::u16string& m);
bool DimIsDrawable(double lx1, double ly1, double lx2, double ly2, double tx2, double ty2);
// `m`, or the length of the dimension line when `m` is blank; nothing when
// that length is no writable number (the line spans more than the range of
// a Double).
std::optional<std::u16string> DimText(double lx1, double ly1, double lx2, double ly2,
                                      const std::u16string& m);

// The numbers of a command line, separated by single spaces.
std::u16string NumberFields(std::initializer_list<double> values);

inline int32_t MarkCode(int32_t cod) { return cod < -7 || cod > 11 ? -3 : cod; }
inline double MarkScale(double bai) { return NearZero(bai) ? 1.0 : bai; }

// A component outside 0 to 255 counts as 0.
inline int32_t RGBValue(int32_t r, int32_t g, int32_t b) {
  return MakeRGB(ZeroOutside(r, 0, 255), ZeroOutside(g, 0, 255), ZeroOutside(b, 0, 255));
}

}  // namespace exchange
