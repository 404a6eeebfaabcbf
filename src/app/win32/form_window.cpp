// The dialog window: its class, the controls built from the layout table
// and placed where the layout puts them at the window's DPI, and the public
// face, FormWindow. The form's state lives in TForm1; the window copies it
// into the controls and back at every event.
#include "app/win32/form_window.h"

#include <commdlg.h>
#undef ChooseColor  // the view's own operation bears that name
#include <imm.h>

#include "app/win32/about.h"
#include "app/win32/dialog_window.h"
#include "app/win32/resources.h"

using namespace dialog;

namespace {

constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;

// The per-monitor DPI functions exist only from Windows 10 on, so they are
// looked up when first needed: an older Windows starts the tool all the same
// and lays the dialog out at the system DPI.
template <typename F>
F User32(const char* name) {
  static HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
                : nullptr;
}

int DpiOf(HWND hwnd) {
  static const auto forWindow = User32<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  const WindowDC screen = DcOf(nullptr);
  return ChosenDpi(forWindow ? static_cast<int>(forWindow(hwnd)) : 0,
                   screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0);
}

// The form's frame around a client area of `client` at `dpi`.
RECT FrameAround(RECT client, int dpi) {
  using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto forDpi = User32<AdjustForDpiFn>("AdjustWindowRectExForDpi");
  if (!forDpi || !forDpi(&client, kFormStyle, FALSE, kFormExStyle, static_cast<UINT>(dpi))) {
    AdjustWindowRectEx(&client, kFormStyle, FALSE, kFormExStyle);
  }
  return client;
}

// The size of the form's frame around its client area at `dpi`, as the
// system says the frame is at that DPI.
Size FrameSize(int dpi) {
  const Size client = FormClientSize(dpi);
  const RECT frame = FrameAround({0, 0, client.Width, client.Height}, dpi);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

// Sizes the form's frame for a client area of the form's size at `dpi`:
// first as the system says the frame is at that DPI (a window standing so
// already is left alone), then by what the client area came out short or
// over, should the frame drawn be another.
void FitFrame(HWND form, POINT at, int dpi) {
  const auto give = [&](Size size) {
    SetWindowPos(form, nullptr, at.x, at.y, size.Width, size.Height, SWP_NOZORDER | SWP_NOACTIVATE);
  };
  const Size first = FrameSize(dpi);
  RECT now{};
  GetWindowRect(form, &now);
  if (now.left != at.x || now.top != at.y || SizeOf(form) != first) give(first);
  FitByMeasure(first, FormClientSize(dpi), 1, [form] { return ClientSizeOf(form); }, give);
}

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
// frame and the field add up is the theme's business (and Wine's, where a
// field set comes out 2 pixels higher than the same field from the font,
// and is read back 2 pixels higher too). `last` is the field set that made
// a box of the same height so before: the boxes share their font, so that it
// is tried first, which saves the second box a round under Wine.
void FitClosedHeight(HWND combo, int wanted, FieldFit& last) {
  LRESULT field = Send(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1));
  if (field <= 0) return;
  const auto measure = [combo] { return Size{0, SizeOf(combo).Height}; };
  int given = 0;
  const auto give = [combo, &given](Size size) {
    Send(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), size.Height);
    given = size.Height;
  };
  if (last.Wanted == wanted && measure().Height != wanted) {
    field = last.Field;
    give({0, last.Field});
  }
  FitByMeasure({0, static_cast<int>(field)}, {0, wanted}, 4, measure, give);
  if (given > 0 && measure().Height == wanted) last = {wanted, given};
}

UniqueFont MakeFont(const FontFace& font, int dpi) {
  return UniqueFont(CreateFontW(-Scaled(kFontHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                CharsetOf(font.Charset), OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, W(font.Face)));
}

// A stored position from which the form would reach off its screen's work
// area is shown wholly on it.
POINT OnScreen(POINT at, HWND hwnd) {
  const Size frame = SizeOf(hwnd);
  const RECT place{at.x, at.y, at.x + frame.Width, at.y + frame.Height};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST), &monitor)) return at;
  const auto rect = [](const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; };
  const Point shown = IntoWorkArea({at.x, at.y}, frame, rect(monitor.rcWork));
  return {shown.X, shown.Y};
}

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

}  // namespace

