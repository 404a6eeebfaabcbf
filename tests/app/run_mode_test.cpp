/*
 * Checks how ParseCommandLine turns an argument list into a mode, three numbers and four strings,
 * one table row per test. A row holds the arguments and the whole expected result, so a single
 * test body compares them field by field. Rows that end in Settings expect all three numbers to be
 * 0, whatever was typed.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/run_mode.h"

namespace {

struct ModeCase {
  std::vector<std::u16string> args;
  RunMode mode;
  int32_t op1, op2, op3;
  // The first pass copies the arguments from the third on; for rings a second pass copies from the
  // fourth on, over the first. With 7 3 1 100 50 the first gives 1, 100, 50 and the second
  // replaces two of them, leaving 100, 50, 50.
  std::array<std::u16string, 4> values;
};

const ModeCase kModeCases[] = {
    {{}, RunMode::Settings, 0, 0, 0, {}},
    {{u"1"}, RunMode::Settings, 0, 0, 0, {}},
    {{u"1", u"1"}, RunMode::Direct, 1, 1, 0, {}},
    {{u"8", u"5"}, RunMode::Direct, 8, 5, 0, {}},
    {{u"9", u"1"}, RunMode::Settings, 0, 0, 0, {}},
    {{u"0", u"1"}, RunMode::Settings, 0, 0, 0, {}},
    {{u"abc", u"1"}, RunMode::Settings, 0, 0, 0, {}},
    // The values are kept as typed even when the kind is not valid; nothing uses them.
    {{u"9", u"3", u"1", u"2"}, RunMode::Settings, 0, 0, 0, {u"2", u"2", u"", u""}},
    {{u"1", u"6"}, RunMode::KindDialog, 1, 6, 0, {}},
    {{u"8", u"6", u"1"}, RunMode::KindDialog, 8, 6, 1, {u"1", u"", u"", u""}},
    {{u"1", u"0"}, RunMode::DialogOnly, 1, 0, 0, {}},
    {{u"1", u"7"}, RunMode::DialogOnly, 1, 7, 0, {}},
    {{u"1", u"x"}, RunMode::DialogOnly, 1, 0, 0, {}},
    {{u"2", u"3", u"100", u"0", u"90"}, RunMode::Direct, 2, 3, 0, {u"100", u"0", u"90", u""}},
    // Kinds 1 to 6 take three values at most.
    {{u"2", u"3", u"1", u"2", u"3", u"4"}, RunMode::Direct, 2, 3, 0, {u"1", u"2", u"3", u""}},
    {{u"7", u"3", u"1", u"100", u"50"}, RunMode::Direct, 7, 3, 1, {u"100", u"50", u"50", u""}},
    {{u"8", u"3", u"0", u"100", u"50", u"0", u"90"},
     RunMode::Direct, 8, 3, 0, {u"100", u"50", u"0", u"90"}},
    {{u"7", u"3"}, RunMode::Direct, 7, 3, 0, {}},
    // A ring value whose argument is missing keeps what the first pass gave it.
    {{u"7", u"3", u"1", u"100"}, RunMode::Direct, 7, 3, 1, {u"100", u"100", u"", u""}},
    {{u"8", u"3", u"0", u"100", u"50"}, RunMode::Direct, 8, 3, 0, {u"100", u"50", u"50", u""}},
    {{u"7", u"3", u"x", u"100", u"50"}, RunMode::Direct, 7, 3, 0, {u"100", u"50", u"50", u""}},
};

class RunModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(RunModeTest, ChoosesModeAndTakesTheValues) {
  const ModeCase& c = GetParam();
  const CommandLine cl = ParseCommandLine(c.args);
  EXPECT_EQ(cl.Mode, c.mode);
  EXPECT_EQ(cl.op1, c.op1);
  EXPECT_EQ(cl.op2, c.op2);
  EXPECT_EQ(cl.op3, c.op3);
  EXPECT_EQ(cl.Values, c.values);
  // The flag is expected up for Settings, KindDialog and DialogOnly, and down for Direct alone.
  EXPECT_EQ(cl.ScrnFlag(), c.mode != RunMode::Direct);
}

INSTANTIATE_TEST_SUITE_P(Arguments, RunModeTest, testing::ValuesIn(kModeCases));

}  // namespace
