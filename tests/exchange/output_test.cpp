// The output buffer, the attribute commands and their suppression of
// repeated values, the code mappings, and writing the answer file.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "exchange/written_lines.h"
#include "scratch_folder.h"

namespace {

// Checks the lines that attribute commands put in the output buffer, the state they leave behind,
// the code mappings, and the file the buffer is saved to. Tables of cases run short command
// sequences on a JGProbe and name the lines expected, so a suppressed repeat shows as a line that
// is absent. Each attribute has a last value (w_Col, say) and a flag (w_FlgCol) that forces the
// next line even when the value is unchanged. S_Init puts both back but keeps the buffered lines.
// The later tests read these fields directly, then save through SaveTempFile and compare bytes.
class AttributeCommands : public testing::TestWithParam<LinesCase> {};

TEST_P(AttributeCommands, WriteExactlyTheseLines) { ExpectWrittenLines(GetParam()); }

// Groups and layers are written as upper-case hexadecimal of the 32-bit value without a range
// test, so 10 gives lgA and -16 gives lyFFFFFFF0. A group line that is really written makes the
// next layer line due again, even for the same layer. A suppressed group does not.
const LinesCase kLayerCases[] = {
    {"GroupRepeatIsSuppressed", [](JGProbe& j) { j.S_LGrp(3); j.S_LGrp(3); j.S_LGrp(10); },
     {u"lg3", u"lgA"}},
    {"FirstGroupAfterInitIsSentEvenIfZero", [](JGProbe& j) { j.S_LGrp(0); j.S_LGrp(0); },
     {u"lg0"}},
    {"GroupHasNoRangeTest", [](JGProbe& j) { j.S_LGrp(255); j.S_LGrp(16); }, {u"lgFF", u"lg10"}},
    {"NegativeGroupAndLayerAreTwosComplement",
     [](JGProbe& j) { j.S_LGrp(-1); j.S_Lay(-16); }, {u"lgFFFFFFFF", u"lyFFFFFFF0"}},
    {"NewGroupResendsTheSameLayer",
     [](JGProbe& j) { j.S_LGrp(3); j.S_Lay(2); j.S_LGrp(4); j.S_Lay(2); },
     {u"lg3", u"ly2", u"lg4", u"ly2"}},
    {"SameGroupDoesNotResendTheLayer",
     [](JGProbe& j) { j.S_LGrp(3); j.S_Lay(2); j.S_LGrp(3); j.S_Lay(2); }, {u"lg3", u"ly2"}},
    {"LayerRepeatIsSuppressed", [](JGProbe& j) { j.S_Lay(0); j.S_Lay(0); j.S_Lay(15); },
     {u"ly0", u"lyF"}},
};
// The five tables share one fixture, so each instantiation needs a prefix of its own, and the
// names from CaseName must be unique within a table.
INSTANTIATE_TEST_SUITE_P(Layers, AttributeCommands, testing::ValuesIn(kLayerCases), CaseName);

// In mode 1 the first argument is a list index: 0 and below take CurCol, 1 to 9 stay, and from 10
// on 91 is added, so 10 gives 101 and 265 gives 356. Mode 0 takes it as the code itself. Repeats
// are judged after mapping. A free colour packs red in the low byte: 1, 2, 3 gives 1 + 2*256 +
// 3*65536 = 197121. A component outside 0 to 255 becomes 0 by itself, while a whole value outside
// 0 to 16777215 becomes 0.
const LinesCase kColourCases[] = {
    {"ListEntryZeroIsTheHostsColour", [](JGProbe& j) { j.CurCol = 7; j.S_Col(0, 1); }, {u"lc7"}},
    {"NegativeListEntryIsTheHostsColour", [](JGProbe& j) { j.CurCol = 104; j.S_Col(-3, 1); },
     {u"lc104"}},
    {"PenColoursMapToThemselves", [](JGProbe& j) { j.S_Col(9, 1); j.S_Col(1, 1); },
     {u"lc9", u"lc1"}},
    {"FirstSxfEntry", [](JGProbe& j) { j.S_Col(10, 1); }, {u"lc101"}},
    {"LastSxfEntry", [](JGProbe& j) { j.S_Col(265, 1); }, {u"lc356"}},
    {"ModeZeroTakesTheCode", [](JGProbe& j) { j.S_Col(5, 0); j.S_Col(0, 0); }, {u"lc5", u"lc0"}},
    {"RepeatAfterMappingIsSuppressed", [](JGProbe& j) { j.S_Col(5, 0); j.S_Col(5, 1); },
     {u"lc5"}},
    {"FirstColourAfterInitIsSentEvenIfOne", [](JGProbe& j) { j.S_Col(1, 0); j.S_Col(1, 0); },
     {u"lc1"}},
    {"FreeColourAfterPenColour", [](JGProbe& j) { j.S_Col(5, 0); j.S_SCol(255); j.S_SCol(255); },
     {u"lc5", u"lc10 255"}},
    {"FreeColourOutOfRangeIsBlack",
     [](JGProbe& j) { j.S_SCol(-1); j.S_SCol(16777216); j.S_SCol(16777215); },
     {u"lc10 0", u"lc10 16777215"}},
    {"FirstFreeColourAfterInitIsSent", [](JGProbe& j) { j.S_SCol(0); }, {u"lc10 0"}},
    {"ChangedFreeColourIsSent", [](JGProbe& j) { j.S_SCol(255); j.S_SCol(65280); },
     {u"lc10 255", u"lc10 65280"}},
    {"PenColourBetweenFreeColoursResendsIt",
     [](JGProbe& j) { j.S_SCol(255); j.S_Col(5, 0); j.S_SCol(255); },
     {u"lc10 255", u"lc5", u"lc10 255"}},
    // The free colour line stands for code 10 itself.
    {"CodeTenAfterFreeColourIsSuppressed", [](JGProbe& j) { j.S_SCol(255); j.S_Col(10, 0); },
     {u"lc10 255"}},
    // A colour line, even code 10, satisfies the free colour's forcing flag.
    {"ColourLineClearsTheFreeColourFlag", [](JGProbe& j) { j.S_Col(10, 0); j.S_SCol(0); },
     {u"lc10"}},
    {"RgbComponents", [](JGProbe& j) { j.S_SColRGB(255, 0, 0); j.S_SColRGB(1, 2, 3); },
     {u"lc10 255", u"lc10 197121"}},
    {"RgbComponentOutOfRangeIsZero",
     [](JGProbe& j) { j.S_SColRGB(300, 0, 0); j.S_SColRGB(-1, 255, 255); },
     {u"lc10 0", u"lc10 16776960"}},
    {"RgbRepeatIsSuppressed", [](JGProbe& j) { j.S_SColRGB(255, 0, 0); j.S_SCol(255); },
     {u"lc10 255"}},
    {"PointColourMapsLikeTheColour",
     [](JGProbe& j) { j.CurCol = 6; j.S_PCol(10, 1); j.S_PCol(0, 1); j.S_PCol(6, 0); },
     {u"pn101", u"pn6"}},
    {"FirstPointColourAfterInitIsSent", [](JGProbe& j) { j.S_PCol(1, 0); j.S_PCol(1, 0); },
     {u"pn1"}},
};
INSTANTIATE_TEST_SUITE_P(Colours, AttributeCommands, testing::ValuesIn(kColourCases), CaseName);

// Widths are sent only while WidF is set, and -1 stands for CurWid. Anything else outside 0 to
// 30000 becomes 0 before the comparison with the last width, so after -2 has sent lw0, 30001 adds
// no line. CurWid passes the same range test.
const LinesCase kLineTypeCases[] = {
    {"LineTypeZeroIsTheHostsType", [](JGProbe& j) { j.CurLtp = 5; j.S_Ltp(0, 1); }, {u"lt5"}},
    {"LineTypeIndexes",
     [](JGProbe& j) { j.S_Ltp(9, 1); j.S_Ltp(10, 1); j.S_Ltp(18, 1); j.S_Ltp(19, 1); },
     {u"lt9", u"lt11", u"lt19", u"lt31"}},
    {"LineTypeModeZeroAndRepeat", [](JGProbe& j) { j.S_Ltp(12, 0); j.S_Ltp(11, 1); },
     {u"lt12"}},
    {"NoWidthWithoutTheHostsWidth", [](JGProbe& j) { j.S_Wid(5); j.S_Wid(-1); }, {}},
    // Having done nothing, the width still owes its first line.
    {"SkippedWidthKeepsItsFlag",
     [](JGProbe& j) { j.S_Wid(5); j.WidF = true; j.S_Wid(0); }, {u"lw0"}},
    {"MinusOneIsTheHostsWidth",
     [](JGProbe& j) { j.WidF = true; j.CurWid = 7; j.S_Wid(-1); j.S_Wid(7); }, {u"lw7"}},
    {"WidthOutOfRangeIsZero", [](JGProbe& j) { j.WidF = true; j.S_Wid(40000); j.S_Wid(0); },
     {u"lw0"}},
    {"WidthRange",
     [](JGProbe& j) { j.WidF = true; j.S_Wid(30000); j.S_Wid(-2); j.S_Wid(30001); },
     {u"lw30000", u"lw0"}},
    {"HostsWidthOutOfRangeIsZero",
     [](JGProbe& j) { j.WidF = true; j.CurWid = 30001; j.S_Wid(-1); }, {u"lw0"}},
};
INSTANTIATE_TEST_SUITE_P(LineTypesAndWidths, AttributeCommands, testing::ValuesIn(kLineTypeCases),
                         CaseName);

// Kind 0 sends its sizes and colour, and a change in one of them is enough for a new line. Kinds 1
// to 10 send the number alone. Other kinds take CurMjs, or kind 1 if that is outside 0 to 10 too.
// Text bases outside 0 to 8 become 0, so 9 sends cc0 and the -1 after it is a repeat.
const LinesCase kTextAttributeCases[] = {
    {"FreeSizeRepeatAndChange",
     [](JGProbe& j) {
       j.S_Mjs(0, 2.5, 2.5, 0, 1, 0);
       j.S_Mjs(0, 2.5, 2.5, 0, 1, 0);
       // Only the first size differs from the line before, which is enough to send all the values
       // again.
       j.S_Mjs(0, 3, 2.5, 0, 1, 0);
     },
     {u"cn0 2.5 2.5 0 1", u"cn0 3 2.5 0 1"}},
    {"FreeSizeEachValueCounts",
     [](JGProbe& j) {
       j.S_Mjs(0, 2, 2, 0, 1, 0);
       j.S_Mjs(0, 2, 2, 0.5, 1, 0);
       // Sizes stay as they were and only the colour goes from 1 to 3, so this line proves that
       // the colour is compared too.
       j.S_Mjs(0, 2, 2, 0.5, 3, 0);
       j.S_Mjs(0, 2, 2, 0.5, 3, 0);
     },
     {u"cn0 2 2 0 1", u"cn0 2 2 0.5 1", u"cn0 2 2 0.5 3"}},
    {"FreeSizeColourIsMappedInModeOne", [](JGProbe& j) { j.S_Mjs(0, 2, 2, 0, 10, 1); },
     {u"cn0 2 2 0 101"}},
    {"KindIgnoresSizes",
     [](JGProbe& j) {
       j.S_Mjs(3, 9, 9, 9, 9, 0);
       // Every argument but the kind differs from the call above, yet nothing is sent, since kind
       // 3 is compared by its number alone.
       j.S_Mjs(3, 1, 1, 1, 1, 0);
       j.S_Mjs(0, 2, 2, 0, 1, 0);
     },
     {u"cn3", u"cn0 2 2 0 1"}},
    {"KindOutOfRangeIsTheHostsKind",
     [](JGProbe& j) { j.CurMjs = 4; j.S_Mjs(11, 2, 2, 0, 1, 0); j.S_Mjs(-1, 2, 2, 0, 1, 0); },
     {u"cn4"}},
    {"HostsFreeSizeReplacesTheGivenOne",
     [](JGProbe& j) {
       // With the host's kind at 0, an out-of-range kind takes the host's sizes and colour as
       // well, and none of the 9s given below reaches the line.
       j.CurMjs = 0;
       j.CurMjsW = 1.5;
       j.CurMjsH = 2;
       j.CurMjsD = 0.25;
       j.CurMjsC = 3;
       j.S_Mjs(11, 9, 9, 9, 9, 0);
     },
     {u"cn0 1.5 2 0.25 3"}},
    // The host has no kinds beyond 0 to 10, so none is ever sent to it.
    {"HostsKindOutOfRangeIsKindOne",
     [](JGProbe& j) { j.CurMjs = 11; j.S_Mjs(11, 2, 2, 0, 1, 0); j.S_Mjs(-3, 2, 2, 0, 1, 0); },
     {u"cn1"}},
    {"NegativeHostsKindIsKindOne", [](JGProbe& j) { j.CurMjs = -1; j.S_Mjs(12, 2, 2, 0, 1, 0); },
     {u"cn1"}},
    {"KindsInRangeStandWhateverTheHostsKind",
     [](JGProbe& j) { j.CurMjs = 11; j.S_Mjs(10, 2, 2, 0, 1, 0); j.S_Mjs(0, 2, 2, 0, 1, 0); },
     {u"cn10", u"cn0 2 2 0 1"}},
    {"TextBaseRange",
     [](JGProbe& j) { j.S_Mbs(9); j.S_Mbs(-1); j.S_Mbs(8); j.S_Mbs(8); j.S_Mbs(0); },
     {u"cc0", u"cc8", u"cc0"}},
    {"EmptyFontIsTheHostsFont",
     [](JGProbe& j) { j.CurFont = u"<ＭＳ 明朝>"; j.S_Font(u""); j.S_Font(u"<>"); },
     {u"cn\"$<ＭＳ 明朝>"}},
    {"AngleBracketsAloneAreTheHostsFont",
     [](JGProbe& j) { j.CurFont = u"Arial"; j.S_Font(u"<>"); }, {u"cn\"$Arial"}},
    // A name is always sent: with none from the host, the default font.
    {"EmptyFontWithoutAHostsFontIsTheDefaultFont",
     [](JGProbe& j) { j.S_Font(u""); j.S_Font(u"<>"); j.S_Font(u"<ＭＳ ゴシック>"); },
     {u"cn\"$<ＭＳ ゴシック>"}},
    {"AngleBracketsAsTheHostsFontAreTheDefaultFont",
     [](JGProbe& j) { j.CurFont = u"<>"; j.S_Font(u"A"); j.S_Font(u"<>"); },
     {u"cn\"$A", u"cn\"$<ＭＳ ゴシック>"}},
    {"EmptyFontAfterAnotherWithoutAHostsFont",
     [](JGProbe& j) { j.S_Font(u"Arial"); j.S_Font(u""); },
     {u"cn\"$Arial", u"cn\"$<ＭＳ ゴシック>"}},
    {"FirstFontAfterInitIsSentEvenIfUnchanged",
     [](JGProbe& j) {
       // This equals the font S_Init puts back, so only the forcing flag gets it sent. The same
       // call after it is suppressed.
       j.S_Font(u"<ＭＳ ゴシック>");
       j.S_Font(u"<ＭＳ ゴシック>");
       j.S_Font(u"A b");
     },
     {u"cn\"$<ＭＳ ゴシック>", u"cn\"$A b"}},
};
INSTANTIATE_TEST_SUITE_P(Texts, AttributeCommands, testing::ValuesIn(kTextAttributeCases), CaseName);

// S_Attr writes one line for each bit: 1, 2, 4 and 8 give z1, z2, z3 and z4, and 16 gives z5 and
// leaves z4 out. So 24 = 8 + 16 writes z5 alone, and 31 writes all but z4. The five-argument forms
// take the same flags in the same order, and z5 again displaces z4.
const LinesCase kFreeLineCases[] = {
    {"Attr24IsOnlyZ5", [](JGProbe& j) { j.S_Attr(24); }, {u"z5"}},
    {"Attr9IsZ1AndZ4", [](JGProbe& j) { j.S_Attr(9); }, {u"z1", u"z4"}},
    {"AllBitsLeaveOutZ4", [](JGProbe& j) { j.S_Attr(31); }, {u"z1", u"z2", u"z3", u"z5"}},
    {"FlagsAreNeverSuppressed", [](JGProbe& j) { j.S_Attr(2); j.S_Attr(2); j.S_Attr(0); },
     {u"z2", u"z2"}},
    {"BooleanForm", [](JGProbe& j) { j.S_Attr(true, false, true, true, false); },
     {u"z1", u"z3", u"z4"}},
    {"IntegerFormTakesAnyNonZero", [](JGProbe& j) { j.S_Attr(2, 0, 0, 5, -1); },
     {u"z1", u"z5"}},
    {"Comment", [](JGProbe& j) { j.S_Comment(u"円 a"); j.S_Comment(u""); }, {u"h#円 a", u"h#"}},
    {"Area",
     [](JGProbe& j) {
       j.AreaX1 = 1.5;
       j.AreaY1 = -2;
       // Covers the exponent form: a small value is written as 1E-5, with a capital E and no
       // padding of the exponent, while 1189 gets no decimal point.
       j.AreaX2 = 1e-5;
       j.AreaY2 = 1189;
       j.S_Area();
     },
     {u"hn 1.5 -2 1E-5 1189"}},
    {"SendMemKeepsTheOrder", [](JGProbe& j) { j.SendMem(u"b"); j.SendMem(u""); j.SendMem(u"a"); },
     {u"b", u"", u"a"}},
};
INSTANTIATE_TEST_SUITE_P(FreeLines, AttributeCommands, testing::ValuesIn(kFreeLineCases), CaseName);

// Sends a line of every attribute but the free colour, each value unlike the
// one S_Init puts back.
void SendEveryAttribute(JGProbe& jg) {
  // The group has to come before the layer: its line sets w_FlgLay, and only a layer line written
  // afterwards clears it again.
  jg.S_LGrp(1);
  jg.S_Lay(2);
  jg.S_Col(3, 0);
  jg.S_Ltp(4, 0);
  jg.S_Wid(5);
  // Kind 0 is the one whose line carries the sizes and the colour, so all five stored values can
  // be checked after it.
  jg.S_Mjs(0, 1, 4, 3, 6, 0);
  jg.S_Mbs(7);
  jg.S_Font(u"F");
  jg.S_PCol(8, 0);
}

TEST(AttributeState, WrittenLinesClearTheirFlags) {
  JGProbe jg;
  // Without WidF, S_Wid writes nothing and its flag stays set, which would fail the flag check
  // below. S_Init leaves WidF as it is.
  jg.WidF = true;
  jg.S_Init();
  SendEveryAttribute(jg);
  EXPECT_FALSE(jg.w_FlgLGrp || jg.w_FlgLay || jg.w_FlgCol || jg.w_FlgLtp || jg.w_FlgWid ||
               jg.w_FlgMjs || jg.w_FlgMbs || jg.w_FlgFont || jg.w_FlgPCol);
  EXPECT_FALSE(jg.w_FlgSCol) << "a colour line also settles the free colour";
  EXPECT_EQ(jg.w_LGrp, 1);
  EXPECT_EQ(jg.w_Lay, 2);
  EXPECT_EQ(jg.w_Col, 3);
  EXPECT_EQ(jg.w_Ltp, 4);
  EXPECT_EQ(jg.w_Wid, 5);
  EXPECT_EQ(jg.w_Mjs, 0);
  EXPECT_EQ(jg.w_MjsW, 1.0);
  EXPECT_EQ(jg.w_MjsH, 4.0);
  EXPECT_EQ(jg.w_MjsD, 3.0);
  EXPECT_EQ(jg.w_MjsC, 6);
  EXPECT_EQ(jg.w_Mbs, 7);
  EXPECT_EQ(jg.w_Font, u"F");
  EXPECT_EQ(jg.w_PtCol, 8);

  // Group 2 differs from the stored 1, so a line is written. Repeating 1 would be suppressed and
  // leave the layer flag clear.
  jg.S_LGrp(2);
  EXPECT_TRUE(jg.w_FlgLay) << "a new group forces the next layer line";
}

// The free colour line is itself a colour line with code 10. One call therefore updates both
// stored values and clears both flags, and a later S_Col(10, 0) counts as a repeat.
TEST(AttributeState, FreeColourSetsCodeTen) {
  JGProbe jg;
  jg.S_Init();
  jg.S_SColRGB(255, 0, 0);
  EXPECT_EQ(jg.w_Col, 10);
  EXPECT_EQ(jg.w_SlCol, 255);
  EXPECT_FALSE(jg.w_FlgCol);
  EXPECT_FALSE(jg.w_FlgSCol);
}

TEST(AttributeState, SuppressedCommandsChangeNothing) {
  JGProbe jg;
  jg.S_Init();
  jg.S_LGrp(3);
  jg.S_Lay(2);
  jg.S_Lay(2);
  EXPECT_FALSE(jg.w_FlgLay) << "a suppressed group line must not force the layer";
  jg.S_LGrp(3);
  EXPECT_FALSE(jg.w_FlgLay);
  jg.S_Col(5, 0);
  // The colour line just written has cleared this flag, so it is set by hand to show whether the
  // suppressed repeat touches it.
  jg.w_FlgSCol = true;
  jg.S_Col(5, 0);
  EXPECT_TRUE(jg.w_FlgSCol) << "a suppressed colour line settles nothing";
}

// Every value S_Init resets is first moved away from its default, so a field it forgot would show.
TEST(AttributeState, InitResetsOutputStateOnly) {
  JGProbe jg;
  jg.WidF = true;
  SendEveryAttribute(jg);
  // Sent last because it replaces the pen colour: w_Col is now 10 and w_SlCol 99, and both must go
  // back.
  jg.S_SCol(99);
  // These five fields are not part of what S_Init resets. Their values are neither zero nor false,
  // so clearing them by mistake would be noticed.
  jg.w_IPNo = 11;
  jg.w_Attr = 12;
  jg.w_CrvNo = 13;
  jg.w_CrvFl = true;
  jg.w_DimFl = true;
  const Lines before = jg.Lines();

  jg.S_Init();

  // With all ten flags set, the next command of each attribute is written even if it asks for the
  // default value.
  EXPECT_TRUE(jg.w_FlgLGrp && jg.w_FlgLay && jg.w_FlgCol && jg.w_FlgLtp && jg.w_FlgWid &&
              jg.w_FlgMjs && jg.w_FlgMbs && jg.w_FlgFont && jg.w_FlgPCol && jg.w_FlgSCol);
  EXPECT_EQ(jg.w_LGrp, 0);
  EXPECT_EQ(jg.w_Lay, 0);
  EXPECT_EQ(jg.w_Col, 1);
  EXPECT_EQ(jg.w_Ltp, 1);
  EXPECT_EQ(jg.w_Wid, 0);
  EXPECT_EQ(jg.w_Mjs, 1);
  EXPECT_EQ(jg.w_MjsW, 2.0);
  EXPECT_EQ(jg.w_MjsH, 2.0);
  EXPECT_EQ(jg.w_MjsD, 0.0);
  EXPECT_EQ(jg.w_MjsC, 1);
  EXPECT_EQ(jg.w_Mbs, 0);
  EXPECT_EQ(jg.w_Font, u"<ＭＳ ゴシック>");
  EXPECT_EQ(jg.w_PtCol, 1);
  EXPECT_EQ(jg.w_SlCol, 0);
  EXPECT_EQ(jg.w_IPNo, 11);
  EXPECT_EQ(jg.w_Attr, 12);
  EXPECT_EQ(jg.w_CrvNo, 13);
  EXPECT_TRUE(jg.w_CrvFl);
  EXPECT_TRUE(jg.w_DimFl);
  EXPECT_EQ(jg.Lines(), before);
}

// t_MemN counts the lines in use and t_Mem.size() the slots held. Attribute flags are never
// suppressed, so 1000 equal calls fill the first 1000 slots exactly, and the comment line that
// follows goes to index 1000 and brings the next 1000 slots.
TEST(OutputBuffer, GrowsInStepsOfAThousand) {
  JGProbe jg;
  for (int i = 0; i < 1000; ++i) jg.S_Attr(1);
  EXPECT_EQ(jg.t_MemN, 1000);
  EXPECT_EQ(jg.t_Mem.size(), 1000u);
  jg.S_Comment(u"last");
  EXPECT_EQ(jg.t_MemN, 1001);
  EXPECT_EQ(jg.t_Mem.size(), 2000u);
  EXPECT_EQ(jg.t_Mem[999], u"z1");
  EXPECT_EQ(jg.t_Mem[1000], u"h#last");
}

// An input code and the result expected for it, shared by the three mapping tests, which print the
// input when a case fails.
struct MappingCase {
  int32_t in;
  int32_t out;
};

// The cases sit on both sides of each boundary: 0 and below give CurCol, 9 is the last code kept,
// and 10 the first with 91 added. The offset goes on past 265, so 266 gives 357.
TEST(CodeMappings, ColourListIndexes) {
  const MappingCase cases[] = {{0, 42}, {-5, 42}, {1, 1}, {9, 9}, {10, 101}, {265, 356},
                               {266, 357}};
  JGProbe jg;
  jg.CurCol = 42;
  for (const auto& c : cases) EXPECT_EQ(jg.MapColorCode(c.in), c.out) << c.in;
}

// The offset changes twice: 1 to 9 stay, 10 to 18 gain 1, and from 19 on 12 is added, so 18 gives
// 19 but 19 gives 31.
TEST(CodeMappings, LineTypeIndexes) {
  const MappingCase cases[] = {{0, 3}, {-1, 3}, {1, 1}, {9, 9}, {10, 11},
                               {18, 19}, {19, 31}, {20, 32}};
  JGProbe jg;
  jg.CurLtp = 3;
  for (const auto& c : cases) EXPECT_EQ(jg.MapLineTypeCode(c.in), c.out) << c.in;
}

// Results have red in the low byte, as S_SColRGB packs them: code 8 gives 8388863 = 255 +
// 128*65536, that is red 255, green 0, blue 128. Codes such as 0, 10, 117 and 356 give 0, the same
// value as code 101.
TEST(CodeMappings, ColourCodesToRgb) {
  const MappingCase cases[] = {{1, 12632064}, {2, 0},   {8, 8388863},   {9, 16744703},
                               {101, 0},      {102, 255}, {108, 0},      {116, 8421504},
                               {0, 0},        {10, 0},  {117, 0},       {356, 0}};
  JGProbe jg;
  jg.RGB.fill(123);  // the host's own table is not consulted
  for (const auto& c : cases) EXPECT_EQ(jg.ColorCodeToRGB(c.in), c.out) << c.in;
}

// Saving the answer over the request file.
class SaveTempFileTest : public testing::Test {
 protected:
  ScratchFolder folder;
  // Built from folder, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  std::filesystem::path file = folder / "JWC_TEMP.TXT";
  JGProbe jg;

