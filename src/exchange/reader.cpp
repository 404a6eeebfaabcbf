// Reading the host's request: JWC_TEMP.TXT into the exchange object, on the
// file's own bytes. The file is read in pieces; lines and fields are views
// into them, numbers are parsed where they lie, and only the texts that are
// stored (file name, layer names, fonts, texts, block names) are decoded. A
// UTF-16 request, and on Windows one in a code page other than 932, is
// converted and read the same way on its UTF-16 units.
//
// The ASCII bytes that end lines and split fields (CR, LF, space, tab, quote,
// equals sign) never occur inside a CP932 or UTF-8 character, so splitting on
// bytes cuts exactly where splitting the decoded text would. A search inside
// a field for letters steps over CP932's double-byte characters, whose second
// byte can be an ASCII letter.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "conversions/codepage.h"
#include "conversions/files.h"
#include "conversions/numbers.h"
#include "conversions/text.h"
#include "exchange/JwwGaibu.h"
#include "exchange/drawability.h"
#include "exchange/stop_bytes.h"

namespace {

// The model has room for this many fields of a line; the rest is ignored.
constexpr size_t kMaxFields = 400;
// Entries 1 to 356 of TJGdata::RGB.
constexpr size_t kMaxRGB = 356;

template <class Unit>
uint32_t Code(Unit c) {
  return static_cast<std::make_unsigned_t<Unit>>(c);
}

}  // namespace

// The fields of one line as views into the request, or into `scratch` for
// the few fields that are not one piece of it (a quote or a dropped control
// character inside a field).
template <class Unit>
struct TJGdata::TempFields {
  using View = std::basic_string_view<Unit>;
  // How a line of bytes decodes: the ANSI code page or UTF-8. UTF-16 units
  // are text already.
  TextEncoding encoding = TextEncoding::Ansi;
  size_t n = 0;
  std::array<View, kMaxFields> f;
  std::basic_string<Unit> scratch;
  // Whether a double quote or an equals sign switched splitting off: a line
  // without either holds no equals sign at all.
  bool splitOff = false;

  const View& operator[](size_t k) const { return f[k]; }
  size_t size() const { return n; }

  // A stored text of the line, decoded.
  std::u16string Text(View v) const {
    if constexpr (sizeof(Unit) == 2) {
      return std::u16string(v);
    } else {
      return encoding == TextEncoding::Utf8 ? Utf8ToUtf16(v) : AnsiToUtf16(v);
    }
  }

  // The position of the first `key` (ASCII) in `v`, counted in units of v,
  // found only where a character starts.
  size_t Find(View v, std::string_view key) const {
    const auto matchesAt = [&](size_t i) {
      if (v.size() - i < key.size()) return false;
      for (size_t k = 0; k < key.size(); ++k)
        if (Code(v[i + k]) != static_cast<unsigned char>(key[k])) return false;
      return true;
    };
    if constexpr (sizeof(Unit) == 1) {
      // Where the bytes hold the key nowhere, no character does.
      if (v.find(key) == View::npos) return View::npos;
      if (encoding == TextEncoding::Ansi) {
        for (size_t i = 0; i < v.size(); i += AnsiCharLength(v, i))
          if (matchesAt(i)) return i;
        return View::npos;
      }
    }
    for (size_t i = 0; i < v.size(); ++i)
      if (matchesAt(i)) return i;
    return View::npos;
  }

  // Splits the line that starts at `start` into its fields and returns where
  // it ends (at CR, LF or the end of `units`; a line given alone holds CR
  // and LF as control characters, `endsAtLineEnd` false). Spaces and tabs
  // separate fields until a double quote (dropped) or an equals sign (kept)
  // makes the rest of the line part of the current field. Other control
  // characters are dropped; every other character is kept. A line that ends
  // in a separator has an empty last field. At most kMaxFields fields are
  // made: a separator after a complete last field ends the splitting.
  //
  // `whole` is false for a line of bytes in which a dropped unit stands right
  // after a byte from 0x80: joining the pieces around it could make one
  // character of two halves, so such a line is decoded first and split again.
  size_t Split(View units, size_t start, bool& whole, bool endsAtLineEnd = true) {
    whole = true;
    splitOff = false;
    scratch.clear();
    n = 0;
    const Unit* const data = units.data();
    const size_t size = units.size();
    if (data != scanned.data() || size != scanned.size()) {
      scanned = units;
      stops = Scanner(units);
    }
    const Line line{data, size - start, endsAtLineEnd};
    Field field{data + start};
    // Splitting is on: runs of kept units between the stops.
    size_t i = start;
    for (size_t stop = stops.Next(i);; stop = stops.Following()) {
      if (stop > i) {
        if (field.len == 0 && !field.copied) {
          field.begin = data + i, field.len = stop - i;  // most fields: one run
        } else {
          Append(field, line, i, stop, whole);
        }
      }
      if ((i = stop) == size) return EndLine(field, i);
      const Unit c = data[i++];
      if (c == ' ' || c == '\t') {
        if (field.len == 0) continue;
        if (n + 1 == kMaxFields) {
          // The rest of the line is passed by.
          while (i < size && !line.EndsAt(data[i])) ++i;
          return EndLine(field, i);
        }
        f[n++] = View(field.begin, field.len);
        field = Field{};
        continue;
      }
      if (line.EndsAt(c)) return EndLine(field, i - 1);
      if (c == '=') {
        Append(field, line, i - 1, i, whole);
        break;
      }
      if (field.len > 0) field.gap = true;  // a quote or a control character is dropped
      if (c == '"') break;
    }
    // Splitting is off: everything but control characters is kept.
    splitOff = true;
    for (;;) {
      const size_t stop = stops.Following();
      const bool end = stop == size || line.EndsAt(data[stop]);
      if (!end && Code(data[stop]) >= ' ') continue;
      if (stop > i) Append(field, line, i, stop, whole);
      if (end) return EndLine(field, stop);
      if (field.len > 0) field.gap = true;
      i = stop + 1;
    }
  }

