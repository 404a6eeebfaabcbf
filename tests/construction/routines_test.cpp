// Every kind by every input method: the lines that reach the host.
#include <string>
#include <vector>

#include "solids_fixture.h"

namespace {

// Runs each CSolid method once and compares the text of every line it writes. The fixture's
// constructor first fills the remembered shape and both pages; the test then sets the case's
// points and axis angle, calls the method through the function pointer and reads the lines. In a
// case name the digit is the kind and the letter the input method. After its two-letter word a
// line holds centre x and y, radius, flatness, tilt, start and extent in radians, and a last
// number that depends on the kind: the inner radius for kinds 7 and 8, otherwise 100, 0, 5 or -1.
struct RoutineCase {
  const char* name;
  PointList points;
  double axisAngle;
  void (*run)(CircleSolids&);
  std::vector<std::u16string> lines;
};

void PrintTo(const RoutineCase& c, std::ostream* os) { *os << c.name; }

// Points of each method for plain closed shapes, arcs, closed rings and ring
// sectors: a ring reads its inner point right after the outline's points, an
// arc its two directions after that.
const PointList kCentreClosed{{1, 2}, {4, 6}};
// From (1, 2) to (4, 6) is 3 across and 4 up, so the radius is 5. Seen from the centre, (2, 2)
// lies at 0 and (1, 3) at a quarter turn, which gives start 0 and extent pi / 2.
const PointList kCentreArc{{1, 2}, {4, 6}, {2, 2}, {1, 3}};
// The inner point (1, 4) is 2 above the centre, so the inner radius is 2.
const PointList kCentreRing{{1, 2}, {4, 6}, {1, 4}};
const PointList kCentreSector{{1, 2}, {4, 6}, {1, 4}, {2, 2}, {1, 3}};
// The remembered shape supplies everything but the centre, so one point is enough.
const PointList kAtTen{{10, 0}};
const PointList kOrigin{{0, 0}};
// The circle has centre (1, 1) and radius 1. The arc starts at 0, passes the third point at a
// quarter turn and ends at a half turn, so kind 6 writes two lines here.
const PointList kThree{{2, 1}, {0, 1}, {1, 2}};  // from (2, 1) through (1, 2) to (0, 1)
// The fourth point is 0.5 above the centre (1, 1), which gives the inner radius 0.5.
const PointList kThreeRing{{2, 1}, {0, 1}, {1, 2}, {1, 1.5}};
// Opposite corners: the centre is (5, 2), the radius half the width, 5, and the flatness 4 / 10 =
// 0.4.
const PointList kRectClosed{{0, 0}, {10, 4}};
// Seen from the centre (5, 2), the third point lies straight to the right and the fourth straight
// up. On the axes the direction and the ellipse parameter agree, so the extent is exactly pi / 2.
const PointList kRectArc{{0, 0}, {10, 4}, {10, 2}, {5, 4}};
// The inner point is 1 above the centre, along the flattened axis. The inner radius is measured
// along the first axis, so it is 1 / 0.4 = 2.5.
const PointList kRectRing{{0, 0}, {10, 4}, {5, 3}};
// The inner point must stay third, before the two directions; swapped, it would be read as a
// direction.
const PointList kRectSector{{0, 0}, {10, 4}, {5, 3}, {10, 2}, {5, 4}};
const PointList kPageCentre{{3, 4}};

// Expected numbers have at most 15 significant digits with trailing zeros dropped, so pi / 2
// appears as 1.5707963267949. Closed kinds write start 0 and a full turn even when a start and
// extent are remembered, but they keep the remembered tilt: 1b has tilt 1 and not start 2.
const RoutineCase kRoutineCases[] = {
    // a: centre and point.
    {"1a", kCentreClosed, 0, [](CircleSolids& s) { s.CSolid1a(); },
     {u"se 1 2 5 1 0 0 6.28318530717959 100"}},
    {"2a", kCentreArc, 0, [](CircleSolids& s) { s.CSolid2a(); },
     {u"se 1 2 5 1 0 0 1.5707963267949 0"}},
    {"3a", kCentreClosed, 0, [](CircleSolids& s) { s.CSolid3a(); },
     {u"sc 1 2 5 1 0 0 6.28318530717959 100"}},
    {"4a", kCentreArc, 0, [](CircleSolids& s) { s.CSolid4a(); },
     {u"sc 1 2 5 1 0 0 1.5707963267949 0"}},
    {"5a", kCentreArc, 0, [](CircleSolids& s) { s.CSolid5a(); },
     {u"sc 1 2 5 1 0 0 1.5707963267949 5"}},
    {"6a", kCentreArc, 0, [](CircleSolids& s) { s.CSolid6a(); },
     {u"sc 1 2 5 1 0 0 1.5707963267949 -1"}},
    {"7a", kCentreRing, 0, [](CircleSolids& s) { s.CSolid7a(); },
     {u"so 1 2 5 1 0 0 6.28318530717959 2"}},
    {"8a", kCentreSector, 0, [](CircleSolids& s) { s.CSolid8a(); },
     {u"so 1 2 5 1 0 0 1.5707963267949 2"}},
    // b: the remembered pcr 5, pch 0.5, pci 3, pka 1, psa 2, pda 1 at point 1.
    {"1b", kAtTen, 0, [](CircleSolids& s) { s.CSolid1b(); },
     {u"se 10 0 5 0.5 1 0 6.28318530717959 100"}},
    {"2b", kAtTen, 0, [](CircleSolids& s) { s.CSolid2b(); }, {u"se 10 0 5 0.5 1 2 1 0"}},
    {"3b", kAtTen, 0, [](CircleSolids& s) { s.CSolid3b(); },
     {u"sc 10 0 5 0.5 1 0 6.28318530717959 100"}},
    {"4b", kAtTen, 0, [](CircleSolids& s) { s.CSolid4b(); }, {u"sc 10 0 5 0.5 1 2 1 0"}},
    {"5b", kAtTen, 0, [](CircleSolids& s) { s.CSolid5b(); }, {u"sc 10 0 5 0.5 1 2 1 5"}},
    {"6b", kAtTen, 0, [](CircleSolids& s) { s.CSolid6b(); }, {u"sc 10 0 5 0.5 1 2 1 -1"}},
    {"7b", kAtTen, 0, [](CircleSolids& s) { s.CSolid7b(); },
     {u"so 10 0 5 0.5 1 0 6.28318530717959 3"}},
    {"8b", kAtTen, 0, [](CircleSolids& s) { s.CSolid8b(); }, {u"so 10 0 5 0.5 1 2 1 3"}},
    // c: given values, axis angle 30; only arcs take their tilt from it.
    {"1c", kOrigin, 30, [](CircleSolids& s) { s.CSolid1c(10); },
     {u"se 0 0 10 1 0 0 6.28318530717959 100"}},
    {"2c", kOrigin, 30, [](CircleSolids& s) { s.CSolid2c(10, 0, 90); },
     {u"se 0 0 10 1 0.523598775598299 0 1.5707963267949 0"}},
    {"3c", kOrigin, 30, [](CircleSolids& s) { s.CSolid3c(10); },
     {u"sc 0 0 10 1 0 0 6.28318530717959 100"}},
    {"4c", kOrigin, 30, [](CircleSolids& s) { s.CSolid4c(10, 0, 90); },
     {u"sc 0 0 10 1 0.523598775598299 0 1.5707963267949 0"}},
    {"5c", kOrigin, 30, [](CircleSolids& s) { s.CSolid5c(10, 0, 90); },
     {u"sc 0 0 10 1 0.523598775598299 0 1.5707963267949 5"}},
    {"6c", kOrigin, 30, [](CircleSolids& s) { s.CSolid6c(10, 0, 90); },
     {u"sc 0 0 10 1 0.523598775598299 0 1.5707963267949 -1"}},
    {"7c", kOrigin, 30, [](CircleSolids& s) { s.CSolid7c(10, 4); },
     {u"so 0 0 10 1 0 0 6.28318530717959 4"}},
    {"8c", kOrigin, 30, [](CircleSolids& s) { s.CSolid8c(10, 4, 0, 90); },
     {u"so 0 0 10 1 0.523598775598299 0 1.5707963267949 4"}},
    // d: three points.
    {"1d", kThree, 0, [](CircleSolids& s) { s.CSolid1d(); },
     {u"se 1 1 1 1 0 0 6.28318530717959 100"}},
    {"2d", kThree, 0, [](CircleSolids& s) { s.CSolid2d(); },
     {u"se 1 1 1 1 0 0 3.14159265358979 0"}},
    {"3d", kThree, 0, [](CircleSolids& s) { s.CSolid3d(); },
     {u"sc 1 1 1 1 0 0 6.28318530717959 100"}},
    {"4d", kThree, 0, [](CircleSolids& s) { s.CSolid4d(); },
     {u"sc 1 1 1 1 0 0 3.14159265358979 0"}},
    {"5d", kThree, 0, [](CircleSolids& s) { s.CSolid5d(); },
     {u"sc 1 1 1 1 0 0 3.14159265358979 5"}},
    {"6d", kThree, 0, [](CircleSolids& s) { s.CSolid6d(); },
     {u"sc 1 1 1 1 0 0 1.5707963267949 -1", u"sc 1 1 1 1 0 1.5707963267949 1.5707963267949 -1"}},
    {"7d", kThreeRing, 0, [](CircleSolids& s) { s.CSolid7d(); },
     {u"so 1 1 1 1 0 0 6.28318530717959 0.5"}},
    {"8d", kThreeRing, 0, [](CircleSolids& s) { s.CSolid8d(); },
     {u"so 1 1 1 1 0 0 3.14159265358979 0.5"}},
    // e: enclosing rectangle, axis angle 0.
    {"1e", kRectClosed, 0, [](CircleSolids& s) { s.CSolid1e(); },
     {u"se 5 2 5 0.4 0 0 6.28318530717959 100"}},
    {"2e", kRectArc, 0, [](CircleSolids& s) { s.CSolid2e(); },
     {u"se 5 2 5 0.4 0 0 1.5707963267949 0"}},
    {"3e", kRectClosed, 0, [](CircleSolids& s) { s.CSolid3e(); },
     {u"sc 5 2 5 0.4 0 0 6.28318530717959 100"}},
    {"4e", kRectArc, 0, [](CircleSolids& s) { s.CSolid4e(); },
     {u"sc 5 2 5 0.4 0 0 1.5707963267949 0"}},
    {"5e", kRectArc, 0, [](CircleSolids& s) { s.CSolid5e(); },
     {u"sc 5 2 5 0.4 0 0 1.5707963267949 5"}},
    {"6e", kRectArc, 0, [](CircleSolids& s) { s.CSolid6e(); },
     {u"sc 5 2 5 0.4 0 0 1.5707963267949 -1"}},
    {"7e", kRectRing, 0, [](CircleSolids& s) { s.CSolid7e(); },
     {u"so 5 2 5 0.4 0 0 6.28318530717959 2.5"}},
    {"8e", kRectSector, 0, [](CircleSolids& s) { s.CSolid8e(); },
     {u"so 5 2 5 0.4 0 0 1.5707963267949 2.5"}},
    // f: the full-circle page (radius 20) for closed kinds, the arc page
    // (radius 30, 0 to 90 degrees) for arc kinds; flatness 50 %, inner 5.
    {"1f", kPageCentre, 0, [](CircleSolids& s) { s.CSolid1f(); },
     {u"se 3 4 20 0.5 0 0 6.28318530717959 100"}},
    {"2f", kPageCentre, 0, [](CircleSolids& s) { s.CSolid2f(); },
     {u"se 3 4 30 0.5 0 0 1.5707963267949 0"}},
    {"3f", kPageCentre, 0, [](CircleSolids& s) { s.CSolid3f(); },
     {u"sc 3 4 20 0.5 0 0 6.28318530717959 100"}},
    {"4f", kPageCentre, 0, [](CircleSolids& s) { s.CSolid4f(); },
     {u"sc 3 4 30 0.5 0 0 1.5707963267949 0"}},
    {"5f", kPageCentre, 0, [](CircleSolids& s) { s.CSolid5f(); },
     {u"sc 3 4 30 0.5 0 0 1.5707963267949 5"}},
    {"6f", kPageCentre, 0, [](CircleSolids& s) { s.CSolid6f(); },
     {u"sc 3 4 30 0.5 0 0 1.5707963267949 -1"}},
    {"7f", kPageCentre, 0, [](CircleSolids& s) { s.CSolid7f(); },
     {u"so 3 4 20 0.5 0 0 6.28318530717959 5"}},
    {"8f", kPageCentre, 0, [](CircleSolids& s) { s.CSolid8f(); },
     {u"so 3 4 30 0.5 0 0 1.5707963267949 5"}},
};

// The sources hold different radii, 5 remembered, 20 on one page and 30 on the other, so a method
// that reads the wrong one writes a visibly wrong line.
class RoutineTest : public SolidsTest, public testing::WithParamInterface<RoutineCase> {
 protected:
  RoutineTest() {
    // The extent of 1 is below a quarter turn, so 6b writes a single line.
    SetRemembered({.pcr = 5, .pch = 0.5, .pci = 3, .pka = 1, .psa = 2, .pda = 1});
    solids.full = FlatnessPage(u"20", u"50");
    // The page helper leaves 50 here, which is more than either page's radius, and a ring needs an
    // inner radius smaller than its outer one.
    solids.full.Inner = u"5";
    solids.arc = FlatnessPage(u"30", u"50");
    solids.arc.Inner = u"5";
    // The helper's end of 360 would make a whole turn from the start at 0; 90 makes the quarter
    // that the arc kinds expect.
    solids.arc.End = u"90";
  }
};

TEST_P(RoutineTest, WritesTheShapeOfItsKindAndMethod) {
  const RoutineCase& c = GetParam();
  SetPoints(c.points);
  SetAxisAngle(c.axisAngle);
  c.run(solids);
  // Compares the whole list, so a missing, extra or reordered line fails as well.
  EXPECT_EQ(Lines(), c.lines);
}

// Puts the case name after the prefix, so case 1a is listed as CSolid1a. These names must be
// unique and may not contain spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(KindByMethod, RoutineTest, testing::ValuesIn(kRoutineCases),
                         [](const auto& info) { return std::string("CSolid") + info.param.name; });

}  // namespace
