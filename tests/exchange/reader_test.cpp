// Reading the host's request: the field splitter, the rules of the line
// grammar in their order, the state carried from line to line, and real
// request files in every encoding the host may write.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "conversions/codepage.h"
#include "conversions/text.h"
#include "exchange/case_name.h"
#include "exchange/probe.h"
#include "exchange/record_printers.h"
#include "exchange/utf16_bytes.h"
#include "scratch_folder.h"

namespace {

using Lines = std::vector<std::u16string>;

// Every line goes to the same probe in list order, so the group, colour, open polyline and pending
// flags that one line leaves apply to those after it. Reordering a test's list changes what the
// test means.
void Read(JGProbe& jg, const Lines& lines) {
  for (const std::u16string& line : lines) jg.ParseTempLine(line);
}

// Gives UTF-8, so that text can go to a char stream and be compared with plain literals. Literals
// with Japanese text match only if the compiler stores narrow strings as UTF-8.
std::string Narrow(const std::u16string& s) { return Utf16ToUtf8(s); }

// Cases named by their line in test output.
template <class Case>
void PrintLine(const Case& c, std::ostream* os) {
  *os << '"' << Narrow(c.line) << '"';
}

// -- Which rule takes a line --------------------------------------------

struct LineKindCase {
  std::u16string line;
  int32_t yn;  // kind of the one entity the line makes, 0 for none
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the same namespace
// as LineKindCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const LineKindCase& c, std::ostream* os) { PrintLine(c, os); }

class LineKind : public testing::TestWithParam<LineKindCase> {};

// Each case starts from a fresh probe, so no earlier line can influence which rule applies.
TEST_P(LineKind, MakesTheExpectedEntityOrNone) {
  JGProbe jg;
  jg.ParseTempLine(GetParam().line);
  if (GetParam().yn == 0) {
    EXPECT_EQ(jg.EntN, 0);
    return;
  }
  // The ASSERT ends the test on a wrong count, so entry 0 is not examined unless exactly one
  // entity was made.
  ASSERT_EQ(jg.EntN, 1);
  EXPECT_EQ(jg.EntNo[0].yn, GetParam().yn);
  EXPECT_EQ(jg.EntNo[0].no, 0);
}

// The key and the number of fields together choose the rule, and the key counts as a field. "ci 1
// 2 3" has four fields and is a circle, and "ci 1 2 3 4 5 6 7" has eight and is an arc. A line
// whose own rule rejects the count can still be taken as a segment if it has exactly four fields,
// as "pt 1 2 3" is, while "pt 1 2 3 4" with five makes nothing.
const LineKindCase kLineKindCases[] = {
    {u"ci 1 2 3", 2},
    {u"ci 1 2 3 ", 0},  // the trailing separator makes a fifth, empty field
    {u"ci 1 2 3 4", 0},
    {u"ci 1 2 3 4 5 6 7", 3},
    {u"ci 1 2 3 4 5 6 7 8", 3},
    {u"CI 1 2 3", 1},  // keys are case-sensitive: four fields make a segment
    {u"ch 0 0 1 0 \"a", 4},
    {u"c2 0 0 1 0 a", 4},
    {u"ch 0 0 1 0", 0},
    {u"pt 1 2", 5},
    {u"pt 1 2 3", 1},
    {u"pt 1 2 3 4", 0},
    {u"pt 1 2 3 4 5", 6},
    {u"BL 1 2 door", 8},
    {u"BL 1 2", 0},
    {u"sl 1 2 3 4", 9},
    {u"sl 1 2 3", 1},
    {u"sl 1 2 3 4 5", 0},
    {u"sl 0 0 1 0 1 1", 10},
    {u"sl 0 0 1 0 1 1 0", 0},
    {u"sl 0 0 1 0 1 1 0 1", 11},
    {u"sl 0 0 1 0 1 1 0 1 9", 11},
    {u"sc 0 0 1 1 0 0 6.28 100", 12},
    {u"se 0 0 1 0.5 0 0 6.28 100", 13},
    {u"so 0 0 2 1 0 0 6.28 1", 14},
    {u"sg 0 0 2 1 0 0 6.28 1", 15},
    {u"sc 1 2 3", 1},
    {u"1 2 3 4", 1},
    {u"1 2 3 4 5", 0},
    {u"1 2 3", 0},
    // Lines whose rule takes them although they have four fields.
    {u"hk 1 2 3", 0},
    {u"hzs 1 2 3", 0},
    {u"bz 1 2 3", 0},
    {u"lg1 2 3 4", 0},
    {u"z1 2 3 4", 0},
    {u"pl 1 2 3", 0},
    {u"hp1 2 3 4", 0},
    {u"hhp 1 2 3", 0},
    // Lines whose count test fails go on to the later rules.
    {u"hcw 1 2 3", 1},
    {u"hcw 1 2", 0},
    {u"hs 1 2 3", 1},
    {u"hn 1 2 3", 1},
    {u"hrgb 1 2 3", 1},
    // Lines that only the tool writes.
    {u"hq", 0},
    {u"h# a comment", 0},
    {u"h# a b c", 1},
    {u"", 0},
    {u" \t  ", 0},
};

INSTANTIATE_TEST_SUITE_P(Rules, LineKind, testing::ValuesIn(kLineKindCases));

// "pt 1 2 3" has one field too many for a point and too few for a mark, so the segment rule takes
// it. The key sits in the x1 place and is not a number, hence 0, and the three values move on to
// y1, x2 and y2.
TEST(Reader, FourFieldsWithAKeyAreASegmentWhoseKeyReadsAsZero) {
  JGProbe jg;
  Read(jg, {u"pt 1 2 3", u"hcw 4 5 6", u"1.5 -2 3e2 $10"});
  ASSERT_EQ(jg.EntLineN, 3);
  const TJwwEntLine& a = jg.EntLine[0];
  EXPECT_EQ(a.x1, 0.0);
  EXPECT_EQ(a.y1, 1.0);
  EXPECT_EQ(a.x2, 2.0);
  EXPECT_EQ(a.y2, 3.0);
  EXPECT_EQ(jg.EntLine[1].y1, 4.0);
  const TJwwEntLine& c = jg.EntLine[2];
  EXPECT_EQ(c.x1, 1.5);
  EXPECT_EQ(c.y1, -2.0);
  EXPECT_EQ(c.x2, 300.0);
  EXPECT_EQ(c.y2, 0.0);  // a real is not read in hexadecimal
  EXPECT_EQ(c.CrvNo, 0);
}

// Each line has fewer values than its rule needs: "hs", for example, has 15 where the full line
// has 16. The expected numbers are the ones the probe starts with. "hcw" is given two values
// because a third would make four fields and so a segment.
TEST(Reader, SettingsLineWithTooFewValuesChangesNothing) {
  JGProbe jg;
  Read(jg, {u"hcw 1 2", u"hk", u"hzs 5", u"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"});
  EXPECT_EQ(jg.Mojisyu[1].MjsW, 3.0);
  EXPECT_EQ(jg.Jikukaku, 0.0);
  EXPECT_EQ(jg.ZumenXsize, 1189.0);
  EXPECT_EQ(jg.LGrpScale[0], 1.0);
}

// -- Splitting a line into fields ---------------------------------------

struct SplitCase {
  const char* name;
  std::u16string line;
  std::u16string name0;  // the resulting name of layer group 0
};

class Splitting : public testing::TestWithParam<SplitCase> {};

// The name serves as a window on the splitter. It consists of what follows "lgn" in the first
// field, then each later field with one space before it. So "lgn  a \t b" splits into three fields
// and gives " a b", while a quote directly after the key leaves a single field and no leading
// space.
TEST_P(Splitting, LayerNameShowsTheFields) {
  JGProbe jg;
  jg.ParseTempLine(GetParam().line);
  EXPECT_EQ(Narrow(jg.LGrpName[0]), Narrow(GetParam().name0));
}

// A tab separates fields before a quote but is dropped as a control character after one. An equals
// sign stays in its field and stops the splitting, so the double space in "a= b  c" survives. The
// literal with \x1b is written in two pieces because a following b would be read as another
// hexadecimal digit of the escape.
const SplitCase kSplitCases[] = {
    {"OneWordAfterASpace", u"lgn Walls", u" Walls"},
    {"QuoteKeepsSpacesAndAddsNoLeadingSpace", u"lgn\"Walls A", u"Walls A"},
    {"RepeatedSeparatorsAndTabsMakeNoEmptyFields", u"lgn  a \t b", u" a b"},
    {"TrailingSeparatorMakesAnEmptyLastField", u"lgn a b ", u" a b "},
    {"LeadingSeparatorsAreSkipped", u"  \tlgn a", u" a"},
    {"EqualsSignIsKeptAndEndsSplitting", u"lgn a= b  c", u" a= b  c"},
    {"QuoteInsideAFieldJoinsTheRest", u"lgn a\"b  c", u" ab  c"},
    {"QuotesAfterTheFirstAreKept", u"lgn \"say \"hi\"", u" say \"hi\""},
    {"ControlCharactersAreDropped", u"lg\x01n a\x1b" u"b", u" ab"},
    {"TabAfterAQuoteIsDropped", u"lgn \"a\tb", u" ab"},
    {"HalfWidthKatakanaIsKept", u"lgn ｶﾍﾞ ｱ", u" ｶﾍﾞ ｱ"},
    {"SurrogatePairIsKept", u"lgn 𠮷野 x", u" 𠮷野 x"},
    {"KeyAloneGivesAnEmptyName", u"lgn", u""},
    {"JapaneseName", u"lgn 壁", u" 壁"},
};

// GoogleTest accepts only letters, digits and underscores in generated test names and needs them
// unique within the suite, which is why the case names are single run-together words.
INSTANTIATE_TEST_SUITE_P(Fields, Splitting, testing::ValuesIn(kSplitCases), CaseName);

// The path keeps its spaces without a quote because splitting stops at the equals sign. The second
// line also shows that leading spaces do not hide the key and that a later file line replaces the
// earlier one.
TEST(Reader, EqualsSignMakesTheFileLineOneField) {
  JGProbe jg;
  jg.ParseTempLine(u"file=C:\\a b\\c d.cad");
  EXPECT_EQ(Narrow(jg.ZumenFile), "C:\\a b\\c d.cad");
  jg.ParseTempLine(u"  file=D:\\図面\\x.cad");
  EXPECT_EQ(Narrow(jg.ZumenFile), "D:\\図面\\x.cad");
}

// The text is the sixth field. In the first line the quote makes the whole rest that one field; in
// the second "words" becomes a seventh field.
TEST(Reader, TextAfterAQuoteKeepsItsSpaces) {
  JGProbe jg;
  Read(jg, {u"ch 10 20 5 0 \"Floor plan A", u"ch 0 0 1 0 plain words"});
  ASSERT_EQ(jg.EntTextN, 2);
  EXPECT_EQ(Narrow(jg.EntText[0].st), "Floor plan A");
  EXPECT_EQ(Narrow(jg.EntText[1].st), "plain");  // fields after the text are not used
}

TEST(Reader, TabsSeparateFieldsLikeSpaces) {
  JGProbe jg;
  Read(jg, {u"ci\t1\t2 \t3", u"hzs\t100\t200"});
  ASSERT_EQ(jg.EntCircN, 1);
  EXPECT_EQ(jg.EntCirc[0].cr, 3.0);
  EXPECT_EQ(jg.ZumenXsize, 100.0);
  EXPECT_EQ(jg.ZumenYsize, 200.0);
}

// The trailing \r must be dropped and not treated as a separator. As a separator it would add an
// empty fifth field, and the line would no longer be a circle.
TEST(Reader, ControlCharactersInsideAKeyAreDropped) {
  JGProbe jg;
  jg.ParseTempLine(u"c\x01i 1 2\x7 3\r");
  ASSERT_EQ(jg.EntCircN, 1);
  EXPECT_EQ(jg.EntCirc[0].cy, 2.0);
}

// Builds the key followed by the numbers from 1 to count, each after one space. The key may
// already carry values: "hrgb 9" with 7 gives eight values, 9 and then 1 to 7.
std::u16string Numbered(const std::u16string& key, int count) {
  std::u16string line = key;
  for (int k = 1; k <= count; ++k) line += u' ' + IntToText(k);
  return line;
}

// The line has the key, 500 numbers and a quoted rest, but only 400 fields are kept. The name
// therefore ends at 399, and the quoted text beyond the limit does not get in either. The expected
// string begins with a space, just as the name does.
TEST(Reader, FieldsBeyondFourHundredAreIgnored) {
  JGProbe jg;
  jg.ParseTempLine(Numbered(u"lgn", 500) + u" \"quoted rest");
  // f0 and the 399 fields after it.
  EXPECT_EQ(jg.LGrpName[0], Numbered(u"", 399));
}

// The table is filled from index 1. Of the 450 values the splitter lets 399 through, which is
// still more than the 356 checked here. The second line puts 9 at index 1 and 1 to 7 at indices 2
// to 8, so index 9 shows that a shorter line does not clear the rest.
TEST(Reader, RgbValuesBeyondTheTableAreIgnored) {
  JGProbe jg;
  jg.ParseTempLine(Numbered(u"hrgb", 450));
  for (size_t k = 1; k <= 356; ++k) ASSERT_EQ(jg.RGB[k], static_cast<int32_t>(k));
  jg.ParseTempLine(Numbered(u"hrgb 9", 7));
  EXPECT_EQ(jg.RGB[1], 9);
  EXPECT_EQ(jg.RGB[8], 7);
  EXPECT_EQ(jg.RGB[9], 9);  // left from the first line
}

// -- Settings lines -----------------------------------------------------

TEST(Reader, SettingsLinesFillTheHostSettings) {
  JGProbe jg;
  Read(jg, {u"hk 30.5", u"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 0.5", u"hzs 420 297",
            u"hcw 1 2 3 4 5 6 7 8 9 10", u"hch 11 12 13 14 15 16 17 18 19 20",
            u"hcd 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1", u"hcc 1 2 3 4 5 6 7 8 9 9",
            u"hn -1 -2 3 4", u"bz", u"hrgb 255 65280 16711680 0 1 2 3 4"});
  EXPECT_EQ(jg.Jikukaku, 30.5);
  // The group scales count from 0, so the 16th value lands at index 15. The character kinds and
  // colours below count from 1, so there the tenth value is at index 10.
  EXPECT_EQ(jg.LGrpScale[0], 1.0);
  EXPECT_EQ(jg.LGrpScale[14], 15.0);
  EXPECT_EQ(jg.LGrpScale[15], 0.5);
  EXPECT_EQ(jg.ZumenXsize, 420.0);
  EXPECT_EQ(jg.ZumenYsize, 297.0);
  EXPECT_EQ(jg.Mojisyu[1].MjsW, 1.0);
  EXPECT_EQ(jg.Mojisyu[10].MjsW, 10.0);
  EXPECT_EQ(jg.Mojisyu[10].MjsH, 20.0);
  EXPECT_EQ(jg.Mojisyu[3].MjsD, 0.3);
  EXPECT_EQ(jg.Mojisyu[10].MjsC, 9);
  EXPECT_EQ(jg.AreaX1, -1.0);
  EXPECT_EQ(jg.AreaY1, -2.0);
  EXPECT_EQ(jg.AreaX2, 3.0);
  EXPECT_EQ(jg.AreaY2, 4.0);
  EXPECT_TRUE(jg.Zusun);
  EXPECT_EQ(jg.RGB[2], 65280);
  EXPECT_EQ(jg.RGB[8], 4);
  EXPECT_EQ(jg.RGB[9], 0);
}

// -- Layer names --------------------------------------------------------

TEST(Reader, LayerNamesGoToTheCurrentGroupAndLayer) {
  JGProbe jg;
  Read(jg, {u"lg2", u"lgn 一階", u"ly5", u"lyn\"通り芯 A", u"lgA", u"lyn x"});
  EXPECT_EQ(Narrow(jg.LGrpName[2]), " 一階");
  EXPECT_EQ(Narrow(jg.LayName[2 * 16 + 5]), "通り芯 A");
  EXPECT_EQ(Narrow(jg.LayName[10 * 16 + 5]), " x");
  EXPECT_TRUE(jg.LGrpName[0].empty());
}

TEST(Reader, LayerLinesAfterASetterOutsideTheTablesChangeNothing) {
  // The setters take any number; the layer lines that follow must not write
  // outside the tables of 16 groups and 256 layers.
  JGProbe jg;
  jg.A_LGrp(40);
  jg.A_Lay(-3);
  // With group 40 even the valid layer 3 gives 40 * 16 + 3 = 643, far beyond the 256 layers, so a
  // check on the layer number alone would not be enough.
  Read(jg, {u"lgn far", u"lyn away", u"ly3 7"});
  for (const auto& name : jg.LGrpName) EXPECT_TRUE(name.empty());
  for (const auto& name : jg.LayName) EXPECT_TRUE(name.empty());
  for (const int32_t state : jg.LayStat) EXPECT_EQ(state, 0);
  // A name for a layer outside the table must not be stored by growing the table.
  EXPECT_EQ(jg.LayName.size(), 256u);
}

// -- Attribute lines ----------------------------------------------------

struct FirstCase {
  const char* name;
  Lines lines;
  // A plain function pointer, to which a lambda without captures converts. It lets one test body
  // read a different member of the probe for each kind of line.
  int32_t (*current)(const JGProbe&);
  int32_t expectedCurrent;
  int32_t (*state)(const JGProbe&);
  int32_t expectedState;
};

class FirstLine : public testing::TestWithParam<FirstCase> {};

// The Cur members are set by the first line of their kind and then stay. The w_ members follow
// each line, so two differing lines in a case tell the two apart.
TEST_P(FirstLine, GivesTheCurrentSettingAndTheLastGivesTheState) {
  JGProbe jg;
  Read(jg, GetParam().lines);
  EXPECT_EQ(GetParam().current(jg), GetParam().expectedCurrent);
  EXPECT_EQ(GetParam().state(jg), GetParam().expectedState);
}

// The digit after "lg" or "ly" is hexadecimal, so "lgA" is 10 and "lyf" is 15, and only one digit
// is read, so "lg12" is group 1. The case "lg0", "lg4" matters because the first line is known by
// a flag and not by a nonzero value: the current group stays 0 although the state moves to 4.
const FirstCase kFirstCases[] = {
    {"LayerGroup", {u"lgA 2", u"lg3"}, [](const JGProbe& j) { return j.CurLGrp; }, 10,
     [](const JGProbe& j) { return j.w_LGrp; }, 3},
    {"Layer", {u"ly5", u"lyf 7"}, [](const JGProbe& j) { return j.CurLay; }, 5,
     [](const JGProbe& j) { return j.w_Lay; }, 15},
    {"Colour", {u"lc3", u"lc105"}, [](const JGProbe& j) { return j.CurCol; }, 3,
     [](const JGProbe& j) { return j.w_Col; }, 105},
    {"LineType", {u"lt2", u"lt5"}, [](const JGProbe& j) { return j.CurLtp; }, 2,
     [](const JGProbe& j) { return j.w_Ltp; }, 5},
    {"Width", {u"lw4", u"lw1"}, [](const JGProbe& j) { return j.CurWid; }, 4,
     [](const JGProbe& j) { return j.w_Wid; }, 1},
    {"CharacterKind", {u"cn3", u"cn5"}, [](const JGProbe& j) { return j.CurMjs; }, 3,
     [](const JGProbe& j) { return j.w_Mjs; }, 5},
    {"FirstLineZeroStillCounts", {u"lg0", u"lg4"}, [](const JGProbe& j) { return j.CurLGrp; },
     0, [](const JGProbe& j) { return j.w_LGrp; }, 4},
    {"GroupDigitThatIsNotHexadecimalIsZero", {u"lgZ"},
     [](const JGProbe& j) { return j.CurLGrp; }, 0, [](const JGProbe& j) { return j.w_LGrp; },
     0},
    {"GroupWithoutDigitIsZero", {u"lg3", u"lg"}, [](const JGProbe& j) { return j.CurLGrp; }, 3,
     [](const JGProbe& j) { return j.w_LGrp; }, 0},
    {"OnlyOneGroupDigitIsRead", {u"lg12"}, [](const JGProbe& j) { return j.CurLGrp; }, 1,
     [](const JGProbe& j) { return j.w_LGrp; }, 1},
};

INSTANTIATE_TEST_SUITE_P(Attributes, FirstLine, testing::ValuesIn(kFirstCases), CaseName);

// A flag is true until the first line of its kind has come. Each kind needs its own, because with
// a shared flag an "lg" line would keep the first "ly" line from setting the current layer.
TEST(Reader, FirstLineClearsOnlyItsOwnFlag) {
  JGProbe jg;
  jg.ParseTempLine(u"lg3");
  EXPECT_FALSE(jg.w_FlgLGrp);
  EXPECT_TRUE(jg.w_FlgLay);
  EXPECT_TRUE(jg.w_FlgCol);
  EXPECT_TRUE(jg.w_FlgMjs);
}

// A second field is the state of the group or layer just selected. "ly5 3" comes while group 10 is
// current, so its 3 goes to index 165, and the later "lg3" does not move it.
TEST(Reader, LayerStatesGoToTheirTables) {
  JGProbe jg;
  Read(jg, {u"lgA 2", u"ly5 3", u"lg3 7"});
  EXPECT_EQ(jg.LGrpStat[10], 2);
  EXPECT_EQ(jg.LGrpStat[3], 7);
  EXPECT_EQ(jg.LayStat[10 * 16 + 5], 3);
}

// The free colour value outlives a change of colour: only an "lc10" line that carries a value
// replaces it, so the 99 after "lc3" is not stored.
TEST(Reader, FreeColourValueComesOnlyWithColourTen) {
  JGProbe jg;
  jg.ParseTempLine(u"lc10 255");
  EXPECT_EQ(jg.w_Col, 10);
  EXPECT_EQ(jg.w_SlCol, 255);
  jg.ParseTempLine(u"lc10");
  EXPECT_EQ(jg.w_Col, 10);
  EXPECT_EQ(jg.w_SlCol, 255);
  jg.ParseTempLine(u"lc3 99");
  EXPECT_EQ(jg.w_Col, 3);
  EXPECT_EQ(jg.w_SlCol, 255);
}

// The presence of the line sets WidF, not its value, so a width of 0 sets it as well.
TEST(Reader, WidthLineSetsWidF) {
  JGProbe jg;
  EXPECT_FALSE(jg.WidF);
  jg.ParseTempLine(u"lw0");
  EXPECT_TRUE(jg.WidF);
}

TEST(Reader, CharacterKindZeroTakesItsSizesOnlyWithAllFour) {
  JGProbe jg;
  jg.ParseTempLine(u"cn0 2.5 2.5 0.5 3");
  EXPECT_EQ(jg.w_Mjs, 0);
  EXPECT_EQ(jg.w_MjsW, 2.5);
  EXPECT_EQ(jg.w_MjsH, 2.5);
  EXPECT_EQ(jg.w_MjsD, 0.5);
  EXPECT_EQ(jg.w_MjsC, 3);
  EXPECT_EQ(jg.CurMjs, 0);
  EXPECT_EQ(jg.CurMjsW, 2.5);
  EXPECT_EQ(jg.CurMjsC, 3);

  // With one size out of four the kind still becomes 0, but the sizes keep their starting values
  // of 2.0 and 1.
  JGProbe short_;
  short_.ParseTempLine(u"cn0 2.5");
  EXPECT_EQ(short_.w_Mjs, 0);
  EXPECT_EQ(short_.w_MjsW, 2.0);
  EXPECT_EQ(short_.w_MjsC, 1);
  EXPECT_EQ(short_.CurMjsW, 2.0);
}

// The first "cn" line, whatever its kind, fixes the current sizes. Here that is "cn2", which
// brings no sizes, so CurMjsW keeps its starting 2.0 while the "cn0" line changes only the w_
// values.
TEST(Reader, LaterCharacterKindZeroChangesTheStateButNotTheCurrentSizes) {
  JGProbe jg;
  Read(jg, {u"cn2", u"cn0 4 5 6 7"});
  EXPECT_EQ(jg.CurMjs, 2);
  EXPECT_EQ(jg.CurMjsW, 2.0);
  EXPECT_EQ(jg.w_MjsW, 4.0);
  EXPECT_EQ(jg.w_MjsC, 7);
}

// An empty font name does not count as the first font, so the bare "cn$" leaves the place open for
// Gothic. In the last line the quote stands inside the key: it is dropped, and the rest of the
// line stays one field.
TEST(Reader, CurrentFontIsTheFirstNonEmptyFont) {
  JGProbe jg;
  Read(jg, {u"cn$", u"cn$Gothic", u"cn\"$ＭＳ 明朝"});
  EXPECT_EQ(Narrow(jg.CurFont), "Gothic");
  EXPECT_EQ(Narrow(jg.w_Font), "ＭＳ 明朝");
  EXPECT_EQ(jg.w_Mjs, 1);  // a font line is not a character kind
}

TEST(Reader, TextBaseOutsideItsRangeIsZero) {
  const struct {
    std::u16string line;
    int32_t mbs;
  } cases[] = {{u"cc5", 5}, {u"cc8", 8}, {u"cc9", 0}, {u"ccx", 0}, {u"cc", 0}, {u"cc12", 1}};
  for (const auto& c : cases) {
    JGProbe jg;
    // The state starts at a valid nonzero base, so that a 0 afterwards shows that the line reset
    // it and did not merely leave it alone.
    jg.w_Mbs = 4;
    jg.ParseTempLine(c.line);
    EXPECT_EQ(jg.w_Mbs, c.mbs) << Narrow(c.line);
  }
}

// "lc" and "pn" set two separate colours. The point and the mark take 3 from "pn3", while the
// circle still takes 4 from "lc4".
TEST(Reader, PointColourGoesToPointsAndMarks) {
  JGProbe jg;
  Read(jg, {u"lc4", u"pn3", u"pt 1 2", u"pt 1 2 0.5 45 7", u"ci 0 0 1"});
  EXPECT_EQ(jg.w_PtCol, 3);
  EXPECT_EQ(jg.EntPnt[0].att.Col, 3);
  EXPECT_EQ(jg.EntMark[0].att.Col, 3);
  EXPECT_EQ(jg.EntCirc[0].att.Col, 4);
}

TEST(Reader, EntitiesTakeTheDeclaredAttributes) {
  JGProbe jg;
  Read(jg, {u"lg2", u"ly3", u"lc4", u"lt5", u"lw6", u"ci 0 0 1"});
  const TJwwEntAttr& a = jg.EntCirc[0].att;
  EXPECT_EQ(a.IPNo, 0);
  EXPECT_EQ(a.LGrp, 2);
  EXPECT_EQ(a.Lay, 3);
  EXPECT_EQ(a.Col, 4);
  EXPECT_EQ(a.Ltp, 5);
  EXPECT_EQ(a.Wid, 6);
  EXPECT_EQ(a.Attr, 0);
}

// -- Polylines and dimensions -------------------------------------------

TEST(Reader, PolylineNumbersTheSegmentsUntilItCloses) {
  JGProbe jg;
  Read(jg, {u"pl", u"1 1 2 2", u"2 2 3 3", u"#", u"3 3 4 4", u"pl", u"4 4 5 5"});
  ASSERT_EQ(jg.EntLineN, 4);
  EXPECT_EQ(jg.EntLine[0].CrvNo, 1);
  EXPECT_EQ(jg.EntLine[1].CrvNo, 1);
  EXPECT_EQ(jg.EntLine[2].CrvNo, 0);
  EXPECT_EQ(jg.EntLine[3].CrvNo, 2);
}

struct CloseCase {
  std::u16string line;
  bool closes;
};
void PrintTo(const CloseCase& c, std::ostream* os) { PrintLine(c, os); }

class PolylineBetween : public testing::TestWithParam<CloseCase> {};

TEST_P(PolylineBetween, ClosesOnlyOnGroupAttributeAndEntityLines) {
  JGProbe jg;
  // The tested line stands between two segments, and the number of the second shows whether the
  // polyline was still open. The count of 2 also makes sure that the tested line did not become a
  // segment itself.
  Read(jg, {u"pl", u"0 0 1 1", GetParam().line, u"1 1 2 2"});
  ASSERT_EQ(jg.EntLineN, 2);
  EXPECT_EQ(jg.EntLine[1].CrvNo, GetParam().closes ? 0 : 1);
}

// An entity line closes the polyline only if it really makes an entity. "ci 1 2 3 4" has a field
// too many, makes nothing and leaves the polyline open, although its key is that of a circle.
const CloseCase kCloseCases[] = {
    {u"#", true},          {u"lg1", true},
    {u"ly1", true},        {u"lc2", true},        {u"lt2", true},
    {u"lw2", true},        {u"cn$Gothic", true},  {u"cn2", true},
    {u"cc1", true},        {u"pn2", true},        {u"ci 5 5 1", true},
    {u"sl 0 0 1 1", true}, {u"hk 5", false},      {u"z1", false},
    {u"hp1 0 0", false},   {u"hhp3", false},      {u"lgn name", false},
    {u"lyn name", false},  {u"bz", false},        {u"hq", false},
    {u"ci 1 2 3 4", false},
};

INSTANTIATE_TEST_SUITE_P(Groups, PolylineBetween, testing::ValuesIn(kCloseCases));

TEST(Reader, PolylineAndDimensionCloseEachOther) {
  JGProbe jg;
  Read(jg, {u"pl", u"msg"});
  EXPECT_FALSE(jg.w_CrvFl);
  EXPECT_TRUE(jg.w_DimFl);
  jg.ParseTempLine(u"pl");
  EXPECT_TRUE(jg.w_CrvFl);
  EXPECT_FALSE(jg.w_DimFl);
}

// The dimension text of the host's usual dimension: msg, its line, its text.
const std::u16string kDimText = u"cs 0 1 10 1 \"10";

// After "msg" the bare line is held back, and the "cs" text then completes the dimension. Line and
// text become parts of that one entity, so neither is counted among the segments or texts.
TEST(Reader, DimensionIsItsLineAndTheNextCsText) {
  JGProbe jg;
  Read(jg, {u"msg", u"0 0 10 0", kDimText});
  EXPECT_EQ(jg.EntN, 1);
  EXPECT_EQ(jg.EntLineN, 0);
  EXPECT_EQ(jg.EntTextN, 0);
  ASSERT_EQ(jg.EntDimN, 1);
  EXPECT_EQ(jg.EntNo[0].yn, 7);
  const TJwwEntDim& d = jg.EntDim[0];
  EXPECT_EQ(d.lin.x1, 0.0);
  EXPECT_EQ(d.lin.y1, 0.0);
  EXPECT_EQ(d.lin.x2, 10.0);
  EXPECT_EQ(d.lin.y2, 0.0);
  EXPECT_EQ(d.lin.CrvNo, 0);
  EXPECT_EQ(Narrow(d.txt.st), "10");
  EXPECT_EQ(d.txt.no, 2);
  EXPECT_EQ(d.txt.x1, 0.0);
  EXPECT_EQ(d.txt.y1, 1.0);
  EXPECT_EQ(d.txt.x2, 10.0);
  EXPECT_FALSE(jg.w_DimFl);
}

// The second bare line replaces the first, and it carries colour 3 because "lc3" came before it.
// An attribute line between them does not close the dimension, though it would close a polyline.
TEST(Reader, LastBareLineOfAnOpenDimensionIsItsLine) {
  JGProbe jg;
  Read(jg, {u"msg", u"0 0 10 0", u"lc3", u"0 0 20 0", kDimText, u"0 0 5 5"});
  ASSERT_EQ(jg.EntDimN, 1);
  EXPECT_EQ(jg.EntDim[0].lin.x2, 20.0);
  EXPECT_EQ(jg.EntDim[0].lin.att.Col, 3);
  ASSERT_EQ(jg.EntLineN, 1);  // the dimension was closed by its text
}

// No bare line has come, so the dimension takes the line the probe starts with, which ends at x2 =
// 1 and has colour 1.
TEST(Reader, DimensionWithoutALineTakesThePendingOne) {
  JGProbe jg;
  Read(jg, {u"msg", kDimText});
  ASSERT_EQ(jg.EntDimN, 1);
  EXPECT_EQ(jg.EntDim[0].lin.x2, 1.0);
  EXPECT_EQ(jg.EntDim[0].lin.att.Col, 1);
}

// The "ch" text closes the first dimension, so the next bare line is an ordinary segment. The "pl"
// then closes the second, and the segment after it belongs to polyline 1. By the time the "cs"
// text comes no dimension is open.
TEST(Reader, OtherTextOrPolylineClosesTheDimension) {
  JGProbe jg;
  Read(jg, {u"msg", u"ch 0 0 1 0 \"a", u"0 0 5 0", u"msg", u"pl", u"0 0 6 0", kDimText});
  EXPECT_EQ(jg.EntDimN, 0);
  EXPECT_EQ(jg.EntTextN, 2);  // the "cs" text is a text once no dimension is open
  ASSERT_EQ(jg.EntLineN, 2);
  EXPECT_EQ(jg.EntLine[0].CrvNo, 0);
  EXPECT_EQ(jg.EntLine[1].CrvNo, 1);
}

// The bare line uses up flag 1 and point number 4 when it is read. The dimension and its text are
// left with what came afterwards, flag 2 and no point number, and completing the dimension clears
// the pending flags again.
TEST(Reader, DimensionLineAndDimensionTakeTheirOwnPendingAttributes) {
  JGProbe jg;
  Read(jg, {u"msg", u"z1", u"hhp4", u"0 0 10 0", u"z2", kDimText});
  ASSERT_EQ(jg.EntDimN, 1);
  const TJwwEntDim& d = jg.EntDim[0];
  EXPECT_EQ(d.lin.att.Attr, 1);
  EXPECT_EQ(d.lin.att.IPNo, 4);
  EXPECT_EQ(d.att.Attr, 2);
  EXPECT_EQ(d.att.IPNo, 0);
  EXPECT_EQ(d.txt.att.Attr, 2);
  EXPECT_EQ(jg.w_Attr, 0);
}

// -- Indicated points ---------------------------------------------------

struct IndicatedPointCase {
  std::u16string line;
  size_t index;
  double x, y;
  // Comes from what follows the number in the key: 0 for nothing, 1 for "-", 2 for "ln", 3 for
  // "ci" and 4 for "ch".
  int32_t sta;
};
void PrintTo(const IndicatedPointCase& c, std::ostream* os) { PrintLine(c, os); }

class IndicatedPoint : public testing::TestWithParam<IndicatedPointCase> {};

TEST_P(IndicatedPoint, IsStoredWithItsState) {
  JGProbe jg;
  jg.ParseTempLine(GetParam().line);
  EXPECT_EQ(jg.IPointN, 1);
  const TJwwIndPoint& p = jg.IPoints[GetParam().index];
  EXPECT_TRUE(p.flg);
  EXPECT_EQ(p.x, GetParam().x);
  EXPECT_EQ(p.y, GetParam().y);
  EXPECT_EQ(p.sta, GetParam().sta);
  EXPECT_EQ(jg.EntN, 0);
}

// The point's own number is its index in the table, so "hp99" is stored at 99. "hp5 1 2 3" has
// four fields, but the rule for points takes it before it could become a segment.
const IndicatedPointCase kIndicatedPointCases[] = {
    {u"hp1 0 0", 1, 0, 0, 0},     {u"hp2- 5 5", 2, 5, 5, 1},   {u"hp3ln 7 8", 3, 7, 8, 2},
    {u"hp12ci 3 4", 12, 3, 4, 3}, {u"hp4ch 1 -2", 4, 1, -2, 4}, {u"hp99 1.5 2", 99, 1.5, 2, 0},
    {u"hp5 1 2 3", 5, 1, 2, 0},
};

INSTANTIATE_TEST_SUITE_P(Points, IndicatedPoint, testing::ValuesIn(kIndicatedPointCases));

// The cases are numbers on either side of the range, a missing or unreadable number, a negative
// one, and a valid number without its y. The whole table is searched, so that a point stored in a
// wrong place would also be noticed.
TEST(Reader, IndicatedPointOutsideOneToNinetyNineChangesNothing) {
  for (const std::u16string line :
       {u"hp0 1 1", u"hp100 1 1", u"hp 1 1", u"hpx 1 1", u"hp-1 1 1", u"hp1 5"}) {
    JGProbe jg;
    jg.ParseTempLine(line);
    EXPECT_EQ(jg.IPointN, 0) << Narrow(line);
    for (const TJwwIndPoint& p : jg.IPoints) ASSERT_FALSE(p.flg) << Narrow(line);
  }
}

// IPointN counts the lines accepted and not the distinct points: one filled slot gives a count of
// 2 here. To learn which points exist, look at flg.
TEST(Reader, IndicatedPointSentTwiceIsOverwrittenAndCountedTwice) {
  JGProbe jg;
  Read(jg, {u"hp1 0 0", u"hp1 5 6"});
  EXPECT_EQ(jg.IPointN, 2);
  EXPECT_EQ(jg.IPoints[1].x, 5.0);
  EXPECT_EQ(jg.IPoints[1].y, 6.0);
}

// -- Pending entity attributes ------------------------------------------

TEST(Reader, PendingPointNumberGoesToTheNextEntityOnly) {
  const struct {
    std::u16string line;
    int32_t ipno;
  } cases[] = {{u"hhp7", 7}, {u"hhp12ln", 12}, {u"hhp3ci", 3}, {u"hhp5ch", 5}, {u"hhp", 0}};
  for (const auto& c : cases) {
    JGProbe jg;
    Read(jg, {c.line, u"ci 0 0 1", u"ci 0 0 2"});
    ASSERT_EQ(jg.EntCircN, 2);
    EXPECT_EQ(jg.EntCirc[0].att.IPNo, c.ipno) << Narrow(c.line);
    EXPECT_EQ(jg.EntCirc[1].att.IPNo, 0);
  }
}

// "z" with digit n sets the bit of value 2 to the power n - 1. "z1" and "z3" give 1 + 4 = 5, and
// the repeated "z3" changes nothing, where adding would give 9. "z2", "z4" and "z5" give 2 + 8 +
// 16 = 26. Each entity clears the flags for the next.
TEST(Reader, FlagLinesAreCollectedForTheNextEntity) {
  JGProbe jg;
  Read(jg, {u"z1", u"z3", u"z3", u"ci 0 0 1", u"z2", u"z4", u"z5", u"1 1 2 2", u"ci 0 0 2"});
  EXPECT_EQ(jg.EntCirc[0].att.Attr, 5);
  EXPECT_EQ(jg.EntLine[0].att.Attr, 26);
  EXPECT_EQ(jg.EntCirc[1].att.Attr, 0);
}

// A bare segment clears the pending number and flags as other entities do, but it must not close
// the polyline, or a polyline could never hold more than one segment.
TEST(Reader, BareSegmentUsesThePendingValuesButLeavesThePolylineOpen) {
  JGProbe jg;
  Read(jg, {u"pl", u"hhp6", u"z1", u"0 0 1 1", u"1 1 2 2"});
  EXPECT_EQ(jg.EntLine[0].att.IPNo, 6);
  EXPECT_EQ(jg.EntLine[0].att.Attr, 1);
  EXPECT_EQ(jg.EntLine[1].att.IPNo, 0);
  EXPECT_EQ(jg.EntLine[1].CrvNo, 1);
}

// -- Entities -----------------------------------------------------------

TEST(Reader, CircleArcPointMarkAndBlockTakeTheirFields) {
  JGProbe jg;
  Read(jg, {u"ci 1 2 3", u"ci 1 2 3 10 20 0.5 45", u"pt 4 5", u"pt 6 7 0.5 30 9",
            u"BL 8 9 \"door 1"});
  const TJwwEntCircle& c = jg.EntCirc[0];
  EXPECT_EQ(c.cx, 1.0);
  EXPECT_EQ(c.cy, 2.0);
  EXPECT_EQ(c.cr, 3.0);
  const TJwwEntArc& a = jg.EntArc[0];
  EXPECT_EQ(a.sa, 10.0);
  EXPECT_EQ(a.ea, 20.0);
  EXPECT_EQ(a.he, 0.5);
  EXPECT_EQ(a.ka, 45.0);
  EXPECT_EQ(jg.EntPnt[0].px, 4.0);
  EXPECT_EQ(jg.EntPnt[0].py, 5.0);
  const TJwwEntMark& m = jg.EntMark[0];
  EXPECT_EQ(m.px, 6.0);
  EXPECT_EQ(m.bai, 0.5);
  EXPECT_EQ(m.ang, 30.0);
  EXPECT_EQ(m.cod, 9);
  EXPECT_EQ(jg.EntBlk[0].px, 8.0);
  EXPECT_EQ(Narrow(jg.EntBlk[0].nam), "door 1");
  EXPECT_EQ(jg.EntN, 5);
}

TEST(Reader, CircleSolidsTakeFormCodeOrInnerRadiusAndTheFreeColour) {
  JGProbe jg;
  Read(jg, {u"lc10 255", u"sc 1 2 3 1 0.1 0.2 6.28 100", u"se 1 2 3 0.5 0 0 3.14 105",
            u"so 1 2 3 1 0 0 6.28 1.5", u"sg 1 2 3 0.5 0 0 3.14 2.5"});
  // Colour 10 comes from "lc10" and line type 1 is the starting value. The 255 in each record is
  // the value given with "lc10". The four kinds store the same fields up to the last, which is fl
  // for "sc" and "se" and ri for "so" and "sg".
  const TJwwEntAttr att{.Col = 10, .Ltp = 1};
  EXPECT_EQ(jg.EntSldC[0], (TJwwEntSldC{att, 255, 1, 2, 3, 1, 0.1, 0.2, 6.28, 100}));
  EXPECT_EQ(jg.EntSldE[0], (TJwwEntSldC{att, 255, 1, 2, 3, 0.5, 0, 0, 3.14, 105}));
  EXPECT_EQ(jg.EntSldO[0], (TJwwEntSldD{att, 255, 1, 2, 3, 1, 0, 0, 6.28, 1.5}));
  EXPECT_EQ(jg.EntSldG[0], (TJwwEntSldD{att, 255, 1, 2, 3, 0.5, 0, 0, 3.14, 2.5}));
}

// The order of the array is the expectation: the key at index k must give number k, so a key
// cannot be moved without breaking the test.
TEST(Reader, TextKeysGiveTheirNumbers) {
  const std::u16string keys[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                 u"cp", u"ct", u"ck", u"cz", u"c2"};
  JGProbe jg;
  for (const std::u16string& key : keys) jg.ParseTempLine(key + u" 0 0 1 0 \"t");
  ASSERT_EQ(jg.EntTextN, 10);
  for (int32_t k = 0; k < 10; ++k) EXPECT_EQ(jg.EntText[static_cast<size_t>(k)].no, k);
}

// Kind 3 picks the third value of each host line: width 3, height 13, spacing 0.3 and colour 6.
// That colour replaces the 2 declared by "lc2".
TEST(Reader, TextOfAHostCharacterKindTakesItsSizesAndColour) {
  JGProbe jg;
  Read(jg, {u"hcw 1 2 3 4 5 6 7 8 9 10", u"hch 11 12 13 14 15 16 17 18 19 20",
            u"hcd 0 0 0.3 0 0 0 0 0 0 0", u"hcc 1 1 6 1 1 1 1 1 1 1", u"lc2", u"cn3", u"cc4",
            u"cn$Mincho", u"ch 10 20 5 0 \"寸法"});
  EXPECT_EQ(jg.EntText[0], (TJwwEntText{.att = {.Col = 6, .Ltp = 1}, .no = 0, .cc = 4, .cn = 3,
                                        .mw = 3, .mh = 13, .md = 0.3,
                                        .x1 = 10, .y1 = 20, .x2 = 5, .y2 = 0,
                                        .fo = SharedText(u"Mincho"), .st = u"寸法"}));
}

// The fourth value of "cn0" becomes the colour of the text. Without a font line the text carries
// the name of the starting font, checked at the end.
TEST(Reader, TextOfAFreeCharacterSizeTakesTheDeclaredSize) {
  JGProbe jg;
  Read(jg, {u"cn0 1.5 2.5 0.5 6", u"ch 0 0 1 0 \"a", u"cn11", u"ch 0 0 1 0 \"b"});
  const TJwwEntText& a = jg.EntText[0];
  EXPECT_EQ(a.cn, 0);
  EXPECT_EQ(a.mw, 1.5);
  EXPECT_EQ(a.mh, 2.5);
  EXPECT_EQ(a.md, 0.5);
  EXPECT_EQ(a.att.Col, 6);
  EXPECT_EQ(jg.EntText[1].cn, 11);  // outside the host's kinds: the free size again
  EXPECT_EQ(jg.EntText[1].mw, 1.5);
  EXPECT_EQ(Narrow(a.fo), "<ＭＳ ゴシック>");
}

// -- Straight-edged solids ----------------------------------------------

struct SolidCase {
  const char* name;
  std::u16string line;
  int32_t yn;
  std::vector<double> corners;  // x1 y1 x2 y2 ...
};

// Finds the solid by asking which table holds one and takes the four-corner table when the other
// two do not. It may therefore be called only after a line that made exactly one straight-edged
// solid.
std::vector<double> StoredCorners(const JGProbe& jg) {
  if (jg.EntSld2N == 1) {
    const TJwwEntSld2& s = jg.EntSld2[0];
    return {s.x1, s.y1, s.x2, s.y2};
  }
  if (jg.EntSld3N == 1) {
    const TJwwEntSld3& s = jg.EntSld3[0];
    return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
  }
  const TJwwEntSld4& s = jg.EntSld4[0];
  return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
}

class SolidCorners : public testing::TestWithParam<SolidCase> {};

TEST_P(SolidCorners, AreFoldedSoThatNoneRepeats) {
  JGProbe jg;
  jg.ParseTempLine(GetParam().line);
  ASSERT_EQ(jg.EntN, 1);
  EXPECT_EQ(jg.EntNo[0].yn, GetParam().yn);
  EXPECT_EQ(StoredCorners(jg), GetParam().corners);
}

// Two corners are equal if each coordinate differs by at most 1e-12, the limit included. Of four
// corners a repeated one is dropped and the order of the others kept: 0 0, 5 0, 5 5, 0 0 becomes a
// triangle. Two kinds of repeat stay: a solid given with two equal points, and three corners whose
// first and last are equal.
const SolidCase kSolidCases[] = {
    {"TwoPoints", u"sl 0 0 5 5", 9, {0, 0, 5, 5}},
    {"TwoPointsEvenIfEqual", u"sl 1 1 1 1", 9, {1, 1, 1, 1}},
    {"ThreeFirstTwoEqual", u"sl 1 1 1 1 5 5", 9, {1, 1, 5, 5}},
    {"ThreeLastTwoEqual", u"sl 0 0 5 5 5 5", 9, {0, 0, 5, 5}},
    {"ThreeDistinct", u"sl 0 0 5 0 5 5", 10, {0, 0, 5, 0, 5, 5}},
    {"ThreeFirstAndLastEqualAreKept", u"sl 0 0 5 0 0 0", 10, {0, 0, 5, 0, 0, 0}},
    {"FourFirstThreeEqual", u"sl 0 0 0 0 0 0 5 5", 9, {0, 0, 5, 5}},
    {"FourLastThreeEqual", u"sl 0 0 5 5 5 5 5 5", 9, {0, 0, 5, 5}},
    {"FourTwoPairs", u"sl 0 0 0 0 5 5 5 5", 9, {0, 0, 5, 5}},
    {"FourLastRepeatsFirst", u"sl 0 0 5 0 5 5 0 0", 10, {0, 0, 5, 0, 5, 5}},
    {"FourLastRepeatsSecond", u"sl 0 0 5 0 5 5 5 0", 10, {0, 0, 5, 0, 5, 5}},
    {"FourThirdRepeatsSecond", u"sl 0 0 5 0 5 0 0 5", 10, {0, 0, 5, 0, 0, 5}},
    {"FourThirdRepeatsFirst", u"sl 0 0 5 0 0 0 0 5", 10, {0, 0, 5, 0, 0, 5}},
    {"FourSecondRepeatsFirst", u"sl 0 0 0 0 5 0 5 5", 10, {0, 0, 5, 0, 5, 5}},
    {"FourDistinct", u"sl 0 0 5 0 5 5 0 5", 11, {0, 0, 5, 0, 5, 5, 0, 5}},
    {"WithinToleranceIsEqual", u"sl 0 0 1e-13 -1e-13 5 5", 9, {0, 0, 5, 5}},
    {"AtToleranceIsEqual", u"sl 0 0 1e-12 0 5 5", 9, {0, 0, 5, 5}},
    {"BeyondToleranceIsDistinct", u"sl 0 0 1e-11 0 5 5", 10, {0, 0, 1e-11, 0, 5, 5}},
};

INSTANTIATE_TEST_SUITE_P(Solids, SolidCorners, testing::ValuesIn(kSolidCases), CaseName);

// A solid closes the polyline and uses up the flags like other entities, so the segment after it
// has curve number 0 and no flags.
TEST(Reader, SolidsTakeTheFreeColourAndCloseThePendingState) {
  JGProbe jg;
  Read(jg, {u"lc10 65280", u"z3", u"pl", u"sl 0 0 5 0 5 5 0 5", u"0 0 1 1"});
  EXPECT_EQ(jg.EntSld4[0].Color, 65280);
  EXPECT_EQ(jg.EntSld4[0].att.Attr, 4);
  EXPECT_EQ(jg.EntLine[0].CrvNo, 0);
  EXPECT_EQ(jg.EntLine[0].att.Attr, 0);
}

// -- Request files ------------------------------------------------------

constexpr char16_t kJapaneseRequest[] =
    u"lgn 壁\r\nlyn\"通り芯 A\r\nch 0 0 1 0 \"寸法\r\nhp1 1 2\r\n";

// GoogleTest builds a new fixture object for each test, so each has its own folder_. A test has to
// call Write before Open, unless it is about a file that is not there.
class RequestFile : public testing::Test {
 protected:
  std::filesystem::path file() const { return folder_ / "JWC_TEMP.TXT"; }
  bool Open(JGProbe& jg) const { return jg.OpenTempFile(file().u16string()); }
  void Write(const std::string& bytes) const { WriteBytes(file(), bytes); }