  // The units of the line being split, and whether CR and LF end it.
  struct Line {
    const Unit* data;
    size_t room;  // the most that the line's fields can hold
    bool endsAtLineEnd;
    bool EndsAt(Unit c) const { return endsAtLineEnd && (c == '\n' || c == '\r'); }
  };
  // The field being made: a view into the units while it is one piece of
  // them, else a copy in scratch.
  struct Field {
    const Unit* begin = nullptr;
    size_t len = 0;
    bool copied = false;  // the field lives in scratch
    bool gap = false;     // a unit was dropped since the field's last one
  };

  // Appends units [from, to) of the line to `field`.
  void Append(Field& field, const Line& line, size_t from, size_t to, bool& whole) {
    if (field.len == 0 && !field.copied) {
      field = {line.data + from, to - from};
      return;
    }
    if (field.gap) {
      const Unit last = field.copied ? scratch.back() : field.begin[field.len - 1];
      if (sizeof(Unit) == 1 && Code(last) >= 0x80) whole = false;
      if (!field.copied) {
        if (scratch.capacity() < line.room) scratch.reserve(line.room);
        const size_t at = scratch.size();
        scratch.append(field.begin, field.len);
        field.begin = scratch.data() + at;  // capacity was reserved: no move
        field.copied = true;
      }
      field.gap = false;
    }
    if (field.copied) scratch.append(line.data + from, to - from);
    field.len += to - from;
  }

  // Ends the split with the last field.
  size_t EndLine(const Field& field, size_t end) {
    f[n++] = View(field.begin, field.len);
    return end;
  }

  // The units that are not simply kept, in order: the separators, the line
  // ends, the quote and the equals sign and every other control character.
  // Bytes are found by their masks, UTF-16 units one by one.
  using Scanner =
      std::conditional_t<sizeof(Unit) == 1, stop_bytes::Scanner, stop_bytes::UnitScanner>;
  // The units that `stops` is over. The byte scanner keeps the mask of the
  // 64 bytes it looked at last, so a TempFields of bytes serves one run of
  // bytes (ReadTempUnits) and is made anew for the next; the scanner of
  // UTF-16 units keeps nothing.
  View scanned;
  Scanner stops{View()};

};

