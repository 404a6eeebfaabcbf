// The preview pane's picture: the solid lines OK would send, fitted into the
// pane with a margin, with the centre, the first axis, the host's axis angle
// and the start of an arc; and the form's part, the lines of the
// construction tried on a copy of the request.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/preview.h"
#include "exchange/case_name.h"
#include "form_fixture.h"

namespace {

constexpr char16_t kNothingText[] = u"半径には 0 より大きい数値を入力してください";
constexpr double kPixelTolerance = 1e-3;  // pixels

// What a case expects, worked out by hand in a pane of 200 x 160 pixels at
// 96 DPI: a margin of 12 leaves 176 x 136, the centre is at (100, 80).
struct PreviewCase {
  const char* name = "";
  std::vector<std::u16string> lines{};
  double axis = 0;                        // degrees
  std::vector<size_t> contours{};         // of each solid; none: nothing drawn
  std::vector<PanePoint> firsts{};        // the first point of each contour, all solids in order
  std::vector<PanePoint> onOutline{};     // points among the outline's
  std::optional<PanePoint> last{};        // the last point of the first contour
  std::array<PanePoint, 2> firstAxis{};
  std::array<PanePoint, 2> axisAngle{};
  std::optional<PanePoint> start{};       // with the arrow's tip
  PanePoint arrowTip{};
  std::u16string text{};                  // with nothing drawn
};

constexpr PanePoint kMiddle{100, 80};
const std::u16string kWholeTurn = u"6.28318530717959";

const PreviewCase kPreviewCases[] = {
    // A circle of radius 50: the height binds, 136 / 100 = 1.36 pixels a
    // unit, radius 68. The first axis sticks out 8 at its 0° end.
    {.name = "Kind1Circle",
     .lines = {u"se 10 20 50 1 0 0 " + kWholeTurn + u" 100"},
     .contours = {1},
     .firsts = {{168, 80}},
     .onOutline = {{100, 12}, {32, 80}, {100, 148}},
     .firstAxis = {{{32, 80}, {176, 80}}},
     .axisAngle = {{{12, 80}, {188, 80}}}},
    // An ellipse arc, radii 100 and 50, a quarter from 0: the width binds,
    // 0.88; the sector from the centre; it starts at the right and runs up.
    // The axis angle of 30° crosses the margin's right edge 88 / cos 30° =
    // 101.614 from the centre.
    {.name = "Kind2EllipseArc",
     .lines = {u"se 0 0 100 0.5 0 0 1.5707963267949 0"},
     .axis = 30,
     .contours = {1},
     .firsts = {kMiddle},
     .onOutline = {{188, 80}, {100, 36}},
     .last = PanePoint{100, 36},
     .firstAxis = {{{12, 80}, {196, 80}}},
     .axisAngle = {{{12, 130.807}, {188, 29.193}}},
     .start = PanePoint{188, 80},
     .arrowTip = {188, 69}},
    // Radii 50 and 25 tilted by 90°: 50 wide, 100 high, 1.36; the first
    // axis points up.
    {.name = "Kind3Tilted",
     .lines = {u"sc 10 20 50 0.5 1.5707963267949 0 " + kWholeTurn + u" 100"},
     .contours = {1},
     .firsts = {{100, 12}},
     .onOutline = {{66, 80}, {100, 148}, {134, 80}},
     .firstAxis = {{{100, 148}, {100, 4}}},
     .axisAngle = {{{12, 80}, {188, 80}}}},
    // A half circle from the top, to the left and down: 6.8, radius 68; it
    // starts at the top and runs left.
    {.name = "Kind4HalfFromTheTop",
     .lines = {u"sc 0 0 10 1 0 1.5707963267949 3.14159265358979 0"},
     .contours = {1},
     .firsts = {kMiddle},
     .onOutline = {{100, 12}, {32, 80}},
     .last = PanePoint{100, 148},
     .firstAxis = {{{32, 80}, {176, 80}}},
     .axisAngle = {{{12, 80}, {188, 80}}},
     .start = PanePoint{100, 12},
     .arrowTip = {89, 12}},
    {.name = "Kind5ThreeQuarters",
     .lines = {u"sc 0 0 10 1 0 0 4.71238898038469 5"},
     .contours = {1},
     .firsts = {kMiddle},
     .onOutline = {{168, 80}, {100, 12}, {32, 80}},
     .last = PanePoint{100, 148},
     .firstAxis = {{{32, 80}, {176, 80}}},
     .axisAngle = {{{12, 80}, {188, 80}}},
     .start = PanePoint{168, 80},
     .arrowTip = {168, 69}},
    // A negative flatness turns the boundary the other way: the quarter runs
    // down, and so does the arrow.
    {.name = "NegativeFlatnessRunsDown",
     .lines = {u"sc 0 0 10 -1 0 0 1.5707963267949 0"},
     .contours = {1},
     .firsts = {kMiddle},
     .onOutline = {{168, 80}},
     .last = PanePoint{100, 148},
     .firstAxis = {{{32, 80}, {176, 80}}},
     .axisAngle = {{{12, 80}, {188, 80}}},
     .start = PanePoint{168, 80},
     .arrowTip = {168, 91}},
    // The four quarter pieces of a closed kind-6 shape: four sectors from
    // the centre, no start.
    {.name = "Kind6FourQuarters",
     .lines = {u"sc 0 0 10 1 0 0 1.5707963267949 -1",
               u"sc 0 0 10 1 0 1.5707963267949 1.5707963267949 -1",
               u"sc 0 0 10 1 0 3.14159265358979 1.5707963267949 -1",
               u"sc 0 0 10 1 0 4.71238898038469 1.5707963267949 -1"},
     .contours = {1, 1, 1, 1},
     .firsts = {kMiddle, kMiddle, kMiddle, kMiddle},
     .onOutline = {{168, 80}, {100, 12}},
     .last = PanePoint{100, 12},
     .firstAxis = {{{32, 80}, {176, 80}}},
     .axisAngle = {{{12, 80}, {188, 80}}}},
    // Three pieces of 270°: the start is the first piece's.
    {.name = "Kind6ThreePieces",
     .lines = {u"sc 0 0 10 1 0 0 1.5707963267949 -1",
               u"sc 0 0 10 1 0 1.5707963267949 1.5707963267949 -1",
               u"sc 0 0 10 1 0 3.14159265358979 1.5707963267949 -1"},
     .contours = {1, 1, 1},
     .firsts = {kMiddle, kMiddle, kMiddle},
     .onOutline = {{168, 80}},
     .last = PanePoint{100, 12},
     .firstAxis = {{{32, 80}, {176, 80}}},
     .axisAngle = {{{12, 80}, {188, 80}}},
     .start = PanePoint{168, 80},
     .arrowTip = {168, 69}},
    // A closed ring, radii 100 and 50: 0.68; the inner boundary a hole.
    {.name = "Kind7Ring",
     .lines = {u"so 0 0 100 1 0 0 " + kWholeTurn + u" 50"},
     .contours = {2},
     .firsts = {{168, 80}, {134, 80}},
     .onOutline = {{100, 12}, {100, 114}},
     .firstAxis = {{{32, 80}, {176, 80}}},
     .axisAngle = {{{12, 80}, {188, 80}}}},
    // Radii 100 and 50 tilted by 45°, inner 40: the box is 2 x
    // sqrt(70.711^2 + 35.355^2) = 158.114 each way, 0.860 a unit; the first
    // axis's end lies at 70.711 x 0.860 = 60.822 right and up of the centre.
    {.name = "Kind7TiltedEllipseRing",
     .lines = {u"sg 0 0 100 0.5 0.785398163397448 0 " + kWholeTurn + u" 40"},
     .axis = 45,
     .contours = {2},
     .firsts = {{160.822, 19.178}, {124.329, 55.671}},
     .firstAxis = {{{39.178, 140.822}, {166.478, 13.522}}},
     .axisAngle = {{{32, 148}, {168, 12}}}},
    // A quarter of a ring: the outer arc up, the inner one back down.
    {.name = "Kind8RingSector",
     .lines = {u"so 0 0 100 1 0 0 1.5707963267949 50"},
     .contours = {1},
     .firsts = {{168, 80}},
     .onOutline = {{100, 12}, {100, 46}},
     .last = PanePoint{134, 80},
     .firstAxis = {{{32, 80}, {176, 80}}},
     .axisAngle = {{{12, 80}, {188, 80}}},
     .start = PanePoint{168, 80},
     .arrowTip = {168, 69}},
    // Degenerate: a flatness just above the lines' bound, flat as a line,
    // and an extent just above 0, a sliver that still shows where it starts.
    {.name = "FlatAsALine",
     .lines = {u"se 0 0 100 1E-9 0 0 " + kWholeTurn + u" 100"},
     .contours = {1},
     .firsts = {{188, 80}},
     .onOutline = {{12, 80}},
     .firstAxis = {{{12, 80}, {196, 80}}},
     .axisAngle = {{{12, 80}, {188, 80}}}},
    {.name = "Sliver",
     .lines = {u"se 0 0 100 1 0 0 1E-9 0"},
     .contours = {1},
     .firsts = {kMiddle},
     .last = PanePoint{168, 80},
     .firstAxis = {{{32, 80}, {176, 80}}},
     .axisAngle = {{{12, 80}, {188, 80}}},
     .start = PanePoint{168, 80},
     .arrowTip = {168, 69}},
    // Far from the origin the picture is the same: it is laid out from the
    // centre.
    {.name = "FarFromTheOrigin",
     .lines = {u"se 1E+15 -1E+15 50 1 0 0 " + kWholeTurn + u" 100"},
     .contours = {1},
     .firsts = {{168, 80}},
     .firstAxis = {{{32, 80}, {176, 80}}},
     .axisAngle = {{{12, 80}, {188, 80}}}},
    // Nothing to draw: the text given stands instead.
    {.name = "NoLine", .lines = {}, .text = kNothingText},
    {.name = "OnlyAttributeLines", .lines = {u"lg2", u"lc10 255", u"lw7"}, .text = kNothingText},
    {.name = "TooLargeToShow",
     .lines = {u"se 0 0 1E+300 1E+300 0 0 " + kWholeTurn + u" 100"},
     .text = u"この大きさの形は表示できません"},
};

bool NearPixel(PanePoint a, PanePoint b) { return std::abs(a.X - b.X) < kPixelTolerance && std::abs(a.Y - b.Y) < kPixelTolerance; }

std::string ShowPoint(PanePoint p) { return "(" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")"; }

class PreviewTest : public testing::TestWithParam<PreviewCase> {};

TEST_P(PreviewTest, FitsTheLinesIntoThePane) {
  const PreviewCase& c = GetParam();
  const PreviewPicture p = MakePreview({.Lines = c.lines, .AxisAngle = c.axis, .Nothing = kNothingText},
                                       {200, 160}, 96);
  ASSERT_EQ(p.Solids.size(), c.contours.size());
  if (c.contours.empty()) {
    EXPECT_FALSE(p.HasShape());
    EXPECT_EQ(p.Text, c.text);
    return;
  }
  EXPECT_TRUE(p.Text.empty());
  std::vector<PanePoint> firsts, all;
  for (size_t i = 0; i < p.Solids.size(); ++i) {
    ASSERT_EQ(p.Solids[i].size(), c.contours[i]) << "solid " << i;
    for (const Contour& contour : p.Solids[i]) {
      ASSERT_GE(contour.size(), 3u);
      firsts.push_back(contour.front());
      all.insert(all.end(), contour.begin(), contour.end());
    }
  }
  ASSERT_EQ(firsts.size(), c.firsts.size());
  for (size_t i = 0; i < firsts.size(); ++i) {
    EXPECT_TRUE(NearPixel(firsts[i], c.firsts[i])) << "contour " << i << " starts at " << ShowPoint(firsts[i]);
  }
  for (PanePoint want : c.onOutline) {
    bool found = false;
    for (PanePoint q : all) found = found || NearPixel(q, want);
    EXPECT_TRUE(found) << ShowPoint(want) << " is not on the outline";
  }
  if (c.last) {
    EXPECT_TRUE(NearPixel(p.Solids[0][0].back(), *c.last)) << ShowPoint(p.Solids[0][0].back());
  }
  // Everything lies within the margin.
  for (PanePoint q : all) {
    EXPECT_TRUE(q.X > 12 - kPixelTolerance && q.X < 188 + kPixelTolerance && q.Y > 12 - kPixelTolerance && q.Y < 148 + kPixelTolerance)
        << ShowPoint(q);
  }
  EXPECT_TRUE(NearPixel(p.Centre, kMiddle)) << ShowPoint(p.Centre);
  EXPECT_TRUE(NearPixel(p.FirstAxis[0], c.firstAxis[0])) << ShowPoint(p.FirstAxis[0]);
  EXPECT_TRUE(NearPixel(p.FirstAxis[1], c.firstAxis[1])) << ShowPoint(p.FirstAxis[1]);
  EXPECT_TRUE(NearPixel(p.AxisAngle[0], c.axisAngle[0])) << ShowPoint(p.AxisAngle[0]);
  EXPECT_TRUE(NearPixel(p.AxisAngle[1], c.axisAngle[1])) << ShowPoint(p.AxisAngle[1]);
  EXPECT_EQ(p.HasStart, c.start.has_value());
  if (c.start) {
    EXPECT_TRUE(NearPixel(p.Start, *c.start)) << ShowPoint(p.Start);
    EXPECT_TRUE(NearPixel(p.StartArrow[0], c.arrowTip)) << ShowPoint(p.StartArrow[0]);
    // The arrow's base, 9 wide, crosses the boundary at the start.
    EXPECT_NEAR(std::hypot(p.StartArrow[1].X - p.StartArrow[2].X,
                           p.StartArrow[1].Y - p.StartArrow[2].Y), 9, kPixelTolerance);
    EXPECT_TRUE(NearPixel({(p.StartArrow[1].X + p.StartArrow[2].X) / 2,
                      (p.StartArrow[1].Y + p.StartArrow[2].Y) / 2}, *c.start));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PreviewTest, testing::ValuesIn(kPreviewCases), CaseName);

TEST(Preview, TheAxisAngleIsWrittenAsTheHostGaveIt) {
  const PreviewPicture p =
      MakePreview({.Lines = {u"se 0 0 1 1 0 0 6.28318530717959 100"}, .AxisAngle = -12.5},
                  {200, 160}, 96);
  EXPECT_EQ(p.AxisAngleText, u"軸角 -12.5°");
  EXPECT_TRUE(NearPixel(p.AxisAngleTextAt, {4, 4}));
}

TEST(Preview, TheFreeColourFillsTheShapeWhenChecked) {
  PreviewInput input{.Lines = {u"se 0 0 1 1 0 0 6.28318530717959 100"}, .Color = 0x3366FF};
  EXPECT_EQ(MakePreview(input, {200, 160}, 96).Fill, kPreviewNeutralFill);
  input.FreeColor = true;
  EXPECT_EQ(MakePreview(input, {200, 160}, 96).Fill, 0x3366FF);
}

// At 192 DPI the pane has twice the pixels, and so do the margin, the marks
// and the lines: the same picture, twice as large.
TEST(Preview, ScalesWithTheDpi) {
  const PreviewInput input{.Lines = {u"sc 0 0 10 1 0 0 4.71238898038469 5"}};
  const PreviewPicture small = MakePreview(input, {200, 160}, 96);
  const PreviewPicture large = MakePreview(input, {400, 320}, 192);
  EXPECT_EQ(small.Stroke, 1);
  EXPECT_EQ(large.Stroke, 2);
  EXPECT_EQ(large.CentreMark, 2 * small.CentreMark);
  ASSERT_EQ(large.Solids[0][0].size(), small.Solids[0][0].size());
  for (size_t i = 0; i < small.Solids[0][0].size(); ++i) {
    const PanePoint s = small.Solids[0][0][i], l = large.Solids[0][0][i];
    EXPECT_TRUE(NearPixel(l, {2 * s.X, 2 * s.Y})) << i;
  }
  EXPECT_TRUE(NearPixel(large.FirstAxis[1], {2 * small.FirstAxis[1].X, 2 * small.FirstAxis[1].Y}));
  EXPECT_TRUE(NearPixel(large.StartArrow[0], {2 * small.StartArrow[0].X, 2 * small.StartArrow[0].Y}));
}

// The form's part: the lines are those that OK then sends, from the trial on
// a copy of the request, and what stands in for nothing is the tip OK gives.
const std::string kPreviewRequest = Lines({"hk 30", "lg2", "ly5", "lc3", "lw7", "hp1 10 20"});

TEST_F(FormTest, ThePreviewShowsTheLinesOkSends) {
  WriteBytes(Request(), kPreviewRequest);
  TForm1& f = Start({u"8", u"6", u"1"});
  f.FormShow();
  f.EditB1.Text = u"80";
  f.EditB7.Text = u"30";
  f.EditB8.Text = u"300";
  f.CheckBox1.Checked = true;
  f.SpeedButton1.FontColor = 0x00FF00;
  const PreviewInput input = PreviewOf(f);
  ASSERT_EQ(input.Lines.size(), 1u);
  EXPECT_EQ(input.AxisAngle, 30);
  EXPECT_TRUE(input.FreeColor);
  EXPECT_EQ(input.Color, 0x00FF00);
  EXPECT_EQ(f.JG->t_MemN, 0);  // tried on the copy
  // Tried again, the same lines and no more.
  EXPECT_EQ(PreviewOf(f).Lines, input.Lines);
  f.Button1Click();
  ASSERT_TRUE(f.Closed());
  const std::string answer = ReadBytes(Request());
  std::string line;
  for (char16_t ch : input.Lines[0]) line += static_cast<char>(ch);
  EXPECT_EQ(answer.substr(answer.size() - line.size() - 2), line + "\r\n");
}

TEST_F(FormTest, WhatStandsInForNothingIsTheTipOkWouldGive) {
  WriteBytes(Request(), kPreviewRequest);
  TForm1& f = Start({u"1", u"6"});
  f.FormShow();
  f.EditA1.Text = u"abc";
  PreviewInput input = PreviewOf(f);
  EXPECT_TRUE(input.Lines.empty());
  EXPECT_EQ(input.Nothing, f.TipText(&TForm1::EditA1));
  EXPECT_TRUE(f.Tip.Edit == nullptr);  // no tip shown for it
  f.EditA1.Text = u"25";
  input = PreviewOf(f);
  ASSERT_EQ(input.Lines.size(), 1u);
  EXPECT_EQ(input.Lines[0], u"se 10 20 25 1 0 0 6.28318530717959 100");
}

// A tilt that is no number would be read as 0 and draw, but OK draws
// nothing then, and neither does the preview.
TEST_F(FormTest, AValueThatIsNoNumberDrawsNothingEvenWhereZeroWould) {
  WriteBytes(Request(), kPreviewRequest);
  TForm1& f = Start({u"2", u"6"});
  f.FormShow();
  f.EditB5.Text = u"abc";
  const PreviewInput input = PreviewOf(f);
  EXPECT_TRUE(input.Lines.empty());
  EXPECT_EQ(input.Nothing, f.TipText(&TForm1::EditB5));
}

TEST_F(FormTest, ADialogThatDrawsNothingSaysSo) {
  WriteBytes(Request(), kPreviewRequest);
  for (std::vector<std::u16string> args : {std::vector<std::u16string>{}, {u"1", u"0"}}) {
    TForm1& f = Start(args);
    f.FormShow();
    const PreviewInput input = PreviewOf(f);
    EXPECT_TRUE(input.Lines.empty());
    EXPECT_EQ(input.Nothing, u"ＯＫ では作図しません");
  }
}

}  // namespace
