// The solid commands: the exact line of each, and the guards that drop
// degenerate solids.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "exchange/written_lines.h"

namespace {

// A full turn in radians; the expected lines show it rounded to 15 significant digits, as
// 6.28318530717959.
constexpr double kFull = 6.283185307179586;

class SolidCommands : public testing::TestWithParam<LinesCase> {};

TEST_P(SolidCommands, WriteExactlyTheseLines) { ExpectWrittenLines(GetParam()); }

// An empty list of lines means that the commands must be dropped without a trace. Radius, flatness
// and code decide that; the angles do not and are written as given, even beyond a full turn, as 7
// and 10 show.
const LinesCase kRoundCases[] = {
    {"ClosedEllipse", [](JGProbe& j) { j.S_SolidD(10, 20, 5, 1, 0, 0, kFull, 100); },
     {u"se 10 20 5 1 0 0 6.28318530717959 100"}},
    {"ClosedCircle", [](JGProbe& j) { j.S_SolidC(10, 20, 5, 1, 0, 0, kFull, 100); },
     {u"sc 10 20 5 1 0 0 6.28318530717959 100"}},
    {"ZeroRadius", [](JGProbe& j) { j.S_SolidC(0, 0, 0, 1, 0, 0, kFull, 100); }, {}},
    {"RadiusBelowTolerance",
     [](JGProbe& j) {
       // The bound itself counts as zero: a radius of 1e-10 is dropped, while 2e-10 is written.
       // Negative radii are dropped too, not taken by their size.
       j.S_SolidD(0, 0, 5e-11, 1, 0, 0, kFull, 100);
       j.S_SolidC(0, 0, 1e-10, 1, 0, 0, kFull, 100);
     },
     {}},
    {"NegativeRadius", [](JGProbe& j) { j.S_SolidD(0, 0, -5, 1, 0, 0, kFull, 100); }, {}},
    {"RadiusJustAboveTolerance", [](JGProbe& j) { j.S_SolidD(0, 0, 2e-10, 1, 0, 0, kFull, 100); },
     {u"se 0 0 2E-10 1 0 0 6.28318530717959 100"}},
    {"NegativeFlatnessKeepsItsSign",
     [](JGProbe& j) { j.S_SolidD(1, 2, 3, -0.5, 0.25, 1, 2, 0); },
     {u"se 1 2 3 -0.5 0.25 1 2 0"}},
    {"FlatnessBelowTolerance",
     [](JGProbe& j) {
       // Flatness is judged without its sign, so 5e-11 and -5e-11 are both dropped, while -0.5
       // passes and keeps its minus.
       j.S_SolidD(0, 0, 5, 5e-11, 0, 0, kFull, 100);
       j.S_SolidC(0, 0, 5, -5e-11, 0, 0, kFull, 100);
     },
     {}},
    {"AnglesAreWrittenUnchanged", [](JGProbe& j) { j.S_SolidC(-1, -2, 3, 0.5, 7, -1, 10, 0); },
     {u"sc -1 -2 3 0.5 7 -1 10 0"}},
    {"CircleTakesArcCodes",
     [](JGProbe& j) { j.S_SolidC(0, 0, 1, 1, 0, 0, 1, 5); j.S_SolidC(0, 0, 1, 1, 0, 0, 1, -1); },
     {u"sc 0 0 1 1 0 0 1 5", u"sc 0 0 1 1 0 0 1 -1"}},
    {"EllipseRefusesArcCodes",
     [](JGProbe& j) { j.S_SolidD(0, 0, 1, 1, 0, 0, 1, 5); j.S_SolidD(0, 0, 1, 1, 0, 0, 1, -1); },
     {}},
    {"BothTakeCodeZero",
     [](JGProbe& j) { j.S_SolidC(0, 0, 1, 1, 0, 0, 1, 0); j.S_SolidD(0, 0, 1, 1, 0, 0, 1, 0); },
     {u"sc 0 0 1 1 0 0 1 0", u"se 0 0 1 1 0 0 1 0"}},
    {"UnknownCodes",
     [](JGProbe& j) {
       // Codes that both commands refuse. In the cases above `sc` takes 100, 0, 5 and -1, and `se`
       // takes 100 and 0 but refuses 5 and -1.
       for (int cod : {1, 2, 101, -2}) {
         j.S_SolidC(0, 0, 1, 1, 0, 0, 1, cod);
         j.S_SolidD(0, 0, 1, 1, 0, 0, 1, cod);
       }
     },
     {}},
};
INSTANTIATE_TEST_SUITE_P(CirclesAndEllipses, SolidCommands, testing::ValuesIn(kRoundCases),
                         CaseName);

// A ring ends with its inner radius where the other round solids have a code. That radius must lie
// above zero and below the outer one by more than the tolerance: 9.999999999 is 1e-9 inside 10 and
// is written, 10 - 5e-11 is not.
const LinesCase kRingCases[] = {
    {"ClosedRing", [](JGProbe& j) { j.S_SolidO(0, 0, 10, 1, 0, 0, kFull, 4); },
     {u"so 0 0 10 1 0 0 6.28318530717959 4"}},
    {"OtherPrefix", [](JGProbe& j) { j.S_SolidG(0, 0, 10, 1, 0, 0, kFull, 4); },
     {u"sg 0 0 10 1 0 0 6.28318530717959 4"}},
    {"InnerEqualToOuter",
     [](JGProbe& j) {
       j.S_SolidO(0, 0, 10, 1, 0, 0, kFull, 10);
       j.S_SolidG(0, 0, 10, 1, 0, 0, kFull, 10);
     },
     {}},
    {"InnerWithinToleranceOfOuter",
     [](JGProbe& j) { j.S_SolidO(0, 0, 10, 1, 0, 0, kFull, 10 - 5e-11); }, {}},
    {"InnerJustInside", [](JGProbe& j) { j.S_SolidO(0, 0, 10, 1, 0, 0, kFull, 9.999999999); },
     {u"so 0 0 10 1 0 0 6.28318530717959 9.999999999"}},
    {"InnerLargerThanOuter", [](JGProbe& j) { j.S_SolidG(0, 0, 10, 1, 0, 0, kFull, 12); }, {}},
    {"NoInnerRadius",
     [](JGProbe& j) {
       // An inner radius of 5e-11 counts as none. The ring is dropped then, not turned into a full
       // solid.
       j.S_SolidO(0, 0, 10, 1, 0, 0, kFull, 0);
       j.S_SolidO(0, 0, 10, 1, 0, 0, kFull, 5e-11);
       j.S_SolidG(0, 0, 10, 1, 0, 0, kFull, -4);
     },
     {}},
    {"NoOuterRadius", [](JGProbe& j) { j.S_SolidO(0, 0, 5e-11, 1, 0, 0, kFull, 4e-11); }, {}},
    {"FlatRing",
     [](JGProbe& j) {
       // Both radii are valid here, so the flatness alone drops these rings.
       j.S_SolidO(0, 0, 10, 5e-11, 0, 0, kFull, 4);
       j.S_SolidG(0, 0, 10, 0, 0, 0, kFull, 4);
     },
     {}},
    {"NegativeFlatnessRing", [](JGProbe& j) { j.S_SolidG(1, 1, 10, -0.5, 0.5, 1, 2, 4); },
     {u"sg 1 1 10 -0.5 0.5 1 2 4"}},
};
INSTANTIATE_TEST_SUITE_P(Rings, SolidCommands, testing::ValuesIn(kRingCases), CaseName);

// Between points the bound itself passes: a distance of 1e-10 is written, unlike a radius of
// 1e-10. A quadrilateral with two equal neighbouring corners shrinks to a triangle, so 0 0 4 0 4 3
// 0 0 becomes `sl 0 0 4 0 4 3`; equal opposite corners, or two equal pairs, drop it. A lack of
// area is no reason to drop: the collinear triangle is written.
const LinesCase kCornerCases[] = {
    {"TwoPoints", [](JGProbe& j) { j.S_Solid2(0, 0, 1.5, -2); }, {u"sl 0 0 1.5 -2"}},
    {"TwoPointsWithinTolerance", [](JGProbe& j) { j.S_Solid2(0, 0, 5e-11, 5e-11); }, {}},
    {"TwoPointsApartInYOnly", [](JGProbe& j) { j.S_Solid2(0, 0, 5e-11, 1); },
     {u"sl 0 0 5E-11 1"}},
    {"TwoPointsExactlyAtTolerance", [](JGProbe& j) { j.S_Solid2(0, 0, 1e-10, 0); },
     {u"sl 0 0 1E-10 0"}},
    {"Triangle", [](JGProbe& j) { j.S_Solid3(0, 0, 1, 0, 0, 1); }, {u"sl 0 0 1 0 0 1"}},
    {"CollinearTriangleIsWritten", [](JGProbe& j) { j.S_Solid3(0, 0, 1, 1, 2, 2); },
     {u"sl 0 0 1 1 2 2"}},
    {"TriangleWithRepeatedCorner",
     [](JGProbe& j) {
       // The equal corners are first and second, then second and third, then first and third, so a
       // guard that compares just neighbours in the list would miss the last one.
       j.S_Solid3(1, 1, 1, 1, 0, 5);
       j.S_Solid3(0, 5, 1, 1, 1, 1);
       j.S_Solid3(1, 1, 0, 5, 1, 1);
     },
     {}},
    {"Quadrilateral", [](JGProbe& j) { j.S_Solid4(0, 0, 4, 0, 4, 3, 0, 3); },
     {u"sl 0 0 4 0 4 3 0 3"}},
    {"SecondCornerRepeatsFirst", [](JGProbe& j) { j.S_Solid4(0, 0, 0, 0, 4, 3, 0, 3); },
     {u"sl 0 0 4 3 0 3"}},
    {"SecondRepeatsFirstAndFourthRepeatsThird",
     [](JGProbe& j) { j.S_Solid4(0, 0, 0, 0, 4, 3, 4, 3); }, {}},
    {"ThirdRepeatsFirst", [](JGProbe& j) { j.S_Solid4(0, 0, 4, 0, 0, 0, 0, 3); }, {}},
    {"FourthRepeatsSecond", [](JGProbe& j) { j.S_Solid4(0, 0, 4, 0, 4, 3, 4, 0); }, {}},
    {"FourthRepeatsFirst", [](JGProbe& j) { j.S_Solid4(0, 0, 4, 0, 4, 3, 0, 0); },
     {u"sl 0 0 4 0 4 3"}},
    {"ThirdRepeatsSecond", [](JGProbe& j) { j.S_Solid4(0, 0, 4, 0, 4, 0, 0, 3); },
     {u"sl 0 0 4 0 0 3"}},
    {"FourthRepeatsThird", [](JGProbe& j) { j.S_Solid4(0, 0, 4, 0, 4, 3, 4, 3); },
     {u"sl 0 0 4 0 4 3"}},
    {"RepeatWithinTolerance",
     [](JGProbe& j) { j.S_Solid4(0, 0, 4, 0, 4, 3, 4 + 5e-11, 3 - 5e-11); },
     {u"sl 0 0 4 0 4 3"}},
};
INSTANTIATE_TEST_SUITE_P(StraightEdged, SolidCommands, testing::ValuesIn(kCornerCases), CaseName);

// After S_Init and two solids all five flags must still be true, so a solid does not count as
// having sent a layer, colour or width.
TEST(SolidCommandState, TouchesOnlyTheOutputBuffer) {
  JGProbe jg;
  jg.S_Init();
  jg.S_SolidC(0, 0, 1, 1, 0, 0, kFull, 100);
  jg.S_Solid4(0, 0, 4, 0, 4, 3, 0, 3);
  EXPECT_TRUE(jg.w_FlgLGrp && jg.w_FlgLay && jg.w_FlgCol && jg.w_FlgWid && jg.w_FlgSCol);
  EXPECT_EQ(jg.EntN, 0) << "commands go to the host, not into the model";
}

}  // namespace
