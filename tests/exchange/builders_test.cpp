// Building the in-memory drawing: the attribute setters, each builder's
// guard and corrections, the entity index, and the builders that take their
// attributes from the caller.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "exchange/case_name.h"
#include "exchange/probe.h"
#include "exchange/record_printers.h"

namespace {

// -- Setters --

struct SetterCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing; what a
  // case needs it must set on the probe it is given.
  void (*run)(JGProbe&);
  void (*check)(const JGProbe&);
};

// A case shows as its name in the test list and in failures.
void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }

// The fixture holds no state. Every case builds its own probe, so none can lean on what another
// one stored.
class Setters : public testing::TestWithParam<SetterCase> {};

TEST_P(Setters, StoreWithoutWritingOrTouchingAFlag) {
  JGProbe jg;
  jg.S_Init();
  // These current values differ from what the cases pass in, so a result of 4, 6 or 25 shows that
  // the setter fell back to the current value. They must be in place before the case runs.
  jg.CurCol = 4;
  jg.CurLtp = 6;
  jg.CurWid = 25;
  jg.CurFont = u"ＭＳ 明朝";
  GetParam().run(jg);
  GetParam().check(jg);
  // A setter may store its value but not put anything out: the count must still be 0 and the ten
  // flags must still be set.
  EXPECT_EQ(jg.t_MemN, 0);
  EXPECT_TRUE(jg.w_FlgLGrp && jg.w_FlgLay && jg.w_FlgCol && jg.w_FlgLtp && jg.w_FlgWid &&
              jg.w_FlgMjs && jg.w_FlgMbs && jg.w_FlgFont && jg.w_FlgPCol && jg.w_FlgSCol);
}

