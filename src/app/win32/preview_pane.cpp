#include "app/win32/preview_pane.h"

#include <cmath>
#include <utility>
#include <vector>

#include "app/win32/handles.h"

namespace {

constexpr wchar_t kPaneClass[] = L"TavikPreview";

using UniquePen = Unique<HPEN, DeleteObject>;
using UniqueBitmap = Unique<HBITMAP, DeleteObject>;
using UniqueDC = Unique<HDC, DeleteDC>;

COLORREF Colour(int32_t rgb) { return static_cast<COLORREF>(rgb) & 0xFFFFFFu; }

POINT Pixel(PanePoint p) {
  return {static_cast<LONG>(std::lround(p.X)), static_cast<LONG>(std::lround(p.Y))};
}

UniquePen SolidPen(int width, int32_t rgb) {
  LOGBRUSH brush{BS_SOLID, Colour(rgb), 0};
  return UniquePen(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, width,
                                &brush, 0, nullptr));
}

UniquePen DashedPen(int width, int32_t rgb) {
  LOGBRUSH brush{BS_SOLID, Colour(rgb), 0};
  const DWORD dashes[] = {static_cast<DWORD>(4 * width), static_cast<DWORD>(3 * width)};
  return UniquePen(ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, width, &brush, 2,
                                dashes));
}

void Line(HDC dc, PanePoint a, PanePoint b) {
  const POINT p = Pixel(a), q = Pixel(b);
  MoveToEx(dc, p.x, p.y, nullptr);
  LineTo(dc, q.x, q.y);
}

}  // namespace

bool PreviewPane::Create(HWND form, const Rect& place) {
  static const bool registered = [] {
    WNDCLASSEXW pane{};
    pane.cbSize = sizeof pane;
    pane.lpfnWndProc = Procedure;
    pane.hInstance = GetModuleHandleW(nullptr);
    pane.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    pane.lpszClassName = kPaneClass;
    return RegisterClassExW(&pane) != 0;
  }();
  if (!registered) return false;
  // No tab stop, a group of its own: the dialog manager's keys never land
  // on it. The sunken edge frames it as the list boxes are.
  hwnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, kPaneClass, nullptr,
                          WS_CHILD | WS_VISIBLE | WS_GROUP | WS_CLIPSIBLINGS, place.Left, place.Top,
                          place.Width(), place.Height(), form, nullptr, GetModuleHandleW(nullptr),
                          this);
  return hwnd_ != nullptr;
}

void PreviewPane::Place(const Rect& place) {
  SetWindowPos(hwnd_, nullptr, place.Left, place.Top, place.Width(), place.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

Size PreviewPane::ClientSize() const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  return {client.right, client.bottom};
}

void PreviewPane::Show(PreviewPicture picture, HFONT font) {
  if (picture == picture_ && font == font_) return;
  picture_ = std::move(picture);
  font_ = font;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

LRESULT CALLBACK PreviewPane::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  const auto* pane = reinterpret_cast<const PreviewPane*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_ERASEBKGND:  // the painting covers every pixel
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      RECT area;
      GetClientRect(hwnd, &area);
      // Drawn into a bitmap, then put on the screen at once: no frame of a
      // half-painted picture ever shows.
      const UniqueDC memory(CreateCompatibleDC(dc));
      const UniqueBitmap bitmap(CreateCompatibleBitmap(dc, area.right, area.bottom));
      if (pane && memory && bitmap) {
        const Selection into(memory.get(), bitmap.get());
        pane->Paint(memory.get(), area);
        BitBlt(dc, 0, 0, area.right, area.bottom, memory.get(), 0, 0, SRCCOPY);
      } else if (pane) {
        pane->Paint(dc, area);
      }
      EndPaint(hwnd, &paint);
      return 0;
    }
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

namespace {

// The text that stands in for a shape, in the middle, broken into lines
// within the margin.
void PaintMessage(HDC dc, const RECT& area, const PreviewPicture& p) {
  RECT room = area;
  InflateRect(&room, -p.CentreMark * 2, 0);
  RECT measured = room;
  const auto* text = reinterpret_cast<const wchar_t*>(p.Text.c_str());
  const int length = static_cast<int>(p.Text.size());
  DrawTextW(dc, text, length, &measured, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
  const int height = measured.bottom - measured.top;
  room.top = (area.bottom - height) / 2;
  room.bottom = room.top + height;
  DrawTextW(dc, text, length, &room, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
}

// The solids, each filled by the even-odd rule and outlined.
void PaintSolids(HDC dc, const PreviewPicture& p) {
  const UniquePen pen = SolidPen(p.Stroke, kPreviewOutline);
  const UniqueBrush fill(CreateSolidBrush(Colour(p.Fill)));
  const Selection with(dc, pen.get());
  const Selection filled(dc, fill.get());
  SetPolyFillMode(dc, ALTERNATE);
  std::vector<POINT> points;
  std::vector<INT> counts;
  for (const auto& solid : p.Solids) {
    points.clear();
    counts.clear();
    for (const Contour& contour : solid) {
      for (PanePoint q : contour) points.push_back(Pixel(q));
      counts.push_back(static_cast<INT>(contour.size()));
    }
    PolyPolygon(dc, points.data(), counts.data(), static_cast<int>(counts.size()));
  }
}

// Over the fill: the host's axis angle, the first axis, the centre, the
// start of an arc and the axis angle's text.
void PaintMarks(HDC dc, const PreviewPicture& p) {
  {
    const UniquePen pen = DashedPen(p.Stroke, kPreviewAxisAngleColor);
    const Selection with(dc, pen.get());
    Line(dc, p.AxisAngle[0], p.AxisAngle[1]);
  }
  {
    const UniquePen axis = SolidPen(p.Stroke, kPreviewAxisColor);
    const Selection with(dc, axis.get());
    Line(dc, p.FirstAxis[0], p.FirstAxis[1]);
    const double m = p.CentreMark;
    Line(dc, {p.Centre.X - m, p.Centre.Y}, {p.Centre.X + m + 1, p.Centre.Y});
    Line(dc, {p.Centre.X, p.Centre.Y - m}, {p.Centre.X, p.Centre.Y + m + 1});
  }
  if (p.HasStart) {
    const UniquePen pen = SolidPen(1, kPreviewStartColor);
    const UniqueBrush fill(CreateSolidBrush(Colour(kPreviewStartColor)));
    const Selection with(dc, pen.get());
    const Selection filled(dc, fill.get());
    const POINT arrow[] = {Pixel(p.StartArrow[0]), Pixel(p.StartArrow[1]), Pixel(p.StartArrow[2])};
    Polygon(dc, arrow, 3);
  }
  const POINT at = Pixel(p.AxisAngleTextAt);
  TextOutW(dc, at.x, at.y, reinterpret_cast<const wchar_t*>(p.AxisAngleText.c_str()),
           static_cast<int>(p.AxisAngleText.size()));
}

}  // namespace

void PreviewPane::Paint(HDC dc, const RECT& area) const {
  const UniqueBrush background(CreateSolidBrush(Colour(kPreviewBackground)));
  FillRect(dc, &area, background.get());
  const Selection font(dc, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Colour(kPreviewTextColor));
  if (!picture_.HasShape()) {
    PaintMessage(dc, area, picture_);
    return;
  }
  PaintSolids(dc, picture_);
  PaintMarks(dc, picture_);
}
