// Drawing commands: lines, polylines, points, marks, circles, arcs, texts and
// dimensions as command lines, and the small buffer of polyline segments.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "conversions/text.h"
#include "exchange/JwwGaibu.h"
#include "exchange/drawability.h"

using namespace exchange;

namespace {

// The key of a text line; any kind outside 0 to 9 is written as "ch".
const char* TextKey(int32_t no) {
  static constexpr const char* kKeys[] = {"ch", "cv", "cs", "cr", "co",
                                          "cp", "ct", "ck", "cz", "c2"};
  return no >= 0 && no <= 9 ? kKeys[no] : kKeys[0];
}

}  // namespace

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
  // Being within tolerance on one axis is not enough to drop a line: (0,0) to (0,5) is sent, since
  // only x coincides.
  if (!AllWritable({x1, y1, x2, y2}) || PointsCoincide(x1, y1, x2, y2)) return;
  // With an empty key, SendNumbers puts no space before the first value, so the line starts
  // directly with x1.
  SendNumbers("", {x1, y1, x2, y2});
}

void TJGdata::S_PLineStart() { SendNumbers("pl", {}); }

void TJGdata::S_PLineEnd() { SendNumbers("#", {}); }

void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
  t_PLine.push_back(TJwwPLine{px1, py1, px2, py2});
  // Taken from the vector after each push, because S_PLine uses this count as its index bound into
  // t_PLine.
  t_PLineN = static_cast<int32_t>(t_PLine.size());
}

// Sends the stored segments but keeps them, so a second call sends them again until S_PLineReset.
// Grouping goes by the stored count, even if S_Line then drops a degenerate segment.
void TJGdata::S_PLine() {
  if (t_PLineN <= 0) return;
  const bool grouped = t_PLineN >= 2;  // a single segment needs no group
  if (grouped) S_PLineStart();
  for (int32_t i = 0; i < t_PLineN; ++i) {
    const TJwwPLine& p = t_PLine[static_cast<size_t>(i)];
    S_Line(p.x1, p.y1, p.x2, p.y2);
  }
  if (grouped) S_PLineEnd();
}

void TJGdata::S_PLineReset() {
  t_PLineN = 0;
  // Swapping with an empty temporary gives the memory back, whereas clear() would keep the
  // capacity.
  std::vector<TJwwPLine>().swap(t_PLine);
}

void TJGdata::S_Ten(double x, double y) {
  if (!AllWritable({x, y})) return;
  SendNumbers("pt", {x, y});
}

void TJGdata::S_Mark(double x, double y, double bai, double ang, int32_t cod) {
  if (!AllWritable({x, y, bai, ang})) return;
  // A scale of 0 with code 12 goes out as scale 1 and code -3.
  SendNumbers("pt", {x, y, MarkScale(bai), ang}, MarkCode(cod));
}

void TJGdata::S_Circle(double x, double y, double r) {
  if (!AllWritable({x, y, r}) || !RadiusIsDrawable(r)) return;
  SendNumbers("ci", {x, y, r});
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  if (!AllWritable({x, y, r, sa, ea, h, ka}) || !RadiusIsDrawable(r) || NearZero(h)) return;
  SendNumbers("ci", {x, y, r, sa, ea, h, ka});
}

void TJGdata::S_Text(int32_t no, double x1, double y1, double x2, double y2,
                     const std::u16string& m) {
  // x2, y2 is a direction, not an end point, so it may equal x1, y1 but not be (0,0).
  if (!AllWritable({x1, y1, x2, y2}) || !TextIsDrawable(x2, y2, m)) return;
  SendText(TextKey(no), {x1, y1, x2, y2}, m);
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (!AllWritable({lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2}) ||
      !DimIsDrawable(lx1, ly1, lx2, ly2, tx2, ty2))
    return;
  const std::optional<std::u16string> text = DimText(lx1, ly1, lx2, ly2, m);
  // Writable end points can still give an unwritable length: x from -1e308 to 1e308 overflows to
  // infinity. Leaving before "msg" is sent keeps the three lines all or nothing.
  if (!text) return;
  SendNumbers("msg", {});
  SendNumbers("", {lx1, ly1, lx2, ly2});
  SendText("cs", {tx1, ty1, tx2, ty2}, *text);
}
