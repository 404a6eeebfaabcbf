/*
 * Passes an accepted shape to the host as one solid, one ring or a run of arc pieces. Nothing is
 * kept between calls, and the shape's values go on unchecked, apart from the extent that
 * QuarterPieces cuts.
 */
#include "construction/writers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace construction {

namespace {

constexpr int32_t kClosedCode = 100;
constexpr int32_t kPieceCode = -1;

}  // namespace

void WriteSolid(TJGdata& jg, const Shape& s, SolidCommand command, int32_t arcCode) {
  const auto write = command == SolidCommand::SolidD ? &TJGdata::S_SolidD : &TJGdata::S_SolidC;
  (jg.*write)(s.x, s.y, s.r, s.h, s.ka, s.sa, s.da, s.closed ? kClosedCode : arcCode);
}

std::vector<Piece> QuarterPieces(double sa, double da) {
  // Clamping lets a NaN through, and casting that to int is undefined, so a non-finite extent
  // gives no pieces.
  if (!std::isfinite(da)) return {};
  const double extent = std::clamp(da, -kFullTurn, kFullTurn);
  constexpr long double kQuarterTurn = std::numbers::pi_v<long double> / 2.0L;
  // Taking the tolerance off keeps an exact multiple from gaining a piece: an extent of pi gives 1
  // here and two pieces.
  const auto beyondFirst = static_cast<int>(
      std::floor(std::fabs(static_cast<long double>(extent) - kTolerance) / kQuarterTurn));
  // At least 1, so the division below is defined even for a zero extent.
  const int count = beyondFirst + 1;
  const double step = extent / count;
  std::vector<Piece> pieces;
  pieces.reserve(static_cast<size_t>(count));
  // Running sums, not reduced: a piece may start at or beyond 2pi.
  double start = sa;
  for (int i = 0; i < count; ++i) {
    pieces.push_back({start, step});
    start += step;
  }
  return pieces;
}

void WriteQuarterPieces(TJGdata& jg, const Shape& s) {
  for (const Piece& piece : QuarterPieces(s.sa, s.da)) {
    jg.S_SolidC(s.x, s.y, s.r, s.h, s.ka, piece.sa, piece.da, kPieceCode);
  }
}

void WriteRing(TJGdata& jg, const Shape& s, int32_t op3) {
  const auto write = op3 == 1 ? &TJGdata::S_SolidG : &TJGdata::S_SolidO;
  (jg.*write)(s.x, s.y, s.r, s.h, s.ka, s.sa, s.da, s.ri);
}

}  // namespace construction