// One class for the form and its containers, whose messages one procedure
// takes.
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
    return RegisterClassExW(&form) != 0;
  }();
  return registered;
}

bool FormWindow::Window::Create() {
  if (!RegisterClasses()) return false;
  // Made hidden first, to learn the DPI of the monitor it is on; at the
  // size its frame has at the screen's DPI, which is mostly that DPI, so
  // that it need not be sized again.
  const Point stored = WithinReach(form_.Left, form_.Top);
  const Size frame = FrameSize(DpiOf(nullptr));
  HWND hwnd = CreateWindowExW(kFormExStyle, kFormClass, W(kFormCaption), kFormStyle, stored.X,
                              stored.Y, frame.Width, frame.Height, nullptr, nullptr, Instance(),
                              this);
  if (!hwnd) return false;
  hwnd_.reset(hwnd);
  AppendAboutItem(hwnd);
  LayOut(DpiOf(hwnd), {stored.X, stored.Y});
  if (!fonts_.front()) return false;
  shownAt_ = OnScreen({stored.X, stored.Y}, hwnd);
  if (shownAt_.x != stored.X || shownAt_.y != stored.Y) {
    SetWindowPos(hwnd, nullptr, shownAt_.x, shownAt_.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // On the monitor it now stands on, the DPI may be another.
  if (const int dpi = DpiOf(hwnd); dpi != dpi_) LayOut(dpi, shownAt_);
  // Each control takes the form's state as soon as it is made, while it is
  // still the last of its parent's: checking a radio button makes it walk
  // the buttons of its group that exist (under Wine, asking the server for
  // each), and the buttons after it do not yet.
  putting_ = true;
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (!CreateControl(i)) return false;
    StateToControl(i);
  }
  putting_ = false;
  // A dialog without its picture still does all it did: no pane, no
  // picture, and the form as it is.
  preview_.Create(hwnd, PreviewPlace(dpi_));
  StateToControls();  // the page chosen appears
  UpdatePreview();
  // Nothing of the form has been painted yet: its disabled controls are
  // drawn by the window from now on.
  drawsDisabled_ = true;
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (!IsWindowEnabled(controls_[i].Hwnd)) LookDisabled(i, true);
  }
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  SetForegroundWindow(hwnd);
  shown_ = true;
  FocusControl(OpeningFocusRow(form_));
  // Where the focus returns when the window is activated.
  focusBeforeDeactivation_ = GetFocus();
  return true;
}

// The fonts, places and frame at `dpi`, the frame's corner at `at`, and the
// controls made so far arranged anew.
void FormWindow::Window::LayOut(int dpi, POINT at) {
  dpi_ = dpi;
  fieldFit_ = {};  // found for the fonts of another DPI
  // The old fonts stay until every control has the new ones.
  Fonts old = std::exchange(fonts_, {});
  for (size_t f = 0; f < fonts_.size(); ++f) fonts_[f] = MakeFont(kFonts[f], dpi);
  Place();
  FitFrame(hwnd_.get(), at, dpi);
  for (size_t i = 0; i < rows_.size() && controls_[i].Hwnd; ++i) Arrange(i);
  if (preview_.Handle()) {
    preview_.Place(PreviewPlace(dpi));
    UpdatePreview();
  }
}

// The places of the layout at dpi_; labels take the size of their caption in
// the form's font at that DPI.
void FormWindow::Window::Place() {
  const WindowDC dc = DcOf(hwnd_.get());
  const Selection font(dc.get(), fonts_.front().get());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.get(), &metrics);
  lineHeight_ = metrics.tmHeight;
  places_ = Placement(form_, dpi_, [&](const std::u16string& caption) {
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), W(caption), static_cast<int>(caption.size()), &size);
    return Size{size.cx, metrics.tmHeight};
  });
}

