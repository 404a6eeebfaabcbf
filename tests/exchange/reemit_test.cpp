// Re-emitting the whole drawing: each kind's attribute steps and entity
// lines, the overrides, polyline grouping, and cancellation by Escape.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "conversions/keys.h"
#include "exchange/case_name.h"
#include "exchange/entity_flags.h"
#include "exchange/probe.h"

namespace {

using Lines = std::vector<std::u16string>;

// Compares whole lines, never prefixes: "lc10" does not match "lc10 65280". The override table
// relies on this to tell the colour line of a pen from that of a solid.
bool Contains(const Lines& lines, const std::u16string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The entities' own attributes: group 2, layer 5, colour 3, line type 2,
// width 7, flag z1.
const TJwwEntAttr kOwn{0, 2, 5, 3, 2, 7, 1};

// Every test starts with the keyboard replaced by a key that is never down
// and puts the keyboard back at the end.
class Reemit : public testing::Test {
 protected:
  Reemit() {
    SetEscKeySource([] { return false; });
    jg.WidF = true;  // the host sent widths, so they are sent back
  }
  ~Reemit() override { SetEscKeySource({}); }

  // Text settings that every text and dimension of these tests is built with.
  void UseFreeCharacterKind() {
    // Kind 0 carries its own sizes, so they travel in the cn0 line. The colour 6 given here does
    // not show up there: the expected "cn0 2.5 3.5 0.5 3" ends in 3, the colour of kOwn, with
    // which the entity is built.
    jg.A_Mjs(0, 2.5, 3.5, 0.5, 6, 0);
    jg.A_Mbs(4);
    jg.A_Font(u"ＭＳ 明朝");
  }

  JGProbe jg;
};

// -- One entity of each kind, with its own attributes --

using Builder = void (*)(JGProbe&);

// One row per entity kind. The rows are also indexed by KindBit, so their order is part of the
// contract between the two tables.
struct ReemitKindCase {
  const char* name;
  // A plain function pointer, so the lambdas in the tables must not capture anything; what they
  // build has to come from constants such as kOwn.
  Builder build;
  Lines lines;  // between the attribute lines that every kind sends and the closing ones
};

// A case shows as its name in the test list and in failures.
void PrintTo(const ReemitKindCase& c, std::ostream* os) { *os << c.name; }

class ReemitKind : public Reemit, public testing::WithParamInterface<ReemitKindCase> {};

// Compares the complete output, so a surplus line or a changed order fails as well as a missing
// one. The host's layer is still group 0, layer 0 here, while kOwn lies on 2 and 5; that is why
// each run ends with lg0 and ly0.
TEST_P(ReemitKind, WritesItsAttributesThenItself) {
  UseFreeCharacterKind();
  GetParam().build(jg);
  jg.S_Init();
  // -1 in each of the eight places means no override, so the entity goes out with its own
  // attributes.
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  Lines expected{u"lg2", u"ly5"};
  expected.insert(expected.end(), GetParam().lines.begin(), GetParam().lines.end());
  expected.insert(expected.end(), {u"lg0", u"ly0"});
  EXPECT_EQ(jg.Lines(), expected);
}

// The rows show which attribute steps a kind takes. Points and marks send their colour as pn
// instead of lc and have no line type. Among the solids just the two-point and the ellipse solid
// send a width. A text puts its colour into the cn0 line, and a dimension sends both pen and text
// attributes. The flag z1 comes after the attributes, directly before the entity's own lines. The
// 5 in the dimension's text is the length of its line from 0 0 to 3 4.
const ReemitKindCase kReemitKindCases[] = {
    {"Line", [](JGProbe& j) { j.A_Line(kOwn, 0, 0, 1, 0); },
     {u"lc3", u"lt2", u"lw7", u"z1", u"0 0 1 0"}},
    {"Circle", [](JGProbe& j) { j.A_Circle(kOwn, 1, 2, 3); },
     {u"lc3", u"lt2", u"lw7", u"z1", u"ci 1 2 3"}},
    {"Arc", [](JGProbe& j) { j.A_Arc(kOwn, 1, 2, 3, 0.5, 1.5, 0.8, 0.25); },
     {u"lc3", u"lt2", u"lw7", u"z1", u"ci 1 2 3 0.5 1.5 0.8 0.25"}},
    {"Text", [](JGProbe& j) { j.A_Text(kOwn, 4, 1, 2, 3, 0, u"文字 列"); },
     {u"cn0 2.5 3.5 0.5 3", u"cc4", u"cn\"$ＭＳ 明朝", u"z1", u"co 1 2 3 0 \"文字 列"}},
    {"Point", [](JGProbe& j) { j.A_Ten(kOwn, 1, 2); }, {u"pn3", u"lw7", u"z1", u"pt 1 2"}},
    {"Mark", [](JGProbe& j) { j.A_Mark(kOwn, 1, 2, 0.5, 45, 3); },
     {u"pn3", u"lw7", u"z1", u"pt 1 2 0.5 45 3"}},
    {"Dimension", [](JGProbe& j) { j.A_Dim(kOwn, 0, 0, 3, 4, 0, 1, 1, 0, u""); },
     {u"lc3", u"lt2", u"lw7", u"cn0 2.5 3.5 0.5 3", u"cc4", u"cn\"$ＭＳ 明朝", u"z1", u"msg",
      u"0 0 3 4", u"cs 0 1 1 0 \"5"}},
    {"Solid2", [](JGProbe& j) { j.A_Solid2(kOwn, 0, 0, 1, 1); },
     {u"lc3", u"lw7", u"z1", u"sl 0 0 1 1"}},
    {"Solid3", [](JGProbe& j) { j.A_Solid3(kOwn, 0, 0, 1, 0, 1, 1); },
     {u"lc3", u"z1", u"sl 0 0 1 0 1 1"}},
    {"Solid4", [](JGProbe& j) { j.A_Solid4(kOwn, 0, 0, 1, 0, 1, 1, 0, 1); },
     {u"lc3", u"z1", u"sl 0 0 1 0 1 1 0 1"}},
    {"CircleSolid", [](JGProbe& j) { j.A_SolidC(kOwn, 1, 2, 5, 1, 0, 0, 3, 100); },
     {u"lc3", u"z1", u"sc 1 2 5 1 0 0 3 100"}},
    {"EllipseSolid", [](JGProbe& j) { j.A_SolidD(kOwn, 1, 2, 5, 0.5, 0, 0, 3, 0); },
     {u"lc3", u"lw7", u"z1", u"se 1 2 5 0.5 0 0 3 0"}},
    {"RingSolidO", [](JGProbe& j) { j.A_SolidO(kOwn, 1, 2, 5, 1, 0, 0, 3, 2); },
     {u"lc3", u"z1", u"so 1 2 5 1 0 0 3 2"}},
    {"RingSolidG", [](JGProbe& j) { j.A_SolidG(kOwn, 1, 2, 5, 1, 0, 0, 3, 2); },
     {u"lc3", u"z1", u"sg 1 2 5 1 0 0 3 2"}},
};
INSTANTIATE_TEST_SUITE_P(EachKind, ReemitKind, testing::ValuesIn(kReemitKindCases), CaseName);

// -- Overrides --

// One bit per entity of the table above, in its order.
enum KindBit : unsigned {
  // Bit k stands for row k of kReemitKindCases, which the test reads back with a shift. A row
  // inserted in the middle of that table shifts the meaning of each later bit, so both must be
  // changed together.
  kLine = 1u << 0, kCircle = 1u << 1, kArc = 1u << 2, kText = 1u << 3, kPoint = 1u << 4,
  kMark = 1u << 5, kDim = 1u << 6, kSld2 = 1u << 7, kSld3 = 1u << 8, kSld4 = 1u << 9,
  kSldC = 1u << 10, kSldE = 1u << 11, kSldO = 1u << 12, kSldG = 1u << 13,
};
constexpr unsigned kSolids = kSld2 | kSld3 | kSld4 | kSldC | kSldE | kSldO | kSldG;
// The kinds that send lc, lt and lw together. Dimensions are here and also in the text cases,
// because they have a line and a text.
constexpr unsigned kPens = kLine | kCircle | kArc | kDim;
// Fourteen ones for the fourteen rows. If a row is added without widening this, its bit is 0 and
// the test expects the override not to reach the new kind.
constexpr unsigned kAllKinds = (1u << 14) - 1;

// An override, the line it must produce and the kinds that must produce it.
struct OverrideCase {
  const char* name;
  // In order: layer group, layer, colour, line type, width, text colour, text base, and the free
  // colour that goes with colour 10 on solids.
  std::array<int, 8> a;     // a1 .. a8
  const char16_t* line;     // written for exactly the kinds below
  const char16_t* replaced; // the entity's own line it stands for, or null
  unsigned kinds;
};

void PrintTo(const OverrideCase& c, std::ostream* os) { *os << c.name; }

class Overrides : public Reemit, public testing::WithParamInterface<OverrideCase> {};

// Checks both directions: a kind whose bit is set must write the line, and a kind whose bit is
// clear must not. The second half catches an override that leaks into a kind it does not belong
// to.
TEST_P(Overrides, ApplyToTheirKindsOnly) {
  const OverrideCase& c = GetParam();
  for (size_t k = 0; k < std::size(kReemitKindCases); ++k) {
    SCOPED_TRACE(kReemitKindCases[k].name);
    // A fresh object for each kind, because the output buffer and the current attributes carry
    // over from one run to the next; a line written for one kind could otherwise pass for
    // another's.
    JGProbe one;
    one.WidF = true;
    one.A_Mjs(0, 2.5, 3.5, 0.5, 6, 0);
    one.A_Mbs(4);
    kReemitKindCases[k].build(one);
    one.S_Init();
    one.S_EntAll(c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.a[5], c.a[6], c.a[7]);
    const Lines lines = one.Lines();
    // For k = 3, the text row, this tests bit 3, which is kText.
    const bool applies = (c.kinds >> k) & 1u;
    EXPECT_EQ(Contains(lines, c.line), applies);
    // Without this a run that sent the override and the entity's own value would still pass. The
    // pointer is null in the rows where the expected line is itself the entity's own.
    if (applies && c.replaced != nullptr) {
      EXPECT_FALSE(Contains(lines, c.replaced));
    }
  }
}

// Values out of range fall into two groups. Group 16 and layer -5 count as no override, so lg2 and
// ly5 stay. Width 40000 and text base 9 do replace the own value, but with 0, giving lw0 and cc0.
// With a3 = 10 and a8 = 65280 solids write "lc10 65280", whereas pens write a bare "lc10", as the
// colour value travels with solids.
const OverrideCase kOverrideCases[] = {
    {"LayerGroup", {1, -1, -1, -1, -1, -1, -1, -1}, u"lg1", u"lg2", kAllKinds},
    {"LayerGroupOutOfRangeKeepsTheOwn", {16, -1, -1, -1, -1, -1, -1, -1}, u"lg2", nullptr,
     kAllKinds},
    {"Layer", {-1, 3, -1, -1, -1, -1, -1, -1}, u"ly3", u"ly5", kAllKinds},
    {"LayerNegativeKeepsTheOwn", {-1, -5, -1, -1, -1, -1, -1, -1}, u"ly5", nullptr, kAllKinds},
    {"ColourOfLinesAndSolids", {-1, -1, 4, -1, -1, -1, -1, -1}, u"lc4", u"lc3",
     kPens | kSolids},
    {"ColourOfPointsAndMarks", {-1, -1, 4, -1, -1, -1, -1, -1}, u"pn4", u"pn3", kPoint | kMark},
    {"FreeColourOfSolids", {-1, -1, 10, -1, -1, -1, -1, 65280}, u"lc10 65280", u"lc3", kSolids},
    {"FreeColourCodeOfLines", {-1, -1, 10, -1, -1, -1, -1, 65280}, u"lc10", u"lc3", kPens},
    {"LineType", {-1, -1, -1, 6, -1, -1, -1, -1}, u"lt6", u"lt2", kPens},
    {"Width", {-1, -1, -1, -1, 11, -1, -1, -1}, u"lw11", u"lw7",
     kPens | kPoint | kMark | kSld2 | kSldE},
    {"WidthOutOfRangeIsSentAsZero", {-1, -1, -1, -1, 40000, -1, -1, -1}, u"lw0", u"lw7",
     kPens | kPoint | kMark | kSld2 | kSldE},
    {"TextColourSendsTheSizes", {-1, -1, -1, -1, -1, 5, -1, -1}, u"cn0 2.5 3.5 0.5 5",
     u"cn0 2.5 3.5 0.5 3", kText | kDim},
    {"TextBase", {-1, -1, -1, -1, -1, -1, 6, -1}, u"cc6", u"cc4", kText | kDim},
    {"TextBaseOutOfRangeIsSentAsZero", {-1, -1, -1, -1, -1, -1, 9, -1}, u"cc0", u"cc4",
     kText | kDim},
};
INSTANTIATE_TEST_SUITE_P(EachOverride, Overrides, testing::ValuesIn(kOverrideCases), CaseName);

struct SolidColourCase {
  const char* name;
  Builder build;
};

void PrintTo(const SolidColourCase& c, std::ostream* os) { *os << c.name; }

class SolidColours : public Reemit, public testing::WithParamInterface<SolidColourCase> {
 protected:
  // Builds one solid under the free colour 255 and returns what a run with the given colour
  // overrides writes. The colour is set before the solid is built; that is where the 255 of the
  // expectations comes from.
  Lines Emit(int a3, int a8) {
    JGProbe one;
    one.A_SCol(255);
    GetParam().build(one);
    one.S_Init();
    one.S_EntAll(-1, -1, a3, -1, -1, -1, -1, a8);
    return one.Lines();
  }
};

// With no colour override the solid keeps its own 255, and the 0 passed as a8 is ignored. With a3
// = 10 the value in a8 takes its place.
TEST_P(SolidColours, FreeColourTravelsWithTheSolid) {
  EXPECT_TRUE(Contains(Emit(-1, 0), u"lc10 255"));
  EXPECT_TRUE(Contains(Emit(10, 65280), u"lc10 65280"));
  // A coded colour wins over the free one: with a3 = 3 the solid goes out as a plain lc3, and
  // neither a8 nor its own 255 is sent.
  const Lines coded = Emit(3, 65280);
  EXPECT_TRUE(Contains(coded, u"lc3"));
  EXPECT_FALSE(Contains(coded, u"lc10 255"));
}

// Colour 10 is the code that goes with a free colour value. Group, layer, width and flags are 0
// and the line type is 1, so a solid built with it sends lw0 when widths are on and no z line.
constexpr TJwwEntAttr kFree{0, 0, 0, 10, 1, 0, 0};

// The two ring kinds use radius 5 with 2 as last argument, because a ring whose last value is 0 or
// equals the radius is dropped when written, as the cases RingOfNoInnerRadius and RingOfNoWidth
// show.
INSTANTIATE_TEST_SUITE_P(
    EachSolid, SolidColours,
    testing::Values(
        SolidColourCase{"Solid2", [](JGProbe& j) { j.A_Solid2(kFree, 0, 0, 1, 1); }},
        SolidColourCase{"Solid3", [](JGProbe& j) { j.A_Solid3(kFree, 0, 0, 1, 0, 1, 1); }},
        SolidColourCase{"Solid4", [](JGProbe& j) { j.A_Solid4(kFree, 0, 0, 1, 0, 1, 1, 0, 1); }},
        SolidColourCase{"CircleSolid",
                        [](JGProbe& j) { j.A_SolidC(kFree, 0, 0, 1, 1, 0, 0, 1, 0); }},
        SolidColourCase{"EllipseSolid",
                        [](JGProbe& j) { j.A_SolidD(kFree, 0, 0, 1, 1, 0, 0, 1, 0); }},
        SolidColourCase{"RingSolidO",
                        [](JGProbe& j) { j.A_SolidO(kFree, 0, 0, 5, 1, 0, 0, 1, 2); }},
        SolidColourCase{"RingSolidG",
                        [](JGProbe& j) { j.A_SolidG(kFree, 0, 0, 5, 1, 0, 0, 1, 2); }}), CaseName);

// The second solid shares each attribute with the first, including the colour value 255, so it
// adds nothing but its sl line. The closing lg0 and ly0 are missing for the same reason: they are
// already current.
TEST_F(Reemit, ACurrentFreeColourIsNotRepeated) {
  jg.A_SCol(255);
  jg.A_Solid2(kFree, 0, 0, 1, 1);
  jg.A_Solid2(kFree, 2, 2, 3, 3);
  jg.S_Init();
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(jg.Lines(), (Lines{u"lg0", u"ly0", u"lc10 255", u"lw0", u"sl 0 0 1 1",
                               u"sl 2 2 3 3"}));
}

// A bare "cn3" has no field for a colour, so an overridden text colour forces the long cn0 form.
// Its sizes 4.5 5.5 0.5 are those of entry 3 in Mojisyu, not the 1 1 0 handed to A_Mjs, and the
// entry's colour 6 gives way to the override 5.
TEST_F(Reemit, TextColourOverrideUsesTheFreeKindWhateverTheOwnKind) {
  jg.Mojisyu[3] = MojisyuEntry{4.5, 5.5, 0.5, 6};
  jg.A_Mjs(3, 1, 1, 0, 1, 0);
  jg.A_Text(0, 0, 0, 1, 0, u"A");
  jg.S_Init();
  jg.S_EntAll(-1, -1, -1, -1, -1, 5, -1, -1);
  EXPECT_TRUE(Contains(jg.Lines(), u"cn0 4.5 5.5 0.5 5"));
  EXPECT_FALSE(Contains(jg.Lines(), u"cn3"));
}

// The counterpart of the test above: without a text colour override the number alone is enough,
// and no sizes are sent.
TEST_F(Reemit, AKindOfTheHostsTableIsSentByNumber) {
  jg.A_Mjs(3, 1, 1, 0, 1, 0);
  jg.A_Text(0, 0, 0, 1, 0, u"A");
  jg.S_Init();
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(jg.Lines(), (Lines{u"lg0", u"ly0", u"cn3", u"cc0", u"cn\"$<ＭＳ ゴシック>",
                               u"ch 0 0 1 0 \"A"}));
}

// -- The whole run --

TEST_F(Reemit, EmptyModelSendsOnlyTheHostsLayer) {
  // Values other than 0, so the closing lines show that they come from the host's layer. Layer 10
  // is written as the single digit A.
  jg.CurLGrp = 3;
  jg.CurLay = 10;
  jg.S_Init();
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(jg.Lines(), (Lines{u"lg3", u"lyA"}));
  // There is no S_Init between the runs, so the buffer keeps its lines and the attributes sent
  // before still count as current.
  jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(jg.Lines(), (Lines{u"lg3", u"lyA"}));  // already current: nothing more
}

// Unlike the attribute lines, bz is not held back when it was sent before: each of the two runs
// writes it, hence the count of 2 in the shared buffer.
TEST_F(Reemit, DrawingFlagComesFirst) {
  jg.Zusun = true;
  jg.A_Circle(0, 0, 1);
  jg.S_Init();
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  const Lines lines = jg.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), u"bz");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), u"bz"), 2);
}

