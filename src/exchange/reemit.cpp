// Writing the whole in-memory drawing back as command lines, with optional
// attribute overrides, with or without polylines grouped, cancelled by Escape.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "conversions/keys.h"
#include "exchange/JwwGaibu.h"

namespace {

constexpr int32_t kKeep = -1;  // an override that keeps the entity's own value

bool IsLayerNumber(int32_t v) { return v >= 0 && v <= 15; }

// The Escape key is polled once every 100 entities, not for each one.
bool CancelDue(int32_t i) { return i % 100 == 0 && EscPressed(); }

}  // namespace

void TJGdata::StopJwwGaibu() {
  t_MemN = 0;
  t_Mem.clear();
  // The host never sees the discarded lines, so they must not suppress the
  // next line of any attribute.
  w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
  w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
}

// A generous guess of what the entities will write: two lines and 128 bytes
// each (a line of four coordinates takes about 40).
void TJGdata::ReserveForEntities() {
  const auto n = static_cast<size_t>(std::max(EntN, 0));
  t_Mem.Reserve(2 * n, 128 * n);
}

// -- Attribute steps of the emitters --

void TJGdata::SendLayer(const TJwwEntAttr& att, const EntOverrides& o) {
  S_LGrp(IsLayerNumber(o.a1) ? o.a1 : att.LGrp);
  S_Lay(IsLayerNumber(o.a2) ? o.a2 : att.Lay);
}

// Colour, line type and width of lines, circles, arcs and dimension lines.
void TJGdata::SendPen(const TJwwEntAttr& att, const EntOverrides& o) {
  S_Col(o.a3 == kKeep ? att.Col : o.a3, 0);
  S_Ltp(o.a4 == kKeep ? att.Ltp : o.a4, 0);
  SendWidth(att, o);
}

void TJGdata::SendWidth(const TJwwEntAttr& att, const EntOverrides& o) {
  S_Wid(o.a5 == kKeep ? att.Wid : o.a5);
}

void TJGdata::SendPointColour(const TJwwEntAttr& att, const EntOverrides& o) {
  S_PCol(o.a3 == kKeep ? att.Col : o.a3, 0);
}

// A solid of the free colour brings its own RGB value; the override colour 10
// takes the override RGB value a8.
void TJGdata::SendSolidColour(const TJwwEntAttr& att, int32_t color, const EntOverrides& o) {
  if (o.a3 == kKeep) {
    if (att.Col == 10) {
      S_SCol(color);
    } else {
      S_Col(att.Col, 0);
    }
  } else if (o.a3 == 10) {
    S_SCol(o.a8);
  } else {
    S_Col(o.a3, 0);
  }
}

// Character kind, text base and font. An override colour needs the free
// character kind 0, which carries the sizes with it.
void TJGdata::SendTextStyle(const TJwwEntText& t, const EntOverrides& o) {
  if (o.a6 == kKeep) {
    S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
  } else {
    S_Mjs(0, t.mw, t.mh, t.md, o.a6, 0);
  }
  S_Mbs(o.a7 == kKeep ? t.cc : o.a7);
  S_Font(t.fo);
}

// The entity's flags go right before the first line that `write` sends
// (SendHeldFlags), since the reader gives them to the next entity it meets:
// an entity that its command drops takes its flags with it instead of
// handing them to the entity after it.
template <class Write>
void TJGdata::WriteEntity(int32_t flags, Write&& write) {
  HeldFlags = flags;
  write();
  HeldFlags = 0;
}

// -- One emitter per kind --

void TJGdata::S_EntLine(int32_t no, const EntOverrides& o) {
  const TJwwEntLine& e = EntLine[static_cast<size_t>(no)];
  SendLayer(e.att, o);
  SendPen(e.att, o);
  WriteEntity(e.att.Attr, [&] { S_Line(e.x1, e.y1, e.x2, e.y2); });
}

bool TJGdata::ContinuesPolyline(int32_t pos, int32_t crvNo) const {
  if (pos < 0 || pos >= EntN) return false;
  const TJwwEntNo& e = EntNo[static_cast<size_t>(pos)];
  return e.yn == 1 && EntLine[static_cast<size_t>(e.no)].CrvNo == crvNo;
}

