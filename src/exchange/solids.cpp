// Solid commands: one "sl", "sc", "se", "so" or "sg" line per solid, or none
// when the solid would be degenerate.
#include <cstdint>
#include <string>

#include "conversions/text.h"
#include "exchange/JwwGaibu.h"
#include "exchange/drawability.h"

using namespace exchange;

// Values that AllWritable rejects, or two points that coincide, end the call before any line is
// written.
void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (!AllWritable({x1, y1, x2, y2}) || PointsCoincide(x1, y1, x2, y2)) return;
  SendNumbers("sl", {x1, y1, x2, y2});
}

// The command word is the same "sl" as for two or four points, so the count of coordinates tells
// the shapes apart: six numbers here.
void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (!AllWritable({x1, y1, x2, y2, x3, y3}) || !TriangleIsDrawable(x1, y1, x2, y2, x3, y3))
    return;
  SendNumbers("sl", {x1, y1, x2, y2, x3, y3});
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4) {
  if (!AllWritable({x1, y1, x2, y2, x3, y3, x4, y4})) return;
  // A reduced count of 3 goes through S_Solid3, which tests the triangle again before writing.
  // With 4, the caller's own coordinates go out in their given order, not the reduced corners. For
  // another count nothing is written.
  const SolidCorners s = ReduceSolid4({x1, y1}, {x2, y2}, {x3, y3}, {x4, y4});
  const auto& c = s.corners;
  if (s.count == 3) S_Solid3(c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y);
  if (s.count == 4) SendNumbers("sl", {x1, y1, x2, y2, x3, y3, x4, y4});
}

// The code travels apart from the seven numbers, as an integer argument.
void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       int32_t cod) {
  if (!AllWritable({x, y, r, h, ka, sa, da}) || !ShapeIsDrawable(r, h) || !IsCircleSolidCode(cod))
    return;
  SendNumbers("sc", {x, y, r, h, ka, sa, da}, cod);
}

// Differs from S_SolidC in the codes it accepts and in the word "se".
void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       int32_t cod) {
  if (!AllWritable({x, y, r, h, ka, sa, da}) || !ShapeIsDrawable(r, h) ||
      !IsEllipseSolidCode(cod))
    return;
  SendNumbers("se", {x, y, r, h, ka, sa, da}, cod);
}

// Here ri, which RingIsDrawable checks against r and h, takes the place of a code.
void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (!AllWritable({x, y, r, h, ka, sa, da, ri}) || !RingIsDrawable(r, h, ri)) return;
  SendNumbers("so", {x, y, r, h, ka, sa, da, ri});
}

// The guard is that of S_SolidO; the word "sg" alone tells the two apart.
void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (!AllWritable({x, y, r, h, ka, sa, da, ri}) || !RingIsDrawable(r, h, ri)) return;
  SendNumbers("sg", {x, y, r, h, ka, sa, da, ri});
}