TEST_F(Reemit, BlocksAndUnknownKindsAreNeverWritten) {
  // Entries registered by hand: kind 8 with a block record behind it, then 0 and 16, for which no
  // entity is added. They write no attribute lines either; otherwise the block's kOwn would bring
  // lg2 and ly5 into the output.
  jg.RegisterEntNo(8, 0);
  AppendListItem(jg.EntBlk, jg.EntBlkN) = TJwwEntBlk{kOwn, 1, 2, u"部品"};
  jg.RegisterEntNo(0, 0);
  jg.RegisterEntNo(16, 0);
  jg.S_Init();
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(jg.Lines(), (Lines{u"lg0", u"ly0"}));
  jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(jg.Lines(), (Lines{u"lg0", u"ly0"}));
}

// Attributes are sent before the entity itself turns out to have nothing to write, so lg2 to lw7
// remain. The flag z1 must go with the entity: a reader holds a flag for the next entity it meets,
// and a stray one would mark the wrong entity.
TEST_F(Reemit, ADegenerateEntityLeavesItsAttributeLinesButNotItsFlags) {
  jg.A_Line(kOwn, 0, 0, 1, 0);
  jg.EntLine[0].x2 = 0;  // made degenerate after it was built
  jg.S_Init();
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(jg.Lines(), (Lines{u"lg2", u"ly5", u"lc3", u"lt2", u"lw7", u"lg0", u"ly0"}));
}

