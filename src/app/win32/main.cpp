// Tavik.exe. A direct run creates no window at all, so nothing flashes on
// the task bar while the host waits.

#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Form1.h"
#include "app/win32/form_window.h"
#include "conversions/files.h"

namespace {

struct LocalFreeDeleter {
  void operator()(LPWSTR* p) const { LocalFree(p); }
};

// The arguments after the program's own name.
std::vector<std::u16string> CommandLineArgs() {
  int argc = 0;
  std::unique_ptr<LPWSTR, LocalFreeDeleter> argv(CommandLineToArgvW(GetCommandLineW(), &argc));
  std::vector<std::u16string> args;
  if (!argv) return args;
  for (int i = 1; i < argc; ++i) {
    args.emplace_back(reinterpret_cast<const char16_t*>(argv.get()[i]));
  }
  return args;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // The window is made only when the form asks for the dialog.
  FormWindow view;
  TForm1 form(view, CommandLineArgs(), ExecutablePath());
  form.Execute();
  return 0;
}
