/*
 * Builds a request in memory: a fixed block of settings, then random attribute changes and
 * entities until the requested count is reached. MakeRequest drives a Writer, which gathers one
 * line in UTF-8, ends it with CR LF, converts it if needed and appends it to the output. The
 * random choices all come from the Writer's single generator, so adding, dropping or reordering a
 * draw changes what follows for the same seed. Entity reports how many entities it wrote, and that
 * sum ends the loop.
 */
#include "request_generator.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <random>
#include <string_view>

#include "conversions/codepage.h"

namespace {

// Texts of a Japanese drawing, in UTF-8 here; the writer converts them.
constexpr std::array<std::string_view, 8> kTexts = {
    "平面図 A",      "1階 居間",        "寝室 (6畳)",  "W=1200 H=900", "ＲＣ造 壁厚 180",
    "キッチン・食堂", "X1-Y2 通り芯", "排水管 φ100",
};
constexpr std::array<std::string_view, 3> kFonts = {"ＭＳ ゴシック", "ＭＳ 明朝", "Arial"};
// The sizes of these tables are repeated as the arguments of Pick where an entry is chosen, so a
// new entry needs both places changed.
constexpr std::array<std::string_view, 10> kTextKeys = {"ch", "cv", "cs", "cr", "co",
                                                        "cp", "ct", "ck", "cz", "c2"};

class Writer {
 public:
  Writer(RequestEncoding encoding, uint32_t seed) : encoding_(encoding), random_(seed) {}

  // Coordinates of a drawing in millimetres: mostly few decimals, as a CAD
  // program snaps them, now and then a computed one with 15 digits.
  void Coordinate() {
    // Of 20 draws, one gives a long fraction, seven give quarters and twelve give tenths. With
    // whole = 100 and Uniform() = 0.5 the first kind writes 14.3571428571429; with whole = -12345
    // the last writes -1234.5.
    const int kind = Pick(20);
    const double whole = Pick(200000) - 100000;
    if (kind == 0) {
      Number((whole + Uniform()) / 7.0);
    } else if (kind < 8) {
      Number(whole + Pick(4) * 0.25);
    } else {
      Number(whole / 10.0);
    }
  }
  void Number(double v) {
    char buf[32];
    // The general format with 15 digits drops trailing zeros, so 1.0 becomes "1", and it ignores
    // the locale, so the decimal separator is always a point.
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15).ptr;
    Field(std::string_view(buf, static_cast<size_t>(end - buf)));
  }
  void Integer(int64_t v) {
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    Field(std::string_view(buf, static_cast<size_t>(end - buf)));
  }
  // Adds no space, so it has to come first on a line; the fields after it bring their own
  // separators.
  void Key(std::string_view key) { line_ += key; }
  void Field(std::string_view f) {
    // A line without a key, such as a lone segment, must start directly with its first number.
    if (!line_.empty()) line_ += ' ';
    line_ += f;
  }
  // The last field of a text: a space, a quote and the text.
  void Quoted(std::string_view utf8) {
    // The quote is left open on purpose: it switches off the splitting into fields for the rest of
    // the line, so the spaces inside the text survive.
    line_ += " \"";
    line_ += utf8;
  }
  void End() {
    line_ += "\r\n";
    if (encoding_ == RequestEncoding::Cp932) {
      out_ += Utf16ToAnsi(Utf8ToUtf16(line_));
    } else {
      out_ += line_;
    }
    line_.clear();
  }
  void Line(std::string_view whole) {
    // Replaces whatever line_ holds, so a line begun with Key or Field must be finished with End
    // first.
    line_ = whole;
    End();
  }

  // Gives 0 to n - 1, for n above 0. The engine's sequence is fixed by the C++ standard while that
  // of the standard distributions is not, so a plain remainder keeps the bytes the same across
  // libraries.
  int Pick(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }
  double Uniform() { return static_cast<double>(random_() % 1000000) / 1000000.0; }

  // Moves the output away, so it is the last call on a Writer.
  std::string Take() { return std::move(out_); }
  void Reserve(size_t n) { out_.reserve(n); }

 private:
  RequestEncoding encoding_;
  std::mt19937 random_;
  std::string line_;
  std::string out_;
};