// -- Flags stay with their own entity --

// A request read line by line, written back whole, and the answer read again.
struct FlagsCase {
  const char* name;
  std::vector<std::u16string> request;
  bool grouped;  // S_EntAllp instead of S_EntAll
  Lines answer;
  // Flag zn is bit n-1, so z1 to z4 read back as 1, 2, 4 and 8. In
  // WrittenEntitiesBetweenDroppedOnes the circle with z2 and the solid with z4 survive, which
  // gives {2, 8}.
  std::vector<int32_t> flags;  // of each entity read back from the answer
};

void PrintTo(const FlagsCase& c, std::ostream* os) { *os << c.name; }

class FlagsOfDroppedEntities : public Reemit, public testing::WithParamInterface<FlagsCase> {};

TEST_P(FlagsOfDroppedEntities, GoWithTheirEntity) {
  const FlagsCase& c = GetParam();
  JGProbe sent;
  // Feeds the request through the line parser directly, with no file involved. Degenerate entities
  // still get into the model this way; they are dropped on writing, which is why their attribute
  // lines appear in the answers.
  for (const std::u16string& line : c.request) sent.ParseTempLine(line);
  sent.S_Init();
  if (c.grouped) {
    sent.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  } else {
    sent.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  }
  EXPECT_EQ(sent.Lines(), c.answer);

  // A second object, so that the entities and flags checked below can only come from the answer
  // and not from the request.
  JGProbe back;
  for (const std::u16string& line : sent.Lines()) back.ParseTempLine(line);
  std::vector<int32_t> flags;
  for (int32_t i = 0; i < back.EntN; ++i) {
    flags.push_back(EntityFlags(back, back.EntNo[static_cast<size_t>(i)]));
  }
  EXPECT_EQ(flags, c.flags);
  EXPECT_EQ(back.w_Attr, 0);  // no flag is left waiting for an entity
}

