// A drawing of every entity kind goes from a request file through the model
// and back into an answer file, and reading the answer gives the same
// drawing wherever the lines carry it.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "conversions/keys.h"
#include "exchange/case_name.h"
#include "exchange/probe.h"
#include "exchange/record_printers.h"
#include "scratch_folder.h"

namespace {

// Every entity kind, the ten text keys with Japanese texts, the flags z1 to
// z5, free colours and two polylines. The host's table of character kinds is
// left at its defaults: an answer does not carry it.
const std::string kRequest =
    "\xEF\xBB\xBF"
    "bz\r\n"
    "lg2\r\nly5\r\nlc3\r\nlt2\r\nlw4\r\n"
    "z1\r\n"
    "0 0 10 0\r\n"
    "lc10 255\r\n"
    "1 1 2 2\r\n"
    "lc5\r\n"
    "ci 5 5 2.5\r\n"
    "z2\r\n"
    "ci 0 0 3 0 1.5 0.5 0.25\r\n"
    "pl\r\n"
    "0 0 1 0\r\n"
    "1 0 1 1\r\n"
    "z3\r\n"
    "1 1 0 1\r\n"
    "#\r\n"
    "ly6\r\npn7\r\nlw6\r\n"
    "pt 1 2\r\n"
    "z4\r\n"
    "pt 3 4 2 45 5\r\n"
    "lgA\r\nly1\r\n"
    "cn0 2.5 3.5 0.5 6\r\ncc4\r\ncn\"$ＭＳ 明朝\r\n"
    "ch 0 0 1 0 \"日本語のテキスト\r\n"
    "cv 1 0 0 1 \"縦 書き\r\n"
    "cn3\r\n"
    "cs 2 0 1 0 \"寸法ではない文字\r\n"
    "cc7\r\n"
    "cr 3 0 1 0 \"右寄せ\r\n"
    "co 4 0 1 0 \"丸文字\r\n"
    "cn10\r\ncn\"$ＭＳ ゴシック\r\n"
    "cp 5 0 1 0 \"ｐ文字\r\n"
    "ct 6 0 1 0 \"表\r\n"
    "cn0 4 5 1 9\r\ncc0\r\n"
    "ck 7 0 1 0 \"区切り 記号\r\n"
    "cz 8 0 1 0 \"全角　空白\r\n"
    "c2 9 0 0.5 0.5 \"二行目\r\n"
    "z5\r\n"
    "msg\r\n"
    "0 0 30 40\r\n"
    "cs 0 1 1 0 \"50\r\n"
    "msg\r\n"
    "0 0 0 12.5\r\n"
    "z2\r\n"
    "cs 1 0 0 1 \"12.5 mm\r\n"
    "lg3\r\nly2\r\nlc10 65280\r\n"
    "sl 0 0 5 5\r\n"
    "sl 0 0 5 0 5 5\r\n"
    "lc6\r\nlw8\r\n"
    "sl 0 0 5 0 5 5 0 5\r\n"
    "lc10 16711680\r\n"
    "sc 0 0 5 1 0 0 6.28318530717959 100\r\n"
    "z1\r\n"
    "se 0 0 5 0.5 0.25 0 3.14159265358979 0\r\n"
    "so 0 0 5 1 0 0 6.28318530717959 2\r\n"
    "sg 0 0 5 0.5 0 1 2 2.5\r\n"
    "lg1\r\nly0\r\nlc2\r\n"
    "pl\r\n"
    "2 2 3 3\r\n"
    "3 3 4 4\r\n"
    "#\r\n"
    "BL 5 5 部品\r\n"
    "lc4\r\n"
    "4 4 5 5\r\n";

enum Field : unsigned {
  kIPNo = 1, kLGrp = 2, kLay = 4, kCol = 8, kLtp = 16, kWid = 32, kAttr = 64,
};

// What the answer cannot carry comes from the record read back; everything
// else of the record is compared whole, so that a field added later is
// compared too. The answer carries no "hhp" line, so no IPNo anywhere.
void TakeAttr(TJwwEntAttr& want, const TJwwEntAttr& got, unsigned fields) {
  fields |= kIPNo;
  if (fields & kIPNo) want.IPNo = got.IPNo;
  if (fields & kLGrp) want.LGrp = got.LGrp;
  if (fields & kLay) want.Lay = got.Lay;
  if (fields & kCol) want.Col = got.Col;
  if (fields & kLtp) want.Ltp = got.Ltp;
  if (fields & kWid) want.Wid = got.Wid;
  if (fields & kAttr) want.Attr = got.Attr;
}

template <class Entity>
Entity AsAnswered(Entity want, const Entity& got) {
  TakeAttr(want.att, got.att, 0);
  return want;
}

// A text's colour travels with its character kind; line type and width are
// not sent for texts.
TJwwEntText AsAnswered(TJwwEntText want, const TJwwEntText& got) {
  TakeAttr(want.att, got.att, kLtp | kWid);
  return want;
}

TJwwEntPnt AsAnswered(TJwwEntPnt want, const TJwwEntPnt& got) {
  TakeAttr(want.att, got.att, kLtp);
  return want;
}

TJwwEntMark AsAnswered(TJwwEntMark want, const TJwwEntMark& got) {
  TakeAttr(want.att, got.att, kLtp);
  return want;
}

// The pen comes from the dimension line, and the text sends only its colour.
// The flags belong to the dimension as a whole, whichever of its records the
// reader filed them in.
TJwwEntDim AsAnswered(TJwwEntDim want, const TJwwEntDim& got) {
  TakeAttr(want.att, got.att, kCol | kLtp | kWid | kAttr);
  TakeAttr(want.lin.att, got.lin.att, kAttr);
  TakeAttr(want.txt.att, got.txt.att, kLGrp | kLay | kLtp | kWid | kAttr);
  if ((want.att.Attr | want.lin.att.Attr) == (got.att.Attr | got.lin.att.Attr)) {
    want.att.Attr = got.att.Attr;
    want.lin.att.Attr = got.lin.att.Attr;
  }
  return want;
}

// Only a solid of the free colour sends its RGB value; only two-point and
// "se" solids send a width; no solid sends a line type.
template <class Solid>
Solid AsAnsweredSolid(Solid want, const Solid& got, bool width) {
  TakeAttr(want.att, got.att, kLtp | (width ? 0u : kWid));
  if (want.att.Col != 10) want.Color = got.Color;
  return want;
}

TJwwEntSld2 AsAnswered(const TJwwEntSld2& want, const TJwwEntSld2& got) {
  return AsAnsweredSolid(want, got, true);
}
TJwwEntSld3 AsAnswered(const TJwwEntSld3& want, const TJwwEntSld3& got) {
  return AsAnsweredSolid(want, got, false);
}
TJwwEntSld4 AsAnswered(const TJwwEntSld4& want, const TJwwEntSld4& got) {
  return AsAnsweredSolid(want, got, false);
}
TJwwEntSldD AsAnswered(const TJwwEntSldD& want, const TJwwEntSldD& got) {
  return AsAnsweredSolid(want, got, false);
}

template <class Want, class Got, class Answered>
void ExpectSameList(const char* kind, const Want& want, int wantN, const Got& got, int gotN,
                    Answered answered) {
  using T = typename Got::value_type;
  SCOPED_TRACE(kind);
  ASSERT_EQ(gotN, wantN);
  for (int i = 0; i < wantN; ++i) {
    SCOPED_TRACE(i);
    const T& g = got[static_cast<size_t>(i)];
    EXPECT_EQ(g, answered(want[static_cast<size_t>(i)], g));
  }
}

template <class Want, class Got>
void ExpectSameList(const char* kind, const Want& want, int wantN, const Got& got, int gotN) {
  using T = typename Got::value_type;
  ExpectSameList(kind, want, wantN, got, gotN,
                 [](const T& w, const T& g) { return AsAnswered(w, g); });
}

struct ReemitRun {
  const char* name;
  bool grouped;  // S_EntAllp instead of S_EntAll
  int a1, a2;    // layer overrides outside 0 to 15
};

// A case shows as its name in the test list and in failures.
void PrintTo(const ReemitRun& c, std::ostream* os) { *os << c.name; }

class EntityRoundTrip : public testing::TestWithParam<ReemitRun> {
 protected:
  EntityRoundTrip() { SetEscKeySource([] { return false; }); }
  ~EntityRoundTrip() override { SetEscKeySource({}); }