namespace {

// Units from position k of a field, as TextTail counts them.
template <class View>
View FieldTail(const View& f, size_t k) {
  return k < f.size() ? f.substr(k) : View();
}

template <class View>
bool KeyIs(const View& f, std::string_view key) {
  if (f.size() != key.size()) return false;
  for (size_t k = 0; k < key.size(); ++k)
    if (Code(f[k]) != static_cast<unsigned char>(key[k])) return false;
  return true;
}

template <class View>
bool KeyStarts(const View& f, std::string_view key) {
  return f.size() >= key.size() && KeyIs(f.substr(0, key.size()), key);
}

// The one hexadecimal digit of an "lg" or "ly" key: 0 to 15, else 0.
template <class View>
int32_t LayerDigit(const View& f0) {
  typename View::value_type hex[2] = {'$', 0};
  if (f0.size() < 3) return 0;
  hex[1] = f0[2];
  return exchange::ZeroOutside(ReadInt(View(hex, 2)), 0, 15);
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

// The number of a text line's key, or -1 for a key that is not one.
template <class View>
int32_t TextKeyNumber(const View& f0) {
  static constexpr std::array<std::string_view, 10> kKeys = {"ch", "cv", "cs", "cr", "co",
                                                             "cp", "ct", "ck", "cz", "c2"};
  if (f0.size() != 2) return -1;
  for (size_t k = 0; k < kKeys.size(); ++k)
    if (KeyIs(f0, kKeys[k])) return static_cast<int32_t>(k);
  return -1;
}

using exchange::Corner;
constexpr auto SameCorner = exchange::CornersFold;

// Two, three or four corners of a solid.
struct Corners {
  std::array<Corner, 4> p;
  size_t n;
};

// The corners of an "sl" line with the repeated ones folded away.
template <class Fields>
Corners FoldedCorners(const Fields& f) {
  const size_t count = f.size() >= 9 ? 4 : (f.size() - 1) / 2;
  Corners c{};
  for (size_t k = 0; k < count; ++k) c.p[k] = {ReadReal(f[2 * k + 1]), ReadReal(f[2 * k + 2])};
  const auto& p = c.p;
  const auto of = [](Corner a, Corner b) { return Corners{{{a, b}}, 2}; };
  const auto of3 = [](Corner a, Corner b, Corner d) { return Corners{{{a, b, d}}, 3}; };
  if (count == 3) {
    if (SameCorner(p[0], p[1])) return of(p[0], p[2]);
    if (SameCorner(p[1], p[2])) return of(p[0], p[1]);
  } else if (count == 4) {
    if (SameCorner(p[0], p[1]) && SameCorner(p[0], p[2])) return of(p[0], p[3]);
    if (SameCorner(p[1], p[2]) && SameCorner(p[1], p[3])) return of(p[0], p[1]);
    if (SameCorner(p[0], p[1]) && SameCorner(p[2], p[3])) return of(p[0], p[2]);
    if (SameCorner(p[3], p[0]) || SameCorner(p[3], p[1]) || SameCorner(p[3], p[2]))
      return of3(p[0], p[1], p[2]);
    if (SameCorner(p[2], p[0]) || SameCorner(p[2], p[1])) return of3(p[0], p[1], p[3]);
    if (SameCorner(p[1], p[0])) return of3(p[0], p[2], p[3]);
  }
  c.n = count;
  return c;
}

void FillSolid(TJwwEntSld2& e, const Corners& c) {
  e.x1 = c.p[0].x, e.y1 = c.p[0].y, e.x2 = c.p[1].x, e.y2 = c.p[1].y;
}
void FillSolid(TJwwEntSld3& e, const Corners& c) {
  e.x1 = c.p[0].x, e.y1 = c.p[0].y, e.x2 = c.p[1].x, e.y2 = c.p[1].y;
  e.x3 = c.p[2].x, e.y3 = c.p[2].y;
}
void FillSolid(TJwwEntSld4& e, const Corners& c) {
  e.x1 = c.p[0].x, e.y1 = c.p[0].y, e.x2 = c.p[1].x, e.y2 = c.p[1].y;
  e.x3 = c.p[2].x, e.y3 = c.p[2].y, e.x4 = c.p[3].x, e.y4 = c.p[3].y;
}

// The field counts a rule takes: n from `min` to `max`.
struct Count {
  size_t min, max;
  bool Takes(size_t n) const { return n >= min && n <= max; }
};
constexpr Count Any{1, kMaxFields};
constexpr Count Exactly(size_t n) { return {n, n}; }
constexpr Count AtLeast(size_t n) { return {n, kMaxFields}; }

// How a line's key is tested against f0.
enum class KeyTest { Is, Starts, Contains, TextKey, Bare };

}  // namespace

// The line grammar: the actions of the rules, by line kind, and the ordered
// table that picks one action for a line.
template <class Unit>
struct TJGdata::TempLineRules {
  using Fields = TempFields<Unit>;
  using View = typename Fields::View;

  // -- Settings of the host --
  static void FileName(TJGdata& jg, const Fields& f) {
    jg.ZumenFile = TextTail(f.Text(f[0]), 5);
  }
  static void AxisAngle(TJGdata& jg, const Fields& f) { jg.Jikukaku = ReadReal(f[1]); }
  static void GroupScales(TJGdata& jg, const Fields& f) {
    for (size_t g = 0; g < 16; ++g) jg.LGrpScale[g] = ReadReal(f[g + 1]);
  }
  static void DrawingSize(TJGdata& jg, const Fields& f) {
    jg.ZumenXsize = ReadReal(f[1]);
    jg.ZumenYsize = ReadReal(f[2]);
  }
  template <double MojisyuEntry::*kColumn>
  static void CharKindSizes(TJGdata& jg, const Fields& f) {
    for (size_t k = 1; k <= 10; ++k) jg.Mojisyu[k].*kColumn = ReadReal(f[k]);
  }
  static void CharKindColours(TJGdata& jg, const Fields& f) {
    for (size_t k = 1; k <= 10; ++k) jg.Mojisyu[k].MjsC = ReadInt(f[k]);
  }
  static void DrawingScaleFlag(TJGdata& jg, const Fields&) { jg.Zusun = true; }
  static void Area(TJGdata& jg, const Fields& f) {
    jg.AreaX1 = ReadReal(f[1]), jg.AreaY1 = ReadReal(f[2]);
    jg.AreaX2 = ReadReal(f[3]), jg.AreaY2 = ReadReal(f[4]);
  }
  static void RGBTable(TJGdata& jg, const Fields& f) {
    const size_t last = std::min(f.size() - 1, kMaxRGB);
    for (size_t k = 1; k <= last; ++k) jg.RGB[k] = ReadInt(f[k]);
  }

