// The keyboard: tab order as laid out, Ctrl+Tab through the pages, the
// accelerators of tabs and buttons, and the arrows between radio buttons.
#include "app/win32/dialog_window.h"

using namespace dialog;

bool FormWindow::Window::PreTranslate(const MSG& msg) {
  if (msg.hwnd != hwnd_.get() && !IsChild(hwnd_.get(), msg.hwnd)) return false;
  switch (msg.message) {
    case WM_KEYDOWN:
      if (msg.wParam == VK_TAB) return OnTab();
      return OnRadioArrow(msg.wParam);
    case WM_SYSCHAR:
      return OnMnemonic(msg.wParam);
    case WM_CHAR: {
      // Without Alt, a letter presses a control only where no text is typed.
      HWND focus = GetFocus();
      return focus && !(Send(focus, WM_GETDLGCODE) & DLGC_WANTCHARS) && OnMnemonic(msg.wParam);
    }
    default:
      return false;
  }
}

bool FormWindow::Window::OnTab() {
  const bool back = GetKeyState(VK_SHIFT) < 0;
  if (GetKeyState(VK_CONTROL) < 0) {  // Ctrl+Tab turns the pages
    const int pages = PageOf(rows_.size());
    const int page = static_cast<int>(form_.PageControl1.ActivePage);
    SelectPage((page + (back ? pages - 1 : 1)) % pages);
    return true;
  }
  HWND focus = GetFocus();
  if (focus && (Send(focus, WM_GETDLGCODE) & DLGC_WANTTAB)) return false;
  MoveFocus(back ? -1 : +1);
  return true;
}

bool FormWindow::Window::OnMnemonic(WPARAM key) {
  const char16_t wanted = MnemonicOf({u'&', static_cast<char16_t>(key)});
  if (!wanted) return false;
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (MnemonicOf(CaptionOf(form_, rows_[i])) != wanted) continue;
    if (KindOf(rows_[i]) == ControlKind::TabSheet) {
      SelectPage(PageOf(i));
      return true;
    }
    HWND hwnd = controls_[i].Hwnd;
    if (KindOf(rows_[i]) == ControlKind::Button && IsWindowVisible(hwnd) && Usable(hwnd)) {
      // Pressed where it stands: the focus stays where it is, so that Enter
      // still presses OK afterwards (BM_CLICK would move the focus).
      OnCommand(MAKEWPARAM(IdOf(i), BN_CLICKED));
      return true;
    }
  }
  return false;
}

// The arrow keys move between the radio buttons of one parent and check the
// one they reach.
bool FormWindow::Window::OnRadioArrow(WPARAM key) {
  int step = 0;
  if (key == VK_DOWN || key == VK_RIGHT) step = +1;
  if (key == VK_UP || key == VK_LEFT) step = -1;
  const int current = IndexOfWindow(GetFocus());
  if (step == 0 || current < 0 || KindOf(rows_[current]) != ControlKind::RadioButton) return false;
  const int n = static_cast<int>(rows_.size());
  for (int k = 1; k < n; ++k) {
    const int j = ((current + step * k) % n + n) % n;
    if (KindOf(rows_[j]) != ControlKind::RadioButton ||
        ParentIndex(rows_[j]) != ParentIndex(rows_[current]))
      continue;
    if (!Usable(controls_[j].Hwnd)) continue;
    FocusControl(j);
    CheckRadio(j);
    return true;
  }
  return true;
}

// Tab order is the order of the layout table.
void FormWindow::Window::MoveFocus(int step) {
  const int n = static_cast<int>(rows_.size());
  int current = IndexOfWindow(GetFocus());
  if (current < 0) current = step > 0 ? n - 1 : 0;
  for (int k = 1; k <= n; ++k) {
    const int j = ((current + step * k) % n + n) % n;
    if (!CanFocus(j)) continue;
    FocusControl(j);
    return;
  }
}

void FormWindow::Window::FocusControl(size_t i) {
  if (i >= rows_.size()) return;
  HWND hwnd = controls_[i].Hwnd;
  SetFocus(hwnd);
  // A text reached by the keyboard is selected, ready to be typed over.
  if (KindOf(rows_[i]) == ControlKind::Edit) Send(hwnd, EM_SETSEL, 0, -1);
  if (KindOf(rows_[i]) == ControlKind::ComboBox && !(rows_[i].Style & kDropDownList)) {
    Send(hwnd, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  }
}

bool FormWindow::Window::CanFocus(size_t i) const {
  HWND hwnd = controls_[i].Hwnd;
  return (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_TABSTOP) && IsWindowVisible(hwnd) && Usable(hwnd);
}

// As in the form designer, only the checked radio button of a group is a tab
// stop; a group with none checked can be reached at every button.
bool FormWindow::Window::RadioTakesTab(size_t i) const {
  if (StateOf<TRadioButton>(i).Checked()) return true;
  for (size_t j = 0; j < rows_.size(); ++j) {
    if (KindOf(rows_[j]) == ControlKind::RadioButton && ParentIndex(rows_[j]) == ParentIndex(rows_[i]) &&
        StateOf<TRadioButton>(j).Checked()) {
      return false;
    }
  }
  return true;
}