  // Reads the request, writes the whole drawing back and reads the answer.
  void RoundTrip() {
    WriteBytes(request, kRequest);
    ASSERT_TRUE(sent.OpenTempFile(request.u16string()));
    sent.S_Init();
    const ReemitRun& run = GetParam();
    if (run.grouped) {
      sent.S_EntAllp(run.a1, run.a2, -1, -1, -1, -1, -1, -1);
    } else {
      sent.S_EntAll(run.a1, run.a2, -1, -1, -1, -1, -1, -1);
    }
    ASSERT_TRUE(sent.SaveTempFile(answer.u16string()));
    ASSERT_TRUE(back.OpenTempFile(answer.u16string()));
  }

  // The lines as the answer orders them: S_EntAll writes each as a lone
  // segment, S_EntAllp the lone ones first and then each polyline in turn.
  std::vector<TJwwEntLine> ExpectedLines() const {
    std::vector<TJwwEntLine> lines(sent.EntLine.begin(), sent.EntLine.begin() + sent.EntLineN);
    if (!GetParam().grouped) {
      for (TJwwEntLine& line : lines) line.CrvNo = 0;
      return lines;
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const TJwwEntLine& a, const TJwwEntLine& b) {
                       return std::max(a.CrvNo, 0) < std::max(b.CrvNo, 0);
                     });
    return lines;
  }