  // -- Layer names: f0 without its key, then every further field after one space --
  static std::u16string LayerName(const Fields& f) {
    std::u16string name = TextTail(f.Text(f[0]), 3);
    for (size_t k = 1; k < f.size(); ++k) name += u' ' + f.Text(f[k]);
    return name;
  }
  static void GroupName(TJGdata& jg, const Fields& f) {
    if (LayerSlot(jg.w_LGrp, 0)) jg.LGrpName[static_cast<size_t>(jg.w_LGrp)] = LayerName(f);
  }
  static void LayerNameLine(TJGdata& jg, const Fields& f) {
    if (const auto slot = LayerSlot(jg.w_LGrp, jg.w_Lay)) jg.LayName[*slot] = LayerName(f);
  }

  // -- Attribute lines: each also closes an open polyline --
  static void Group(TJGdata& jg, const Fields& f) {
    const int32_t g = LayerDigit(f[0]);
    TakeFirst(jg.w_FlgLGrp, jg.CurLGrp, g);
    jg.w_LGrp = g;
    if (f.size() >= 2) jg.LGrpStat[static_cast<size_t>(g)] = ReadInt(f[1]);
    jg.w_CrvFl = false;
  }
  static void Layer(TJGdata& jg, const Fields& f) {
    const int32_t l = LayerDigit(f[0]);
    TakeFirst(jg.w_FlgLay, jg.CurLay, l);
    jg.w_Lay = l;
    const auto slot = LayerSlot(jg.w_LGrp, l);
    if (f.size() >= 2 && slot) jg.LayStat[*slot] = ReadInt(f[1]);
    jg.w_CrvFl = false;
  }
  static void Colour(TJGdata& jg, const Fields& f) {
    const int32_t c = ReadInt(FieldTail(f[0], 2));
    TakeFirst(jg.w_FlgCol, jg.CurCol, c);
    jg.w_Col = c;
    if (c == 10 && f.size() >= 2) jg.w_SlCol = ReadInt(f[1]);
    jg.w_CrvFl = false;
  }
  static void LineType(TJGdata& jg, const Fields& f) {
    const int32_t t = ReadInt(FieldTail(f[0], 2));
    TakeFirst(jg.w_FlgLtp, jg.CurLtp, t);
    jg.w_Ltp = t;
    jg.w_CrvFl = false;
  }
  static void Width(TJGdata& jg, const Fields& f) {
    const int32_t w = ReadInt(FieldTail(f[0], 2));
    TakeFirst(jg.w_FlgWid, jg.CurWid, w);
    jg.w_Wid = w;
    jg.WidF = true;
    jg.w_CrvFl = false;
  }
  static void Font(TJGdata& jg, const Fields& f) {
    jg.w_Font = TextTail(f.Text(f[0]), 3);
    if (jg.CurFont.empty()) jg.CurFont = jg.w_Font;
    jg.w_CrvFl = false;
  }
  static void CharKind(TJGdata& jg, const Fields& f) {
    const int32_t k = ReadInt(FieldTail(f[0], 2));
    const bool sized = k == 0 && f.size() >= 5;
    if (jg.w_FlgMjs) {
      jg.CurMjs = k;
      if (sized) {
        jg.CurMjsW = ReadReal(f[1]), jg.CurMjsH = ReadReal(f[2]), jg.CurMjsD = ReadReal(f[3]);
        jg.CurMjsC = ReadInt(f[4]);
      }
      jg.w_FlgMjs = false;
    }
    jg.w_Mjs = k;
    if (sized) {
      jg.w_MjsW = ReadReal(f[1]), jg.w_MjsH = ReadReal(f[2]), jg.w_MjsD = ReadReal(f[3]);
      jg.w_MjsC = ReadInt(f[4]);
    }
    jg.w_CrvFl = false;
  }
  static void TextBase(TJGdata& jg, const Fields& f) {
    jg.w_Mbs = exchange::ZeroOutside(ReadInt(FieldTail(f[0], 2).substr(0, 1)), 0, 8);
    jg.w_CrvFl = false;
  }
  static void PointColour(TJGdata& jg, const Fields& f) {
    jg.w_PtCol = ReadInt(FieldTail(f[0], 2));
    jg.w_CrvFl = false;
  }
  // The flags "z1" to "z5" wait for the next entity; they leave a polyline open.
  template <int32_t kBit>
  static void EntityFlag(TJGdata& jg, const Fields&) {
    jg.w_Attr |= kBit;
  }

  // -- Groups: a polyline and a dimension close each other --
  static void OpenPolyline(TJGdata& jg, const Fields&) {
    ++jg.w_CrvNo;
    jg.w_CrvFl = true;
    jg.w_DimFl = false;
  }
  static void OpenDimension(TJGdata& jg, const Fields&) {
    jg.w_DimFl = true;
    jg.w_CrvFl = false;
  }
  static void CloseGroup(TJGdata& jg, const Fields&) {
    jg.w_CrvFl = false;
    jg.w_DimFl = false;
  }