bool FormWindow::Window::CreateControl(size_t i) {
  // Made where it goes, then given its font before anything is shown: each
  // move or font with redrawing after it was made would cost a round of
  // messages (under Wine, of requests to its server) for the same result.
  const LayoutRow& row = rows_[i];
  const int host = HostIndex(row);
  const WindowStyle style = WindowStyleOf(ControlKindOf(row), MakingOf(form_, i));
  const RECT place = WindowPlace(i);
  HWND hwnd = CreateWindowExW(style.ExStyle, style.Class, W(CaptionOf(form_, row)), style.Style,
                              place.left, place.top, place.right - place.left,
                              place.bottom - place.top,
                              host < 0 ? hwnd_.get() : controls_[host].Hwnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(i))),
                              Instance(), this);
  if (!hwnd) return false;
  controls_[i].Hwnd = hwnd;
  const ControlTraits traits = TraitsOf(i);
  if (traits.MaxLength > 0) Send(hwnd, EM_SETLIMITTEXT, traits.MaxLength);
  if (traits.ImeOff) {
    ImmAssociateContextEx(hwnd, nullptr, 0);
    // An editable combo box has its own edit inside; an edit has no child
    // windows to walk.
    if (ControlKindOf(row) == ControlKind::ComboBox) {
      ImmAssociateContextEx(hwnd, nullptr, IACE_CHILDREN);
    }
  }
  if (traits.DroppedItems > 0) Send(hwnd, CB_SETMINVISIBLE, traits.DroppedItems);
  if (traits.RefusesFocus) SetWindowSubclass(hwnd, RefuseFocusProc, 0, 0);
  if (ControlKindOf(row) == ControlKind::TabSheet) {  // its tab, after those of the pages before it
    std::u16string caption = CaptionOf(form_, row);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = reinterpret_cast<wchar_t*>(caption.data());
    Send(controls_[ParentIndex(row)].Hwnd, TCM_INSERTITEMW, static_cast<WPARAM>(PageOf(i)),
         reinterpret_cast<LPARAM>(&item));
  }
  // The form is not shown yet: nothing to redraw.
  Send(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(i)), FALSE);
  FitToPlace(i, FALSE);
  return true;
}

// The control's window at dpi_: its place, and for a combo box its dropped
// list's height as well.
RECT FormWindow::Window::WindowPlace(size_t i) const {
  const Rect& p = places_[i];
  return {p.Left, p.Top, p.Right, p.Bottom + Scaled(TraitsOf(i).DroppedHeight, dpi_)};
}

// A control made before takes its font, place and size at dpi_.
void FormWindow::Window::Arrange(size_t i) {
  HWND hwnd = controls_[i].Hwnd;
  Send(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(i)), TRUE);
  const RECT place = WindowPlace(i);
  SetWindowPos(hwnd, nullptr, place.left, place.top, place.right - place.left,
               place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
  FitToPlace(i, TRUE);
  if (MakingOf(form_, i).ScrollsSideways) FitListExtent(i);  // in the new font
}

// What the window's place and font leave to be done: a closed combo box
// as high as laid out, and the tab control's frame.
void FormWindow::Window::FitToPlace(size_t i, BOOL redraw) {
  HWND hwnd = controls_[i].Hwnd;
  const Rect& p = places_[i];
  if (TraitsOf(i).DroppedHeight > 0) FitClosedHeight(hwnd, p.Height(), fieldFit_);
  if (ControlKindOf(rows_[i]) == ControlKind::PageControl) {
    // The tab control lies above the pages in the order of the keyboard; it
    // keeps only its tabs and frame, so that the page shows through and
    // takes the mouse.
    const Rect pages = PagesWithinTabs(places_);
    HRGN frame = CreateRectRgn(0, 0, p.Width(), p.Height());
    HRGN hole = CreateRectRgn(pages.Left, pages.Top, pages.Right, pages.Bottom);
    CombineRgn(frame, frame, hole, RGN_DIFF);
    DeleteObject(hole);
    SetWindowRgn(hwnd, frame, redraw);  // the window owns it now
  }
}

// Moved to a monitor of another DPI: the fonts, every place and size, and the
// frame around the scaled client area, where the system suggests. The
// stored position stays in screen pixels.
void FormWindow::Window::OnDpiChanged(int dpi, const RECT& suggested) {
  // Told while Create moves the hidden window onto its monitor: Create lays
  // it out at the DPI of the monitor it ends on.
  if (dpi <= 0 || dpi == dpi_ || !controls_.back().Hwnd) return;
  LayOut(dpi, {suggested.left, suggested.top});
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

bool FormWindow::Confirm(const std::u16string& question) {
  return window_ && window_->Ask(question);
}

bool FormWindow::Window::Ask(const std::u16string& question) {
  HideTip();  // a tip stands above every window, the box's too
  return MessageBoxW(hwnd_.get(), W(question), W(kFormCaption),
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void FormWindow::Close() {
  if (window_) window_->EndLoop();
}
