// The previous line reader on UTF-16 texts, kept while the byte reader is
// checked against it. Each line is split into fields and given to the first rule of the
// grammar whose key and field count fit; a line that fits none is ignored.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversions/files.h"
#include "conversions/text.h"
#include "exchange/JwwGaibu.h"
#include "exchange/drawability.h"

namespace {

using Fields = std::vector<std::u16string>;

// The model has room for this many fields of a line; the rest is ignored.
constexpr size_t kMaxFields = 400;
// Entries 1 to 356 of TJGdata::RGB.
constexpr size_t kMaxRGB = 356;
// Solid corners closer than this are one corner.
constexpr double kCornerTolerance = 1e-12;

// Splits a line into its fields. Spaces and tabs separate fields until a
// double quote (dropped) or an equals sign (kept) makes the rest of the line
// part of the current field. Other control characters are dropped; every
// other character is kept, half-width katakana and both halves of a
// surrogate pair included. A line that ends in a separator has an empty last
// field. At most kMaxFields fields are made: a separator after a complete
// last field ends the splitting, so n never exceeds kMaxFields.
Fields SplitFields(const std::u16string& line) {
  Fields fields(1);
  bool splitting = true;
  for (const char16_t c : line) {
    if (splitting && (c == u' ' || c == u'\t')) {
      if (fields.back().empty()) continue;
      if (fields.size() == kMaxFields) break;
      fields.emplace_back();
      continue;
    }
    if (c < u' ') continue;
    if (splitting && c == u'"') {
      splitting = false;
      continue;
    }
    if (splitting && c == u'=') splitting = false;
    fields.back() += c;
  }
  return fields;
}

double Real(const std::u16string& f) { return TextToFloat(f); }
int32_t Int(const std::u16string& f) { return TextToInt(f); }

// The one hexadecimal digit of an "lg" or "ly" key: 0 to 15, else 0.
int32_t LayerDigit(const std::u16string& f0) {
  std::u16string hex = u"$";
  hex += TextMid(f0, 2, 1);
  return exchange::ZeroOutside(Int(hex), 0, 15);
}

// The place of a layer in the tables of 256 layers. The reader only ever
// holds groups and layers 0 to 15, but the setters accept any number.
std::optional<size_t> LayerSlot(int32_t group, int32_t layer) {
  if (group < 0 || group > 15 || layer < 0 || layer > 15) return std::nullopt;
  return static_cast<size_t>(group * 16 + layer);
}

// The first line of an attribute also gives the host's current setting.
template <class T>
void TakeFirst(bool& flag, T& current, const T& value) {
  if (!flag) return;
  current = value;
  flag = false;
}

// f0 without its key, then every further field after one space.
std::u16string LayerName(const Fields& f) {
  std::u16string name = TextTail(f[0], 3);
  for (size_t k = 1; k < f.size(); ++k) name += u' ' + f[k];
  return name;
}

double FieldValue(const std::u16string& f, double) { return Real(f); }
int32_t FieldValue(const std::u16string& f, int32_t) { return Int(f); }

// One column (width, height, spacing or colour) of character kinds 1 to 10.
template <class V>
void ReadMojisyuColumn(std::array<MojisyuEntry, 11>& mojisyu, const Fields& f, V MojisyuEntry::*column) {
  for (size_t k = 1; k <= 10; ++k) mojisyu[k].*column = FieldValue(f[k], V{});
}

// The number of a text line's key, or -1 for a key that is not one.
int32_t TextKeyNumber(const std::u16string& f0) {
  static constexpr std::array<std::u16string_view, 10> kKeys = {
      u"ch", u"cv", u"cs", u"cr", u"co", u"cp", u"ct", u"ck", u"cz", u"c2"};
  const auto it = std::find(kKeys.begin(), kKeys.end(), f0);
  return it == kKeys.end() ? -1 : static_cast<int32_t>(it - kKeys.begin());
}

// The number and state of an "hp" key such as hp3ln: the suffixes are
// searched in this order and the last one found decides.
struct PointKey {
  int32_t number;
  int32_t sta;
};

PointKey IndicatedPointKey(const std::u16string& f0) {
  static constexpr std::array<std::u16string_view, 4> kSuffixes = {u"-", u"ln", u"ci", u"ch"};
  std::u16string number = TextTail(f0, 2);
  int32_t sta = 0;
  for (size_t k = 0; k < kSuffixes.size(); ++k) {
    const int p = TextPos(std::u16string(kSuffixes[k]), f0);
    if (p < 0) continue;
    number = TextMid(f0, 2, p - 2);
    sta = static_cast<int32_t>(k) + 1;
  }
  return {Int(number), sta};
}

// The number of an "hhp" key such as hhp12ln.
int32_t PendingPointNumber(const std::u16string& f0) {
  static constexpr std::array<std::u16string_view, 3> kSuffixes = {u"ln", u"ci", u"ch"};
  std::u16string number = TextTail(f0, 3);
  for (const auto suffix : kSuffixes) {
    const int p = TextPos(std::u16string(suffix), f0);
    if (p >= 3) number = TextMid(f0, 3, p - 3);
  }
  return Int(number);
}

void ReadIndicatedPoint(TJGdata& jg, const Fields& f) {
  const PointKey key = IndicatedPointKey(f[0]);
  if (key.number < 1 || key.number > 99) return;
  jg.IPoints[static_cast<size_t>(key.number)] = {true, Real(f[1]), Real(f[2]), key.sta};
  ++jg.IPointN;
}

struct Corner {
  double x, y;
};

bool SameCorner(const Corner& a, const Corner& b) {
  return std::fabs(a.x - b.x) <= kCornerTolerance && std::fabs(a.y - b.y) <= kCornerTolerance;
}

// The corners of an "sl" line with the repeated ones folded away: two, three
// or four corners.
std::vector<Corner> FoldedCorners(const Fields& f) {
  const size_t count = f.size() >= 9 ? 4 : (f.size() - 1) / 2;
  std::vector<Corner> p;
  for (size_t k = 0; k < count; ++k) p.push_back({Real(f[2 * k + 1]), Real(f[2 * k + 2])});
  if (count == 3) {
    if (SameCorner(p[0], p[1])) return {p[0], p[2]};
    if (SameCorner(p[1], p[2])) return {p[0], p[1]};
  } else if (count == 4) {
    if (SameCorner(p[0], p[1]) && SameCorner(p[0], p[2])) return {p[0], p[3]};
    if (SameCorner(p[1], p[2]) && SameCorner(p[1], p[3])) return {p[0], p[1]};
    if (SameCorner(p[0], p[1]) && SameCorner(p[2], p[3])) return {p[0], p[2]};
    if (SameCorner(p[3], p[0]) || SameCorner(p[3], p[1]) || SameCorner(p[3], p[2]))
      return {p[0], p[1], p[2]};
    if (SameCorner(p[2], p[0]) || SameCorner(p[2], p[1])) return {p[0], p[1], p[3]};
    if (SameCorner(p[1], p[0])) return {p[0], p[2], p[3]};
  }
  return p;
}

void FillSolid(TJwwEntSld2& e, const std::vector<Corner>& c) {
  e.x1 = c[0].x, e.y1 = c[0].y, e.x2 = c[1].x, e.y2 = c[1].y;
}
void FillSolid(TJwwEntSld3& e, const std::vector<Corner>& c) {
  e.x1 = c[0].x, e.y1 = c[0].y, e.x2 = c[1].x, e.y2 = c[1].y, e.x3 = c[2].x, e.y3 = c[2].y;
}
void FillSolid(TJwwEntSld4& e, const std::vector<Corner>& c) {
  e.x1 = c[0].x, e.y1 = c[0].y, e.x2 = c[1].x, e.y2 = c[1].y, e.x3 = c[2].x, e.y3 = c[2].y;
  e.x4 = c[3].x, e.y4 = c[3].y;
}

// Centre, radius, flatness, tilt, start and extent of an "sc", "se", "so" or
// "sg" line; the ninth field is the form code or the inner radius.
template <class Solid>
void FillCircleSolid(Solid& e, const Fields& f) {
  e.cx = Real(f[1]), e.cy = Real(f[2]), e.cr = Real(f[3]);
  e.he = Real(f[4]), e.ka = Real(f[5]), e.sa = Real(f[6]), e.da = Real(f[7]);
}
void FillSolidTail(TJwwEntSldC& e, const std::u16string& f8) { e.fl = Int(f8); }
void FillSolidTail(TJwwEntSldD& e, const std::u16string& f8) { e.ri = Real(f8); }

void FillSegment(TJwwEntLine& e, const Fields& f) {
  e.x1 = Real(f[0]), e.y1 = Real(f[1]), e.x2 = Real(f[2]), e.y2 = Real(f[3]);
}

// How a line's key is tested against f0.
enum class KeyTest { Is, Starts, Contains, TextKey, Bare };

bool KeyMatches(KeyTest test, std::u16string_view key, const std::u16string& f0) {
  switch (test) {
    case KeyTest::Is: return f0 == key;
    case KeyTest::Starts: return f0.starts_with(key);
    case KeyTest::Contains: return f0.find(key) != std::u16string::npos;
    case KeyTest::TextKey: return TextKeyNumber(f0) >= 0;
    case KeyTest::Bare: return true;
  }
  return false;
}

constexpr bool Any(size_t) { return true; }
template <size_t N>
constexpr bool Exactly(size_t n) { return n == N; }
template <size_t N>
constexpr bool AtLeast(size_t n) { return n >= N; }

// What a rule leaves behind besides its own effect.
enum class Then {
  Nothing,
  ClosePolyline,  // attribute lines
  EndEntity,      // entities: pending attributes used, polyline and dimension closed
  EndSegment,     // bare segments: pending attributes used
};

struct TempRule {
  KeyTest test;
  std::u16string_view key;
  bool (*count)(size_t n);
  Then then;
  void (*apply)(TJGdata& jg, const Fields& f);
};

}  // namespace

