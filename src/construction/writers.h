// How each kind hands its shape to the host: one circle or ellipse solid
// (kinds 1 to 5), a row of quarter pieces (kind 6), or one ring (kinds 7, 8).
#pragma once

#include <cstdint>
#include <vector>

#include "construction/shape.h"
#include "exchange/JwwGaibu.h"

namespace construction {

enum class SolidCommand { SolidC, SolidD };

// One "sc " or "se " line: form code 100 for a closed shape, else arcCode.
void WriteSolid(TJGdata& jg, const Shape& s, SolidCommand command, int32_t arcCode);

struct Piece {
  double sa = 0.0;
  double da = 0.0;
};

// The extent cut into equal pieces of at most a quarter turn, each starting
// where the one before ends. An extent beyond a full turn, which only a
// hand-edited settings file can give, is held to a full turn (keeping its
// sign), so that the count of pieces stays small.
std::vector<Piece> QuarterPieces(double sa, double da);
// Kind 6: one "sc " line with form code -1 for each piece, closed or not.
void WriteQuarterPieces(TJGdata& jg, const Shape& s);

// One "sg " line when op3 is 1, else one "so " line.
void WriteRing(TJGdata& jg, const Shape& s, int32_t op3);

}  // namespace construction