// The last argument of A_Col, A_Ltp, A_PCol and A_Mjs chooses the reading: 0 keeps the number as a
// code, 1 maps it as an index, so line type 10 stays 10 or becomes 11. Several rows set a valid
// value first and a bad one after it; without the first call, a setter that ignored the bad value
// could pass on a field that was 0 from the start. The RGB values carry red in the lowest byte:
// 12583104 is 0xC000C0.
const SetterCase kSetterCases[] = {
    {"LayerGroupAndLayerHaveNoRangeTest", [](JGProbe& j) { j.A_LGrp(-3); j.A_Lay(99); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_LGrp, -3); EXPECT_EQ(j.w_Lay, 99); }},
    {"ColourCodeAndItsRGB", [](JGProbe& j) { j.A_Col(5, 0); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_Col, 5); EXPECT_EQ(j.aCol, 12583104); }},
    {"ColourIndexZeroIsTheCurrentColour", [](JGProbe& j) { j.A_Col(0, 1); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_Col, 4); EXPECT_EQ(j.aCol, 49344); }},
    {"ColourIndexOfAnSxfColour", [](JGProbe& j) { j.A_Col(11, 1); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_Col, 102); EXPECT_EQ(j.aCol, 255); }},
    {"ColourWithoutRGBGivesBlack", [](JGProbe& j) { j.A_Col(5, 0); j.A_Col(10, 0); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_Col, 10); EXPECT_EQ(j.aCol, 0); }},
    {"LineTypeIndexIsMapped", [](JGProbe& j) { j.A_Ltp(10, 1); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_Ltp, 11); }},
    {"LineTypeIndexZeroIsTheCurrentType", [](JGProbe& j) { j.A_Ltp(0, 1); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_Ltp, 6); }},
    {"LineTypeCodeIsKept", [](JGProbe& j) { j.A_Ltp(10, 0); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_Ltp, 10); }},
    {"WidthMinusOneIsTheCurrentWidth", [](JGProbe& j) { j.A_Wid(-1); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_Wid, 25); }},
    {"WidthAboveRangeBecomesZero", [](JGProbe& j) { j.A_Wid(40000); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_Wid, 0); }},
    {"WidthAtUpperEndIsKept", [](JGProbe& j) { j.A_Wid(30000); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_Wid, 30000); }},
    {"WidthBelowMinusOneBecomesZero", [](JGProbe& j) { j.A_Wid(7); j.A_Wid(-2); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_Wid, 0); }},
    {"CharacterKindStoresSizesWhateverTheKind",
     [](JGProbe& j) { j.A_Mjs(3, 2.5, 3.5, 0.5, 6, 0); },
     [](const JGProbe& j) {
       // The setter keeps the sizes of the call even for a kind of the table. A_Text later takes
       // those of Mojisyu instead, as TextOfAKindOfTheHostsTable shows.
       EXPECT_EQ(j.w_Mjs, 3);
       EXPECT_EQ(j.w_MjsW, 2.5);
       EXPECT_EQ(j.w_MjsH, 3.5);
       EXPECT_EQ(j.w_MjsD, 0.5);
       EXPECT_EQ(j.w_MjsC, 6);
       // A_Mjs writes the same RGB field as A_Col, so the later of the two calls decides what aCol
       // holds.
       EXPECT_EQ(j.aCol, 16711680);
     }},
    {"CharacterColourIndexIsMapped", [](JGProbe& j) { j.A_Mjs(0, 1, 1, 0, 0, 1); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_MjsC, 4); }},
    {"CharacterKindOutOfRangeIsTheCurrentKind",
     [](JGProbe& j) { j.CurMjs = 7; j.A_Mjs(11, 2.5, 2.5, 0, 3, 0); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_Mjs, 7); EXPECT_EQ(j.w_MjsW, 2.5); }},
    {"CharacterKindOutOfRangeWithTheCurrentOutOfRangeIsKindOne",
     [](JGProbe& j) { j.CurMjs = 11; j.A_Mjs(11, 2.5, 2.5, 0, 3, 0); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_Mjs, 1); EXPECT_EQ(j.w_MjsW, 2.5); }},
    {"CurrentFreeKindBringsTheCurrentSizes",
     [](JGProbe& j) {
       // The kind -1 falls back to the current kind. Because that is 0, the free kind, the sizes
       // and the colour come from the current state as well and the 2.5, 2.5, 0 and 3 of the call
       // are dropped. With a current kind of 7, as in a row above, the sizes of the call stay.
       j.CurMjs = 0;
       j.CurMjsW = 4;
       j.CurMjsH = 5;
       j.CurMjsD = 1;
       j.CurMjsC = 8;
       j.A_Mjs(-1, 2.5, 2.5, 0, 3, 0);
     },
     [](const JGProbe& j) {
       EXPECT_EQ(j.w_Mjs, 0);
       EXPECT_EQ(j.w_MjsW, 4.0);
       EXPECT_EQ(j.w_MjsH, 5.0);
       EXPECT_EQ(j.w_MjsD, 1.0);
       EXPECT_EQ(j.w_MjsC, 8);
       EXPECT_EQ(j.aCol, 8388863);
     }},
    {"TextBaseOutOfRangeBecomesZero", [](JGProbe& j) { j.A_Mbs(5); j.A_Mbs(9); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_Mbs, 0); }},
    {"TextBaseInRangeIsKept", [](JGProbe& j) { j.A_Mbs(8); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_Mbs, 8); }},
    {"EmptyFontIsTheCurrentFont", [](JGProbe& j) { j.A_Font(u"x"); j.A_Font(u""); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_Font, u"ＭＳ 明朝"); }},
    {"AngleBracketsFontIsTheCurrentFont", [](JGProbe& j) { j.A_Font(u"<>"); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_Font, u"ＭＳ 明朝"); }},
    {"EmptyFontWithoutACurrentFontIsTheDefaultFont",
     [](JGProbe& j) { j.CurFont.clear(); j.A_Font(u"x"); j.A_Font(u""); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_Font, u"<ＭＳ ゴシック>"); }},
    {"FontNameIsKept", [](JGProbe& j) { j.A_Font(u"ＭＳ ゴシック"); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_Font, u"ＭＳ ゴシック"); }},
    {"PointColourAndItsRGB", [](JGProbe& j) { j.A_PCol(12, 1); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_PtCol, 103); EXPECT_EQ(j.aCol, 65280); }},
    {"FreeColourNegativeBecomesZero", [](JGProbe& j) { j.A_SCol(255); j.A_SCol(-5); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_SlCol, 0); EXPECT_EQ(j.aSCol, 0); }},
    {"FreeColourAboveWhiteBecomesZero", [](JGProbe& j) { j.A_SCol(0x1000000); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_SlCol, 0); }},
    {"FreeColourWhiteIsKept", [](JGProbe& j) { j.A_SCol(0xFFFFFF); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_SlCol, 0xFFFFFF); EXPECT_EQ(j.aSCol, 0xFFFFFF); }},
    {"FreeColourFromComponents", [](JGProbe& j) { j.A_SColRGB(1, 2, 3); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_SlCol, 1 + 2 * 256 + 3 * 65536); }},
    {"FreeColourComponentOutOfRangeBecomesZero", [](JGProbe& j) { j.A_SColRGB(300, -1, 255); },
     [](const JGProbe& j) { EXPECT_EQ(j.w_SlCol, 255 * 65536); EXPECT_EQ(j.aSCol, 255 * 65536); }},
    {"FreeColourLeavesTheColourRGB", [](JGProbe& j) { j.A_Col(3, 0); j.A_SCol(7); },
     [](const JGProbe& j) { EXPECT_EQ(j.aCol, 49152); EXPECT_EQ(j.aSCol, 7); }},
};
// The row names become part of the test names, so GoogleTest needs them to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Attributes, Setters, testing::ValuesIn(kSetterCases), CaseName);

