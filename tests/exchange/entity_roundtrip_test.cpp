// A drawing of every entity kind goes from a request file through the model
// and back into an answer file, and reading the answer gives the same
// drawing wherever the lines carry it.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "conversions/keys.h"
#include "exchange/probe.h"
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
  kLGrp = 1, kLay = 2, kCol = 4, kLtp = 8, kWid = 16, kAttr = 32,
};
constexpr unsigned kAllFields = kLGrp | kLay | kCol | kLtp | kWid | kAttr;

void ExpectAttr(const TJwwEntAttr& want, const TJwwEntAttr& got, unsigned fields) {
  const auto expect = [fields](unsigned field, int gotValue, int wantValue) {
    if (fields & field) {
      EXPECT_EQ(gotValue, wantValue) << "attribute " << field;
    }
  };
  expect(kLGrp, got.LGrp, want.LGrp);
  expect(kLay, got.Lay, want.Lay);
  expect(kCol, got.Col, want.Col);
  expect(kLtp, got.Ltp, want.Ltp);
  expect(kWid, got.Wid, want.Wid);
  expect(kAttr, got.Attr, want.Attr);
}

// The answer carries no "hhp" line, so IPNo is not compared anywhere.
void ExpectSame(const TJwwEntLine& want, const TJwwEntLine& got) {
  ExpectAttr(want.att, got.att, kAllFields);
  EXPECT_EQ(got.CrvNo, want.CrvNo);
  EXPECT_EQ(got.x1, want.x1);
  EXPECT_EQ(got.y1, want.y1);
  EXPECT_EQ(got.x2, want.x2);
  EXPECT_EQ(got.y2, want.y2);
}

void ExpectSame(const TJwwEntCircle& want, const TJwwEntCircle& got) {
  ExpectAttr(want.att, got.att, kAllFields);
  EXPECT_EQ(got.cx, want.cx);
  EXPECT_EQ(got.cy, want.cy);
  EXPECT_EQ(got.cr, want.cr);
}

void ExpectSame(const TJwwEntArc& want, const TJwwEntArc& got) {
  ExpectAttr(want.att, got.att, kAllFields);
  EXPECT_EQ(got.cx, want.cx);
  EXPECT_EQ(got.cy, want.cy);
  EXPECT_EQ(got.cr, want.cr);
  EXPECT_EQ(got.sa, want.sa);
  EXPECT_EQ(got.ea, want.ea);
  EXPECT_EQ(got.he, want.he);
  EXPECT_EQ(got.ka, want.ka);
}

// A text's colour travels with its character kind; line type and width are
// not sent for texts.
void ExpectSame(const TJwwEntText& want, const TJwwEntText& got, unsigned fields) {
  ExpectAttr(want.att, got.att, fields);
  EXPECT_EQ(got.no, want.no);
  EXPECT_EQ(got.cc, want.cc);
  EXPECT_EQ(got.cn, want.cn);
  EXPECT_EQ(got.mw, want.mw);
  EXPECT_EQ(got.mh, want.mh);
  EXPECT_EQ(got.md, want.md);
  EXPECT_EQ(got.x1, want.x1);
  EXPECT_EQ(got.y1, want.y1);
  EXPECT_EQ(got.x2, want.x2);
  EXPECT_EQ(got.y2, want.y2);
  EXPECT_EQ(got.fo, want.fo);
  EXPECT_EQ(got.st, want.st);
}

void ExpectSame(const TJwwEntPnt& want, const TJwwEntPnt& got) {
  ExpectAttr(want.att, got.att, kAllFields & ~kLtp);
  EXPECT_EQ(got.px, want.px);
  EXPECT_EQ(got.py, want.py);
}

void ExpectSame(const TJwwEntMark& want, const TJwwEntMark& got) {
  ExpectAttr(want.att, got.att, kAllFields & ~kLtp);
  EXPECT_EQ(got.px, want.px);
  EXPECT_EQ(got.py, want.py);
  EXPECT_EQ(got.bai, want.bai);
  EXPECT_EQ(got.ang, want.ang);
  EXPECT_EQ(got.cod, want.cod);
}

// The pen comes from the dimension line; the flags belong to the dimension
// as a whole, whichever of its records the reader filed them in.
void ExpectSame(const TJwwEntDim& want, const TJwwEntDim& got) {
  ExpectAttr(want.att, got.att, kLGrp | kLay);
  EXPECT_EQ(got.att.Attr | got.lin.att.Attr, want.att.Attr | want.lin.att.Attr);
  ExpectAttr(want.lin.att, got.lin.att, kAllFields & ~kAttr);
  EXPECT_EQ(got.lin.x1, want.lin.x1);
  EXPECT_EQ(got.lin.y1, want.lin.y1);
  EXPECT_EQ(got.lin.x2, want.lin.x2);
  EXPECT_EQ(got.lin.y2, want.lin.y2);
  ExpectSame(want.txt, got.txt, kCol);
}

// Only a solid of the free colour sends its RGB value; only two-point and
// "se" solids send a width.
template <class Solid>
void ExpectSolidAttr(const Solid& want, const Solid& got, bool width) {
  ExpectAttr(want.att, got.att, kLGrp | kLay | kCol | kAttr | (width ? kWid : 0u));
  if (want.att.Col == 10) {
    EXPECT_EQ(got.Color, want.Color);
  }
}

