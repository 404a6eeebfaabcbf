/*
 * Finds a window's DPI and the outer rectangle of its frame, asking user32 by name for the
 * per-monitor functions and falling back to the older system-wide calls where those are absent or
 * fail.
 */
#include "app/win32/dpi.h"

#include "app/layout.h"

namespace dpi {

namespace {

template <typename F>
F User32(const char* name) {
  // Takes no reference on the module, so nothing is freed later.
  static HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
                : nullptr;
}

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : kDesignDpi;
  if (screen) ReleaseDC(nullptr, screen);
  // A reading of 0 also becomes kDesignDpi, so callers can scale by the result.
  return dpi > 0 ? dpi : kDesignDpi;
}

}  // namespace

int OfWindow(HWND hwnd) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = User32<GetDpiForWindowFn>("GetDpiForWindow");
  if (getDpiForWindow && hwnd) {
    // 0 means the handle was invalid; the system's DPI then serves.
    if (const UINT dpi = getDpiForWindow(hwnd)) return static_cast<int>(dpi);
  }
  return SystemDpi();
}

RECT FrameAround(RECT client, DWORD style, DWORD exStyle, int dpi) {
  using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = User32<AdjustForDpiFn>("AdjustWindowRectExForDpi");
  if (!adjustForDpi || !adjustForDpi(&client, style, FALSE, exStyle, static_cast<UINT>(dpi))) {
    // Takes no DPI, so `dpi` has no effect on this path.
    AdjustWindowRectEx(&client, style, FALSE, exStyle);
  }
  return client;
}

}  // namespace dpi
