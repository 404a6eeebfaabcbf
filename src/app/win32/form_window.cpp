// The dialog window. It is thin on purpose: the controls come from the
// layout table, their state lives in TForm1, and at every event the window
// copies the controls into the form, calls the form's handler and copies the
// form back into the controls.
#include "app/win32/form_window.h"

#include <commdlg.h>
#undef ChooseColor  // the view's own operation bears that name
#include <imm.h>

#include "app/win32/dialog_window.h"
#include "app/win32/resources.h"

using namespace dialog;

namespace {

constexpr wchar_t kFormClass[] = L"TavikForm";
constexpr wchar_t kContainerClass[] = L"TavikContainer";
constexpr int kFirstControlId = 100;
constexpr int kFontHeight = 13;    // character height of every font, pixels
constexpr int kDropDownCount = 8;  // items a dropped combo box shows at once
constexpr int kComboItemHeight = 16;

// Every text control of this form takes no input-method editor; an editable
// combo box has its own edit inside.
void SwitchImeOff(HWND hwnd) {
  ImmAssociateContextEx(hwnd, nullptr, 0);
  ImmAssociateContextEx(hwnd, nullptr, IACE_CHILDREN);
}

// The flat free-colour button never takes the keyboard focus, as a flat
// button does not: a click leaves the focus where it was, so the keys typed
// after the colour dialog do not reach the button (nor, by their letters,
// OK or Cancel).
LRESULT CALLBACK FlatButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR id, DWORD_PTR) {
  switch (message) {
    case WM_SETFOCUS: {
      // Back to the form's control that had it, else to the form itself.
      HWND form = GetAncestor(hwnd, GA_ROOT);
      HWND previous = reinterpret_cast<HWND>(wParam);
      SetFocus(previous && previous != hwnd && IsChild(form, previous) ? previous : form);
      return 0;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, FlatButtonProc, id);
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

UniqueFont MakeFont(const wchar_t* face, BYTE charset) {
  LOGFONTW font{};
  font.lfHeight = -kFontHeight;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = charset;
  font.lfQuality = DEFAULT_QUALITY;
  lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
  return UniqueFont(CreateFontIndirectW(&font));
}

// A stored position that lies off every screen is shown on the nearest one.
POINT OnScreen(int32_t left, int32_t top, int width, int height) {
  constexpr int32_t kFar = 1 << 24;  // beyond any screen; keeps the sums in range
  const LONG x = std::clamp(left, -kFar, kFar);
  const LONG y = std::clamp(top, -kFar, kFar);
  RECT place{x, y, x + width, y + height};
  if (MonitorFromRect(&place, MONITOR_DEFAULTTONULL)) return {x, y};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST), &monitor)) return {x, y};
  const RECT& work = monitor.rcWork;
  return {std::clamp<LONG>(x, work.left, std::max<LONG>(work.left, work.right - width)),
          std::clamp<LONG>(y, work.top, std::max<LONG>(work.top, work.bottom - height))};
}

struct WindowClass {
  const wchar_t* Name;
  DWORD Style;
  DWORD ExStyle;
};

