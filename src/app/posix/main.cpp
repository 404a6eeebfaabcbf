// tavik: the tool without a window, for scripted direct runs and tests.
// Where the arguments ask for the dialog it says so and touches no file.

#include <csignal>
#include <cstdio>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "app/Form1.h"
#include "app/headless_view.h"
#include "app/run_mode.h"
#include "conversions/codepage.h"
#include "conversions/files.h"

namespace {

const char* WhyNoDirectRun(RunMode mode) {
  switch (mode) {
    case RunMode::Settings:
      return "the arguments name no solid kind 1 to 8, which opens the settings dialog";
    case RunMode::KindDialog:
      return "input method 6 builds the solid from the dialog";
    case RunMode::DialogOnly:
      return "an input method outside 1 to 6 opens the dialog";
    case RunMode::Direct:
      break;
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) args.push_back(Utf8ToUtf16(argv[i]));

  const RunMode mode = ParseCommandLine(args).Mode;
  if (mode != RunMode::Direct) {
    std::fprintf(stderr,
                 "tavik: %s; this build shows no dialog (use Tavik.exe). Nothing was read or "
                 "written.\nusage: tavik KIND(1-8) METHOD(1-5) [VALUES...]   "
                 "kinds 7 and 8: tavik KIND METHOD FORM [VALUES...]\n",
                 WhyNoDirectRun(mode));
    return 2;
  }
  // A file-size limit (ulimit -f) would end the run at the first write past
  // it, with a temporary file half written and the request in place; ignored,
  // it makes that write fail (EFBIG), and the saving's fallbacks run.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    HeadlessView view;
    TForm1 form(view, std::move(args), ExecutablePath());
    form.Execute();  // ends a run that runs out of memory itself
  } catch (const std::bad_alloc&) {
    // Out of memory before the run began: nothing was read or written.
  }
  return 0;
}