void ExpectSame(const TJwwEntSld2& want, const TJwwEntSld2& got) {
  ExpectSolidAttr(want, got, true);
  EXPECT_EQ(got.x1, want.x1);
  EXPECT_EQ(got.y1, want.y1);
  EXPECT_EQ(got.x2, want.x2);
  EXPECT_EQ(got.y2, want.y2);
}

void ExpectSame(const TJwwEntSld3& want, const TJwwEntSld3& got) {
  ExpectSolidAttr(want, got, false);
  EXPECT_EQ(got.x1, want.x1);
  EXPECT_EQ(got.y2, want.y2);
  EXPECT_EQ(got.x3, want.x3);
  EXPECT_EQ(got.y3, want.y3);
}

void ExpectSame(const TJwwEntSld4& want, const TJwwEntSld4& got) {
  ExpectSolidAttr(want, got, false);
  EXPECT_EQ(got.x1, want.x1);
  EXPECT_EQ(got.x2, want.x2);
  EXPECT_EQ(got.y3, want.y3);
  EXPECT_EQ(got.x4, want.x4);
  EXPECT_EQ(got.y4, want.y4);
}

void ExpectSameShape(const TJwwEntSldC& want, const TJwwEntSldC& got, bool width) {
  ExpectSolidAttr(want, got, width);
  EXPECT_EQ(got.cx, want.cx);
  EXPECT_EQ(got.cy, want.cy);
  EXPECT_EQ(got.cr, want.cr);
  EXPECT_EQ(got.he, want.he);
  EXPECT_EQ(got.ka, want.ka);
  EXPECT_EQ(got.sa, want.sa);
  EXPECT_EQ(got.da, want.da);
  EXPECT_EQ(got.fl, want.fl);
}

void ExpectSame(const TJwwEntSldD& want, const TJwwEntSldD& got) {
  ExpectSolidAttr(want, got, false);
  EXPECT_EQ(got.cx, want.cx);
  EXPECT_EQ(got.cy, want.cy);
  EXPECT_EQ(got.cr, want.cr);
  EXPECT_EQ(got.he, want.he);
  EXPECT_EQ(got.ka, want.ka);
  EXPECT_EQ(got.sa, want.sa);
  EXPECT_EQ(got.da, want.da);
  EXPECT_EQ(got.ri, want.ri);
}

template <class T, class Compare>
void ExpectSameList(const char* kind, const std::vector<T>& want, int wantN,
                    const std::vector<T>& got, int gotN, Compare compare) {
  SCOPED_TRACE(kind);
  ASSERT_EQ(gotN, wantN);
  for (int i = 0; i < wantN; ++i) {
    SCOPED_TRACE(i);
    compare(want[static_cast<size_t>(i)], got[static_cast<size_t>(i)]);
  }
}

template <class T>
void ExpectSameList(const char* kind, const std::vector<T>& want, int wantN,
                    const std::vector<T>& got, int gotN) {
  ExpectSameList(kind, want, wantN, got, gotN,
                 [](const T& w, const T& g) { ExpectSame(w, g); });
}

struct ReemitRun {
  const char* name;
  bool grouped;  // S_EntAllp instead of S_EntAll
  int a1, a2;    // layer overrides outside 0 to 15
};

// A case shows as its name in the test list and in failures.
void PrintTo(const ReemitRun& c, std::ostream* os) { *os << c.name; }

std::string RunName(const testing::TestParamInfo<ReemitRun>& info) { return info.param.name; }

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
  ExpectSameList("texts", sent.EntText, sent.EntTextN, back.EntText, back.EntTextN,
                 [](const TJwwEntText& w, const TJwwEntText& g) {
                   ExpectSame(w, g, kLGrp | kLay | kCol | kAttr);
                 });
  ExpectSameList("points", sent.EntPnt, sent.EntPntN, back.EntPnt, back.EntPntN);
  ExpectSameList("marks", sent.EntMark, sent.EntMarkN, back.EntMark, back.EntMarkN);
  ExpectSameList("dimensions", sent.EntDim, sent.EntDimN, back.EntDim, back.EntDimN);
  ExpectSameList("two-point solids", sent.EntSld2, sent.EntSld2N, back.EntSld2, back.EntSld2N);
  ExpectSameList("three-point solids", sent.EntSld3, sent.EntSld3N, back.EntSld3, back.EntSld3N);
  ExpectSameList("four-point solids", sent.EntSld4, sent.EntSld4N, back.EntSld4, back.EntSld4N);
  ExpectSameList("sc solids", sent.EntSldC, sent.EntSldCN, back.EntSldC, back.EntSldCN,
                 [](const TJwwEntSldC& w, const TJwwEntSldC& g) { ExpectSameShape(w, g, false); });
  ExpectSameList("se solids", sent.EntSldE, sent.EntSldEN, back.EntSldE, back.EntSldEN,
                 [](const TJwwEntSldC& w, const TJwwEntSldC& g) { ExpectSameShape(w, g, true); });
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
                    ReemitRun{"GroupedWithLayersOutOfRange", true, 20, -7}),
    RunName);

}  // namespace
