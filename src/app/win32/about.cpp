#include "app/win32/about.h"

#include <tavik_version.h>  // made by CMake from the project's version

namespace {

// A system command of the program's own: below 0xF000, and the system keeps
// the low four bits of a system command's code for itself.
constexpr UINT kAboutCommand = 0x0A10;

constexpr wchar_t kAboutTitle[] = L"Tavik のバージョン情報";
constexpr wchar_t kAboutText[] =
    L"Tavik バージョン " TAVIK_VERSION_TEXT L"\n"
    L"円ソリッドの作図\n"
    L"\n"
    L"使い方: 同じフォルダーの 使い方.html または Readme.txt\n"
    L"MIT ライセンス (LICENSE.txt)\n"
    L"Copyright (c) 2026 The Tavik authors";

}  // namespace

void AppendAboutItem(HWND window) {
  HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu) return;
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, kAboutCommand, L"バージョン情報(&A)...");
}

bool ShowAboutIfAsked(HWND window, WPARAM command) {
  if ((command & 0xFFF0) != kAboutCommand) return false;
  MessageBoxW(window, kAboutText, kAboutTitle, MB_OK | MB_ICONINFORMATION);
  return true;
}