  ScratchFolder folder;
  std::filesystem::path request = folder / "JWC_TEMP.TXT";
  std::filesystem::path answer = folder / "answer.txt";
  JGProbe sent;
  JGProbe back;
};

TEST_P(EntityRoundTrip, TheRequestHoldsEveryKind) {
  RoundTrip();
  ASSERT_EQ(sent.EntLineN, 8);
  EXPECT_EQ(sent.EntLine[1].CrvNo, 0);
  EXPECT_EQ(sent.EntLine[4].CrvNo, 1);
  EXPECT_EQ(sent.EntLine[5].CrvNo, 2);
  EXPECT_EQ(sent.EntLine[7].CrvNo, 0);
  EXPECT_EQ(sent.EntCircN, 1);
  EXPECT_EQ(sent.EntArcN, 1);
  EXPECT_EQ(sent.EntTextN, 10);
  EXPECT_EQ(sent.EntPntN, 1);
  EXPECT_EQ(sent.EntMarkN, 1);
  EXPECT_EQ(sent.EntDimN, 2);
  EXPECT_EQ(sent.EntBlkN, 1);
  EXPECT_EQ(sent.EntSld2N + sent.EntSld3N + sent.EntSld4N, 3);
  EXPECT_EQ(sent.EntSldCN + sent.EntSldEN + sent.EntSldON + sent.EntSldGN, 4);
}

