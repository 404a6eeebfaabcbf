// The exact decimal text that FloatToText must give, built the slow and plain
// way: shared by the property tests and the number fuzzer, which check the
// program's own conversion against it.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

// The first 16 significant digits of |x| cut (not rounded) from its exact
// decimal value, as the C library writes it. 25 digits rounded by the C
// library show the cut 16 unless the rounding carried into them, and a carry
// leaves digits 17 to 25 all zero; only then are all of them asked for: a
// whole number's (at most 309) as an integer, any other's (a double has at
// most 767 significant digits) in full.
inline std::string ExactDigits(double x, int& exponent) {
  static char sci[1024];
  const double ax = std::fabs(x);
  std::snprintf(sci, sizeof sci, "%.24E", ax);
  std::string s = sci;
  size_t ePos = s.find('E');
  exponent = std::atoi(s.c_str() + ePos + 1);  // |x| = d.ddd × 10^exponent
  const std::string digits = s.substr(0, 1) + s.substr(2, ePos - 2);
  if (digits.find_first_not_of('0', 16) != std::string::npos) return digits.substr(0, 16);
  if (std::trunc(ax) == ax) {
    std::snprintf(sci, sizeof sci, "%.0f", ax);
    const std::string whole = sci;
    exponent = static_cast<int>(whole.size()) - 1;
    return (whole + std::string(16, '0')).substr(0, 16);
  }
  std::snprintf(sci, sizeof sci, "%.780E", ax);
  s = sci;
  ePos = s.find('E');
  exponent = std::atoi(s.c_str() + ePos + 1);
  return s.substr(0, 1) + s.substr(2, 15);
}

// The reference: the exact decimal digits of x rounded half up to 15 by hand
// and written by the rules of the general format.
inline std::string ReferenceText(double x) {
  int exponent = 0;
  std::string digits = ExactDigits(x, exponent);
  const bool up = digits[15] >= '5';
  digits.resize(15);
  if (up) {
    int i = 14;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    }
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  const int e = exponent + 1;  // |x| = 0.dddd × 10^e
  std::string t = x < 0 ? "-" : "";
  if (e >= -3 && e <= 15) {
    if (e <= 0) return t + "0." + std::string(-e, '0') + digits;
    if (digits.size() <= static_cast<size_t>(e)) return t + digits + std::string(e - digits.size(), '0');
    return t + digits.substr(0, e) + "." + digits.substr(e);
  }
  t += digits.substr(0, 1);
  if (digits.size() > 1) t += "." + digits.substr(1);
  return t + "E" + std::to_string(exponent);
}
