// Solid commands: one "sl", "sc", "se", "so" or "sg" line per solid, or none
// when the solid would be degenerate.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "conversions/text.h"
#include "exchange/JwwGaibu.h"

namespace {

constexpr double kTolerance = 1e-10;

bool Coincide(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) < kTolerance && std::fabs(y1 - y2) < kTolerance;
}

// The prefix, then each number after one space.
std::u16string SolidLine(const char16_t* prefix, std::initializer_list<double> values) {
  std::u16string line = prefix;
  bool first = true;
  for (double v : values) {
    if (!first) line += u' ';
    line += FloatToText(v);
    first = false;
  }
  return line;
}

bool ShapeIsDrawable(double r, double h) { return r > kTolerance && std::fabs(h) > kTolerance; }

bool RingIsDrawable(double r, double h, double ri) {
  return r > kTolerance && ri > kTolerance && ri < r - kTolerance && std::fabs(h) > kTolerance;
}

}  // namespace

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (Coincide(x1, y1, x2, y2)) return;
  SendMem(SolidLine(u"sl ", {x1, y1, x2, y2}));
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (Coincide(x2, y2, x1, y1) || Coincide(x3, y3, x2, y2) || Coincide(x1, y1, x3, y3)) return;
  SendMem(SolidLine(u"sl ", {x1, y1, x2, y2, x3, y3}));
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4) {
  // A repeated corner leaves a triangle; a collapsed diagonal leaves no area.
  if (Coincide(x2, y2, x1, y1)) return S_Solid3(x1, y1, x3, y3, x4, y4);
  if (Coincide(x3, y3, x1, y1)) return;
  if (Coincide(x4, y4, x1, y1)) return S_Solid3(x1, y1, x2, y2, x3, y3);
  if (Coincide(x3, y3, x2, y2)) return S_Solid3(x1, y1, x2, y2, x4, y4);
  if (Coincide(x4, y4, x2, y2)) return;
  if (Coincide(x4, y4, x3, y3)) return S_Solid3(x1, y1, x2, y2, x3, y3);
  SendMem(SolidLine(u"sl ", {x1, y1, x2, y2, x3, y3, x4, y4}));
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       int32_t cod) {
  if (!ShapeIsDrawable(r, h)) return;
  if (cod != 100 && cod != 5 && cod != 0 && cod != -1) return;
  SendMem(SolidLine(u"sc ", {x, y, r, h, ka, sa, da}) + u" " + IntToText(cod));
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       int32_t cod) {
  if (!ShapeIsDrawable(r, h)) return;
  if (cod != 100 && cod != 0) return;
  SendMem(SolidLine(u"se ", {x, y, r, h, ka, sa, da}) + u" " + IntToText(cod));
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (!RingIsDrawable(r, h, ri)) return;
  SendMem(SolidLine(u"so ", {x, y, r, h, ka, sa, da, ri}));
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (!RingIsDrawable(r, h, ri)) return;
  SendMem(SolidLine(u"sg ", {x, y, r, h, ka, sa, da, ri}));
}
