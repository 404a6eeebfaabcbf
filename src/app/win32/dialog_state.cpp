// The form's control state into the real controls and back.
#include "app/win32/dialog_window.h"

using namespace dialog;

namespace {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};

// The messages that fill a list box or the list of a combo box.
struct ListMessages {
  UINT Reset, Add, GetTop, SetTop, GetSelection, SetSelection;
};
constexpr ListMessages kListBox{LB_RESETCONTENT, LB_ADDSTRING, LB_GETTOPINDEX,
                                LB_SETTOPINDEX,  LB_GETCURSEL, LB_SETCURSEL};
constexpr ListMessages kComboBox{CB_RESETCONTENT, CB_ADDSTRING, CB_GETTOPINDEX,
                                 CB_SETTOPINDEX,  CB_GETCURSEL, CB_SETCURSEL};

void SetStyleBit(HWND hwnd, LONG_PTR bit, bool on) {
  const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
  const LONG_PTR wanted = on ? style | bit : style & ~bit;
  if (wanted != style) SetWindowLongPtrW(hwnd, GWL_STYLE, wanted);
}

void Check(HWND hwnd, bool checked) {
  Send(hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
}

bool IsChecked(HWND hwnd) { return Send(hwnd, BM_GETCHECK) == BST_CHECKED; }

// The items, when they changed, keeping the list scrolled where it was; then
// the selection.
void PutList(HWND hwnd, std::vector<std::u16string>& shown, const TItemList& list,
             const ListMessages& messages) {
  if (shown != list.Items()) {
    const LRESULT top = Send(hwnd, messages.GetTop);
    Send(hwnd, WM_SETREDRAW, FALSE);
    Send(hwnd, messages.Reset);
    for (const std::u16string& item : list.Items()) {
      Send(hwnd, messages.Add, 0, reinterpret_cast<LPARAM>(W(item)));
    }
    if (top > 0) Send(hwnd, messages.SetTop, static_cast<WPARAM>(top));
    Send(hwnd, WM_SETREDRAW, TRUE);
    InvalidateRect(hwnd, nullptr, TRUE);
    shown = list.Items();
  }
  if (Send(hwnd, messages.GetSelection) != list.ItemIndex()) {
    Send(hwnd, messages.SetSelection, static_cast<WPARAM>(list.ItemIndex()));
  }
}

}  // namespace

void FormWindow::Window::StateToControls() {
  // The texts put here are the form's own, not typed: EN_CHANGE from them is
  // no typing.
  const bool outer = !putting_;
  putting_ = true;
  for (size_t i = 0; i < rows_.size(); ++i) Put(i);
  ShowActivePage();
  if (outer) putting_ = false;
}

void FormWindow::Window::ControlsToState() {
  for (size_t i = 0; i < rows_.size(); ++i) Take(i);
}

void FormWindow::Window::Put(size_t i) {
  Control& control = controls_[i];
  HWND hwnd = control.Hwnd;
  const bool editable = !(rows_[i].Style & kDropDownList);
  // A control out of use, by the form or by its group box, is drawn
  // disabled, and neither mouse nor keyboard reaches it.
  const bool enabled = IsEnabled(form_, i);
  if ((IsWindowEnabled(hwnd) != FALSE) != enabled) EnableWindow(hwnd, enabled);
  std::visit(
      Overloaded{
          [&](TLabel TForm1::*label) { SetTextIfChanged(hwnd, (form_.*label).Caption); },
          [&](TEdit TForm1::*edit) { SetTextIfChanged(hwnd, (form_.*edit).Text); },
          [&](TCheckBox TForm1::*box) { Check(hwnd, (form_.*box).Checked); },
          [&](TRadioButton TForm1::*radio) {
            // The form keeps the radio buttons' state; only the checked one
            // of a group is a tab stop.
            Check(hwnd, (form_.*radio).Checked());
            SetStyleBit(hwnd, WS_TABSTOP, IsTabStop(form_, i));
          },
          [&](TComboBox TForm1::*combo) {
            PutList(hwnd, control.Items, form_.*combo, kComboBox);
            if (editable) SetTextIfChanged(hwnd, (form_.*combo).Text);
          },
          [&](TListBox TForm1::*list) { PutList(hwnd, control.Items, form_.*list, kListBox); },
          [&](TSpeedButton TForm1::*button) {
            if (control.Color != (form_.*button).FontColor) InvalidateRect(hwnd, nullptr, TRUE);
          },
          [&](TGroupBox TForm1::*group) {
            const TGroupBox& g = form_.*group;
            if (control.Color == g.Color) return;
            control.Color = g.Color;
            RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
          },
          [&](TPageControl TForm1::*pages) {
            const int page = static_cast<int>((form_.*pages).ActivePage);
            if (TabCtrl_GetCurSel(hwnd) != page) TabCtrl_SetCurSel(hwnd, page);
          },
          [](auto) {},  // panels, pages and buttons show only what they were made with
      },
      rows_[i].State);
}