  bool Save(const std::filesystem::path& target) { return jg.SaveTempFile(target.u16string()); }
};

TEST_F(SaveTempFileTest, EmptyBufferWritesQuit) {
  EXPECT_TRUE(Save(file));
  EXPECT_EQ(ReadBytes(file), "hq\r\n");
}

TEST_F(SaveTempFileTest, EmptyBufferInUtf8HasTheSignature) {
  jg.MojiCode = true;
  EXPECT_TRUE(Save(file));
  // The escape \xBF ends here because h is no hexadecimal digit. An expected line starting with a
  // to f or a digit would be swallowed by the escape unless the literal is split.
  EXPECT_EQ(ReadBytes(file), "\xEF\xBB\xBFhq\r\n");
}

TEST_F(SaveTempFileTest, Utf8AnswerHasSignatureAndUtf8Text) {
  jg.MojiCode = true;
  jg.S_LGrp(3);
  jg.S_Comment(u"円");
  EXPECT_TRUE(Save(file));
  EXPECT_EQ(ReadBytes(file), "\xEF\xBB\xBFlg3\r\nh#\xE5\x86\x86\r\n");
}

// MojiCode is left unset here, which selects code page 932 and leaves out the signature: the same
// 円 that takes three bytes in UTF-8 is 89 7E.
TEST_F(SaveTempFileTest, AnsiAnswerIsInCodePage932) {
  jg.S_Comment(u"円");
  jg.S_Font(u"ＭＳ 明朝");
  EXPECT_TRUE(Save(file));
  EXPECT_EQ(ReadBytes(file), "h#\x89\x7E\r\ncn\"$\x82\x6C\x82\x72 \x96\xBE\x92\xA9\r\n");
}

// The buffer holds 1000 slots after the first line, but only the three in use may reach the file.
// The blank one between them stays as a bare CR LF.
TEST_F(SaveTempFileTest, OnlyTheValidLinesAreWrittenAndTheBufferStays) {
  jg.SendMem(u"a");
  jg.SendMem(u"");
  jg.SendMem(u"b");
  EXPECT_TRUE(Save(file));
  EXPECT_EQ(ReadBytes(file), "a\r\n\r\nb\r\n");
  EXPECT_EQ(jg.Lines(), (Lines{u"a", u"", u"b"}));
  EXPECT_TRUE(Save(file)) << "saving twice writes the same answer";
  EXPECT_EQ(ReadBytes(file), "a\r\n\r\nb\r\n");
}

TEST_F(SaveTempFileTest, ReplacesTheRequest) {
  // The old request is far longer than the answer, so bytes left over from it would show in the
  // comparison.
  WriteBytes(file, "hk 30\r\nhp1 0 0\r\nhp2 10 0\r\nlg2\r\nly3\r\nlc4\r\n" +
                       std::string(5000, 'x') + "\r\n");
  // The angle is given with 16 significant digits and written with 15, which rounds its end from
  // 9586 to 959.
  jg.S_SolidD(10, 20, 5, 1, 0, 0, 6.283185307179586, 100);
  EXPECT_TRUE(Save(file));
  EXPECT_EQ(ReadBytes(file), "se 10 20 5 1 0 0 6.28318530717959 100\r\n");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"JWC_TEMP.TXT"}) << "no temporary left";
}

