// Painting: the backgrounds in the colours the layout gives, the panels'
// bevels, the group frames and the flat free-colour button.
#include "app/win32/dialog_window.h"

#include <uxtheme.h>
#include <vssym32.h>

using namespace dialog;

HBRUSH FormWindow::Window::BrushOf(COLORREF color) {
  for (const auto& [c, brush] : brushes_) {
    if (c == color) return brush.get();
  }
  brushes_.emplace_back(color, UniqueBrush(CreateSolidBrush(color)));
  return brushes_.back().second.get();
}

void FormWindow::Window::FillBackground(int i, HWND hwnd, HDC dc) {
  RECT area;
  GetClientRect(hwnd, &area);
  FillRect(dc, &area, BrushOf(ColorOf(i)));
}

void FormWindow::Window::PaintContainer(size_t i, HDC dc) {
  RECT area;
  GetClientRect(controls_[i].Hwnd, &area);
  if (KindOf(rows_[i]) == ControlKind::Panel) {
    DrawEdge(dc, &area, BDR_RAISEDINNER, BF_RECT);
    return;
  }
  if (KindOf(rows_[i]) != ControlKind::GroupBox) return;
  // No group of this form has a caption (the radio buttons on the upper
  // edges are the titles), but the frame stands half a line down, where a
  // caption would be centred on it.
  const Selection font(dc, font_.get());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  RECT frame = area;
  frame.top += metrics.tmHeight / 2;
  const bool enabled = IsWindowEnabled(controls_[i].Hwnd);
  if (const UniqueTheme theme(OpenThemeData(controls_[i].Hwnd, L"BUTTON")); theme) {
    DrawThemeBackground(theme.get(), dc, BP_GROUPBOX, enabled ? GBS_NORMAL : GBS_DISABLED, &frame,
                        nullptr);
  } else {
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  }
}

// The free-colour button is flat and shows its caption in the free colour.
// It never has the focus, so it draws no focus rectangle.
void FormWindow::Window::DrawSpeedButton(size_t i, const DRAWITEMSTRUCT& item) {
  const std::u16string caption = CaptionOf(form_, rows_[i]);
  HDC dc = item.hDC;
  RECT area = item.rcItem;
  FillRect(dc, &area, BrushOf(ColorOf(static_cast<int>(i))));
  RECT text = area;
  if (item.itemState & ODS_SELECTED) {
    DrawEdge(dc, &area, BDR_SUNKENOUTER, BF_RECT);
    OffsetRect(&text, 1, 1);
  }
  const Selection font(dc, gothic_.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, item.itemState & ODS_DISABLED ? GetSysColor(COLOR_GRAYTEXT)
                                                 : Rgb(FaceOf(form_, i).Color));
  DrawTextW(dc, W(caption), static_cast<int>(caption.size()), &text,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
