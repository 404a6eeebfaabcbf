// The output buffer, the attribute commands that leave out repeated values,
// and writing the answer over the request file.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "conversions/files.h"
#include "conversions/numbers.h"
#include "conversions/text.h"
#include "exchange/JwwGaibu.h"
#include "exchange/drawability.h"

using exchange::ZeroOutside;

namespace {

// Upper-case hexadecimal digits of the 32-bit pattern, so that a negative
// layer number is written as its two's complement.
void AppendHex(std::string& out, int32_t value) {
  char digits[8];
  auto bits = static_cast<uint32_t>(value);
  size_t n = 0;
  do {
    digits[n++] = "0123456789ABCDEF"[bits & 0xF];
    bits >>= 4;
  } while (bits != 0);
  while (n > 0) out += digits[--n];
}

// The character kinds of the host: 0, the free size, and 1 to 10 of its table.
bool IsCharKind(int32_t mjs) { return mjs >= 0 && mjs <= 10; }

// An empty name and "<>" stand for the host's current font.
bool NamesNoFont(const std::u16string& fnt) { return fnt.empty() || fnt == u"<>"; }

// Index arithmetic of the mappings wraps like the 32-bit integers it stands
// for instead of overflowing.
int32_t WrappingAdd(int32_t value, int32_t offset) {
  return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(offset));
}

// The common rule of the attribute commands: a set flag or a value that
// differs from the one last sent sends the line, remembers the value and
// clears the flag. Returns whether the line was sent.
template <class T, class Send>
bool SendAttribute(bool& flag, T& sent, const T& value, Send&& send) {
  if (!flag && value == sent) return false;
  send();
  sent = value;
  flag = false;
  return true;
}

struct CodeRGB {
  int32_t code;
  int32_t rgb;
};

constexpr std::array<CodeRGB, 25> kColorTable{{
    {1, 12632064}, {2, 0},         {3, 49152},     {4, 49344},     {5, 12583104},
    {6, 16711680}, {7, 8421376},   {8, 8388863},   {9, 16744703},  {101, 0},
    {102, 255},    {103, 65280},   {104, 16711680}, {105, 65535},  {106, 16711935},
    {107, 16776960}, {108, 0},     {109, 8388800}, {110, 4227264}, {111, 33023},
    {112, 8437888}, {113, 16744448}, {114, 16728192}, {115, 12632256}, {116, 8421504},
}};

// Writes one line straight into the buffer: `key`, then what `append` adds.
template <class Append>
void SendLine(OutputLines& mem, int32_t& count, std::string_view key, Append&& append) {
  std::string& line = mem.Open();
  line += key;
  append(line);
  mem.Close();
  ++count;
}

// Each value after one space.
void AppendValues(std::string& line, std::initializer_list<double> values) {
  for (double v : values) {
    line += ' ';
    AppendFloatText(line, v);
  }
}

}  // namespace

void TJGdata::SendMem(const std::u16string& s) {
  t_Mem.Add(s);
  ++t_MemN;
}

// Every entity line goes through SendNumbers or SendText, so the held flags
// of an entity being re-emitted come right before its first line.
void TJGdata::SendHeldFlags() {
  if (HeldFlags != 0) S_Attr(std::exchange(HeldFlags, 0));
}

void TJGdata::SendNumbers(std::string_view key, std::initializer_list<double> values) {
  SendHeldFlags();
  SendLine(t_Mem, t_MemN, key, [&](std::string& line) {
    bool first = key.empty();
    for (double v : values) {
      if (!first) line += ' ';
      first = false;
      AppendFloatText(line, v);
    }
  });
}

void TJGdata::SendNumbers(std::string_view key, std::initializer_list<double> values,
                          int32_t last) {
  SendHeldFlags();
  SendLine(t_Mem, t_MemN, key, [&](std::string& line) {
    AppendValues(line, values);
    line += ' ';
    AppendIntText(line, last);
  });
}