char Hex(int d) { return "0123456789ABCDEF"[d & 15]; }

// Draws nothing at random, so this block is the same for any seed.
void Settings(Writer& w) {
  w.Line("file=C:\\図面\\住宅 平面図.jww");
  w.Line("hk 0");
  std::string hs = "hs";
  for (int g = 0; g < 16; ++g) hs += g % 3 == 0 ? " 100" : " 50";
  w.Line(hs);
  w.Line("hzs 841 594");
  w.Line("hcw 2 2.5 3 3.5 4 5 6 7 8 10");
  w.Line("hch 2 2.5 3 3.5 4 5 6 7 8 10");
  w.Line("hcd 0 0 0 0.5 0.5 0.5 1 1 1 1");
  w.Line("hcc 1 2 3 4 5 6 7 8 9 1");
  w.Line("hn -1000 -1000 60000 40000");
  std::string rgb = "hrgb";
  // The products run from 1048573 to 16777168, so they all stay below 2^24 and differ from each
  // other.
  for (int k = 1; k <= 16; ++k) rgb += " " + std::to_string(k * 1048573 % 16777216);
  w.Line(rgb);
  w.Line("bz");
  for (int g = 0; g < 16; ++g) {
    // The second number cycles through 1, 2 and 3: group 10 gives "lgA 2".
    w.Line(std::string("lg") + Hex(g) + " " + std::to_string(g % 3 + 1));
    w.Line("lgn 図面グループ " + std::to_string(g));
    w.Line(std::string("ly") + Hex(g) + " 2");
    // Layer names are written behind a quote and group names without one, so both spellings occur
    // in a request.
    w.Line("lyn \"レイヤ 壁 " + std::to_string(g));
  }
  w.Line("lg0");
  w.Line("ly0");
  w.Line("lc1");
  w.Line("lt1");
  w.Line("lw1");
  w.Line("cn1");
  w.Line("cc0");
  w.Line("cn\"$ＭＳ ゴシック");
  w.Line("pn1");
  w.Line("hp1 1200 800");
  w.Line("hp2 1500 1200.5");
  w.Line("hp3ln 1000 500");
  w.Line("hp4ci 300 -200");
  w.Line("hp5- 7 8");
}

// One attribute change, as the host writes them between entities.
void AttributeChange(Writer& w) {
  // The cases cover 0 to 8 and there is no default, so the argument of Pick has to grow with them.
  switch (w.Pick(9)) {
    case 0: w.Line(std::string("ly") + Hex(w.Pick(16))); break;
    case 1: w.Line(std::string("lg") + Hex(w.Pick(16))); break;
    case 2: w.Line("lc" + std::to_string(1 + w.Pick(9))); break;
    case 3: w.Line("lc10 " + std::to_string(w.Pick(16777216))); break;
    case 4: w.Line("lt" + std::to_string(1 + w.Pick(9))); break;
    case 5: w.Line("lw" + std::to_string(w.Pick(5))); break;
    case 6: w.Line("cn" + std::to_string(w.Pick(11))); break;
    case 7: w.Line("cn0 2.5 2.5 0.5 " + std::to_string(1 + w.Pick(9))); break;
    case 8: w.Line("cn\"$" + std::string(kFonts[static_cast<size_t>(w.Pick(3))])); break;
  }
}

