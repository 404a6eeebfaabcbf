// The awkward inputs of each input method and kind: defaults, guards, closed
// extents, the split of kind 6, the ring guards and the remembered shape.
#include <optional>
#include <string>
#include <vector>

#include "solids_fixture.h"
#include "turns.h"
#include "exchange/case_name.h"

namespace {

// The six values are, in order, pcr, pch, pci, pka, psa and pda, the order that every
// RememberedShape in the table follows. They read as radius 100, flatness 1, inner radius 50, tilt
// 0, start 0 and extent 0. The zero extent does not mean an empty shape: a sector drawn from these
// defaults comes out as a full turn, and the stored 0 stays as it is.
constexpr RememberedShape kDefaults{100, 1, 50, 0, 0, 0};

// One row of the table: the input points and axis angle, two steps to run on the solids, and the
// two results to check, the text written and the shape kept for the next call. Both results are
// given because they can part ways: flatness 0 is remembered yet writes no line, and a closed kind
// after an arc writes a full turn while the quarter turn stays remembered.
struct EdgeCase {
  const char* name;
  // The order gives each point its role: centre, point on the outer circle, for rings a point on
  // the inner one, then the start and end directions of an arc. Only the angle of a direction
  // counts, so {5, 0} and {0, 7} give a start of 0 and a quarter turn whatever their lengths. The
  // first point is the one reached later as IPoints[1].
  PointList points;
  // In degrees, while the written lines and the remembered shape hold radians: 30 here appears as
  // the tilt 0.523598775598299.
  double axisAngle;
  void (*arrange)(TestSolids&);  // before the remembered shape is noted
  // May call several solids in a row, which is how the rows for the "b" methods build up a
  // remembered shape first; the lines of all the calls add up in order.
  void (*act)(TestSolids&);
  // The whole output in order, so an empty list demands that nothing was written. After the
  // two-letter code come centre x and y, radius, flatness, tilt, start and extent. The last number
  // is the inner radius on "so" and "sg" lines; on "se" and "sc" lines it is a form code, 100 for
  // a closed shape and -1 for a piece of kind 6. Numbers carry up to 15 significant digits without
  // trailing zeros, so a quarter turn reads 1.5707963267949.
  std::vector<std::u16string> lines;
  std::optional<RememberedShape> remembered;  // nothing: left as it was
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EdgeCase. Without it a failing row would be shown as raw bytes instead of its name.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

// Compares field by field with a small absolute tolerance, because the expected angles are worked
// out here by other arithmetic than in the solids: 350.0 / 180 * kPi may differ in the last bits.
// The tolerance stays far below the 2e-10 by which one row exceeds a quarter turn. Each field has
// its own EXPECT, so one failure does not hide the others.
void ExpectNear(const RememberedShape& actual, const RememberedShape& expected) {
  EXPECT_NEAR(actual.pcr, expected.pcr, 1e-12);
  EXPECT_NEAR(actual.pch, expected.pch, 1e-12);
  EXPECT_NEAR(actual.pci, expected.pci, 1e-12);
  EXPECT_NEAR(actual.pka, expected.pka, 1e-12);
  EXPECT_NEAR(actual.psa, expected.psa, 1e-12);
  EXPECT_NEAR(actual.pda, expected.pda, 1e-12);
}

// In the method names the digit is the kind and the letter the input method: a takes points, b
// repeats the remembered shape, c takes given values, d goes through three points, e fills a
// rectangle and f reads the dialog page. Rejected input, such as a zero radius or points on one
// line, has no lines and std::nullopt, which checks that a refused call also leaves the remembered
// shape alone.
const EdgeCase kEdgeCases[] = {
    // Centre and point.
    {"circle_from_centre_and_point", {{0, 0}, {3, 4}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid1a(); },
     {u"se 0 0 5 1 0 0 6.28318530717959 100"},
     RememberedShape{5, 1, 50, 0, 0, kFull}},
    {"coinciding_points_write_nothing", {{5, 5}, {5, 5}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid1a(); }, {}, std::nullopt},
    {"arc_from_two_directions", {{0, 0}, {10, 0}, {5, 0}, {0, 7}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid2a(); },
     {u"se 0 0 10 1 0 0 1.5707963267949 0"},
     RememberedShape{10, 1, 50, 0, 0, kPi / 2}},
    {"arc_round_the_zero_direction", {{0, 0}, {10, 0}, {0, 1}, {1, 0}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid2a(); },
     {u"se 0 0 10 1 0 1.5707963267949 4.71238898038469 0"},
     RememberedShape{10, 1, 50, 0, kPi / 2, 3 * kPi / 2}},
    {"one_direction_closes_kind_2", {{0, 0}, {10, 0}, {1, 0}, {2, 0}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid2a(); },
     {u"se 0 0 10 1 0 0 6.28318530717959 100"},
     RememberedShape{10, 1, 50, 0, 0, kFull}},
    {"one_direction_closes_kind_4", {{0, 0}, {10, 0}, {1, 0}, {2, 0}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid4a(); }, {u"sc 0 0 10 1 0 0 6.28318530717959 100"},
     RememberedShape{10, 1, 50, 0, 0, kFull}},
    {"one_direction_closes_kind_5", {{0, 0}, {10, 0}, {1, 0}, {2, 0}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid5a(); }, {u"sc 0 0 10 1 0 0 6.28318530717959 100"},
     RememberedShape{10, 1, 50, 0, 0, kFull}},
    {"closed_arc_keeps_its_start", {{0, 0}, {10, 0}, {0, 1}, {0, 2}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid2a(); },
     {u"se 0 0 10 1 0 1.5707963267949 6.28318530717959 100"},
     RememberedShape{10, 1, 50, 0, kPi / 2, kFull}},

    // As before.
    {"defaults_give_radius_100", {{0, 0}}, 0, Nothing, [](TestSolids& s) { s.CSolid1b(); },
     {u"se 0 0 100 1 0 0 6.28318530717959 100"}, std::nullopt},
    {"repeats_the_last_circle_at_point_1", {{0, 0}, {3, 4}}, 0, Nothing,
     [](TestSolids& s) {
       s.CSolid1a();
       // IPoints counts from 1, so this moves the centre. The second line then starts at 10 0 but
       // keeps radius 5: the distance to the point at (3, 4) is not measured again.
       s.JG->IPoints[1].x = 10;
       s.CSolid1b();
     },
     {u"se 0 0 5 1 0 0 6.28318530717959 100", u"se 10 0 5 1 0 0 6.28318530717959 100"},
     RememberedShape{5, 1, 50, 0, 0, kFull}},
    {"closed_kind_after_an_arc_ignores_its_angles", {{0, 0}, {10, 0}, {1, 0}, {0, 1}}, 0,
     Nothing,
     [](TestSolids& s) {
       s.CSolid2a();
       // Draws the full turn without storing it, so pda still holds the quarter turn from the call
       // before, ready for a later arc.
       s.CSolid1b();
     },
     {u"se 0 0 10 1 0 0 1.5707963267949 0", u"se 0 0 10 1 0 0 6.28318530717959 100"},
     RememberedShape{10, 1, 50, 0, 0, kPi / 2}},
    {"arc_kind_after_a_closed_kind_is_closed", {{0, 0}, {3, 4}}, 0, Nothing,
     [](TestSolids& s) {
       s.CSolid1a();
       // Takes over the full extent left by the circle, so an arc kind writes the closed form with
       // code 100 here.
       s.CSolid5b();
     },
     {u"se 0 0 5 1 0 0 6.28318530717959 100", u"sc 0 0 5 1 0 0 6.28318530717959 100"},
     RememberedShape{5, 1, 50, 0, 0, kFull}},
    {"negative_remembered_radius", {{0, 0}}, 0, [](TestSolids& s) { s.pcr = -5; },
     [](TestSolids& s) { s.CSolid1b(); }, {}, std::nullopt},

    // Given values.
    {"negative_radius", {{0, 0}}, 0, Nothing, [](TestSolids& s) { s.CSolid1c(-5); }, {},
     std::nullopt},
    {"zero_radius", {{0, 0}}, 0, Nothing, [](TestSolids& s) { s.CSolid1c(0); }, {},
     std::nullopt},
    {"angles_count_from_the_reduced_axis_angle", {{0, 0}}, -90, Nothing,
     [](TestSolids& s) { s.CSolid2c(10, 350, 10); },
     {u"se 0 0 10 1 4.71238898038469 6.10865238198015 0.349065850398866 0"},
     RememberedShape{10, 1, 50, 3 * kPi / 2, 350.0 / 180 * kPi, 20.0 / 180 * kPi}},
    {"zero_to_360_is_closed", {{0, 0}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid4c(10, 0, 360); },
     {u"sc 0 0 10 1 0 0 6.28318530717959 100"}, RememberedShape{10, 1, 50, 0, 0, kFull}},
    {"equal_angles_are_closed", {{0, 0}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid2c(10, 45, 45); },
     {u"se 0 0 10 1 0 0.785398163397448 6.28318530717959 100"},
     RememberedShape{10, 1, 50, 0, kPi / 4, kFull}},
    {"start_after_end_runs_round", {{0, 0}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid4c(10, 90, 0); },
     {u"sc 0 0 10 1 0 1.5707963267949 4.71238898038469 0"},
     RememberedShape{10, 1, 50, 0, kPi / 2, 3 * kPi / 2}},

    // Three points.
    {"circle_through_three_points", {{1, 0}, {-1, 0}, {0, 1}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid1d(); },
     {u"se 0 0 1 1 0 0 6.28318530717959 100"},
     RememberedShape{1, 1, 50, 0, 0, kFull}},
    {"lower_half_through_point_3", {{1, 0}, {-1, 0}, {0, -1}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid2d(); },
     {u"se 0 0 1 1 0 3.14159265358979 3.14159265358979 0"},
     RememberedShape{1, 1, 50, 0, kPi, kPi}},
    {"points_on_one_line", {{0, 0}, {2, 2}, {1, 1}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid1d(); }, {}, std::nullopt},

    // Enclosing rectangle.
    {"rectangle_taller_than_wide", {{0, 0}, {4, 10}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid1e(); },
     {u"se 2 5 2 2.5 0 0 6.28318530717959 100"},
     RememberedShape{2, 2.5, 50, 0, 0, kFull}},
    {"flat_rectangle", {{0, 0}, {10, 0}}, 0, Nothing, [](TestSolids& s) { s.CSolid1e(); }, {},
     std::nullopt},

    // Dialog.
    {"radius_and_flatness", {{0, 0}}, 0,
     [](TestSolids& s) { s.full = FlatnessPage(u"50", u"80"); },
     [](TestSolids& s) { s.CSolid1f(); }, {u"se 0 0 50 0.8 0 0 6.28318530717959 100"},
     RememberedShape{50, 0.8, 50, 0, 0, kFull}},
    {"radius_without_its_sign", {{0, 0}}, 0,
     [](TestSolids& s) { s.full = FlatnessPage(u"-50", u"80"); },
     [](TestSolids& s) { s.CSolid1f(); }, {u"se 0 0 50 0.8 0 0 6.28318530717959 100"},
     RememberedShape{50, 0.8, 50, 0, 0, kFull}},
    {"flatness_0_is_remembered_but_not_drawn", {{0, 0}}, 0,
     [](TestSolids& s) { s.full = FlatnessPage(u"50", u"0"); },
     [](TestSolids& s) { s.CSolid1f(); }, {}, RememberedShape{50, 0, 50, 0, 0, kFull}},
    {"axis_radii_with_x_0", {{0, 0}}, 0,
     [](TestSolids& s) {
       // With this off, the two axis radii are used instead of radius and flatness. Flatness is
       // then y divided by x, which has no value for x = 0, so nothing is written or remembered.
       s.full.FlatnessMode = false;
       s.full.XRadius = u"0";
       s.full.YRadius = u"30";
     },
     [](TestSolids& s) { s.CSolid1f(); }, {}, std::nullopt},
    {"axis_radii", {{0, 0}}, 0,
     [](TestSolids& s) {
       // The x radius becomes the radius and 30 / 20 = 1.5 the flatness, so a flatness above 1 is
       // valid.
       s.full.FlatnessMode = false;
       s.full.XRadius = u"20";
       s.full.YRadius = u"30";
     },
     [](TestSolids& s) { s.CSolid1f(); }, {u"se 0 0 20 1.5 0 0 6.28318530717959 100"},
     RememberedShape{20, 1.5, 50, 0, 0, kFull}},
    {"tilt_from_the_axis_angle", {{0, 0}}, 15,
     [](TestSolids& s) {
       s.full = FlatnessPage(u"100", u"100");
       s.full.Tilt = u"30";
       // Adds the axis angle to the tilt on the page: 15 + 30 = 45 degrees, written as
       // 0.785398163397448.
       s.full.FromAxisAngle = true;
     },
     [](TestSolids& s) { s.CSolid1f(); },
     {u"se 0 0 100 1 0.785398163397448 0 6.28318530717959 100"},
     RememberedShape{100, 1, 50, kPi / 4, 0, kFull}},
    {"tilt_is_not_reduced", {{0, 0}}, 0,
     [](TestSolids& s) {
       s.arc = FlatnessPage(u"20", u"50");
       // The tilt keeps its full turns and its sign: -450 degrees is written as -2.5 pi. Start and
       // end are treated differently: -90 becomes 270 degrees, 720 becomes 0, and the extent from
       // 270 round to 0 is 90 degrees.
       s.arc.Tilt = u"-450";
       s.arc.Start = u"-90";
       s.arc.End = u"720";
     },
     [](TestSolids& s) { s.CSolid2f(); },
     {u"se 0 0 20 0.5 -7.85398163397448 4.71238898038469 1.5707963267949 0"},
     RememberedShape{20, 0.5, 50, -2.5 * kPi, 3 * kPi / 2, kPi / 2}},
    {"arc_page", {{0, 0}}, 0,
     [](TestSolids& s) {
       s.arc = FlatnessPage(u"20", u"50");
       s.arc.End = u"90";
     },
     [](TestSolids& s) { s.CSolid2f(); }, {u"se 0 0 20 0.5 0 0 1.5707963267949 0"},
     RememberedShape{20, 0.5, 50, 0, 0, kPi / 2}},
    {"numbers_that_are_not_numbers", {{0, 0}}, 0,
     [](TestSolids& s) { s.full = FlatnessPage(u"abc", u"80"); },
     [](TestSolids& s) { s.CSolid1f(); }, {}, std::nullopt},

    // Kind 6: quarter pieces with form code -1.
    {"quarter_turn_is_one_piece", {{0, 0}, {10, 0}, {1, 0}, {0, 1}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid6a(); }, {u"sc 0 0 10 1 0 0 1.5707963267949 -1"},
     RememberedShape{10, 1, 50, 0, 0, kPi / 2}},
    {"half_turn_is_two_pieces", {{0, 0}, {10, 0}, {1, 0}, {-1, 0}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid6a(); },
     {u"sc 0 0 10 1 0 0 1.5707963267949 -1", u"sc 0 0 10 1 0 1.5707963267949 1.5707963267949 -1"},
     RememberedShape{10, 1, 50, 0, 0, kPi}},
    {"closed_is_four_pieces_never_code_100", {{0, 0}, {10, 0}, {1, 0}, {2, 0}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid6a(); },
     {u"sc 0 0 10 1 0 0 1.5707963267949 -1", u"sc 0 0 10 1 0 1.5707963267949 1.5707963267949 -1",
      u"sc 0 0 10 1 0 3.14159265358979 1.5707963267949 -1",
      u"sc 0 0 10 1 0 4.71238898038469 1.5707963267949 -1"},
     RememberedShape{10, 1, 50, 0, 0, kFull}},
    {"pieces_start_beyond_a_full_turn", {{0, 0}, {10, 0}, {0, -1}, {0, 1}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid6a(); },
     {u"sc 0 0 10 1 0 4.71238898038468 1.5707963267949 -1",
      u"sc 0 0 10 1 0 6.28318530717958 1.5707963267949 -1"},
     RememberedShape{10, 1, 50, 0, 4.7123889803846835, kPi}},
    {"given_three_quarters", {{0, 0}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid6c(10, 0, 270); },
     {u"sc 0 0 10 1 0 0 1.5707963267949 -1", u"sc 0 0 10 1 0 1.5707963267949 1.5707963267949 -1",
      u"sc 0 0 10 1 0 3.14159265358979 1.5707963267949 -1"},
     RememberedShape{10, 1, 50, 0, 0, 3 * kPi / 2}},
    {"given_full_turn", {{0, 0}}, 0, Nothing, [](TestSolids& s) { s.CSolid6c(10, 0, 360); },
     {u"sc 0 0 10 1 0 0 1.5707963267949 -1", u"sc 0 0 10 1 0 1.5707963267949 1.5707963267949 -1",
      u"sc 0 0 10 1 0 3.14159265358979 1.5707963267949 -1",
      u"sc 0 0 10 1 0 4.71238898038469 1.5707963267949 -1"},
     RememberedShape{10, 1, 50, 0, 0, kFull}},
    {"as_before_after_a_circle", {{0, 0}}, 0,
     [](TestSolids& s) {
       // Sets the remembered shape by hand, with psa left at 0. The full turn splits into four
       // pieces that share radius, flatness and tilt, each starting a quarter turn after the last.
       s.pcr = 7;
       s.pch = 0.5;
       s.pka = 1;
       s.pda = kFull;
     },
     [](TestSolids& s) { s.CSolid6b(); },
     {u"sc 0 0 7 0.5 1 0 1.5707963267949 -1", u"sc 0 0 7 0.5 1 1.5707963267949 1.5707963267949 -1",
      u"sc 0 0 7 0.5 1 3.14159265358979 1.5707963267949 -1",
      u"sc 0 0 7 0.5 1 4.71238898038469 1.5707963267949 -1"},
     std::nullopt},
    {"just_over_a_quarter_is_two_pieces", {{0, 0}}, 0,
     [](TestSolids& s) {
       s.pcr = 10;
       // Just too much for one piece. The extent is shared out equally rather than as a quarter
       // and a sliver: half of pi / 2 + 2e-10 is 0.785398163497448, for both pieces.
       s.pda = kPi / 2 + 2e-10;
     },
     [](TestSolids& s) { s.CSolid6b(); },
     {u"sc 0 0 10 1 0 0 0.785398163497448 -1",
      u"sc 0 0 10 1 0 0.785398163497448 0.785398163497448 -1"},
     std::nullopt},
    {"flatness_0_draws_no_piece", {{0, 0}}, 0,
     [](TestSolids& s) { s.arc = FlatnessPage(u"10", u"0"); },
     [](TestSolids& s) { s.CSolid6f(); }, {}, RememberedShape{10, 0, 50, 0, 0, kFull}},

    // Rings.
    {"ring_from_centre_and_points", {{0, 0}, {10, 0}, {0, 4}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid7a(); }, {u"so 0 0 10 1 0 0 6.28318530717959 4"},
     RememberedShape{10, 1, 4, 0, 0, kFull}},
    {"ring_as_sg_line", {{0, 0}, {10, 0}, {0, 4}}, 0, [](TestSolids& s) { s.op3 = 1; },
     [](TestSolids& s) { s.CSolid7a(); }, {u"sg 0 0 10 1 0 0 6.28318530717959 4"},
     RememberedShape{10, 1, 4, 0, 0, kFull}},
    {"ring_as_so_line_for_other_selectors", {{0, 0}, {10, 0}, {0, 4}}, 0,
     [](TestSolids& s) { s.op3 = 2; }, [](TestSolids& s) { s.CSolid7a(); },
     {u"so 0 0 10 1 0 0 6.28318530717959 4"}, RememberedShape{10, 1, 4, 0, 0, kFull}},
    {"inner_point_outside_the_outer_circle", {{0, 0}, {10, 0}, {0, 12}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid7a(); }, {}, std::nullopt},
    {"given_ring", {{0, 0}}, 0, Nothing, [](TestSolids& s) { s.CSolid7c(100, 50); },
     {u"so 0 0 100 1 0 0 6.28318530717959 50"}, RememberedShape{100, 1, 50, 0, 0, kFull}},
    {"inner_larger_than_outer", {{0, 0}}, 0, Nothing, [](TestSolids& s) { s.CSolid7c(50, 100); },
     {}, std::nullopt},
    {"inner_equal_to_outer", {{0, 0}}, 0, Nothing, [](TestSolids& s) { s.CSolid7c(100, 100); },
     {}, std::nullopt},
    {"inner_zero", {{0, 0}}, 0, Nothing, [](TestSolids& s) { s.CSolid7c(100, 0); }, {},
     std::nullopt},
    {"given_sector", {{0, 0}}, 0, Nothing, [](TestSolids& s) { s.CSolid8c(100, 50, 0, 90); },
     {u"so 0 0 100 1 0 0 1.5707963267949 50"}, RememberedShape{100, 1, 50, 0, 0, kPi / 2}},
    {"given_sector_with_axis_angle", {{0, 0}}, 30, Nothing,
     [](TestSolids& s) { s.CSolid8c(100, 50, 0, 90); },
     {u"so 0 0 100 1 0.523598775598299 0 1.5707963267949 50"},
     RememberedShape{100, 1, 50, kPi / 6, 0, kPi / 2}},
    {"given_sector_round_the_zero_direction", {{0, 0}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid8c(100, 50, 90, 0); },
     {u"so 0 0 100 1 0 1.5707963267949 4.71238898038469 50"},
     RememberedShape{100, 1, 50, 0, kPi / 2, 3 * kPi / 2}},
    {"given_sector_0_to_360", {{0, 0}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid8c(100, 50, 0, 360); },
     {u"so 0 0 100 1 0 0 6.28318530717959 50"}, RememberedShape{100, 1, 50, 0, 0, kFull}},
    {"given_sector_minus_90_to_270", {{0, 0}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid8c(100, 50, -90, 270); },
     {u"so 0 0 100 1 0 4.71238898038469 6.28318530717959 50"},
     RememberedShape{100, 1, 50, 0, 3 * kPi / 2, kFull}},
    {"sector_from_points", {{0, 0}, {10, 0}, {4, 0}, {1, 0}, {0, 1}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid8a(); }, {u"so 0 0 10 1 0 0 1.5707963267949 4"},
     RememberedShape{10, 1, 4, 0, 0, kPi / 2}},
    {"ring_in_a_rectangle", {{-10, -5}, {10, 5}, {0, 2}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid7e(); }, {u"so 0 0 10 0.5 0 0 6.28318530717959 4"},
     RememberedShape{10, 0.5, 4, 0, 0, kFull}},
    {"ring_in_a_flat_rectangle", {{-10, 5}, {10, 5}, {0, 5}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid7e(); }, {}, std::nullopt},
    {"ring_through_collinear_points", {{0, 0}, {2, 0}, {1, 0}, {1, 0.5}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid8d(); }, {}, std::nullopt},
    {"ring_after_a_circle_larger_inner", {{0, 0}}, 0, Nothing,
     [](TestSolids& s) {
       s.CSolid1c(30);
       // An inner radius above the outer 30 makes the ring write nothing, so the circle's line is
       // the only one. The circle itself leaves pci alone; setting it here keeps the row
       // independent of the default.
       s.pci = 50;
       s.CSolid7b();
     },
     {u"se 0 0 30 1 0 0 6.28318530717959 100"}, RememberedShape{30, 1, 50, 0, 0, kFull}},
    {"ring_repeated", {{0, 0}, {10, 0}, {0, 4}}, 0, Nothing,
     [](TestSolids& s) {
       s.CSolid7a();
       // Moves only the centre. The repeated ring keeps the remembered radii 10 and 4, though
       // points 2 and 3 now lie at other distances from it.
       s.JG->IPoints[1].x = 20;
       s.CSolid7b();
     },
     {u"so 0 0 10 1 0 0 6.28318530717959 4", u"so 20 0 10 1 0 0 6.28318530717959 4"},
     RememberedShape{10, 1, 4, 0, 0, kFull}},
    {"closed_ring_keeps_no_angles", {{0, 0}}, 0,
     [](TestSolids& s) {
       // Angles a closed ring must neither use nor clear: the line has start 0 and a full turn,
       // while psa and pda must still be 1 and 2 afterwards.
       s.psa = 1;
       s.pda = 2;
     },
     [](TestSolids& s) { s.CSolid7b(); }, {u"so 0 0 100 1 0 0 6.28318530717959 50"},
     std::nullopt},
    {"sector_with_the_defaults_is_closed", {{0, 0}}, 0, Nothing,
     [](TestSolids& s) { s.CSolid8b(); }, {u"so 0 0 100 1 0 0 6.28318530717959 50"},
     std::nullopt},
    {"ring_page_flatness_0", {{0, 0}}, 0,
     [](TestSolids& s) {
       // Flatness 0 stops the drawing but not the remembering, so the new radius 100 and inner
       // radius 40 are kept.
       s.full = FlatnessPage(u"100", u"0");
       s.full.Inner = u"40";
     },
     [](TestSolids& s) { s.CSolid7f(); }, {}, RememberedShape{100, 0, 40, 0, 0, kFull}},
    {"ring_page_negative_inner", {{0, 0}}, 0,
     [](TestSolids& s) {
       s.full = FlatnessPage(u"100", u"100");
       // Unlike the radius, which loses its minus sign on the page, a negative inner radius
       // rejects the whole input, and the remembered shape stays unchanged.
       s.full.Inner = u"-40";
     },
     [](TestSolids& s) { s.CSolid7f(); }, {}, std::nullopt},
    {"sector_page", {{1, 1}}, 0,
     [](TestSolids& s) {
       s.arc = FlatnessPage(u"100", u"100");
       s.arc.Inner = u"40";
       // Start 90 and end 180 give a start of pi / 2 and an extent of pi / 2; the remembered shape
       // holds the extent, not the end angle.
       s.arc.Start = u"90";
       s.arc.End = u"180";
     },
     [](TestSolids& s) { s.CSolid8f(); },
     {u"so 1 1 100 1 0 1.5707963267949 1.5707963267949 40"},
     RememberedShape{100, 1, 40, 0, kPi / 2, kPi / 2}},
};

// SolidsTest brings the solids and the helpers, and the interface adds the table row. The mix-in
// is needed because the plain TEST_F below uses SolidsTest without a parameter.
class EdgeCaseTest : public SolidsTest, public testing::WithParamInterface<EdgeCase> {};

// Runs one row on a fresh fixture, so nothing remembered by one row reaches the next.
TEST_P(EdgeCaseTest, WritesAndRemembers) {
  const EdgeCase& c = GetParam();
  SetPoints(c.points);
  SetAxisAngle(c.axisAngle);
  // Runs after the points and the axis angle are set and before the snapshot, so that what it
  // changes counts as the starting state.
  c.arrange(solids);
  // Must stay between arrange and act. Taken earlier, it would hold radius 100 for the row that
  // sets pcr to -5, and that row would fail; taken later, it would hide whatever act changed.
  const RememberedShape before = RememberedOf(solids);
  c.act(solids);
  // Compares the text exactly, without the tolerance used for the remembered shape. So a start of
  // 4.7123889803846835 has to read 4.71238898038468, although 3 pi / 2 itself is written with a
  // final 9.
  EXPECT_EQ(Lines(), c.lines);
  // A row without an expected shape is checked against the snapshot, so "left as it was" is a real
  // check and not a skipped one.
  ExpectNear(RememberedOf(solids), c.remembered.value_or(before));
}

// What CaseName returns becomes part of each test's name; GoogleTest requires these names to be
// unique within the suite and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Inputs, EdgeCaseTest, testing::ValuesIn(kEdgeCases), CaseName);

TEST_F(SolidsTest, FreshRememberedShapeHasTheDefaults) {
  // Exact equality, since nothing has been calculated yet. It must come before the call below, so
  // that it sees the untouched state.
  EXPECT_EQ(RememberedOf(solids), kDefaults);
  // No points are set, so the ring also shows that the centre starts at 0 0; radius 100 and inner
  // radius 50 come straight from the defaults.
  solids.CSolid7b();
  EXPECT_EQ(Lines(), std::vector<std::u16string>{u"so 0 0 100 1 0 0 6.28318530717959 50"});
}

}  // namespace