// Saving does not create the missing parent folder. It reports failure and leaves the existing
// folder empty.
TEST_F(SaveTempFileTest, MissingFolderFailsWithoutAFile) {
  const auto target = folder / "missing" / "JWC_TEMP.TXT";
  EXPECT_FALSE(Save(target));
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_TRUE(folder.Entries().empty());
}

// Here the parent exists but is a plain file, which must keep its content when the save fails.
TEST_F(SaveTempFileTest, FolderThatIsAFileFails) {
  WriteBytes(folder / "plain", "data");
  EXPECT_FALSE(Save(folder / "plain" / "JWC_TEMP.TXT"));
  EXPECT_EQ(ReadBytes(folder / "plain"), "data");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"plain"});
}

// The target name is taken by a directory that is not empty. The save must fail without removing
// it, and the folder listing shows that no half-written file stays beside it.
TEST_F(SaveTempFileTest, DirectoryInTheWayIsLeftAloneWithNothingBesideIt) {
  std::filesystem::create_directory(file);
  WriteBytes(file / "inside", "kept");
  jg.S_Comment(u"x");
  EXPECT_FALSE(Save(file));
  EXPECT_TRUE(std::filesystem::is_directory(file));
  EXPECT_EQ(ReadBytes(file / "inside"), "kept");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});
}

TEST_F(SaveTempFileTest, EmptyNameFails) {
  EXPECT_FALSE(jg.SaveTempFile(u""));
  EXPECT_TRUE(folder.Entries().empty());
}

}  // namespace
