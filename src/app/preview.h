// The picture of the dialog's preview pane: what OK would send at this
// moment (the solid lines of the construction tried on a copy of the
// request) as outline polygons and marks in the pane's pixels, fitted to the
// pane with a margin. The window paints what this returns and decides
// nothing of it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/layout.h"

// A point in the pane's pixels: x to the right, y down, (0, 0) the pane's
// upper left corner. The host's y axis points up, so the picture stands as
// the drawing will.
struct PanePoint {
  double X = 0, Y = 0;
  friend bool operator==(const PanePoint&, const PanePoint&) = default;
};
using Contour = std::vector<PanePoint>;  // closed: the last point joins the first

// Colours of the picture, RGB with red in the low byte.
inline constexpr int32_t kPreviewBackground = 0xFFFFFF;
inline constexpr int32_t kPreviewNeutralFill = 0xD8C4AC;  // a grey blue
inline constexpr int32_t kPreviewOutline = 0x503C28;
inline constexpr int32_t kPreviewAxisColor = 0x2020B0;       // the first axis, red
inline constexpr int32_t kPreviewAxisAngleColor = 0x909090;  // the host's axis angle
inline constexpr int32_t kPreviewStartColor = 0x208020;      // the start of an arc, green
inline constexpr int32_t kPreviewTextColor = 0x303030;

// What the pane shows.
struct PreviewInput {
  // The lines OK would send; only the solid lines ("se ", "sc ", "so ",
  // "sg ") are drawn.
  std::vector<std::u16string> Lines{};
  double AxisAngle = 0;       // the host's axis angle, degrees
  bool FreeColor = false;     // the solid is filled with its free colour
  int32_t Color = 0;          // that colour, RGB
  std::u16string Nothing{};   // what stands in the pane when nothing is drawn
};

struct PreviewPicture {
  // One entry per solid line: its outline, whose contours are filled by the
  // even-odd rule (a closed ring's inner boundary is a hole).
  std::vector<std::vector<Contour>> Solids;
  int32_t Fill = kPreviewNeutralFill;
  int Stroke = 1;  // the width of every line, in pixels
  // The marks, meaningful while there is a solid.
  PanePoint Centre;
  int CentreMark = 0;                  // half the size of the cross at the centre
  std::array<PanePoint, 2> FirstAxis;  // across the shape at its tilt, past it at 0°
  std::array<PanePoint, 2> AxisAngle;  // the host's axis angle through the centre
  std::u16string AxisAngleText;        // "軸角 ..°"
  PanePoint AxisAngleTextAt;           // the text's upper left corner
  // An arc's start on its outer boundary and an arrow head there that points
  // the way the arc runs; none for a closed shape.
  bool HasStart = false;
  PanePoint Start;
  std::array<PanePoint, 3> StartArrow;
  // When no solid is drawn: the text that stands in the pane instead,
  // centred.
  std::u16string Text;

  bool HasShape() const { return !Solids.empty(); }
  friend bool operator==(const PreviewPicture&, const PreviewPicture&) = default;
};

// The picture in a pane of `pane` pixels at `dpi`.
PreviewPicture MakePreview(const PreviewInput& input, Size pane, int dpi);

// What the form's pane shows now: the lines of the construction that OK
// would run, tried on a copy of the request, the host's axis angle and the
// pen's fill; when nothing would be drawn, why.
PreviewInput PreviewOf(TForm1& form);
