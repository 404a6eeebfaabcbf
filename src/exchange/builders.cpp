// Building the in-memory drawing: the setters of the attributes that new
// entities take, and one builder per entity kind. Nothing here writes a line.
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "conversions/text.h"
#include "exchange/JwwGaibu.h"
#include "exchange/drawability.h"

using namespace exchange;

// -- Attribute setters --

void TJGdata::A_LGrp(int32_t lgrp) { w_LGrp = lgrp; }

// Entities already built keep their layer, since FillCurAttr copies w_Lay into each one as it is
// created. The other setters work the same way.
void TJGdata::A_Lay(int32_t lay) { w_Lay = lay; }

void TJGdata::A_Col(int32_t col, int32_t mode) {
  // The code is mapped before either field is set, so w_Col and aCol describe the same colour.
  // A_PCol keeps this order too.
  if (mode == 1) col = MapColorCode(col);
  w_Col = col;
  aCol = ColorCodeToRGB(col);
}

void TJGdata::A_Ltp(int32_t ltp, int32_t mode) {
  if (mode == 1) ltp = MapLineTypeCode(ltp);
  w_Ltp = ltp;
}

void TJGdata::A_Wid(int32_t wid) { w_Wid = WidthValue(wid); }

void TJGdata::A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  // The sizes and colour are stored whatever the kind.
  const CharKindValues k = CharKindValue(mjs, mw, mh, md, col, mode);
  // These sizes and the colour reach a text built here only for kind 0. For kinds 1 to 10 FillText
  // reads the host's table instead.
  w_MjsW = k.mw;
  w_MjsH = k.mh;
  w_MjsD = k.md;
  w_MjsC = k.col;
  w_Mjs = k.mjs;
  // aCol is shared with A_Col and A_PCol, so it holds the RGB of whichever of the three ran last.
  aCol = ColorCodeToRGB(k.col);
}

void TJGdata::A_Mbs(int32_t mbs) { w_Mbs = ZeroOutside(mbs, 0, 8); }

void TJGdata::A_Font(const std::u16string& fnt) {
  // FontValue returns a reference, and the assignment copies the name. SharedFont is left alone
  // here; FillText notices the change when the next text is built.
  w_Font = FontValue(fnt);
}

void TJGdata::A_PCol(int32_t col, int32_t mode) {
  if (mode == 1) col = MapColorCode(col);
  // Points and marks take this colour in place of w_Col.
  w_PtCol = col;
  aCol = ColorCodeToRGB(col);
}

void TJGdata::A_SCol(int32_t col) {
  w_SlCol = ZeroOutside(col, 0, 0xFFFFFF);
  // Taken from w_SlCol and not from `col`, so both fields hold the value after the range rule.
  aSCol = w_SlCol;
}

void TJGdata::A_SColRGB(int32_t r, int32_t g, int32_t b) {
  // Going through A_SCol applies the same range rule and keeps aSCol in step.
  A_SCol(RGBValue(r, g, b));
}

// Bits from 32 up are dropped. For example 15 stays 15, while 31 gives 7 | 0 | 16 = 23.
void TJGdata::A_Attr(int32_t att) {
  // "z5" stands for "z4" as well, so the two are never both set.
  w_Attr = (att & 7) | ((att & 8) && !(att & 16) ? 8 : 0) | (att & 16);
}

// -- Shared steps of the builders --

void TJGdata::FillText(TJwwEntText& t, int32_t no, double x1, double y1, double x2, double y2,
                       std::u16string st) {
  // The caller must have filled t.att already: only its Col is replaced below, and a later
  // FillCurAttr would put w_Col back over it.
  t.no = no;
  t.cc = w_Mbs;
  t.cn = w_Mjs;
  // The test also keeps the index within the 11 entries of Mojisyu. Kind 0 takes the other branch,
  // because entry 0 is not one of the host's kinds.
  if (t.cn >= 1 && t.cn <= 10) {  // a kind of the host's table brings its size and colour
    const MojisyuEntry& kind = Mojisyu[static_cast<size_t>(t.cn)];
    t.mw = kind.MjsW;
    t.mh = kind.MjsH;
    t.md = kind.MjsD;
    t.att.Col = kind.MjsC;
  } else {
    t.mw = w_MjsW;
    t.mh = w_MjsH;
    t.md = w_MjsD;
    t.att.Col = w_MjsC;
  }
  t.x1 = x1;
  t.y1 = y1;
  t.x2 = x2;
  t.y2 = y2;
  // Texts built while the font stays the same share one SharedText. The comparison is needed
  // because w_Font can change without SharedFont, as when DataInit puts the default back.
  if (SharedFont.str() != w_Font) SharedFont = SharedText(w_Font);
  t.fo = SharedFont;
  t.st = std::move(st);
}

template <class Solid, class... Fields>
void TJGdata::AddSolid(int32_t yn, EntityList<Solid>& list, int32_t& count, Fields... fields) {
  Solid& e = NewEntity(yn, list, count);
  // The right side is built in full before it is assigned, so the attributes that NewEntity filled
  // in survive. Values are matched by position: two doubles passed in the wrong order would still
  // compile.
  e = Solid{e.att, w_SlCol, fields...};
}

