// Owners of the Windows handles the dialog uses, each released exactly once.
#pragma once

#include <windows.h>

#include <uxtheme.h>

#include <memory>
#include <type_traits>

// A handle that `Release` gives back when its owner goes.
template <typename Handle, auto Release>
struct HandleRelease {
  void operator()(Handle handle) const { Release(handle); }
};
template <typename Handle, auto Release>
using Unique = std::unique_ptr<std::remove_pointer_t<Handle>, HandleRelease<Handle, Release>>;

using UniqueWindow = Unique<HWND, DestroyWindow>;
using UniqueFont = Unique<HFONT, DeleteObject>;
using UniqueBrush = Unique<HBRUSH, DeleteObject>;
using UniquePen = Unique<HPEN, DeleteObject>;
using UniqueTheme = Unique<HTHEME, CloseThemeData>;

// A window's device context, given back to the window it came from.
struct DcRelease {
  HWND Window;
  void operator()(HDC dc) const { ReleaseDC(Window, dc); }
};
using WindowDC = std::unique_ptr<std::remove_pointer_t<HDC>, DcRelease>;
inline WindowDC DcOf(HWND hwnd) { return WindowDC(GetDC(hwnd), DcRelease{hwnd}); }

// An object selected into a device context until the scope ends.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  ~Selection() {
    if (old_) SelectObject(dc_, old_);
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};