// Each dropped entity carries the flags z1 and z5 and is followed by a line
// of no flags, whose own lines come after the attribute lines the dropped
// entity left.
const FlagsCase kFlagsCases[] = {
    {"LineOfNoLength", {u"z1", u"0 0 0 0", u"1 1 2 2"}, false,
     {u"lg0", u"ly0", u"lc1", u"lt1", u"1 1 2 2"}, {0}},
    {"CircleOfNoRadius", {u"z1", u"z5", u"ci 1 2 0", u"1 1 2 2"}, false,
     {u"lg0", u"ly0", u"lc1", u"lt1", u"1 1 2 2"}, {0}},
    {"FlatArc", {u"z1", u"z5", u"ci 1 2 3 0 1 0 0", u"1 1 2 2"}, false,
     {u"lg0", u"ly0", u"lc1", u"lt1", u"1 1 2 2"}, {0}},
    {"BlankText", {u"i 0 0", u"z5", u"ch 0 0 3 0 ", u"i 0 0 10"}, false,
     {u"lg0", u"ly0", u"cn1", u"cc0", u"cn\"$<ＭＳ ゴシック>", u"lc1", u"lt1", u"0 0 0 10"}, {0}},
    {"TextWithoutDirection", {u"z1", u"z5", u"ch 1 1 0 0 \"A", u"1 1 2 2"}, false,
     {u"lg0", u"ly0", u"cn1", u"cc0", u"cn\"$<ＭＳ ゴシック>", u"lc1", u"lt1", u"1 1 2 2"}, {0}},
    {"DimensionOfNoLength",
     {u"z1", u"z5", u"msg", u"1 1 1 1", u"cs 0 0 1 0 \"A", u"1 1 2 2"}, false,
     {u"lg0", u"ly0", u"lc1", u"lt1", u"cn1", u"cc0", u"cn\"$<ＭＳ ゴシック>", u"1 1 2 2"}, {0}},
    {"DimensionTextWithoutDirection",
     {u"msg", u"z1", u"z5", u"0 0 3 4", u"cs 0 0 0 0 \"A", u"1 1 2 2"}, false,
     {u"lg0", u"ly0", u"lc1", u"lt1", u"cn1", u"cc0", u"cn\"$<ＭＳ ゴシック>", u"1 1 2 2"}, {0}},
    {"TwoPointSolidOfCloseCorners", {u"z1", u"z5", u"sl 0 0 5e-11 0", u"1 1 2 2"}, false,
     {u"lg0", u"ly0", u"lc1", u"lt1", u"1 1 2 2"}, {0}},
    {"ThreePointSolidOfTwoCorners", {u"z1", u"z5", u"sl 0 0 1 1 5e-11 0", u"1 1 2 2"}, false,
     {u"lg0", u"ly0", u"lc1", u"lt1", u"1 1 2 2"}, {0}},
    {"FourPointSolidWithACollapsedDiagonal",
     {u"z1", u"z5", u"sl 0 0 1 0 5e-11 0 0 1", u"1 1 2 2"}, false,
     {u"lg0", u"ly0", u"lc1", u"lt1", u"1 1 2 2"}, {0}},
    {"CircleSolidOfAnUnknownForm", {u"z1", u"z5", u"sc 0 0 5 1 0 0 3 1", u"1 1 2 2"}, false,
     {u"lg0", u"ly0", u"lc1", u"lt1", u"1 1 2 2"}, {0}},
    {"EllipseSolidOfForm5", {u"z1", u"z5", u"se 0 0 5 1 0 0 3 5", u"1 1 2 2"}, false,
     {u"lg0", u"ly0", u"lc1", u"lt1", u"1 1 2 2"}, {0}},
    {"RingOfNoWidth", {u"z1", u"z5", u"so 0 0 5 1 0 0 3 5", u"1 1 2 2"}, false,
     {u"lg0", u"ly0", u"lc1", u"lt1", u"1 1 2 2"}, {0}},
    {"RingOfNoInnerRadius", {u"z1", u"z5", u"sg 0 0 5 1 0 0 3 0", u"1 1 2 2"}, false,
     {u"lg0", u"ly0", u"lc1", u"lt1", u"1 1 2 2"}, {0}},
    {"Block", {u"z1", u"z5", u"BL 5 5 部品", u"1 1 2 2"}, false,
     {u"lg0", u"ly0", u"lc1", u"lt1", u"1 1 2 2"}, {0}},
    {"TheNextKeepsItsOwnFlags", {u"z1", u"z5", u"ci 1 2 0", u"z2", u"1 1 2 2"}, false,
     {u"lg0", u"ly0", u"lc1", u"lt1", u"z2", u"1 1 2 2"}, {2}},
    {"TheLastEntityLeavesNoFlagBehind", {u"z3", u"1 1 2 2", u"z1", u"ci 0 0 0"}, false,
     {u"lg0", u"ly0", u"lc1", u"lt1", u"z3", u"1 1 2 2"}, {4}},
    {"WrittenEntitiesBetweenDroppedOnes",
     {u"z1", u"ci 0 0 0", u"z2", u"ci 0 0 1", u"z3", u"sl 0 0 0 0", u"z4", u"sl 0 0 1 1"}, false,
     {u"lg0", u"ly0", u"lc1", u"lt1", u"z2", u"ci 0 0 1", u"z4", u"sl 0 0 1 1"}, {2, 8}},
    {"DroppedLineOfAPolyline", {u"pl", u"z1", u"0 0 0 0", u"1 1 2 2", u"#"}, true,
     {u"lg0", u"ly0", u"lc1", u"lt1", u"pl", u"1 1 2 2", u"#"}, {0}},
    {"DroppedLastLineOfAPolyline", {u"pl", u"z2", u"1 1 2 2", u"z1", u"2 2 2 2", u"#"}, true,
     {u"lg0", u"ly0", u"lc1", u"lt1", u"pl", u"z2", u"1 1 2 2", u"#"}, {2}},
};
// The last two rows run grouped: a line dropped at the start or the end of a polyline takes its
// flag with it but leaves the pl and # around the remaining line in place.
INSTANTIATE_TEST_SUITE_P(EachDroppedKind, FlagsOfDroppedEntities, testing::ValuesIn(kFlagsCases),
                         CaseName);