  // -- Indicated points --
  // hp3ln: the suffixes are searched in this order and the last one found
  // decides the number's end and the state.
  static void IndicatedPoint(TJGdata& jg, const Fields& f) {
    static constexpr std::array<std::string_view, 4> kSuffixes = {"-", "ln", "ci", "ch"};
    View number = FieldTail(f[0], 2);
    int32_t sta = 0;
    for (size_t k = 0; k < kSuffixes.size(); ++k) {
      const size_t p = f.Find(f[0], kSuffixes[k]);
      if (p == View::npos) continue;
      number = p >= 2 ? f[0].substr(2, p - 2) : View();
      sta = static_cast<int32_t>(k) + 1;
    }
    const int32_t i = ReadInt(number);
    if (i < 1 || i > 99) return;
    jg.IPoints[static_cast<size_t>(i)] = {true, ReadReal(f[1]), ReadReal(f[2]), sta};
    ++jg.IPointN;
  }
  // hhp12ln: the number of the point the next entity belongs to.
  static void PendingPoint(TJGdata& jg, const Fields& f) {
    static constexpr std::array<std::string_view, 3> kSuffixes = {"ln", "ci", "ch"};
    View number = FieldTail(f[0], 3);
    for (const auto suffix : kSuffixes) {
      const size_t p = f.Find(f[0], suffix);
      if (p != View::npos && p >= 3) number = f[0].substr(3, p - 3);
    }
    jg.w_IPNo = ReadInt(number);
  }

  // -- Entities: each uses the pending flags and point, and closes an open
  // polyline and an open dimension --
  static void EndEntity(TJGdata& jg) {
    jg.w_Attr = 0, jg.w_IPNo = 0;
    jg.w_CrvFl = false, jg.w_DimFl = false;
  }
  static void Circle(TJGdata& jg, const Fields& f) {
    TJwwEntCircle& e = jg.NewEntity(2, jg.EntCirc, jg.EntCircN);
    e.cx = ReadReal(f[1]), e.cy = ReadReal(f[2]), e.cr = ReadReal(f[3]);
    EndEntity(jg);
  }
  static void Arc(TJGdata& jg, const Fields& f) {
    TJwwEntArc& e = jg.NewEntity(3, jg.EntArc, jg.EntArcN);
    e.cx = ReadReal(f[1]), e.cy = ReadReal(f[2]), e.cr = ReadReal(f[3]);
    e.sa = ReadReal(f[4]), e.ea = ReadReal(f[5]), e.he = ReadReal(f[6]), e.ka = ReadReal(f[7]);
    EndEntity(jg);
  }
  // A text, or the "cs" text that completes the open dimension.
  static void Text(TJGdata& jg, const Fields& f) {
    const int32_t no = TextKeyNumber(f[0]);
    const double x1 = ReadReal(f[1]), y1 = ReadReal(f[2]), x2 = ReadReal(f[3]), y2 = ReadReal(f[4]);
    if (jg.w_DimFl && no == 2) {
      TJwwEntDim& d = jg.NewEntity(7, jg.EntDim, jg.EntDimN);
      d.lin = jg.EntSunLine;
      d.lin.CrvNo = 0;
      jg.FillCurAttr(d.txt.att);
      jg.FillText(d.txt, 2, x1, y1, x2, y2, f.Text(f[5]));
    } else {
      jg.FillText(jg.NewEntity(4, jg.EntText, jg.EntTextN), no, x1, y1, x2, y2, f.Text(f[5]));
    }
    EndEntity(jg);
  }
  static void Point(TJGdata& jg, const Fields& f) {
    TJwwEntPnt& e = jg.NewEntity(5, jg.EntPnt, jg.EntPntN);
    e.att.Col = jg.w_PtCol;
    e.px = ReadReal(f[1]), e.py = ReadReal(f[2]);
    EndEntity(jg);
  }
  static void Mark(TJGdata& jg, const Fields& f) {
    TJwwEntMark& e = jg.NewEntity(6, jg.EntMark, jg.EntMarkN);
    e.att.Col = jg.w_PtCol;
    e.px = ReadReal(f[1]), e.py = ReadReal(f[2]);
    e.bai = ReadReal(f[3]), e.ang = ReadReal(f[4]), e.cod = ReadInt(f[5]);
    EndEntity(jg);
  }
  static void Block(TJGdata& jg, const Fields& f) {
    TJwwEntBlk& e = jg.NewEntity(8, jg.EntBlk, jg.EntBlkN);
    e.px = ReadReal(f[1]), e.py = ReadReal(f[2]);
    e.nam = f.Text(f[3]);
    EndEntity(jg);
  }
  // A two-, three- or four-point solid from the folded corners.
  static void Solid(TJGdata& jg, const Fields& f) {
    const Corners c = FoldedCorners(f);
    const auto add = [&](int32_t yn, auto& list, int32_t& count) {
      auto& e = jg.NewEntity(yn, list, count);
      e.Color = jg.w_SlCol;
      FillSolid(e, c);
    };
    if (c.n == 2) add(9, jg.EntSld2, jg.EntSld2N);
    if (c.n == 3) add(10, jg.EntSld3, jg.EntSld3N);
    if (c.n == 4) add(11, jg.EntSld4, jg.EntSld4N);
    EndEntity(jg);
  }
  // Centre, radius, flatness, tilt, start and extent of an "sc", "se", "so"
  // or "sg" line; the ninth field is the form code or the inner radius.
  template <class Solid>
  static Solid& RoundSolid(TJGdata& jg, int32_t yn, EntityList<Solid>& list, int32_t& count,
                           const Fields& f) {
    Solid& e = jg.NewEntity(yn, list, count);
    e.Color = jg.w_SlCol;
    e.cx = ReadReal(f[1]), e.cy = ReadReal(f[2]), e.cr = ReadReal(f[3]);
    e.he = ReadReal(f[4]), e.ka = ReadReal(f[5]), e.sa = ReadReal(f[6]), e.da = ReadReal(f[7]);
    return e;
  }
  static void CircleSolid(TJGdata& jg, const Fields& f) {
    RoundSolid(jg, 12, jg.EntSldC, jg.EntSldCN, f).fl = ReadInt(f[8]);
    EndEntity(jg);
  }
  static void EllipseSolid(TJGdata& jg, const Fields& f) {
    RoundSolid(jg, 13, jg.EntSldE, jg.EntSldEN, f).fl = ReadInt(f[8]);
    EndEntity(jg);
  }
  static void RingSolidO(TJGdata& jg, const Fields& f) {
    RoundSolid(jg, 14, jg.EntSldO, jg.EntSldON, f).ri = ReadReal(f[8]);
    EndEntity(jg);
  }
  static void RingSolidG(TJGdata& jg, const Fields& f) {
    RoundSolid(jg, 15, jg.EntSldG, jg.EntSldGN, f).ri = ReadReal(f[8]);
    EndEntity(jg);
  }
  // Any other four fields: a segment, or the line of the open dimension.
  // Either uses the pending flags and point; the groups stay as they are.
  static void Segment(TJGdata& jg, const Fields& f) {
    TJwwEntLine* e = &jg.EntSunLine;
    if (jg.w_DimFl) {
      jg.FillCurAttr(e->att);
      e->CrvNo = 0;
    } else {
      e = &jg.NewEntity(1, jg.EntLine, jg.EntLineN);
      e->CrvNo = jg.w_CrvFl ? jg.w_CrvNo : 0;
    }
    e->x1 = ReadReal(f[0]), e->y1 = ReadReal(f[1]), e->x2 = ReadReal(f[2]), e->y2 = ReadReal(f[3]);
    jg.w_Attr = 0, jg.w_IPNo = 0;
  }

