// The whole state of an exchange object as one text, every real by its bits:
// two readers agree when their dumps are equal, and a difference shows where.
#pragma once

#include <bit>
#include <charconv>
#include <cstdint>
#include <string>

#include "conversions/codepage.h"
#include "exchange/probe.h"

namespace state_dump {

// Thousands of dumps are made, each of some thousand fields: the text is
// appended to directly, without a stream.
class Dump {
 public:
  // The value is written as the hex of its 64 bits, so nothing is lost to decimal rounding: 1.0
  // gives 3ff0000000000000. Zero and negative zero, equal under ==, come out as 0 and
  // 8000000000000000, while two NaNs of the same bits give equal text. Returning the dump lets
  // calls be chained.
  Dump& operator()(const char* name, double v) {
    Name(name);
    Number(std::bit_cast<uint64_t>(v), 16);
    out_ += ' ';
    return *this;
  }
  Dump& operator()(const char* name, int32_t v) {
    Name(name);
    Number(v, 10);
    out_ += ' ';
    return *this;
  }
  Dump& operator()(const char* name, bool v) {
    Name(name);
    out_ += v ? "1 " : "0 ";
    return *this;
  }
  Dump& operator()(const char* name, const std::u16string& v) {
    Name(name);
    out_ += '[';
    for (char16_t c : v) {
      if (c >= 0x20 && c < 0x7F) {
        out_ += static_cast<char>(c);
      } else {
        out_ += "\\u";
        // The cast is needed because char16_t is not one of the integer types std::to_chars takes.
        Number(static_cast<int>(c), 16);
      }
    }
    out_ += "] ";
    return *this;
  }
  void Line() { out_ += '\n'; }
  const std::string& Text() const { return out_; }

 private:
  void Name(const char* name) {
    out_ += name;
    out_ += '=';
  }
  // Shared by the decimal and the hex fields; the type of the argument decides the sign, so a
  // double's bits must arrive as uint64_t to be written without a minus.
  template <class Integer>
  void Number(Integer v, int base) {
    // Room for the longest text asked for here: 16 hex digits of a double, or the 11 characters of
    // -2147483648. So to_chars cannot run out of space and its error code is not looked at. It
    // writes no terminator, hence the append by range.
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, base).ptr;
    out_.append(buf, end);
  }

  std::string out_;
};

// The attributes come first in the text of an entity; the helpers below call this before adding
// their own fields.
inline void Attr(Dump& d, const TJwwEntAttr& a) {
  d("IPNo", a.IPNo)("LGrp", a.LGrp)("Lay", a.Lay)("Col", a.Col)("Ltp", a.Ltp)("Wid", a.Wid)(
      "Attr", a.Attr);
}
inline void Line(Dump& d, const TJwwEntLine& e) {
  Attr(d, e.att);
  d("CrvNo", e.CrvNo)("x1", e.x1)("y1", e.y1)("x2", e.x2)("y2", e.y2);
}
inline void Text(Dump& d, const TJwwEntText& e) {
  Attr(d, e.att);
  d("no", e.no)("cc", e.cc)("cn", e.cn)("mw", e.mw)("mh", e.mh)("md", e.md)("x1", e.x1)(
      "y1", e.y1)("x2", e.x2)("y2", e.y2)("fo", e.fo)("st", e.st);
}
// A template so that TJwwEntSldC and TJwwEntSldD can share it: it needs only att and these eight
// fields by name.
template <class Solid>
void Round(Dump& d, const Solid& e) {
  Attr(d, e.att);
  d("Color", e.Color)("cx", e.cx)("cy", e.cy)("cr", e.cr)("he", e.he)("ka", e.ka)("sa", e.sa)(
      "da", e.da);
}
// "sc" and "se" solids: the round fields and the form code.
inline void RoundWithCode(Dump& d, const TJwwEntSldC& e) {
  Round(d, e);
  d("fl", e.fl);
}
// "so" and "sg" solids: the round fields and the inner radius.
inline void Ring(Dump& d, const TJwwEntSldD& e) {
  Round(d, e);
  d("ri", e.ri);
}

