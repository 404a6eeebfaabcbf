// The dialog's version information: an item of its system menu that shows
// the version, the license and where the guide is.
#pragma once

#include <windows.h>

// Appends 「バージョン情報(&A)...」 to the window's system menu.
void AppendAboutItem(HWND window);

// Shows the version information when `command` (a WM_SYSCOMMAND's wParam)
// is that item's; says whether it was.
bool ShowAboutIfAsked(HWND window, WPARAM command);