  struct Rule {
    KeyTest test;
    std::string_view key;
    Count count;
    void (*action)(TJGdata& jg, const Fields& f);
  };

  using enum KeyTest;
  // The grammar, tried in this order; the first rule whose key test and
  // field count both pass takes the line, and a line that none takes is
  // ignored. The order matters where keys begin alike: "lgn" and "lyn"
  // before "lg" and "ly", "cn$" before "cn", "hp" before "hhp" is harmless
  // (no "hhp" key begins with "hp"), the counted "ci", "pt" and "sl" rules
  // before the last rule, which takes any four fields as a segment.
  static constexpr Rule kRules[] = {
      {Contains, "file=", Any, FileName},
      {Is, "hk", AtLeast(2), AxisAngle},
      {Is, "hs", AtLeast(17), GroupScales},
      {Is, "hzs", AtLeast(3), DrawingSize},
      {Is, "hcw", AtLeast(11), CharKindSizes<&MojisyuEntry::MjsW>},
      {Is, "hch", AtLeast(11), CharKindSizes<&MojisyuEntry::MjsH>},
      {Is, "hcd", AtLeast(11), CharKindSizes<&MojisyuEntry::MjsD>},
      {Is, "hcc", AtLeast(11), CharKindColours},
      {Is, "bz", Any, DrawingScaleFlag},
      {Is, "hn", AtLeast(5), Area},
      {Is, "hrgb", AtLeast(9), RGBTable},
      {Starts, "lgn", Any, GroupName},
      {Starts, "lyn", Any, LayerNameLine},
      {Starts, "lg", Any, Group},
      {Starts, "ly", Any, Layer},
      {Starts, "lc", Any, Colour},
      {Starts, "lt", Any, LineType},
      {Starts, "lw", Any, Width},
      {Starts, "cn$", Any, Font},
      {Starts, "cn", Any, CharKind},
      {Starts, "cc", Any, TextBase},
      {Is, "z1", Any, EntityFlag<1>},
      {Is, "z2", Any, EntityFlag<2>},
      {Is, "z3", Any, EntityFlag<4>},
      {Is, "z4", Any, EntityFlag<8>},
      {Is, "z5", Any, EntityFlag<16>},
      {Starts, "pn", Any, PointColour},
      {Is, "pl", Any, OpenPolyline},
      {Is, "msg", Any, OpenDimension},
      {Is, "#", Any, CloseGroup},
      {Starts, "hp", AtLeast(3), IndicatedPoint},
      {Starts, "hhp", Any, PendingPoint},
      {Is, "ci", Exactly(4), Circle},
      {Is, "ci", AtLeast(8), Arc},
      {TextKey, "", AtLeast(6), Text},
      {Is, "pt", Exactly(3), Point},
      {Is, "pt", AtLeast(6), Mark},
      {Is, "BL", AtLeast(4), Block},
      {Is, "sl", Exactly(5), Solid},
      {Is, "sl", Exactly(7), Solid},
      {Is, "sl", AtLeast(9), Solid},
      {Is, "sc", AtLeast(9), CircleSolid},
      {Is, "se", AtLeast(9), EllipseSolid},
      {Is, "so", AtLeast(9), RingSolidO},
      {Is, "sg", AtLeast(9), RingSolidG},
      {Bare, "", Exactly(4), Segment},
  };