void TJGdata::SendText(std::string_view key, std::initializer_list<double> values,
                       std::u16string_view text) {
  SendHeldFlags();
  SendLine(t_Mem, t_MemN, key, [&](std::string& line) {
    AppendValues(line, values);
    // A line break inside the text would end the line early and hand the
    // rest to the host as a command of its own, so CR and LF are left out
    // (the reader drops them from a text anyway).
    line += " \"";
    for (size_t start = 0; start < text.size();) {
      size_t end = start;
      while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
      t_Mem.AppendText(text.substr(start, end - start));
      start = end + 1;
    }
  });
}

void TJGdata::SendKeyInt(std::string_view key, int32_t value) {
  SendLine(t_Mem, t_MemN, key, [&](std::string& line) { AppendIntText(line, value); });
}

void TJGdata::SendKeyHex(std::string_view key, int32_t value) {
  SendLine(t_Mem, t_MemN, key, [&](std::string& line) { AppendHex(line, value); });
}

void TJGdata::S_Comment(const std::u16string& s) { SendMem(u"h#" + s); }

void TJGdata::S_Area() {
  if (!exchange::AllWritable({AreaX1, AreaY1, AreaX2, AreaY2})) return;
  SendNumbers("hn", {AreaX1, AreaY1, AreaX2, AreaY2});
}

void TJGdata::S_Init() {
  // The flags and values as declared; w_IPNo, w_Attr, the polyline and the
  // dimension state and the buffer stay as the reading left them.
  static_cast<AttributeState&>(*this) = AttributeState();
}

void TJGdata::S_LGrp(int32_t lgrp) {
  // A new group line makes the host forget the layer, so resend it.
  if (SendAttribute(w_FlgLGrp, w_LGrp, lgrp, [&] { SendKeyHex("lg", lgrp); })) w_FlgLay = true;
}

void TJGdata::S_Lay(int32_t lay) {
  SendAttribute(w_FlgLay, w_Lay, lay, [&] { SendKeyHex("ly", lay); });
}

void TJGdata::S_Col(int32_t col, int32_t mode) {
  if (mode == 1) col = MapColorCode(col);
  if (SendAttribute(w_FlgCol, w_Col, col, [&] { SendKeyInt("lc", col); })) w_FlgSCol = false;
}

void TJGdata::S_Ltp(int32_t ltp, int32_t mode) {
  if (mode == 1) ltp = MapLineTypeCode(ltp);
  SendAttribute(w_FlgLtp, w_Ltp, ltp, [&] { SendKeyInt("lt", ltp); });
}

void TJGdata::S_Wid(int32_t wid) {
  if (!WidF) return;  // the host keeps its own width when it sent none
  wid = WidthValue(wid);
  SendAttribute(w_FlgWid, w_Wid, wid, [&] { SendKeyInt("lw", wid); });
}

void TJGdata::S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  const CharKindValues k = CharKindValue(mjs, mw, mh, md, col, mode);
  const bool sizeChanged =
      k.mjs == 0 && (k.mw != w_MjsW || k.mh != w_MjsH || k.md != w_MjsD || k.col != w_MjsC);
  if (!w_FlgMjs && k.mjs == w_Mjs && !sizeChanged) return;
  // A size that cannot be written leaves the host's size as it was.
  if (k.mjs == 0 && !exchange::AllWritable({k.mw, k.mh, k.md})) return;
  if (k.mjs != 0) {
    SendKeyInt("cn", k.mjs);
  } else {
    SendNumbers("cn0", {k.mw, k.mh, k.md, static_cast<double>(k.col)});
    w_MjsW = k.mw;
    w_MjsH = k.mh;
    w_MjsD = k.md;
    w_MjsC = k.col;
  }
  w_Mjs = k.mjs;
  w_FlgMjs = false;
}

void TJGdata::S_Mbs(int32_t mbs) {
  mbs = ZeroOutside(mbs, 0, 8);
  SendAttribute(w_FlgMbs, w_Mbs, mbs, [&] { SendKeyInt("cc", mbs); });
}

void TJGdata::S_Font(const std::u16string& fnt) {
  const std::u16string& name = FontValue(fnt);
  SendAttribute(w_FlgFont, w_Font, name, [&] {
    t_Mem.Open() += "cn\"$";
    t_Mem.AppendText(name);
    t_Mem.Close();
    ++t_MemN;
  });
}

