// The DPI of the dialog's window. The per-monitor functions exist only from
// Windows 10 on, so they are looked up when first needed: an older Windows
// starts the tool all the same and lays the dialog out at the system DPI.
#pragma once

#include <windows.h>

namespace dpi {

// The DPI of the monitor the window is on, else the system's.
int OfWindow(HWND hwnd);
// The frame around a client area of `client` at `dpi`.
RECT FrameAround(RECT client, DWORD style, DWORD exStyle, int dpi);

}  // namespace dpi
