// The dialog window behind FormWindow, shared by the files that make it:
//   form_window.cpp      building the window, its message loop and procedures
//   dialog_state.cpp     the form's state into the controls and back; events
//   dialog_keyboard.cpp  tab order, accelerators, the radio buttons' arrows
//   dialog_painting.cpp  colours, panels, group frames, the free-colour button
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/layout.h"
#include "app/win32/form_window.h"
#include "app/win32/handles.h"

namespace dialog {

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

inline void SetTextIfChanged(HWND hwnd, const std::u16string& text) {
  if (TextOf(hwnd) != text) SetWindowTextW(hwnd, W(text));
}

// The form's colours are RGB values with red in the low byte, as COLORREF;
// any higher bits would make a palette reference.
inline COLORREF Rgb(int32_t color) { return static_cast<COLORREF>(color) & 0xFFFFFFu; }

inline LRESULT Send(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageW(hwnd, message, wParam, lParam);
}

inline void SetStyleBit(HWND hwnd, LONG_PTR bit, bool on) {
  const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
  const LONG_PTR wanted = on ? style | bit : style & ~bit;
  if (wanted != style) SetWindowLongPtrW(hwnd, GWL_STYLE, wanted);
}

// The messages that fill a list box or the list of a combo box.
struct ListMessages {
  UINT Reset, Add, GetTop, SetTop;
};

}  // namespace dialog

class FormWindow::Window {
 public:
  explicit Window(TForm1& form);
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

 private:
  struct Control {
    HWND Hwnd = nullptr;
    std::vector<std::u16string> Items;  // what the list shows
    int32_t Color = -1;                 // the colour it was drawn in
  };

  static LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static bool RegisterClasses();
  static Window* Of(HWND hwnd) {
    return reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }

  LRESULT OnFormMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnContainerMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  // Building.
  bool CreateControls();
  bool CreateControl(size_t i);
  RECT PlaceOf(size_t i, HWND parent) const;
  SIZE CaptionSize(const std::u16string& caption) const;
  HFONT FontOf(const LayoutRow& row) const {
    return KindOf(row) == ControlKind::SpeedButton ? gothic_.get() : font_.get();
  }
  void FocusAsOpened();

  // The state of the form's controls in and out of the real controls.
  void StateToControls();
  void ControlsToState();
  void Put(size_t, const TPanel&) {}
  void Put(size_t, const TTabSheet&) {}
  void Put(size_t, const TButton&) {}
  void Put(size_t i, const TPageControl& pages);
  void Put(size_t i, const TGroupBox& group);
  void Put(size_t i, const TLabel& label) {
    dialog::SetTextIfChanged(controls_[i].Hwnd, label.Caption);
  }
  void Put(size_t i, const TEdit& edit) { dialog::SetTextIfChanged(controls_[i].Hwnd, edit.Text); }
  void Put(size_t i, const TCheckBox& box);
  void Put(size_t i, const TRadioButton& radio);
  void Put(size_t i, const TComboBox& combo);
  void Put(size_t i, const TListBox& list);
  void Put(size_t i, const TSpeedButton& button);
  template <typename T>
  void Take(size_t, T&) {}
  void Take(size_t i, TPageControl& pages);
  void Take(size_t i, TEdit& edit) { edit.Text = dialog::TextOf(controls_[i].Hwnd); }
  void Take(size_t i, TCheckBox& box);
  void Take(size_t i, TComboBox& combo);
  void Take(size_t i, TListBox& list);
  void PutItems(size_t i, const TItemList& list, const dialog::ListMessages& messages);
  void UpdateEnabled();
  // Enabled, and so is every window it lies in.
  bool Usable(HWND hwnd) const;
  void ShowActivePage();

  // Events.
  void Fire(void (TForm1::*handler)());
  void OnCommand(WPARAM wParam);
  void OnNotify(const NMHDR& header);
  void OnClose();
  void CheckRadio(size_t i);
  void SelectPage(int page);
  LRESULT DefaultButtonId() const;
  void TrackPosition();

  // The keyboard.
  bool PreTranslate(const MSG& msg);
  bool OnTab();
  bool OnMnemonic(WPARAM key);
  bool OnRadioArrow(WPARAM key);
  void MoveFocus(int step);
  void FocusControl(size_t i);
  bool CanFocus(size_t i) const;
  bool RadioTakesTab(size_t i) const;

  // Painting.
  COLORREF ColorOf(int i) const;
  HBRUSH BrushOf(COLORREF color);
  void PaintContainer(size_t i, HDC dc);
  void DrawSpeedButton(size_t i, const DRAWITEMSTRUCT& item);

  // Lookups.
  template <typename T>
  T& StateOf(size_t i) const {
    return form_.*std::get<T TForm1::*>(rows_[i].State);
  }
  int IndexOf(const ControlState& state) const;
  int IndexOfId(int id) const;
  int RowOf(HWND hwnd) const;          // the row of `hwnd`, or -1
  int IndexOfWindow(HWND hwnd) const;  // the row of `hwnd` or of the control it lies in
  int IdOf(size_t i) const;
  int PageOf(size_t i) const;  // the page number of a TabSheet row
  int PageControl() const { return IndexOf(&TForm1::PageControl1); }

  TForm1& form_;
  const std::span<const LayoutRow> rows_;
  std::vector<Control> controls_;
  UniqueFont font_;
  UniqueFont gothic_;
  std::vector<std::pair<COLORREF, UniqueBrush>> brushes_;
  POINT shownAt_{};  // where the window stands unless the user moved it
  bool shown_ = false;
  bool closing_ = false;
  HWND focusBeforeDeactivation_ = nullptr;
  UniqueWindow hwnd_;  // last, so that it goes first
};