WindowClass ClassOf(const LayoutRow& row) {
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  // Each focusable control is a group of its own, so that the arrow keys
  // stay within it; the radio buttons are moved between by the window.
  constexpr DWORD kStop = WS_TABSTOP | WS_GROUP;
  switch (KindOf(row)) {
    case ControlKind::Panel:
    case ControlKind::GroupBox:
      return {kContainerClass, kChild | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT};
    case ControlKind::TabSheet:  // shown when its page is chosen
      return {kContainerClass, WS_CHILD | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT};
    case ControlKind::PageControl:
      return {WC_TABCONTROLW, kChild | kStop | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0};
    case ControlKind::Label:
      return {WC_STATICW, kChild | SS_NOPREFIX | (row.Style & kCentred ? SS_CENTER : SS_LEFT), 0};
    case ControlKind::Edit:
      return {WC_EDITW, kChild | kStop | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::Button:
      return {WC_BUTTONW,
              kChild | kStop | (row.Style & kDefaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0};
    case ControlKind::CheckBox:
      return {WC_BUTTONW, kChild | kStop | BS_AUTOCHECKBOX, 0};
    case ControlKind::RadioButton:  // its tab stop follows its state
      return {WC_BUTTONW, kChild | WS_GROUP | BS_RADIOBUTTON, 0};
    case ControlKind::ComboBox:
      return {WC_COMBOBOXW,
              kChild | kStop | WS_VSCROLL |
                  (row.Style & kDropDownList ? CBS_DROPDOWNLIST : CBS_DROPDOWN | CBS_AUTOHSCROLL),
              0};
    case ControlKind::ListBox:
      return {WC_LISTBOXW, kChild | kStop | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
              WS_EX_CLIENTEDGE};
    case ControlKind::SpeedButton:  // a flat button that takes no tab stop
      return {WC_BUTTONW, kChild | BS_OWNERDRAW, 0};
  }
  return {WC_STATICW, kChild, 0};
}

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

}  // namespace

FormWindow::Window::Window(TForm1& form)
    : form_(form),
      rows_(FormLayout()),
      controls_(rows_.size()),
      font_(MakeFont(L"Tahoma", DEFAULT_CHARSET)),
      gothic_(MakeFont(L"ＭＳ ゴシック", SHIFTJIS_CHARSET)) {}

bool FormWindow::Window::RegisterClasses() {
  static const bool registered = [] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = FormProc;
    form.hInstance = Instance();
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The title bar and the task bar show the program's own icon.
    form.hIcon = LoadIconW(Instance(), MAKEINTRESOURCEW(IDI_TAVIK));
    form.lpszClassName = kFormClass;
    WNDCLASSEXW container = form;
    container.lpfnWndProc = ContainerProc;
    container.lpszClassName = kContainerClass;
    return RegisterClassExW(&form) != 0 && RegisterClassExW(&container) != 0;
  }();
  return registered;
}

bool FormWindow::Window::Create() {
  if (!RegisterClasses() || !font_) return false;
  constexpr DWORD kStyle =
      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
  RECT frame{0, 0, kFormClientWidth, kFormClientHeight};
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  shownAt_ = OnScreen(form_.Left, form_.Top, width, height);
  HWND hwnd = CreateWindowExW(kExStyle, kFormClass, W(kFormCaption), kStyle, shownAt_.x, shownAt_.y,
                              width, height, nullptr, nullptr, Instance(), this);
  if (!hwnd) return false;
  hwnd_.reset(hwnd);
  if (!CreateControls()) return false;
  StateToControls();
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  SetForegroundWindow(hwnd);
  shown_ = true;
  FocusAsOpened();
  // Where the focus returns when the window is activated.
  focusBeforeDeactivation_ = GetFocus();
  return true;
}

bool FormWindow::Window::CreateControls() {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (!CreateControl(i)) return false;
  }
  return true;
}

