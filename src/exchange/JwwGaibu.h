// The exchange with the host CAD program: its settings, current attributes,
// indicated points and drawing as read from JWC_TEMP.TXT, and the command
// lines that are written back to it.
//
// One TJGdata lives from the form's show event to its close event. Its
// operations are split by concern:
//   JwwGaibu.cpp  Create, DataInit, DataFree and the entity index
//   reader.cpp    OpenTempFile and the line grammar
//   output.cpp    output buffer, attribute commands, SaveTempFile
//   solids.cpp    solid commands
//   drawing.cpp   drawing commands and the polyline buffer
//   builders.cpp  A_ setters and builders of the in-memory model
//   reemit.cpp    S_EntAll, S_EntAllp and StopJwwGaibu
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversions/files.h"
#include "exchange/entity_list.h"
#include "exchange/output_lines.h"
#include "exchange/shared_text.h"

struct TJwwEntAttr {
  int32_t IPNo = 0;  // indicated-point number from an "hhp" line, 0 for none
  int32_t LGrp = 0;
  int32_t Lay = 0;
  int32_t Col = 0;   // 1-9 pen colours, 10 free colour, 101-356 SXF colours
  int32_t Ltp = 0;
  int32_t Wid = 0;
  int32_t Attr = 0;  // flags "z1" .. "z5" as bits 1, 2, 4, 8, 16
  bool operator==(const TJwwEntAttr&) const = default;
};

struct TJwwIndPoint {
  bool flg = false;
  double x = 0.0;
  double y = 0.0;
  int32_t sta = 0;  // suffix of the "hp" line: 0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch"
};

struct TJwwEntNo {
  int32_t yn = 0;  // entity kind, 1 to 15
  int32_t no = 0;  // position in the list of its kind
};

struct TJwwEntLine {
  TJwwEntAttr att;
  int32_t CrvNo = 0;  // polyline number, 0 for a lone segment
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  bool operator==(const TJwwEntLine&) const = default;
};

struct TJwwEntCircle {
  TJwwEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0;
  bool operator==(const TJwwEntCircle&) const = default;
};

struct TJwwEntArc {
  TJwwEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0, sa = 0.0, ea = 0.0, he = 0.0, ka = 0.0;
  bool operator==(const TJwwEntArc&) const = default;
};

struct TJwwEntText {
  TJwwEntAttr att;
  int32_t no = 0;  // line kind: "ch" 0, "cv" 1, "cs" 2 .. "c2" 9
  int32_t cc = 0;  // text base code 0 to 8
  int32_t cn = 0;  // character kind 0 to 10
  double mw = 0.0, mh = 0.0, md = 0.0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  SharedText fo;  // font name, one copy for all texts in it
  std::u16string st;  // the text
  bool operator==(const TJwwEntText&) const = default;
};

struct TJwwEntPnt {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
  bool operator==(const TJwwEntPnt&) const = default;
};

struct TJwwEntMark {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0, bai = 0.0, ang = 0.0;
  int32_t cod = 0;
  bool operator==(const TJwwEntMark&) const = default;
};

struct TJwwEntDim {
  TJwwEntAttr att;
  TJwwEntLine lin;
  TJwwEntText txt;
  bool operator==(const TJwwEntDim&) const = default;
};

struct TJwwEntBlk {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
  std::u16string nam;
};

struct TJwwEntSld2 {
  TJwwEntAttr att;
  int32_t Color = 0;  // free-colour RGB value at creation
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  bool operator==(const TJwwEntSld2&) const = default;
};

struct TJwwEntSld3 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0;
  bool operator==(const TJwwEntSld3&) const = default;
};

struct TJwwEntSld4 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0, x4 = 0.0, y4 = 0.0;
  bool operator==(const TJwwEntSld4&) const = default;
};

struct TJwwEntSldC {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0;
  int32_t fl = 0;  // form code
  bool operator==(const TJwwEntSldC&) const = default;
};

struct TJwwEntSldD {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0;
  double ri = 0.0;  // inner radius
  bool operator==(const TJwwEntSldD&) const = default;
};