void FormWindow::Window::Take(size_t i) {
  HWND hwnd = controls_[i].Hwnd;
  const bool editable = !(rows_[i].Style & kDropDownList);
  std::visit(Overloaded{
                 [&](TEdit TForm1::*edit) { (form_.*edit).Text = TextOf(hwnd); },
                 [&](TCheckBox TForm1::*box) { (form_.*box).Checked = IsChecked(hwnd); },
                 [&](TComboBox TForm1::*combo) {
                   (form_.*combo).SetItemIndex(static_cast<int>(Send(hwnd, CB_GETCURSEL)));
                   if (editable) (form_.*combo).Text = TextOf(hwnd);
                 },
                 [&](TListBox TForm1::*list) {
                   (form_.*list).SetItemIndex(static_cast<int>(Send(hwnd, LB_GETCURSEL)));
                 },
                 [&](TPageControl TForm1::*pages) {
                   const int page = TabCtrl_GetCurSel(hwnd);
                   if (page >= 0) (form_.*pages).ActivePage = static_cast<Page>(page);
                 },
                 [](auto) {},  // the rest the user cannot change, or the form tracks
             },
             rows_[i].State);
}

void FormWindow::Window::ShowActivePage() {
  const int active = static_cast<int>(form_.PageControl1.ActivePage);
  // Hide before showing, so that two pages never stand on each other.
  for (bool showing : {false, true}) {
    for (size_t i = 0; i < rows_.size(); ++i) {
      if (KindOf(rows_[i]) != ControlKind::TabSheet || (PageOf(i) == active) != showing) continue;
      if ((IsWindowVisible(controls_[i].Hwnd) != FALSE) != showing) {
        if (!showing) HideTip();  // its edit may go with the page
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

// The user typed or pasted into an edit or the width box: the form folds
// full-width numbers and follows the mode; the caret stays where it was,
// since the fold keeps every character's place.
void FormWindow::Window::OnTyped(size_t i) {
  if (putting_) return;
  HideTip();
  HWND hwnd = controls_[i].Hwnd;
  const bool edit = KindOf(rows_[i]) == ControlKind::Edit;
  DWORD start = 0, end = 0;
  if (edit) {
    Send(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  } else {
    const LRESULT selection = Send(hwnd, CB_GETEDITSEL);
    start = LOWORD(selection);
    end = HIWORD(selection);
  }
  ControlsToState();
  if (edit) {
    form_.EditChange(std::get<EditField>(rows_[i].State));
  } else {
    form_.ComboBox2Change();
  }
  StateToControls();
  if (edit) {
    Send(hwnd, EM_SETSEL, start, end);
  } else {
    Send(hwnd, CB_SETEDITSEL, 0, MAKELPARAM(start, end));
  }
}

// The focus left an edit for another control of the form (not for another
// window, and not because the form closes).
void FormWindow::Window::OnEditExit(size_t i) {
  HWND focus = GetFocus();
  if (closing_ || !focus || focus == controls_[i].Hwnd || !IsChild(hwnd_.get(), focus)) return;
  // Left with its page: the tip would point at nothing; OK still says it.
  if (!IsWindowVisible(controls_[i].Hwnd)) return;
  HideTip();
  ControlsToState();
  form_.EditExit(std::get<EditField>(rows_[i].State));
  ShowTip();
}

// The form's tip, if it has one: at its edit, which takes the focus with its
// text selected when the form says so.
void FormWindow::Window::ShowTip() {
  const BalloonTip tip = std::exchange(form_.Tip, {});
  const int i = tip.Edit ? RowIndex(tip.Edit) : -1;
  if (i < 0) return;
  HideTip();
  if (tip.Focus) FocusControl(static_cast<size_t>(i));
  EDITBALLOONTIP balloon{};
  balloon.cbStruct = sizeof balloon;
  balloon.pszTitle = W(tip.Title);
  balloon.pszText = W(tip.Text);
  balloon.ttiIcon = TTI_WARNING;
  if (!Send(controls_[i].Hwnd, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&balloon))) {
    ShowBalloon(controls_[i].Hwnd, tip);
  }
  tipEdit_ = controls_[i].Hwnd;
}

// Where an edit shows no balloon of its own (Wine's edits do not), a balloon
// tooltip below the edit says the same, until the user types, the focus
// moves on or some seconds pass.
void FormWindow::Window::ShowBalloon(HWND edit, const BalloonTip& tip) {
  if (!balloon_) {
    balloon_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_.get(), nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (!balloon_) return;
    Send(balloon_, TTM_SETMAXTIPWIDTH, 0, Scaled(300, dpi_));
  }
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_IDISHWND;
  tool.hwnd = hwnd_.get();
  tool.uId = reinterpret_cast<UINT_PTR>(hwnd_.get());
  Send(balloon_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  std::u16string text = tip.Text;
  tool.lpszText = reinterpret_cast<wchar_t*>(text.data());
  Send(balloon_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  Send(balloon_, TTM_SETTITLEW, TTI_WARNING, reinterpret_cast<LPARAM>(W(tip.Title)));
  RECT place;
  GetWindowRect(edit, &place);
  Send(balloon_, TTM_TRACKPOSITION, 0,
       MAKELPARAM((place.left + place.right) / 2, place.bottom - Scaled(2, dpi_)));
  Send(balloon_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  SetTimer(hwnd_.get(), kTipTimer, kTipShownFor, nullptr);
}

// Only one tip at a time, of whichever kind.
void FormWindow::Window::HideTip() {
  if (!tipEdit_) return;
  Send(tipEdit_, EM_HIDEBALLOONTIP);
  if (balloon_) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = hwnd_.get();
    tool.uId = reinterpret_cast<UINT_PTR>(hwnd_.get());
    Send(balloon_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    KillTimer(hwnd_.get(), kTipTimer);
  }
  tipEdit_ = nullptr;
}