void TJGdata::ParseTempLine(const std::u16string& s) {
  using enum KeyTest;
  using enum Then;
  // Appends a text, or completes the open dimension with a "cs" text.
  static constexpr auto readText = [](TJGdata& jg, const Fields& f) {
    const int32_t no = TextKeyNumber(f[0]);
    const double x1 = Real(f[1]), y1 = Real(f[2]), x2 = Real(f[3]), y2 = Real(f[4]);
    if (jg.w_DimFl && no == 2) {
      TJwwEntDim& d = jg.NewEntity(7, jg.EntDim, jg.EntDimN);
      d.lin = jg.EntSunLine;
      d.lin.CrvNo = 0;
      jg.FillCurAttr(d.txt.att);
      jg.FillText(d.txt, 2, x1, y1, x2, y2, f[5]);
      return;
    }
    jg.FillText(jg.NewEntity(4, jg.EntText, jg.EntTextN), no, x1, y1, x2, y2, f[5]);
  };
  // Appends a two-, three- or four-point solid from the folded corners.
  static constexpr auto readSolid = [](TJGdata& jg, const Fields& f) {
    const std::vector<Corner> c = FoldedCorners(f);
    const auto add = [&](int32_t yn, auto& list, int32_t& count) {
      auto& e = jg.NewEntity(yn, list, count);
      e.Color = jg.w_SlCol;
      FillSolid(e, c);
    };
    if (c.size() == 2) add(9, jg.EntSld2, jg.EntSld2N);
    if (c.size() == 3) add(10, jg.EntSld3, jg.EntSld3N);
    if (c.size() == 4) add(11, jg.EntSld4, jg.EntSld4N);
  };
  static constexpr auto addCircleSolid = [](TJGdata& jg, int32_t yn, auto& list, int32_t& count,
                                            const Fields& f) {
    auto& e = jg.NewEntity(yn, list, count);
    e.Color = jg.w_SlCol;
    FillCircleSolid(e, f);
    FillSolidTail(e, f[8]);
  };

  // The grammar, tried in this order. Longer keys come before the keys they
  // begin with ("lgn" before "lg", "cn$" before "cn").
  static constexpr TempRule kRules[] = {
      {Contains, u"file=", Any, Nothing,
       [](TJGdata& jg, const Fields& f) { jg.ZumenFile = TextTail(f[0], 5); }},
      {Is, u"hk", AtLeast<2>, Nothing,
       [](TJGdata& jg, const Fields& f) { jg.Jikukaku = Real(f[1]); }},
      {Is, u"hs", AtLeast<17>, Nothing,
       [](TJGdata& jg, const Fields& f) {
         for (size_t g = 0; g < 16; ++g) jg.LGrpScale[g] = Real(f[g + 1]);
       }},
      {Is, u"hzs", AtLeast<3>, Nothing,
       [](TJGdata& jg, const Fields& f) {
         jg.ZumenXsize = Real(f[1]);
         jg.ZumenYsize = Real(f[2]);
       }},
      {Is, u"hcw", AtLeast<11>, Nothing,
       [](TJGdata& jg, const Fields& f) { ReadMojisyuColumn(jg.Mojisyu, f, &MojisyuEntry::MjsW); }},
      {Is, u"hch", AtLeast<11>, Nothing,
       [](TJGdata& jg, const Fields& f) { ReadMojisyuColumn(jg.Mojisyu, f, &MojisyuEntry::MjsH); }},
      {Is, u"hcd", AtLeast<11>, Nothing,
       [](TJGdata& jg, const Fields& f) { ReadMojisyuColumn(jg.Mojisyu, f, &MojisyuEntry::MjsD); }},
      {Is, u"hcc", AtLeast<11>, Nothing,
       [](TJGdata& jg, const Fields& f) { ReadMojisyuColumn(jg.Mojisyu, f, &MojisyuEntry::MjsC); }},
      {Is, u"bz", Any, Nothing, [](TJGdata& jg, const Fields&) { jg.Zusun = true; }},
      {Is, u"hn", AtLeast<5>, Nothing,
       [](TJGdata& jg, const Fields& f) {
         jg.AreaX1 = Real(f[1]), jg.AreaY1 = Real(f[2]);
         jg.AreaX2 = Real(f[3]), jg.AreaY2 = Real(f[4]);
       }},
      {Is, u"hrgb", AtLeast<9>, Nothing,
       [](TJGdata& jg, const Fields& f) {
         const size_t last = std::min(f.size() - 1, kMaxRGB);
         for (size_t k = 1; k <= last; ++k) jg.RGB[k] = Int(f[k]);
       }},
      {Starts, u"lgn", Any, Nothing,
       [](TJGdata& jg, const Fields& f) {
         if (LayerSlot(jg.w_LGrp, 0)) jg.LGrpName[static_cast<size_t>(jg.w_LGrp)] = LayerName(f);
       }},
      {Starts, u"lyn", Any, Nothing,
       [](TJGdata& jg, const Fields& f) {
         if (const auto slot = LayerSlot(jg.w_LGrp, jg.w_Lay)) jg.LayName[*slot] = LayerName(f);
       }},
      {Starts, u"lg", Any, ClosePolyline,
       [](TJGdata& jg, const Fields& f) {
         const int32_t g = LayerDigit(f[0]);
         TakeFirst(jg.w_FlgLGrp, jg.CurLGrp, g);
         jg.w_LGrp = g;
         if (f.size() >= 2) jg.LGrpStat[g] = Int(f[1]);
       }},
      {Starts, u"ly", Any, ClosePolyline,
       [](TJGdata& jg, const Fields& f) {
         const int32_t l = LayerDigit(f[0]);
         TakeFirst(jg.w_FlgLay, jg.CurLay, l);
         jg.w_Lay = l;
         const auto slot = LayerSlot(jg.w_LGrp, l);
         if (f.size() >= 2 && slot) jg.LayStat[*slot] = Int(f[1]);
       }},
      {Starts, u"lc", Any, ClosePolyline,
       [](TJGdata& jg, const Fields& f) {
         const int32_t c = Int(TextTail(f[0], 2));
         TakeFirst(jg.w_FlgCol, jg.CurCol, c);
         jg.w_Col = c;
         if (c == 10 && f.size() >= 2) jg.w_SlCol = Int(f[1]);
       }},
      {Starts, u"lt", Any, ClosePolyline,
       [](TJGdata& jg, const Fields& f) {
         const int32_t t = Int(TextTail(f[0], 2));
         TakeFirst(jg.w_FlgLtp, jg.CurLtp, t);
         jg.w_Ltp = t;
       }},
      {Starts, u"lw", Any, ClosePolyline,
       [](TJGdata& jg, const Fields& f) {
         const int32_t w = Int(TextTail(f[0], 2));
         TakeFirst(jg.w_FlgWid, jg.CurWid, w);
         jg.w_Wid = w;
         jg.WidF = true;
       }},
      {Starts, u"cn$", Any, ClosePolyline,
       [](TJGdata& jg, const Fields& f) {
         jg.w_Font = TextTail(f[0], 3);
         if (jg.CurFont.empty()) jg.CurFont = jg.w_Font;
       }},
      {Starts, u"cn", Any, ClosePolyline,
       [](TJGdata& jg, const Fields& f) {
         const int32_t k = Int(TextTail(f[0], 2));
         const bool sized = k == 0 && f.size() >= 5;
         if (jg.w_FlgMjs) {
           jg.CurMjs = k;
           if (sized) {
             jg.CurMjsW = Real(f[1]), jg.CurMjsH = Real(f[2]), jg.CurMjsD = Real(f[3]);
             jg.CurMjsC = Int(f[4]);
           }
           jg.w_FlgMjs = false;
         }
         jg.w_Mjs = k;
         if (sized) {
           jg.w_MjsW = Real(f[1]), jg.w_MjsH = Real(f[2]), jg.w_MjsD = Real(f[3]);
           jg.w_MjsC = Int(f[4]);
         }
       }},
      {Starts, u"cc", Any, ClosePolyline,
       [](TJGdata& jg, const Fields& f) {
         jg.w_Mbs = exchange::ZeroOutside(Int(TextMid(f[0], 2, 1)), 0, 8);
       }},
      {Is, u"z1", Any, Nothing, [](TJGdata& jg, const Fields&) { jg.w_Attr |= 1; }},
      {Is, u"z2", Any, Nothing, [](TJGdata& jg, const Fields&) { jg.w_Attr |= 2; }},
      {Is, u"z3", Any, Nothing, [](TJGdata& jg, const Fields&) { jg.w_Attr |= 4; }},
      {Is, u"z4", Any, Nothing, [](TJGdata& jg, const Fields&) { jg.w_Attr |= 8; }},
      {Is, u"z5", Any, Nothing, [](TJGdata& jg, const Fields&) { jg.w_Attr |= 16; }},
      {Starts, u"pn", Any, ClosePolyline,
       [](TJGdata& jg, const Fields& f) { jg.w_PtCol = Int(TextTail(f[0], 2)); }},
      {Is, u"pl", Any, Nothing,
       [](TJGdata& jg, const Fields&) {
         ++jg.w_CrvNo;
         jg.w_CrvFl = true;
         jg.w_DimFl = false;
       }},
      {Is, u"msg", Any, Nothing,
       [](TJGdata& jg, const Fields&) {
         jg.w_DimFl = true;
         jg.w_CrvFl = false;
       }},
      {Is, u"#", Any, Nothing,
       [](TJGdata& jg, const Fields&) {
         jg.w_CrvFl = false;
         jg.w_DimFl = false;
       }},
      {Starts, u"hp", AtLeast<3>, Nothing, ReadIndicatedPoint},
      {Starts, u"hhp", Any, Nothing,
       [](TJGdata& jg, const Fields& f) { jg.w_IPNo = PendingPointNumber(f[0]); }},
      {Is, u"ci", Exactly<4>, EndEntity,
       [](TJGdata& jg, const Fields& f) {
         TJwwEntCircle& e = jg.NewEntity(2, jg.EntCirc, jg.EntCircN);
         e.cx = Real(f[1]), e.cy = Real(f[2]), e.cr = Real(f[3]);
       }},
      {Is, u"ci", AtLeast<8>, EndEntity,
       [](TJGdata& jg, const Fields& f) {
         TJwwEntArc& e = jg.NewEntity(3, jg.EntArc, jg.EntArcN);
         e.cx = Real(f[1]), e.cy = Real(f[2]), e.cr = Real(f[3]);
         e.sa = Real(f[4]), e.ea = Real(f[5]), e.he = Real(f[6]), e.ka = Real(f[7]);
       }},
      {TextKey, u"", AtLeast<6>, EndEntity, readText},
      {Is, u"pt", Exactly<3>, EndEntity,
       [](TJGdata& jg, const Fields& f) {
         TJwwEntPnt& e = jg.NewEntity(5, jg.EntPnt, jg.EntPntN);
         e.att.Col = jg.w_PtCol;
         e.px = Real(f[1]), e.py = Real(f[2]);
       }},
      {Is, u"pt", AtLeast<6>, EndEntity,
       [](TJGdata& jg, const Fields& f) {
         TJwwEntMark& e = jg.NewEntity(6, jg.EntMark, jg.EntMarkN);
         e.att.Col = jg.w_PtCol;
         e.px = Real(f[1]), e.py = Real(f[2]);
         e.bai = Real(f[3]), e.ang = Real(f[4]), e.cod = Int(f[5]);
       }},
      {Is, u"BL", AtLeast<4>, EndEntity,
       [](TJGdata& jg, const Fields& f) {
         TJwwEntBlk& e = jg.NewEntity(8, jg.EntBlk, jg.EntBlkN);
         e.px = Real(f[1]), e.py = Real(f[2]);
         e.nam = f[3];
       }},
      {Is, u"sl", Exactly<5>, EndEntity, readSolid},
      {Is, u"sl", Exactly<7>, EndEntity, readSolid},
      {Is, u"sl", AtLeast<9>, EndEntity, readSolid},
      {Is, u"sc", AtLeast<9>, EndEntity,
       [](TJGdata& jg, const Fields& f) { addCircleSolid(jg, 12, jg.EntSldC, jg.EntSldCN, f); }},
      {Is, u"se", AtLeast<9>, EndEntity,
       [](TJGdata& jg, const Fields& f) { addCircleSolid(jg, 13, jg.EntSldE, jg.EntSldEN, f); }},
      {Is, u"so", AtLeast<9>, EndEntity,
       [](TJGdata& jg, const Fields& f) { addCircleSolid(jg, 14, jg.EntSldO, jg.EntSldON, f); }},
      {Is, u"sg", AtLeast<9>, EndEntity,
       [](TJGdata& jg, const Fields& f) { addCircleSolid(jg, 15, jg.EntSldG, jg.EntSldGN, f); }},
      // Any other four fields: a segment, or the line of the open dimension.
      {Bare, u"", Exactly<4>, EndSegment,
       [](TJGdata& jg, const Fields& f) {
         if (jg.w_DimFl) {
           jg.FillCurAttr(jg.EntSunLine.att);
           jg.EntSunLine.CrvNo = 0;
           FillSegment(jg.EntSunLine, f);
           return;
         }
         TJwwEntLine& e = jg.NewEntity(1, jg.EntLine, jg.EntLineN);
         e.CrvNo = jg.w_CrvFl ? jg.w_CrvNo : 0;
         FillSegment(e, f);
       }},
  };

  const Fields f = SplitFields(s);
  if (f.size() == 1 && f[0].empty()) return;
  const auto rule = std::find_if(std::begin(kRules), std::end(kRules), [&](const TempRule& r) {
    return KeyMatches(r.test, r.key, f[0]) && r.count(f.size());
  });
  if (rule == std::end(kRules)) return;
  rule->apply(*this, f);
  switch (rule->then) {
    case Nothing: break;
    case ClosePolyline: w_CrvFl = false; break;
    case EndEntity:
      w_Attr = 0, w_IPNo = 0;
      w_CrvFl = false, w_DimFl = false;
      break;
    case EndSegment: w_Attr = 0, w_IPNo = 0; break;
  }
}