// -- An answer read back as a request is answered the same --

struct FixedPointCase {
  const char* name;
  std::vector<std::u16string> request;
  Lines answer;
};

void PrintTo(const FixedPointCase& c, std::ostream* os) { *os << c.name; }

class AnswerReadBack : public Reemit, public testing::WithParamInterface<FixedPointCase> {
 protected:
  // Takes the object by reference, so that the caller can look at the records it holds after the
  // answer has been written.
  static Lines Answer(JGProbe& j, const std::vector<std::u16string>& request) {
    for (const std::u16string& line : request) j.ParseTempLine(line);
    j.S_Init();
    j.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    return j.Lines();
  }
};

// The request may hold things that the answer words differently, such as cn11 or an empty font, so
// the first object's records are not compared. From the first answer on, nothing may change any
// more: the second object must answer with the very lines it read, and the third must hold the
// same texts as the second.
TEST_P(AnswerReadBack, GivesTheSameRecordsAndTheSameAnswer) {
  JGProbe first, second, third;
  const Lines answer = Answer(first, GetParam().request);
  EXPECT_EQ(answer, GetParam().answer);
  EXPECT_EQ(Answer(second, answer), answer);
  Answer(third, second.Lines());
  // Stops the test here when the counts differ, since the loop indexes both lists by the second's
  // count.
  ASSERT_EQ(third.EntTextN, second.EntTextN);
  for (int32_t i = 0; i < second.EntTextN; ++i) {
    EXPECT_EQ(third.EntText[static_cast<size_t>(i)], second.EntText[static_cast<size_t>(i)]);
  }
}

