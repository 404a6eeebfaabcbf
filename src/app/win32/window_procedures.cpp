// The window procedure of the form and its containers, the message loop,
// the events at whose boundaries the form's state is copied, and the
// painting: the backgrounds in the colours the layout gives, the panels'
// bevels, the group frames and the flat free-colour button. The dialog
// manager (IsDialogMessageW) runs Tab, Shift+Tab, the arrow keys, Enter and
// Escape; the loop keeps back only the keys the form answers otherwise
// (AnswerOf says which and why).
#include "app/win32/dialog_window.h"

#include "app/win32/about.h"

#include <uxtheme.h>
#include <vssym32.h>

using namespace dialog;

LRESULT CALLBACK FormWindow::Window::Procedure(HWND hwnd, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!window) return DefWindowProcW(hwnd, message, wParam, lParam);
  return GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD
             ? window->OnMessage(hwnd, message, wParam, lParam)
             : window->OnFormMessage(hwnd, message, wParam, lParam);
}

void FormWindow::Window::Run() {
  MSG msg;
  while (!closing_) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));  // for whoever loops outside
      break;
    }
    if (PreTranslate(msg) || IsDialogMessageW(hwnd_.get(), &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The keys kept from the dialog manager.
bool FormWindow::Window::PreTranslate(const MSG& msg) {
  const bool ours = msg.hwnd == hwnd_.get() || IsChild(hwnd_.get(), msg.hwnd);
  // A click in the form takes the tip away, and goes on to its control.
  if (ours && (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN ||
               msg.message == WM_MBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN)) {
    HideTip();
  }
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
  if (!ours) return false;
  HWND focus = GetFocus();
  const bool lettersPress =
      msg.message == WM_CHAR && focus && !(Send(focus, WM_GETDLGCODE) & DLGC_WANTCHARS);
  KeyStroke stroke = KeyStrokeOf(msg.message, msg.wParam);
  stroke.Control = GetKeyState(VK_CONTROL) < 0;
  stroke.Shift = GetKeyState(VK_SHIFT) < 0;
  stroke.FocusRow = RowOf(msg.hwnd);
  stroke.LettersPress = lettersPress;
  const KeyAnswer answer = AnswerOf(form_, stroke);
  if (answer.Action == KeyAction::PassOn) return false;
  if (answer.Action == KeyAction::FormKey) {
    return PassEventToForm(answer.Row, ControlEvent::Key, answer.Key);
  }
  PassEventToForm(answer.Row, ControlEvent::Click);  // the page shown or the button pressed
  if (answer.Action == KeyAction::ShowPage) FocusControl(PageControl());
  return true;
}

// The messages of the form itself; the rest it shares with its containers.
LRESULT FormWindow::Window::OnFormMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kEditExit:
      if (wParam < controls_.size()) OnEditExit(wParam);
      return 0;
    case WM_TIMER:
      if (wParam == kTipTimer) HideTip();
      return 0;
    case DM_GETDEFID:
      // Enter presses the focused push button, else OK. This window is no
      // dialog box of the system's, which would move the default to the
      // focused button.
      return MAKELRESULT(ControlId(EnterRow(RowOf(GetFocus()))), DC_HASDEFID);
    case WM_CLOSE:  // the title bar's button or Alt+F4: closing without OK
      ControlsToState();
      form_.Close();
      return 0;
    case WM_ACTIVATE:
      // Keep the focus where it was while another window is active: this is
      // no dialog box of the system's, which would do it itself.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HideTip();  // a tip stands above every window, not only this one
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd, focus)) focusBeforeDeactivation_ = focus;
      } else if (focusBeforeDeactivation_ && IsWindow(focusBeforeDeactivation_)) {
        SetFocus(focusBeforeDeactivation_);
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      if (ShowAboutIfAsked(hwnd, wParam)) return 0;
      break;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_WINDOWPOSCHANGED:
      // A tip stands where its edit stood.
      if (!(reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_NOMOVE)) HideTip();
      TrackPosition();
      break;
    case WM_DESTROY:
      closing_ = true;
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      (void)hwnd_.release();  // gone already; nothing to destroy later
      break;
    default:
      break;
  }
  return OnMessage(hwnd, message, wParam, lParam);
}

