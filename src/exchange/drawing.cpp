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
const char16_t* TextKey(int32_t no) {
  static constexpr const char16_t* kKeys[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                              u"cp", u"ct", u"ck", u"cz", u"c2"};
  return no >= 0 && no <= 9 ? kKeys[no] : kKeys[0];
}

// The last field of a text line: a space, one quote and the text, unclosed.
// A line break inside the text would end the line early and hand the rest to
// the host as a command of its own, so CR and LF are left out (the reader
// drops them from a text anyway).
std::u16string TextField(const std::u16string& m) {
  std::u16string field = u" \"";
  for (char16_t c : m) {
    if (c != u'\r' && c != u'\n') field += c;
  }
  return field;
}

}  // namespace

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
  if (!AllWritable({x1, y1, x2, y2}) || PointsCoincide(x1, y1, x2, y2)) return;
  SendMem(NumberFields({x1, y1, x2, y2}));
}

void TJGdata::S_PLineStart() { SendMem(u"pl"); }

void TJGdata::S_PLineEnd() { SendMem(u"#"); }

void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
  t_PLine.push_back(TJwwPLine{px1, py1, px2, py2});
  t_PLineN = static_cast<int32_t>(t_PLine.size());
}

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
  std::vector<TJwwPLine>().swap(t_PLine);
}

void TJGdata::S_Ten(double x, double y) {
  if (!AllWritable({x, y})) return;
  SendMem(u"pt " + NumberFields({x, y}));
}

void TJGdata::S_Mark(double x, double y, double bai, double ang, int32_t cod) {
  if (!AllWritable({x, y, bai, ang})) return;
  SendMem(u"pt " + NumberFields({x, y, MarkScale(bai), ang}) + u" " + IntToText(MarkCode(cod)));
}

void TJGdata::S_Circle(double x, double y, double r) {
  if (!AllWritable({x, y, r}) || !RadiusIsDrawable(r)) return;
  SendMem(u"ci " + NumberFields({x, y, r}));
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  if (!AllWritable({x, y, r, sa, ea, h, ka}) || !RadiusIsDrawable(r) || NearZero(h)) return;
  SendMem(u"ci " + NumberFields({x, y, r, sa, ea, h, ka}));
}

void TJGdata::S_Text(int32_t no, double x1, double y1, double x2, double y2,
                     const std::u16string& m) {
  if (!AllWritable({x1, y1, x2, y2}) || !TextIsDrawable(x2, y2, m)) return;
  std::u16string line = TextKey(no);
  line += u' ';
  line += NumberFields({x1, y1, x2, y2});
  line += TextField(m);
  SendMem(line);
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (!AllWritable({lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2}) ||
      !DimIsDrawable(lx1, ly1, lx2, ly2, tx2, ty2))
    return;
  const std::optional<std::u16string> text = DimText(lx1, ly1, lx2, ly2, m);
  if (!text) return;
  SendMem(u"msg");
  SendMem(NumberFields({lx1, ly1, lx2, ly2}));
  SendMem(u"cs " + NumberFields({tx1, ty1, tx2, ty2}) + TextField(*text));
}
