// The form's control state into the real controls and back, and the tips.
#include "app/win32/dialog_window.h"

using namespace dialog;

namespace {

void SetStyleBit(HWND hwnd, LONG_PTR bit, bool on) {
  const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
  const LONG_PTR wanted = on ? style | bit : style & ~bit;
  if (wanted != style) SetWindowLongPtrW(hwnd, GWL_STYLE, wanted);
}

// The items, when they changed, keeping the list scrolled where it was; then
// the selection. A list not on the screen is filled without holding its
// drawing back: it is drawn whole when it appears, and a combo box's
// WM_SETREDRAW changes its dropped list's window too.
// True when the items changed.
bool PutList(HWND hwnd, std::vector<std::u16string>& shown, const TItemList& list,
             const ListMessages& messages) {
  const bool changed = shown != list.Items();
  if (changed) {
    const bool visible = IsWindowVisible(hwnd) != FALSE;
    const LRESULT top = Send(hwnd, messages.GetTop);
    if (visible) Send(hwnd, WM_SETREDRAW, FALSE);
    Send(hwnd, messages.Reset);
    for (const std::u16string& item : list.Items()) {
      Send(hwnd, messages.Add, 0, reinterpret_cast<LPARAM>(W(item)));
    }
    if (top > 0) Send(hwnd, messages.SetTop, static_cast<WPARAM>(top));
    if (visible) {
      Send(hwnd, WM_SETREDRAW, TRUE);
      InvalidateRect(hwnd, nullptr, TRUE);
    }
    shown = list.Items();
  }
  if (Send(hwnd, messages.GetSelection) != list.ItemIndex()) {
    Send(hwnd, messages.SetSelection, static_cast<WPARAM>(list.ItemIndex()));
  }
  return changed;
}

// The tip lets the mouse through to the control it stands over: a click
// meant for that control reaches it.
LRESULT CALLBACK MouseThroughProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                  UINT_PTR id, DWORD_PTR) {
  switch (message) {
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, MouseThroughProc, id);
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

// The tooltip's one tool, which is the form: the tip stands where it is
// put, not where the mouse is.
TTTOOLINFOW FormTool(HWND form) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_IDISHWND;
  tool.hwnd = form;
  tool.uId = reinterpret_cast<UINT_PTR>(form);
  return tool;
}

}  // namespace

void FormWindow::Window::StateToControls() {
  // The texts put here are the form's own, not typed: EN_CHANGE from them is
  // no typing.
  const bool outer = !putting_;
  putting_ = true;
  // Pages that go are hidden before the one shown appears, so that two
  // pages never stand on each other.
  int page = -1;
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (StateToControl(i)) page = static_cast<int>(i);
  }
  if (page >= 0 && !IsWindowVisible(controls_[page].Hwnd)) {
    ShowWindow(controls_[page].Hwnd, SW_SHOW);
  }
  // Focus left on a page that went away goes to the tabs.
  HWND focus = GetFocus();
  if (shown_ && focus && IsChild(hwnd_.get(), focus) && !IsWindowVisible(focus)) {
    FocusControl(PageControl());
  }
  if (outer) putting_ = false;
}

void FormWindow::Window::ControlsToState() {
  for (size_t i = 0; i < rows_.size(); ++i) ControlToState(i);
}