struct TJwwPLine {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

// One of the host's character kinds 1 to 10.
struct MojisyuEntry {
  double MjsW = 3.0, MjsH = 3.0, MjsD = 0.0;
  int32_t MjsC = 2;
};

// Appends one zero-filled element by the list rule of the exchange model: the
// count goes up by one, and a count of 1, 1001, 2001, ... lengthens the list to
// count + 999. Returns the new element.
template <class List>
auto& AppendListItem(List& list, int32_t& count) {
  ++count;
  // count % 1000 == 1 for a count from 1 on, as the one multiplication and
  // comparison that a test of an unsigned remainder for zero compiles to
  // (every entity of a request passes here twice).
  const uint32_t index = static_cast<uint32_t>(count) - 1;
  if (index % 1000 == 0) list.resize(static_cast<size_t>(count) + 999);
  return list[index];
}

inline constexpr char16_t kDefaultFont[] = u"<ＭＳ ゴシック>";

// The attribute state with the values that S_Init puts back: while reading,
// what the file declared so far; once S_Init has run, what the host was last
// told. A set flag forces the next line of its attribute.
class AttributeState {
 protected:
  bool w_FlgLGrp = true, w_FlgLay = true, w_FlgCol = true, w_FlgLtp = true, w_FlgWid = true,
       w_FlgMjs = true, w_FlgMbs = true, w_FlgFont = true, w_FlgPCol = true, w_FlgSCol = true;
  int32_t w_LGrp = 0;
  int32_t w_Lay = 0;
  int32_t w_Col = 1;
  int32_t w_Ltp = 1;
  int32_t w_Wid = 0;
  int32_t w_Mjs = 1;
  double w_MjsW = 2.0, w_MjsH = 2.0, w_MjsD = 0.0;
  int32_t w_MjsC = 1;
  int32_t w_Mbs = 0;
  std::u16string w_Font = kDefaultFont;
  int32_t w_PtCol = 1;
  int32_t w_SlCol = 0;
};

// Every field of the exchange model, each with the value that DataInit puts
// back; the operations are TJGdata's.
class ExchangeFields : public AttributeState {
 public:
  // Host settings, set by the reader.
  bool MojiCode = false;  // the request began with the UTF-8 signature
  double Jikukaku = 0.0;  // axis angle, degrees
  std::u16string ZumenFile;
  std::array<double, 16> LGrpScale = [] {
    std::array<double, 16> scales;
    scales.fill(1.0);
    return scales;
  }();
  double ZumenXsize = 1189.0, ZumenYsize = 841.0;
  std::array<MojisyuEntry, 11> Mojisyu{};  // entries 1 to 10
  std::array<int32_t, 357> RGB{};          // entries 1 to 356
  bool Zusun = false;                      // the host sent "bz"
  double AreaX1 = 0.0, AreaY1 = 0.0, AreaX2 = 0.0, AreaY2 = 0.0;

  // The host's current settings: the first line of each attribute.
  int32_t CurLGrp = 0;
  int32_t CurLay = 0;
  int32_t CurCol = 1;
  int32_t CurLtp = 1;
  int32_t CurWid = 0;
  int32_t CurMjs = 1;
  double CurMjsW = 2.0, CurMjsH = 2.0, CurMjsD = 0.0;
  int32_t CurMjsC = 1;
  std::u16string CurFont;

  // Points, layer tables and the entity model.
  std::vector<TJwwIndPoint> IPoints = std::vector<TJwwIndPoint>(100);  // 1 to 99 used
  int32_t IPointN = 0;
  bool WidF = false;  // the host sent a width line; only then are widths sent
  std::vector<int32_t> LGrpStat = std::vector<int32_t>(16);
  std::vector<std::u16string> LGrpName = std::vector<std::u16string>(16);
  std::vector<int32_t> LayStat = std::vector<int32_t>(256);  // group * 16 + layer
  std::vector<std::u16string> LayName = std::vector<std::u16string>(256);