// Writes one or more entities; returns how many.
int64_t Entity(Writer& w) {
  // The bounds below are cumulative percentages: a kind's share is the distance from the bound
  // before it, so texts, from 57 to 69, make up 13 in 100 draws. Widening one band narrows its
  // neighbour.
  const int kind = w.Pick(100);
  if (kind < 30) {  // a lone segment
    for (int k = 0; k < 4; ++k) w.Coordinate();
    w.End();
    return 1;
  }
  if (kind < 40) {  // a polyline of three to six lines
    const int n = 3 + w.Pick(4);
    w.Line("pl");
    for (int i = 0; i < n; ++i) {
      // Each line gets four fresh coordinates, so consecutive lines do not meet; only the "pl" and
      // "#" around them make them a polyline.
      for (int k = 0; k < 4; ++k) w.Coordinate();
      w.End();
    }
    w.Line("#");
    return n;
  }
  if (kind < 50) {
    w.Key("ci");
    for (int k = 0; k < 3; ++k) w.Coordinate();
    w.End();
    return 1;
  }
  if (kind < 57) {
    w.Key("ci");
    for (int k = 0; k < 3; ++k) w.Coordinate();
    // The first value stays below 3 and the second starts at 3, so the two never coincide. The
    // comma operator fixes the order of the draws, which function arguments would not.
    w.Number(w.Uniform() * 3), w.Number(3 + w.Uniform() * 3), w.Number(1), w.Number(0);
    w.End();
    return 1;
  }
  if (kind < 70) {
    // One text in four gets such a line before it, which does not count as an entity.
    if (w.Pick(4) == 0) w.Line("z" + std::to_string(1 + w.Pick(5)));
    w.Key(kTextKeys[static_cast<size_t>(w.Pick(10))]);
    w.Coordinate(), w.Coordinate(), w.Number(1), w.Number(0);
    w.Quoted(kTexts[static_cast<size_t>(w.Pick(8))]);
    w.End();
    return 1;
  }
  if (kind < 75) {
    w.Key("pt");
    w.Coordinate(), w.Coordinate();
    w.End();
    return 1;
  }
  if (kind < 78) {
    w.Key("pt");
    w.Coordinate(), w.Coordinate(), w.Number(1), w.Number(45), w.Integer(1 + w.Pick(9));
    w.End();
    return 1;
  }
  if (kind < 79) {
    w.Key("BL");
    w.Coordinate(), w.Coordinate(), w.Field("扉W800");
    w.End();
    return 1;
  }
  if (kind < 86) {
    // Two to four corners with two coordinates each, so the line carries 4, 6 or 8 numbers.
    const int corners = 2 + w.Pick(3);
    w.Key("sl");
    for (int k = 0; k < 2 * corners; ++k) w.Coordinate();
    w.End();
    return 1;
  }
  if (kind < 94) {
    static constexpr std::array<std::string_view, 4> kSolids = {"sc", "se", "so", "sg"};
    const size_t s = static_cast<size_t>(w.Pick(4));
    w.Key(kSolids[s]);
    w.Coordinate(), w.Coordinate(), w.Number(50 + w.Pick(500)), w.Number(1), w.Number(0);
    w.Number(0), w.Number(6.283185307179586);
    // The last field depends on the key: "sc" and "se" end in 100, "so" and "sg" in a number from
    // 20 to 39.
    if (s < 2) {
      w.Integer(100);
    } else {
      w.Number(20 + w.Pick(20));
    }
    w.End();
    return 1;
  }
  if (kind < 97) {  // a dimension: its line, then its "cs" text
    w.Line("msg");
    for (int k = 0; k < 4; ++k) w.Coordinate();
    w.End();
    w.Key("cs");
    w.Coordinate(), w.Coordinate(), w.Number(1), w.Number(0);
    w.Quoted(std::to_string(100 * (1 + w.Pick(90))));
    w.End();
    // Both lines count as one entity, although a "cs" line written by the text branch counts by
    // itself.
    return 1;
  }
  w.Line("hhp" + std::to_string(1 + w.Pick(5)) + "ln");
  for (int k = 0; k < 4; ++k) w.Coordinate();
  w.End();
  return 1;
}

}  // namespace

std::string MakeRequest(const RequestShape& shape) {
  Writer w(shape.encoding, shape.seed);
  // Only an estimate, to spare repeated copying as the output grows; a longer request still fits.
  w.Reserve(static_cast<size_t>(shape.entities) * 40 + 4096);
  std::string signature = shape.encoding == RequestEncoding::Utf8WithSignature ? "\xEF\xBB\xBF" : "";
  Settings(w);
  int64_t made = 0;
  // The count can overshoot, as a polyline is never cut: at 999 of 1000, one of six lines ends at
  // 1005.
  while (made < shape.entities) {
    if (w.Pick(8) == 0) AttributeChange(w);
    made += Entity(w);
  }
  // The signature goes in front of the finished text, so it appears once and never passes through
  // the Writer.
  return signature + w.Take();
}