// A text with an empty font sends no font line. After a named font it therefore goes out under
// that one, as B does after Arial; at the start the first named font is sent ahead of it. The name
// <> is written out as the host's default font in angle brackets. Character kinds 11 and -2 are
// ignored and leave the kind in force: cn1 at the start, cn3 after a cn3.
const FixedPointCase kFixedPointCases[] = {
    {"EmptyFontAfterTheDefaultOne",
     {u"ch 0 0 1 0 \"A", u"cn\"$", u"ch 0 1 1 0 \"B"},
     {u"lg0", u"ly0", u"cn1", u"cc0", u"cn\"$<ＭＳ ゴシック>", u"ch 0 0 1 0 \"A",
      u"ch 0 1 1 0 \"B"}},
    {"EmptyFontBeforeANamedOne",
     {u"cn\"$", u"ch 0 0 1 0 \"A", u"cn\"$ＭＳ 明朝", u"ch 0 1 1 0 \"B"},
     {u"lg0", u"ly0", u"cn1", u"cc0", u"cn\"$ＭＳ 明朝", u"ch 0 0 1 0 \"A", u"ch 0 1 1 0 \"B"}},
    {"EmptyFontBetweenNamedOnes",
     {u"cn\"$Arial", u"ch 0 0 1 0 \"A", u"cn\"$", u"ch 0 1 1 0 \"B", u"cn\"$ＭＳ 明朝",
      u"ch 0 2 1 0 \"C"},
     {u"lg0", u"ly0", u"cn1", u"cc0", u"cn\"$Arial", u"ch 0 0 1 0 \"A", u"ch 0 1 1 0 \"B",
      u"cn\"$ＭＳ 明朝", u"ch 0 2 1 0 \"C"}},
    {"AngleBracketsAsTheHostsFont",
     {u"cn\"$<>", u"cn\"$Arial", u"ch 0 0 1 0 \"A", u"cn\"$<>", u"ch 0 1 1 0 \"B"},
     {u"lg0", u"ly0", u"cn1", u"cc0", u"cn\"$Arial", u"ch 0 0 1 0 \"A",
      u"cn\"$<ＭＳ ゴシック>", u"ch 0 1 1 0 \"B"}},
    {"CharacterKindBeyondTen", {u"cn11", u"ch 0 0 1 0 \"A"},
     {u"lg0", u"ly0", u"cn1", u"cc0", u"cn\"$<ＭＳ ゴシック>", u"ch 0 0 1 0 \"A"}},
    {"NegativeCharacterKind", {u"cn-2", u"ch 0 0 1 0 \"A"},
     {u"lg0", u"ly0", u"cn1", u"cc0", u"cn\"$<ＭＳ ゴシック>", u"ch 0 0 1 0 \"A"}},
    {"CharacterKindBeyondTenAfterTheHostsKind", {u"cn3", u"cn11", u"ch 0 0 1 0 \"A"},
     {u"lg0", u"ly0", u"cn3", u"cc0", u"cn\"$<ＭＳ ゴシック>", u"ch 0 0 1 0 \"A"}},
};
INSTANTIATE_TEST_SUITE_P(Requests, AnswerReadBack, testing::ValuesIn(kFixedPointCases), CaseName);