  int32_t EntN = 0;
  EntityList<TJwwEntNo> EntNo;
  int32_t EntLineN = 0;
  EntityList<TJwwEntLine> EntLine;
  // The dimension line waiting for its text.
  TJwwEntLine EntSunLine = {.att = {.Col = 1, .Ltp = 1}, .x2 = 1.0};
  int32_t EntCircN = 0;
  EntityList<TJwwEntCircle> EntCirc;
  int32_t EntArcN = 0;
  EntityList<TJwwEntArc> EntArc;
  int32_t EntTextN = 0;
  EntityList<TJwwEntText> EntText;
  int32_t EntPntN = 0;
  EntityList<TJwwEntPnt> EntPnt;
  int32_t EntMarkN = 0;
  EntityList<TJwwEntMark> EntMark;
  int32_t EntDimN = 0;
  EntityList<TJwwEntDim> EntDim;
  int32_t EntBlkN = 0;
  EntityList<TJwwEntBlk> EntBlk;
  int32_t EntSld2N = 0;
  EntityList<TJwwEntSld2> EntSld2;
  int32_t EntSld3N = 0;
  EntityList<TJwwEntSld3> EntSld3;
  int32_t EntSld4N = 0;
  EntityList<TJwwEntSld4> EntSld4;
  int32_t EntSldCN = 0;
  EntityList<TJwwEntSldC> EntSldC;
  int32_t EntSldEN = 0;
  EntityList<TJwwEntSldC> EntSldE;
  int32_t EntSldON = 0;
  EntityList<TJwwEntSldD> EntSldO;
  int32_t EntSldGN = 0;
  EntityList<TJwwEntSldD> EntSldG;

  int32_t t_MemN = 0;
  OutputLines t_Mem;  // output buffer, one line per position
  int32_t t_PLineN = 0;
  std::vector<TJwwPLine> t_PLine;

  int32_t aCol = 0;   // RGB of the colour last given to a setter
  int32_t aSCol = 0;  // RGB of the free colour last given to a setter

 protected:
  // The rest of the attribute state, which S_Init leaves as the reading left it.
  int32_t w_IPNo = 0;
  int32_t w_Attr = 0;
  int32_t w_CrvNo = 0;
  bool w_CrvFl = false;
  bool w_DimFl = false;
};

class TJGdata : public ExchangeFields {
 public:
  TJGdata();  // Create
  virtual ~TJGdata();  // Destroy
  TJGdata(const TJGdata&) = delete;
  TJGdata& operator=(const TJGdata&) = delete;

  void DataInit();
  void DataFree();
  void CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2);

  // Reading the request.
  bool OpenTempFile(const std::u16string& fn);

