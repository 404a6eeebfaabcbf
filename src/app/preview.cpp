#include "app/preview.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

#include "conversions/text.h"

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
// Within this of a full turn an extent closes the shape, as in the lines.
constexpr double kClosedTolerance = 1e-9;
// The points of a boundary's whole turn: at the largest pane (192 DPI) a
// chord then strays less than a fiftieth of a pixel from the curve.
constexpr int kTurnPoints = 256;
// Design pixels.
constexpr int kMargin = 12;
constexpr int kCentreMark = 4;
constexpr int kAxisPast = 8;  // the first axis sticks out at its 0° end
constexpr int kArrowLength = 11;
constexpr int kArrowWidth = 9;
constexpr int kTextInset = 4;

// One solid line as the host reads it.
struct Solid {
  double x, y, r, h, ka, sa, da;
  double ri = 0;  // a ring's inner radius; 0 for the others
  bool ring = false;
};

std::optional<Solid> ParseSolid(const std::u16string& line) {
  std::u16string_view rest(line);
  const size_t space = rest.find(u' ');
  if (space == std::u16string_view::npos) return std::nullopt;
  const std::u16string_view key = rest.substr(0, space);
  const bool circle = key == u"se" || key == u"sc";
  const bool ring = key == u"so" || key == u"sg";
  if (!circle && !ring) return std::nullopt;
  rest.remove_prefix(space + 1);
  double v[8];
  for (double& value : v) {
    const size_t end = std::min(rest.find(u' '), rest.size());
    const std::optional<double> number = ParseFloat(std::u16string(rest.substr(0, end)));
    if (!number) return std::nullopt;
    value = *number;
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  Solid s{v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
  if (ring) {
    s.ri = v[7];
    s.ring = true;
  }
  return s;
}

bool Closed(double extent) { return std::abs(extent) >= kTurn - kClosedTolerance; }

// The picture's frame: host coordinates relative to the first solid's
// centre, scaled and turned upright into the pane.
struct Frame {
  double cx, cy;  // the first solid's centre, in the host's coordinates
  double scale;   // pane pixels per host unit
  double ox, oy;  // where that centre lies in the pane

  PanePoint At(const Solid& s, double t, double radius) const {
    const double u = radius * std::cos(t), v = radius * s.h * std::sin(t);
    const double dx = (s.x - cx) + u * std::cos(s.ka) - v * std::sin(s.ka);
    const double dy = (s.y - cy) + u * std::sin(s.ka) + v * std::cos(s.ka);
    return {ox + dx * scale, oy - dy * scale};
  }
  PanePoint CentreOf(const Solid& s) const {
    return {ox + (s.x - cx) * scale, oy - (s.y - cy) * scale};
  }
};

// The points of a boundary from parameter t0 to t1, both ends included.
void AppendArc(Contour& contour, const Frame& f, const Solid& s, double t0, double t1,
               double radius) {
  const int n = std::max(2, static_cast<int>(std::ceil(kTurnPoints * std::abs(t1 - t0) / kTurn)));
  for (int i = 0; i <= n; ++i) contour.push_back(f.At(s, t0 + (t1 - t0) * i / n, radius));
}

// The boundary of a whole turn, without repeating its first point.
Contour WholeTurn(const Frame& f, const Solid& s, double radius) {
  Contour contour;
  for (int i = 0; i < kTurnPoints; ++i) contour.push_back(f.At(s, kTurn * i / kTurnPoints, radius));
  return contour;
}

// The outline of one solid. An arc that is not closed is filled as the
// sector from its centre; a ring sector lies between its two arcs.
std::vector<Contour> OutlineOf(const Frame& f, const Solid& s) {
  if (Closed(s.da)) {
    std::vector<Contour> contours{WholeTurn(f, s, s.r)};
    if (s.ring) contours.push_back(WholeTurn(f, s, s.ri));
    return contours;
  }
  Contour contour;
  if (s.ring) {
    AppendArc(contour, f, s, s.sa, s.sa + s.da, s.r);
    AppendArc(contour, f, s, s.sa + s.da, s.sa, s.ri);
  } else {
    contour.push_back(f.CentreOf(s));
    AppendArc(contour, f, s, s.sa, s.sa + s.da, s.r);
  }
  return {contour};
}

PanePoint Plus(PanePoint p, double dx, double dy, double k) { return {p.X + dx * k, p.Y + dy * k}; }

// How far from `from` a ray in the direction (dx, dy) stays within `box`.
double ReachIn(PanePoint from, double dx, double dy, const Rect& box) {
  double reach = INFINITY;
  if (dx > 0) reach = std::min(reach, (box.Right - from.X) / dx);
  if (dx < 0) reach = std::min(reach, (box.Left - from.X) / dx);
  if (dy > 0) reach = std::min(reach, (box.Bottom - from.Y) / dy);
  if (dy < 0) reach = std::min(reach, (box.Top - from.Y) / dy);
  return std::max(0.0, reach);
}

// The frame that fits the whole outer boundary of every solid into the
// pane with its margin, so that the picture keeps its scale while only the
// start and end angles change; none for a shape too large to draw.
std::optional<Frame> FitFrame(const std::vector<Solid>& solids, Size pane, int margin) {
  const Solid& first = solids.front();
  double left = 0, right = 0, bottom = 0, top = 0;
  for (const Solid& s : solids) {
    const double c = std::cos(s.ka), sn = std::sin(s.ka);
    const double ex = std::hypot(s.r * c, s.r * s.h * sn);
    const double ey = std::hypot(s.r * sn, s.r * s.h * c);
    left = std::min(left, (s.x - first.x) - ex);
    right = std::max(right, (s.x - first.x) + ex);
    bottom = std::min(bottom, (s.y - first.y) - ey);
    top = std::max(top, (s.y - first.y) + ey);
  }
  const double roomX = pane.Width - 2.0 * margin, roomY = pane.Height - 2.0 * margin;
  const double width = right - left, height = top - bottom;
  double scale = INFINITY;
  if (width > 0) scale = std::min(scale, roomX / width);
  if (height > 0) scale = std::min(scale, roomY / height);
  if (!(std::isfinite(scale) && scale > 0 && std::isfinite(left + right + bottom + top))) {
    return std::nullopt;
  }
  return Frame{first.x, first.y, scale, pane.Width / 2.0 - (left + right) / 2 * scale,
               pane.Height / 2.0 + (bottom + top) / 2 * scale};
}

// The host's axis angle as a line through the centre, from edge to edge of
// the margin's box, and its text in the corner.
void MarkAxisAngle(PreviewPicture& picture, double degrees, Size pane, int margin, int dpi) {
  const double axis = degrees / 180 * std::numbers::pi;
  const double ax = std::cos(axis), ay = -std::sin(axis);
  const Rect box{margin, margin, pane.Width - margin, pane.Height - margin};
  picture.AxisAngle = {Plus(picture.Centre, ax, ay, -ReachIn(picture.Centre, -ax, -ay, box)),
                       Plus(picture.Centre, ax, ay, ReachIn(picture.Centre, ax, ay, box))};
  picture.AxisAngleText = u"軸角 " + FloatToText(degrees) + u"°";
  picture.AxisAngleTextAt = {static_cast<double>(Scaled(kTextInset, dpi)),
                             static_cast<double>(Scaled(kTextInset, dpi))};
}

// An arrow head where an arc starts, pointing the way it runs. The pieces of
// one arc follow one another: the arc starts where the first begins and runs
// as far as all of them together.
void MarkStart(PreviewPicture& picture, const Frame& frame, const std::vector<Solid>& solids,
               int dpi) {
  double extent = 0;
  for (const Solid& s : solids) extent += s.da;
  if (Closed(extent) || extent == 0) return;
  const Solid& first = solids.front();
  picture.HasStart = true;
  picture.Start = frame.At(first, first.sa, first.r);
  // The way the boundary runs at the start, upright in the pane.
  const double du = -first.r * std::sin(first.sa), dv = first.r * first.h * std::cos(first.sa);
  double tx = du * std::cos(first.ka) - dv * std::sin(first.ka);
  double ty = -(du * std::sin(first.ka) + dv * std::cos(first.ka));
  const double length = std::hypot(tx, ty) * (extent < 0 ? -1 : 1);
  if (length != 0 && std::isfinite(length)) {
    tx /= length;
    ty /= length;
  } else {  // a boundary flat at the start: the arrow points away from the centre
    tx = std::cos(first.ka);
    ty = -std::sin(first.ka);
  }
  const double half = Scaled(kArrowWidth, dpi) / 2.0;
  picture.StartArrow = {Plus(picture.Start, tx, ty, Scaled(kArrowLength, dpi)),
                        Plus(picture.Start, -ty, tx, half), Plus(picture.Start, ty, -tx, half)};
}

}  // namespace

PreviewPicture MakePreview(const PreviewInput& input, Size pane, int dpi) {
  PreviewPicture picture;
  picture.Fill = input.FreeColor ? (input.Color & 0xFFFFFF) : kPreviewNeutralFill;
  picture.Stroke = std::max(1, Scaled(1, dpi));
  picture.CentreMark = Scaled(kCentreMark, dpi);
  picture.Text = input.Nothing;

  std::vector<Solid> solids;
  for (const std::u16string& line : input.Lines) {
    if (const std::optional<Solid> s = ParseSolid(line)) solids.push_back(*s);
  }
  if (solids.empty()) return picture;
  const int margin = Scaled(kMargin, dpi);
  const std::optional<Frame> frame = FitFrame(solids, pane, margin);
  if (!frame) {
    picture.Text = u"この大きさの形は表示できません";
    return picture;
  }

  for (const Solid& s : solids) picture.Solids.push_back(OutlineOf(*frame, s));
  picture.Text.clear();
  const Solid& first = solids.front();
  picture.Centre = frame->CentreOf(first);
  const double ux = std::cos(first.ka), uy = -std::sin(first.ka);  // upright in the pane
  const double reach = std::abs(first.r) * frame->scale;
  picture.FirstAxis = {Plus(picture.Centre, ux, uy, -reach),
                       Plus(picture.Centre, ux, uy, reach + Scaled(kAxisPast, dpi))};
  MarkAxisAngle(picture, input.AxisAngle, pane, margin, dpi);
  MarkStart(picture, *frame, solids, dpi);
  return picture;
}

PreviewInput PreviewOf(TForm1& form) {
  PreviewInput input;
  input.Lines = form.TrialLines();
  input.AxisAngle = form.JG ? form.JG->Jikukaku : 0;
  input.FreeColor = form.CheckBox1.Checked;
  input.Color = form.SpeedButton1.FontColor;
  if (input.Lines.empty()) input.Nothing = form.NothingDrawnText();
  return input;
}