struct FlagCase {
  int att;
  // What remains of the flags after the setter's correction.
  int stored;
};

void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.att; }

class EntityFlags : public testing::TestWithParam<FlagCase> {};

TEST_P(EntityFlags, FlagFiveExcludesFlagFour) {
  // No other set-up is needed, as the stored flags depend on the argument alone. Judging by the
  // rows, the five low bits may stay and 16 drives out 8: 24 becomes 16, and 31 becomes 23. Higher
  // bits fall away, so 32 + 64 + 2 becomes 2, and -1, with every bit set, also ends as 23.
  JGProbe jg;
  jg.A_Attr(GetParam().att);
  EXPECT_EQ(jg.w_Attr, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Bits, EntityFlags,
                         testing::Values(FlagCase{24, 16}, FlagCase{8, 8}, FlagCase{9, 9},
                                         FlagCase{31, 23}, FlagCase{7, 7}, FlagCase{0, 0},
                                         FlagCase{32 + 64 + 2, 2}, FlagCase{-1, 23}));

// -- Guards and corrections --

struct GuardCase {
  const char* name;
  // Makes one call that the builder must refuse; the case itself checks nothing.
  void (*build)(JGProbe&);
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class BuilderGuards : public testing::TestWithParam<GuardCase> {};

TEST_P(BuilderGuards, AddNothing) {
  JGProbe jg;
  GetParam().build(jg);
  EXPECT_EQ(jg.EntN, 0);
  // Stricter than a count of 0: the first stored entity lengthens the index to 1000 places, so an
  // empty one shows that the guard acted before any list was touched.
  EXPECT_TRUE(jg.EntNo.empty());
  // The counts are summed because none can be below 0, so a sum of 0 means that each is 0. Points
  // and marks are left out, as no row builds one.
  EXPECT_EQ(jg.EntLineN + jg.EntCircN + jg.EntArcN + jg.EntTextN + jg.EntDimN + jg.EntSld2N +
                jg.EntSld3N + jg.EntSld4N + jg.EntSldCN + jg.EntSldEN + jg.EntSldON +
                jg.EntSldGN,
            0);
}

// Lengths up to and including 1e-10 count as zero: a radius of exactly 1e-10 is refused, and so
// are ends 5e-11 apart along each axis. Solid4ReducedToADegenerateTriangle passes the test of the
// diagonals, since corners 1 and 3 differ and so do 2 and 4. Its repeated corner makes it a
// triangle of (0,0), (1,1), (1,1), which the triangle's own guard then refuses. The rows with
// given attributes show that this way in has the same guards.
const GuardCase kGuardCases[] = {
    {"LineWithEqualEnds", [](JGProbe& j) { j.A_Line(1, 1, 1, 1); }},
    {"LineWithEndsWithinTolerance", [](JGProbe& j) { j.A_Line(0, 0, 5e-11, 5e-11); }},
    {"CircleWithRadiusAtTolerance", [](JGProbe& j) { j.A_Circle(0, 0, 1e-10); }},
    {"ArcWithZeroRadius", [](JGProbe& j) { j.A_Arc(0, 0, 0, 0, 1, 1, 0); }},
    {"TextWithoutDirection", [](JGProbe& j) { j.A_Text(0, 0, 0, 1e-10, 0, u"A"); }},
    {"TextOfSpaces", [](JGProbe& j) { j.A_Text(0, 0, 0, 1, 0, u" \u3000\t"); }},
    {"DimWithCoincidingEnds", [](JGProbe& j) { j.A_Dim(1, 1, 1, 1, 0, 0, 1, 0, u"5"); }},
    {"DimWithoutTextDirection", [](JGProbe& j) { j.A_Dim(0, 0, 3, 4, 0, 0, 0, 0, u"5"); }},
    {"Solid2WithEqualPoints", [](JGProbe& j) { j.A_Solid2(2, 2, 2, 2); }},
    {"Solid3WithPointTwoOnOne", [](JGProbe& j) { j.A_Solid3(0, 0, 0, 0, 1, 1); }},
    {"Solid3WithPointThreeOnTwo", [](JGProbe& j) { j.A_Solid3(0, 0, 1, 1, 1, 1); }},
    {"Solid3WithPointOneOnThree", [](JGProbe& j) { j.A_Solid3(0, 0, 1, 1, 0, 0); }},
    {"Solid4WithCollapsedDiagonal13", [](JGProbe& j) { j.A_Solid4(0, 0, 1, 0, 0, 0, 0, 1); }},
    {"Solid4WithCollapsedDiagonal24", [](JGProbe& j) { j.A_Solid4(0, 0, 1, 0, 1, 1, 1, 0); }},
    {"Solid4ReducedToADegenerateTriangle",
     [](JGProbe& j) { j.A_Solid4(0, 0, 0, 0, 1, 1, 1, 1); }},
    {"CircleSolidWithZeroRadius", [](JGProbe& j) { j.A_SolidC(0, 0, 0, 1, 0, 0, 1, 100); }},
    {"CircleSolidWithZeroFlatness", [](JGProbe& j) { j.A_SolidC(0, 0, 1, 5e-11, 0, 0, 1, 100); }},
    {"CircleSolidWithUnknownCode", [](JGProbe& j) { j.A_SolidC(0, 0, 1, 1, 0, 0, 1, 101); }},
    {"EllipseSolidWithArcCodeFive", [](JGProbe& j) { j.A_SolidD(0, 0, 1, 1, 0, 0, 1, 5); }},
    {"EllipseSolidWithCodeMinusOne", [](JGProbe& j) { j.A_SolidD(0, 0, 1, 1, 0, 0, 1, -1); }},
    {"RingWithInnerRadiusZero", [](JGProbe& j) { j.A_SolidO(0, 0, 5, 1, 0, 0, 1, 0); }},
    {"RingWithInnerRadiusEqualToOuter", [](JGProbe& j) { j.A_SolidO(0, 0, 5, 1, 0, 0, 1, 5); }},
    {"RingWithZeroFlatness", [](JGProbe& j) { j.A_SolidG(0, 0, 5, 0, 0, 0, 1, 2); }},
    {"RingWithInnerRadiusWithinToleranceOfOuter",
     [](JGProbe& j) { j.A_SolidG(0, 0, 5, 1, 0, 0, 1, 5 - 5e-11); }},
    {"GivenAttributesDoNotLiftAGuard",
     [](JGProbe& j) { j.A_Solid2(TJwwEntAttr{1, 2, 3, 4, 5, 6, 7}, 2, 2, 2, 2); }},
    {"GivenAttributesDoNotLiftACodeGuard",
     [](JGProbe& j) { j.A_SolidD(TJwwEntAttr{1, 2, 3, 4, 5, 6, 7}, 0, 0, 1, 1, 0, 0, 1, 5); }},
};
INSTANTIATE_TEST_SUITE_P(Degenerate, BuilderGuards, testing::ValuesIn(kGuardCases), CaseName);

TEST(Builders, FirstLineOfAnEmptyModel) {
  JGProbe jg;
  jg.A_Line(0, 0, 1, 0);
  ASSERT_EQ(jg.EntLineN, 1);
  EXPECT_EQ(jg.EntN, 1);
  EXPECT_EQ(jg.EntNo[0].yn, 1);
  EXPECT_EQ(jg.EntNo[0].no, 0);
  EXPECT_EQ(jg.EntLine[0].CrvNo, 0);
  EXPECT_EQ(jg.EntLine[0].x2, 1.0);
  // The list is lengthened in blocks, so its size is not the number of lines. EntLineN is, and
  // places from there on hold no entity.
  EXPECT_EQ(jg.EntLine.size(), 1000u);
}

TEST(Builders, EveryKindIsIndexedAtItsOwnPosition) {
  JGProbe jg;
  jg.A_Circle(0, 0, 1);
  jg.A_Line(0, 0, 1, 0);
  jg.A_Circle(0, 0, 2);
  jg.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
  jg.A_Solid4(0, 0, 0, 0, 1, 0, 1, 1);  // reduces to a three-point solid
  jg.A_SolidG(0, 0, 5, 1, 0, 0, 1, 2);
  // Pairs of kind and position within that kind's own list, in the order of building. The second
  // circle is the third entity and reads {2, 1}: kind 2, place 1. The fifth call asks for a
  // quadrilateral but is listed as kind 10, the triangle it became.
  const std::vector<std::pair<int, int>> expected = {{2, 0}, {1, 0}, {2, 1},
                                                     {11, 0}, {10, 0}, {15, 0}};
  // Stops the test if the count is off, because the loop below would then compare places that hold
  // no entity.
  ASSERT_EQ(jg.EntN, static_cast<int>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(jg.EntNo[i].yn, expected[i].first) << i;
    EXPECT_EQ(jg.EntNo[i].no, expected[i].second) << i;
  }
  EXPECT_EQ(jg.EntCircN, 2);
  // Corners (0,0), (0,0), (1,0), (1,1) lose the repeated one, so the second corner is now (1,0)
  // and the third (1,1).
  EXPECT_EQ(jg.EntSld3[0].x2, 1.0);
  EXPECT_EQ(jg.EntSld3[0].y3, 1.0);
}

TEST(Builders, TheThousandAndFirstLineLengthensTheList) {
  JGProbe jg;
  for (int i = 0; i < 1001; ++i) {
    jg.A_Line(i, 0, i, 1);
    // After the thousandth line the block is exactly full and must not have grown yet; the next
    // line is the one that needs a second block.
    if (i == 999) {
      EXPECT_EQ(jg.EntLine.size(), 1000u);
    }
  }
  EXPECT_EQ(jg.EntLine.size(), 2000u);
  EXPECT_EQ(jg.EntNo.size(), 2000u);
  // Lengthening may move the list in memory, so every line is read again to show that the earlier
  // ones came along.
  for (int i = 0; i < 1001; ++i) ASSERT_EQ(jg.EntLine[static_cast<size_t>(i)].x1, i);
  EXPECT_EQ(jg.EntNo[1000].no, 1000);
}

// Makes `a` the current attributes through the setters; the indicated-point
// number as a "hhp" line of the reader leaves it.
void SetCurrentAttributes(JGProbe& jg, const TJwwEntAttr& a) {
  jg.w_IPNo = a.IPNo;
  jg.A_LGrp(a.LGrp);
  jg.A_Lay(a.Lay);
  // The 0 keeps the number as a code; as an index it would be mapped and the entity would no
  // longer equal `a`. The setters still correct what they are given, so `a` must stay within their
  // ranges: a width of -1 or flags of 24 would come back changed.
  jg.A_Col(a.Col, 0);
  jg.A_Ltp(a.Ltp, 0);
  jg.A_Wid(a.Wid);
  jg.A_Attr(a.Attr);
}

TEST(Builders, TakeTheCurrentAttributes) {
  JGProbe jg;
  const TJwwEntAttr current{4, 2, 3, 5, 6, 7, 3};
  SetCurrentAttributes(jg, current);
  jg.A_SCol(255);
  jg.A_Circle(0, 0, 1);
  jg.A_Solid2(0, 0, 1, 1);
  EXPECT_EQ(jg.EntCirc[0].att, current);
  EXPECT_EQ(jg.EntSld2[0].att, current);
  // The free colour has a field of its own in a solid, next to the colour code in the attributes,
  // and neither replaces the other.
  EXPECT_EQ(jg.EntSld2[0].Color, 255);
  // Unlike the reader, building keeps the pending flags for the next entity.
  EXPECT_EQ(jg.w_Attr, 3);
}

TEST(Builders, ArcWithZeroFlatnessIsStoredAsCircular) {
  JGProbe jg;
  // The sixth argument is the flatness. Here 0 stands for a circular arc and is stored as 1,
  // whereas the circle and ring solids refuse a flatness of 0. A negative one is not corrected, as
  // the second arc shows.
  jg.A_Arc(1, 2, 3, 0.5, 1.5, 0, 0.25);
  jg.A_Arc(1, 2, 3, 0.5, 1.5, -0.5, 0.25);
  ASSERT_EQ(jg.EntArcN, 2);
  EXPECT_EQ(jg.EntArc[0].he, 1.0);
  EXPECT_EQ(jg.EntArc[0].sa, 0.5);
  EXPECT_EQ(jg.EntArc[0].ea, 1.5);
  EXPECT_EQ(jg.EntArc[0].ka, 0.25);
  EXPECT_EQ(jg.EntArc[1].he, -0.5);
}

TEST(Builders, MarkCorrectsCodeAndScaleAndTakesThePointColour) {
  JGProbe jg;
  // Two different colours, so that the 8 found in the mark and in the point can have come from the
  // point colour alone.
  jg.A_Col(3, 0);
  jg.A_PCol(8, 0);
  // Both values are out of range: a scale of 0 is stored as 1, and the code 12 as -3. The next
  // call has a valid scale and code, which must stay.
  jg.A_Mark(1, 2, 0, 45, 12);
  jg.A_Mark(1, 2, 2.5, 45, -7);
  jg.A_Ten(5, 6);
  ASSERT_EQ(jg.EntMarkN, 2);
  EXPECT_EQ(jg.EntMark[0].bai, 1.0);
  EXPECT_EQ(jg.EntMark[0].cod, -3);
  EXPECT_EQ(jg.EntMark[1].bai, 2.5);
  EXPECT_EQ(jg.EntMark[1].cod, -7);
  EXPECT_EQ(jg.EntMark[0].att.Col, 8);
  ASSERT_EQ(jg.EntPntN, 1);
  EXPECT_EQ(jg.EntPnt[0].att.Col, 8);
  EXPECT_EQ(jg.EntPnt[0].py, 6.0);
}

TEST(Builders, TextOfAKindOfTheHostsTable) {
  JGProbe jg;
  // Width, height, gap and colour of kind 3, all different from what the calls below pass.
  jg.Mojisyu[3] = MojisyuEntry{4.5, 5.5, 0.5, 6};
  // The ones are there to be overruled: for a kind of the table, the sizes and the colour come
  // from its entry. The colour 5 set below must not reach the text either.
  jg.A_Mjs(3, 1, 1, 1, 1, 0);
  jg.A_Mbs(7);
  jg.A_Font(u"ＭＳ 明朝");
  jg.A_Col(5, 0);
  jg.A_Text(12, 1, 2, 3, 4, u" 平面 図 ");
  ASSERT_EQ(jg.EntTextN, 1);
  // The kind's colour and sizes; line kind 0 for a kind outside 0 to 9.
  EXPECT_EQ(jg.EntText[0], (TJwwEntText{.att = {.Col = 6, .Ltp = 1}, .no = 0, .cc = 7, .cn = 3,
                                        .mw = 4.5, .mh = 5.5, .md = 0.5,
                                        .x1 = 1, .y1 = 2, .x2 = 3, .y2 = 4,
                                        .fo = SharedText(u"ＭＳ 明朝"), .st = u" 平面 図 "}));
}

TEST(Builders, TextOfTheFreeKind) {
  JGProbe jg;
  // Kind 0 has no entry to take from, so the sizes and the colour of this call are the ones
  // stored. The line kind 5 lies within 0 to 9 and is kept.
  jg.A_Mjs(0, 2.5, 3.5, 0.25, 9, 0);
  jg.A_Text(5, 0, 0, 1, 0, u"A");
  ASSERT_EQ(jg.EntTextN, 1);
  const TJwwEntText& t = jg.EntText[0];
  EXPECT_EQ(t.no, 5);
  EXPECT_EQ(t.cn, 0);
  EXPECT_EQ(t.mw, 2.5);
  EXPECT_EQ(t.mh, 3.5);
  EXPECT_EQ(t.md, 0.25);
  EXPECT_EQ(t.att.Col, 9);
}

TEST(Builders, DimensionWithBlankTextStoresItsLength) {
  JGProbe jg;
  jg.A_Col(4, 0);
  jg.A_Attr(2);
  // The blank text asks for the measured length: the ends are 3 and 4 apart, which gives 5. A text
  // of blanks is refused by A_Text, but here it does not stop the dimension.
  jg.A_Dim(0, 0, 3, 4, 0, 1, 1, 0, u"");
  ASSERT_EQ(jg.EntDimN, 1);
  // The dimension takes one place in the index as kind 7. Its line and its text live inside its
  // record and are not listed on their own.
  EXPECT_EQ(jg.EntNo[0].yn, 7);
  const TJwwEntDim& d = jg.EntDim[0];
  EXPECT_EQ(d.txt.st, u"5");
  EXPECT_EQ(d.txt.no, 2);
  EXPECT_EQ(d.txt.cn, 1);
  EXPECT_EQ(d.txt.att.Col, 2);  // character kind 1 of the host's table
  EXPECT_EQ(d.txt.y1, 1.0);
  EXPECT_EQ(d.lin.x2, 3.0);
  EXPECT_EQ(d.lin.y2, 4.0);
  EXPECT_EQ(d.lin.CrvNo, 0);
  // The current colour 4 goes to the dimension and its line, while the text has the 2 of its kind.
  // The flags make no such difference and are the same in all three.
  EXPECT_EQ(d.att.Col, 4);
  EXPECT_EQ(d.lin.att.Col, 4);
  EXPECT_EQ(d.att.Attr, 2);
  EXPECT_EQ(d.lin.att.Attr, 2);
  EXPECT_EQ(d.txt.att.Attr, 2);
}

TEST(Builders, DimensionOfALineLongerThanAnyStepCount) {
  JGProbe jg;
  // This length fits no integer type, so the text must be made from the double itself and comes
  // out with an exponent.
  jg.A_Dim(0, 0, 1e100, 0, 0, 0, 1, 0, u"");
  // The line measures 5, yet a text that is not blank is stored as given and is not checked
  // against the length.
  jg.A_Dim(0, 0, 3, 4, 0, 0, 1, 0, u"12 mm");
  ASSERT_EQ(jg.EntDimN, 2);
  EXPECT_EQ(jg.EntDim[0].txt.st, u"1E100");
  EXPECT_EQ(jg.EntDim[1].txt.st, u"12 mm");
}

// -- Builders with given attributes --

const TJwwEntAttr kGiven{11, 12, 13, 7, 15, 16, 17};

// Compares field by field, so a failure names the one that differs. The colour can be passed
// separately because the text of a dimension may keep that of its kind.
void ExpectGiven(const TJwwEntAttr& att, int col = kGiven.Col) {
  EXPECT_EQ(att.IPNo, kGiven.IPNo);
  EXPECT_EQ(att.LGrp, kGiven.LGrp);
  EXPECT_EQ(att.Lay, kGiven.Lay);
  EXPECT_EQ(att.Col, col);
  EXPECT_EQ(att.Ltp, kGiven.Ltp);
  EXPECT_EQ(att.Wid, kGiven.Wid);
  EXPECT_EQ(att.Attr, kGiven.Attr);
}

struct GivenCase {
  const char* name;
  void (*build)(JGProbe&);
  // Returns a reference into the list. The lambdas below must spell out this return type, or they
  // would return a copy and not convert to this pointer.
  const TJwwEntAttr& (*newest)(const JGProbe&);
};

void PrintTo(const GivenCase& c, std::ostream* os) { *os << c.name; }

class GivenAttributes : public testing::TestWithParam<GivenCase> {};

// The current state differs from the given record in every field, the
// colours of points, marks and texts included.
TEST_P(GivenAttributes, ReplaceTheCurrentOnes) {
  JGProbe jg;
  SetCurrentAttributes(jg, {1, 1, 1, 1, 1, 1, 1});
  jg.A_PCol(2, 0);
  // The free kind takes its colour from this call, so a text that ignored the given record would
  // show a 3 instead of the 7.
  jg.A_Mjs(0, 1, 1, 0, 3, 0);
  jg.A_SCol(255);
  GetParam().build(jg);
  // Stops before `newest` reads place 0 of a list that would be empty had the builder refused the
  // entity.
  ASSERT_EQ(jg.EntN, 1);
  ExpectGiven(GetParam().newest(jg));
}

// Every row builds a single entity in a fresh probe, so it lies at place 0 of its list, and its
// shape must pass the guards tested above. The given flags are 17, that is 16 and 1 without 8, so
// the rule that 16 drives out 8 has nothing to change in them.
const GivenCase kGivenCases[] = {
    {"Line", [](JGProbe& j) { j.A_Line(kGiven, 0, 0, 1, 1); },
     [](const JGProbe& j) -> const TJwwEntAttr& { return j.EntLine[0].att; }},
    {"Circle", [](JGProbe& j) { j.A_Circle(kGiven, 0, 0, 1); },
     [](const JGProbe& j) -> const TJwwEntAttr& { return j.EntCirc[0].att; }},
    {"Arc", [](JGProbe& j) { j.A_Arc(kGiven, 0, 0, 1, 0, 1, 0, 0); },
     [](const JGProbe& j) -> const TJwwEntAttr& { return j.EntArc[0].att; }},
    {"TextInsteadOfItsKindsColour", [](JGProbe& j) { j.A_Text(kGiven, 0, 0, 0, 1, 0, u"A"); },
     [](const JGProbe& j) -> const TJwwEntAttr& { return j.EntText[0].att; }},
    {"PointInsteadOfThePointColour", [](JGProbe& j) { j.A_Ten(kGiven, 0, 0); },
     [](const JGProbe& j) -> const TJwwEntAttr& { return j.EntPnt[0].att; }},
    {"MarkInsteadOfThePointColour", [](JGProbe& j) { j.A_Mark(kGiven, 0, 0, 1, 0, 1); },
     [](const JGProbe& j) -> const TJwwEntAttr& { return j.EntMark[0].att; }},
    {"Solid2", [](JGProbe& j) { j.A_Solid2(kGiven, 0, 0, 1, 1); },
     [](const JGProbe& j) -> const TJwwEntAttr& { return j.EntSld2[0].att; }},
    {"Solid3", [](JGProbe& j) { j.A_Solid3(kGiven, 0, 0, 1, 0, 1, 1); },
     [](const JGProbe& j) -> const TJwwEntAttr& { return j.EntSld3[0].att; }},
    {"Solid4", [](JGProbe& j) { j.A_Solid4(kGiven, 0, 0, 1, 0, 1, 1, 0, 1); },
     [](const JGProbe& j) -> const TJwwEntAttr& { return j.EntSld4[0].att; }},
    // A quadrilateral with a repeated corner becomes a triangle; the
    // caller's attributes go with it.
    {"Solid4ReducedToATriangle", [](JGProbe& j) { j.A_Solid4(kGiven, 0, 0, 1, 0, 1, 1, 1, 1); },
     [](const JGProbe& j) -> const TJwwEntAttr& { return j.EntSld3[0].att; }},
    {"CircleSolid", [](JGProbe& j) { j.A_SolidC(kGiven, 0, 0, 1, 1, 0, 0, 1, -1); },
     [](const JGProbe& j) -> const TJwwEntAttr& { return j.EntSldC[0].att; }},
    {"EllipseSolid", [](JGProbe& j) { j.A_SolidD(kGiven, 0, 0, 1, 0.5, 0, 0, 1, 0); },
     [](const JGProbe& j) -> const TJwwEntAttr& { return j.EntSldE[0].att; }},
    {"RingSolidO", [](JGProbe& j) { j.A_SolidO(kGiven, 0, 0, 5, 1, 0, 0, 1, 2); },
     [](const JGProbe& j) -> const TJwwEntAttr& { return j.EntSldO[0].att; }},
    {"RingSolidG", [](JGProbe& j) { j.A_SolidG(kGiven, 0, 0, 5, 1, 0, 0, 1, 2); },
     [](const JGProbe& j) -> const TJwwEntAttr& { return j.EntSldG[0].att; }},
};
INSTANTIATE_TEST_SUITE_P(EachKind, GivenAttributes, testing::ValuesIn(kGivenCases), CaseName);

TEST(GivenAttributesOfSolids, KeepTheCurrentFreeColour) {
  JGProbe jg;
  // The attribute record has no field for the free colour, so a solid takes it from the current
  // state even when the rest is given.
  jg.A_SCol(65280);
  jg.A_Solid3(kGiven, 0, 0, 1, 0, 1, 1);
  jg.A_SolidO(kGiven, 0, 0, 5, 1, 0, 0, 1, 2);
  EXPECT_EQ(jg.EntSld3[0].Color, 65280);
  EXPECT_EQ(jg.EntSldO[0].Color, 65280);
}

TEST(GivenAttributesOfDimensions, GoToAllThreeRecordsButAKindKeepsItsColour) {
  JGProbe jg;
  // The entry's 9 differs from the given 7 and from the 1 passed to A_Mjs, so the text's colour
  // shows which of the three was used. A text built on its own with given attributes takes the
  // given colour instead.
  jg.Mojisyu[4].MjsC = 9;
  jg.A_Mjs(4, 1, 1, 0, 1, 0);
  jg.A_Dim(kGiven, 0, 0, 3, 4, 0, 0, 1, 0, u"");
  ASSERT_EQ(jg.EntDimN, 1);
  const TJwwEntDim& d = jg.EntDim[0];
  ExpectGiven(d.att);
  ExpectGiven(d.lin.att);
  ExpectGiven(d.txt.att, 9);
  EXPECT_EQ(d.txt.st, u"5");
}

TEST(GivenAttributesOfDimensions, TheFreeKindTakesTheGivenColour) {
  JGProbe jg;
  // Kind 0 has no colour in the table, so the given 7 is used and not the 3 of this call.
  jg.A_Mjs(0, 1, 1, 0, 3, 0);
  jg.A_Dim(kGiven, 0, 0, 3, 4, 0, 0, 1, 0, u"x");
  ASSERT_EQ(jg.EntDimN, 1);
  ExpectGiven(jg.EntDim[0].txt.att);
}

TEST(GivenAttributes, MayBeACopyFromTheGrowingList) {
  JGProbe jg;
  // Fills the list to exactly 1000 places so that the next line has to lengthen it. The end moves
  // with i + 1 because a line from (0,0) to (0,0) would be refused, but here x already differs, so
  // any i would do.
  for (int i = 0; i < 1000; ++i) jg.A_Line(kGiven, 0, 0, 1, i + 1);
  jg.A_Text(kGiven, 0, 0, 0, 1, 0, u"一番目の文字");
  // Starts at 1 because the text above is already the first; together they make 1000 and fill the
  // list to its end.
  for (int i = 1; i < 1000; ++i) jg.A_Text(0, 0, 0, 1, 0, u"x");
  // Both calls lengthen the list that holds their arguments.
  jg.A_Line(jg.EntLine[999].att, 0, 0, 2, 2);
  // The arguments refer to a record inside the list being lengthened. If the builder read them
  // after the old memory was given up, they would point to nothing valid, so their values have to
  // be secured before the list grows.
  jg.A_Text(jg.EntText[0].att, 0, 0, 0, 1, 0, jg.EntText[0].st);
  ASSERT_EQ(jg.EntLineN, 1001);
  ASSERT_EQ(jg.EntTextN, 1001);
  ExpectGiven(jg.EntLine[1000].att);
  ExpectGiven(jg.EntText[1000].att);
  // Long-lived content is checked as well as the attributes, because the text was passed by
  // reference from the same record.
  EXPECT_EQ(jg.EntText[1000].st, u"一番目の文字");
}

}  // namespace