bool FormWindow::Window::CreateControl(size_t i) {
  const LayoutRow& row = rows_[i];
  const int parentIndex = ParentIndex(row);
  HWND parent = parentIndex < 0 ? hwnd_.get() : controls_[parentIndex].Hwnd;
  const WindowClass cls = ClassOf(row);
  const RECT place = PlaceOf(i, parent);
  int height = place.bottom - place.top;
  if (KindOf(row) == ControlKind::ComboBox) height += kDropDownCount * kComboItemHeight + 2;  // the list
  HWND hwnd =
      CreateWindowExW(cls.ExStyle, cls.Name, W(CaptionOf(form_, row)), cls.Style, place.left,
                      place.top, place.right - place.left, height, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(IdOf(i))), Instance(), this);
  if (!hwnd) return false;
  controls_[i].Hwnd = hwnd;
  Send(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(row)), FALSE);
  switch (KindOf(row)) {
    case ControlKind::Edit:
      Send(hwnd, EM_SETLIMITTEXT, kEditMaxLength);
      SwitchImeOff(hwnd);
      break;
    case ControlKind::ComboBox:
      Send(hwnd, CB_SETMINVISIBLE, kDropDownCount);
      SwitchImeOff(hwnd);
      break;
    case ControlKind::SpeedButton:
      SetWindowSubclass(hwnd, FlatButtonProc, 0, 0);
      break;
    case ControlKind::PageControl:
      // The tabs first: the pages take the place the tabs leave.
      for (size_t page = i + 1; page < rows_.size(); ++page) {
        if (ParentIndex(rows_[page]) != static_cast<int>(i)) continue;
        std::u16string caption = CaptionOf(form_, rows_[page]);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = reinterpret_cast<wchar_t*>(caption.data());
        Send(hwnd, TCM_INSERTITEMW, static_cast<WPARAM>(PageOf(page)),
             reinterpret_cast<LPARAM>(&item));
      }
      break;
    default:
      break;
  }
  return true;
}

RECT FormWindow::Window::PlaceOf(size_t i, HWND parent) const {
  const LayoutRow& row = rows_[i];
  RECT area;
  GetClientRect(parent, &area);
  if (KindOf(row) == ControlKind::TabSheet) {
    TabCtrl_AdjustRect(parent, FALSE, &area);
    return area;
  }
  if (row.Align == TAlign::None) {
    SIZE size{row.Width, row.Height};
    if (size.cx == 0) size = CaptionSize(CaptionOf(form_, row));  // a label sized to its caption
    return {row.Left, row.Top, row.Left + size.cx, row.Top + size.cy};
  }
  const int parentIndex = ParentIndex(row);
  if (parentIndex >= 0 && KindOf(rows_[parentIndex]) == ControlKind::Panel) {
    InflateRect(&area, -kPanelBevel, -kPanelBevel);
  }
  // As in the form designer: top and bottom strips in their order, and
  // what all of them leave for the client.
  for (size_t j = 0; j < rows_.size(); ++j) {
    const LayoutRow& sibling = rows_[j];
    if (j == i || ParentIndex(sibling) != parentIndex) continue;
    if (j > i && row.Align != TAlign::Client) break;
    if (sibling.Align == TAlign::Top) area.top += sibling.Height;
    if (sibling.Align == TAlign::Bottom) area.bottom -= sibling.Height;
  }
  switch (row.Align) {
    case TAlign::Top:
      return {area.left, area.top, area.right, area.top + row.Height};
    case TAlign::Bottom:
      return {area.left, area.bottom - row.Height, area.right, area.bottom};
    default:
      return area;
  }
}

SIZE FormWindow::Window::CaptionSize(const std::u16string& caption) const {
  WindowDC dc(hwnd_.get());
  const Selection font(dc.get(), font_.get());
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), W(caption), static_cast<int>(caption.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.get(), &metrics);
  return {size.cx, metrics.tmHeight};
}

void FormWindow::Window::FocusAsOpened() {
  switch (form_.Focus) {
    case OpeningFocus::ComboBox1:
      FocusControl(IndexOf(&TForm1::ComboBox1));
      break;
    case OpeningFocus::ActivePage:
      FocusControl(PageControl());
      break;
    case OpeningFocus::AsDesigned:
      MoveFocus(+1);
      break;
  }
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

int FormWindow::Window::IndexOf(const ControlState& state) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].State == state) return static_cast<int>(i);
  }
  return -1;
}

int FormWindow::Window::IdOf(size_t i) const {
  if (rows_[i].Style & kDefaultButton) return IDOK;
  if (rows_[i].Style & kCancelButton) return IDCANCEL;
  return kFirstControlId + static_cast<int>(i);
}

int FormWindow::Window::IndexOfId(int id) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (IdOf(i) == id) return static_cast<int>(i);
  }
  return -1;
}

