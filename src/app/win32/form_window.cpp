// The dialog window: its classes, the controls built from the layout table
// and placed where the layout puts them at the window's DPI, and the public
// face, FormWindow. The form's state lives in TForm1; the window copies it
// into the controls and back at every event.
#include "app/win32/form_window.h"

#include <commdlg.h>
#undef ChooseColor  // the view's own operation bears that name
#include <imm.h>

#include "app/win32/dialog_window.h"
#include "app/win32/dpi.h"
#include "app/win32/resources.h"

using namespace dialog;

static_assert(kIdOk == IDOK && kIdCancel == IDCANCEL);

namespace {

constexpr wchar_t kFormClass[] = L"TavikForm";
constexpr wchar_t kContainerClass[] = L"TavikContainer";
constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;

// A deliberate exception to the dialog manager: a control that refuses the
// focus hands it back, so that the keys typed after a click on the flat
// free-colour button (and its colour dialog) do not reach the button (nor,
// by their letters, OK or Cancel).
LRESULT CALLBACK RefuseFocusProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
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
      RemoveWindowSubclass(hwnd, RefuseFocusProc, id);
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

// A closed combo box as high as laid out: its selection field grows or
// shrinks by what the box is off. Measured, not computed, since how the
// frame and the field add up is the theme's business (and Wine's, whose first
// change of the field adds a few pixels more).
void FitClosedHeight(HWND combo, int wanted) {
  LRESULT field = Send(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1));
  for (int tries = 0; field > 0 && tries < 4; ++tries) {
    RECT box;
    GetWindowRect(combo, &box);
    const int off = wanted - (box.bottom - box.top);
    if (off == 0) return;
    field += off;
    Send(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  }
}

UniqueFont MakeFont(const wchar_t* face, BYTE charset, int dpi) {
  LOGFONTW font{};
  font.lfHeight = -Scaled(kFontHeight, dpi);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = charset;
  font.lfQuality = DEFAULT_QUALITY;
  lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
  return UniqueFont(CreateFontIndirectW(&font));
}

// A stored position that lies off every screen is shown on the nearest one.
POINT OnScreen(POINT at, HWND hwnd) {
  RECT place;
  GetWindowRect(hwnd, &place);
  OffsetRect(&place, at.x - place.left, at.y - place.top);
  if (MonitorFromRect(&place, MONITOR_DEFAULTTONULL)) return at;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST), &monitor)) return at;
  const RECT& work = monitor.rcWork;
  const Point shown =
      IntoWorkArea({at.x, at.y}, {place.right - place.left, place.bottom - place.top},
                   {work.left, work.top, work.right, work.bottom});
  return {shown.X, shown.Y};
}

struct WindowClass {
  const wchar_t* Name;
  DWORD Style;
  DWORD ExStyle;
};

// The window class of each ControlKind, in its order. Containers are
// control parents, which the dialog manager walks into; a page is made
// hidden, to be shown when it is chosen.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
const WindowClass kClasses[] = {
    {kContainerClass, kChild | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT},    // Panel
    {WC_TABCONTROLW, kChild | WS_CLIPSIBLINGS, 0},                       // PageControl
    {kContainerClass, WS_CHILD | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT},  // TabSheet
    {kContainerClass, kChild | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT},    // GroupBox
    {WC_STATICW, kChild | SS_NOPREFIX, 0},                               // Label
    {WC_EDITW, kChild | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},               // Edit
    {WC_BUTTONW, kChild | BS_PUSHBUTTON, 0},                             // Button
    {WC_BUTTONW, kChild | BS_AUTOCHECKBOX, 0},                           // CheckBox
    {WC_BUTTONW, kChild | BS_AUTORADIOBUTTON, 0},                        // RadioButton
    {WC_COMBOBOXW, kChild | WS_VSCROLL, 0},                              // ComboBox
    {WC_LISTBOXW, kChild | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE},
    {WC_BUTTONW, kChild | BS_OWNERDRAW, 0},  // SpeedButton
};
static_assert(std::size(kClasses) == static_cast<size_t>(ControlKind::SpeedButton) + 1);