// Uses the grouped run, which goes over the model several times and picks polyline lines by CrvNo.
// It may not use up or reset these numbers, or a second run would write something else.
TEST_F(Reemit, LeavesTheModelAsItWas) {
  jg.A_Line(0, 0, 1, 0);
  jg.A_Circle(0, 0, 1);
  jg.EntLine[0].CrvNo = 1;
  jg.S_Init();
  jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(jg.EntN, 2);
  EXPECT_EQ(jg.EntLine[0].CrvNo, 1);
  EXPECT_EQ(jg.EntNo[0].yn, 1);
}

// -- Polylines --

class Polylines : public Reemit {
 protected:
  // Without widths from the host no lw lines are sent, which keeps the expected lists below
  // shorter.
  Polylines() { jg.WidF = false; }
  // A line from (i, 0) to (i, 1), so each line shows its own number.
  void Line(int i, int crvNo, const TJwwEntAttr& att = TJwwEntAttr{0, 0, 0, 1, 1, 0, 0}) {
    jg.A_Line(att, i, 0, i, 1);
    // A_Line is given no polyline number, so it is written into the record just appended, the last
    // of the EntLineN valid ones.
    jg.EntLine[static_cast<size_t>(jg.EntLineN) - 1].CrvNo = crvNo;
  }
  void Circle(int i) { jg.A_Circle(i, 0, 1); }
  Lines EmitGrouped() {
    jg.S_Init();
    jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    return jg.Lines();
  }
};

TEST_F(Polylines, ComeAfterEverythingElseEachInOneGroup) {
  Line(0, 2);
  Circle(1);
  Circle(2);
  Circle(3);
  Line(4, 2);
  Circle(5);
  Line(6, 0);
  Circle(7);
  Circle(8);
  Line(9, 2);
  EXPECT_EQ(EmitGrouped(),
            (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"ci 1 0 1", u"ci 2 0 1", u"ci 3 0 1",
                   u"ci 5 0 1", u"6 0 6 1", u"ci 7 0 1", u"ci 8 0 1", u"pl", u"0 0 0 1",
                   u"4 0 4 1", u"9 0 9 1", u"#"}));
}

TEST_F(Polylines, ASingleLineIsStillAGroup) {
  Line(0, 1);
  EXPECT_EQ(EmitGrouped(), (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"pl", u"0 0 0 1", u"#"}));
}

TEST_F(Polylines, AreWrittenInTheOrderOfTheirNumbers) {
  Line(0, 2);
  Line(1, 1);
  Line(2, 2);
  Line(3, 1);
  Line(4, -1);  // no polyline
  EXPECT_EQ(EmitGrouped(), (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"4 0 4 1", u"pl", u"1 0 1 1",
                                  u"3 0 3 1", u"#", u"pl", u"0 0 0 1", u"2 0 2 1", u"#"}));
}

// The first line's attributes precede pl, but its flag follows it, directly before the line the
// flag belongs to. The second line differs in colour alone, so lc4 is sent inside the group. The
// host's layer returns after the closing #.
TEST_F(Polylines, AttributesBeforeTheGroupFlagsAndChangesInside) {
  Line(0, 1, TJwwEntAttr{0, 2, 5, 3, 1, 0, 1});
  Line(1, 1, TJwwEntAttr{0, 2, 5, 4, 1, 0, 0});
  EXPECT_EQ(EmitGrouped(), (Lines{u"lg2", u"ly5", u"lc3", u"lt1", u"pl", u"z1", u"0 0 0 1",
                                  u"lc4", u"1 0 1 1", u"#", u"lg0", u"ly0"}));
}

// The ungrouped run pays no attention to CrvNo: same model order, no pl and no #.
TEST_F(Polylines, AreSingleLinesWithoutGrouping) {
  Line(0, 1);
  Line(1, 1);
  jg.S_Init();
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(jg.Lines(), (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"0 0 0 1", u"1 0 1 1"}));
}

// The highest number is 3, and numbers 1 and 2 are passed over without leaving an empty pl and #
// pair.
TEST_F(Polylines, NumbersThatNoLineCarriesWriteNothing) {
  Line(0, 3);
  Line(1, 3);
  EXPECT_EQ(EmitGrouped(),
            (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"pl", u"0 0 0 1", u"1 0 1 1", u"#"}));
}

// -- Cancellation --

