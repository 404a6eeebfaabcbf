// Writing reals: 15 significant digits, the shortest form, always a full stop.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <locale>
#include <random>
#include <string>
#include <vector>

#include "conversions/float_reference.h"
#include "conversions/sweep.h"
#include "conversions/text.h"

namespace {

std::u16string Widen(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

struct FloatTextCase {
  double value;
  std::u16string text;
};

TEST(FloatToText, WritesTheGeneralFormatWith15Digits) {
  const FloatTextCase cases[] = {
      {0.0, u"0"},
      {-0.0, u"0"},
      {2.0, u"2"},
      {2.5, u"2.5"},
      {-0.25, u"-0.25"},
      {1.0 / 3.0, u"0.333333333333333"},
      {-2.0 / 3.0, u"-0.666666666666667"},
      {0.0001, u"0.0001"},
      {0.00012345, u"0.00012345"},
      {0.00001, u"1E-5"},
      {-0.00001, u"-1E-5"},
      {0.000012345, u"1.2345E-5"},
      {1e15 - 1, u"999999999999999"},
      {1e15, u"1E15"},
      {-1e15, u"-1E15"},
      {1.5e15, u"1.5E15"},
      {1e14, u"100000000000000"},
      {123456789012345678.0, u"1.23456789012346E17"},
      {6.283185307179586, u"6.28318530717959"},
      {0.1 + 0.2, u"0.3"},
      {1234567.125, u"1234567.125"},
      {-7654321.5, u"-7654321.5"},
      {100.0, u"100"},
      {1e-300, u"1E-300"},
      {1.5e300, u"1.5E300"},
      {0.9999999999999999, u"1"},
      {999999999999999.9, u"1E15"},
      {0.00099999999999999999, u"0.001"},
      {std::numeric_limits<double>::max(), u"1.79769313486232E308"},
      // Even integers of 17 digits whose exact value ends in 50 lie exactly
      // halfway, and round away from zero like every other tie.
      {12345678901234450.0, u"1.23456789012345E16"},
      {-12345678901234450.0, u"-1.23456789012345E16"},
      {12345678901234448.0, u"1.23456789012344E16"},
      {17999999999999950.0, u"1.8E16"},
      {10000000000000050.0, u"1.00000000000001E16"},
      {std::numeric_limits<double>::min(), u"2.2250738585072E-308"},
      {std::numeric_limits<double>::denorm_min(), u"4.94065645841247E-324"},
      // never written by the tool, but not left undefined
      {std::numeric_limits<double>::infinity(), u"INF"},
      {-std::numeric_limits<double>::infinity(), u"-INF"},
      {std::numeric_limits<double>::quiet_NaN(), u"NAN"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToText(c.value), c.text) << c.value;
}

// A comma locale must not reach the numbers the host reads.
class CommaLocale : public testing::Test {
 protected:
  struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };

  void SetUp() override {
    previous_ = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    const char* c = std::setlocale(LC_NUMERIC, nullptr);
    previousC_ = c ? c : "C";
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "German", "de-DE"})
      if (std::setlocale(LC_NUMERIC, name)) {
        commaC_ = true;
        break;
      }
  }
  void TearDown() override {
    std::setlocale(LC_NUMERIC, previousC_.c_str());
    std::locale::global(previous_);
  }

  bool commaC_ = false;  // the C library's numbers too (not every system has such a locale)

 private:
  std::locale previous_;
  std::string previousC_;
};

TEST_F(CommaLocale, NumbersKeepTheFullStop) {
  char c[16];
  std::snprintf(c, sizeof c, "%.1f", 1.5);
  if (commaC_) {
    EXPECT_STREQ(c, "1,5");
  }
  EXPECT_EQ(FloatToText(1234567.125), u"1234567.125");
  EXPECT_EQ(FloatToText(-0.25), u"-0.25");
  EXPECT_EQ(FloatToText(1.5e-7), u"1.5E-7");
  // A value exactly halfway between two 15-digit numbers rounds away from
  // zero, also where the carry adds a digit.
  EXPECT_EQ(FloatToText(8682446039472325.0), u"8.68244603947233E15");
  EXPECT_EQ(FloatToText(std::ldexp(1.0, -22)), u"2.38418579101563E-7");
  EXPECT_EQ(FloatToText(100000000000000.5), u"100000000000001");
  EXPECT_EQ(FloatToText(-100000000000000.5), u"-100000000000001");
  EXPECT_EQ(FloatToText(999999999999999.5), u"1E15");
  EXPECT_EQ(TextToFloat(u"1234567.125"), 1234567.125);
  EXPECT_EQ(TextToFloat(u"1,5"), 0.0);
}