// A row's class with the styles of the row's own settings, and the dialog
// manager's tab stops and arrow-key groups as laid out.
WindowClass ClassOf(const TForm1& form, size_t i) {
  const LayoutRow& row = FormLayout()[i];
  WindowClass cls = kClasses[static_cast<size_t>(KindOf(row))];
  if (row.Style & kCentred) cls.Style |= SS_CENTER;
  if (row.Style & kDefaultButton) cls.Style |= BS_DEFPUSHBUTTON;
  if (KindOf(row) == ControlKind::ComboBox) {
    cls.Style |= row.Style & kDropDownList ? CBS_DROPDOWNLIST : CBS_DROPDOWN | CBS_AUTOHSCROLL;
  }
  if (IsTabStop(form, i)) cls.Style |= WS_TABSTOP;
  if (StartsGroup(i)) cls.Style |= WS_GROUP;
  return cls;
}

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

}  // namespace

FormWindow::Window::Window(TForm1& form)
    : form_(form), rows_(FormLayout()), controls_(rows_.size()) {}

bool FormWindow::Window::RegisterClasses() {
  static const bool registered = [] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = Procedure;
    form.hInstance = Instance();
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The title bar and the task bar show the program's own icon.
    form.hIcon = LoadIconW(Instance(), MAKEINTRESOURCEW(IDI_TAVIK));
    form.lpszClassName = kFormClass;
    WNDCLASSEXW container = form;
    container.lpszClassName = kContainerClass;
    return RegisterClassExW(&form) != 0 && RegisterClassExW(&container) != 0;
  }();
  return registered;
}

// Sizes the frame for a client area of the form's size at dpi_: first as the
// system says the frame is at that DPI, then by what the client area came
// out short or over, should the frame drawn be another.
void FormWindow::Window::FitFrame(POINT at) {
  const Size wanted = FormClientSize(dpi_);
  RECT frame =
      dpi::FrameAround({0, 0, wanted.Width, wanted.Height}, kFormStyle, kFormExStyle, dpi_);
  SIZE size{frame.right - frame.left, frame.bottom - frame.top};
  for (int attempt = 0; attempt < 2; ++attempt) {
    SetWindowPos(hwnd_.get(), nullptr, at.x, at.y, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client;
    GetClientRect(hwnd_.get(), &client);
    if (client.right == wanted.Width && client.bottom == wanted.Height) break;
    size.cx += wanted.Width - client.right;
    size.cy += wanted.Height - client.bottom;
  }
}

bool FormWindow::Window::Create() {
  if (!RegisterClasses()) return false;
  // Made hidden first, to learn the DPI of the monitor it is on.
  HWND hwnd = CreateWindowExW(kFormExStyle, kFormClass, W(kFormCaption), kFormStyle, form_.Left,
                              form_.Top, 0, 0, nullptr, nullptr, Instance(), this);
  if (!hwnd) return false;
  hwnd_.reset(hwnd);
  dpi_ = dpi::OfWindow(hwnd);
  MakeFonts();
  if (!font_) return false;
  const Point stored = WithinReach(form_.Left, form_.Top);
  FitFrame({stored.X, stored.Y});
  shownAt_ = OnScreen({stored.X, stored.Y}, hwnd);
  FitFrame(shownAt_);
  // On the monitor it now stands on, the DPI may be another.
  if (const int dpi = dpi::OfWindow(hwnd); dpi != dpi_) {
    dpi_ = dpi;
    MakeFonts();
    FitFrame(shownAt_);
  }
  Place();
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (!CreateControl(i)) return false;
  }
  StateToControls();
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  SetForegroundWindow(hwnd);
  shown_ = true;
  FocusControl(OpeningFocusRow(form_));
  // Where the focus returns when the window is activated.
  focusBeforeDeactivation_ = GetFocus();
  return true;
}

void FormWindow::Window::MakeFonts() {
  font_ = MakeFont(L"Tahoma", DEFAULT_CHARSET, dpi_);
  gothic_ = MakeFont(L"ＭＳ ゴシック", SHIFTJIS_CHARSET, dpi_);
}

// The places of the layout at dpi_; labels take the size of their caption in
// the form's font at that DPI.
void FormWindow::Window::Place() {
  WindowDC dc(hwnd_.get());
  const Selection font(dc.get(), font_.get());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.get(), &metrics);
  places_ = Placement(form_, dpi_, [&](const std::u16string& caption) {
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), W(caption), static_cast<int>(caption.size()), &size);
    return Size{size.cx, metrics.tmHeight};
  });
}