// Writes both the count and the real length of the list, then one text line for each of the first
// count elements. With count 2 and a list of 5, the header says 2 and length=5, and two lines
// follow. Elements past the count show only through the length.
template <class List, class Each>
void Items(Dump& d, const char* name, const List& list, int32_t count, Each each) {
  d(name, count)("length", static_cast<int32_t>(list.size()));
  d.Line();
  // The index is not checked here, so count must not exceed the list's length. A count of zero or
  // less leaves just the header.
  for (int32_t i = 0; i < count; ++i) {
    each(list[static_cast<size_t>(i)]);
    d.Line();
  }
}

// Fields are written in a fixed order and broken into lines by group, so the first differing line
// of two dumps names the group or the element at fault. A field added to JGProbe is compared only
// once it is added here too.
inline std::string Of(const JGProbe& jg) {
  Dump d;
  d("MojiCode", jg.MojiCode)("Jikukaku", jg.Jikukaku)("ZumenFile", jg.ZumenFile)(
      "ZumenXsize", jg.ZumenXsize)("ZumenYsize", jg.ZumenYsize)("Zusun", jg.Zusun)(
      "AreaX1", jg.AreaX1)("AreaY1", jg.AreaY1)("AreaX2", jg.AreaX2)("AreaY2", jg.AreaY2);
  d.Line();
  // Array elements repeat one name without an index; their place in the line tells which element
  // it is.
  for (double s : jg.LGrpScale) d("scale", s);
  for (const MojisyuEntry& m : jg.Mojisyu) d("W", m.MjsW)("H", m.MjsH)("D", m.MjsD)("C", m.MjsC);
  for (int32_t v : jg.RGB) d("rgb", v);
  d.Line();
  d("CurLGrp", jg.CurLGrp)("CurLay", jg.CurLay)("CurCol", jg.CurCol)("CurLtp", jg.CurLtp)(
      "CurWid", jg.CurWid)("CurMjs", jg.CurMjs)("CurMjsW", jg.CurMjsW)("CurMjsH", jg.CurMjsH)(
      "CurMjsD", jg.CurMjsD)("CurMjsC", jg.CurMjsC)("CurFont", jg.CurFont);
  d.Line();
  for (const TJwwIndPoint& p : jg.IPoints) d("flg", p.flg)("x", p.x)("y", p.y)("sta", p.sta);
  d("IPointN", jg.IPointN)("WidF", jg.WidF);
  d.Line();
  for (int32_t v : jg.LGrpStat) d("gs", v);
  for (const auto& v : jg.LGrpName) d("gn", v);
  for (int32_t v : jg.LayStat) d("ls", v);
  for (const auto& v : jg.LayName) d("ln", v);
  d.Line();
  d("w_FlgLGrp", jg.w_FlgLGrp)("w_FlgLay", jg.w_FlgLay)("w_FlgCol", jg.w_FlgCol)(
      "w_FlgLtp", jg.w_FlgLtp)("w_FlgWid", jg.w_FlgWid)("w_FlgMjs", jg.w_FlgMjs)(
      "w_FlgMbs", jg.w_FlgMbs)("w_FlgFont", jg.w_FlgFont)("w_FlgPCol", jg.w_FlgPCol)(
      "w_FlgSCol", jg.w_FlgSCol)("w_IPNo", jg.w_IPNo)("w_LGrp", jg.w_LGrp)("w_Lay", jg.w_Lay)(
      "w_Col", jg.w_Col)("w_Ltp", jg.w_Ltp)("w_Wid", jg.w_Wid)("w_Mjs", jg.w_Mjs)(
      "w_MjsW", jg.w_MjsW)("w_MjsH", jg.w_MjsH)("w_MjsD", jg.w_MjsD)("w_MjsC", jg.w_MjsC)(
      "w_Mbs", jg.w_Mbs)("w_Font", jg.w_Font)("w_Attr", jg.w_Attr)("w_CrvNo", jg.w_CrvNo)(
      "w_CrvFl", jg.w_CrvFl)("w_DimFl", jg.w_DimFl)("w_PtCol", jg.w_PtCol)(
      "w_SlCol", jg.w_SlCol);
  d.Line();
  // The lambda appends to the same dump that Items is writing to, so its fields land between the
  // header and the line end that Items adds.
  Items(d, "EntNo", jg.EntNo, jg.EntN, [&](const TJwwEntNo& e) { d("yn", e.yn)("no", e.no); });
  Items(d, "EntLine", jg.EntLine, jg.EntLineN, [&](const TJwwEntLine& e) { Line(d, e); });
  // A single line outside the lists: it has no count, and its line end must be added by hand.
  Line(d, jg.EntSunLine);
  d.Line();
  Items(d, "EntCirc", jg.EntCirc, jg.EntCircN, [&](const TJwwEntCircle& e) {
    Attr(d, e.att);
    d("cx", e.cx)("cy", e.cy)("cr", e.cr);
  });
  Items(d, "EntArc", jg.EntArc, jg.EntArcN, [&](const TJwwEntArc& e) {
    Attr(d, e.att);
    d("cx", e.cx)("cy", e.cy)("cr", e.cr)("sa", e.sa)("ea", e.ea)("he", e.he)("ka", e.ka);
  });
  Items(d, "EntText", jg.EntText, jg.EntTextN, [&](const TJwwEntText& e) { Text(d, e); });
  Items(d, "EntPnt", jg.EntPnt, jg.EntPntN, [&](const TJwwEntPnt& e) {
    Attr(d, e.att);
    d("px", e.px)("py", e.py);
  });
  Items(d, "EntMark", jg.EntMark, jg.EntMarkN, [&](const TJwwEntMark& e) {
    Attr(d, e.att);
    d("px", e.px)("py", e.py)("bai", e.bai)("ang", e.ang)("cod", e.cod);
  });
  // A dimension carries its own attributes besides those of its line and its text, so the names
  // from Attr appear three times in one line of the dump, in that order.
  Items(d, "EntDim", jg.EntDim, jg.EntDimN, [&](const TJwwEntDim& e) {
    Attr(d, e.att);
    Line(d, e.lin);
    Text(d, e.txt);
  });
  Items(d, "EntBlk", jg.EntBlk, jg.EntBlkN, [&](const TJwwEntBlk& e) {
    Attr(d, e.att);
    d("px", e.px)("py", e.py)("nam", e.nam);
  });
  Items(d, "EntSld2", jg.EntSld2, jg.EntSld2N, [&](const TJwwEntSld2& e) {
    Attr(d, e.att);
    d("Color", e.Color)("x1", e.x1)("y1", e.y1)("x2", e.x2)("y2", e.y2);
  });
  Items(d, "EntSld3", jg.EntSld3, jg.EntSld3N, [&](const TJwwEntSld3& e) {
    Attr(d, e.att);
    d("Color", e.Color)("x1", e.x1)("y1", e.y1)("x2", e.x2)("y2", e.y2)("x3", e.x3)("y3", e.y3);
  });
  Items(d, "EntSld4", jg.EntSld4, jg.EntSld4N, [&](const TJwwEntSld4& e) {
    Attr(d, e.att);
    d("Color", e.Color)("x1", e.x1)("y1", e.y1)("x2", e.x2)("y2", e.y2)("x3", e.x3)("y3", e.y3)(
        "x4", e.x4)("y4", e.y4);
  });
  Items(d, "EntSldC", jg.EntSldC, jg.EntSldCN,
        [&](const TJwwEntSldC& e) { RoundWithCode(d, e); });
  Items(d, "EntSldE", jg.EntSldE, jg.EntSldEN,
        [&](const TJwwEntSldC& e) { RoundWithCode(d, e); });
  Items(d, "EntSldO", jg.EntSldO, jg.EntSldON, [&](const TJwwEntSldD& e) { Ring(d, e); });
  Items(d, "EntSldG", jg.EntSldG, jg.EntSldGN, [&](const TJwwEntSldD& e) { Ring(d, e); });
  // The result is a copy, since the text belongs to the local dump and ends with it.
  return d.Text();
}

}  // namespace state_dump