  static void Apply(TJGdata& jg, const Fields& f) {
    // The rules that a line can reach by the first unit of f0 (0 where f0
    // is empty, as no field holds a NUL): a keyed rule only by its key's
    // first unit, so that a line is tested against a few rules, in the order
    // of the table.
    static_assert(std::size(kRules) <= 64);
    static constexpr auto kReach = [] {
      std::array<uint64_t, 129> reach{};
      for (size_t r = 0; r < std::size(kRules); ++r) {
        const Rule& rule = kRules[r];
        for (size_t c = 0; c < reach.size(); ++c) {
          const bool reached = rule.test == Is || rule.test == Starts
                                   ? static_cast<unsigned char>(rule.key[0]) == c
                                   : rule.test != TextKey || c == 'c';
          if (reached) reach[c] |= uint64_t{1} << r;
        }
      }
      return reach;
    }();
    const View& f0 = f[0];
    const uint32_t first = f0.empty() ? 0 : std::min<uint32_t>(Code(f0[0]), 128);
    for (uint64_t rules = kReach[first]; rules != 0; rules &= rules - 1) {
      const Rule& r = kRules[std::countr_zero(rules)];
      if (!r.count.Takes(f.size())) continue;
      bool key = false;
      switch (r.test) {
        case Is: key = KeyIs(f0, r.key); break;
        case Starts: key = KeyStarts(f0, r.key); break;
        case Contains:
          // A key with an equals sign only stands in a line whose
          // splitting was switched off.
          key = f.splitOff && f0.size() >= r.key.size() && f.Find(f0, r.key) != View::npos;
          break;
        case TextKey: key = TextKeyNumber(f0) >= 0; break;
        case Bare: key = true; break;
      }
      if (key) return r.action(jg, f);
    }
  }
};

template <class Unit>
void TJGdata::ReadTempUnits(std::basic_string_view<Unit> units, TextEncoding encoding) {
  TempFields<Unit> f;
  f.encoding = encoding;
  TempFields<char16_t> decoded;
  // CR LF, LF and CR end a line; a final line end opens no new line.
  for (size_t start = 0; start < units.size();) {
    bool whole = true;
    const size_t end = f.Split(units, start, whole);
    if (whole) {
      if (!(f.n == 1 && f.f[0].empty())) TempLineRules<Unit>::Apply(*this, f);
    } else if constexpr (sizeof(Unit) == 1) {
      // A line of bytes that must be decoded before it can be split.
      const std::u16string text = f.Text(units.substr(start, end - start));
      decoded.Split(text, 0, whole);
      if (!(decoded.n == 1 && decoded.f[0].empty())) TempLineRules<char16_t>::Apply(*this, decoded);
    }
    start = end;
    if (start < units.size() && units[start] == '\r' && start + 1 < units.size() &&
        units[start + 1] == '\n')
      ++start;
    ++start;
  }
}

namespace {

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

// The request's bytes, handed over piece by piece, as runs of whole lines
// for ReadTempUnits. The signature decides the encoding once three bytes (or
// the whole file) have come; a line that a piece cuts waits for its rest. A
// UTF-16 request is converted whole, once, at the end.
class TJGdata::TempDecoder {
 public:
  TempDecoder(TJGdata& jg, size_t piece) : jg_(jg), piece_(std::max<size_t>(piece, 1)) {}

  void Add(std::string_view bytes) {
    if (!encoding_) {
      pending_.append(bytes);
      if (pending_.size() >= 3) Decide();
    } else if (IsUtf16()) {
      pending_.append(bytes);
    } else {
      TakeLines(bytes);
    }
  }

