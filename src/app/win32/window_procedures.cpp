// The window procedures of the form and its containers, the message loop,
// and the events at whose boundaries the form's state is copied. The dialog
// manager (IsDialogMessageW) runs Tab, Shift+Tab, the arrow keys, Enter and
// Escape; the loop keeps back only the keys it would handle otherwise than
// this form wants, each said below.
#include "app/win32/dialog_window.h"

#include "app/win32/dpi.h"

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
             ? window->OnContainerMessage(hwnd, message, wParam, lParam)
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
  if (msg.hwnd != hwnd_.get() && !IsChild(hwnd_.get(), msg.hwnd)) return false;
  if (OnFormKey(msg)) return true;
  switch (msg.message) {
    case WM_KEYDOWN:
      // Ctrl+Tab turns the pages, as in a property sheet; the dialog
      // manager would take it for Tab.
      if (msg.wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
        constexpr int pages = static_cast<int>(Page::TabSheet4) + 1;
        const int page = static_cast<int>(form_.PageControl1.ActivePage);
        SelectPage((page + (GetKeyState(VK_SHIFT) < 0 ? pages - 1 : 1)) % pages);
        return true;
      }
      return false;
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

// F4 or Alt+Down on the free-colour box opens the colour dialog, as they
// open a drop-down list: the flat button beside the box takes no focus, and
// neither key does anything on a check box otherwise.
bool FormWindow::Window::OnFormKey(const MSG& msg) {
  const int box = RowIndex("CheckBox1");
  if (box < 0 || msg.hwnd != controls_[box].Hwnd) return false;
  DialogKey key = DialogKey::Other;
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_F4) key = DialogKey::F4;
  if (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_DOWN) key = DialogKey::AltDown;
  if (key == DialogKey::Other) return false;
  ControlsToState();
  const bool answered = form_.CheckBox1KeyDown(key);
  if (!form_.Closed()) StateToControls();
  return answered;
}

// The tabs' letters, which the dialog manager does not know (a tab is no
// window), and the buttons' letters, which it would press by moving the focus
// onto the button: here a button is pressed where it stands and the focus
// stays, so that Enter still presses OK afterwards.
bool FormWindow::Window::OnMnemonic(WPARAM key) {
  const int i = MnemonicRow(form_, static_cast<char16_t>(key));
  if (i < 0) return false;
  if (KindOf(rows_[i]) == ControlKind::TabSheet) {
    SelectPage(PageOf(static_cast<size_t>(i)));
    return true;
  }
  HWND hwnd = controls_[i].Hwnd;
  if (!IsWindowVisible(hwnd) || !Usable(hwnd)) return false;
  OnCommand(MAKEWPARAM(IdOf(static_cast<size_t>(i)), BN_CLICKED));
  return true;
}

LRESULT FormWindow::Window::OnFormMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:  // Enter and Escape, through IsDialogMessageW
      OnCommand(wParam);
      return 0;
    case kEditExit:
      if (wParam < controls_.size()) OnEditExit(wParam);
      return 0;
    case WM_TIMER:
      if (wParam == kTipTimer) HideTip();
      return 0;
    case DM_GETDEFID:
      return DefaultButtonId();
    case WM_CLOSE:
      OnClose();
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
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_WINDOWPOSCHANGED:
      // A tip stands where its edit stood.
      if (!(reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_NOMOVE)) HideTip();
      TrackPosition();
      break;
    case WM_ERASEBKGND:
      FillBackground(-1, hwnd, reinterpret_cast<HDC>(wParam));
      return 1;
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
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT FormWindow::Window::OnContainerMessage(HWND hwnd, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
  const int i = RowOf(hwnd);
  switch (message) {
    case WM_COMMAND:
      OnCommand(wParam);
      return 0;
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      const int pages = PageControl();
      if (pages >= 0 && header.hwndFrom == controls_[pages].Hwnd && header.code == TCN_SELCHANGE) {
        ControlsToState();
        StateToControls();
      }
      return 0;
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int control = RowOf(item.hwndItem);
      if (control < 0 || KindOf(rows_[control]) != ControlKind::SpeedButton) break;
      DrawSpeedButton(control, item);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      if (i < 0) break;
      // A disabled edit asks for its colour as a label does.
      const int control = RowOf(reinterpret_cast<HWND>(lParam));
      const bool greyEdit = control >= 0 && KindOf(rows_[control]) == ControlKind::Edit &&
                            !IsEnabled(form_, static_cast<size_t>(control));
      const COLORREF color = greyEdit ? Rgb(kColorDisabledEdit) : ColorOf(i);
      SetBkColor(reinterpret_cast<HDC>(wParam), color);
      return reinterpret_cast<LRESULT>(BrushOf(color));
    }
    case WM_ERASEBKGND:
      if (i < 0) break;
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
      InvalidateRect(hwnd, nullptr, TRUE);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void FormWindow::Window::Fire(void (TForm1::*handler)()) {
  ControlsToState();
  (form_.*handler)();
  if (form_.Closed()) return;
  StateToControls();
  ShowTip();
}

void FormWindow::Window::OnCommand(WPARAM wParam) {
  const int i = IndexOfId(LOWORD(wParam));
  if (i < 0) return;
  const LayoutRow& row = rows_[i];
  // Enter and Escape arrive here too; they press only what the user could.
  if (!Usable(controls_[i].Hwnd) || !IsWindowVisible(controls_[i].Hwnd)) return;
  const UINT code = HIWORD(wParam);
  switch (KindOf(row)) {
    case ControlKind::Edit:
      if (code == EN_CHANGE) OnTyped(i);
      if (code == EN_KILLFOCUS) PostMessageW(hwnd_.get(), kEditExit, static_cast<WPARAM>(i), 0);
      break;
    case ControlKind::ComboBox:
      if (code == CBN_EDITCHANGE) OnTyped(i);
      break;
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

// Enter presses the focused push button, else OK. This window is no dialog
// box of the system's, which would move the default to the focused button.
LRESULT FormWindow::Window::DefaultButtonId() const {
  HWND focus = GetFocus();
  int id = IDOK;
  if (focus && IsChild(hwnd_.get(), focus) &&
      (Send(focus, WM_GETDLGCODE) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
    id = GetDlgCtrlID(focus);
  }
  return MAKELRESULT(id, DC_HASDEFID);
}

void FormWindow::Window::FocusControl(size_t i) {
  if (i >= rows_.size()) return;
  HWND hwnd = controls_[i].Hwnd;
  SetFocus(hwnd);
  // A text reached by the keyboard is selected, ready to be typed over.
  if (KindOf(rows_[i]) == ControlKind::Edit) Send(hwnd, EM_SETSEL, 0, -1);
}

bool FormWindow::Window::Usable(HWND hwnd) const {
  for (; hwnd && hwnd != hwnd_.get(); hwnd = GetParent(hwnd)) {
    if (!IsWindowEnabled(hwnd)) return false;
  }
  return hwnd && IsWindowVisible(hwnd_.get()) && IsWindowEnabled(hwnd_.get());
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