LRESULT FormWindow::Window::OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int i = RowOf(hwnd);  // -1 for the form
  switch (message) {
    case WM_COMMAND:  // also Enter and Escape, through IsDialogMessageW
      OnNotice(RowOfControlId(LOWORD(wParam)), HIWORD(wParam));
      return 0;
    case WM_NOTIFY: {  // the tabs'
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      OnNotice(RowOf(header.hwndFrom), static_cast<int>(header.code));
      return 0;
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int control = RowOf(item.hwndItem);
      if (control < 0 || ControlKindOf(rows_[control]) != ControlKind::SpeedButton) break;
      DrawSpeedButton(control, item);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:  // labels, buttons, and a disabled edit too
    case WM_CTLCOLORBTN: {
      const int control = RowOf(reinterpret_cast<HWND>(lParam));
      if (control < 0) break;
      const COLORREF color = ColorOf(control);
      SetBkColor(reinterpret_cast<HDC>(wParam), color);
      return reinterpret_cast<LRESULT>(BrushOf(color));
    }
    case WM_NCPAINT:
      // A container has no frame, caption or scroll bar: nothing lies
      // outside its client area to paint, and the window's device context
      // the default painting fetches for it costs server requests under Wine.
      if (i >= 0) return 0;
      break;
    case WM_ERASEBKGND:
      FillBackground(i, hwnd, reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_PRINTCLIENT:  // themed controls draw their parent behind them
      if (i < 0) break;
      FillBackground(i, hwnd, reinterpret_cast<HDC>(wParam));
      PaintContainer(i, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_PAINT: {
      if (i < 0) break;
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      PaintContainer(i, dc);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_ENABLE:
      if (i >= 0) InvalidateRect(hwnd, nullptr, TRUE);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool FormWindow::Window::PassEventToForm(size_t i, ControlEvent event, DialogKey key) {
  ControlsToState();
  const bool heard = Dispatch(form_, i, event, key);
  if (form_.Closed()) return heard;
  StateToControls();
  ShowTip();
  UpdatePreview();
  return heard;
}

void FormWindow::Window::OnNotice(int row, int code) {
  // Enter and Escape arrive here too; they press only what the user could.
  if (row < 0 || closing_ || !IsWindowEnabled(hwnd_.get()) || !IsReachable(form_, row)) return;
  const std::optional<Notice> notice = NoticeOf(ControlKindOf(rows_[row]), code);
  const std::optional<ControlEvent> event =
      notice ? EventOfNotice(row, *notice) : std::optional<ControlEvent>();
  if (event == ControlEvent::Exit) {
    // Heard once the focus has gone where the user sent it.
    PostMessageW(hwnd_.get(), kEditExit, row, 0);
  } else if (event == ControlEvent::Change) {
    OnTyped(row);
  } else if (event) {
    PassEventToForm(row, *event);
  } else if (notice == Notice::Clicked && !putting_) {
    // A check box's mark, which the form only takes at the next event (the
    // free colour's, the axis angle's), changes the picture now.
    ControlsToState();
    UpdatePreview();
  }
}

void FormWindow::Window::UpdatePreview() {
  if (!preview_.Handle() || closing_ || form_.Closed()) return;
  preview_.Show(MakePreview(PreviewOf(form_), preview_.ClientSize(), dpi_),
                fonts_.front().get());
}

void FormWindow::Window::FocusControl(int i) {
  if (i < 0) return;
  HWND hwnd = controls_[i].Hwnd;
  SetFocus(hwnd);
  if (TraitsOf(i).SelectsAllOnFocus) Send(hwnd, EM_SETSEL, 0, -1);
}

// The form keeps where the user put the window, in screen pixels. A position
// that was moved onto the screen when the window opened is not written back
// unless the user moves the window.
void FormWindow::Window::TrackPosition() {
  if (!shown_ || IsIconic(hwnd_.get())) return;
  RECT place;
  if (!GetWindowRect(hwnd_.get(), &place)) return;
  if (place.left == shownAt_.x && place.top == shownAt_.y) return;
  shownAt_ = {place.left, place.top};
  form_.Left = place.left;
  form_.Top = place.top;
}

HBRUSH FormWindow::Window::BrushOf(COLORREF color) {
  for (const auto& [c, brush] : brushes_) {
    if (c == color) return brush.get();
  }
  brushes_.emplace_back(color, UniqueBrush(CreateSolidBrush(color)));
  return brushes_.back().second.get();
}

HPEN FormWindow::Window::PenOf(COLORREF color, int width) {
  for (const Pen& pen : pens_) {
    if (pen.Color == color && pen.Width == width) return pen.Handle.get();
  }
  pens_.push_back({color, width, UniquePen(CreatePen(PS_SOLID, width, color))});
  return pens_.back().Handle.get();
}

void FormWindow::Window::FillBackground(int i, HWND hwnd, HDC dc) {
  RECT area;
  GetClientRect(hwnd, &area);
  FillRect(dc, &area, BrushOf(ColorOf(i)));
}

void FormWindow::Window::PaintContainer(size_t i, HDC dc) {
  RECT area;
  GetClientRect(controls_[i].Hwnd, &area);
  const Frame frame = FrameOf(i);
  if (frame == Frame::Bevel) DrawEdge(dc, &area, BDR_RAISEDINNER, BF_RECT);
  if (frame != Frame::Group) return;
  area.top += lineHeight_ / 2;
  const bool enabled = IsWindowEnabled(controls_[i].Hwnd);
  if (const UniqueTheme theme(OpenThemeData(controls_[i].Hwnd, L"BUTTON")); theme) {
    DrawThemeBackground(theme.get(), dc, BP_GROUPBOX, enabled ? GBS_NORMAL : GBS_DISABLED, &area,
                        nullptr);
  } else {
    DrawEdge(dc, &area, EDGE_ETCHED, BF_RECT);
  }
}

// The free-colour button is flat and shows its caption in the free colour.
// It never has the focus, so it draws no focus rectangle; it lies in no
// group that could disable it, so it is never drawn disabled.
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
  const Selection font(dc, FontOf(i));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Rgb(FaceOf(form_, i).Color));
  DrawTextW(dc, W(caption), static_cast<int>(caption.size()), &text,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// The system draws a disabled control's text in its grey for disabled text,
// which on the silver of a disabled group stands out by less than 3:1, and
// a disabled check box's square and push button as white as enabled ones:
// such a control is drawn here, in the grey that reads on its fill.
LRESULT CALLBACK FormWindow::Window::DisabledLook(HWND hwnd, UINT message, WPARAM wParam,
                                                   LPARAM lParam, UINT_PTR row, DWORD_PTR window) {
  switch (message) {
    case WM_PAINT: {
      if (IsWindowEnabled(hwnd)) break;
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      reinterpret_cast<Window*>(window)->PaintDisabled(row, dc);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      if (!IsWindowEnabled(hwnd)) return 1;  // filled as it is painted
      break;
    case WM_ENABLE:
    case WM_SETTEXT:
    case BM_SETCHECK:
    case BM_SETSTATE:
    case WM_UPDATEUISTATE: {
      // A button draws itself at once on these, past WM_PAINT.
      // One not on the screen is painted whole when it appears.
      const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
      if (!IsWindowEnabled(hwnd) && IsWindowVisible(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
      return result;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, DisabledLook, row);
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

void FormWindow::Window::LookDisabled(size_t i, bool disabled) {
  if (!drawsDisabled_ || !TraitsOf(i).DrawnDisabled) return;
  HWND hwnd = controls_[i].Hwnd;
  if (disabled) {
    SetWindowSubclass(hwnd, DisabledLook, i, reinterpret_cast<DWORD_PTR>(this));
  } else {
    RemoveWindowSubclass(hwnd, DisabledLook, i);
  }
}

// A disabled control on its fill: its text, and a push button's frame or a
// box's square or circle with its mark, in the grey for its fill.
void FormWindow::Window::PaintDisabled(size_t i, HDC dc) {
  HWND hwnd = controls_[i].Hwnd;
  RECT area;
  GetClientRect(hwnd, &area);
  const COLORREF fill = ColorOf(static_cast<int>(i));
  const COLORREF grey = Rgb(DisabledTextColor(static_cast<int32_t>(fill)));
  FillRect(dc, &area, BrushOf(fill));
  const Selection penChosen(dc, PenOf(grey, std::max(1, Scaled(1, dpi_))));
  const Selection brushChosen(dc, BrushOf(fill));
  RECT text = area;
  UINT format = DT_SINGLELINE | DT_HIDEPREFIX;
  const bool checked = Send(hwnd, BM_GETCHECK) == BST_CHECKED;
  switch (ControlKindOf(rows_[i])) {
    case ControlKind::Label:
    case ControlKind::Edit:
      format = DT_SINGLELINE | DT_NOPREFIX;
      if (ControlKindOf(rows_[i]) == ControlKind::Edit) {
        Send(hwnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
      } else if ((GetWindowLongPtrW(hwnd, GWL_STYLE) & SS_TYPEMASK) == SS_CENTER) {
        format |= DT_CENTER;
      }
      break;
    case ControlKind::Button:
      Rectangle(dc, area.left, area.top, area.right, area.bottom);
      format |= DT_CENTER | DT_VCENTER;
      break;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
      const int box = Scaled(13, dpi_);
      const int top = (area.bottom - box) / 2;
      const auto at = [&](int x, int y) { return POINT{Scaled(x, dpi_), top + Scaled(y, dpi_)}; };
      if (ControlKindOf(rows_[i]) == ControlKind::CheckBox) {
        Rectangle(dc, 0, top, box, top + box);
        if (checked) {
          const POINT mark[] = {at(3, 6), at(5, 9), at(10, 3)};
          Polyline(dc, mark, 3);
        }
      } else {
        Ellipse(dc, 0, top, box, top + box);
        if (checked) {
          const Selection dot(dc, BrushOf(grey));
          Ellipse(dc, Scaled(4, dpi_), top + Scaled(4, dpi_), box - Scaled(4, dpi_),
                  top + box - Scaled(4, dpi_));
        }
      }
      text.left = box + Scaled(3, dpi_);
      format |= DT_VCENTER;
      break;
    }
    default:
      break;
  }
  const std::u16string caption = TextOf(hwnd);
  const Selection font(dc, FontOf(i));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, grey);
  DrawTextW(dc, W(caption), static_cast<int>(caption.size()), &text, format);
}
