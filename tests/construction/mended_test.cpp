// Inputs that no method produces but that hand-edited settings or extreme
// numbers can give: the host never receives a flood of pieces, an infinity or
// a NaN, and such a shape is not remembered.
#include <limits>
#include <string>
#include <vector>

#include "solids_fixture.h"
#include "turns.h"
#include "exchange/case_name.h"

namespace {

// Puts extreme numbers into the remembered values, the page texts or the points, calls one CSolid
// method and reads the lines left in the exchange object. The tests on a remembered extent set pda
// and give no points, so the centre is 0 0 and the other values are the defaults. The table of
// overflows goes through one shared test: points, arrange step, snapshot, act step, then a check
// that no line was written and the snapshot still holds.
TEST_F(SolidsTest, HugeRememberedExtentGivesOneTurnOfQuarters) {
  solids.pda = 1e300;
  const RememberedShape before = RememberedOf(solids);
  solids.CSolid6b();
  EXPECT_EQ(Lines(), (std::vector<std::u16string>{
                         u"sc 0 0 100 1 0 0 1.5707963267949 -1",
                         u"sc 0 0 100 1 0 1.5707963267949 1.5707963267949 -1",
                         u"sc 0 0 100 1 0 3.14159265358979 1.5707963267949 -1",
                         u"sc 0 0 100 1 0 4.71238898038469 1.5707963267949 -1"}));
  EXPECT_EQ(RememberedOf(solids), before);
}

TEST_F(SolidsTest, HugeNegativeRememberedExtentGivesOneTurnBackwards) {
  // The extent is first held to -2pi. Its magnitude is four quarters, which counts as five pieces,
  // so each is -2pi / 5 = -1.2566 and the last starts at -5.0265.
  solids.pda = -1e300;
  solids.CSolid6b();
  // A negative turn is counted by the magnitude rule, which gives it a fifth piece.
  EXPECT_EQ(Lines(), (std::vector<std::u16string>{
                         u"sc 0 0 100 1 0 0 -1.25663706143592 -1",
                         u"sc 0 0 100 1 0 -1.25663706143592 -1.25663706143592 -1",
                         u"sc 0 0 100 1 0 -2.51327412287183 -1.25663706143592 -1",
                         u"sc 0 0 100 1 0 -3.76991118430775 -1.25663706143592 -1",
                         u"sc 0 0 100 1 0 -5.02654824574367 -1.25663706143592 -1"}));
}

TEST_F(SolidsTest, RememberedExtentWithinATurnIsSplitAsItIs) {
  // This is within a turn, so nothing is cut off. A magnitude of exactly one quarter already
  // counts as two pieces when negative, hence two of -pi / 4.
  solids.pda = -kPi / 2;
  solids.CSolid6b();
  EXPECT_EQ(Lines(), (std::vector<std::u16string>{
                         u"sc 0 0 100 1 0 0 -0.785398163397448 -1",
                         u"sc 0 0 100 1 0 -0.785398163397448 -0.785398163397448 -1"}));
}

struct NonFiniteCase {
  const char* name;
  PointList points;
  void (*arrange)(TestSolids&);
  void (*act)(TestSolids&);
};

void PrintTo(const NonFiniteCase& c, std::ostream* os) { *os << c.name; }

void TinyXHugeY(SolidPage& page) {
  page.FlatnessMode = false;
  page.XRadius = u"2e-10";
  page.YRadius = u"1e300";  // a flatness of 5e309 overflows
  page.Inner = u"1e-10";
}

constexpr double kInf = std::numeric_limits<double>::infinity();

const NonFiniteCase kNonFinite[] = {
    {"page_flatness_overflows_closed", {{0, 0}}, [](TestSolids& s) { TinyXHugeY(s.full); },
     [](TestSolids& s) { s.CSolid1f(); }},
    {"page_flatness_overflows_pieces", {{0, 0}}, [](TestSolids& s) { TinyXHugeY(s.arc); },
     [](TestSolids& s) { s.CSolid6f(); }},
    {"page_flatness_overflows_sector", {{0, 0}},
     [](TestSolids& s) {
       // The inner radius of 1e-10 set by the helper is itself too small for a ring. At 1.5e-10 it
       // lies between that limit and the radius of 2e-10, so only the flatness can refuse the
       // sector.
       TinyXHugeY(s.arc);
       s.arc.Inner = u"1.5e-10";
     },
     [](TestSolids& s) { s.CSolid8f(); }},
    {"distance_overflows", {{-1e300, -1e300}, {1e300, 1e300}}, Nothing,
     [](TestSolids& s) { s.CSolid1a(); }},
    {"outer_distance_overflows_ring", {{-1e300, -1e300}, {1e300, 1e300}, {0, 0}}, Nothing,
     [](TestSolids& s) { s.CSolid7a(); }},
    {"rectangle_width_overflows", {{-1.5e308, 0}, {1.5e308, 1}}, Nothing,
     [](TestSolids& s) { s.CSolid3e(); }},
    {"rectangle_height_over_width_overflows", {{0, -1e300}, {1e-9, 1e300}}, Nothing,
     [](TestSolids& s) { s.CSolid4e(); }},
    {"three_points_overflow", {{1e300, 0}, {-1e300, 0}, {0, 1e300}}, Nothing,
     [](TestSolids& s) { s.CSolid2d(); }},
    {"infinite_given_radius", {{0, 0}}, Nothing, [](TestSolids& s) { s.CSolid1c(kInf); }},
    {"angle_that_is_no_number", {{0, 0}}, Nothing,
     [](TestSolids& s) { s.CSolid5c(10, std::numeric_limits<double>::quiet_NaN(), 90); }},
    {"infinite_remembered_radius", {{0, 0}}, [](TestSolids& s) { s.pcr = kInf; },
     [](TestSolids& s) { s.CSolid8b(); }},
};

class NonFiniteShape : public SolidsTest, public testing::WithParamInterface<NonFiniteCase> {};

TEST_P(NonFiniteShape, WritesNothingAndIsNotRemembered) {
  const NonFiniteCase& c = GetParam();
  SetPoints(c.points);
  c.arrange(solids);
  // The snapshot must follow the arrange step, which may itself change a remembered value, as the
  // case with an infinite pcr does. Infinity compares equal to itself; a NaN here would make the
  // last check fail.
  const RememberedShape before = RememberedOf(solids);
  c.act(solids);
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(RememberedOf(solids), before);
}

INSTANTIATE_TEST_SUITE_P(Overflows, NonFiniteShape, testing::ValuesIn(kNonFinite), CaseName);

}  // namespace