void TJGdata::S_PCol(int32_t col, int32_t mode) {
  if (mode == 1) col = MapColorCode(col);
  SendAttribute(w_FlgPCol, w_PtCol, col, [&] { SendKeyInt("pn", col); });
}

void TJGdata::S_SCol(int32_t col) {
  col = ZeroOutside(col, 0, 0xFFFFFF);
  if (!w_FlgCol && w_Col == 10 && !w_FlgSCol && col == w_SlCol) return;
  SendKeyInt("lc10 ", col);
  w_SlCol = col;
  w_FlgSCol = false;
  w_Col = 10;
  w_FlgCol = false;
}

void TJGdata::S_SColRGB(int32_t r, int32_t g, int32_t b) {
  S_SCol(exchange::RGBValue(r, g, b));
}

void TJGdata::S_Attr(int32_t att) {
  if (att & 1) SendKeyInt("z", 1);
  if (att & 2) SendKeyInt("z", 2);
  if (att & 4) SendKeyInt("z", 3);
  if ((att & 8) && !(att & 16)) SendKeyInt("z", 4);
  if (att & 16) SendKeyInt("z", 5);
}

void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) {
  S_Attr((at1 ? 1 : 0) | (at2 ? 2 : 0) | (at3 ? 4 : 0) | (at4 ? 8 : 0) | (at5 ? 16 : 0));
}

void TJGdata::S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5) {
  S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}

int32_t TJGdata::MapColorCode(int32_t col) {
  if (col <= 0) return CurCol;
  if (col <= 9) return col;
  return WrappingAdd(col, 91);  // list entries 10 .. 265 are SXF colours 101 .. 356
}

int32_t TJGdata::MapLineTypeCode(int32_t ltp) {
  if (ltp <= 0) return CurLtp;
  if (ltp <= 9) return ltp;
  if (ltp <= 18) return ltp + 1;
  return WrappingAdd(ltp, 12);
}

int32_t TJGdata::WidthValue(int32_t wid) const {
  return ZeroOutside(wid == -1 ? CurWid : wid, 0, 30000);
}

TJGdata::CharKindValues TJGdata::CharKindValue(int32_t mjs, double mw, double mh, double md,
                                          int32_t col, int32_t mode) {
  if (mode == 1) col = MapColorCode(col);
  if (IsCharKind(mjs)) return {mjs, mw, mh, md, col};
  if (CurMjs == 0) return {0, CurMjsW, CurMjsH, CurMjsD, CurMjsC};
  // The host has kinds 0 to 10 only: a current kind that the request gave
  // outside them is not repeated to it, the default kind 1 stands instead.
  return {IsCharKind(CurMjs) ? CurMjs : 1, mw, mh, md, col};
}

const std::u16string& TJGdata::FontValue(const std::u16string& fnt) const {
  // Where the host named no font of its own, the default font stands, the
  // one that texts before any font line take: a name is always sent, since
  // an empty name or "<>" would mean, once the answer is read back, the
  // first font that answer names.
  static const std::u16string kDefault = kDefaultFont;
  if (!NamesNoFont(fnt)) return fnt;
  return NamesNoFont(CurFont) ? kDefault : CurFont;
}

int32_t TJGdata::ColorCodeToRGB(int32_t col) {
  for (const CodeRGB& entry : kColorTable) {
    if (entry.code == col) return entry.rgb;
  }
  return 0;
}

bool TJGdata::SaveTempFile(const std::u16string& fn) {
  // The buffer holds the lines with their line ends already; only the
  // encoding is left to do.
  const size_t n = std::min(static_cast<size_t>(std::max(t_MemN, 0)), t_Mem.count());
  std::string scratch;
  const std::string_view bytes =
      n > 0 ? t_Mem.AnswerBytes(MojiCode, n, scratch)
            : (MojiCode ? std::string_view("\xEF\xBB\xBFhq\r\n") : std::string_view("hq\r\n"));
  // The host carries out whatever JWC_TEMP.TXT holds, so a failed answer
  // leaves no file, and never the request itself.
  return SaveAnswerBytes(fn, bytes, RequestIdentity);
}