  // Applies what is left: the last line, or the whole of a UTF-16 request.
  // Gives the request's encoding.
  TextEncoding Finish() {
    if (!encoding_) Decide();
    if (IsUtf16()) {
      const std::u16string text = Utf16BytesToText(pending_, encoding_ == TextEncoding::Utf16BE);
      jg_.ReadTempUnits(std::u16string_view(text));
    } else {
      ReadLines(pending_);
    }
    return *encoding_;
  }

 private:
  bool IsUtf16() const {
    return encoding_ == TextEncoding::Utf16LE || encoding_ == TextEncoding::Utf16BE;
  }

  void Decide() {
    const TextSignature signature = SniffTextSignature(pending_);
    encoding_ = signature.encoding;
    pending_.erase(0, signature.length);
    if (IsUtf16()) return;
    const std::string head = std::move(pending_);
    pending_.clear();
    TakeLines(head);
  }

  // Applies the lines that `bytes` completes; keeps the rest in pending_.
  void TakeLines(std::string_view bytes) {
    size_t last = bytes.size();
    while (last > 0 && !IsLineEnd(bytes[last - 1])) --last;
    if (last == 0) {
      pending_.append(bytes);
      return;
    }
    if (!pending_.empty()) {
      const size_t first = static_cast<size_t>(std::ranges::find_if(bytes, IsLineEnd) - bytes.begin()) + 1;
      pending_.append(bytes.substr(0, first));
      ReadLines(pending_);
      bytes.remove_prefix(first);
      last -= first;
    }
    ReadLines(bytes.substr(0, last));
    pending_.assign(bytes.substr(last));
  }

  // Applies whole lines of bytes in UTF-8 or the ANSI code page.
  void ReadLines(std::string_view bytes) {
    if (bytes.empty()) return;
    if (encoding_ == TextEncoding::Utf8) {
      jg_.ReadTempUnits(bytes, TextEncoding::Utf8);
    } else if (AnsiReadsOnBytes()) {
      // A line with a byte the table does not define is read as the system
      // converts it, so that it reads as it always did; the lines around it
      // stay on their bytes.
      for (size_t odd; (odd = AnsiFirstOffTable(bytes)) != std::string_view::npos;) {
        size_t begin = odd, end = odd;
        while (begin > 0 && !IsLineEnd(bytes[begin - 1])) --begin;
        while (end < bytes.size() && !IsLineEnd(bytes[end])) ++end;
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() &&
            bytes[end + 1] == '\n')
          ++end;
        if (end < bytes.size()) ++end;
        jg_.ReadTempUnits(bytes.substr(0, begin), TextEncoding::Ansi);
        ReadConverted(bytes.substr(begin, end - begin));
        bytes.remove_prefix(end);
      }
      jg_.ReadTempUnits(bytes, TextEncoding::Ansi);
    } else {
      // Converted a run of about `piece_` bytes at a time, cut after a line
      // end: the runs convert as the whole would, and the UTF-16 text is
      // never held whole.
      while (!bytes.empty()) {
        size_t cut = std::min(bytes.size(), piece_);
        while (cut < bytes.size() && !IsLineEnd(bytes[cut - 1])) ++cut;
        ReadConverted(bytes.substr(0, cut));
        bytes.remove_prefix(cut);
      }
    }
  }

  // Whole lines in the ANSI code page, converted by the system.
  void ReadConverted(std::string_view bytes) {
    const std::u16string text = AnsiToUtf16(bytes);
    jg_.ReadTempUnits(std::u16string_view(text));
  }

  TJGdata& jg_;
  const size_t piece_;
  std::optional<TextEncoding> encoding_;  // known once the signature is
  // The first bytes until the encoding is known; then a UTF-16 request's
  // bytes, or the line that the last piece cut.
  std::string pending_;
};

bool TJGdata::OpenTempFile(const std::u16string& fn) { return OpenTempFile(fn, 1 << 18); }

// The request is read in pieces and each run of whole lines is applied as
// soon as it is complete, so that a large request is never held whole (its
// records are).
bool TJGdata::OpenTempFile(const std::u16string& fn, size_t piece) {
  MojiCode = false;
  RequestIdentity.reset();
  if (!FileExistsSafe(fn)) return false;
  TempDecoder decoder(*this, piece);
  // A file that cannot be read to its end leaves nothing of it behind, also
  // when its first pieces were applied already: the model is copied before
  // the first piece is applied.
  std::optional<ExchangeFields> before;
  const FileBytes file = ReadFileInPieces(fn, piece, [&](std::string_view bytes) {
    if (!before) before.emplace(*this);
    decoder.Add(bytes);
  });
  if (file.status != ReadStatus::Read) {
    if (before) static_cast<ExchangeFields&>(*this) = *before;
    return false;
  }
  MojiCode = decoder.Finish() == TextEncoding::Utf8;
  RequestIdentity = file.identity;
  return true;
}

void TJGdata::ParseTempLine(const std::u16string& s) {
  TempFields<char16_t> f;
  bool whole = true;
  f.Split(s, 0, whole, false);
  if (f.n == 1 && f.f[0].empty()) return;
  TempLineRules<char16_t>::Apply(*this, f);
}