bool FormWindow::Window::CreateControl(size_t i) {
  // Made at no size; Arrange gives it its font and place.
  const LayoutRow& row = rows_[i];
  const int host = HostIndex(row);
  const WindowClass cls = ClassOf(form_, i);
  HWND hwnd = CreateWindowExW(cls.ExStyle, cls.Name, W(CaptionOf(form_, row)), cls.Style, 0, 0, 0,
                              0, host < 0 ? hwnd_.get() : controls_[host].Hwnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(i))),
                              Instance(), this);
  if (!hwnd) return false;
  controls_[i].Hwnd = hwnd;
  const ControlTraits traits = TraitsOf(i);
  if (traits.MaxLength > 0) Send(hwnd, EM_SETLIMITTEXT, traits.MaxLength);
  if (traits.ImeOff) {  // an editable combo box has its own edit inside
    ImmAssociateContextEx(hwnd, nullptr, 0);
    ImmAssociateContextEx(hwnd, nullptr, IACE_CHILDREN);
  }
  if (traits.DroppedItems > 0) Send(hwnd, CB_SETMINVISIBLE, traits.DroppedItems);
  if (traits.RefusesFocus) SetWindowSubclass(hwnd, RefuseFocusProc, 0, 0);
  // The tabs of the pages, in their order.
  for (size_t page = 0; KindOf(row) == ControlKind::PageControl && page < rows_.size(); ++page) {
    if (ParentIndex(rows_[page]) != static_cast<int>(i)) continue;
    std::u16string caption = CaptionOf(form_, rows_[page]);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = reinterpret_cast<wchar_t*>(caption.data());
    Send(hwnd, TCM_INSERTITEMW, static_cast<WPARAM>(PageOf(page)), reinterpret_cast<LPARAM>(&item));
  }
  Arrange(i);
  return true;
}

// The control's font, place and size at dpi_.
void FormWindow::Window::Arrange(size_t i) {
  const LayoutRow& row = rows_[i];
  HWND hwnd = controls_[i].Hwnd;
  Send(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(i)), TRUE);
  const Rect& p = places_[i];
  // A combo box's height is its dropped list's as well.
  const int dropped = TraitsOf(i).DroppedHeight;
  SetWindowPos(hwnd, nullptr, p.Left, p.Top, p.Width(), p.Height() + Scaled(dropped, dpi_),
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (dropped > 0) FitClosedHeight(hwnd, p.Height());
  if (KindOf(row) == ControlKind::TabSheet && PageOf(i) == 0) {
    // The tab control lies above the pages in the order of the keyboard; it
    // keeps only its tabs and frame, so that the page shows through and
    // takes the mouse.
    const Rect& tabs = places_[ParentIndex(row)];
    HRGN frame = CreateRectRgn(0, 0, tabs.Width(), tabs.Height());
    HRGN page = CreateRectRgn(p.Left - tabs.Left, p.Top - tabs.Top, p.Right - tabs.Left,
                              p.Bottom - tabs.Top);
    CombineRgn(frame, frame, page, RGN_DIFF);
    DeleteObject(page);
    SetWindowRgn(controls_[ParentIndex(row)].Hwnd, frame, TRUE);  // the window owns it now
  }
}

// Moved to a monitor of another DPI: the fonts, every place and size, and the
// frame around the scaled client area, where the system suggests. The
// stored position stays in screen pixels.
void FormWindow::Window::OnDpiChanged(int dpi, const RECT& suggested) {
  if (dpi <= 0 || dpi == dpi_) return;
  dpi_ = dpi;
  if (!controls_.back().Hwnd) {
    // Still being built, and placed by Create at this DPI: Windows tells of
    // the change while Create moves the hidden window onto its monitor.
    MakeFonts();
    return;
  }
  UniqueFont oldFont = std::move(font_);  // in use until every control has the new one
  UniqueFont oldGothic = std::move(gothic_);
  MakeFonts();
  Place();
  FitFrame({suggested.left, suggested.top});
  for (size_t i = 0; i < rows_.size(); ++i) Arrange(i);
  RedrawWindow(hwnd_.get(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

int FormWindow::Window::RowOf(HWND hwnd) const {
  const int i = hwnd ? RowOfControlId(GetDlgCtrlID(hwnd)) : -1;
  return i >= 0 && controls_[i].Hwnd == hwnd ? i : -1;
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