// Looks at the entity index rather than at one kind's count, so that an
// A_Solid4 which reduces to a triangle gives that triangle `at` as well.
template <class Build>
void TJGdata::WithAttr(const TJwwEntAttr& at, Build&& build) {
  // A builder that rejects its input leaves EntN as it was. Without the comparison, `at` would
  // land on the entity built before, or index position -1 when there is none. This relies on a
  // builder adding at most one entity.
  const int32_t before = EntN;
  build();
  if (EntN != before) SetNewestAttr(at);
}

void TJGdata::SetNewestAttr(const TJwwEntAttr& at) {
  // EntN is a count, hence the -1. `no` is already zero-based, as NewEntity registers the list's
  // count before raising it: the first line gets no = 0 and EntLineN then becomes 1.
  const TJwwEntNo& e = EntNo[static_cast<size_t>(EntN) - 1];
  const auto no = static_cast<size_t>(e.no);
  // The case numbers must match the kinds that the builders pass to NewEntity and AddSolid; a new
  // kind needs a case here, or its `at` is dropped without notice.
  switch (e.yn) {
    case 1: EntLine[no].att = at; break;
    case 2: EntCirc[no].att = at; break;
    case 3: EntArc[no].att = at; break;
    // A lone text takes at.Col for every character kind, unlike the text of a dimension below.
    case 4: EntText[no].att = at; break;
    case 5: EntPnt[no].att = at; break;
    case 6: EntMark[no].att = at; break;
    case 7: {
      TJwwEntDim& d = EntDim[no];
      d.att = d.lin.att = d.txt.att = at;
      // A character kind of the host's table keeps that kind's colour.
      if (d.txt.cn >= 1 && d.txt.cn <= 10) {
        d.txt.att.Col = Mojisyu[static_cast<size_t>(d.txt.cn)].MjsC;
      }
      break;
    }
    case 9: EntSld2[no].att = at; break;
    case 10: EntSld3[no].att = at; break;
    case 11: EntSld4[no].att = at; break;
    case 12: EntSldC[no].att = at; break;
    case 13: EntSldE[no].att = at; break;
    case 14: EntSldO[no].att = at; break;
    case 15: EntSldG[no].att = at; break;
    default: break;  // blocks are never built
  }
}

// -- Builders with the current attributes --

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
  // Checks come before NewEntity, because an entity once registered is not taken back by the
  // builders.
  if (PointsCoincide(ax1, ay1, ax2, ay2)) return;
  // CrvNo keeps the 0 of the fresh slot, which marks a lone segment.
  TJwwEntLine& e = NewEntity(1, EntLine, EntLineN);
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
  if (!RadiusIsDrawable(ar)) return;
  TJwwEntCircle& e = NewEntity(2, EntCirc, EntCircN);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
}

void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
  // Only the radius can reject an arc; the angles are stored as given.
  if (!RadiusIsDrawable(ar)) return;
  TJwwEntArc& e = NewEntity(3, EntArc, EntArcN);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.sa = asa;
  e.ea = aea;
  e.he = NearZero(ah) ? 1.0 : ah;  // a flat arc is taken as a circular one
  e.ka = aka;
}

void TJGdata::A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string& am) {
  // A line kind outside 0 to 9 does not reject the text but turns into "ch", so 12 becomes 0.
  if (ano < 0 || ano > 9) ano = 0;
  if (!TextIsDrawable(ax2, ay2, am)) return;
  // Copied first: `am` may be the text of an entity in the list that grows.
  std::u16string text = am;
  TJwwEntText& e = NewEntity(4, EntText, EntTextN);
  FillText(e, ano, ax1, ay1, ax2, ay2, std::move(text));
}

void TJGdata::A_Ten(double ax, double ay) {
  TJwwEntPnt& e = NewEntity(5, EntPnt, EntPntN);
  // Must follow NewEntity, which has just filled Col from w_Col.
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, int32_t acod) {
  TJwwEntMark& e = NewEntity(6, EntMark, EntMarkN);
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
  // Scale and code are passed through their rules instead of being tested, so a mark is added
  // whatever the input.
  e.bai = MarkScale(abai);
  e.ang = aang;
  e.cod = MarkCode(acod);
}