TEST(FloatToTextReference, AgreesOnTheSpecimens) {
  // The reference itself must know the rules before it judges anything.
  EXPECT_EQ(ReferenceText(0.00001), "1E-5");
  EXPECT_EQ(ReferenceText(1e15), "1E15");
  EXPECT_EQ(ReferenceText(1e15 - 1), "999999999999999");
  EXPECT_EQ(ReferenceText(-0.25), "-0.25");
  EXPECT_EQ(ReferenceText(0.0001), "0.0001");
  EXPECT_EQ(ReferenceText(1.0 / 3.0), "0.333333333333333");
  EXPECT_EQ(ReferenceText(999999999999999.9), "1E15");
  // An exact tie rounds up, away from zero.
  EXPECT_EQ(ReferenceText(8682446039472325.0), "8.68244603947233E15");
  EXPECT_EQ(ReferenceText(-100000000000000.5), "-100000000000001");
}

double RandomFiniteBits(std::mt19937_64& random) {
  for (;;) {
    const uint64_t bits = random();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    if (std::isfinite(x) && x != 0.0) return x;
  }
}

// The double nearest to 10^k, as a correctly rounded reading gives it, and 0
// below the smallest subnormal. std::pow is not that exact: the C library's
// is one unit in the last place off for 10^23 and 10^210, the MinGW
// runtime's for most k, by up to 282 units.
double NearestPowerOfTen(int k) {
  const std::string text = "1e" + std::to_string(k);
  double p = 0.0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), p);
  return read.ec == std::errc() ? p : 0.0;
}

double RandomDecimal(std::mt19937_64& random) {
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-25, 25);
  const double x = mantissa(random) * std::pow(10.0, exponent(random));
  return random() & 1 ? -x : x;
}

// Short decimals (a few digits, a few places) and their neighbours: the
// trailing zeros, rounding carries and the borders of the positional form.
double RandomShortDecimal(std::mt19937_64& random) {
  std::uniform_int_distribution<int> digits(1, 999999);
  std::uniform_int_distribution<int> places(-20, 20);
  std::uniform_int_distribution<int> nudge(-2, 2);
  // The powers of ten that `places` reaches, read once.
  static const std::vector<double> kPowers = [] {
    std::vector<double> powers;
    for (int k = -20; k <= 20; ++k) powers.push_back(NearestPowerOfTen(k));
    return powers;
  }();
  double x = digits(random) * kPowers[static_cast<size_t>(places(random) + 20)];
  for (int n = nudge(random); n != 0; n += n < 0 ? 1 : -1)
    x = std::nextafter(x, n < 0 ? 0.0 : std::numeric_limits<double>::infinity());
  return random() & 1 ? -x : x;
}

void CheckAgainstReference(double x) {
  const std::string reference = ReferenceText(x);
  const std::u16string text = FloatToText(x);
  ASSERT_EQ(text, Widen(reference)) << "%.17g of x: " << x;
  const bool beyond = std::isinf(std::strtod(reference.c_str(), nullptr));
  ASSERT_EQ(FitsFloatText(x), !beyond) << reference;

  // Reading the text back gives x to 15 significant digits; a text beyond the
  // largest Double (x rounded up past it) reads as 0 like any such text.
  const double back = TextToFloat(text);
  if (beyond) {
    ASSERT_EQ(back, 0.0) << reference;
    return;
  }
  ASSERT_EQ(ReferenceText(back), reference);
  ASSERT_EQ(FloatToText(back), text);
}

TEST(FloatToTextProperty, AgreesWithTheReferenceAndReadsBack) {
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 40000 / kSweepStride; ++i) {
    CheckAgainstReference(RandomFiniteBits(random));
    CheckAgainstReference(RandomDecimal(random));
    CheckAgainstReference(RandomShortDecimal(random));
    if (HasFatalFailure()) return;
  }
}