// A key that is down from its `pressAt`-th poll on; counts every poll.
class CountingKey {
 public:
  // Installs itself as the key source, which then holds a pointer to this object. The source must
  // not be polled once the object is gone, so a test that goes on after that has to set another
  // source first.
  explicit CountingKey(int pressAt) : pressAt_(pressAt) {
    // Counts before comparing, so pressAt 1 means down at the very first poll. The tests that only
    // count pass 1 << 30, which is never reached.
    SetEscKeySource([this] { return ++polls_ >= pressAt_; });
  }
  int polls() const { return polls_; }

 private:
  int pressAt_;
  int polls_ = 0;
};

class Cancel : public Reemit {
 protected:
  // Alternates circles at even and lines at odd positions; 250 entities thus hold 125 lines. They
  // lie on group 2, layer 5, so the closing lg1 and ly2 of a cancelled run cannot be mistaken for
  // theirs.
  void Model(int entities) {
    for (int i = 0; i < entities; ++i) {
      if (i % 2 == 0) {
        jg.A_Circle(kOwn, i, 0, 1);
      } else {
        jg.A_Line(kOwn, i, 0, i, 1);
      }
    }
  }
  void Start() {
    // Makes the run write bz first, so the tests also show that this line is discarded.
    jg.Zusun = true;
    jg.CurLGrp = 1;
    jg.CurLay = 2;
    jg.S_Init();
    jg.S_LGrp(1);  // lines sent before the run are discarded too
    jg.S_Col(5, 0);
  }
};

// The key is asked before the first entity and not again once it was down. S_LGrp(1) had already
// sent lg1, yet the closing lines contain it again: the discard also forgets which attributes were
// current.
TEST_F(Cancel, EscapeHeldAtTheStartLeavesOnlyTheClosingLayer) {
  Model(10);
  Start();
  CountingKey key(1);
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(jg.Lines(), (Lines{u"lg1", u"ly2"}));
  EXPECT_EQ(key.polls(), 1);
}

// After a cancel in the first pass the pass over the polylines must not begin; it would poll again
// and write the group of EntLine[0].
TEST_F(Cancel, EscapeHeldAtTheStartOfTheGroupedRun) {
  Model(10);
  jg.EntLine[0].CrvNo = 1;
  Start();
  CountingKey key(1);
  jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(jg.Lines(), (Lines{u"lg1", u"ly2"}));
  EXPECT_EQ(key.polls(), 1);
}

TEST_F(Cancel, EscapeAfterSomeHundredEntitiesDiscardsWhatWasWritten) {
  Model(1000);
  Start();
  // The polls fall on entities 0, 100, 200 and 300, so the fourth is the first to see the key
  // down.
  CountingKey key(4);  // down at entity 300
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(jg.Lines(), (Lines{u"lg1", u"ly2"}));
  EXPECT_EQ(key.polls(), 4);
  // Cancelling discards output, not the model.
  EXPECT_EQ(jg.EntN, 1000);
}

TEST_F(Cancel, EscapeBeforeASecondPolylineDiscardsTheFirst) {
  Model(250);
  for (int k = 0; k < jg.EntLineN; ++k) jg.EntLine[static_cast<size_t>(k)].CrvNo = 1 + k % 2;
  Start();
  // Entities 0, 100 and 200 take the first three polls. The fourth, before number 1, lets that
  // polyline be written; the fifth, before number 2, cancels and must take the finished group away
  // as well.
  CountingKey key(5);  // three polls in the first pass, then one per polyline number
  jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(jg.Lines(), (Lines{u"lg1", u"ly2"}));
  EXPECT_EQ(key.polls(), 5);
}

TEST_F(Cancel, TheKeyIsPolledEveryHundredEntities) {
  Model(1001);
  jg.S_Init();
  CountingKey key(1 << 30);
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  // Polls at 0, 100 and so on up to 1000: the 1001st entity is what brings the count from 10 to
  // 11.
  EXPECT_EQ(key.polls(), 11);
}

TEST_F(Cancel, TheGroupedRunPollsAlsoOncePerPolylineNumber) {
  Model(250);
  jg.EntLine[0].CrvNo = 2;
  jg.EntLine[7].CrvNo = 5;
  jg.S_Init();
  CountingKey key(1 << 30);
  jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  // Three polls for entities 0, 100 and 200, then one for each number from 1 to 5, the highest in
  // use, even though just 2 and 5 have lines.
  EXPECT_EQ(key.polls(), 3 + 5);
  // Counts up to t_MemN, the end of the valid lines, rather than to the end of the buffer.
  EXPECT_EQ(std::count(jg.t_Mem.begin(), jg.t_Mem.begin() + jg.t_MemN, u"pl"), 2);
}

// Group 1, layer 2 and colour 3 are sent, then discarded by a cancelled run. The closing lg0 and
// ly0 are the first lines the host will see, and the repeated colour 3 must be sent again as lc3
// instead of being held back as current.
TEST_F(Cancel, SuppressionStartsAfreshAfterADiscard) {
  Model(2);
  jg.S_Init();
  jg.S_LGrp(1);
  jg.S_Lay(2);
  jg.S_Col(3, 0);
  {
    // Lives in a scope of its own, so the source that points to it is replaced right after.
    CountingKey key(1);
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  }
  SetEscKeySource([] { return false; });
  // The discarded lines told the host nothing, so nothing may be left out.
  jg.S_Col(3, 0);
  EXPECT_EQ(jg.Lines(), (Lines{u"lg0", u"ly0", u"lc3"}));
}

}  // namespace