void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (!DimIsDrawable(lx1, ly1, lx2, ly2, tx2, ty2)) return;
  // Worked out before the list grows: `m` may be the text of an entity in it.
  std::optional<std::u16string> text = DimText(lx1, ly1, lx2, ly2, m);
  // No text means no dimension at all, not a bare line.
  if (!text) return;
  TJwwEntDim& e = NewEntity(7, EntDim, EntDimN);
  // NewEntity fills only e.att; the line and the text carry attributes of their own, which must be
  // filled separately.
  FillCurAttr(e.lin.att);
  e.lin.CrvNo = 0;
  e.lin.x1 = lx1;
  e.lin.y1 = ly1;
  e.lin.x2 = lx2;
  e.lin.y2 = ly2;
  FillCurAttr(e.txt.att);
  FillText(e.txt, 2, tx1, ty1, tx2, ty2, std::move(*text));  // a dimension's text is written as "cs"
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
  if (PointsCoincide(ax1, ay1, ax2, ay2)) return;
  AddSolid(9, EntSld2, EntSld2N, ax1, ay1, ax2, ay2);
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3,
                       double ay3) {
  if (!TriangleIsDrawable(ax1, ay1, ax2, ay2, ax3, ay3)) return;
  AddSolid(10, EntSld3, EntSld3N, ax1, ay1, ax2, ay2, ax3, ay3);
}

void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
  const SolidCorners s = ReduceSolid4({ax1, ay1}, {ax2, ay2}, {ax3, ay3}, {ax4, ay4});
  const auto& c = s.corners;
  // A reduced shape is stored as kind 10 and must still pass A_Solid3's own test. Any count other
  // than 3 or 4 adds nothing.
  if (s.count == 3) A_Solid3(c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y);
  if (s.count != 4) return;
  // The corners are stored as the caller gave them, not as ReduceSolid4 returned them.
  AddSolid(11, EntSld4, EntSld4N, ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4);
}

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  if (!ShapeIsDrawable(ar, ah) || !IsCircleSolidCode(acod)) return;
  AddSolid(12, EntSldC, EntSldCN, ax, ay, ar, ah, aka, asa, ada, acod);
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  if (!ShapeIsDrawable(ar, ah) || !IsEllipseSolidCode(acod)) return;
  // The record type is the same as in A_SolidC; kind 13 and the list EntSldE are what tell the two
  // apart.
  AddSolid(13, EntSldE, EntSldEN, ax, ay, ar, ah, aka, asa, ada, acod);
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (!RingIsDrawable(ar, ah, ari)) return;
  // The last value fills `ri` here, where the records of kinds 12 and 13 have the form code `fl`.
  AddSolid(14, EntSldO, EntSldON, ax, ay, ar, ah, aka, asa, ada, ari);
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (!RingIsDrawable(ar, ah, ari)) return;
  AddSolid(15, EntSldG, EntSldGN, ax, ay, ar, ah, aka, asa, ada, ari);
}

// -- Builders with given attributes --

void TJGdata::A_Line(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2) {
  // `at` comes by value, so attributes taken from an entity in the model stay valid while the
  // lists grow. The inner call has a double first and so picks the plain form, not this one again.
  WithAttr(at, [&] { A_Line(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Circle(TJwwEntAttr at, double ax, double ay, double ar) {
  WithAttr(at, [&] { A_Circle(ax, ay, ar); });
}

void TJGdata::A_Arc(TJwwEntAttr at, double ax, double ay, double ar, double asa, double aea,
                    double ah, double aka) {
  WithAttr(at, [&] { A_Arc(ax, ay, ar, asa, aea, ah, aka); });
}

void TJGdata::A_Text(TJwwEntAttr at, int32_t ano, double ax1, double ay1, double ax2,
                     double ay2, const std::u16string& am) {
  WithAttr(at, [&] { A_Text(ano, ax1, ay1, ax2, ay2, am); });
}

void TJGdata::A_Ten(TJwwEntAttr at, double ax, double ay) {
  // at.Col replaces the point colour that the plain form took from w_PtCol.
  WithAttr(at, [&] { A_Ten(ax, ay); });
}

void TJGdata::A_Mark(TJwwEntAttr at, double ax, double ay, double abai, double aang,
                     int32_t acod) {
  WithAttr(at, [&] { A_Mark(ax, ay, abai, aang, acod); });
}

void TJGdata::A_Dim(TJwwEntAttr at, double lx1, double ly1, double lx2, double ly2, double tx1,
                    double ty1, double tx2, double ty2, const std::u16string& m) {
  WithAttr(at, [&] { A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m); });
}

void TJGdata::A_Solid2(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2) {
  // Only the attributes are replaced: the solid's Color stays the w_SlCol of the moment it was
  // built. This holds for the other solids below as well.
  WithAttr(at, [&] { A_Solid2(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Solid3(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3) {
  WithAttr(at, [&] { A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3); });
}

void TJGdata::A_Solid4(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3, double ax4, double ay4) {
  WithAttr(at, [&] { A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4); });
}

void TJGdata::A_SolidC(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, int32_t acod) {
  WithAttr(at, [&] { A_SolidC(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidD(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, int32_t acod) {
  WithAttr(at, [&] { A_SolidD(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidO(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, double ari) {
  WithAttr(at, [&] { A_SolidO(ax, ay, ar, ah, aka, asa, ada, ari); });
}

void TJGdata::A_SolidG(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, double ari) {
  // Capturing by reference is enough, since WithAttr runs the lambda before it returns and does
  // not keep it.
  WithAttr(at, [&] { A_SolidG(ax, ay, ar, ah, aka, asa, ada, ari); });
}
