// The form's control state into the real controls and back, and the events
// at whose boundaries it is copied.
#include "app/win32/dialog_window.h"

using namespace dialog;

namespace {

constexpr ListMessages kListBox{LB_RESETCONTENT, LB_ADDSTRING, LB_GETTOPINDEX, LB_SETTOPINDEX};
constexpr ListMessages kComboBox{CB_RESETCONTENT, CB_ADDSTRING, CB_GETTOPINDEX, CB_SETTOPINDEX};

}  // namespace

void FormWindow::Window::StateToControls() {
  for (size_t i = 0; i < rows_.size(); ++i) {
    std::visit([this, i](auto member) { Put(i, form_.*member); }, rows_[i].State);
  }
  UpdateEnabled();
  ShowActivePage();
}

void FormWindow::Window::ControlsToState() {
  for (size_t i = 0; i < rows_.size(); ++i) {
    std::visit([this, i](auto member) { Take(i, form_.*member); }, rows_[i].State);
  }
}

void FormWindow::Window::Put(size_t i, const TPageControl& pages) {
  const int page = static_cast<int>(pages.ActivePage);
  if (TabCtrl_GetCurSel(controls_[i].Hwnd) != page) TabCtrl_SetCurSel(controls_[i].Hwnd, page);
}

void FormWindow::Window::Take(size_t i, TPageControl& pages) {
  const int page = TabCtrl_GetCurSel(controls_[i].Hwnd);
  if (page >= 0) pages.ActivePage = static_cast<Page>(page);
}