void TJGdata::S_EntLinep(int32_t no, int32_t following, int32_t& openCrvNo,
                         const EntOverrides& o) {
  const TJwwEntLine& e = EntLine[static_cast<size_t>(no)];
  SendLayer(e.att, o);
  SendPen(e.att, o);
  if (e.CrvNo > 0 && e.CrvNo != openCrvNo) {
    S_PLineStart();
    openCrvNo = e.CrvNo;
  }
  WriteEntity(e.att.Attr, [&] { S_Line(e.x1, e.y1, e.x2, e.y2); });
  if (openCrvNo > 0 && ContinuesPolyline(following, openCrvNo)) return;
  if (openCrvNo > 0) S_PLineEnd();
  openCrvNo = 0;
}

void TJGdata::S_EntCirc(int32_t no, const EntOverrides& o) {
  const TJwwEntCircle& e = EntCirc[static_cast<size_t>(no)];
  SendLayer(e.att, o);
  SendPen(e.att, o);
  WriteEntity(e.att.Attr, [&] { S_Circle(e.cx, e.cy, e.cr); });
}

void TJGdata::S_EntArc(int32_t no, const EntOverrides& o) {
  const TJwwEntArc& e = EntArc[static_cast<size_t>(no)];
  SendLayer(e.att, o);
  SendPen(e.att, o);
  WriteEntity(e.att.Attr, [&] { S_Arc(e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka); });
}

void TJGdata::S_EntText(int32_t no, const EntOverrides& o) {
  const TJwwEntText& e = EntText[static_cast<size_t>(no)];
  SendLayer(e.att, o);
  SendTextStyle(e, o);
  WriteEntity(e.att.Attr, [&] { S_Text(e.no, e.x1, e.y1, e.x2, e.y2, e.st); });
}

void TJGdata::S_EntPnt(int32_t no, const EntOverrides& o) {
  const TJwwEntPnt& e = EntPnt[static_cast<size_t>(no)];
  SendLayer(e.att, o);
  SendPointColour(e.att, o);
  SendWidth(e.att, o);
  WriteEntity(e.att.Attr, [&] { S_Ten(e.px, e.py); });
}

void TJGdata::S_EntMark(int32_t no, const EntOverrides& o) {
  const TJwwEntMark& e = EntMark[static_cast<size_t>(no)];
  SendLayer(e.att, o);
  SendPointColour(e.att, o);
  SendWidth(e.att, o);
  WriteEntity(e.att.Attr, [&] { S_Mark(e.px, e.py, e.bai, e.ang, e.cod); });
}

void TJGdata::S_EntDim(int32_t no, const EntOverrides& o) {
  const TJwwEntDim& e = EntDim[static_cast<size_t>(no)];
  SendLayer(e.att, o);
  SendPen(e.lin.att, o);
  SendTextStyle(e.txt, o);
  // A dimension read from a request holds the flags that came before its
  // line in the line's record, so both records are asked.
  WriteEntity(e.att.Attr | e.lin.att.Attr, [&] {
    S_Dim(e.lin.x1, e.lin.y1, e.lin.x2, e.lin.y2, e.txt.x1, e.txt.y1, e.txt.x2, e.txt.y2,
          e.txt.st);
  });
}

void TJGdata::S_EntSld2(int32_t no, const EntOverrides& o) {
  const TJwwEntSld2& e = EntSld2[static_cast<size_t>(no)];
  SendLayer(e.att, o);
  SendSolidColour(e.att, e.Color, o);
  SendWidth(e.att, o);
  WriteEntity(e.att.Attr, [&] { S_Solid2(e.x1, e.y1, e.x2, e.y2); });
}

void TJGdata::S_EntSld3(int32_t no, const EntOverrides& o) {
  const TJwwEntSld3& e = EntSld3[static_cast<size_t>(no)];
  SendLayer(e.att, o);
  SendSolidColour(e.att, e.Color, o);
  WriteEntity(e.att.Attr, [&] { S_Solid3(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3); });
}

void TJGdata::S_EntSld4(int32_t no, const EntOverrides& o) {
  const TJwwEntSld4& e = EntSld4[static_cast<size_t>(no)];
  SendLayer(e.att, o);
  SendSolidColour(e.att, e.Color, o);
  WriteEntity(e.att.Attr, [&] { S_Solid4(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4); });
}

void TJGdata::S_EntSldC(int32_t no, const EntOverrides& o) {
  const TJwwEntSldC& e = EntSldC[static_cast<size_t>(no)];
  SendLayer(e.att, o);
  SendSolidColour(e.att, e.Color, o);
  WriteEntity(e.att.Attr, [&] { S_SolidC(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl); });
}

void TJGdata::S_EntSldE(int32_t no, const EntOverrides& o) {
  const TJwwEntSldC& e = EntSldE[static_cast<size_t>(no)];
  SendLayer(e.att, o);
  SendSolidColour(e.att, e.Color, o);
  SendWidth(e.att, o);
  WriteEntity(e.att.Attr, [&] { S_SolidD(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl); });
}

