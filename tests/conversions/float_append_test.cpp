// AppendFloatText writes most numbers by a shortcut of its own; its text must
// be FloatToText's, byte for byte: for every short decimal of a drawing's
// range and for random doubles of every size.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "conversions/numbers.h"
#include "conversions/sweep.h"
#include "conversions/text.h"

namespace {

std::string Narrow(const std::u16string& s) { return {s.begin(), s.end()}; }

// Millions of values pass through here: the buffer is kept, and the texts
// are compared as they stand, so that the check costs little beside the two
// conversions.
void ExpectSameText(double x) {
  static std::string appended;
  appended.assign("x");
  AppendFloatText(appended, x);
  const std::u16string full = FloatToText(x);
  const std::string_view tail = std::string_view(appended).substr(1);
  if (appended[0] != 'x' || !std::equal(tail.begin(), tail.end(), full.begin(), full.end())) {
    ASSERT_EQ(appended, "x" + Narrow(full)) << std::hexfloat << x;
  }
}

// One case for each number of decimals k, so that the runs can share the
// processors.
class ShortDecimals : public testing::TestWithParam<int> {};

TEST_P(ShortDecimals, AreWrittenAsFloatToTextWritesThem) {
  // Every value with four decimals from -100 to 100, every third one with
  // fewer decimals up to 10^6, and the same steps far out where the last
  // digits run out.
  const int k = GetParam();
  // 10^k exactly and 10^-k as the double nearest to it. std::pow would do
  // natively, but the MinGW runtime's is up to three units in the last place
  // off here (10^-4): the products would all be other numbers than those of
  // k decimals, and none would equal its quotient.
  double divisor = 1.0;
  for (int i = 0; i < k; ++i) divisor *= 10.0;
  const double step = 1.0 / divisor;
  for (int64_t m = -1'000'000; m <= 1'000'000; m += (k == 4 ? 1 : 3) * kSweepStride) {
    // The product and the quotient are mostly the same double (always for
    // k = 0), whose text is already checked.
    const double product = static_cast<double>(m) * step;
    const double quotient = static_cast<double>(m) / divisor;
    ExpectSameText(product);
    if (quotient != product) ExpectSameText(quotient);
  }
  for (int64_t m = 999'999'999'990'000; m < 1'000'000'000'010'000; m += 37 * kSweepStride)
    ExpectSameText(static_cast<double>(m) / divisor);
}

INSTANTIATE_TEST_SUITE_P(AppendFloatText, ShortDecimals, testing::Range(0, 5),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "Decimals";
                         });

TEST(AppendFloatText, WritesRandomDoublesAsFloatToText) {
  std::mt19937_64 random(5);
  const double special[] = {0.0,   -0.0,  1e15,  1e15 - 1, 1e-4,  1e-5, 0.1 + 0.2,
                            1.0 / 3, 6.283185307179586, std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::denorm_min(), 9007199254740993.0,
                            std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
  for (double x : special) ExpectSameText(x);
  for (int i = 0; i < 300'000 / kSweepStride; ++i) {
    double x = 0;
    switch (i % 3) {
      case 0: x = std::bit_cast<double>(random()); break;  // any bit pattern
      case 1:  // a drawing's size with a computed fraction
        x = static_cast<double>(static_cast<int64_t>(random() % 2'000'000) - 1'000'000) / 7.0;
        break;
      case 2:  // decimals that are near ties of the fifteenth digit
        x = static_cast<double>(random() % 10'000'000'000'000'000ull) / 1e4;
        break;
    }
    ExpectSameText(x);
  }
}

}  // namespace
