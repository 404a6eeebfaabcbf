#include "app/run_mode.h"

#include "construction/circle_solids.h"
#include "conversions/text.h"

namespace {

// Copies `count` arguments from args[first] on into the values; a value
// whose argument is missing keeps what it held.
void TakeValues(const std::vector<std::u16string>& args, size_t first, size_t count,
                std::array<std::u16string, 4>& values) {
  for (size_t i = 0; i < count && first + i < args.size(); ++i) {
    values[i] = args[first + i];
  }
}

RunMode ModeOf(int32_t op1, int32_t op2) {
  if (!IsSolidKind(op1)) return RunMode::Settings;
  if (op2 >= 1 && op2 <= 5) return RunMode::Direct;
  if (op2 == 6) return RunMode::KindDialog;
  return RunMode::DialogOnly;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::u16string>& args) {
  CommandLine cl;
  if (args.size() < 2) return cl;
  cl.op1 = TextToInt(args[0]);
  cl.op2 = TextToInt(args[1]);
  // Kinds 1 to 6 take their values from argument 3 on. Rings put the form
  // selector there and shift the values by one; where the second pass finds
  // no argument, the value of the first pass stays.
  TakeValues(args, 2, 3, cl.Values);
  if (cl.op1 >= 7) {
    if (args.size() > 2) cl.op3 = TextToInt(args[2]);
    TakeValues(args, 3, 4, cl.Values);
  }
  cl.Mode = ModeOf(cl.op1, cl.op2);
  if (cl.Mode == RunMode::Settings) cl.op1 = cl.op2 = cl.op3 = 0;
  return cl;
}