  // Output buffer and attribute commands.
  bool SaveTempFile(const std::u16string& fn);
  void S_Init();
  void SendMem(const std::u16string& s);
  void S_Comment(const std::u16string& s);
  void S_Area();
  void S_LGrp(int32_t lgrp);
  void S_Lay(int32_t lay);
  void S_Col(int32_t col, int32_t mode);
  void S_Ltp(int32_t ltp, int32_t mode);
  void S_Wid(int32_t wid);
  void S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void S_Mbs(int32_t mbs);
  void S_Font(const std::u16string& fnt);
  void S_PCol(int32_t col, int32_t mode);
  void S_SCol(int32_t col);
  void S_SColRGB(int32_t r, int32_t g, int32_t b);
  void S_Attr(int32_t att);
  void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
  void S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5);

  // Solid commands.
  void S_Solid2(double x1, double y1, double x2, double y2);
  void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                double y4);
  void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                int32_t cod);
  void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                int32_t cod);
  void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                double ri);
  void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                double ri);

  // Drawing commands.
  void S_Line(double x1, double y1, double x2, double y2);
  void S_PLineStart();
  void S_PLineEnd();
  void S_PLineSet(double px1, double py1, double px2, double py2);
  void S_PLine();
  void S_PLineReset();
  void S_Ten(double x, double y);
  void S_Mark(double x, double y, double bai, double ang, int32_t cod);
  void S_Circle(double x, double y, double r);
  void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
  void S_Text(int32_t no, double x1, double y1, double x2, double y2, const std::u16string& m);
  void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);

  // Attribute setters of the in-memory model.
  void A_LGrp(int32_t lgrp);
  void A_Lay(int32_t lay);
  void A_Col(int32_t col, int32_t mode);
  void A_Ltp(int32_t ltp, int32_t mode);
  void A_Wid(int32_t wid);
  void A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void A_Mbs(int32_t mbs);
  void A_Font(const std::u16string& fnt);
  void A_PCol(int32_t col, int32_t mode);
  void A_SCol(int32_t col);
  void A_SColRGB(int32_t r, int32_t g, int32_t b);
  void A_Attr(int32_t att);

  // Entity builders: the plain form takes the current attributes, the form
  // with a leading `at` then overwrites them with `at`.
  void A_Line(double ax1, double ay1, double ax2, double ay2);
  void A_Line(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2);
  void A_Circle(double ax, double ay, double ar);
  void A_Circle(TJwwEntAttr at, double ax, double ay, double ar);
  void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
  void A_Arc(TJwwEntAttr at, double ax, double ay, double ar, double asa, double aea, double ah,
             double aka);
  void A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2,
              const std::u16string& am);
  void A_Text(TJwwEntAttr at, int32_t ano, double ax1, double ay1, double ax2, double ay2,
              const std::u16string& am);
  void A_Ten(double ax, double ay);
  void A_Ten(TJwwEntAttr at, double ax, double ay);
  void A_Mark(double ax, double ay, double abai, double aang, int32_t acod);
  void A_Mark(TJwwEntAttr at, double ax, double ay, double abai, double aang, int32_t acod);
  void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  void A_Dim(TJwwEntAttr at, double lx1, double ly1, double lx2, double ly2, double tx1,
             double ty1, double tx2, double ty2, const std::u16string& m);
  void A_Solid2(double ax1, double ay1, double ax2, double ay2);
  void A_Solid2(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2);
  void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
  void A_Solid3(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3);
  void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                double ax4, double ay4);
  void A_Solid4(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3, double ax4, double ay4);
  void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int32_t acod);
  void A_SolidC(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, int32_t acod);
  void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int32_t acod);
  void A_SolidD(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, int32_t acod);
  void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  void A_SolidO(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, double ari);
  void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  void A_SolidG(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, double ari);

  // Re-emitting the whole model. a1..a8 override layer group, layer, colour,
  // line type, width, text colour, text base and solid RGB colour (-1: keep).
  void S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                int32_t a7, int32_t a8);
  void S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                 int32_t a7, int32_t a8);
  void StopJwwGaibu();

 protected:
  // Lines written straight into the output buffer (output.cpp): `key`, then
  // each value after one space (no space before the first when `key` is
  // empty); the integer form ends with `last`, the text form with a space, a
  // quote and `text` without its line breaks.
  void SendNumbers(std::string_view key, std::initializer_list<double> values);
  void SendNumbers(std::string_view key, std::initializer_list<double> values, int32_t last);
  void SendText(std::string_view key, std::initializer_list<double> values,
                std::u16string_view text);
  // `key` joined to a decimal or upper-case hexadecimal number.
  void SendKeyInt(std::string_view key, int32_t value);
  void SendKeyHex(std::string_view key, int32_t value);

  // OpenTempFile reading the file in pieces of `piece` bytes.
  bool OpenTempFile(const std::u16string& fn, size_t piece);

  void RegisterEntNo(int32_t yn, int32_t no);
  void FillCurAttr(TJwwEntAttr& a1);
  void ParseTempLine(const std::u16string& s);
  int32_t MapColorCode(int32_t col);
  int32_t MapLineTypeCode(int32_t ltp);
  int32_t ColorCodeToRGB(int32_t col);

  // Value rules that the attribute commands and the setters share.
  struct CharKindValues {
    int32_t mjs;
    double mw, mh, md;
    int32_t col;
  };
  // -1 is the host's current width; anything outside 0 to 30000 is 0.
  int32_t WidthValue(int32_t wid) const;
  // A kind outside 0 to 10 is the host's current one, with its sizes, or
  // kind 1 where that is outside them too.
  CharKindValues CharKindValue(int32_t mjs, double mw, double mh, double md, int32_t col,
                          int32_t mode);
  // An empty name or "<>" is the host's current font, or the default font
  // where the host named none (its first font line, too, empty or "<>").
  const std::u16string& FontValue(const std::u16string& fnt) const;

  // Appends a new entity of kind `yn`: registers it, takes a slot in its list
  // and fills its attributes from the current state. The caller then fills the
  // kind's own fields. Used by the reader and the builders alike.
  template <class T>
  T& NewEntity(int32_t yn, EntityList<T>& list, int32_t& count) {
    RegisterEntNo(yn, count);
    T& e = AppendListItem(list, count);
    FillCurAttr(e.att);
    return e;
  }

 private:
  // The request file as it was read, so that a failed answer removes that
  // file and never one that another run has written since (reader.cpp).
  std::optional<FileIdentity> RequestIdentity;
  // Helpers of reader.cpp.
  class TempDecoder;
  template <class Unit>
  struct TempFields;
  template <class Unit>
  struct TempLineRules;
  // Applies the lines of `units`: bytes in the ANSI code page or in UTF-8
  // (`encoding`), or UTF-16 units, which take no encoding.
  template <class Unit>
  void ReadTempUnits(std::basic_string_view<Unit> units,
                     TextEncoding encoding = TextEncoding::Utf16LE);
  // Helpers of builders.cpp.
  // The current font as the texts share it, made anew when w_Font changes.
  SharedText SharedFont;
  void FillText(TJwwEntText& t, int32_t no, double x1, double y1, double x2, double y2,
                std::u16string st);
  // Appends a solid of kind `yn` with the current attributes and free colour;
  // `fields` are the record's own fields after `Color`, in their order.
  template <class Solid, class... Fields>
  void AddSolid(int32_t yn, EntityList<Solid>& list, int32_t& count, Fields... fields);
  // Runs a plain builder, then gives the entity it added, if any, `at`.
  template <class Build>
  void WithAttr(const TJwwEntAttr& at, Build&& build);
  void SetNewestAttr(const TJwwEntAttr& at);
  // Helpers of reemit.cpp.
  // The overrides of S_EntAll and S_EntAllp, named as their arguments.
  struct EntOverrides {
    int32_t a1, a2, a3, a4, a5, a6, a7, a8;
  };
  // A line of a polyline, held back for the second pass of S_EntAllp.
  struct PolylineLine {
    int32_t CrvNo;
    int32_t pos;  // position in EntNo
  };
  void ReserveForEntities();
  // The flags of the entity being written, held until its command sends its
  // first line (SendHeldFlags) and dropped with the entity when it sends none.
  int32_t HeldFlags = 0;
  template <class Write>
  void WriteEntity(int32_t flags, Write&& write);
  void SendHeldFlags();
  void SendLayer(const TJwwEntAttr& att, const EntOverrides& o);
  void SendPen(const TJwwEntAttr& att, const EntOverrides& o);
  void SendWidth(const TJwwEntAttr& att, const EntOverrides& o);
  void SendPointColour(const TJwwEntAttr& att, const EntOverrides& o);
  void SendSolidColour(const TJwwEntAttr& att, int32_t color, const EntOverrides& o);
  void SendTextStyle(const TJwwEntText& t, const EntOverrides& o);
  void EmitEntity(const TJwwEntNo& e, const EntOverrides& o);
  bool EmitPolylines(std::vector<PolylineLine>& lines, const EntOverrides& o);
  bool ContinuesPolyline(int32_t pos, int32_t crvNo) const;
  void S_EntLine(int32_t no, const EntOverrides& o);
  // `following` is the position in EntNo that would continue an open polyline.
  void S_EntLinep(int32_t no, int32_t following, int32_t& openCrvNo, const EntOverrides& o);
  void S_EntCirc(int32_t no, const EntOverrides& o);
  void S_EntArc(int32_t no, const EntOverrides& o);
  void S_EntText(int32_t no, const EntOverrides& o);
  void S_EntPnt(int32_t no, const EntOverrides& o);
  void S_EntMark(int32_t no, const EntOverrides& o);
  void S_EntDim(int32_t no, const EntOverrides& o);
  void S_EntSld2(int32_t no, const EntOverrides& o);
  void S_EntSld3(int32_t no, const EntOverrides& o);
  void S_EntSld4(int32_t no, const EntOverrides& o);
  void S_EntSldC(int32_t no, const EntOverrides& o);
  void S_EntSldE(int32_t no, const EntOverrides& o);
  void S_EntSldO(int32_t no, const EntOverrides& o);
  void S_EntSldG(int32_t no, const EntOverrides& o);
};
