// The dialog window behind FormWindow, shared by the files that make it:
//   form_window.cpp        building the window and placing its controls at
//                          the window's DPI
//   window_procedures.cpp  the window procedure, the message loop, the
//                          keys the dialog manager does not handle as wanted
//                          and the painting of panels, group frames and the
//                          free-colour button
//   dialog_state.cpp       the form's state into the controls and back, and
//                          the form's tips
//   windows_numbers.cpp    the window model's terms in Windows' numbers
//   preview_pane.cpp       the pane that paints the picture of the shape
// What goes where, in which order, colour, font and frame, how each control
// is made, what it shows and what an event or a key on it means are decided
// by the portable layout (app/layout.h) and window model
// (app/window_model.h); this window only carries them out.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/layout.h"
#include "app/window_model.h"
#include "app/win32/form_window.h"
#include "app/win32/handles.h"
#include "app/win32/preview_pane.h"
#include "app/win32/windows_numbers.h"

namespace dialog {

// Posted when an edit has lost the focus, with its row, so that the form
// hears of it once the focus has gone where the user sent it.
inline constexpr UINT kEditExit = WM_APP + 1;
// The timer that takes a tip away, and after how long.
inline constexpr UINT_PTR kTipTimer = 1;
inline constexpr UINT kTipShownFor = 10000;  // milliseconds

inline const wchar_t* W(const std::u16string& s) {
  return reinterpret_cast<const wchar_t*>(s.c_str());
}
inline const wchar_t* W(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }

inline std::u16string TextOf(HWND hwnd) {
  std::u16string text(static_cast<size_t>(GetWindowTextLengthW(hwnd)), u'\0');
  const int got = GetWindowTextW(hwnd, reinterpret_cast<wchar_t*>(text.data()),
                                 static_cast<int>(text.size()) + 1);
  text.resize(static_cast<size_t>(std::max(got, 0)));
  return text;
}

// The form's colours are RGB values with red in the low byte, as COLORREF;
// any higher bits would make a palette reference.
inline COLORREF Rgb(int32_t color) {
  return color == kColorPageFace ? GetSysColor(COLOR_BTNFACE)
                                 : static_cast<COLORREF>(color) & 0xFFFFFFu;
}

// The selection field's height set that made a combo box `Wanted` pixels
// high when closed; none while Wanted is 0.
struct FieldFit {
  int Wanted = 0;
  int Field = 0;
};

inline LRESULT Send(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageW(hwnd, message, wParam, lParam);
}

// A window's size with its frame, and the size of its client area.
inline Size SizeOf(HWND hwnd) {
  RECT place{};
  GetWindowRect(hwnd, &place);
  return {place.right - place.left, place.bottom - place.top};
}
inline Size ClientSizeOf(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  return {client.right, client.bottom};
}

}  // namespace dialog

class FormWindow::Window {
 public:
  explicit Window(TForm1& form) : form_(form), rows_(FormLayout()), controls_(rows_.size()) {}
  ~Window() { hwnd_.reset(); }  // while every member the window uses still lives
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool Create();
  void Run();
  void EndLoop() {
    closing_ = true;
    if (hwnd_) ShowWindow(hwnd_.get(), SW_HIDE);
  }
  HWND Handle() const { return hwnd_.get(); }
  // Asks a yes-or-no question in a box of the system's, no the default.
  bool Ask(const std::u16string& question);
  void HideTip();

 private:
  struct Control {
    HWND Hwnd = nullptr;
    std::vector<std::u16string> Items;  // what the list shows
    int32_t Color = -1;                 // the colour it was drawn in
  };

  // One procedure for the form and its containers: the form's own messages,
  // then those it shares with them.
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static bool RegisterClasses();
  LRESULT OnFormMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  // Building and placing, at the window's DPI.
  bool CreateControl(size_t i);
  RECT WindowPlace(size_t i) const;
  void Arrange(size_t i);
  void FitToPlace(size_t i, BOOL redraw);
  void LayOut(int dpi, POINT at);
  void Place();  // every control where the layout puts it at dpi_
  void OnDpiChanged(int dpi, const RECT& suggested);
  HFONT FontOf(size_t i) const { return fonts_[TraitsOf(i).Font].get(); }

  // The state of the form's controls in and out of the real controls: of
  // all of them, or of the control of row i.
  void StateToControls();
  void ControlsToState();
  bool StateToControl(size_t i);  // true for the page to be shown
  void ControlToState(size_t i);

  // Events: the form's state is taken from the controls, the form hears the
  // event, and what it changed is put back; true when the form heard it.
  bool PassEventToForm(size_t i, ControlEvent event, DialogKey key = DialogKey::Other);
  void OnNotice(int row, int code);  // a control's notification
  void OnTyped(size_t i);
  void OnEditExit(size_t i);
  bool PreTranslate(const MSG& msg);
  void TrackPosition();
  void FocusControl(int i);
  // The form's tip as a balloon below its edit.
  void ShowTip();
  int TipWidth(const std::u16string& text, HWND edit) const;
  void FitListExtent(size_t i);
  // The picture of what OK would draw now, in the preview pane.
  void UpdatePreview();

  // Painting.
  COLORREF ColorOf(int i) const { return dialog::Rgb(FillOf(form_, i)); }
  HBRUSH BrushOf(COLORREF color);
  HPEN PenOf(COLORREF color, int width);
  void FillBackground(int i, HWND hwnd, HDC dc);
  void PaintContainer(size_t i, HDC dc);
  void DrawSpeedButton(size_t i, const DRAWITEMSTRUCT& item);
  // A control that is drawn disabled by the window (ControlTraits) while it
  // is so, the row its subclass's id. The subclass is on such a control only
  // while it is disabled, and from just before the form is shown: under
  // Wine each message through a subclass asks the server for the window's
  // property, and the form's making sends each control many.
  void LookDisabled(size_t i, bool disabled);
  static LRESULT CALLBACK DisabledLook(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR row, DWORD_PTR window);
  void PaintDisabled(size_t i, HDC dc);

  int RowOf(HWND hwnd) const;  // the row of `hwnd`, or -1
  static int PageControl() { return RowIndex("PageControl1"); }

  TForm1& form_;
  const std::span<const LayoutRow> rows_;
  std::vector<Control> controls_;
  std::vector<Rect> places_;
  int dpi_ = kDesignDpi;
  dialog::FieldFit fieldFit_;  // of the last combo box fitted at dpi_
  using Fonts = std::array<UniqueFont, std::size(kFonts)>;
  Fonts fonts_;         // as kFonts
  int lineHeight_ = 0;  // of the form's font
  std::vector<std::pair<COLORREF, UniqueBrush>> brushes_;
  struct Pen {
    COLORREF Color;
    int Width;
    UniquePen Handle;
  };
  std::vector<Pen> pens_;
  POINT shownAt_{};  // where the window stands unless the user moved it
  bool shown_ = false;
  bool drawsDisabled_ = false;  // LookDisabled subclasses, once before showing
  bool putting_ = false;    // the window puts the form's texts: no typing
  HWND balloon_ = nullptr;  // the tooltip that shows the tips; the form owns it
  bool tipShown_ = false;
  bool closing_ = false;
  HWND focusBeforeDeactivation_ = nullptr;
  PreviewPane preview_;
  UniqueWindow hwnd_;  // last, so that it goes first
};
