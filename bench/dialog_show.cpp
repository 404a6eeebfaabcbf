// The dialog's time to show: Tavik.exe's own start (the same form, the same
// window) with a clock beside it. A thread timer of 0 ms, set before the
// form starts, fires at the first moment the message loop finds nothing
// else to do: the window has been made, shown and painted, its controls and
// its pane included, since a timer's message comes only after every pending
// paint. Then it prints, in milliseconds, the time from the process's
// creation and from the program's entry to that moment, and closes the
// dialog as its title bar's button would.
//
//   tavik_dialog_show.exe [--cycles=N] ARGS...    the arguments of Tavik.exe, e.g. 2 6
//
// With --cycles=N the process then opens the dialog N times more, each time
// as a new form, and prints the time of each from the form's making to the
// moment it is shown: the dialog's own work, with the process, its DLLs and
// the fonts already started.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "app/win32/form_window.h"
#include "conversions/files.h"

namespace {

LARGE_INTEGER entered, frequency, started;
bool first = true;

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

double Ticks(FILETIME t) {  // 100 ns each
  return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) |
                             t.dwLowDateTime);
}

void CALLBACK Shown(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  if (first) {
    FILETIME created, exited, kernel, user, system;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimePreciseAsFileTime(&system);
    std::printf("%.3f %.3f\n", (Ticks(system) - Ticks(created)) / 1e4, Milliseconds(entered, now));
  } else {
    std::printf("%.3f\n", Milliseconds(started, now));
  }
  std::fflush(stdout);
  if (HWND form = FindWindowW(L"TavikForm", nullptr)) PostMessageW(form, WM_CLOSE, 0, 0);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&entered);
  std::vector<std::u16string> args;
  int cycles = 1;
  for (int i = 1; i < __argc; ++i) {
    if (std::wcsncmp(__wargv[i], L"--cycles=", 9) == 0) {
      cycles = 1 + _wtoi(__wargv[i] + 9);
      continue;
    }
    args.emplace_back(reinterpret_cast<const char16_t*>(__wargv[i]));
  }
  for (int cycle = 0; cycle < cycles; ++cycle) {
    first = cycle == 0;
    QueryPerformanceCounter(&started);
    SetTimer(nullptr, 0, 0, Shown);
    FormWindow view;
    TForm1 form(view, args, ExecutablePath());
    form.Execute();
  }
  return 0;
}