void TJGdata::S_EntSldO(int32_t no, const EntOverrides& o) {
  const TJwwEntSldD& e = EntSldO[static_cast<size_t>(no)];
  SendLayer(e.att, o);
  SendSolidColour(e.att, e.Color, o);
  WriteEntity(e.att.Attr, [&] { S_SolidO(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri); });
}

void TJGdata::S_EntSldG(int32_t no, const EntOverrides& o) {
  const TJwwEntSldD& e = EntSldG[static_cast<size_t>(no)];
  SendLayer(e.att, o);
  SendSolidColour(e.att, e.Color, o);
  WriteEntity(e.att.Attr, [&] { S_SolidG(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri); });
}

void TJGdata::EmitEntity(const TJwwEntNo& e, const EntOverrides& o) {
  switch (e.yn) {
    case 1: return S_EntLine(e.no, o);
    case 2: return S_EntCirc(e.no, o);
    case 3: return S_EntArc(e.no, o);
    case 4: return S_EntText(e.no, o);
    case 5: return S_EntPnt(e.no, o);
    case 6: return S_EntMark(e.no, o);
    case 7: return S_EntDim(e.no, o);
    case 9: return S_EntSld2(e.no, o);
    case 10: return S_EntSld3(e.no, o);
    case 11: return S_EntSld4(e.no, o);
    case 12: return S_EntSldC(e.no, o);
    case 13: return S_EntSldE(e.no, o);
    case 14: return S_EntSldO(e.no, o);
    case 15: return S_EntSldG(e.no, o);
    default: return;  // blocks, and kinds this model does not know, are not written
  }
}

// -- The two passes --

void TJGdata::S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                       int32_t a7, int32_t a8) {
  const EntOverrides o{a1, a2, a3, a4, a5, a6, a7, a8};
  ReserveForEntities();
  if (Zusun) SendNumbers("bz", {});
  for (int32_t i = 0; i < EntN; ++i) {
    if (CancelDue(i)) {
      StopJwwGaibu();
      break;
    }
    EmitEntity(EntNo[static_cast<size_t>(i)], o);
  }
  // The host goes back to its own layer, also after a cancellation.
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

void TJGdata::S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                        int32_t a7, int32_t a8) {
  const EntOverrides o{a1, a2, a3, a4, a5, a6, a7, a8};
  ReserveForEntities();
  if (Zusun) SendNumbers("bz", {});
  std::vector<PolylineLine> polylines;
  bool cancelled = false;
  int32_t openCrvNo = 0;
  for (int32_t i = 0; i < EntN; ++i) {
    if (CancelDue(i)) {
      cancelled = true;
      break;
    }
    const TJwwEntNo& e = EntNo[static_cast<size_t>(i)];
    if (e.yn != 1) {
      EmitEntity(e, o);
      continue;
    }
    const int32_t crvNo = EntLine[static_cast<size_t>(e.no)].CrvNo;
    if (crvNo > 0) {
      polylines.push_back(PolylineLine{crvNo, i});  // written after everything else
    } else {
      S_EntLinep(e.no, i + 1, openCrvNo, o);
    }
  }
  if (!cancelled) cancelled = !EmitPolylines(polylines, o);
  if (cancelled) StopJwwGaibu();
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

// Writes the polylines in the order of their numbers, each one's lines in
// index order between "pl" and "#". Sorting the held-back lines once keeps
// this linear in the drawing instead of one scan of the index per number.
// Returns false when Escape cancelled it.
bool TJGdata::EmitPolylines(std::vector<PolylineLine>& lines, const EntOverrides& o) {
  std::stable_sort(lines.begin(), lines.end(), [](const PolylineLine& a, const PolylineLine& b) {
    return a.CrvNo < b.CrvNo;
  });
  const int64_t highest = lines.empty() ? 0 : lines.back().CrvNo;
  size_t next = 0;
  for (int64_t j = 1; j <= highest; ++j) {
    if (EscPressed()) return false;
    int32_t openCrvNo = 0;
    for (; next < lines.size() && lines[next].CrvNo == j; ++next) {
      const bool last = next + 1 == lines.size() || lines[next + 1].CrvNo != j;
      const int32_t following = last ? EntN : lines[next + 1].pos;
      S_EntLinep(EntNo[static_cast<size_t>(lines[next].pos)].no, following, openCrvNo, o);
    }
  }
  return true;
}