int FormWindow::Window::RowOf(HWND hwnd) const {
  for (size_t i = 0; hwnd && i < rows_.size(); ++i) {
    if (controls_[i].Hwnd == hwnd) return static_cast<int>(i);
  }
  return -1;
}

int FormWindow::Window::IndexOfWindow(HWND hwnd) const {
  for (; hwnd && hwnd != hwnd_.get(); hwnd = GetParent(hwnd)) {
    if (const int i = RowOf(hwnd); i >= 0) return i;
  }
  return -1;
}

int FormWindow::Window::PageOf(size_t i) const {
  int page = 0;
  for (size_t j = 0; j < i; ++j) page += KindOf(rows_[j]) == ControlKind::TabSheet;
  return page;
}

LRESULT CALLBACK FormWindow::Window::FormProc(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  Window* window = Of(hwnd);
  return window ? window->OnFormMessage(hwnd, message, wParam, lParam)
                : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK FormWindow::Window::ContainerProc(HWND hwnd, UINT message, WPARAM wParam,
                                                    LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  Window* window = Of(hwnd);
  return window ? window->OnContainerMessage(hwnd, message, wParam, lParam)
                : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT FormWindow::Window::OnFormMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:  // Enter and Escape, through IsDialogMessageW
      OnCommand(wParam);
      return 0;
    case DM_GETDEFID:
      return DefaultButtonId();
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_ACTIVATE:
      // Keep the focus where it was while another window is active.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd, focus)) focusBeforeDeactivation_ = focus;
      } else if (focusBeforeDeactivation_ && IsWindow(focusBeforeDeactivation_)) {
        SetFocus(focusBeforeDeactivation_);
        return 0;
      }
      break;
    case WM_WINDOWPOSCHANGED:
      TrackPosition();
      break;
    case WM_ERASEBKGND: {
      RECT area;
      GetClientRect(hwnd, &area);
      FillRect(reinterpret_cast<HDC>(wParam), &area, BrushOf(ColorOf(-1)));
      return 1;
    }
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
    case WM_NOTIFY:
      OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
      return 0;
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
      const COLORREF color = ColorOf(i);
      SetBkColor(reinterpret_cast<HDC>(wParam), color);
      return reinterpret_cast<LRESULT>(BrushOf(color));
    }
    case WM_ERASEBKGND: {
      if (i < 0) break;
      RECT area;
      GetClientRect(hwnd, &area);
      FillRect(reinterpret_cast<HDC>(wParam), &area, BrushOf(ColorOf(i)));
      return 1;
    }
    case WM_PRINTCLIENT: {  // themed controls draw their parent behind them
      if (i < 0) break;
      RECT area;
      GetClientRect(hwnd, &area);
      FillRect(reinterpret_cast<HDC>(wParam), &area, BrushOf(ColorOf(i)));
      PaintContainer(i, reinterpret_cast<HDC>(wParam));
      return 0;
    }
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

FormWindow::FormWindow() { customColors_.fill(RGB(255, 255, 255)); }

FormWindow::~FormWindow() = default;

void FormWindow::ShowModal(TForm1& form) {
  window_ = std::make_unique<Window>(form);
  if (window_->Create()) {
    window_->Run();
  } else {
    form.Button2Click();  // without a window the dialog closes as Cancel does
  }
  window_.reset();
}

bool FormWindow::ChooseColor(int32_t& color) {
  CHOOSECOLORW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = window_ ? window_->Handle() : nullptr;
  dialog.rgbResult = Rgb(color);
  dialog.lpCustColors = customColors_.data();
  dialog.Flags = CC_RGBINIT;
  if (!ChooseColorW(&dialog)) return false;
  color = static_cast<int32_t>(dialog.rgbResult & 0xFFFFFFu);
  return true;
}

void FormWindow::Close() {
  if (window_) window_->EndLoop();
}
