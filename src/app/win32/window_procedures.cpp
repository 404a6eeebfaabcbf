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
  switch (msg.message) {
    case WM_KEYDOWN:
      // Ctrl+Tab turns the pages, as in a property sheet; the dialog
      // manager would take it for Tab.
      if (msg.wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
        SelectPage(NextPageRow(form_, GetKeyState(VK_SHIFT) < 0));
        return true;
      }
      // F4 on the free-colour box opens the colour dialog, as it opens a
      // drop-down list: the flat button beside the box takes no focus.
      return msg.wParam == VK_F4 && KeyOn(msg, DialogKey::F4);
    case WM_SYSKEYDOWN:  // Alt+Down, likewise
      return msg.wParam == VK_DOWN && KeyOn(msg, DialogKey::AltDown);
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

// A key the form answers itself on the control that has it.
bool FormWindow::Window::KeyOn(const MSG& msg, DialogKey key) {
  const int i = RowOf(msg.hwnd);
  return i >= 0 && Fire(static_cast<size_t>(i), ControlEvent::Key, key);
}

// The tabs' letters, which the dialog manager does not know (a tab is no
// window), and the buttons' letters, which it would press by moving the focus
// onto the button: here a button is pressed where it stands and the focus
// stays, so that Enter still presses OK afterwards.
bool FormWindow::Window::OnMnemonic(WPARAM key) {
  const int i = MnemonicRow(form_, static_cast<char16_t>(key));
  if (i < 0 || !IsReachable(form_, static_cast<size_t>(i))) return false;
  if (KindOf(rows_[i]) == ControlKind::TabSheet) {
    SelectPage(i);
  } else {
    Fire(static_cast<size_t>(i), ControlEvent::Click);
  }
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
        Fire(static_cast<size_t>(pages), ControlEvent::Click);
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
    case WM_CTLCOLORSTATIC:  // labels, buttons, and a disabled edit too
    case WM_CTLCOLORBTN: {
      const int control = RowOf(reinterpret_cast<HWND>(lParam));
      if (control < 0) break;
      const COLORREF color = ColorOf(control);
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

bool FormWindow::Window::Fire(size_t i, ControlEvent event, DialogKey key) {
  ControlsToState();
  const bool heard = Dispatch(form_, i, event, key);
  if (form_.Closed()) return heard;
  StateToControls();
  ShowTip();
  return heard;
}

void FormWindow::Window::OnCommand(WPARAM wParam) {
  const int row = RowOfControlId(LOWORD(wParam));
  // Enter and Escape arrive here too; they press only what the user could.
  if (row < 0 || closing_ || !IsWindowEnabled(hwnd_.get()) || !IsReachable(form_, row)) return;
  const size_t i = static_cast<size_t>(row);
  const ControlKind kind = KindOf(rows_[i]);
  const UINT code = HIWORD(wParam);
  if (kind == ControlKind::Edit && code == EN_KILLFOCUS) {
    PostMessageW(hwnd_.get(), kEditExit, i, 0);
  } else if ((kind == ControlKind::Edit && code == EN_CHANGE) ||
             (kind == ControlKind::ComboBox && code == CBN_EDITCHANGE)) {
    OnTyped(i);
  } else if ((kind == ControlKind::ListBox && code == LBN_SELCHANGE) ||
             ((kind == ControlKind::Button || kind == ControlKind::SpeedButton ||
               kind == ControlKind::RadioButton) &&
              code == BN_CLICKED)) {
    Fire(i, ControlEvent::Click);
  }
}

// Closing by the title bar (or Alt+F4) is closing without OK.
void FormWindow::Window::OnClose() {
  ControlsToState();
  form_.Close();
}

// A page chosen by its tab's letter or by Ctrl+Tab; the tabs take the focus.
void FormWindow::Window::SelectPage(int row) {
  if (row < 0) return;
  Fire(static_cast<size_t>(row), ControlEvent::Click);
  FocusControl(PageControl());
}

// Enter presses the focused push button, else OK. This window is no dialog
// box of the system's, which would move the default to the focused button.
LRESULT FormWindow::Window::DefaultButtonId() const {
  return MAKELRESULT(ControlId(EnterRow(RowOf(GetFocus()))), DC_HASDEFID);
}

void FormWindow::Window::FocusControl(int i) {
  if (i < 0) return;
  HWND hwnd = controls_[i].Hwnd;
  SetFocus(hwnd);
  // A text reached by the keyboard is selected, ready to be typed over.
  if (KindOf(rows_[i]) == ControlKind::Edit) Send(hwnd, EM_SETSEL, 0, -1);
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