bool FormWindow::Window::StateToControl(size_t i) {
  Control& control = controls_[i];
  HWND hwnd = control.Hwnd;
  const ControlFace face = FaceOf(form_, i);
  if ((IsWindowEnabled(hwnd) != FALSE) != face.Enabled) {
    // Drawn by the window from before its disabling to after its enabling,
    // so that no paint of the system's disabled look comes between.
    if (!face.Enabled) LookDisabled(i, true);
    EnableWindow(hwnd, face.Enabled);
    if (face.Enabled) LookDisabled(i, false);
  }
  if (face.List &&
      PutList(hwnd, control.Items, *face.List, *ListMessagesOf(ControlKindOf(rows_[i]))) &&
      MakingOf(form_, i).ScrollsSideways) {
    FitListExtent(i);
  }
  if (face.Text && TextOf(hwnd) != *face.Text) SetWindowTextW(hwnd, W(*face.Text));
  if (face.Checked) {
    // Checking a radio button walks its group (under Wine, asking the
    // server for each sibling); a mark already so is left alone.
    const WPARAM check = *face.Checked ? BST_CHECKED : BST_UNCHECKED;
    if (static_cast<WPARAM>(Send(hwnd, BM_GETCHECK)) != check) Send(hwnd, BM_SETCHECK, check);
    // Only the checked radio button of a group is a tab stop.
    SetStyleBit(hwnd, WS_TABSTOP, face.TabStop);
  }
  if (face.Page >= 0 && TabCtrl_GetCurSel(hwnd) != face.Page) TabCtrl_SetCurSel(hwnd, face.Page);
  if (face.Color != control.Color) {
    control.Color = face.Color;
    // One not on the screen is drawn in it when it appears.
    if (IsWindowVisible(hwnd)) {
      RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
  }
  if (ControlKindOf(rows_[i]) != ControlKind::TabSheet) return false;
  if (!face.Shown && IsWindowVisible(hwnd)) {
    HideTip();  // its edit may go with the page
    ShowWindow(hwnd, SW_HIDE);
  }
  return face.Shown;
}

// What the control shows is read back; the form keeps of it what the user
// can change.
void FormWindow::Window::ControlToState(size_t i) {
  HWND hwnd = controls_[i].Hwnd;
  const ControlFace face = FaceOf(form_, i);
  ControlInput input;
  if (face.Text) input.Text = TextOf(hwnd);
  if (face.Checked) input.Checked = Send(hwnd, BM_GETCHECK) == BST_CHECKED;
  if (face.List) {
    const ListMessages& messages = *ListMessagesOf(ControlKindOf(rows_[i]));
    input.Selection = static_cast<int>(Send(hwnd, messages.GetSelection));
  }
  if (face.Page >= 0) input.Selection = TabCtrl_GetCurSel(hwnd);
  TakeInput(form_, i, input);
}

// The user typed or pasted into an edit or the width box: the form folds
// full-width numbers and follows the mode; the caret stays where it was,
// since the fold keeps every character's place.
void FormWindow::Window::OnTyped(size_t i) {
  if (putting_) return;
  HideTip();
  // The combo box's text is typed into an edit of its own.
  HWND edit = controls_[i].Hwnd;
  if (ControlKindOf(rows_[i]) != ControlKind::Edit) {
    edit = FindWindowExW(edit, nullptr, WC_EDITW, nullptr);
  }
  DWORD start = 0, end = 0;
  Send(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  PassEventToForm(i, ControlEvent::Change);
  Send(edit, EM_SETSEL, start, end);
}

// The focus left an edit or the width box for another control of the form
// (not for another window, and not because the form closes).
void FormWindow::Window::OnEditExit(size_t i) {
  HWND focus = GetFocus();
  HWND left = controls_[i].Hwnd;  // a combo box's focus is in its own edit
  if (closing_ || !focus || focus == left || IsChild(left, focus) || !IsChild(hwnd_.get(), focus)) {
    return;
  }
  // Left with its page: the tip would point at nothing; OK still says it.
  if (!IsWindowVisible(controls_[i].Hwnd)) return;
  HideTip();
  PassEventToForm(i, ControlEvent::Exit);
}

// The form's tip, if it has one, as a balloon below its edit, which takes
// the focus with its text selected when the form says so. A tooltip of the
// window's own rather than the edit's balloon (EM_SHOWBALLOONTIP): it shows
// the same on every system, Wine's edits included, and it goes when the user
// types, the focus moves on or some seconds pass.
void FormWindow::Window::ShowTip() {
  const BalloonTip tip = std::exchange(form_.Tip, {});
  const int i = tip.Edit ? RowIndex(tip.Edit) : tip.AtWidthBox ? RowIndex("ComboBox2") : -1;
  if (i < 0) return;
  HideTip();
  if (tip.Focus) {
    FocusControl(i);
    if (ControlKindOf(rows_[i]) == ControlKind::ComboBox) {
      Send(controls_[i].Hwnd, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    }
    // The focus moved by the form, not by the user: the control it left
    // was not left by the user, and gets no tip of its own that would take
    // this one's place.
    MSG left;
    while (PeekMessageW(&left, hwnd_.get(), kEditExit, kEditExit, PM_REMOVE)) {
    }
  }
  if (!balloon_) {
    balloon_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_.get(), nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (!balloon_) return;
    SetWindowSubclass(balloon_, MouseThroughProc, 0, 0);
  }
  TTTOOLINFOW tool = FormTool(hwnd_.get());
  Send(balloon_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  Send(balloon_, TTM_SETMAXTIPWIDTH, 0, TipWidth(tip.Text, controls_[i].Hwnd));
  std::u16string text = tip.Text;
  tool.lpszText = reinterpret_cast<wchar_t*>(text.data());
  Send(balloon_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  Send(balloon_, TTM_SETTITLEW, TTI_WARNING, reinterpret_cast<LPARAM>(W(tip.Title)));
  RECT place;
  GetWindowRect(controls_[i].Hwnd, &place);
  const Point at = TipAnchor({place.left, place.top, place.right, place.bottom}, dpi_);
  Send(balloon_, TTM_TRACKPOSITION, 0, MAKELPARAM(at.X, at.Y));
  Send(balloon_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  SetTimer(hwnd_.get(), kTipTimer, kTipShownFor, nullptr);
  tipShown_ = true;
}

void FormWindow::Window::HideTip() {
  if (!tipShown_) return;
  TTTOOLINFOW tool = FormTool(hwnd_.get());
  Send(balloon_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  KillTimer(hwnd_.get(), kTipTimer);
  tipShown_ = false;
}

// The width the tip's text wraps at: its own in the tip's font, within the
// work area of the edit's screen.
int FormWindow::Window::TipWidth(const std::u16string& text, HWND edit) const {
  const WindowDC dc = DcOf(balloon_);
  const Selection font(dc.get(), reinterpret_cast<HFONT>(Send(balloon_, WM_GETFONT)));
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), W(text), static_cast<int>(text.size()), &size);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  int room = Scaled(kTipMaxWidth, dpi_);
  if (GetMonitorInfoW(MonitorFromWindow(edit, MONITOR_DEFAULTTONEAREST), &monitor)) {
    // Less the balloon's frame and margins.
    room = monitor.rcWork.right - monitor.rcWork.left - Scaled(40, dpi_);
  }
  return TipWrapWidth(size.cx, room, dpi_);
}

// A list that scrolls sideways reaches as far as its longest item in its
// font at dpi_.
void FormWindow::Window::FitListExtent(size_t i) {
  HWND hwnd = controls_[i].Hwnd;
  const WindowDC dc = DcOf(hwnd);
  const Selection font(dc.get(), FontOf(i));
  const int extent = ListExtent(controls_[i].Items, [&](const std::u16string& item) {
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), W(item), static_cast<int>(item.size()), &size);
    return Size{size.cx, size.cy};
  }, dpi_);
  Send(hwnd, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent));
}
