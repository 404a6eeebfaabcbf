// The command line the host starts the tool with, and the run mode it
// chooses. Pure: reads only the arguments, so a caller can decide what the
// run will do before any file is read or written.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum class RunMode {
  Settings,    // no valid kind: the dialog as a settings editor
  KindDialog,  // a kind with method 6: the dialog builds the solid on OK
  DialogOnly,  // a kind with a method outside 1 to 6: OK sends the pen only
  Direct,      // a kind with method 1 to 5: built at once, no window
};

struct CommandLine {
  int32_t op1 = 0;  // solid kind 1 to 8, 0 when the arguments name none
  int32_t op2 = 0;  // input method
  int32_t op3 = 0;  // ring form selector of kinds 7 and 8
  // The values of method c as typed; empty where the argument is missing.
  std::array<std::u16string, 4> Values;
  RunMode Mode = RunMode::Settings;

  bool ScrnFlag() const { return Mode != RunMode::Direct; }
};

// `args` are the arguments after the program's own name.
CommandLine ParseCommandLine(const std::vector<std::u16string>& args);