TEST_P(EntityRoundTrip, GivesTheSameDrawingBack) {
  RoundTrip();
  EXPECT_TRUE(back.Zusun);
  const std::vector<TJwwEntLine> lines = ExpectedLines();
  ExpectSameList("lines", lines, static_cast<int>(lines.size()), back.EntLine, back.EntLineN);
  ExpectSameList("circles", sent.EntCirc, sent.EntCircN, back.EntCirc, back.EntCircN);
  ExpectSameList("arcs", sent.EntArc, sent.EntArcN, back.EntArc, back.EntArcN);
  ExpectSameList("texts", sent.EntText, sent.EntTextN, back.EntText, back.EntTextN);
  ExpectSameList("points", sent.EntPnt, sent.EntPntN, back.EntPnt, back.EntPntN);
  ExpectSameList("marks", sent.EntMark, sent.EntMarkN, back.EntMark, back.EntMarkN);
  ExpectSameList("dimensions", sent.EntDim, sent.EntDimN, back.EntDim, back.EntDimN);
  ExpectSameList("two-point solids", sent.EntSld2, sent.EntSld2N, back.EntSld2, back.EntSld2N);
  ExpectSameList("three-point solids", sent.EntSld3, sent.EntSld3N, back.EntSld3, back.EntSld3N);
  ExpectSameList("four-point solids", sent.EntSld4, sent.EntSld4N, back.EntSld4, back.EntSld4N);
  ExpectSameList("sc solids", sent.EntSldC, sent.EntSldCN, back.EntSldC, back.EntSldCN,
                 [](const TJwwEntSldC& w, const TJwwEntSldC& g) {
                   return AsAnsweredSolid(w, g, false);
                 });
  ExpectSameList("se solids", sent.EntSldE, sent.EntSldEN, back.EntSldE, back.EntSldEN,
                 [](const TJwwEntSldC& w, const TJwwEntSldC& g) {
                   return AsAnsweredSolid(w, g, true);
                 });
  ExpectSameList("so solids", sent.EntSldO, sent.EntSldON, back.EntSldO, back.EntSldON);
  ExpectSameList("sg solids", sent.EntSldG, sent.EntSldGN, back.EntSldG, back.EntSldGN);
  EXPECT_EQ(back.EntBlkN, 0);  // blocks are the host's own and never sent
  EXPECT_EQ(back.EntN, sent.EntN - sent.EntBlkN);
}

TEST_P(EntityRoundTrip, KeepsTheOrderOfEverythingButPolylines) {
  RoundTrip();
  std::vector<int> want, got;
  for (int i = 0; i < sent.EntN; ++i) {
    const TJwwEntNo& e = sent.EntNo[static_cast<size_t>(i)];
    const bool polyline = e.yn == 1 && sent.EntLine[static_cast<size_t>(e.no)].CrvNo > 0;
    if (e.yn != 8 && !(GetParam().grouped && polyline)) want.push_back(e.yn);
  }
  for (int i = 0; i < back.EntN; ++i) got.push_back(back.EntNo[static_cast<size_t>(i)].yn);
  got.resize(want.size());
  EXPECT_EQ(got, want);
}

TEST_P(EntityRoundTrip, GroupsPolylinesAfterTheRest) {
  RoundTrip();
  const std::vector<std::u16string> lines = sent.Lines();
  std::vector<std::u16string> groups;
  for (const std::u16string& line : lines) {
    if (line == u"pl" || line == u"#") groups.push_back(line);
  }
  if (!GetParam().grouped) {
    EXPECT_TRUE(groups.empty());
    return;
  }
  EXPECT_EQ(groups, (std::vector<std::u16string>{u"pl", u"#", u"pl", u"#"}));
  // After the first "pl" come only the polylines' own lines: attribute
  // lines, flags and bare segments.
  const auto first = std::find(lines.begin(), lines.end(), u"pl");
  for (auto it = first; it != lines.end(); ++it) {
    const std::u16string key = it->substr(0, 2);
    const bool own = *it == u"pl" || *it == u"#" || key == u"lg" || key == u"ly" ||
                     key == u"lc" || key == u"lt" || key == u"lw" || (*it)[0] == u'z' ||
                     ((*it)[0] >= u'0' && (*it)[0] <= u'9');
    EXPECT_TRUE(own) << testing::PrintToString(*it);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Reemitters, EntityRoundTrip,
    testing::Values(ReemitRun{"AllWithoutOverrides", false, -1, -1},
                    ReemitRun{"AllWithLayersOutOfRange", false, 16, 99},
                    ReemitRun{"GroupedWithoutOverrides", true, -1, -1},
                    ReemitRun{"GroupedWithLayersOutOfRange", true, 20, -7}), CaseName);

}  // namespace