  // The Japanese request read back from any of the encodings.
  static void ExpectJapaneseRequest(const JGProbe& jg) {
    EXPECT_EQ(Narrow(jg.LGrpName[0]), " 壁");
    EXPECT_EQ(Narrow(jg.LayName[0]), "通り芯 A");
    // An ASSERT in a helper leaves only the helper, not the test that called it, and it compiles
    // only because the helper returns void.
    ASSERT_EQ(jg.EntTextN, 1);
    EXPECT_EQ(Narrow(jg.EntText[0].st), "寸法");
    EXPECT_TRUE(jg.IPoints[1].flg);
    EXPECT_EQ(jg.IPoints[1].y, 2.0);
  }

 private:
  ScratchFolder folder_;
};

// The Japanese request in one encoding, and whether reading it sets MojiCode.
struct EncodingCase {
  const char* name;
  // A function and not a string, so that the conversions run within the test and not while the
  // static table is being initialised.
  std::string (*bytes)();
  bool mojiCode;
};

void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

// RequestFile already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class JapaneseRequest : public RequestFile, public testing::WithParamInterface<EncodingCase> {};

TEST_P(JapaneseRequest, ReadsAlikeInEachEncoding) {
  Write(GetParam().bytes());
  JGProbe jg;
  EXPECT_TRUE(Open(jg));
  EXPECT_EQ(jg.MojiCode, GetParam().mojiCode);
  ExpectJapaneseRequest(jg);
}

// MojiCode tells only that the file was UTF-8 with its signature. The UTF-16 and Shift-JIS files
// give the same text but leave it false.
const EncodingCase kEncodingCases[] = {
    {"Utf8WithSignatureSetsMojiCode",
     [] { return "\xEF\xBB\xBF" + Utf16ToUtf8(kJapaneseRequest); }, true},
    {"Utf16LittleEndian", [] { return Utf16Bytes(kJapaneseRequest, false); }, false},
    {"Utf16BigEndian", [] { return Utf16Bytes(kJapaneseRequest, true); }, false},
    {"ShiftJisBytes",
     [] {
       return std::string(
           "lgn \x95\xC7\r\n"
           "lyn\"\x92\xCA\x82\xE8\x90\x63 A\r\n"
           "ch 0 0 1 0 \"\x90\xA1\x96\x40\r\n"
           "hp1 1 2\r\n");
     },
     false},
};
INSTANTIATE_TEST_SUITE_P(Encodings, JapaneseRequest, testing::ValuesIn(kEncodingCases), CaseName);

// Without a signature the bytes are taken to be in the ANSI code page, so the name is garbled,
// while the "hp1" line, being plain ASCII, is still read. The expected text gets a space in front
// because the name follows the key unquoted.
TEST_F(RequestFile, Utf8WithoutSignatureIsReadInTheAnsiCodePage) {
  const std::string wall = Utf16ToUtf8(u"壁");
  Write("lgn " + wall + "\r\nhp1 1 2\r\n");
  JGProbe jg;
  EXPECT_TRUE(Open(jg));
  EXPECT_FALSE(jg.MojiCode);
  std::u16string asAnsi = AnsiToUtf16(wall);
  asAnsi.insert(asAnsi.begin(), u' ');
  EXPECT_EQ(jg.LGrpName[0], asAnsi);
  EXPECT_NE(jg.LGrpName[0], u" 壁");
  EXPECT_TRUE(jg.IPoints[1].flg);
}

// Covers a lone \r, a lone \n, \r\n, an empty line and a last line with no line end. The count of
// 3 shows that the empty line does no harm and that the last line is not lost.
TEST_F(RequestFile, EveryLineEndEndsALine) {
  Write("hk 30\rhp1 1 2\nhp2 3 4\r\n\r\nhp3 5 6");
  JGProbe jg;
  EXPECT_TRUE(Open(jg));
  EXPECT_EQ(jg.Jikukaku, 30.0);
  EXPECT_EQ(jg.IPointN, 3);
  EXPECT_EQ(jg.IPoints[3].y, 6.0);
}

TEST_F(RequestFile, ReadsTheTypicalRequest) {
  Write("hk 0\r\nlg2\r\nly3\r\nlc5\r\nlw2\r\nhp1 10 10\r\nhp2 15 10\r\npl\r\n0 0 1 0\r\n"
        "1 0 1 1\r\n#\r\nlg0\r\nci 3 3 1\r\n");
  JGProbe jg;
  EXPECT_TRUE(Open(jg));
  // The first "lg" line fixes the current group at 2, although "lg0" comes later. The circle takes
  // group 0 from that later line but keeps layer 3, since no other "ly" line follows.
  EXPECT_EQ(jg.CurLGrp, 2);
  EXPECT_EQ(jg.CurLay, 3);
  EXPECT_EQ(jg.CurCol, 5);
  EXPECT_EQ(jg.CurWid, 2);
  EXPECT_TRUE(jg.WidF);
  EXPECT_EQ(jg.IPoints[2].x, 15.0);
  EXPECT_EQ(jg.EntN, 3);
  EXPECT_EQ(jg.EntLine[1].CrvNo, 1);
  EXPECT_EQ(jg.EntCirc[0].att.LGrp, 0);
  EXPECT_EQ(jg.EntCirc[0].att.Lay, 3);
}

TEST_F(RequestFile, MissingFileLeavesTheDefaults) {
  JGProbe jg;
  // Set beforehand, so that the check after Open shows that the flag is reset even when the file
  // cannot be read.
  jg.MojiCode = true;
  EXPECT_FALSE(Open(jg));
  EXPECT_FALSE(jg.MojiCode);
  EXPECT_EQ(jg.EntN, 0);
  EXPECT_EQ(jg.IPointN, 0);
  EXPECT_EQ(jg.CurCol, 1);
}

// A path that exists but is no file has to be reported as a failure. It must not pass for an empty
// file, which counts as read.
TEST_F(RequestFile, DirectoryNamedLikeTheFileLeavesTheDefaults) {
  std::filesystem::create_directory(file());
  JGProbe jg;
  EXPECT_FALSE(Open(jg));
  EXPECT_FALSE(jg.MojiCode);
  EXPECT_EQ(jg.EntN, 0);
  EXPECT_EQ(jg.IPointN, 0);
}

TEST_F(RequestFile, EmptyFileIsReadAndChangesNothing) {
  Write("");
  JGProbe jg;
  EXPECT_TRUE(Open(jg));
  EXPECT_EQ(jg.EntN, 0);
  EXPECT_EQ(jg.ZumenXsize, 1189.0);
}

}  // namespace
