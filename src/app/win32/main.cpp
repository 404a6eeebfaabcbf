// Tavik.exe. A direct run creates no window at all, so nothing flashes on
// the task bar while the host waits.

#include <windows.h>

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "app/Form1.h"
#include "app/win32/form_window.h"
#include "conversions/files.h"

namespace {

// The arguments after the program's own name, as the C runtime has split
// them (CommandLineToArgvW would bind SHELL32, and with it the window DLLs,
// for every run).
std::vector<std::u16string> CommandLineArgs() {
  std::vector<std::u16string> args;
  for (int i = 1; i < __argc; ++i) {
    args.emplace_back(reinterpret_cast<const char16_t*>(__wargv[i]));
  }
  return args;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // The window is made only when the form asks for the dialog.
  try {
    FormWindow view;
    TForm1 form(view, CommandLineArgs(), ExecutablePath());
    form.Execute();  // ends a run that runs out of memory itself
  } catch (const std::bad_alloc&) {
    // Out of memory before the run began: nothing was read or written.
  }
  return 0;
}