// A few random values of every binade, the subnormal ones included: a rule
// that only some exponents need is met wherever it lies.
TEST(FloatToTextProperty, AgreesInEveryBinade) {
  std::mt19937_64 random(20261222);
  for (uint64_t biased = 0; biased < 2047; ++biased) {
    for (int i = 0; i < 8; ++i) {
      const uint64_t bits = biased << 52 | (random() & ((uint64_t{1} << 52) - 1));
      double x;
      std::memcpy(&x, &bits, sizeof x);
      if (x == 0.0) continue;
      CheckAgainstReference(i % 2 ? -x : x);
      if (HasFatalFailure()) return;
    }
  }
}

// Between 10^16 and 2^54 the Doubles are the even integers, and one in about
// fifty lies exactly halfway between two 15-digit numbers: 10 x D for every D
// of 16 digits ending in 5.
TEST(FloatToTextProperty, AgreesOnTheEvenIntegersOf17Digits) {
  std::mt19937_64 random(1234567890123445);
  std::uniform_int_distribution<uint64_t> above(1'000'000'000'000'000'0, 1'801'439'850'948'198'4);
  std::uniform_int_distribution<uint64_t> tie(100'000'000'000'000, 180'143'985'094'819);
  for (int i = 0; i < 5000; ++i) {
    CheckAgainstReference(static_cast<double>(above(random) & ~uint64_t{1}));
    CheckAgainstReference(static_cast<double>((tie(random) * 10 + 5) * 10));
    CheckAgainstReference(-static_cast<double>((tie(random) * 10 + 5) * 10));
    if (HasFatalFailure()) return;
  }
}

TEST(FloatToTextProperty, AgreesAroundEveryPowerOfTen) {
  for (int k = -325; k <= 308; ++k) {
    const double p = NearestPowerOfTen(k);
    double below = p, above = p;
    for (int step = 0; step < 3; ++step) {
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, std::numeric_limits<double>::infinity());
      for (double x : {below, p, above}) {
        if (x == 0.0 || std::isinf(x)) continue;
        CheckAgainstReference(x);
        CheckAgainstReference(-x);
        if (HasFatalFailure()) return;
      }
    }
  }
}

TEST(FloatToTextProperty, TheLargestDoublesWriteATextBeyondTheRange) {
  // 15 digits round DBL_MAX up to 1.79769313486232E308, which lies beyond the
  // range of a Double and so reads as 0; the largest 15-digit text below it
  // reads back.
  const double largest = std::numeric_limits<double>::max();
  EXPECT_EQ(TextToFloat(FloatToText(largest)), 0.0);
  EXPECT_EQ(TextToFloat(FloatToText(-largest)), 0.0);
  EXPECT_EQ(FloatToText(TextToFloat(u"1.79769313486231E308")), u"1.79769313486231E308");
}

struct FitsCase {
  const char* what;
  double value;
  bool fits;
};

TEST(FitsFloatText, OnlyTextsThatReadBackAsFiniteNumbersFit) {
  constexpr double kMax = std::numeric_limits<double>::max();
  const FitsCase cases[] = {
      {"zero", 0.0, true},
      {"minus zero", -0.0, true},
      {"one", 1.0, true},
      {"the smallest subnormal", std::numeric_limits<double>::denorm_min(), true},
      {"1e308", 1e308, true},
      {"the largest 15-digit text", TextToFloat(u"1.79769313486231E308"), true},
      {"just below the rounding up", TextToFloat(u"1.797693134862314E308"), true},
      {"just above it", TextToFloat(u"1.7976931348623152E308"), false},
      {"the Double below the largest", std::nextafter(kMax, 0.0), false},
      {"the largest Double", kMax, false},
      {"minus the largest Double", -kMax, false},
      {"infinity", std::numeric_limits<double>::infinity(), false},
      {"minus infinity", -std::numeric_limits<double>::infinity(), false},
      {"NaN", std::numeric_limits<double>::quiet_NaN(), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitsFloatText(c.value), c.fits) << c.what;
    if (std::isfinite(c.value)) {
      EXPECT_EQ(TextToFloat(FloatToText(c.value)) != 0.0 || c.value == 0.0, c.fits) << c.what;
    }
  }
}

}  // namespace
