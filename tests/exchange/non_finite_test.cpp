// No host line may carry a number that does not read back as a finite one:
// every command, and the re-emission of the whole model, writes nothing for
// an entity with such a value.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "conversions/keys.h"
#include "exchange/case_name.h"
#include "exchange/probe.h"

namespace {

using Lines = std::vector<std::u16string>;
using Values = std::array<double, 9>;

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The largest double is finite and still unwritable: at 15 significant digits it becomes
// 1.79769313486232E308, which is above the true maximum of about 1.7976931348623157E308 and so
// does not read back as a finite number.
const double kUnwritable[] = {std::numeric_limits<double>::quiet_NaN(), kInf, -kInf, kMax, -kMax};

// One command (or builder) with the number of its real arguments, called
// with arguments that draw something.
struct EntityCase {
  const char* name;
  // Only the first `count` values are replaced by unwritable ones, so this has to match the values
  // that `call` uses and stay within the 9 places of Values. The places after them are 0.
  int count;
  Values drawable;
  // A plain function pointer, so the lambdas in the tables cannot capture anything. Arguments that
  // are not under test, such as a mark code or a text, are fixed inside them.
  void (*call)(JGProbe&, const Values&);
};

void PrintTo(const EntityCase& c, std::ostream* os) { *os << c.name; }
// Searches the finished lines for the spelling of a bad number. "INF" also matches "-INF", and the
// rounded maximum also matches its negative. The search is case-sensitive, so the lower-case keys
// and the text "a" of the cases cannot match by accident.
bool CarriesAnUnwritableNumber(const Lines& lines) {
  for (const std::u16string& line : lines) {
    for (const char16_t* bad : {u"NAN", u"INF", u"1.79769313486232E308"})
      if (line.find(bad) != std::u16string::npos) return true;
  }
  return false;
}

// Each row has to draw something with its own values, or the test stops before trying the bad
// ones. The dimension passes an empty text so that the length worked out from a bad coordinate is
// covered too.
const EntityCase kCommandCases[] = {
    {"Line", 4, {0, 0, 3, 4}, [](JGProbe& j, const Values& v) { j.S_Line(v[0], v[1], v[2], v[3]); }},
    {"Point", 2, {1, 2}, [](JGProbe& j, const Values& v) { j.S_Ten(v[0], v[1]); }},
    {"Mark", 4, {1, 2, 1, 0},
     [](JGProbe& j, const Values& v) { j.S_Mark(v[0], v[1], v[2], v[3], 1); }},
    {"Circle", 3, {0, 0, 5}, [](JGProbe& j, const Values& v) { j.S_Circle(v[0], v[1], v[2]); }},
    {"Arc", 7, {0, 0, 5, 0, 1, 1, 0},
     [](JGProbe& j, const Values& v) { j.S_Arc(v[0], v[1], v[2], v[3], v[4], v[5], v[6]); }},
    {"Text", 4, {0, 0, 1, 0},
     [](JGProbe& j, const Values& v) { j.S_Text(0, v[0], v[1], v[2], v[3], u"a"); }},
    {"Dimension", 8, {0, 0, 3, 4, 0, 1, 1, 0},
     [](JGProbe& j, const Values& v) {
       j.S_Dim(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], u"");
     }},
    {"Solid2", 4, {0, 0, 1, 1},
     [](JGProbe& j, const Values& v) { j.S_Solid2(v[0], v[1], v[2], v[3]); }},
    {"Solid3", 6, {0, 0, 1, 0, 0, 1},
     [](JGProbe& j, const Values& v) { j.S_Solid3(v[0], v[1], v[2], v[3], v[4], v[5]); }},
    {"Solid4", 8, {0, 0, 1, 0, 1, 1, 0, 1},
     [](JGProbe& j, const Values& v) {
       j.S_Solid4(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
     }},
    {"SolidC", 7, {0, 0, 5, 1, 0, 0, 1},
     [](JGProbe& j, const Values& v) { j.S_SolidC(v[0], v[1], v[2], v[3], v[4], v[5], v[6], 0); }},
    {"SolidD", 7, {0, 0, 5, 1, 0, 0, 1},
     [](JGProbe& j, const Values& v) { j.S_SolidD(v[0], v[1], v[2], v[3], v[4], v[5], v[6], 0); }},
    {"SolidO", 8, {0, 0, 5, 1, 0, 0, 1, 2},
     [](JGProbe& j, const Values& v) {
       j.S_SolidO(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
     }},
    {"SolidG", 8, {0, 0, 5, 1, 0, 0, 1, 2},
     [](JGProbe& j, const Values& v) {
       j.S_SolidG(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
     }},
    {"FreeCharacterSize", 3, {2.5, 2.5, 0},
     [](JGProbe& j, const Values& v) { j.S_Mjs(0, v[0], v[1], v[2], 1, 0); }},
    {"Area", 4, {0, 0, 1, 1},
     [](JGProbe& j, const Values& v) {
       // S_Area takes no arguments and works from these members, so they have to be set before the
       // call.
       j.AreaX1 = v[0], j.AreaY1 = v[1], j.AreaX2 = v[2], j.AreaY2 = v[3];
       j.S_Area();
     }},
};

class Commands : public testing::TestWithParam<EntityCase> {};

TEST_P(Commands, WriteNothingForAnUnwritableNumberInAnyPlace) {
  const EntityCase& c = GetParam();
  {
    // A control run: without it, a command that wrote nothing for good values either would pass
    // the checks below.
    JGProbe jg;
    jg.S_Init();
    c.call(jg, c.drawable);
    ASSERT_FALSE(jg.Lines().empty()) << "the drawable arguments must draw";
  }
  for (int i = 0; i < c.count; ++i) {
    for (double bad : kUnwritable) {
      // Each pair of place and bad value gets a new probe, 4 times 5 or 20 for a line, so that no
      // output or state carries over from one to the next.
      JGProbe jg;
      jg.S_Init();
      Values v = c.drawable;
      v[static_cast<size_t>(i)] = bad;
      c.call(jg, v);
      // Nothing at all may be written, not even part of an entity: a dimension must not leave its
      // "msg" behind. This also relies on S_Init writing no line of its own.
      EXPECT_EQ(jg.Lines(), Lines{}) << "argument " << i << " = " << bad;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, Commands, testing::ValuesIn(kCommandCases), CaseName);

// These calls fill the model, and the output is checked only after the model is written back. A
// builder may therefore refuse a bad value or store it; both satisfy the test.
const EntityCase kBuilderCases[] = {
    {"Line", 4, {0, 0, 3, 4}, [](JGProbe& j, const Values& v) { j.A_Line(v[0], v[1], v[2], v[3]); }},
    {"Point", 2, {1, 2}, [](JGProbe& j, const Values& v) { j.A_Ten(v[0], v[1]); }},
    {"Mark", 4, {1, 2, 1, 0},
     [](JGProbe& j, const Values& v) { j.A_Mark(v[0], v[1], v[2], v[3], 1); }},
    {"Circle", 3, {0, 0, 5}, [](JGProbe& j, const Values& v) { j.A_Circle(v[0], v[1], v[2]); }},
    {"Arc", 7, {0, 0, 5, 0, 1, 1, 0},
     [](JGProbe& j, const Values& v) { j.A_Arc(v[0], v[1], v[2], v[3], v[4], v[5], v[6]); }},
    {"Text", 4, {0, 0, 1, 0},
     [](JGProbe& j, const Values& v) { j.A_Text(0, v[0], v[1], v[2], v[3], u"a"); }},
    {"Dimension", 8, {0, 0, 3, 4, 0, 1, 1, 0},
     [](JGProbe& j, const Values& v) {
       j.A_Dim(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], u"");
     }},
    {"Solid4", 8, {0, 0, 1, 0, 1, 1, 0, 1},
     [](JGProbe& j, const Values& v) {
       j.A_Solid4(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
     }},
    {"SolidC", 7, {0, 0, 5, 1, 0, 0, 1},
     [](JGProbe& j, const Values& v) { j.A_SolidC(v[0], v[1], v[2], v[3], v[4], v[5], v[6], 0); }},
    {"SolidO", 8, {0, 0, 5, 1, 0, 0, 1, 2},
     [](JGProbe& j, const Values& v) {
       j.A_SolidO(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
     }},
    {"CharacterSizeOfAText", 3, {2.5, 2.5, 0},
     [](JGProbe& j, const Values& v) {
       // The size is set first so that the text is built under it. The text's own numbers are
       // finite, so a bad number in the output can come only from the size.
       j.A_Mjs(0, v[0], v[1], v[2], 1, 0);
       j.A_Text(0, 0, 0, 1, 0, u"a");
     }},
};

class Reemission : public testing::TestWithParam<EntityCase> {
 protected:
  // The key source outlives the probes, so the fixture sets one that reports no key press, which
  // keeps the keyboard out of the result, and its destructor puts an empty one back for the tests
  // that follow.
  Reemission() { SetEscKeySource([] { return false; }); }
  ~Reemission() override { SetEscKeySource({}); }
};

// Whatever a builder stores, re-emitting the model, with and without
// grouped polylines, never hands the host such a number.
TEST_P(Reemission, NeverWritesAnUnwritableNumber) {
  const EntityCase& c = GetParam();
  for (int i = 0; i < c.count; ++i) {
    for (double bad : kUnwritable) {
      for (bool grouped : {false, true}) {
        JGProbe jg;
        Values v = c.drawable;
        v[static_cast<size_t>(i)] = bad;
        c.call(jg, v);
        // S_Init comes after the builder and leaves the stored entities in place, so the
        // re-emission below still finds them.
        jg.S_Init();
        if (grouped) {
          jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
        } else {
          jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
        }
        // This is weaker than the check in Commands: other lines may be written, as long as none
        // of them holds a bad number.
        EXPECT_FALSE(CarriesAnUnwritableNumber(jg.Lines())) << "argument " << i << " = " << bad;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, Reemission, testing::ValuesIn(kBuilderCases), CaseName);

// Squaring 3e200 gives 9e400, beyond a double's range, yet the length has to come out as 5E200, so
// a plain root of the sum of squares would fail here. The last call has writable ends, but their
// distance of 3e308 is itself out of range, so its "msg" and measured line must be missing too.
TEST(DimensionLength, OfCoordinatesWhoseSquaresOverflowIsStillANumber) {
  JGProbe jg;
  jg.S_Init();
  jg.S_Dim(0, 0, 3e200, 4e200, 0, 0, 1, 0, u"");
  jg.S_Dim(-1e300, 0, 1e300, 0, 0, 0, 1, 0, u"");
  // Beyond the range of a Double: no dimension at all.
  jg.S_Dim(-1.5e308, 0, 1.5e308, 0, 0, 0, 1, 0, u"");
  EXPECT_EQ(jg.Lines(), (Lines{u"msg", u"0 0 3E200 4E200", u"cs 0 0 1 0 \"5E200", u"msg",
                               u"-1E300 0 1E300 0", u"cs 0 0 1 0 \"2E300"}));
}

}  // namespace
