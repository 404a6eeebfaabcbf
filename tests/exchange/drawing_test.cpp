// Drawing commands: the exact lines of lines, points, marks, circles, arcs,
// texts and dimensions, what each one drops, and the polyline buffer.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "exchange/written_lines.h"

namespace {

// One parameterised suite serves all five tables below. A LinesCase pairs a name with a callable
// that runs commands on a JGProbe and with the lines expected from it, so a new check is a new
// row, not a new test body.
class DrawingCommands : public testing::TestWithParam<LinesCase> {};

TEST_P(DrawingCommands, WriteExactlyTheseLines) { ExpectWrittenLines(GetParam()); }

// An empty list of lines means that the command must write nothing. A line is dropped only if both
// coordinates differ by less than 1e-10: 5e-11 in x and y is dropped, 5e-11 in x with 1 in y is
// written, and a difference of exactly 1e-10 is written too.
const LinesCase kLineCases[] = {
    {"LineIsFourBareNumbers", [](JGProbe& j) { j.S_Line(0, 0, 3, 4); }, {u"0 0 3 4"}},
    {"LineWithEqualEndsIsDropped", [](JGProbe& j) { j.S_Line(1, 1, 1, 1); }, {}},
    {"LineEndsWithinToleranceAreDropped", [](JGProbe& j) { j.S_Line(0, 0, 5e-11, -5e-11); }, {}},
    {"LineApartInOneCoordinateIsWritten", [](JGProbe& j) { j.S_Line(0, 0, 5e-11, 1); },
     {u"0 0 5E-11 1"}},
    {"LineExactlyOneToleranceApartIsWritten", [](JGProbe& j) { j.S_Line(0, 0, 1e-10, 0); },
     {u"0 0 1E-10 0"}},
    {"PolylineStartAndEnd", [](JGProbe& j) { j.S_PLineStart(); j.S_PLineEnd(); }, {u"pl", u"#"}},
};
// The prefix keeps the five instantiations of the suite apart and must differ for each. With
// CaseName a case runs as Lines/DrawingCommands.WriteExactlyTheseLines/LineIsFourBareNumbers, so
// names within a table must be unique and hold only characters googletest accepts.
INSTANTIATE_TEST_SUITE_P(Lines, DrawingCommands, testing::ValuesIn(kLineCases), CaseName);

// Mark codes from -7 to 11 pass unchanged and those outside, such as -8 and 12, become -3. The
// scale is judged by its magnitude, with the tolerance included: -1e-10 is replaced by 1, while
// -2e-10 keeps both its value and its sign.
const LinesCase kPointCases[] = {
    {"PointIsAlwaysWritten", [](JGProbe& j) { j.S_Ten(1.5, -2); }, {u"pt 1.5 -2"}},
    {"PointAtOrigin", [](JGProbe& j) { j.S_Ten(0, 0); }, {u"pt 0 0"}},
    {"MarkWritesItsFields", [](JGProbe& j) { j.S_Mark(1, 2, 0.5, 45, 3); },
     {u"pt 1 2 0.5 45 3"}},
    {"MarkCodeAboveRangeBecomesMinusThree", [](JGProbe& j) { j.S_Mark(0, 0, 1, 0, 12); },
     {u"pt 0 0 1 0 -3"}},
    {"MarkCodeBelowRangeBecomesMinusThree", [](JGProbe& j) { j.S_Mark(0, 0, 1, 0, -8); },
     {u"pt 0 0 1 0 -3"}},
    {"MarkCodeAtLowerEndPasses", [](JGProbe& j) { j.S_Mark(0, 0, 1, 0, -7); },
     {u"pt 0 0 1 0 -7"}},
    {"MarkCodeAtUpperEndPasses", [](JGProbe& j) { j.S_Mark(0, 0, 1, 0, 11); },
     {u"pt 0 0 1 0 11"}},
    {"MarkZeroScaleBecomesOne", [](JGProbe& j) { j.S_Mark(0, 0, 0, 30, 1); },
     {u"pt 0 0 1 30 1"}},
    {"MarkScaleAtToleranceBecomesOne", [](JGProbe& j) { j.S_Mark(0, 0, -1e-10, 30, 1); },
     {u"pt 0 0 1 30 1"}},
    {"MarkScaleAboveToleranceStays", [](JGProbe& j) { j.S_Mark(0, 0, -2e-10, 30, 1); },
     {u"pt 0 0 -2E-10 30 1"}},
};
INSTANTIATE_TEST_SUITE_P(Points, DrawingCommands, testing::ValuesIn(kPointCases), CaseName);

// Radius and flatness are tested differently. The radius must be greater than 1e-10 as a signed
// number, so -3 is dropped; the flatness counts by magnitude, so -0.5 is written and -1e-10 is
// not. In both, a value exactly at the tolerance is dropped, unlike the ends of a line.
const LinesCase kCircleCases[] = {
    {"CircleWritesCentreAndRadius", [](JGProbe& j) { j.S_Circle(1, 2, 3); }, {u"ci 1 2 3"}},
    {"CircleWithZeroRadiusIsDropped", [](JGProbe& j) { j.S_Circle(1, 2, 0); }, {}},
    {"CircleWithRadiusAtToleranceIsDropped", [](JGProbe& j) { j.S_Circle(1, 2, 1e-10); }, {}},
    {"CircleWithNegativeRadiusIsDropped", [](JGProbe& j) { j.S_Circle(1, 2, -3); }, {}},
    {"CircleWithRadiusAboveToleranceIsWritten", [](JGProbe& j) { j.S_Circle(0, 0, 2e-10); },
     {u"ci 0 0 2E-10"}},
    {"ArcWritesSevenNumbersInOrder",
     [](JGProbe& j) { j.S_Arc(1, 2, 3, 0.5, 1.5, 0.8, 0.25); }, {u"ci 1 2 3 0.5 1.5 0.8 0.25"}},
    {"ArcAnglesAreNotNormalised", [](JGProbe& j) { j.S_Arc(0, 0, 1, -7, 10, 1, 9); },
     {u"ci 0 0 1 -7 10 1 9"}},
    {"ArcWithZeroFlatnessIsDropped", [](JGProbe& j) { j.S_Arc(0, 0, 1, 0, 1, 0, 0); }, {}},
    {"ArcWithFlatnessAtToleranceIsDropped", [](JGProbe& j) { j.S_Arc(0, 0, 1, 0, 1, -1e-10, 0); },
     {}},
    {"ArcWithNegativeFlatnessIsWritten", [](JGProbe& j) { j.S_Arc(0, 0, 1, 0, 1, -0.5, 0); },
     {u"ci 0 0 1 0 1 -0.5 0"}},
    {"ArcWithZeroRadiusIsDropped", [](JGProbe& j) { j.S_Arc(0, 0, 0, 0, 1, 1, 0); }, {}},
};
INSTANTIATE_TEST_SUITE_P(Circles, DrawingCommands, testing::ValuesIn(kCircleCases), CaseName);

// The text follows a single opening quote and runs to the end of the line, which is why quotes
// inside it are written as they are. Text made up only of spaces, the ideographic space U+3000 or
// control characters counts as blank.
const LinesCase kTextCases[] = {
    {"TextKeepsInnerSpaces", [](JGProbe& j) { j.S_Text(2, 1, 2, 3, 0, u"A B"); },
     {u"cs 1 2 3 0 \"A B"}},
    {"TextKeepsLeadingSpacesAndQuotes",
     [](JGProbe& j) { j.S_Text(0, 0, 0, 1, 0, u" say \"hi\""); }, {u"ch 0 0 1 0 \" say \"hi\""}},
    {"TextInJapanese", [](JGProbe& j) { j.S_Text(7, 10, 20, 0.5, 0.5, u"平面図　Ａ"); },
     {u"ck 10 20 0.5 0.5 \"平面図　Ａ"}},
    {"TextOfSpacesOnlyIsDropped", [](JGProbe& j) { j.S_Text(0, 0, 0, 1, 0, u"  \u3000 "); }, {}},
    {"TextOfControlCharactersOnlyIsDropped",
     [](JGProbe& j) { j.S_Text(0, 0, 0, 1, 0, u"\t\r\n"); }, {}},
    {"EmptyTextIsDropped", [](JGProbe& j) { j.S_Text(0, 0, 0, 1, 0, u""); }, {}},
    {"TextWithoutDirectionIsDropped", [](JGProbe& j) { j.S_Text(0, 5, 5, 0, 0, u"A"); }, {}},
    {"TextWithDirectionWithinToleranceIsDropped",
     [](JGProbe& j) { j.S_Text(0, 5, 5, 1e-10, -1e-10, u"A"); }, {}},
    {"VerticalTextIsWritten", [](JGProbe& j) { j.S_Text(1, 5, 5, 0, 1, u"A"); },
     {u"cv 5 5 0 1 \"A"}},
    // A line break would make the rest of the text a command line of its own.
    {"LineBreaksInTextAreLeftOut", [](JGProbe& j) { j.S_Text(0, 0, 0, 1, 0, u"ab\r\nlc5\rx\n"); },
     {u"ch 0 0 1 0 \"ablc5x"}},
};
INSTANTIATE_TEST_SUITE_P(Texts, DrawingCommands, testing::ValuesIn(kTextCases), CaseName);

// A dimension is written as three lines or not at all: if its line or its text would be dropped,
// "msg" must not appear either. Blank text is replaced by the length, so ends 3 and 4 apart give
// "5". The length is rounded to steps of 1e-10, which turns 1.2e-10 into 1E-10, while the end
// points keep their unrounded values.
const LinesCase kDimCases[] = {
    {"DimWithBlankTextWritesTheLength",
     [](JGProbe& j) { j.S_Dim(0, 0, 3, 4, 0, 1, 1, 0, u""); },
     {u"msg", u"0 0 3 4", u"cs 0 1 1 0 \"5"}},
    {"DimWithSpacesOnlyWritesTheLength",
     [](JGProbe& j) { j.S_Dim(0, 0, 3, 4, 0, 1, 1, 0, u" \u3000"); },
     {u"msg", u"0 0 3 4", u"cs 0 1 1 0 \"5"}},
    {"DimTextIsWrittenUnchanged",
     [](JGProbe& j) { j.S_Dim(0, 0, 3, 4, 0, 1, 1, 0, u" 12 mm"); },
     {u"msg", u"0 0 3 4", u"cs 0 1 1 0 \" 12 mm"}},
    {"DimLengthIsRoundedToTheTenthOfANanometre",
     [](JGProbe& j) { j.S_Dim(0, 0, 1, 1, 0, 0, 1, 0, u""); },
     {u"msg", u"0 0 1 1", u"cs 0 0 1 0 \"1.4142135624"}},
    {"DimLengthBelowHalfAStepRoundsDown",
     [](JGProbe& j) { j.S_Dim(0, 0, 1.2e-10, 0, 0, 0, 1, 0, u""); },
     {u"msg", u"0 0 1.2E-10 0", u"cs 0 0 1 0 \"1E-10"}},
    {"DimLengthBeyondAnyIntegerIsRoundedAsADouble",
     [](JGProbe& j) { j.S_Dim(0, 0, 1e100, 0, 0, 0, 1, 0, u""); },
     {u"msg", u"0 0 1E100 0", u"cs 0 0 1 0 \"1E100"}},
    // The length is PointDist's, the root of the rounded sum of the rounded
    // squares: here 8745323311.330692291259765625, whose root is the double
    // 93516.43337580135266..., which rounds to the step above. The exact
    // length, 93516.43337580134176..., would round to ...8013.
    {"DimLengthIsThatOfPointDist",
     [](JGProbe& j) { j.S_Dim(0, 0, 34208.1, 87035.218191952, 0, 0, 1, 0, u""); },
     {u"msg", u"0 0 34208.1 87035.218191952", u"cs 0 0 1 0 \"93516.4333758014"}},
    {"DimLengthOfALargeDrawing",
     [](JGProbe& j) { j.S_Dim(-5e8, 0, 5e8, 0, 0, 0, 1, 0, u""); },
     {u"msg", u"-500000000 0 500000000 0", u"cs 0 0 1 0 \"1000000000"}},
    {"DimWithoutTextDirectionWritesNothing",
     [](JGProbe& j) { j.S_Dim(0, 0, 3, 4, 1, 1, 0, 0, u"5"); }, {}},
    {"DimWithCoincidingEndsWritesNothing",
     [](JGProbe& j) { j.S_Dim(2, 2, 2 + 5e-11, 2, 0, 0, 1, 0, u"5"); }, {}},
    {"DimTextLineBreaksAreLeftOut",
     [](JGProbe& j) { j.S_Dim(0, 0, 3, 4, 0, 1, 1, 0, u"5\r\nz1"); },
     {u"msg", u"0 0 3 4", u"cs 0 1 1 0 \"5z1"}},
};
INSTANTIATE_TEST_SUITE_P(Dimensions, DrawingCommands, testing::ValuesIn(kDimCases), CaseName);

struct TextKeyCase {
  int no;
  const char16_t* key;
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextKeyCase. Without it a case would be printed as raw bytes, including the value of the
// pointer.
void PrintTo(const TextKeyCase& c, std::ostream* os) { *os << "kind " << c.no; }

class TextKeys : public testing::TestWithParam<TextKeyCase> {};

// The text "x" and the direction 1 0 are chosen to pass the checks for blank text and missing
// direction, so that only the key varies.
TEST_P(TextKeys, KindSelectsTheKey) {
  JGProbe jg;
  jg.S_Text(GetParam().no, 0, 0, 1, 0, u"x");
  EXPECT_EQ(jg.Lines(), Lines{std::u16string(GetParam().key) + u" 0 0 1 0 \"x"});
}

// Kinds 0 to 9 each have their own key. 10 and -1 lie just outside that range at either end and
// fall back to "ch", the key of kind 0.
INSTANTIATE_TEST_SUITE_P(AllKinds, TextKeys,
                         testing::Values(TextKeyCase{0, u"ch"}, TextKeyCase{1, u"cv"},
                                         TextKeyCase{2, u"cs"}, TextKeyCase{3, u"cr"},
                                         TextKeyCase{4, u"co"}, TextKeyCase{5, u"cp"},
                                         TextKeyCase{6, u"ct"}, TextKeyCase{7, u"ck"},
                                         TextKeyCase{8, u"cz"}, TextKeyCase{9, u"c2"},
                                         TextKeyCase{10, u"ch"}, TextKeyCase{-1, u"ch"}));

// Drawing commands write lines only: they neither clear the flags nor change the colour in force
// after S_Init, and they register no entity in the model, hence EntN stays 0.
TEST(DrawingCommandState, LeavesTheAttributeStateAlone) {
  JGProbe jg;
  jg.S_Init();
  jg.S_Line(0, 0, 1, 1);
  jg.S_Mark(0, 0, 1, 0, 1);
  jg.S_Text(0, 0, 0, 1, 0, u"a");
  jg.S_Dim(0, 0, 1, 0, 0, 0, 1, 0, u"");
  EXPECT_TRUE(jg.w_FlgLGrp && jg.w_FlgCol && jg.w_FlgMjs && jg.w_FlgFont && jg.w_FlgPCol);
  EXPECT_EQ(jg.w_Col, 1);
  EXPECT_EQ(jg.EntN, 0);
}

// -- The polyline buffer --

class PolylineBuffer : public testing::Test {
 protected:
  JGProbe jg;
  // Stores segments joined end to end along the x axis: Buffer(3) gives 0 to 1, 1 to 2 and 2 to 3.
  void Buffer(int segments) {
    for (int i = 0; i < segments; ++i) jg.S_PLineSet(i, 0, i + 1, 0);
  }
};

TEST_F(PolylineBuffer, SeveralSegmentsAreGrouped) {
  Buffer(3);
  jg.S_PLine();
  EXPECT_EQ(jg.Lines(), (Lines{u"pl", u"0 0 1 0", u"1 0 2 0", u"2 0 3 0", u"#"}));
}

TEST_F(PolylineBuffer, OneSegmentIsALoneLine) {
  Buffer(1);
  jg.S_PLine();
  EXPECT_EQ(jg.Lines(), Lines{u"0 0 1 0"});
}

TEST_F(PolylineBuffer, NoSegmentWritesNothing) {
  jg.S_PLine();
  EXPECT_EQ(jg.t_MemN, 0);
}

// S_PLine does not empty the buffer. A caller that starts another polyline must call S_PLineReset
// first, or the old segments are written again with the new ones.
TEST_F(PolylineBuffer, WritingLeavesTheBufferSoItRepeats) {
  Buffer(2);
  jg.S_PLine();
  jg.S_PLine();
  EXPECT_EQ(jg.Lines(), (Lines{u"pl", u"0 0 1 0", u"1 0 2 0", u"#", u"pl", u"0 0 1 0",
                               u"1 0 2 0", u"#"}));
  EXPECT_EQ(jg.t_PLineN, 2);
}

// S_PLineSet stores segments without checking their length, and S_PLine decides on grouping by the
// stored count. Two segments therefore bring "pl" and "#", even though both are then dropped as
// lines and the group stays empty.
TEST_F(PolylineBuffer, ZeroLengthSegmentsAreStoredButNotWritten) {
  jg.S_PLineSet(1, 1, 1, 1);
  jg.S_PLineSet(2, 2, 2, 2);
  EXPECT_EQ(jg.t_PLineN, 2);
  jg.S_PLine();
  EXPECT_EQ(jg.Lines(), (Lines{u"pl", u"#"}));
}

// Here the vector's size equals the count after each call, unlike the model's lists, which grow a
// thousand slots at a time. Running to 1001 goes one past such a step.
TEST_F(PolylineBuffer, GrowsByOneSegmentAtATime) {
  for (int n = 1; n <= 1001; ++n) {
    jg.S_PLineSet(0, 0, n, 0);
    ASSERT_EQ(jg.t_PLineN, n);
    ASSERT_EQ(jg.t_PLine.size(), static_cast<size_t>(n));
  }
  EXPECT_EQ(jg.t_PLine[1000].x2, 1001.0);
}

TEST_F(PolylineBuffer, ResetEmptiesAndReleasesIt) {
  Buffer(3);
  jg.S_PLineReset();
  EXPECT_EQ(jg.t_PLineN, 0);
  // A plain clear() would leave the capacity as it was; zero shows that the memory itself was
  // given up.
  EXPECT_EQ(jg.t_PLine.capacity(), 0u);
  jg.S_PLine();
  EXPECT_EQ(jg.t_MemN, 0);
  // The buffer must be usable again after a reset. Had any of the three earlier segments survived,
  // this one would come out inside a "pl" group instead of alone.
  Buffer(1);
  jg.S_PLine();
  EXPECT_EQ(jg.Lines(), Lines{u"0 0 1 0"});
}

}  // namespace
