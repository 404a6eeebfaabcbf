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
  for (size_t i = 0; i < rows_.size(); ++i) Put(i);
  ShowActivePage();
}

void FormWindow::Window::ControlsToState() {
  for (size_t i = 0; i < rows_.size(); ++i) Take(i);
}

void FormWindow::Window::Put(size_t i) {
  Control& control = controls_[i];
  HWND hwnd = control.Hwnd;
  const bool editable = !(rows_[i].Style & kDropDownList);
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
            // A disabled group box takes every control inside it out of use,
            // as its own disabled window: neither mouse nor keyboard reaches
            // them.
            const TGroupBox& g = form_.*group;
            if ((IsWindowEnabled(hwnd) != FALSE) != g.Enabled) EnableWindow(hwnd, g.Enabled);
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