void FormWindow::Window::Put(size_t i, const TGroupBox& group) {
  // The controls inside are enabled by UpdateEnabled; here only the colour.
  Control& control = controls_[i];
  if (control.Color == group.Color) return;
  control.Color = group.Color;
  RedrawWindow(control.Hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void FormWindow::Window::Put(size_t i, const TCheckBox& box) {
  Send(controls_[i].Hwnd, BM_SETCHECK, box.Checked ? BST_CHECKED : BST_UNCHECKED);
}

void FormWindow::Window::Take(size_t i, TCheckBox& box) {
  box.Checked = Send(controls_[i].Hwnd, BM_GETCHECK) == BST_CHECKED;
}

void FormWindow::Window::Put(size_t i, const TRadioButton& radio) {
  // The form keeps the radio buttons' state; a click changes it there.
  Send(controls_[i].Hwnd, BM_SETCHECK, radio.Checked() ? BST_CHECKED : BST_UNCHECKED);
  SetStyleBit(controls_[i].Hwnd, WS_TABSTOP, RadioTakesTab(i));
}

void FormWindow::Window::Put(size_t i, const TComboBox& combo) {
  HWND hwnd = controls_[i].Hwnd;
  PutItems(i, combo, kComboBox);
  if (rows_[i].Style & kDropDownList) {
    if (Send(hwnd, CB_GETCURSEL) != combo.ItemIndex()) Send(hwnd, CB_SETCURSEL, combo.ItemIndex());
  } else {
    SetTextIfChanged(hwnd, combo.Text);
  }
}

void FormWindow::Window::Take(size_t i, TComboBox& combo) {
  HWND hwnd = controls_[i].Hwnd;
  combo.SetItemIndex(static_cast<int>(Send(hwnd, CB_GETCURSEL)));
  if (!(rows_[i].Style & kDropDownList)) combo.Text = TextOf(hwnd);
}

void FormWindow::Window::Put(size_t i, const TListBox& list) {
  HWND hwnd = controls_[i].Hwnd;
  PutItems(i, list, kListBox);
  if (Send(hwnd, LB_GETCURSEL) != list.ItemIndex()) Send(hwnd, LB_SETCURSEL, list.ItemIndex());
}

void FormWindow::Window::Take(size_t i, TListBox& list) {
  list.SetItemIndex(static_cast<int>(Send(controls_[i].Hwnd, LB_GETCURSEL)));
}

void FormWindow::Window::PutItems(size_t i, const TItemList& list, const ListMessages& messages) {
  Control& control = controls_[i];
  if (control.Items == list.Items()) return;
  const LRESULT top = Send(control.Hwnd, messages.GetTop);
  Send(control.Hwnd, WM_SETREDRAW, FALSE);
  Send(control.Hwnd, messages.Reset);
  for (const std::u16string& item : list.Items()) {
    Send(control.Hwnd, messages.Add, 0, reinterpret_cast<LPARAM>(W(item)));
  }
  if (top > 0) Send(control.Hwnd, messages.SetTop, static_cast<WPARAM>(top));
  Send(control.Hwnd, WM_SETREDRAW, TRUE);
  InvalidateRect(control.Hwnd, nullptr, TRUE);
  control.Items = list.Items();
}

void FormWindow::Window::Put(size_t i, const TSpeedButton& button) {
  if (controls_[i].Color != button.FontColor) InvalidateRect(controls_[i].Hwnd, nullptr, TRUE);
}

// A disabled group box takes every control inside it out of use, as its
// own disabled window: they keep their look on the group's silver, and
// neither mouse nor keyboard reaches them.
void FormWindow::Window::UpdateEnabled() {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (KindOf(rows_[i]) != ControlKind::GroupBox) continue;
    HWND hwnd = controls_[i].Hwnd;
    const bool enabled = StateOf<TGroupBox>(i).Enabled;
    if ((IsWindowEnabled(hwnd) != FALSE) != enabled) EnableWindow(hwnd, enabled);
  }
}

bool FormWindow::Window::Usable(HWND hwnd) const {
  for (; hwnd && hwnd != hwnd_.get(); hwnd = GetParent(hwnd)) {
    if (!IsWindowEnabled(hwnd)) return false;
  }
  return hwnd && IsWindowVisible(hwnd_.get()) && IsWindowEnabled(hwnd_.get());
}

void FormWindow::Window::ShowActivePage() {
  const int active = static_cast<int>(form_.PageControl1.ActivePage);
  // Hide before showing, so that two pages never stand on each other.
  for (bool showing : {false, true}) {
    for (size_t i = 0; i < rows_.size(); ++i) {
      if (KindOf(rows_[i]) != ControlKind::TabSheet || (PageOf(i) == active) != showing) continue;
      if ((IsWindowVisible(controls_[i].Hwnd) != FALSE) != showing) {
        ShowWindow(controls_[i].Hwnd, showing ? SW_SHOW : SW_HIDE);
      }
    }
  }
  // Focus left on a page that went away goes to the tabs.
  HWND focus = GetFocus();
  if (shown_ && focus && IsChild(hwnd_.get(), focus) && !IsWindowVisible(focus)) {
    FocusControl(PageControl());
  }
}

void FormWindow::Window::Fire(void (TForm1::*handler)()) {
  ControlsToState();
  (form_.*handler)();
  if (!form_.Closed()) StateToControls();
}

void FormWindow::Window::OnCommand(WPARAM wParam) {
  const int i = IndexOfId(LOWORD(wParam));
  if (i < 0) return;
  const LayoutRow& row = rows_[i];
  // Enter and Escape arrive here too; they press only what the user could.
  if (!Usable(controls_[i].Hwnd) || !IsWindowVisible(controls_[i].Hwnd)) return;
  const UINT code = HIWORD(wParam);
  switch (KindOf(row)) {
    case ControlKind::RadioButton:
      if (code == BN_CLICKED) CheckRadio(i);
      break;
    case ControlKind::ListBox:
      if (code == LBN_SELCHANGE && row.Click) Fire(row.Click);
      break;
    case ControlKind::Button:
    case ControlKind::SpeedButton:
      if (code == BN_CLICKED && row.Click) Fire(row.Click);
      break;
    default:
      break;
  }
}

void FormWindow::Window::OnNotify(const NMHDR& header) {
  const int pages = PageControl();
  if (pages >= 0 && header.hwndFrom == controls_[pages].Hwnd && header.code == TCN_SELCHANGE) {
    ControlsToState();
    StateToControls();
  }
}

// Closing by the title bar (or Alt+F4) is closing without OK.
void FormWindow::Window::OnClose() {
  ControlsToState();
  form_.Close();
}

void FormWindow::Window::CheckRadio(size_t i) {
  ControlsToState();
  StateOf<TRadioButton>(i).SetChecked(true);
  StateToControls();
}

void FormWindow::Window::SelectPage(int page) {
  ControlsToState();
  form_.PageControl1.ActivePage = static_cast<Page>(page);
  StateToControls();
  FocusControl(PageControl());
}

// Enter presses the focused push button, else OK.
LRESULT FormWindow::Window::DefaultButtonId() const {
  HWND focus = GetFocus();
  int id = IDOK;
  if (focus && IsChild(hwnd_.get(), focus) &&
      (Send(focus, WM_GETDLGCODE) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
    id = GetDlgCtrlID(focus);
  }
  return MAKELRESULT(id, DC_HASDEFID);
}

// The form keeps where the user put the window. A position that was moved
// onto the screen when the window opened is not written back unless the user
// moves the window.
void FormWindow::Window::TrackPosition() {
  if (!shown_ || IsIconic(hwnd_.get())) return;
  RECT place;
  if (!GetWindowRect(hwnd_.get(), &place)) return;
  if (place.left == shownAt_.x && place.top == shownAt_.y) return;
  shownAt_ = {place.left, place.top};
  form_.Left = place.left;
  form_.Top = place.top;
}
